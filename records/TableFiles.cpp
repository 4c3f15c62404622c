/*
 * Matches file names against the table schemas' file names without regard to case; filesNamed
 * scans the directory listing, so it returns every file differing only in case, which lets a
 * caller detect such duplicates.
 */
#include "TableFiles.h"

#include "TableSchema.h"

namespace iksa {

QStringList filesNamed(const QDir& dir, const QString& fileName) {
    QStringList found;
    // Hidden and system entries are listed too, so no matching file is skipped.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            found.append(dir.filePath(entry));
    return found;
}

QStringList tableFilesIn(const QDir& dir) {
    QStringList found;
    // Results follow tableSchemas() order, one filesNamed scan per schema.
    for (const TableSchema* schema : tableSchemas())
        found += filesNamed(dir, schema->fileName);
    return found;
}

bool isTableFileName(const QString& name) {
    for (const TableSchema* schema : tableSchemas())
        if (name.compare(schema->fileName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isProgramFileName(const QString& name) {
    return name.startsWith(QLatin1String(kProgramFilePrefix), Qt::CaseInsensitive);
}

} // namespace iksa
