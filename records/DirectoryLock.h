#pragma once

#include <QDir>
#include <QString>

namespace iksa {

// The lock that keeps a reader from seeing a record operation half-written.
// Whatever changes the table files of a directory (a record operation's
// commit, the recovery of an interrupted one, a restore) holds it exclusive;
// whatever must read the three tables as one consistent state (a backup, an
// export) holds it shared. It is an advisory lock (flock) on the directory.
//
// It is separate from the table locks, which say which program owns the
// tables for writing as long as it runs: those are held for hours, this one
// for the milliseconds of a commit or the seconds of a backup.
class DirectoryLock {
public:
    enum class Mode { Shared, Exclusive };

    // Waits up to `waitMs` for the lock, then refuses with a Czech UserError
    // naming the directory.
    DirectoryLock(const QDir& dir, Mode mode, int waitMs);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace iksa
