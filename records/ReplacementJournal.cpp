/*
 * Keeps the record that lets a cut-off replacement of a directory's files be undone. writeJournal
 * stores a header line and one tab-separated line per file, holding its target, temporary and
 * previous names relative to the root. rollBack undoes the files one by one. recover reads the
 * journal back, keeps only paths that stay inside the root, rolls them back, syncs their
 * directories, and removes the journal and then every file bearing the temporary prefix.
 */
#include "ReplacementJournal.h"

#include "FileIo.h"
#include "TableFiles.h"
#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace iksa::replacement {

using fileio::pathExists;
using fileio::syncDirectory;

namespace {

const QLatin1String kJournalHeader("iksa-restore-journal 1");

void removePath(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}

void renamePath(const QString& from, const QString& to) {
    ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
}

} // namespace

QString tempPrefix() {
    return QLatin1String(kProgramFilePrefix) + QLatin1String("restore-");
}

QString journalName() {
    return tempPrefix() + QLatin1String("journal");
}

bool writeJournal(const QString& rootDir, const QList<ReplacedFile>& files) {
    const QDir root(rootDir);
    QSaveFile journal(root.filePath(journalName()));
    if (!journal.open(QIODevice::WriteOnly) || !takeOverAttributes(journal, journal.fileName()))
        return false;
    // A file with no previous version still gets three fields: target, a tab, temp, a tab and
    // nothing.
    QByteArray text = QByteArray(kJournalHeader.data()) + '\n';
    for (const ReplacedFile& file : files) {
        text += QFile::encodeName(root.relativeFilePath(file.target)) + '\t' +
                QFile::encodeName(root.relativeFilePath(file.temp)) + '\t' +
                (file.old.isEmpty() ? QByteArray()
                                    : QFile::encodeName(root.relativeFilePath(file.old))) +
                '\n';
    }
    // QSaveFile puts the journal under its name only on a successful commit, so a cut-off write
    // leaves no partial journal behind.
    return journal.write(text) == text.size() && journal.commit();
}

void rollBack(const QList<ReplacedFile>& files) {
    for (const ReplacedFile& file : files) {
        if (!file.old.isEmpty()) {
            // Puts the previous file back; when the replacing rename has not
            // happened, both names are one file and only the second goes.
            if (pathExists(file.old)) {
                renamePath(file.old, file.target);
                removePath(file.old);
            }
        } else if (!pathExists(file.temp)) {
            removePath(file.target); // new, and already renamed into place
        }
        // Removing the temp does no harm where it was already renamed or never made.
        removePath(file.temp);
    }
}

void recover(const QString& rootDir) {
    const QDir root(QDir::cleanPath(QDir(rootDir).absolutePath()));
    QFile journal(root.filePath(journalName()));
    if (journal.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = journal.readAll().split('\n');
        journal.close();
        const auto inside = [&](const QByteArray& relative) {
            if (relative.isEmpty())
                return QString();
            const QString path = QDir::cleanPath(root.filePath(QFile::decodeName(relative)));
            // A path that is absolute or climbs out with ".." resolves outside the root and
            // becomes empty; an empty target or temp then drops its line.
            return path.startsWith(root.path() + QLatin1Char('/')) ? path : QString();
        };
        QList<ReplacedFile> files;
        if (!lines.isEmpty() && lines.first() == QByteArray(kJournalHeader.data())) {
            for (const QByteArray& line : lines.mid(1)) {
                const QList<QByteArray> fields = line.split('\t');
                // Lines with any other field count are skipped, among them the empty one after the
                // final newline.
                if (fields.size() != 3)
                    continue;
                ReplacedFile file{inside(fields[0]), inside(fields[1]), inside(fields[2])};
                if (!file.target.isEmpty() && !file.temp.isEmpty())
                    files.append(file);
            }
        }
        // A journal whose header does not match yields no files but is still removed.
        rollBack(files);
        for (const ReplacedFile& file : files)
            syncDirectory(QFileInfo(file.target).path());
        journal.remove();
        syncDirectory(root.path());
    }
    // The leftovers are removed whether or not a journal was found.
    const QStringList leftovers =
        root.entryList({tempPrefix() + QLatin1String("*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : leftovers)
        removePath(root.filePath(name));
}

} // namespace iksa::replacement
