/*
 * Implements the shapelib file hooks declared beside it. A FileMapping installs a per-thread
 * Mapping, and hookOpen serves only the request whose name is the mapping's base plus a .dbf
 * extension: it creates the target file once through createPrivateFile and reopens it read-write
 * afterwards. The read, write, seek, tell, flush and close hooks work on a heap HookFile holding
 * the descriptor, which hookClose frees. Every system or shapelib error goes through fail into
 * thread-local state, which clearErrors resets and failed and lastError report. A FileMapping must
 * be alive on the calling thread while shapelib opens a table, since hookOpen refuses everything
 * when none is set.
 */
#include "DbfHooks.h"

#include "core/PrivateFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iksa::dbfio {

namespace {

// Owned by FileMapping, one per thread; created turns true after the first successful creating
// open and makes any later creating open fail with EEXIST.
struct Mapping {
    QByteArray base;
    QByteArray createPath;
    bool created = false;
};

// Thread-local, so each thread's shapelib calls see only the mapping and the errors set up on that
// thread.
thread_local Mapping* currentMapping = nullptr;
thread_local bool errorSeen = false;
thread_local QString errorText;

// shapelib keeps SAFile as an opaque pointer; ours carries the descriptor.
struct HookFile {
    int fd;
};

HookFile* file(SAFile f) {
    return reinterpret_cast<HookFile*>(f);
}

// Sets the flag on every failure but keeps only the first text, so lastError names the first cause
// rather than a later consequence.
void fail(const QString& text) {
    errorSeen = true;
    if (errorText.isEmpty())
        errorText = text;
}

// Example: base "/d/IKSA" (7 bytes) matches "/d/IKSA.DBF" and "/d/IKSA.dbf" (11 bytes), but not
// "/d/IKSA.cpg" or "/d/IKSA2.dbf" (12 bytes).
bool isTableRequest(const char* filename, const Mapping& m) {
    const QByteArray name(filename);
    return name.size() == m.base.size() + 4 && name.startsWith(m.base) &&
           name.right(4).toLower() == ".dbf";
}

SAFile hookOpen(const char* filename, const char* access) {
    Mapping* m = currentMapping;
    if (!m || !isTableRequest(filename, *m)) {
        errno = ENOENT; // the .cpg beside a table and anything else: not there
        return nullptr;
    }
    // An access mode beginning with 'w' is treated as a creation; any other mode reopens the path
    // that the mapping names.
    const bool truncate = access[0] == 'w';
    if (truncate && m->created) {
        errno = EEXIST; // only the first creation may make the file
        return nullptr;
    }
    const int fd = truncate ? createPrivateFile(QFile::decodeName(m->createPath), O_RDWR)
                            : ::open(m->createPath.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    if (truncate)
        m->created = true;
    return reinterpret_cast<SAFile>(new HookFile{fd});
}

// Loops until size*nmemb bytes are in, retrying on EINTR; an error is recorded, while end of file
// just stops the loop. The result counts whole items: with size 32 and 70 bytes read it is 2. A
// size of 0 returns 0 rather than dividing.
SAOffset hookRead(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
    const SAOffset wanted = size * nmemb;
    SAOffset done = 0;
    auto* bytes = static_cast<char*>(p);
    while (done < wanted) {
        const ssize_t n = ::read(file(f)->fd, bytes + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(QString::fromLocal8Bit(std::strerror(errno)));
        if (n <= 0)
            break;
        done += static_cast<SAOffset>(n);
    }
    return size ? done / size : 0;
}

SAOffset hookWrite(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
    const SAOffset wanted = size * nmemb;
    SAOffset done = 0;
    const auto* bytes = static_cast<const char*>(p);
    while (done < wanted) {
        const ssize_t n = ::write(file(f)->fd, bytes + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 makes no progress, so it is recorded as EIO instead of looping
        // forever.
        if (n <= 0) {
            fail(QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO)));
            break;
        }
        done += static_cast<SAOffset>(n);
    }
    return size ? done / size : 0;
}

SAOffset hookSeek(SAFile f, SAOffset offset, int whence) {
    // Gives 0 on success and 1 on failure; the new position itself is read through hookTell.
    return ::lseek(file(f)->fd, static_cast<off_t>(offset), whence) < 0 ? 1 : 0;
}

SAOffset hookTell(SAFile f) {
    return static_cast<SAOffset>(::lseek(file(f)->fd, 0, SEEK_CUR));
}

int hookFlush(SAFile f) {
    // A flush ends the header of a new table: make it durable.
    if (::fsync(file(f)->fd) != 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    return 0;
}

int hookClose(SAFile f) {
    HookFile* hf = file(f);
    const int result = ::close(hf->fd);
    delete hf;
    return result;
}

int hookRemove(const char*) {
    return 0; // shapelib only removes a stale .cpg on creation; we keep every file
}

void hookError(const char* message) {
    fail(QString::fromLocal8Bit(message));
}

double hookAtof(const char* text) {
    return QByteArray(text).trimmed().toDouble(); // C locale, whatever the program's locale
}

} // namespace

// Installs the mapping for the calling thread; the destructor deletes it and leaves the thread
// with none, after which hookOpen refuses every request again.
FileMapping::FileMapping(const QByteArray& base, const QByteArray& createPath) {
    currentMapping = new Mapping{base, createPath, false};
}

FileMapping::~FileMapping() {
    delete currentMapping;
    currentMapping = nullptr;
}

bool FileMapping::created() const {
    return currentMapping && currentMapping->created;
}

SAHooks* hooks() {
    // Built once on the first call and handed to shapelib by pointer; the members that are not
    // assigned stay zeroed by the value-initialisation.
    static SAHooks h = [] {
        SAHooks s{};
        s.FOpen = hookOpen;
        s.FRead = hookRead;
        s.FWrite = hookWrite;
        s.FSeek = hookSeek;
        s.FTell = hookTell;
        s.FFlush = hookFlush;
        s.FClose = hookClose;
        s.Remove = hookRemove;
        s.Error = hookError;
        s.Atof = hookAtof;
        return s;
    }();
    return &h;
}

// The error state is per thread: clear it before a shapelib call and read failed and lastError
// afterwards on the same thread.
void clearErrors() {
    errorSeen = false;
    errorText.clear();
}

bool failed() {
    return errorSeen;
}

QString lastError() {
    return errorText;
}

} // namespace iksa::dbfio
