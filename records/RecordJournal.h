#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <map>

namespace iksa {

// The new bytes of one table file that a record operation writes.
struct FileChange {
    struct Region {
        qint64 offset = 0;
        QByteArray bytes;
    };
    int fd = -1;
    QString path;          // the file as it was opened
    qint64 oldSize = 0;    // its length before
    qint64 newSize = 0;    // and after
    QList<Region> regions; // written in this order
};

// Writes the changes of one record operation ("přidat", "potvrdit", a
// deletion, a batch of evaluations) into the table files all or nothing,
// whatever ends the program meanwhile: a kill, a crash or a power cut.
//
// A commit takes the directory lock, appends one record with the new bytes
// of every file to the journal ".iksa-record-journal" beside the tables and
// syncs it, and only then writes the tables. Once the journal record is on
// the disk the operation counts as done: an opener that finds the journal
// left by a program that has ended (its tables are no longer locked) writes
// the records again into the tables, which is harmless where they had
// already reached them. A record cut off before its sync fails its checksum
// and is passed over; the tables were not touched for it.
//
// The tables themselves are synced at a checkpoint, when the journal has
// grown past checkpointBytes and when the tables are closed; the journal
// then starts again at its beginning, over blocks it already has, and is
// removed on close. Other programs read the tables as
// plain dBASE files all along.
//
// A write that fails part-way puts back every byte already written from
// what the files held before, removes the operation's journal record and
// throws UserError: the three files are as they were.
class RecordJournal {
public:
    RecordJournal() = default;
    ~RecordJournal();
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;

    static QString fileName(); // ".iksa-record-journal"
    static constexpr qint64 checkpointBytes = 512 << 10;
    static constexpr int defaultLockWaitMs = 3000;

    // Commits go to the journal of `dir` from now on; nothing is written yet.
    void attach(const QDir& dir);
    // Checkpoint, then the journal file goes. Its files may then be closed.
    void detach();
    bool isAttached() const { return attached_; }
    // How long a commit waits for a backup of another program to finish.
    void setLockWaitMs(int ms) { lockWaitMs_ = ms; }

    void commit(const QList<FileChange>& changes);

    // Syncs the files written since the last checkpoint and empties the
    // journal. A sync that fails keeps the journal as it is.
    void checkpoint();

    // The file `fd` is about to be closed: a checkpoint first, so that the
    // journal never needs a file this program no longer holds.
    void fileClosing(int fd);

    // Without a journal, for a table opened on its own: the changes are
    // written and, when `sync`, synced; a failure puts back what was written.
    static void writeDirectly(const QList<FileChange>& changes, bool sync);

    // Completes, in `dir`, the operations of a program that ended before it
    // had written them into the tables, and removes its journal. Runs with
    // the directory lock held exclusive; does nothing while another program
    // owns the tables (the journal is then its own). Returns a warning in
    // Czech when a journal had to be set aside instead (it names tables that
    // have been replaced since); UserError when the tables cannot be written.
    static QString recover(const QDir& dir);

private:
    void openJournalFile();
    void dropRecord(qint64 start);
    [[noreturn]] void failBroken(const QString& cause);

    QDir dir_;
    bool attached_ = false;
    int lockWaitMs_ = defaultLockWaitMs;
    int journalFd_ = -1;
    qint64 journalEnd_ = 0; // where the next record goes
    quint64 nextSequence_ = 1;
    std::map<int, QString> written_; // files written since the last checkpoint
    bool keepJournal_ = false;       // a file closed before its writes were synced
    QString broken_;                 // why no further commit is safe, when one failed twice
};

} // namespace iksa
