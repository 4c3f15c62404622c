/*
 * Writes new files beside their targets and swaps them in together. stage() opens a temporary file
 * in the target's directory, and finishStaged() closes it and records the pair in staged_; a
 * target staged again keeps only its latest file. commit() picks an ".old" name for each target
 * that already exists, writes and syncs the journal, keeps the old targets, then renames each
 * temporary file over its target. If any step throws, replacement::rollBack and discard() undo it.
 * discard() removes the temporary files and, unless a commit has finished, the directories that
 * makeDirectory created.
 */
#include "StagedReplacement.h"

#include "ArchiveFormat.h"
#include "RestorePaths.h"
#include "core/PrivateFiles.h"
#include "records/FileIo.h"
#include "records/ReplacementJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iksa {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The result of unlink is ignored, because callers also use this on files that may already be
// gone.
void removePath(const QString& path) {
    ::unlink(native(path).constData());
}

bool renamePath(const QString& from, const QString& to) {
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

using fileio::syncDirectory;

// QFile's own buffer must be flushed first, or fsync would miss bytes that are still held in
// memory.
bool syncFile(QFile& file) {
    return file.flush() && ::fsync(file.handle()) == 0;
}

// A restore's failure to create, fill or put in place a file is code 1.
[[noreturn]] void fail() {
    throw ArchiveError(errCannotReadFile);
}

} // namespace

StagedReplacement::StagedReplacement(QString rootDir)
    : root_(QDir::cleanPath(QDir(rootDir).absolutePath())) {}

StagedReplacement::~StagedReplacement() {
    discard();
}

QString StagedReplacement::journalName() {
    return replacement::journalName();
}

// This recurses up to the first directory that exists and records the new ones outermost first.
// For /a/b/c with only /a present, it makes /a/b and then /a/b/c. A path that is its own parent
// (the file system root) and is not a directory ends the climb with false.
bool StagedReplacement::makeDirectory(const QString& dir) {
    const QString path = QDir::cleanPath(dir);
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    if (parent == path || !makeDirectory(parent))
        return false;
    if (!makePrivateDirectory(path))
        return false;
    madeDirectories_.append(path);
    return true;
}

QFile& StagedReplacement::stage(const QString& target) {
    // A stage that was never finished is dropped, and its file is removed.
    if (current_)
        current_->remove();
    const QString dir = QFileInfo(target).path();
    // The temporary file is placed in the target's own directory so that the later rename stays on
    // one file system. commit() depends on the ".tmp" suffix being exactly four characters long.
    current_ = std::make_unique<QTemporaryFile>(dir + QLatin1Char('/') + replacement::tempPrefix() +
                                                QLatin1String("XXXXXX.tmp"));
    // The file has to outlive this QTemporaryFile object, which finishStaged resets.
    current_->setAutoRemove(false);
    if (!current_->open())
        fail();
    current_->setProperty("target", target);
    return *current_;
}

void StagedReplacement::finishStaged(const std::optional<QDateTime>& time) {
    if (!current_)
        fail();
    const QString temp = current_->fileName();
    const QString target = current_->property("target").toString();
    // These steps run in order and short-circuit: attributes, then fsync, then the optional
    // modification time.
    const bool written = takeOverAttributes(*current_, target) && syncFile(*current_) &&
                         (!time || current_->setFileTime(*time, QFileDevice::FileModificationTime));
    current_->close();
    current_.reset();
    // A failed file is removed and never enters staged_.
    if (!written) {
        removePath(temp);
        fail();
    }
    // Restaging a target removes the earlier temporary file, so each target gets exactly one
    // rename.
    for (Staged& staged : staged_) {
        if (staged.target == target) {
            removePath(staged.temp);
            staged.temp = temp;
            return;
        }
    }
    staged_.append({target, temp, QString()});
}

void StagedReplacement::writeJournal() const {
    if (!replacement::writeJournal(root_, staged_))
        fail();
}

// Keeps the previous target under a second name, as a hard link where the
// file system has them and as a copy with the same date otherwise.
void StagedReplacement::preserve(const Staged& staged) const {
    // If the hard link fails for any reason, the code falls back to a full copy.
    if (::link(native(staged.target).constData(), native(staged.old).constData()) == 0)
        return;
    QFile copy(staged.old);
    if (!QFile::copy(staged.target, staged.old) || !copy.open(QIODevice::ReadWrite) ||
        !copy.setFileTime(QFileInfo(staged.target).lastModified(),
                          QFileDevice::FileModificationTime) ||
        !syncFile(copy))
        fail();
}

void StagedReplacement::syncDirectories() const {
    // The root is always synced, because the journal lives there.
    QSet<QString> dirs{root_};
    for (const Staged& staged : staged_)
        dirs.insert(QFileInfo(staged.target).path());
    for (const QString& dir : dirs)
        syncDirectory(dir);
}

void StagedReplacement::commit() {
    // A stage that has not been finished makes the commit fail.
    if (current_)
        fail();
    if (staged_.isEmpty()) {
        committed_ = true;
        return;
    }
    for (Staged& staged : staged_) {
        if (pathExists(staged.target)) {
            // The name is built from the temporary file's name, so "…XXXXXX.tmp" becomes
            // "…XXXXXX.old". A target that does not exist yet keeps an empty old name and is not
            // preserved.
            staged.old = staged.temp;
            staged.old.replace(staged.old.size() - 4, 4, QLatin1String(".old"));
        }
    }
    // The journal is on disk before any rename, so recover() can undo a commit that is cut off
    // after this point.
    writeJournal();
    syncDirectories();
    const QString journal = QDir(root_).filePath(journalName());
    try {
        for (const Staged& staged : staged_)
            if (!staged.old.isEmpty())
                preserve(staged);
        int replaced = 0;
        for (const Staged& staged : staged_) {
            if (!renamePath(staged.temp, staged.target))
                fail();
            if (afterReplace)
                afterReplace(++replaced);
        }
        syncDirectories();
    } catch (const ArchiveError&) {
        // The targets are put back first, then the journal is removed, then the temporary files
        // are removed.
        replacement::rollBack(staged_);
        removePath(journal);
        discard();
        throw;
    }
    removePath(journal); // the commit is complete from here on
    // The journal's removal is made durable before the .old copies it refers to are deleted.
    syncDirectory(root_);
    for (const Staged& staged : staged_)
        if (!staged.old.isEmpty())
            removePath(staged.old);
    committed_ = true;
    staged_.clear();
}

void StagedReplacement::discard() {
    if (current_) {
        current_->remove();
        current_.reset();
    }
    // After a commit the temporary files have become the targets, and the new directories stay.
    if (committed_)
        return;
    for (const Staged& staged : staged_)
        removePath(staged.temp);
    staged_.clear();
    // Directories are removed innermost first. rmdir leaves any directory that is not empty.
    for (auto dir = madeDirectories_.crbegin(); dir != madeDirectories_.crend(); ++dir)
        QDir().rmdir(*dir);
    madeDirectories_.clear();
}

void StagedReplacement::recover(const QString& rootDir) {
    replacement::recover(rootDir);
}

} // namespace iksa
