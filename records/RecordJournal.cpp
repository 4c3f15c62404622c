#include "RecordJournal.h"

#include "DirectoryLock.h"
#include "FileIo.h"
#include "TableFiles.h"
#include "TableLock.h"
#include "core/PrivateFiles.h"
#include "core/UserError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace iksa {

namespace {

// One journal record: magic, sequence number, payload length, CRC-32 of the
// sequence number and the payload, payload. Payload: the number of files,
// and for each its name (beside the journal), identity (device, inode, birth
// time), length
// before and after, and its regions (offset, length, new bytes). Numbers
// are little-endian.
//
// The records of the journal follow each other from its start, their
// sequence numbers rising by one. After a checkpoint the next record starts
// again at the beginning with the next number, over the old ones: the file
// keeps its blocks, so syncing a record writes data only. Whatever follows
// the last record of the chain (an older record, a record cut off) breaks
// the chain and is not read.
constexpr char kMagic[8] = {'I', 'K', 'S', 'A', 'J', 'R', 'N', '2'};
constexpr int kRecordHead = 8 + 8 + 4 + 4;

class Writer {
public:
    void u16(quint16 v) { put(qToLittleEndian(v)); }
    void u32(quint32 v) { put(qToLittleEndian(v)); }
    void u64(quint64 v) { put(qToLittleEndian(v)); }
    void bytes(const QByteArray& b) { data.append(b); }
    QByteArray data;

private:
    template <typename T> void put(T v) {
        data.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
};

class Reader {
public:
    explicit Reader(QByteArrayView data)
        : data_(data) {}
    bool ok() const { return ok_; }
    quint16 u16() { return get<quint16>(); }
    quint32 u32() { return get<quint32>(); }
    quint64 u64() { return get<quint64>(); }
    QByteArray bytes(qint64 n) {
        if (n < 0 || at_ + n > data_.size()) {
            ok_ = false;
            return {};
        }
        const QByteArray b = data_.sliced(at_, n).toByteArray();
        at_ += n;
        return b;
    }
    bool atEnd() const { return at_ == data_.size(); }

private:
    template <typename T> T get() {
        if (at_ + qsizetype(sizeof(T)) > data_.size()) {
            ok_ = false;
            return 0;
        }
        const T v = qFromUnaligned<T>(data_.data() + at_);
        at_ += sizeof(T);
        return qFromLittleEndian(v);
    }
    QByteArrayView data_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

quint32 checksum(quint64 sequence, QByteArrayView payload) {
    const quint64 le = qToLittleEndian(sequence);
    uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(&le), sizeof le);
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), uInt(payload.size()));
    return static_cast<quint32>(crc);
}

// Which file a record was written for: its device and inode, and its
// birth time where the file system keeps one (an inode number freed by a
// file that was removed is soon given to a new one).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 born = 0; // nanoseconds since 1970; 0 where unknown
    bool operator==(const FileIdentity&) const = default;
};

bool identityOf(int fd, FileIdentity& id) {
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0)
        return false;
    id.device = (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor;
    id.inode = st.stx_ino;
    id.born = (st.stx_mask & STATX_BTIME)
                  ? quint64(st.stx_btime.tv_sec) * 1000000000u + st.stx_btime.tv_nsec
                  : 0;
    return true;
}

QByteArray encodeRecord(quint64 sequence, const QList<FileChange>& changes) {
    Writer payload;
    payload.u32(quint32(changes.size()));
    for (const FileChange& change : changes) {
        const QByteArray name = QFileInfo(change.path).fileName().toUtf8();
        FileIdentity id;
        identityOf(change.fd, id);
        payload.u16(quint16(name.size()));
        payload.bytes(name);
        payload.u64(id.device);
        payload.u64(id.inode);
        payload.u64(id.born);
        payload.u64(quint64(change.oldSize));
        payload.u64(quint64(change.newSize));
        payload.u32(quint32(change.regions.size()));
        for (const FileChange::Region& region : change.regions) {
            payload.u64(quint64(region.offset));
            payload.u32(quint32(region.bytes.size()));
            payload.bytes(region.bytes);
        }
    }
    Writer record;
    record.bytes(QByteArray(kMagic, sizeof kMagic));
    record.u64(sequence);
    record.u32(quint32(payload.data.size()));
    record.u32(checksum(sequence, payload.data));
    record.bytes(payload.data);
    return record.data;
}

