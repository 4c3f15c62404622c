/*
 * Packs a list of files into one archive, and restores an archive into a directory, with progress
 * reports and cancelling. Backup streams each file block by block through an ArchiveWriter into a
 * QSaveFile, which replaces the archive only after the terminator is written. Restore first
 * recovers the target directory and reads the header. For each entry it then checks the name,
 * resolves the target in any letter case, decides by RestoreMode, and stages the file through
 * StagedReplacement; nothing is replaced until every entry has been read and OnBeforeReplace
 * agrees. An ArchiveError is reported and gives false, a cancel gives false silently, and a
 * UserError from raise or restoreEntry propagates to the caller.
 */
#include "TBackupFile.h"

#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "BackupFileList.h"
#include "DosDateTime.h"
#include "RestorePaths.h"
#include "StagedReplacement.h"
#include "core/PrivateFiles.h"
#include "core/UserError.h"
#include "core/UserMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <zlib.h>

namespace iksa {

namespace {

// Thrown when OnProgress clears its continue flag.
struct RunCancelled {};

// clFastest and any value not listed use Z_BEST_SPEED.
int zlibLevel(TCompressionLevel level) {
    switch (level) {
    case clNone:
        return Z_NO_COMPRESSION;
    case clDefault:
        return Z_DEFAULT_COMPRESSION;
    case clMax:
        return Z_BEST_COMPRESSION;
    case clFastest:
        break;
    }
    return Z_BEST_SPEED;
}

// Dates are compared as packed DOS date-time integers, so equal dates never count as newer.
bool shouldRestore(TRestoreMode mode, bool exists, quint32 existingDate, quint32 archivedDate) {
    switch (mode) {
    case rmAll:
        return true;
    case rmNoOverwrite:
        return !exists;
    case rmNewer:
        return !exists || existingDate < archivedDate;
    case rmExisting:
        return exists;
    case rmExistingNewer:
        return exists && existingDate < archivedDate;
    }
    return false;
}

// Reads until `size` bytes or the end of the file; -1 on a read error.
qint64 readFully(QFile& file, char* into, qint64 size) {
    // read may return fewer bytes than asked for, so the loop continues. A short total means the
    // end of the file was reached.
    qint64 total = 0;
    while (total < size) {
        const qint64 got = file.read(into + total, size - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

} // namespace

// Marks a run as running and resets its state; a second run meanwhile (from
// the event processing between blocks) is refused.
class TBackupFile::RunScope {
public:
    // Backup and Restore test running_ before creating this scope. processEvents in afterBlock
    // could otherwise start a second run while one is still going.
    explicit RunScope(TBackupFile& file)
        : file_(file) {
        file_.running_ = true;
        file_.continue_ = true;
        file_.fileCount_ = file_.filesDone_ = file_.errorCode_ = 0;
        file_.totalSize_ = file_.dataBytes_ = file_.progressBytes_ = 0;
    }
    // running_ is cleared on every exit, including by exception.
    ~RunScope() { file_.running_ = false; }

private:
    TBackupFile& file_;
};

struct TBackupFile::RestoreRun {
    ArchiveReader& reader;
    StagedReplacement& staging;
    QDir root;
    // A later entry for the same target is compared with the date of the already staged file, not
    // with the file on disk.
    QHash<QString, quint32> stagedDates; // targets already staged, with their archived dates
    RestoreNameCheck names;
    int entriesWritten = 0;
};

TBackupFile::TBackupFile(UserMessages& messages)
    : messages_(messages) {}

TBackupFile::~TBackupFile() = default;

// Example: data 150, total 400. Then scaled is 15000, rounded is 37 and twiceRest is 400, which
// equals the total, and 37 is odd, so rounded becomes 38 and the result is 62. A total of zero or
// below gives 0.
int compressionRatioPercent(qint64 dataBytes, qint64 totalSize) {
    if (totalSize <= 0)
        return 0;
    // round(100 × data ÷ total) in exact integers, a half to the even neighbour
    const qint64 scaled = 100 * dataBytes;
    qint64 rounded = scaled / totalSize;
    const qint64 twiceRest = 2 * (scaled % totalSize);
    if (twiceRest > totalSize || (twiceRest == totalSize && rounded % 2 != 0))
        ++rounded;
    return int(100 - rounded);
}

int TBackupFile::CompressionRatio() const {
    return compressionRatioPercent(dataBytes_, totalSize_);
}

// When OnError is set, it replaces the message box.
void TBackupFile::reportError(int code) {
    errorCode_ = code;
    if (OnError)
        OnError(code, archiveErrorText(code));
    else
        messages_.show(archiveErrorText(code));
}

// The thrown UserError is not an ArchiveError, so the catch blocks in Backup and Restore let it
// pass to the caller.
void TBackupFile::raise(int code) {
    errorCode_ = code;
    throw UserError(archiveErrorText(code));
}

// Percent is done×100÷total, capped at 100; for example, 250 of 1000 gives 25. A total of zero
// reports 100. OnProgress may clear continue_, which ends the run with RunCancelled.
void TBackupFile::afterBlock(const QString& fileName) {
    const qint64 done = progressBytes_;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    const int percent = totalSize_ > 0 ? int(std::min<qint64>(100, done * 100 / totalSize_)) : 100;
    if (OnProgress)
        OnProgress(fileName, percent, continue_);
    if (!continue_)
        throw RunCancelled();
}

bool TBackupFile::Backup(const QStringList& fileSpecifications, const QString& archiveName) {
    if (running_)
        return false;
    RunScope scope(*this);
    const QString archivePath = QFileInfo(archiveName).absoluteFilePath();
    const QList<BackupListEntry> files = buildBackupFileList(fileSpecifications, archivePath);
    fileCount_ = int(files.size());
    for (const BackupListEntry& entry : files)
        totalSize_ += QFileInfo(entry.path).size();

    QSaveFile archive(archivePath);
    try {
        if (!archive.open(QIODevice::WriteOnly) || !takeOverAttributes(archive, archivePath))
            throw ArchiveError(errCannotWriteArchive);
        ArchiveWriter writer(archive, zlibLevel(CompressionLevel));
        writer.writeHeader(BackupTitle.toLocal8Bit(), quint32(quint64(totalSize_)), fileCount_);
        for (const BackupListEntry& entry : files) {
            // A file that is skipped is not counted in filesDone_, so Backup returns false.
            if (!QFileInfo::exists(entry.path))
                continue; // gone since the list was made
            backUpFile(writer, entry);
            ++filesDone_;
        }
        writer.writeTerminator();
        dataBytes_ = writer.dataBytes();
        if (!archive.commit())
            throw ArchiveError(errCannotWriteArchive);
    } catch (const ArchiveError& error) {
        // Cancelling the save leaves any earlier archive at archivePath untouched.
        archive.cancelWriting();
        reportError(error.code());
        return false;
    } catch (const RunCancelled&) {
        archive.cancelWriting();
        return false;
    }
    return filesDone_ == fileCount_;
}

void TBackupFile::backUpFile(ArchiveWriter& writer, const BackupListEntry& entry) {
    QFile input(entry.path);
    if (!input.open(QIODevice::ReadOnly))
        throw ArchiveError(errCannotReadFile);
    writer.writeEntryHead(QFile::encodeName(entry.archivedName),
                          packDosDateTime(QFileInfo(input).lastModified()));
    writer.beginSection();
    std::array<char, kArchiveBlockSize> buffer;
    char* const block = buffer.data();
    for (;;) {
        const qint64 got = readFully(input, block, kArchiveBlockSize);
        if (got < 0)
            throw ArchiveError(errCannotReadFile);
        if (got == 0)
            break;
        // progressBytes_ counts the raw bytes read, and dataBytes_ comes from the writer.
        writer.writeBlock(block, int(got));
        progressBytes_ += got;
        afterBlock(entry.path);
    }
    writer.endSection();
}

bool TBackupFile::Restore(const QString& archiveName, const QString& targetDirectory) {
    if (running_)
        return false;
    RunScope scope(*this);
    // A missing archive gives false without any error report.
    if (!QFile::exists(archiveName))
        return false;
    const QDir root(QDir::cleanPath(QDir::current().absoluteFilePath(targetDirectory)));
    // This runs before any dates are read, so a cut-off earlier restore is undone before the
    // existing files are compared.
    if (root.exists())
        StagedReplacement::recover(root.path());

    QFile archive(archiveName);
    if (!archive.open(QIODevice::ReadOnly))
        raise(errCannotReadArchive);
    ArchiveReader reader(archive);
    try {
        const ArchiveHeader header = reader.readHeader();
        fileCount_ = header.fileCount;
        totalSize_ = header.totalSize;
    } catch (const ArchiveError&) {
        raise(errCannotReadArchive);
    }

    // Unless commit() finishes, the destructor of staging discards everything staged, whether the
    // run ends by return or by exception.
    StagedReplacement staging(root.path());
    RestoreRun run{reader, staging, root, {}, {}, 0};
    try {
        if (!staging.makeDirectory(root.path()))
            throw ArchiveError(errCannotReadFile);
        for (;;) {
            std::optional<ArchiveEntryHead> head;
            try {
                head = reader.readEntryHead();
            } catch (const ArchiveError&) {
                // A header that cannot be read escapes as a UserError, and staging still discards
                // on the way out.
                raise(errCannotReadArchive);
            }
            if (!head)
                break;
            restoreEntry(run, *head);
        }
        if (OnBeforeReplace && !OnBeforeReplace())
            return false;
        staging.commit();
        // This counts entries written, not entries read, so skipped entries are not included.
        filesDone_ = run.entriesWritten;
    } catch (const ArchiveError& error) {
        reportError(error.code());
        return false;
    } catch (const RunCancelled&) {
        return false;
    }
    return true;
}

void TBackupFile::restoreEntry(RestoreRun& run, const ArchiveEntryHead& head) {
    const QString name = QFile::decodeName(head.name);
    if (name == QLatin1String(kFileListEntry)) {
        // The file-list entry is never written, but its stored size still adds to dataBytes_.
        dataBytes_ += run.reader.skipSection();
        return;
    }
    if (name.startsWith(QLatin1String(kNextDiskEntry))) {
        errorCode_ = errInvalidArchive;
        throw UserError(QStringLiteral("Archiv pokračuje na další disketě (%1); archivy na více "
                                       "disketách program neobnovuje.")
                            .arg(name));
    }
    const std::optional<QStringList> components = restoreComponents(name, RestoreFullPath);
    if (!components)
        throw ArchiveError(errInvalidArchive);
    // A refused name aborts the whole restore before anything is committed.
    if (const QString refusal = run.names.refusal(*components); !refusal.isEmpty()) {
        errorCode_ = errInvalidArchive;
        throw UserError(refusal);
    }

    QDir dir = run.root;
    // Each directory component reuses an existing entry in any letter case. Components with no
    // match keep their archived spelling, and makeDirectory creates them.
    for (qsizetype i = 0; i + 1 < components->size(); ++i)
        dir.setPath(dir.filePath(matchNameIgnoringCase(dir, components->at(i))));
    const QString target = dir.filePath(matchNameIgnoringCase(dir, components->constLast()));

    const bool staged = run.stagedDates.contains(target);
    const bool exists = staged || pathExists(target);
    const quint32 existingDate =
        staged ? run.stagedDates.value(target)
               : (exists ? packDosDateTime(QFileInfo(target).lastModified()) : 0);
    // A skipped entry must still consume its section so that the next entry head can be read.
    if (!shouldRestore(RestoreMode, exists, existingDate, head.dosDateTime) ||
        !run.staging.makeDirectory(dir.path())) {
        dataBytes_ += run.reader.skipSection();
        return;
    }

    QFile& file = run.staging.stage(target);
    // Each block goes straight into the temporary file, and a short write counts as a failed
    // write.
    const SectionSize size = run.reader.readSection([&](const char* data, int length) {
        if (file.write(data, length) != length)
            throw ArchiveError(errCannotReadFile);
        progressBytes_ += length;
        afterBlock(name);
    });
    run.staging.finishStaged(unpackDosDateTime(head.dosDateTime));
    // Recorded after staging so that a duplicate target compares against this entry's date.
    run.stagedDates.insert(target, head.dosDateTime);
    ++run.entriesWritten;
    dataBytes_ += size.stored;
}

} // namespace iksa
