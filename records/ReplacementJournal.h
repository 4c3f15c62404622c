#pragma once

#include <QList>
#include <QString>

namespace iksa {

// The journal of a restore that replaces the files of a directory by
// renaming new files into place: written before the first rename and
// removed after the last, it lets the next opener of the directory undo a
// replacement that the end of the process (a crash, a kill, a power cut)
// cut off, so that the tables are again all the old ones.
namespace replacement {

struct ReplacedFile {
    QString target; // absolute path of the file being replaced
    QString temp;   // the new file, until it is renamed into place
    QString old;    // the previous target kept under a second name; empty: there was none
};

// Temporary files of a replacement are named so, in the target's directory.
QString tempPrefix(); // ".iksa-restore-"
QString journalName();

// Writes the journal of `files` into `rootDir`, whole and synced; false
// when it cannot.
bool writeJournal(const QString& rootDir, const QList<ReplacedFile>& files);

// Puts every previous file back and removes new ones already in place.
void rollBack(const QList<ReplacedFile>& files);

// Undoes a replacement in `rootDir` that was cut off and removes the
// temporary files that a cut-off run left there. The caller holds the
// directory lock exclusive.
void recover(const QString& rootDir);

} // namespace replacement

} // namespace iksa