// A file entry of a journal record as read back.
struct JournalFile {
    QString name;
    FileIdentity id;
    qint64 newSize = 0;
    QList<FileChange::Region> regions;
};

// The chain of complete records from the start of `journal`, in order.
QList<QList<JournalFile>> decodeRecords(const QByteArray& journal) {
    QList<QList<JournalFile>> records;
    qsizetype at = 0;
    quint64 expected = 0;
    while (journal.size() - at >= kRecordHead) {
        if (QByteArrayView(journal).sliced(at, 8) != QByteArrayView(kMagic, sizeof kMagic))
            break;
        Reader head(QByteArrayView(journal).sliced(at + 8, 16));
        const quint64 sequence = head.u64();
        const quint32 length = head.u32();
        const quint32 crc = head.u32();
        if ((at > 0 && sequence != expected) ||
            journal.size() - at - kRecordHead < qsizetype(length))
            break;
        const QByteArrayView payload = QByteArrayView(journal).sliced(at + kRecordHead, length);
        if (checksum(sequence, payload) != crc)
            break;
        expected = sequence + 1;
        Reader in(payload);
        QList<JournalFile> files;
        const quint32 fileCount = in.u32();
        for (quint32 f = 0; in.ok() && f < fileCount; ++f) {
            JournalFile file;
            file.name = QString::fromUtf8(in.bytes(in.u16()));
            file.id.device = in.u64();
            file.id.inode = in.u64();
            file.id.born = in.u64();
            in.u64(); // the length before, for a reader of the journal
            file.newSize = qint64(in.u64());
            const quint32 regionCount = in.u32();
            for (quint32 r = 0; in.ok() && r < regionCount; ++r) {
                FileChange::Region region;
                region.offset = qint64(in.u64());
                region.bytes = in.bytes(in.u32());
                file.regions.append(region);
            }
            files.append(file);
        }
        if (!in.ok() || !in.atEnd())
            break;
        records.append(files);
        at += kRecordHead + length;
    }
    return records;
}

// What a change overwrites, so that a failed write can be undone.
struct Undo {
    int fd = -1;
    qint64 oldSize = 0;
    QList<FileChange::Region> old; // within the old length only
};

Undo readOld(const FileChange& change) {
    Undo undo{change.fd, change.oldSize, {}};
    for (const FileChange::Region& region : change.regions) {
        const qint64 inside = std::min<qint64>(region.bytes.size(), change.oldSize - region.offset);
        if (inside <= 0)
            continue;
        QByteArray old(inside, Qt::Uninitialized);
        if (fileio::readFullyAt(change.fd, region.offset, old.data(), inside) != inside)
            throw UserError(QStringLiteral("Tabulku „%1“ nelze přečíst před zápisem: %2.")
                                .arg(change.path, fileio::systemError(errno)));
        undo.old.append({region.offset, old});
    }
    return undo;
}

// Room for what the change adds, asked for before anything is written: a
// full disk is then refused while all files are as they were.
void reserveRoom(const FileChange& change) {
    if (change.newSize <= change.oldSize)
        return;
    if (::fallocate(change.fd, FALLOC_FL_KEEP_SIZE, change.oldSize,
                    change.newSize - change.oldSize) == 0)
        return;
    if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINTR)
        return; // the file system cannot say in advance; the write will tell
    throw UserError(QStringLiteral("Do tabulky „%1“ nelze zapsat: %2. Nic nebylo zapsáno.")
                        .arg(change.path, fileio::systemError(errno)));
}

