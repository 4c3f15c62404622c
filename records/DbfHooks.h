#pragma once

#include <QByteArray>
#include <QString>
#include <shapefil.h>

namespace iksa::dbfio {

// File hooks for shapelib, which creates the empty tables (its DBF API
// writes the header and the column descriptors; the rows are the table
// engine's own). shapelib swaps a table name's extension for ".dbf"/".DBF"
// and looks for a ".cpg" beside it; the hooks map every request for the
// table onto the one file chosen by the caller and refuse all others. Every
// flush also syncs the file to disk.

// While alive, requests whose path minus extension equals `base` and whose
// extension is .dbf in any case are served by creating `createPath` (a new,
// private file: O_EXCL).
class FileMapping {
public:
    FileMapping(const QByteArray& base, const QByteArray& createPath);
    ~FileMapping();
    bool created() const; // the file was made through this mapping
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
};

SAHooks* hooks();

// Errors reported by shapelib or by a hook since the last clearErrors().
void clearErrors();
bool failed();
QString lastError();

} // namespace iksa::dbfio
