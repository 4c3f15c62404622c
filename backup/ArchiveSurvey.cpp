/*
 * Inspects a backup archive without restoring it. ArchiveSurvey::of reads each entry head with
 * ArchiveReader and, until the first refusal, checks each restorable name with RestoreNameCheck.
 * Only the table3 file is copied, into an anonymous in-memory file, where liveRowCount counts its
 * live rows. examineesIn counts the same table in a directory. readable is set only when the whole
 * archive was read without ArchiveError.
 */
#include "ArchiveSurvey.h"

#include "ArchiveReader.h"
#include "RestorePaths.h"
#include "records/DbfLayout.h"
#include "records/FileIo.h"
#include "records/TableFiles.h"
#include "records/TableSchema.h"

#include <QFile>
#include <QFileInfo>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace iksa {

namespace {

// A file descriptor closed with its holder.
class OwnedFd {
public:
    explicit OwnedFd(int fd)
        : fd_(fd) {}
    // Copying is deleted so that only one holder closes the descriptor; a negative descriptor is
    // never closed.
    ~OwnedFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Loops over partial writes. A write returning zero or -1 ends the loop with false.
bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool isTable3(const QStringList& components) {
    // Compares only the last path component, ignoring case.
    return components.constLast().compare(table3Schema().fileName, Qt::CaseInsensitive) == 0;
}

} // namespace

// A failed fstat, a damaged header, a short read, or any deletion flag other than ' ' or '*' all
// give nullopt.
std::optional<qint64> liveRowCount(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    DbfLayout layout;
    try {
        layout = readDbfLayout(fd, info.st_size);
    } catch (const DbfDamage&) {
        return std::nullopt;
    }
    // The deletion flag, the first byte of each row: ' ' live, '*' deleted.
    const qint64 rowsPerBlock = std::max<qint64>(1, (1 << 20) / layout.recordLength);
    std::vector<char> block;
    qint64 live = 0;
    for (qint64 first = 0; first < layout.recordCount; first += rowsPerBlock) {
        const qint64 rows = std::min(rowsPerBlock, layout.recordCount - first);
        block.resize(static_cast<std::size_t>(rows * layout.recordLength));
        const qint64 size = static_cast<qint64>(block.size());
        if (fileio::readFullyAt(fd, layout.recordOffset(first), block.data(), size) != size)
            return std::nullopt;
        for (qint64 row = 0; row < rows; ++row) {
            const char flag = block[static_cast<std::size_t>(row * layout.recordLength)];
            if (flag == ' ')
                ++live;
            else if (flag != '*')
                return std::nullopt;
        }
    }
    return live;
}

std::optional<qint64> examineesIn(const QString& dir) {
    const QStringList found = filesNamed(QDir(dir), table3Schema().fileName);
    // Exactly one matching file is required; none, or several, give nullopt.
    if (found.size() != 1)
        return std::nullopt;
    QFile file(found.constFirst());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return liveRowCount(file.handle());
}

ArchiveSurvey ArchiveSurvey::of(const QString& archivePath) {
    ArchiveSurvey survey;
    QFile archive(archivePath);
    // An unopenable archive returns before readable is set, with no date.
    if (!archive.open(QIODevice::ReadOnly))
        return survey;
    survey.date = QFileInfo(archive).lastModified();
    ArchiveReader reader(archive);
    RestoreNameCheck names;
    try {
        reader.readHeader();
        while (const std::optional<ArchiveEntryHead> head = reader.readEntryHead()) {
            const QString name = QFile::decodeName(head->name);
            // With fullPath false, only the last name component comes back.
            const std::optional<QStringList> components = restoreComponents(name, false);
            if (name == QLatin1String(kFileListEntry) ||
                name.startsWith(QLatin1String(kNextDiskEntry)) || !components) {
                // Passed over, or refused by the restore with its own error.
                reader.skipSection();
                continue;
            }
            // Only the first refusal is kept, and later names are not checked once one is found.
            if (survey.refusal.isEmpty())
                survey.refusal = names.refusal(*components);
            if (!isTable3(*components)) {
                reader.skipSection();
                continue;
            }
            // Held in memory only: examinee data never goes to a scratch file.
            const OwnedFd table(::memfd_create("iksa-survey", MFD_CLOEXEC));
            if (table.get() < 0)
                return survey;
            bool written = true;
            // After a failed write, `written` stays false, but the remaining chunks are still
            // consumed so the reader moves past the section.
            reader.readSection([&](const char* data, int size) {
                written = written && writeAll(table.get(), data, size);
            });
            // A later entry of the same name is the one a restore keeps.
            survey.examinees = written ? liveRowCount(table.get()) : std::nullopt;
        }
    } catch (const ArchiveError&) {
        return survey;
    }
    survey.readable = true;
    return survey;
}

} // namespace iksa