bool writeChange(int fd, qint64 newSize, const QList<FileChange::Region>& regions) {
    for (const FileChange::Region& region : regions)
        if (!fileio::writeFullyAt(fd, region.offset, region.bytes.constData(), region.bytes.size()))
            return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    return st.st_size == newSize || ::ftruncate(fd, newSize) == 0;
}

// Puts the old bytes back and the old lengths of the first `files` changes;
// false when that failed too.
bool putBack(const std::vector<Undo>& undos, std::size_t files) {
    bool ok = true;
    for (auto undo = undos.rend() - qsizetype(files); undo != undos.rend(); ++undo) {
        for (const FileChange::Region& region : undo->old)
            ok = fileio::writeFullyAt(undo->fd, region.offset, region.bytes.constData(),
                                      region.bytes.size()) &&
                 ok;
        ok = ::ftruncate(undo->fd, undo->oldSize) == 0 && ok;
    }
    return ok;
}

UserError writeFailure(const QString& path, int error) {
    return UserError(
        QStringLiteral("Záznam se nepodařilo zapsat do tabulky „%1“: %2. Tabulky zůstaly beze "
                       "změny.")
            .arg(path, fileio::systemError(error)));
}

// Writes the changes, or on a failure puts back what was written; returns the
// errno and the file of the failure (0 when all went well). `putBackFailed`
// tells that the old bytes could not be restored either.
struct ApplyResult {
    int error = 0;
    QString path;
    bool putBackFailed = false;
};

ApplyResult apply(const QList<FileChange>& changes, const std::vector<Undo>& undos) {
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const FileChange& change = changes[i];
        if (!writeChange(change.fd, change.newSize, change.regions)) {
            ApplyResult result{errno, change.path, false};
            // The files written so far, and the one that failed part-way.
            result.putBackFailed = !putBack(undos, std::size_t(i) + 1);
            return result;
        }
    }
    return {};
}

std::vector<Undo> prepare(const QList<FileChange>& changes) {
    std::vector<Undo> undos;
    for (const FileChange& change : changes)
        undos.push_back(readOld(change));
    for (const FileChange& change : changes)
        reserveRoom(change);
    return undos;
}

} // namespace

RecordJournal::~RecordJournal() {
    detach();
}

QString RecordJournal::fileName() {
    return QLatin1String(kProgramFilePrefix) + QLatin1String("record-journal");
}

void RecordJournal::attach(const QDir& dir) {
    detach();
    dir_ = dir;
    attached_ = true;
    broken_.clear();
}

void RecordJournal::detach() {
    if (!attached_)
        return;
    checkpoint();
    if (journalFd_ >= 0) {
        if (written_.empty() && !keepJournal_) {
            ::unlink(QFile::encodeName(dir_.filePath(fileName())).constData());
            fileio::syncDirectory(dir_.absolutePath());
        }
        ::close(journalFd_);
        journalFd_ = -1;
    }
    journalEnd_ = 0;
    written_.clear();
    keepJournal_ = false;
    attached_ = false;
}

void RecordJournal::openJournalFile() {
    const QString path = dir_.filePath(fileName());
    if (journalFd_ >= 0 && stillNamedBy(journalFd_, path))
        return;
    if (journalFd_ >= 0)
        ::close(journalFd_);
    journalEnd_ = 0;
    // Recovery has taken care of any journal before the tables were opened;
    // one that is there now (its predecessor was removed under this
    // program's hands) is started afresh.
    ::unlink(QFile::encodeName(path).constData());
    journalFd_ = createPrivateFile(path, O_RDWR);
    if (journalFd_ < 0)
        throw UserError(QStringLiteral("Deník zápisů „%1“ nelze vytvořit: %2. Nic nebylo zapsáno.")
                            .arg(QDir::toNativeSeparators(path), fileio::systemError(errno)));
    fileio::syncDirectory(dir_.absolutePath()); // the journal must be found after a power cut
}

void RecordJournal::failBroken(const QString& cause) {
    broken_ = cause;
    throw UserError(cause);
}

