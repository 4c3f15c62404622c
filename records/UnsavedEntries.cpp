/*
 * Keeps the edits made to the open record that are not yet stored, so that they can be offered
 * back after the program ends abnormally. UnsavedEntries::take collects each changed field of the
 * tables in edit state, together with its text as loaded and the identity of the examinee. toJson
 * and fromJson turn that into and out of a versioned JSON document. RecoveryFile keeps the
 * document under a fixed hidden name in the data directory. write goes through a temporary file,
 * fsync and rename; remove unlinks the file; setAside renames it to a time-stamped name that is
 * not taken yet.
 */
#include "UnsavedEntries.h"

#include "ExamineeRecord.h"
#include "core/PrivateFiles.h"
#include "core/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace iksa {

namespace {

// Both values are written into every file and checked by fromJson, which refuses any other value.
const QString formatName = QStringLiteral("IKSA-III unsaved entries");
constexpr int formatVersion = 1;
// This format has no time zone and drops milliseconds, so the time read back is taken as local
// time, to the second.
const QString timeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The directory is synced so that a rename or unlink done in it reaches the disk. A directory that
// cannot be opened is passed over without an error.
void syncDirectory(const QString& dir) {
    const int fd = ::open(native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `bytes` into a new private file (0600) and syncs it.
bool writePrivateFile(const QString& path, const QByteArray& bytes) {
    ::unlink(native(path).constData());
    // The old file of this name was unlinked just before, so the file written here is a new one
    // created by createPrivateFile.
    const int fd = createPrivateFile(path, O_WRONLY);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write interrupted by a signal is tried again; a short write only advances done and the
        // loop writes the rest.
        if (n < 0 && errno == EINTR)
            continue;
        // A result of zero or less ends as failure. errno is saved across close, so the caller's
        // message names the write error.
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        done += n;
    }
    // The data is synced before RecoveryFile::write renames the file into place, so the file under
    // the final name is complete on disk.
    const bool synced = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

QJsonObject entryJson(const UnsavedEntries::Entry& entry) {
    return {{QStringLiteral("table"), entry.table},
            {QStringLiteral("field"), entry.field},
            {QStringLiteral("text"), entry.text},
            {QStringLiteral("stored"), entry.stored}};
}

} // namespace

// An object with no entries comes back when table3 is not open or no field has changed. In that
// case no identity or time is filled in.
UnsavedEntries UnsavedEntries::take(const ExamineeRecord& record) {
    const DataModule& data = record.data();
    UnsavedEntries unsaved;
    const Table& t3 = data.table3();
    if (!t3.isOpen())
        return unsaved;
    // Table3 is visited first, so its entries come before those of table1 and table2 in the file.
    for (const Table* table : {&data.table3(), &data.table1(), &data.table2()}) {
        if (!table->isOpen() || table->state() != TableState::Edit)
            continue;
        // Each entry keeps both the text in the buffer and the text as loaded, so recovery can
        // later tell whether the stored value has changed meanwhile.
        for (int field : table->changedFields())
            unsaved.entries.append({table->name(), table->schema().columns[field].name,
                                    table->text(field), table->loadedText(field)});
    }
    if (unsaved.entries.isEmpty())
        return unsaved;
    // Reads a table3 field as it was loaded, not as edited.
    const auto loaded = [&t3](const char* name) {
        return t3.loadedText(t3.fieldIndex(QString::fromLatin1(name)));
    };
    unsaved.savedAt = QDateTime::currentDateTime();
    unsaved.recNo = t3.recNo();
    // The ID is taken as loaded and trimmed. Name and date are kept both as shown and as loaded;
    // recovery compares the loaded ones with the tables to make sure it is the same examinee.
    unsaved.id = loaded("ID").trimmed();
    unsaved.surname = t3.text(QStringLiteral("PRIJM"));
    unsaved.firstName = t3.text(QStringLiteral("JMENO"));
    unsaved.date = t3.text(QStringLiteral("DATUM"));
    unsaved.storedSurname = loaded("PRIJM");
    unsaved.storedFirstName = loaded("JMENO");
    unsaved.storedDate = loaded("DATUM");
    return unsaved;
}

QByteArray UnsavedEntries::toJson() const {
    QJsonArray list;
    for (const Entry& entry : entries)
        list.append(entryJson(entry));
    const QJsonObject shown{{QStringLiteral("PRIJM"), surname},
                            {QStringLiteral("JMENO"), firstName},
                            {QStringLiteral("DATUM"), date}};
    const QJsonObject stored{{QStringLiteral("PRIJM"), storedSurname},
                             {QStringLiteral("JMENO"), storedFirstName},
                             {QStringLiteral("DATUM"), storedDate}};
    const QJsonObject root{{QStringLiteral("format"), formatName},
                           {QStringLiteral("version"), formatVersion},
                           {QStringLiteral("saved"), savedAt.toString(timeFormat)},
                           {QStringLiteral("recNo"), recNo},
                           {QStringLiteral("ID"), id},
                           {QStringLiteral("shown"), shown},
                           {QStringLiteral("stored"), stored},
                           {QStringLiteral("entries"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// A parse error, or a root with another format name, fails with one message; a different version
// fails with another.
UnsavedEntries UnsavedEntries::fromJson(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError ||
        root.value(QStringLiteral("format")) != formatName)
        throw UserError(QStringLiteral("soubor nemá podobu souboru neuložených údajů"));
    if (root.value(QStringLiteral("version")).toInt() != formatVersion)
        throw UserError(QStringLiteral("neznámá verze souboru neuložených údajů"));
    UnsavedEntries unsaved;
    // Members that are missing or of the wrong type read as empty strings, zero or an invalid
    // time, without an error.
    unsaved.savedAt =
        QDateTime::fromString(root.value(QStringLiteral("saved")).toString(), timeFormat);
    unsaved.recNo = root.value(QStringLiteral("recNo")).toInt();
    unsaved.id = root.value(QStringLiteral("ID")).toString();
    const QJsonObject shown = root.value(QStringLiteral("shown")).toObject();
    unsaved.surname = shown.value(QStringLiteral("PRIJM")).toString();
    unsaved.firstName = shown.value(QStringLiteral("JMENO")).toString();
    unsaved.date = shown.value(QStringLiteral("DATUM")).toString();
    const QJsonObject stored = root.value(QStringLiteral("stored")).toObject();
    unsaved.storedSurname = stored.value(QStringLiteral("PRIJM")).toString();
    unsaved.storedFirstName = stored.value(QStringLiteral("JMENO")).toString();
    unsaved.storedDate = stored.value(QStringLiteral("DATUM")).toString();
    // An array element that is not an object becomes an entry of four empty strings.
    for (const QJsonValue& value : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject entry = value.toObject();
        unsaved.entries.append({entry.value(QStringLiteral("table")).toString(),
                                entry.value(QStringLiteral("field")).toString(),
                                entry.value(QStringLiteral("text")).toString(),
                                entry.value(QStringLiteral("stored")).toString()});
    }
    return unsaved;
}

RecoveryFile::RecoveryFile(const QDir& dataDir)
    : dir_(dataDir) {}

QString RecoveryFile::fileName() {
    return QStringLiteral(".iksa-unsaved");
}

QString RecoveryFile::path() const {
    return dir_.absoluteFilePath(fileName());
}

bool RecoveryFile::exists() const {
    return QFileInfo::exists(path());
}

// The temporary file sits beside the target, so rename replaces the target in one step. On failure
// the error text is taken before unlink can change errno, and the temporary file is removed.
void RecoveryFile::write(const QByteArray& bytes) {
    const QString temporary = dir_.absoluteFilePath(fileName() + QStringLiteral(".new"));
    if (!writePrivateFile(temporary, bytes) ||
        ::rename(native(temporary).constData(), native(path()).constData()) != 0) {
        const QString cause = systemError();
        ::unlink(native(temporary).constData());
        throw UserError(QStringLiteral("Soubor „%1“ nelze zapsat: %2.").arg(path(), cause));
    }
    // Syncing the directory makes the rename itself reach the disk.
    syncDirectory(dir_.absolutePath());
}

QByteArray RecoveryFile::read() const {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(
            QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(path(), file.errorString()));
    return file.readAll();
}

void RecoveryFile::remove() {
    // A file that is already gone is not an error; the directory is synced only when something was
    // removed.
    if (::unlink(native(path()).constData()) == 0)
        syncDirectory(dir_.absolutePath());
}

// An invalid time is replaced by the current time. The stem is tried first, then stem-2, stem-3
// and so on, until the name is free in the directory.
QString RecoveryFile::setAside(const QDateTime& time) {
    const QString stem = fileName() + u'-' +
                         (time.isValid() ? time : QDateTime::currentDateTime())
                             .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(dir_.absoluteFilePath(name)); ++n)
        name = stem + u'-' + QString::number(n);
    if (::rename(native(path()).constData(), native(dir_.absoluteFilePath(name)).constData()) != 0)
        throw UserError(
            QStringLiteral("Soubor „%1“ nelze přejmenovat: %2.").arg(path(), systemError()));
    syncDirectory(dir_.absolutePath());
    // Only the new file name, without the directory, is returned, for use in messages.
    return name;
}

} // namespace iksa
