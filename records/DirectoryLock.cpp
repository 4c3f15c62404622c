/*
 * Takes an flock lock, shared or exclusive, on the directory's own descriptor and holds it for the
 * object's lifetime. The constructor polls with a non-blocking flock every 5 ms until the lock is
 * granted or waitMs runs out. On a timeout, or on any other error, it closes the descriptor and
 * throws a Czech UserError naming the directory. The destructor closes the descriptor, which
 * releases the lock.
 */
#include "DirectoryLock.h"

#include "FileIo.h"
#include "core/UserError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace iksa {

namespace {

// The lock is taken on the directory itself, so no file of its own is left
// beside the tables.
int openDirectory(const QDir& dir) {
    return ::open(QFile::encodeName(dir.absolutePath()).constData(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QString waitingFor(DirectoryLock::Mode mode) {
    return mode == DirectoryLock::Mode::Exclusive
               ? QStringLiteral("jiný program IKSA z nich právě zálohuje, exportuje nebo do nich "
                                "zapisuje")
               : QStringLiteral("jiný program IKSA do nich právě zapisuje");
}

} // namespace

DirectoryLock::DirectoryLock(const QDir& dir, Mode mode, int waitMs) {
    const QString shown = QDir::toNativeSeparators(dir.absolutePath());
    fd_ = openDirectory(dir);
    if (fd_ < 0)
        throw UserError(QStringLiteral("Adresář „%1“ nelze otevřít: %2.")
                            .arg(shown, fileio::systemError(errno)));
    const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
    // With waitMs 0 the deadline has already passed after the first failed try, so the refusal
    // comes at once.
    QDeadlineTimer deadline(waitMs);
    while (::flock(fd_, operation | LOCK_NB) != 0) {
        const int error = errno;
        // EINTR is retried like a busy lock; only other errors give up at once.
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd_);
            fd_ = -1;
            throw UserError(QStringLiteral("Tabulky v adresáři „%1“ nelze zamknout: %2.")
                                .arg(shown, fileio::systemError(error)));
        }
        if (deadline.hasExpired()) {
            ::close(fd_);
            fd_ = -1;
            throw UserError(QStringLiteral("S tabulkami v adresáři „%1“ nyní nelze pracovat: %2. "
                                           "Zkuste to prosím znovu za chvíli.")
                                .arg(shown, waitingFor(mode)));
        }
        QThread::msleep(5);
    }
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace iksa
