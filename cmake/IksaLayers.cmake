# The layers of the program, as the build enforces them.
#
# A library's public include directory is a directory of its own in the build
# tree, include/<library>, that holds one link: <folder>, to the library's
# source folder. So "records/Table.h" is found by iksa_records and by whoever
# links it (directly or through a library that links it publicly), and by
# nobody else; a layer that includes a header of a layer it does not link
# fails to compile. Where two libraries share a folder (the page surface and
# the preview widgets in preview/, the analyses and the protocol pages in
# report/, the product texts and the windows in app/), the lower one lists
# its HEADERS and gets a folder of links to those alone.
#
# iksa_public_headers(<library> <folder> [HEADERS <header>...])
function(iksa_public_headers library folder)
    cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
    set(root ${PROJECT_BINARY_DIR}/include/${library})
    set(source ${PROJECT_SOURCE_DIR}/${folder})
    set(link ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    if(ARG_HEADERS)
        # A folder of links, one per header; links of headers no longer
        # listed go. (A link to the whole folder is removed as a link.)
        if(IS_SYMLINK ${link})
            file(REMOVE ${link})
        endif()
        file(GLOB stale LIST_DIRECTORIES false ${link}/*)
        if(stale)
            file(REMOVE ${stale})
        endif()
        file(MAKE_DIRECTORY ${link})
        foreach(header ${ARG_HEADERS})
            if(NOT EXISTS ${source}/${header})
                message(FATAL_ERROR "${library}: there is no header ${folder}/${header}")
            endif()
            file(CREATE_LINK ${source}/${header} ${link}/${header} SYMBOLIC)
        endforeach()
    else()
        if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
            file(REMOVE_RECURSE ${link}) # a folder of links from a HEADERS list
        endif()
        file(CREATE_LINK ${source} ${link} SYMBOLIC)
    endif()
    target_include_directories(${library} PUBLIC ${root})
endfunction()