// Removes a record whose writes were undone; should the journal keep it, the
// next opener would write the operation that the examiner was told failed.
void RecordJournal::dropRecord(qint64 start) {
    const QByteArray noRecord(sizeof kMagic, '\0');
    if (!fileio::writeFullyAt(journalFd_, start, noRecord.constData(), noRecord.size()) ||
        !fileio::syncFiles({journalFd_}))
        failBroken(QStringLiteral("Zápis se nezdařil a deník zápisů nelze opravit (%1). Ukončete "
                                  "prosím program; při příštím spuštění se tabulky uvedou do "
                                  "pořádku.")
                       .arg(fileio::systemError(errno)));
    journalEnd_ = start;
}

void RecordJournal::commit(const QList<FileChange>& changes) {
    if (changes.isEmpty())
        return;
    if (!attached_) {
        writeDirectly(changes, true);
        return;
    }
    if (!broken_.isEmpty())
        throw UserError(broken_);
    const DirectoryLock lock(dir_, DirectoryLock::Mode::Exclusive, lockWaitMs_);
    openJournalFile();
    const std::vector<Undo> undos = prepare(changes);

    const qint64 start = journalEnd_;
    const QByteArray record = encodeRecord(nextSequence_, changes);
    // A record that could not be written whole fails its checksum and is
    // never read; one written whole whose sync failed may yet reach the
    // disk, and is struck out.
    const bool written = fileio::writeFullyAt(journalFd_, start, record.constData(), record.size());
    if (!written || !fileio::syncFiles({journalFd_})) {
        const int error = errno;
        if (written)
            dropRecord(start);
        throw UserError(QStringLiteral("Záznam se nepodařilo zapsat do deníku zápisů „%1“: %2. "
                                       "Tabulky zůstaly beze změny.")
                            .arg(QDir::toNativeSeparators(dir_.filePath(fileName())),
                                 fileio::systemError(error)));
    }
    journalEnd_ = start + record.size();
    ++nextSequence_;

    const ApplyResult result = apply(changes, undos);
    if (result.error != 0) {
        if (result.putBackFailed)
            failBroken(QStringLiteral("Záznam se nepodařilo zapsat do tabulky „%1“ (%2) a "
                                      "tabulky nelze vrátit do původního stavu. Ukončete prosím "
                                      "program; při příštím spuštění se zápis dokončí z deníku.")
                           .arg(result.path, fileio::systemError(result.error)));
        dropRecord(start);
        --nextSequence_;
        throw writeFailure(result.path, result.error);
    }
    for (const FileChange& change : changes)
        written_[change.fd] = change.path;
    if (journalEnd_ >= checkpointBytes)
        checkpoint();
}

void RecordJournal::checkpoint() {
    if (written_.empty() || journalFd_ < 0)
        return;
    std::vector<int> fds;
    for (const auto& [fd, path] : written_)
        fds.push_back(fd);
    if (!fileio::syncFiles(fds))
        return; // the journal still holds every operation since the last checkpoint
    written_.clear();
    if (keepJournal_)
        return;
    // The next record starts the chain again at the beginning. Until it is
    // synced, a journal read after a power cut holds what the tables
    // already have, and writing it again changes nothing.
    journalEnd_ = 0;
}

void RecordJournal::fileClosing(int fd) {
    if (written_.count(fd) == 0)
        return;
    checkpoint();
    if (written_.erase(fd) != 0)
        keepJournal_ = true; // not synced: only the journal holds its last writes
}

void RecordJournal::writeDirectly(const QList<FileChange>& changes, bool sync) {
    const std::vector<Undo> undos = prepare(changes);
    const ApplyResult result = apply(changes, undos);
    if (result.error != 0)
        throw writeFailure(result.path, result.error);
    if (!sync)
        return;
    std::vector<int> fds;
    for (const FileChange& change : changes)
        fds.push_back(change.fd);
    if (!fileio::syncFiles(fds)) {
        const int error = errno;
        putBack(undos,
                undos.size()); // what the disk holds is unknown; the files say it was not stored
        throw UserError(QStringLiteral("Záznam se nepodařilo bezpečně uložit na disk: %1.")
                            .arg(fileio::systemError(error)));
    }
}

