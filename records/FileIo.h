#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace iksa::fileio {

// Every byte the table engine writes into a table or its journal, and every
// sync, passes through here, so that one place can be made to fail in tests.

// Reads `size` bytes at `offset` of the open file `fd` into `into`, going on
// after short reads and interruptions; returns the bytes read, fewer at the
// end of the file or on an error.
qint64 readFullyAt(int fd, qint64 offset, char* into, qint64 size);

// Writes all `size` bytes at `offset`; false with errno set when it cannot
// (a write that stops short ends as ENOSPC, as the system reports a full disk).
bool writeFullyAt(int fd, qint64 offset, const char* data, qint64 size);

// Syncs the data of each file to the disk, the files in parallel (one record
// operation writes three files; syncing them one after the other would cost
// three disk round trips). False with errno set when any sync failed.
bool syncFiles(const std::vector<int>& fds);

// Syncs the directory `dir` itself, so that files made, renamed or removed
// in it are found so after a power cut.
void syncDirectory(const QString& dir);

// Whether `path` is a directory entry of any kind, dangling links included.
bool pathExists(const QString& path);

// The system's text for errno `error`, in the program's locale.
QString systemError(int error);

// For tests: a fault in the n-th write or sync since the faults were set
// (counting from 0). `bytesWritten` of the write's bytes reach the file
// before it fails with `error` (0 bytes: nothing; half: a short write).
struct Fault {
    qint64 bytesWritten = 0;
    int error = 0; // 0: no fault
};
struct PlannedWrite {
    int number;
    int fd;
    qint64 offset;
    const char* data;
    qint64 size;
};
struct FaultPlan {
    std::function<Fault(const PlannedWrite& write)> onWrite;
    std::function<int(int syncNumber)> onSync; // an errno, or 0
};
void setFaultsForTesting(FaultPlan plan); // an empty plan ends the faults
int writesSinceFaultsSet();
int syncsSinceFaultsSet();

} // namespace iksa::fileio
