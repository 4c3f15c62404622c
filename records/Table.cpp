/*
 * Gives a dBASE table file a cursor over its live rows in natural order, and a one-row buffer of
 * texts that post() and remove() turn into bytes staged by file offset. readRow lays the staged
 * bytes over the file, so the cursor sees writes that are not yet on the disk. Each write opens an
 * OwnTransaction. A table in no transaction commits at once, through the journal or directly. A
 * table already in a transaction leaves its bytes to the outer commit, which takes stagedChange()
 * and ends with committed() or with a restore of the snapshot taken at its start.
 */
#include "Table.h"

#include "DbfLayout.h"
#include "FileIo.h"
#include "RecordJournal.h"
#include "TableFiles.h"
#include "TableLock.h"
#include "TextConversion.h"
#include "Windows1250.h"
#include "core/UserError.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace iksa {

namespace {

// Turns an errno from opening the file into the Czech cause of an open error; codes not listed
// here fall back to the system's own message.
QString systemCause(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("soubor neexistuje");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění k souboru");
    case EISDIR:
        return QStringLiteral("je to adresář");
    case EROFS:
        return QStringLiteral("soubor leží na disku jen pro čtení");
    default:
        return QStringLiteral("chyba systému: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// A Text column needs a character field ('C'); every other column type accepts a numeric ('N') or
// float ('F') field.
bool compatible(ColumnType type, const DbfField& field) {
    if (type == ColumnType::Text)
        return field.type == 'C';
    return field.type == 'N' || field.type == 'F';
}

QString typeName(ColumnType type) {
    return type == ColumnType::Text ? QStringLiteral("text") : QStringLiteral("číslo");
}

QString fieldTypeName(const DbfField& field) {
    switch (field.type) {
    case 'C':
        return QStringLiteral("text");
    case 'N':
    case 'F':
        return QStringLiteral("číslo");
    default:
        return QStringLiteral("typ „%1“").arg(QChar::fromLatin1(field.type));
    }
}

// A numeric text of a row as the buffer shows it: "" when never written
// (blanks, or the stars some writers use), a whole number for int16 columns,
// the shortest form of the value for floats; an unreadable text as it stands.
QString numericText(QByteArrayView raw, ColumnType type) {
    // Examples: "  12.50" shows as "12.5"; "1,5" has its comma read as a point and shows as "1.5";
    // in an Int16 column "3.6" rounds to "4"; "***" and blanks show as ""; "abc" fails to parse
    // and stays "abc".
    const QByteArray trimmed = raw.toByteArray().trimmed();
    if (trimmed.isEmpty() || trimmed.count('*') == trimmed.size())
        return {};
    QByteArray normalised = trimmed;
    normalised.replace(',', '.');
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QString::fromLatin1(trimmed);
    if (type == ColumnType::Int16)
        return QString::number(std::llround(value));
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

// Holds all of the table's state; the schema is kept by reference, so it has to outlive the table.
struct Table::Private {
    explicit Private(Table* table, const TableSchema& s)
        : q(table)
        , schema(s) {
        // Names are keyed in upper case, so column() and fieldIndex() find them in any case; of
        // two names that differ only in case, the later column wins.
        for (int i = 0; i < schema.columns.size(); ++i)
            index.insert(schema.columns[i].name.toUpper(), i);
    }

    Table* q;
    const TableSchema& schema;
    QHash<QString, int> index; // upper-case name → column

    QString path;
    int fd = -1;
    bool readOnly = false;
    bool syncWrites = true;
    DbfLayout layout;
    RecordJournal* journal = nullptr;

    // Row numbers stay ascending, both from mapLiveRows and from appends at the end, which
    // gotoBookmark's binary search relies on.
    std::vector<qint32> live; // file rows in natural order, deleted rows left out
    int pos = -1;             // index into live; -1 when empty
    bool bof = true;
    bool eof = true;
    int posBeforeInsert = -1;

    TableState state = TableState::Inactive;
    // raw holds the loaded row's bytes, texts what is shown and typed, dirty which texts encodeRow
    // must convert back.
    QByteArray raw;      // the current row as stored (flag byte first)
    QStringList texts;   // one text per schema column
    QVector<bool> dirty; // texts changed since the row was loaded
    bool modified = false;

    // Rows in the file, deleted ones included, and its length, as they will
    // be once the staged bytes are written; and as the file holds them now.
    qint64 fileRows = 0;
    qint64 fileSize = 0;
    qint64 storedRows = 0;
    qint64 storedSize = 0;

    // Bytes that post() and remove() wrote and that have not reached the
    // file yet, by their offset in it. A transaction commits them; a table
    // outside any transaction commits them before post() or remove() returns.
    std::map<qint64, QByteArray> staged;

    // The cursor and the buffer when a transaction began, to go back to when
    // its commit fails.
    struct Snapshot {
        std::vector<qint32> live;
        int pos = -1;
        bool bof = true;
        bool eof = true;
        int posBeforeInsert = -1;
        TableState state = TableState::Inactive;
        QByteArray raw;
        QStringList texts;
        QVector<bool> dirty;
        bool modified = false;
        qint64 fileRows = 0;
        qint64 fileSize = 0;
    };
    // Holds the snapshot only while a transaction is open; its presence is how beginTransaction
    // tells a new transaction from an outer one.
    std::optional<Snapshot> transaction; // set while a transaction is open

    // Staged bytes and stored counts are left out: nothing of the transaction has reached the
    // file, so restore only drops the staged bytes.
    Snapshot snapshot() const {
        return {live, pos,   bof,   eof,      posBeforeInsert, state,
                raw,  texts, dirty, modified, fileRows,        fileSize};
    }

    void restore(const Snapshot& s) {
        live = s.live;
        pos = s.pos;
        bof = s.bof;
        eof = s.eof;
        posBeforeInsert = s.posBeforeInsert;
        raw = s.raw;
        texts = s.texts;
        dirty = s.dirty;
        modified = s.modified;
        fileRows = s.fileRows;
        fileSize = s.fileSize;
        staged.clear();
        // The state is set after the buffer, so stateChanged listeners already see the restored
        // row; recordChanged follows in every case.
        setState(s.state);
        emit q->recordChanged();
    }

    QString fileName() const { return QFileInfo(path).fileName(); }

    UserError openError(const QString& file, const QString& cause) const {
        return UserError(QStringLiteral("Tabulku „%1“ nelze otevřít: %2.").arg(file, cause));
    }

    void requireOpen() const {
        if (state == TableState::Inactive)
            throw UserError(QStringLiteral("Tabulka %1 („%2“) není otevřená.")
                                .arg(schema.tableName, schema.fileName));
    }

    void requireWritable() const {
        requireOpen();
        if (readOnly)
            throw UserError(
                QStringLiteral("Tabulka „%1“ je otevřena jen pro čtení.").arg(fileName()));
    }

    int column(const QString& name) const {
        const int i = index.value(name.toUpper(), -1);
        if (i < 0)
            throw UserError(
                QStringLiteral("Pole „%1“ v tabulce „%2“ neexistuje.").arg(name, schema.fileName));
        return i;
    }

    void checkColumn(int i) const {
        if (i < 0 || i >= schema.columns.size())
            throw UserError(QStringLiteral("Pole č. %1 v tabulce „%2“ neexistuje.")
                                .arg(i + 1)
                                .arg(schema.fileName));
    }

    void setState(TableState s) {
        if (state == s)
            return;
        state = s;
        emit q->stateChanged(s);
    }

    // --- opening -------------------------------------------------------

    QString resolve(const QDir& dir) const {
        // Exactly one file in dir must answer to the schema's file name; none, or several
        // differing only in letter case, are both open errors.
        const QStringList found = filesNamed(dir, schema.fileName);
        if (found.isEmpty())
            throw openError(dir.filePath(schema.fileName),
                            QStringLiteral("soubor v adresáři „%1“ neexistuje")
                                .arg(QDir::toNativeSeparators(dir.absolutePath())));
        if (found.size() > 1) {
            QStringList names;
            for (const QString& f : found)
                names.append(QFileInfo(f).fileName());
            throw openError(dir.filePath(schema.fileName),
                            QStringLiteral("v adresáři je více souborů, které se liší jen "
                                           "velikostí písmen (%1)")
                                .arg(names.join(QStringLiteral(", "))));
        }
        return found.first();
    }

    // A lock held by another program gives the tables-in-use message; any other failure reports
    // errno.
    void takeLock(const QDir& dir, int waitMs) {
        switch (lockTableFile(fd, waitMs)) {
        case TableLockResult::Taken:
            return;
        case TableLockResult::HeldElsewhere:
            throw UserError(tablesInUseMessage(dir, fileName()));
        case TableLockResult::Failed:
            throw openError(path, QStringLiteral("soubor nelze zamknout (%1)")
                                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
    }

    // The schema's columns must be the file's first fields, in order, with names equal regardless
    // of case and compatible types; fields after the last schema column are allowed.
    void checkSchema() const {
        const auto& columns = schema.columns;
        for (int i = 0; i < columns.size(); ++i) {
            if (i >= layout.fields.size())
                throw openError(path, QStringLiteral("chybí sloupec „%1“ (tabulka má jen %2 "
                                                     "sloupců, má jich mít %3)")
                                          .arg(columns[i].name)
                                          .arg(layout.fields.size())
                                          .arg(columns.size()));
            const DbfField& field = layout.fields[i];
            const QString stored = QString::fromLatin1(field.name);
            if (stored.compare(columns[i].name, Qt::CaseInsensitive) != 0)
                throw openError(path, QStringLiteral("sloupec č. %1 má být „%2“, v souboru je "
                                                     "„%3“")
                                          .arg(i + 1)
                                          .arg(columns[i].name, stored));
            if (!compatible(columns[i].type, field))
                throw openError(path, QStringLiteral("sloupec „%1“ má být %2, v souboru je %3")
                                          .arg(columns[i].name, typeName(columns[i].type),
                                               fieldTypeName(field)));
        }
    }

    // Natural order: every row whose deletion flag is not set. Only the flag
    // byte of each row is read.
    void mapLiveRows() {
        live.clear();
        live.reserve(static_cast<std::size_t>(layout.recordCount));
        // Small rows: read the rows in large blocks; large rows (a page or
        // more apart): read each flag byte on its own.
        constexpr int smallRow = 2048;
        constexpr qint64 blockSize = 1 << 20;
        std::vector<char> block;
        qint64 blockStart = 0;
        qint64 blockEnd = 0;
        for (qint64 row = 0; row < layout.recordCount; ++row) {
            const qint64 at = layout.recordOffset(row);
            char flag = 0;
            if (layout.recordLength < smallRow) {
                if (at >= blockEnd) {
                    const qint64 end = layout.recordOffset(layout.recordCount);
                    block.resize(static_cast<std::size_t>(std::min(blockSize, end - at)));
                    blockStart = at;
                    // blockEnd follows the bytes actually read, so a short read just starts the
                    // next block earlier; reading nothing means the file ends before its rows do.
                    blockEnd = at + fileio::readFullyAt(fd, at, block.data(),
                                                        static_cast<qint64>(block.size()));
                    if (blockEnd <= at)
                        throw openError(path,
                                        QStringLiteral("záznam č. %1 nelze přečíst").arg(row + 1));
                }
                flag = block[static_cast<std::size_t>(at - blockStart)];
            } else if (fileio::readFullyAt(fd, at, &flag, 1) != 1) {
                throw openError(path, QStringLiteral("záznam č. %1 nelze přečíst").arg(row + 1));
            }
            // A blank flag marks a live row and a star a deleted one; any other byte marks the
            // file as damaged.
            if (flag == ' ')
                live.push_back(static_cast<qint32>(row));
            else if (flag != '*')
                throw openError(path, QStringLiteral("záznam č. %1 je poškozený (neplatný "
                                                     "příznak smazání)")
                                          .arg(row + 1));
        }
    }

    // Opens the file as `fd` and, when asked, takes its lock. A restore may
    // replace the file under its name while this waits for the lock; the
    // file now bearing the name is then opened instead.
    void openLockedFile(const QDir& dir, const OpenOptions& options) {
        const int flags = (options.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
        // After the lock is taken, a file that no longer bears its name is closed and the name is
        // opened again; the third attempt keeps whatever it opened. Without locking, the first
        // open is kept.
        for (int attempt = 1;; ++attempt) {
            const QString resolved = resolve(dir);
            fd = ::open(QFile::encodeName(resolved).constData(), flags);
            if (fd < 0)
                throw openError(resolved, systemCause(errno));
            path = resolved;
            if (!options.lock)
                return;
            // A failed lock leaves the table closed: the descriptor is closed and the path cleared
            // before the error goes on.
            try {
                takeLock(dir, options.lockWaitMs);
            } catch (...) {
                ::close(fd);
                fd = -1;
                path.clear();
                throw;
            }
            if (stillNamedBy(fd, path) || attempt == 3)
                return;
            ::close(fd);
        }
    }

    // Any failure after the open closes the file and clears what was set, so the table stays
    // closed; readOnly is set only once every check has passed.
    void openFile(const QDir& dir, const OpenOptions& options) {
        openLockedFile(dir, options);
        try {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
                throw openError(path, QStringLiteral("není to obyčejný soubor"));
            try {
                layout = readDbfLayout(fd, st.st_size);
            } catch (const DbfDamage& damage) {
                throw openError(path, damage.cause);
            }
            checkSchema();
            mapLiveRows();
            syncWrites = options.syncWrites;
            storedRows = fileRows = layout.recordCount;
            storedSize = fileSize = st.st_size;
        } catch (...) {
            ::close(fd);
            fd = -1;
            path.clear();
            live.clear();
            throw;
        }
        readOnly = options.readOnly;
    }

    // --- rows ----------------------------------------------------------

    // A row as the file will hold it once the staged bytes are written.
    QByteArray readRow(qint32 fileRow) const {
        // A whole staged row, from a post, is returned without reading the file; that is how a row
        // appended but not yet written can be read. A shorter entry, the deletion flag, is laid
        // over the row read from the file.
        const qint64 at = layout.recordOffset(fileRow);
        if (const auto it = staged.find(at);
            it != staged.end() && it->second.size() == layout.recordLength)
            return it->second;
        QByteArray row(layout.recordLength, Qt::Uninitialized);
        if (fileio::readFullyAt(fd, at, row.data(), row.size()) != row.size())
            throw UserError(QStringLiteral("Záznam č. %1 tabulky „%2“ nelze přečíst.")
                                .arg(fileRow + 1)
                                .arg(path));
        if (const auto it = staged.find(at); it != staged.end())
            row.replace(0, it->second.size(), it->second);
        return row;
    }

    QString decode(const char* row, int i) const {
        const DbfField& field = layout.fields[i];
        const QByteArrayView bytes(row + field.offset, field.width);
        const ColumnType type = schema.columns[i].type;
        // Numeric columns go through numericText; text loses its trailing blanks and NULs, keeps
        // its leading ones, and is decoded from Windows-1250.
        if (type != ColumnType::Text)
            return numericText(bytes, type);
        qsizetype end = bytes.size();
        while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
            --end;
        return Windows1250::decode(bytes.first(end));
    }

    // Fills the buffer with a stored row, or with an empty row when `row` is
    // null; no text counts as changed.
    void fillBuffer(const QByteArray& row) {
        // Only a null array counts as the empty row, as fillBuffer({}) passes; its blank raw bytes
        // make every column left untyped store as blanks on insert.
        const bool empty = row.isNull();
        raw = empty ? QByteArray(layout.recordLength, ' ') : row;
        texts.clear();
        for (int i = 0; i < schema.columns.size(); ++i)
            texts.append(empty ? QString() : decode(raw.constData(), i));
        dirty.fill(false, schema.columns.size());
        modified = false;
    }

    void load() {
        fillBuffer(pos < 0 ? QByteArray() : readRow(live[static_cast<std::size_t>(pos)]));
        emit q->recordChanged();
    }

    UserError fieldError(int i, const QString& cause) const {
        return UserError(QStringLiteral("Pole „%1“ tabulky „%2“: %3")
                             .arg(schema.columns[i].name, schema.fileName, cause));
    }

    QByteArray encodeNumber(int i, const QString& text) const {
        const DbfField& field = layout.fields[i];
        const QString trimmed = text.trimmed();
        // A blank text stores as a field of blanks, which reads back as never written.
        if (trimmed.isEmpty())
            return QByteArray(field.width, ' ');
        QString formatted;
        try {
            // Example: Int16 123 in a field of width 5 stores as "  123", or as "123.00" when the
            // field has 2 decimals; 40000 is out of range.
            if (schema.columns[i].type == ColumnType::Int16) {
                const int value = toWholeNumber(trimmed);
                if (value < std::numeric_limits<qint16>::min() ||
                    value > std::numeric_limits<qint16>::max())
                    throw fieldError(i, QStringLiteral("hodnota „%1“ je mimo rozsah -32768 až "
                                                       "32767.")
                                            .arg(text));
                formatted = field.decimals > 0 ? QString::number(double(value), 'f', field.decimals)
                                               : QString::number(value);
            } else {
                formatted = QString::number(toRealNumber(trimmed), 'f', field.decimals);
            }
        } catch (const UserError& e) {
            if (e.message().startsWith(QStringLiteral("Pole „")))
                throw;
            throw fieldError(i, e.message());
        }
        if (formatted.size() > field.width)
            throw fieldError(i, QStringLiteral("hodnota „%1“ se do pole o šířce %2 nevejde.")
                                    .arg(text)
                                    .arg(field.width));
        return formatted.rightJustified(field.width).toLatin1();
    }

    QByteArray encodeText(int i, const QString& text) const {
        const DbfField& field = layout.fields[i];
        bool ok = false;
        QString bad;
        QByteArray bytes = Windows1250::encode(text, &ok, &bad);
        if (!ok)
            throw fieldError(i, QStringLiteral("znak „%1“ (U+%2) nelze uložit v kódové stránce "
                                               "Windows-1250.")
                                    .arg(bad)
                                    .arg(QString::number(bad.toUcs4().value(0), 16)
                                             .toUpper()
                                             .rightJustified(4, QLatin1Char('0'))));
        // Windows-1250 has one byte per character, so cutting at the width keeps whole characters;
        // a longer text is cut without an error, a shorter one is padded with blanks.
        bytes.truncate(field.width);
        return bytes.leftJustified(field.width, ' ');
    }

    // The row to store: the loaded bytes with every changed text converted.
    QByteArray encodeRow() const {
        // Columns not typed into keep their stored bytes, so a post rewrites only the changed
        // fields in converted form; the flag byte is set to live.
        QByteArray row = raw;
        row[0] = ' ';
        for (int i = 0; i < schema.columns.size(); ++i) {
            if (!dirty[i])
                continue;
            const QByteArray bytes = schema.columns[i].type == ColumnType::Text
                                         ? encodeText(i, texts[i])
                                         : encodeNumber(i, texts[i]);
            std::memcpy(row.data() + layout.fields[i].offset, bytes.constData(),
                        static_cast<std::size_t>(bytes.size()));
        }
        return row;
    }

    // Puts `bytes` at `offset` among the staged bytes; a shorter write over
    // a staged row (the deletion flag) changes that row's first bytes.
    void stage(qint64 offset, const QByteArray& bytes) {
        // Example: a row posted in this transaction and then removed keeps its staged bytes, with
        // a star as the first byte; any other write replaces what is staged at that offset.
        auto it = staged.find(offset);
        if (it != staged.end() && it->second.size() > bytes.size())
            it->second.replace(0, bytes.size(), bytes);
        else
            staged[offset] = bytes;
    }

    // The staged bytes as one change of the file: the rows, then the header's
    // date of the last change and its row count, and after a new row the
    // end-of-file mark.
    FileChange stagedChange() const {
        FileChange change;
        if (staged.empty())
            return change;
        change.fd = fd;
        change.path = path;
        change.oldSize = storedSize;
        change.newSize = fileSize;
        for (const auto& [offset, bytes] : staged)
            change.regions.append({offset, bytes});
        // The rows come in the map's offset order, then the header, then the end-of-file mark just
        // past the last row when rows were appended.
        change.regions.append({headerUpdateOffset, headerUpdate(QDate::currentDate(), fileRows)});
        if (fileRows > storedRows)
            change.regions.append({layout.recordOffset(fileRows), QByteArray(1, endOfFileMark)});
        return change;
    }

    void committed() {
        staged.clear();
        storedRows = fileRows;
        storedSize = fileSize;
    }

    // A row appended at the end of the file; the end-of-file mark follows it.
    qint32 appendRow(const QByteArray& row) {
        const auto fileRow = static_cast<qint32>(fileRows);
        stage(layout.recordOffset(fileRow), row);
        ++fileRows;
        // The + 1 is the end-of-file mark. Example: with 10 rows, the new row goes at
        // recordOffset(10) and the file holds at least recordOffset(11) + 1 bytes; max keeps any
        // longer length.
        fileSize = std::max(fileSize, layout.recordOffset(fileRows) + 1);
        return fileRow;
    }

    void moveToIndex(int newPos) {
        // Pending edits are settled first, which may append a row before the clamp. Example: with
        // 5 live rows, -1 moves to index 0 and 7 to index 4.
        q->finishEditing();
        if (live.empty()) {
            pos = -1;
            bof = eof = true;
        } else {
            pos = std::clamp(newPos, 0, static_cast<int>(live.size()) - 1);
        }
        load();
    }
};

Table::Table(const TableSchema& schema, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this, schema)) {
    setObjectName(schema.tableName);
}

Table::~Table() {
    // A table still open is closed, which rolls back any open transaction.
    close();
}

const TableSchema& Table::schema() const {
    return d->schema;
}

QString Table::name() const {
    return d->schema.tableName;
}

void Table::open(const QDir& directory) {
    open(directory, OpenOptions{});
}

void Table::open(const QDir& directory, const OpenOptions& options) {
    if (isOpen())
        return;
    d->openFile(directory, options);
    d->pos = d->live.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->live.empty();
    // The state is set directly and stateChanged is sent after load(), so listeners find the first
    // row already in the buffer.
    d->state = TableState::Browse;
    d->load();
    emit stateChanged(TableState::Browse);
}

void Table::close() {
    if (!isOpen())
        return;
    // The staged bytes of an unfinished transaction are dropped with it; an edit still in the
    // buffer is dropped too, since nothing posts it.
    if (d->transaction)
        endTransaction(false);
    // The journal is told while the descriptor is still valid, so its checkpoint can sync this
    // file.
    if (d->journal)
        d->journal->fileClosing(d->fd);
    ::close(d->fd); // releases the lock
    d->fd = -1;
    d->live.clear();
    d->live.shrink_to_fit();
    d->pos = -1;
    d->bof = d->eof = true;
    d->texts.clear();
    d->raw.clear();
    d->modified = false;
    d->path.clear();
    d->setState(TableState::Inactive);
}

bool Table::isOpen() const {
    return d->state != TableState::Inactive;
}

QString Table::filePath() const {
    return d->path;
}

int Table::recordCount() const {
    return static_cast<int>(d->live.size());
}

int Table::recNo() const {
    // During an insert the record number is one past the last; on an empty table it is 0.
    if (d->state == TableState::Insert)
        return recordCount() + 1;
    return d->pos + 1;
}

bool Table::bof() const {
    return d->bof;
}

bool Table::eof() const {
    return d->eof;
}

void Table::first() {
    d->requireOpen();
    d->moveToIndex(0);
    d->bof = true;
    d->eof = d->live.empty();
}

void Table::prior() {
    d->requireOpen();
    // atFirst is judged after an insert has been posted. Example: at index 0 the move to -1 clamps
    // to 0 and bof becomes true.
    finishEditing();
    const bool atFirst = d->pos <= 0;
    d->moveToIndex(d->pos - 1);
    d->bof = atFirst;
    d->eof = d->live.empty();
}

void Table::next() {
    d->requireOpen();
    finishEditing();
    // eof becomes true only when the cursor was already on the last row: with 3 rows, next() from
    // index 1 reaches index 2 with eof false.
    const bool atLast = d->pos + 1 >= recordCount();
    d->moveToIndex(d->pos + 1);
    d->eof = atLast;
    d->bof = d->live.empty();
}

void Table::last() {
    d->requireOpen();
    finishEditing();
    d->moveToIndex(recordCount() - 1);
    d->eof = true;
    d->bof = d->live.empty();
}

void Table::moveTo(int recNo) {
    d->requireOpen();
    d->moveToIndex(recNo - 1);
    d->bof = d->eof = d->live.empty();
}

Table::Bookmark Table::bookmark() const {
    if (d->pos < 0)
        return -1;
    return d->live[static_cast<std::size_t>(d->pos)];
}

void Table::gotoBookmark(Bookmark mark) {
    d->requireOpen();
    // A bookmarked row that was deleted since: the row that followed it.
    const auto it = std::lower_bound(d->live.begin(), d->live.end(), mark);
    // live is ascending, so lower_bound finds the row or the next live one. Example: with live {2,
    // 5, 9}, mark 6 goes to row 9, and mark 12 clamps to the last row.
    d->moveToIndex(static_cast<int>(it - d->live.begin()));
    d->bof = d->eof = d->live.empty();
}

void Table::freeBookmark(Bookmark) {
    // A bookmark is a row number; it holds nothing to free.
}

TableState Table::state() const {
    return d->state;
}

bool Table::isModified() const {
    return d->modified;
}

void Table::edit() {
    d->requireWritable();
    if (d->state != TableState::Browse)
        return;
    if (d->pos < 0)
        throw UserError(QStringLiteral("Tabulka „%1“ je prázdná, není v ní záznam, který by šlo "
                                       "upravit.")
                            .arg(d->fileName()));
    d->setState(TableState::Edit);
}

void Table::insert() {
    d->requireWritable();
    finishEditing();
    // The current row is kept for cancel(); recordChanged is sent here because fillBuffer sends
    // nothing.
    d->posBeforeInsert = d->pos;
    d->fillBuffer({});
    d->setState(TableState::Insert);
    emit recordChanged();
}

void Table::post() {
    d->requireOpen();
    if (d->state == TableState::Browse)
        return;
    if (d->state == TableState::Edit && !d->modified) {
        d->setState(TableState::Browse);
        return;
    }
    // The row is converted before the transaction opens, so a text that cannot be stored throws
    // here and leaves the table editing, with its texts as typed.
    const QByteArray row = d->encodeRow();
    // The snapshot is taken while editing, so a failed commit returns the table to the typed
    // texts. Inside an outer transaction own owns nothing and leaves the bytes to the outer
    // commit.
    OwnTransaction own(*this);
    if (d->state == TableState::Insert) {
        d->live.push_back(d->appendRow(row));
        d->pos = static_cast<int>(d->live.size()) - 1;
    } else {
        d->stage(d->layout.recordOffset(d->live[static_cast<std::size_t>(d->pos)]), row);
    }
    d->bof = d->eof = false;
    d->setState(TableState::Browse);
    // Reloading reads the staged bytes back, so the buffer shows the row as converted, with
    // numbers in their stored form.
    d->load();
    own.commit();
}

void Table::cancel() {
    d->requireOpen();
    if (d->state == TableState::Browse)
        return;
    // A cancelled insert returns to the row it started from; load() then drops every typed text.
    if (d->state == TableState::Insert)
        d->pos = d->posBeforeInsert;
    d->setState(TableState::Browse);
    d->load();
}

void Table::remove() {
    d->requireWritable();
    if (d->state == TableState::Insert) {
        cancel();
        return;
    }
    if (d->pos < 0)
        throw UserError(
            QStringLiteral("Z prázdné tabulky „%1“ nelze odstranit záznam.").arg(d->fileName()));
    const qint32 fileRow = d->live[static_cast<std::size_t>(d->pos)];
    // Only the deletion flag is staged. The cursor keeps its index, which now holds the following
    // row, or moves to the new last row; an empty table leaves it at -1.
    OwnTransaction own(*this);
    d->stage(d->layout.recordOffset(fileRow), QByteArray(1, '*'));
    d->live.erase(d->live.begin() + d->pos);
    if (d->pos >= recordCount())
        d->pos = recordCount() - 1;
    d->bof = d->eof = d->live.empty();
    d->setState(TableState::Browse);
    d->load();
    own.commit();
}

void Table::validate() const {
    d->requireOpen();
    // Converting the row without storing it brings up the same error that post() would throw.
    if (d->state != TableState::Browse && d->modified)
        (void)d->encodeRow();
}

void Table::finishEditing() {
    if (d->state == TableState::Edit || d->state == TableState::Insert) {
        if (d->modified)
            post();
        else
            cancel();
    }
}

int Table::fieldIndex(const QString& name) const {
    return d->index.value(name.toUpper(), -1);
}

QString Table::text(const QString& field) const {
    return text(d->column(field));
}

QString Table::text(int fieldIndex) const {
    d->checkColumn(fieldIndex);
    return d->texts.value(fieldIndex);
}

int Table::integer(const QString& field) const {
    const int i = d->column(field);
    try {
        return fieldTextAsInteger(d->texts.value(i));
    } catch (const UserError& e) {
        throw d->fieldError(i, e.message());
    }
}

void Table::setText(const QString& field, const QString& text) {
    setText(d->column(field), text);
}

void Table::setText(int fieldIndex, const QString& text) {
    d->checkColumn(fieldIndex);
    d->requireWritable();
    if (d->state == TableState::Browse)
        edit();
    // A text equal to the buffer is ignored only if the field is already marked; setting a field
    // to its loaded value still marks it, so post() stores it converted.
    if (d->texts[fieldIndex] == text && d->dirty[fieldIndex])
        return;
    d->texts[fieldIndex] = text;
    d->dirty[fieldIndex] = true;
    d->modified = true;
    emit fieldChanged(fieldIndex);
}

QList<int> Table::changedFields() const {
    QList<int> changed;
    if (!d->modified)
        return changed;
    for (int i = 0; i < d->dirty.size(); ++i)
        if (d->dirty[i])
            changed.append(i);
    return changed;
}

QString Table::loadedText(int fieldIndex) const {
    d->checkColumn(fieldIndex);
    // The row as last loaded, whatever has been typed since; empty during an insert or before any
    // row.
    if (d->raw.isEmpty() || d->state == TableState::Insert)
        return QString();
    return d->decode(d->raw, fieldIndex);
}

QString Table::storedText(int recNo, int fieldIndex) const {
    d->requireOpen();
    d->checkColumn(fieldIndex);
    if (recNo < 1 || recNo > recordCount())
        throw UserError(
            QStringLiteral("Tabulka „%1“ nemá záznam č. %2.").arg(d->fileName()).arg(recNo));
    // Only the field's bytes are read. Every write goes to the file before
    // post returns, so the file holds what the library would return.
    const qint32 fileRow = d->live[static_cast<std::size_t>(recNo - 1)];
    const DbfField& field = d->layout.fields[fieldIndex];
    // A blank row of full length lets decode() find the field at its usual offset; only the
    // field's bytes are read, and from the descriptor, so staged bytes are not seen.
    QByteArray row(d->layout.recordLength, ' ');
    const qint64 at = d->layout.recordOffset(fileRow) + field.offset;
    if (fileio::readFullyAt(d->fd, at, row.data() + field.offset, field.width) != field.width)
        throw UserError(QStringLiteral("Záznam č. %1 tabulky „%2“ nelze přečíst.")
                            .arg(fileRow + 1)
                            .arg(d->path));
    return d->decode(row.constData(), fieldIndex);
}

QList<QStringList> Table::storedColumns(const QList<int>& fieldIndexes) const {
    d->requireOpen();
    for (const int i : fieldIndexes)
        d->checkColumn(i);
    const qint64 rowLength = d->layout.recordLength;
    // Example: rows of 200 bytes give 5242 rows to a block; a row longer than 1 MiB still gives
    // one row per block.
    const qint64 rowsPerBlock = std::max<qint64>(1, (1 << 20) / rowLength);
    std::vector<char> block;
    qint64 blockFirst = 0; // file rows [blockFirst, blockEnd) are in `block`
    qint64 blockEnd = 0;
    QList<QStringList> rows;
    rows.reserve(recordCount());
    // Rows appended since the open are past the header's count read then.
    const qint64 fileRows = d->live.empty() ? 0 : qint64(d->live.back()) + 1;
    for (const qint32 fileRow : d->live) {
        // A block starts at the first live row it must hold, so deleted rows inside it are read
        // and skipped; staged bytes are not laid over these rows.
        if (fileRow >= blockEnd) {
            blockFirst = fileRow;
            blockEnd = std::min<qint64>(fileRow + rowsPerBlock, fileRows);
            block.resize(static_cast<std::size_t>((blockEnd - blockFirst) * rowLength));
            const qint64 wanted = static_cast<qint64>(block.size());
            if (fileio::readFullyAt(d->fd, d->layout.recordOffset(blockFirst), block.data(),
                                    wanted) != wanted)
                throw UserError(QStringLiteral("Záznam č. %1 tabulky „%2“ nelze přečíst.")
                                    .arg(fileRow + 1)
                                    .arg(d->path));
        }
        const char* row = block.data() + (fileRow - blockFirst) * rowLength;
        QStringList texts;
        texts.reserve(fieldIndexes.size());
        for (const int i : fieldIndexes)
            texts.append(d->decode(row, i));
        rows.append(std::move(texts));
    }
    return rows;
}

void Table::setJournal(RecordJournal* journal) {
    d->journal = journal;
}

bool Table::beginTransaction() {
    // false tells the caller that an outer transaction already holds the table and will commit it.
    if (d->transaction)
        return false;
    d->transaction = d->snapshot();
    return true;
}

bool Table::inTransaction() const {
    return d->transaction.has_value();
}

FileChange Table::stagedChange() const {
    return d->stagedChange();
}

void Table::endTransaction(bool committed) {
    if (!d->transaction)
        return;
    // The snapshot is moved out and reset before the restore, so handlers of the signals that
    // restore sends see no transaction open.
    const Private::Snapshot before = std::move(*d->transaction);
    d->transaction.reset();
    if (committed)
        d->committed();
    else
        d->restore(before);
    emit transactionEnded();
}

void Table::commitAlone() {
    const FileChange change = d->stagedChange();
    if (change.fd >= 0) {
        if (d->journal)
            d->journal->commit({change});
        else
            RecordJournal::writeDirectly({change}, d->syncWrites);
    }
    // Reached only when the write succeeded; a failure leaves the transaction open for the caller
    // to roll back.
    endTransaction(true);
}

Table::OwnTransaction::OwnTransaction(Table& table)
    : table_(table)
    , owned_(table.beginTransaction()) {}

Table::OwnTransaction::~OwnTransaction() {
    // Still owned means commit() was not reached, for instance after an exception between staging
    // and committing, so the staged bytes are rolled back.
    if (owned_)
        table_.endTransaction(false);
}

void Table::OwnTransaction::commit() {
    if (!owned_)
        return;
    // Cleared before the write, because from here on this commit handles the outcome and the
    // destructor must not roll back again.
    owned_ = false;
    try {
        table_.commitAlone();
    } catch (...) {
        table_.endTransaction(false);
        throw;
    }
}

} // namespace iksa