QString RecordJournal::recover(const QDir& dir) {
    const QString path = dir.filePath(fileName());
    QFile journal(path);
    if (!journal.exists())
        return {};
    if (!journal.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Deník zápisů „%1“ nelze přečíst: %2.")
                            .arg(QDir::toNativeSeparators(path), journal.errorString()));
    const QList<QList<JournalFile>> records = decodeRecords(journal.readAll());
    journal.close();

    std::unique_ptr<TablesLock> owned;
    if (!records.isEmpty()) {
        try {
            owned = std::make_unique<TablesLock>(dir, 0);
        } catch (const UserError&) {
            return {}; // a running program owns the tables, and the journal with them
        }
    }

    // Every file the records name must still be the file they were written
    // for; tables replaced since (by hand, from another copy) are left alone.
    std::map<QString, int> fds;
    const auto closeAll = [&] {
        for (const auto& [name, fd] : fds)
            if (fd >= 0)
                ::close(fd);
    };
    QString foreign;
    for (const QList<JournalFile>& record : records) {
        for (const JournalFile& file : record) {
            if (fds.count(file.name) == 0) {
                const QString path = dir.filePath(file.name);
                const int fd = isTableFileName(file.name)
                                   ? ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)
                                   : -1;
                // A table that is there but may not be written (a reader
                // without the right to write): the journal is kept for a
                // program that may.
                if (fd < 0 && isTableFileName(file.name) && errno != ENOENT) {
                    const int error = errno;
                    closeAll();
                    throw UserError(
                        QStringLiteral("Tabulky v adresáři „%1“ nejsou po ukončení jiného "
                                       "programu úplné a tento program je nemůže doplnit z "
                                       "deníku zápisů (tabulka „%2“: %3). Spusťte program IKSA "
                                       "s právem zápisu do adresáře.")
                            .arg(QDir::toNativeSeparators(dir.absolutePath()), file.name,
                                 fileio::systemError(error)));
                }
                fds[file.name] = fd;
            }
            FileIdentity id;
            const int fd = fds[file.name];
            if (foreign.isEmpty() && (fd < 0 || !identityOf(fd, id) || !(id == file.id)))
                foreign = file.name;
        }
    }
    if (!foreign.isEmpty()) {
        closeAll();
        const QString aside =
            path + QLatin1Char('-') +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QFile::rename(path, aside);
        fileio::syncDirectory(dir.absolutePath());
        return QStringLiteral("Deník zápisů v adresáři „%1“ patří k tabulce „%2“, která byla "
                              "mezitím nahrazena nebo odstraněna. Nebyl použit a je uložen jako "
                              "„%3“.")
            .arg(QDir::toNativeSeparators(dir.absolutePath()), foreign,
                 QFileInfo(aside).fileName());
    }
    for (const QList<JournalFile>& record : records) {
        for (const JournalFile& file : record) {
            if (!writeChange(fds[file.name], file.newSize, file.regions)) {
                const int error = errno;
                closeAll();
                throw UserError(QStringLiteral("Tabulku „%1“ nelze doplnit z deníku zápisů: %2.")
                                    .arg(QDir::toNativeSeparators(dir.filePath(file.name)),
                                         fileio::systemError(error)));
            }
        }
    }
    std::vector<int> open;
    for (const auto& [name, fd] : fds)
        if (fd >= 0)
            open.push_back(fd);
    const bool synced = fileio::syncFiles(open);
    const int syncError = errno;
    closeAll();
    if (!synced)
        throw UserError(
            QStringLiteral("Tabulky v adresáři „%1“ nelze po doplnění z deníku zápisů "
                           "uložit na disk: %2.")
                .arg(QDir::toNativeSeparators(dir.absolutePath()), fileio::systemError(syncError)));
    QFile::remove(path);
    fileio::syncDirectory(dir.absolutePath());
    return {};
}

} // namespace iksa
