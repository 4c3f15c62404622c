/*
 * Wraps positional reads and writes, data syncs, directory syncs and existence checks on POSIX
 * descriptors. Every write and sync first passes through one process-wide fault plan that tests
 * install. Each call takes the next number from a static counter and hands it to the plan, which
 * may return an errno; a planned write may first let a prefix of its bytes through.
 * setFaultsForTesting resets both counters with the plan. Syncs of several files run in parallel
 * threads.
 */
#include "FileIo.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace iksa::fileio {

namespace {

// Counts the writes and syncs since the plan was last set, from 0.
struct FaultState {
    FaultPlan plan;
    int writes = 0;
    int syncs = 0;
};

FaultState& faults() {
    static FaultState state;
    return state;
}

Fault plannedWriteFault(int fd, qint64 offset, const char* data, qint64 size) {
    FaultState& state = faults();
    const int number = state.writes++;
    return state.plan.onWrite ? state.plan.onWrite({number, fd, offset, data, size}) : Fault{};
}

int plannedSyncFault() {
    FaultState& state = faults();
    const int number = state.syncs++;
    return state.plan.onSync ? state.plan.onSync(number) : 0;
}

bool rawWriteAt(int fd, qint64 offset, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pwrite(fd, data + done, static_cast<std::size_t>(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // A zero return for a nonzero size makes no progress; reporting ENOSPC ends the loop
        // instead of spinning.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

qint64 readFullyAt(int fd, qint64 offset, char* into, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, into + done, static_cast<std::size_t>(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        // An error or end of file (0) stops reading and returns the bytes read so far.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

bool writeFullyAt(int fd, qint64 offset, const char* data, qint64 size) {
    const Fault fault = plannedWriteFault(fd, offset, data, size);
    if (fault.error != 0) {
        // For example, bytesWritten 40 of a 100-byte write puts 40 bytes in the file, then fails
        // with the planned errno. A value above size writes everything and still fails.
        const qint64 part = std::min(fault.bytesWritten, size);
        if (part > 0 && !rawWriteAt(fd, offset, data, part))
            return false;
        errno = fault.error;
        return false;
    }
    return rawWriteAt(fd, offset, data, size);
}

bool syncFiles(const std::vector<int>& fds) {
    // Faults are drawn on the calling thread in fd order before any worker starts, so sync numbers
    // follow the list order. A planned errno skips the real fdatasync for that file.
    std::vector<int> results(fds.size(), 0);
    for (std::size_t i = 0; i < fds.size(); ++i)
        results[i] = plannedSyncFault();
    std::vector<std::thread> workers;
    const auto sync = [&](std::size_t i) {
        if (results[i] == 0 && ::fdatasync(fds[i]) != 0)
            results[i] = errno;
    };
    // Workers take files 1 onward while this thread syncs file 0. All are joined before results
    // are read, so the first failure in list order sets errno.
    for (std::size_t i = 1; i < fds.size(); ++i)
        workers.emplace_back(sync, i);
    if (!fds.empty())
        sync(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const int error : results) {
        if (error != 0) {
            errno = error;
            return false;
        }
    }
    return true;
}

void syncDirectory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool pathExists(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void setFaultsForTesting(FaultPlan plan) {
    faults() = FaultState{std::move(plan), 0, 0};
}

int writesSinceFaultsSet() {
    return faults().writes;
}

int syncsSinceFaultsSet() {
    return faults().syncs;
}

} // namespace iksa::fileio
