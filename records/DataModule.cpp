/*
 * Owns three tables sharing one RecordJournal. Opening recovers interrupted work first when no
 * table is open yet, opens the missing tables in a given order, attaches the journal for
 * read-write access, and warns when the tables' record counts differ. Operations run inside a
 * RecordTransaction over all three tables, committed only when the operation returns.
 * createEmptyTables writes a new set of empty DBF tables in code page 1250 and removes what it
 * made when any one fails.
 */
#include "DataModule.h"

#include "DbfHooks.h"
#include "DirectoryLock.h"
#include "FileIo.h"
#include "RecordJournal.h"
#include "RecordTransaction.h"
#include "ReplacementJournal.h"
#include "TableFiles.h"
#include "core/UserError.h"
#include "core/UserMessages.h"

#include <QFile>

namespace iksa {

namespace {

// "LDID/200": the language-driver byte 0xC8 of code page 1250, no .cpg file.
constexpr const char* codePage1250 = "LDID/200";

void createTable(const QDir& dir, const TableSchema& schema) {
    const QString path = dir.filePath(schema.fileName);
    const QByteArray native = QFile::encodeName(path);
    // The native path without its last extension, e.g. "dir/t.dbf" becomes "dir/t"; with no dot,
    // left(-1) keeps the whole name.
    const QByteArray base = native.left(native.lastIndexOf('.'));
    // Errors are cleared first, so the checks below see only this table's errors.
    dbfio::clearErrors();
    DBFHandle dbf = nullptr;
    bool created = false;
    {
        dbfio::FileMapping mapping(base, native);
        dbf = DBFCreateLL(native.constData(), codePage1250, dbfio::hooks());
        created = mapping.created();
    }
    const auto failure = [&](const QString& cause) {
        if (created) // only a file this call made; never one that was there
            QFile::remove(path);
        return UserError(QStringLiteral("Tabulku „%1“ nelze vytvořit: %2.").arg(path, cause));
    };
    if (!dbf)
        throw failure(dbfio::lastError().isEmpty() ? QStringLiteral("chyba zápisu")
                                                   : dbfio::lastError());
    for (const ColumnDef& column : schema.columns) {
        // Text maps to a string field, Int16 to an integer field, and every other column type to a
        // double field.
        const DBFFieldType type = column.type == ColumnType::Text    ? FTString
                                  : column.type == ColumnType::Int16 ? FTInteger
                                                                     : FTDouble;
        if (DBFAddField(dbf, column.name.toLatin1().constData(), type, column.width,
                        column.decimals) < 0) {
            // The handle is closed before the throw, so failure can remove the file.
            DBFClose(dbf);
            throw failure(QStringLiteral("sloupec „%1“ nelze založit").arg(column.name));
        }
    }
    DBFClose(dbf);
    // Errors raised through the hooks while closing are caught here as well.
    if (dbfio::failed())
        throw failure(dbfio::lastError());
}

} // namespace

struct DataModule::Private {
    explicit Private(DataModule* owner)
        : table1(table1Schema(), owner)
        , table2(table2Schema(), owner)
        , table3(table3Schema(), owner) {
        // All three tables log into the same journal, so a transaction and recovery see one record
        // of changes.
        for (Table* table : {&table1, &table2, &table3})
            table->setJournal(&journal);
    }

    void openTables(const QList<Table*>& order, const QDir& startDir, UserMessages& messages,
                    Access access, int waitMs);

    RecordJournal journal; // declared first: the tables close before it goes
    Table table1;
    Table table2;
    Table table3;
    QDir startDir;
    // Used for recovery and the journal; separate from the waitMs passed to each open.
    int lockWaitMs = RecordJournal::defaultLockWaitMs;
};

DataModule::DataModule(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this)) {
    setObjectName(QStringLiteral("DataModule3"));
}

DataModule::~DataModule() {
    close();
}

Table& DataModule::table1() {
    return d->table1;
}

Table& DataModule::table2() {
    return d->table2;
}

Table& DataModule::table3() {
    return d->table3;
}

const Table& DataModule::table1() const {
    return d->table1;
}

const Table& DataModule::table2() const {
    return d->table2;
}

const Table& DataModule::table3() const {
    return d->table3;
}

void DataModule::open(const QDir& startDir, UserMessages& messages, Access access, int waitMs) {
    // Opens table3 first; reopenAfterRestore goes from table1, always read-write and without
    // waiting.
    d->openTables({&d->table3, &d->table2, &d->table1}, startDir, messages, access, waitMs);
}

void DataModule::reopenAfterRestore(const QDir& startDir, UserMessages& messages) {
    d->openTables({&d->table1, &d->table2, &d->table3}, startDir, messages, Access::ReadWrite, 0);
}

