// A write or a sync that fails anywhere in a record operation ("přidat",
// "potvrdit", a deletion) leaves the three table files byte for byte as they
// were, in the running program and for the next program that opens them;
// the examiner's typing stays, and the operation succeeds once the disk does.
#include "RecordsFixture.h"
#include "records/FileIo.h"

#include <QMap>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace iksa;
using namespace iksa::test;

namespace {

using Snapshot = QMap<QString, QByteArray>;

Snapshot tableBytes(const QDir& dir) {
    Snapshot bytes;
    for (const QString& name : kTableFiles)
        bytes.insert(name, fileBytes(dir.filePath(name)));
    return bytes;
}

enum class Operation { Insert, Post, Delete };
enum class FaultKind { NoSpace, ShortWrite, FailedSync };

const char* nameOf(Operation operation) {
    switch (operation) {
    case Operation::Insert:
        return "přidat";
    case Operation::Post:
        return "potvrdit";
    case Operation::Delete:
        return "delete";
    }
    return "";
}

const char* nameOf(FaultKind kind) {
    switch (kind) {
    case FaultKind::NoSpace:
        return "no space";
    case FaultKind::ShortWrite:
        return "short write";
    case FaultKind::FailedSync:
        return "failed sync";
    }
    return "";
}

// What the examiner types before "potvrdit": a field of each table.
const QMap<QString, QString> kTyped = {{QStringLiteral("PRIJM"), QStringLiteral("Opravená")},
                                       {QStringLiteral("1:JMENO"), QStringLiteral("Jana")},
                                       {QStringLiteral("2:PRIJM"), QStringLiteral("Opravená")},
                                       {QStringLiteral("VEK"), QStringLiteral("44")}};

// Gets the operation ready on the second of two records; returns what runs it.
std::function<void()> prepare(ExamineeRecord& record, Operation operation) {
    record.moveTo(2);
    switch (operation) {
    case Operation::Insert:
        return [&record] { record.press(NavigatorButton::Insert); };
    case Operation::Post:
        record.press(NavigatorButton::Edit);
        for (auto it = kTyped.begin(); it != kTyped.end(); ++it)
            record.setText(it.key(), it.value());
        return [&record] { record.press(NavigatorButton::Post); };
    case Operation::Delete:
        return [&record] { record.removeCurrent(); };
    }
    return {};
}

// Fails the `n`-th write or sync from now on in the way of `kind`.
void planFault(FaultKind kind, int n) {
    fileio::FaultPlan plan;
    if (kind == FaultKind::FailedSync) {
        plan.onSync = [n](int number) { return number == n ? EIO : 0; };
    } else {
        plan.onWrite = [kind, n](const fileio::PlannedWrite& write) {
            if (write.number != n)
                return fileio::Fault{};
            return fileio::Fault{kind == FaultKind::ShortWrite ? write.size / 2 : 0, ENOSPC};
        };
    }
    fileio::setFaultsForTesting(std::move(plan));
}

struct FaultsOff {
    ~FaultsOff() { fileio::setFaultsForTesting({}); }
};

// Two records stored in fresh tables, which are then opened again with a
// first commit behind them, so that the journal exists.
struct Tables {
    Tables() {
        DataModule::createEmptyTables(tmp.dir());
        {
            RecordingMessages setup;
            DataModule first;
            first.open(tmp.dir(), setup);
            ExamineeRecord adding(first);
            for (const char* surname : {"První", "Druhá"}) {
                adding.press(NavigatorButton::Insert);
                for (const char* field : {"PRIJM", "1:PRIJM", "2:PRIJM"})
                    adding.setText(QString::fromLatin1(field), QString::fromUtf8(surname));
                adding.press(NavigatorButton::Post);
            }
        }
        before = tableBytes(tmp.dir());
    }

    void open() {
        data.open(tmp.dir(), messages);
        record.press(NavigatorButton::Edit);
        record.setText(QStringLiteral("VEK"), QStringLiteral("30"));
        record.press(NavigatorButton::Post);
        before = tableBytes(tmp.dir());
    }

    TempDir tmp;
    Snapshot before;
    RecordingMessages messages;
    DataModule data;
    ExamineeRecord record{data};
};

// The writes and syncs that the operation makes when nothing fails.
std::pair<int, int> countWrites(Operation operation) {
    Tables tables;
    tables.open();
    const std::function<void()> run = prepare(tables.record, operation);
    const FaultsOff off;
    fileio::setFaultsForTesting(fileio::FaultPlan{});
    run();
    return {fileio::writesSinceFaultsSet(), fileio::syncsSinceFaultsSet()};
}

int recordsAfter(Operation operation) {
    return operation == Operation::Insert ? 3 : operation == Operation::Delete ? 1 : 2;
}

} // namespace

