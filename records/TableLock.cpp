/*
 * Takes exclusive advisory flock locks on table files, so that only one running program uses the
 * tables of a directory and so that work replacing the files has to wait for them. lockTableFile
 * polls a non-blocking flock until the lock is taken, the deadline passes or a real error occurs.
 * Between tries it sleeps 20 ms or calls a hook that a test can install. TablesLock opens each
 * table file read-only, locks it through that helper and keeps the descriptors; closing them in
 * release drops the locks. stillNamedBy compares device and inode.
 */
#include "TableLock.h"

#include "TableFiles.h"
#include "core/UserError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iksa {

namespace {

// A function-local static, created on first use; while it is empty, lockTableFile sleeps instead
// of calling it.
std::function<void()>& lockWaitHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setLockWaitHookForTesting(std::function<void()> hook) {
    lockWaitHook() = std::move(hook);
}

TableLockResult lockTableFile(int fd, int waitMs) {
    // The deadline counts from entry, so a waitMs of 0 gives exactly one try and then
    // HeldElsewhere when the lock is busy.
    QDeadlineTimer deadline(waitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EINTR is retried like a busy lock; any other errno ends the wait as Failed, with errno
        // left for the caller.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return TableLockResult::Failed;
        if (deadline.hasExpired())
            return TableLockResult::HeldElsewhere;
        if (lockWaitHook())
            lockWaitHook()();
        else
            QThread::msleep(20);
    }
    return TableLockResult::Taken;
}

QString tablesInUseMessage(const QDir& dir, const QString& fileName) {
    return QStringLiteral("Adresář „%1“ používá jiný spuštěný program IKSA (tabulka „%2“ je "
                          "zamčená). Záznamy nelze otevřít ve dvou programech zároveň.")
        .arg(QDir::toNativeSeparators(dir.absolutePath()), fileName);
}

bool stillNamedBy(int fd, const QString& path) {
    struct stat open {};
    struct stat named {};
    // A failed fstat or stat counts as not named; the same device and inode means the path still
    // leads to the open file.
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

TablesLock::TablesLock(const QDir& dir, int waitMs) {
    try {
        for (const QString& path : tableFilesIn(dir)) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue; // gone or unreadable: the restore itself reports what matters
            // The descriptor is recorded before locking, so release closes it whatever the result.
            fds_.append(fd);
            const TableLockResult result = lockTableFile(fd, waitMs);
            // errno is read at once, before building the message below can change it.
            const int cause = errno;
            switch (result) {
            case TableLockResult::Taken:
                break;
            case TableLockResult::HeldElsewhere:
                throw UserError(tablesInUseMessage(dir, QFileInfo(path).fileName()));
            case TableLockResult::Failed:
                throw UserError(QStringLiteral("Tabulku „%1“ nelze zamknout (%2).")
                                    .arg(QDir::toNativeSeparators(path),
                                         QString::fromLocal8Bit(std::strerror(cause))));
            }
        }
    } catch (...) {
        // Files already locked are unlocked before the exception goes on, so a failed constructor
        // leaves nothing held.
        release();
        throw;
    }
}

TablesLock::~TablesLock() {
    release();
}

void TablesLock::release() {
    for (const int fd : fds_)
        ::close(fd); // releases the lock
    fds_.clear();
}

} // namespace iksa