void DataModule::Private::openTables(const QList<Table*>& order, const QDir& dir,
                                     UserMessages& messages, Access access, int waitMs) {
    Table::OpenOptions options;
    // Read-write locks the tables; any other access is neither read-only nor locked.
    options.readOnly = access == Access::ReadOnly;
    options.lock = access == Access::ReadWrite;
    options.lockWaitMs = waitMs;
    startDir = dir;
    // Recovery runs only when none of the set is open yet; a later call opens just the missing
    // tables and skips it.
    const bool openAll = std::none_of(order.begin(), order.end(),
                                      [](const Table* table) { return table->isOpen(); });
    if (openAll) {
        if (const QString warning = recoverInterruptedWork(dir, lockWaitMs); !warning.isEmpty())
            messages.show(warning);
    }
    bool openedAny = false;
    for (Table* table : order) {
        if (table->isOpen())
            continue;
        table->open(dir, options);
        openedAny = true;
    }
    // The journal is attached once, only for read-write access, and waits by lockWaitMs rather
    // than waitMs.
    if (access == Access::ReadWrite && !journal.isAttached()) {
        journal.attach(dir);
        journal.setLockWaitMs(lockWaitMs);
    }
    // The tables do not repair themselves; the examiner must know that the
    // rows of one examinee no longer line up.
    const int n3 = table3.recordCount();
    // Checked only when this call opened a table; counts 5, 5 and 4 give the warning.
    if (openedAny && (table1.recordCount() != n3 || table2.recordCount() != n3))
        messages.show(QStringLiteral("Tabulky v adresáři „%1“ mají různý počet záznamů "
                                     "(%2: %3, %4: %5, %6: %7). Záznamy jednotlivých tabulek si "
                                     "proto neodpovídají.")
                          .arg(QDir::toNativeSeparators(dir.absolutePath()))
                          .arg(table3.schema().fileName)
                          .arg(n3)
                          .arg(table1.schema().fileName)
                          .arg(table1.recordCount())
                          .arg(table2.schema().fileName)
                          .arg(table2.recordCount()));
}

QString DataModule::recoverInterruptedWork(const QDir& dir, int lockWaitMs) {
    // Without a journal there is nothing to recover, and nothing to lock.
    if (!fileio::pathExists(dir.filePath(RecordJournal::fileName())) &&
        !fileio::pathExists(dir.filePath(replacement::journalName())))
        return {};
    // The exclusive lock is held through both recoveries; replacement work is recovered before the
    // record journal, whose returned text is the warning, empty for none.
    const DirectoryLock lock(dir, DirectoryLock::Mode::Exclusive, lockWaitMs);
    replacement::recover(dir.absolutePath());
    return RecordJournal::recover(dir);
}

void DataModule::runOperation(const std::function<void()>& operation) {
    // commit is reached only when operation returns normally; an exception leaves the transaction
    // uncommitted as its pointer destroys it.
    const std::unique_ptr<RecordTransaction> transaction = beginTransaction();
    operation();
    transaction->commit();
}

std::unique_ptr<RecordTransaction> DataModule::beginTransaction() {
    return std::make_unique<RecordTransaction>(QList<Table*>{&d->table3, &d->table1, &d->table2},
                                               d->journal);
}

void DataModule::setLockWaitMs(int ms) {
    // Kept for a journal attached later and passed to the current one at once.
    d->lockWaitMs = ms;
    d->journal.setLockWaitMs(ms);
}

void DataModule::close() {
    // The journal is detached before the tables close.
    d->journal.detach();
    d->table1.close();
    d->table2.close();
    d->table3.close();
}

bool DataModule::isOpen() const {
    // A partly open set counts as closed.
    return d->table1.isOpen() && d->table2.isOpen() && d->table3.isOpen();
}

QDir DataModule::startDir() const {
    return d->startDir;
}

void DataModule::createEmptyTables(const QDir& dir) {
    const QStringList existing = tableFilesIn(dir);
    // Any existing table file stops the creation, and the message lists their names.
    if (!existing.isEmpty()) {
        QStringList names;
        for (const QString& path : existing)
            names.append(QFileInfo(path).fileName());
        throw UserError(QStringLiteral("V adresáři „%1“ už tabulky jsou (%2); prázdné tabulky se "
                                       "nezaložily.")
                            .arg(QDir::toNativeSeparators(dir.absolutePath()),
                                 names.join(QStringLiteral(", "))));
    }
    QStringList created;
    try {
        for (const TableSchema* schema : tableSchemas()) {
            createTable(dir, *schema);
            // A path is added only after its table was fully made; createTable itself removes a
            // table it left half made.
            created.append(dir.filePath(schema->fileName));
        }
    } catch (const UserError&) {
        // All three or none.
        for (const QString& path : created)
            QFile::remove(path);
        throw;
    }
}

} // namespace iksa