TEST(WriteFault, EveryFaultLeavesTheTablesAsTheyWereAndTheOperationWorksAfterwards) {
    for (const Operation operation : {Operation::Insert, Operation::Post, Operation::Delete}) {
        const auto [writes, syncs] = countWrites(operation);
        ASSERT_GT(writes, 3) << nameOf(operation);
        for (const FaultKind kind :
             {FaultKind::NoSpace, FaultKind::ShortWrite, FaultKind::FailedSync}) {
            const int faults = kind == FaultKind::FailedSync ? syncs : writes;
            for (int n = 0; n < faults; ++n) {
                SCOPED_TRACE(
                    QStringLiteral("%1, %2 at %3 of %4")
                        .arg(QString::fromUtf8(nameOf(operation)), QString::fromUtf8(nameOf(kind)))
                        .arg(n)
                        .arg(faults)
                        .toStdString());
                Tables t;
                t.open();
                const std::function<void()> run = prepare(t.record, operation);
                {
                    const FaultsOff off;
                    planFault(kind, n);
                    EXPECT_FALSE(errorOf(run).isEmpty());
                }
                EXPECT_EQ(tableBytes(t.tmp.dir()), t.before);
                // The program goes on with the record as it was, the typing kept.
                for (const Table* table : {&t.data.table1(), &t.data.table2(), &t.data.table3()})
                    EXPECT_EQ(table->recordCount(), 2);
                EXPECT_EQ(t.record.recNo(), 2);
                if (operation == Operation::Post) {
                    for (auto it = kTyped.begin(); it != kTyped.end(); ++it)
                        EXPECT_EQ(t.record.text(it.key()), it.value());
                } else {
                    EXPECT_EQ(t.record.text(QStringLiteral("PRIJM")), QStringLiteral("Druhá"));
                }

                // Now the disk takes it.
                run();
                t.data.close();
                t.data.open(t.tmp.dir(), t.messages);
                const int expected = recordsAfter(operation);
                for (const Table* table : {&t.data.table1(), &t.data.table2(), &t.data.table3()})
                    EXPECT_EQ(table->recordCount(), expected);
                t.record.moveTo(expected);
                if (operation == Operation::Post) {
                    for (auto it = kTyped.begin(); it != kTyped.end(); ++it)
                        EXPECT_EQ(t.record.text(it.key()), it.value());
                }
                EXPECT_TRUE(t.messages.shown.isEmpty())
                    << t.messages.shown.join('\n').toStdString();
            }
        }
    }
}

// The program that met the fault ends at once (a crash right after it): the
// next program finds nothing of the failed operation to complete.
TEST(WriteFault, AFailedOperationIsNotCompletedByTheNextOpener) {
    for (const Operation operation : {Operation::Insert, Operation::Post, Operation::Delete}) {
        const int writes = countWrites(operation).first;
        for (int n = 0; n < writes; ++n) {
            SCOPED_TRACE(QStringLiteral("%1, no space at write %2 of %3")
                             .arg(QString::fromUtf8(nameOf(operation)))
                             .arg(n)
                             .arg(writes)
                             .toStdString());
            Tables t;
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int code = 0;
                try {
                    t.open();
                    const std::function<void()> run = prepare(t.record, operation);
                    planFault(FaultKind::NoSpace, n);
                    code = errorOf(run).isEmpty() ? 3 : 0;
                } catch (...) {
                    code = 2;
                }
                ::_exit(code); // no close, no checkpoint: as if the program had crashed
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            RecordingMessages messages;
            DataModule data;
            data.open(t.tmp.dir(), messages);
            for (const Table* table : {&data.table1(), &data.table2(), &data.table3()})
                EXPECT_EQ(table->recordCount(), 2);
            ExamineeRecord record(data);
            record.moveTo(1);
            EXPECT_EQ(record.text(QStringLiteral("VEK")), QStringLiteral("30")); // the first commit
            record.moveTo(2);
            EXPECT_EQ(record.text(QStringLiteral("PRIJM")), QStringLiteral("Druhá"));
            data.close();
        }
    }
}
