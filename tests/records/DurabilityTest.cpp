// A program killed at any moment (SIGKILL) while it adds and posts records
// leaves three tables that open, with every posted record intact.
#include "RecordsFixture.h"
#include "records/FileIo.h"

#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace iksa;
using namespace iksa::test;

TEST(Durability, KilledWhileAddingLeavesEveryPostedRecordIntact) {
    for (int round = 0; round < 3; ++round) {
        TempDir tmp;
        DataModule::createEmptyTables(tmp.dir());
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            addRecordsUntilKilled(tmp.dir(), fds[1]);
        }
        ::close(fds[1]);
        // The kill falls at a random moment once the child is writing.
        int posted = 0;
        ASSERT_EQ(::read(fds[0], &posted, sizeof posted), static_cast<ssize_t>(sizeof posted));
        const quint32 seed = 20261211u + static_cast<quint32>(round);
        const int delayMs = 20 + static_cast<int>(QRandomGenerator(seed).bounded(150));
        SCOPED_TRACE(
            QStringLiteral("seed %1: killed after %2 ms").arg(seed).arg(delayMs).toStdString());
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        for (int n = 0; ::read(fds[0], &n, sizeof n) == sizeof n;)
            posted = n;
        ::close(fds[0]);

        RecordingMessages messages; // differing row counts are allowed: a warning
        DataModule data;
        ASSERT_NO_THROW(data.open(tmp.dir(), messages));
        ExamineeRecord record(data);
        ASSERT_GE(data.table1().recordCount(), posted);
        ASSERT_GE(data.table2().recordCount(), posted);
        ASSERT_GE(data.table3().recordCount(), posted);
        for (int n = 1; n <= posted; ++n) {
            record.moveTo(n);
            ASSERT_EQ(record.text(QStringLiteral("PRIJM")), killedAdderSurname(n));
            ASSERT_EQ(record.text(QStringLiteral("1:PRIJM")), killedAdderSurname(n));
            ASSERT_EQ(record.text(QStringLiteral("2:PRIJM")), killedAdderSurname(n));
            ASSERT_EQ(record.integer(QStringLiteral("VEK")), 16 + n % 80);
            ASSERT_EQ(record.text(QStringLiteral("ID")), QString::number(n - 1));
            ASSERT_EQ(record.text(QStringLiteral("S_1_1")), QStringLiteral("1"));
            ASSERT_EQ(record.text(QStringLiteral("S_6_1")), QStringLiteral("2"));
        }
        // The tables take new records after whatever the kill left.
        record.press(NavigatorButton::Insert);
        record.press(NavigatorButton::Post);
    }
}

// The kill loop: a child program runs a seeded mix of record operations on
// one directory ("přidat" with its texts, "potvrdit" of changes in all three
// tables, delete) and reports each one done; the parent kills it, at a
// random moment or at a chosen write (some of them torn half-way), and then
// opens the tables itself. After every kill the tables must open without a
// warning, their rows must line up (the same ID and surname in the three
// tables, row by row), and they must hold every operation reported done,
// and the one under way either whole or not at all. The next round goes on
// in the same directory, as a program started again after a crash does.
//
// IKSA_KILL_LOOP_ROUNDS sets the number of rounds (a long run: 1000).
namespace {

struct Row {
    QString id, surname, age, table1Item, table2Item;
    bool operator==(const Row&) const = default;
};

enum class OpKind { Add, Edit, Delete };
struct Op {
    OpKind kind;
    int position; // 1-based, Edit and Delete
    int serial;
};

Op nextOp(QRandomGenerator& random, int records, int serial) {
    const int roll = records < 3 ? 0 : static_cast<int>(random.bounded(100));
    const int position = records > 0 ? 1 + static_cast<int>(random.bounded(records)) : 0;
    const OpKind kind = roll < 50 ? OpKind::Add : roll < 85 ? OpKind::Edit : OpKind::Delete;
    return {kind, position, serial};
}

Row rowOf(const Op& op, const QString& id) {
    return {id, QStringLiteral("Kill %1").arg(op.serial), QString::number(16 + op.serial % 80),
            QString::number(op.serial % 2), QString::number(op.serial % 3)};
}

void applyToModel(QList<Row>& rows, const Op& op) {
    switch (op.kind) {
    case OpKind::Add:
        rows.append(rowOf(op, QString::number(rows.size())));
        break;
    case OpKind::Edit:
        rows[op.position - 1] = rowOf(op, rows[op.position - 1].id);
        break;
    case OpKind::Delete:
        rows.removeAt(op.position - 1);
        break;
    }
}

void applyToTables(DataModule& data, ExamineeRecord& record, const Op& op) {
    const Row row = rowOf(op, {});
    const auto type = [&] {
        record.setText(QStringLiteral("PRIJM"), row.surname);
        record.setText(QStringLiteral("VEK"), row.age);
        record.setText(QStringLiteral("S_1_1"), row.table1Item);
        record.setText(QStringLiteral("S_6_1"), row.table2Item);
    };
    switch (op.kind) {
    case OpKind::Add: // as iksa-cli add: one operation
        data.runOperation([&] {
            record.press(NavigatorButton::Insert);
            type();
            record.press(NavigatorButton::Post);
        });
        break;
    case OpKind::Edit: // as the window: edit, typing, "potvrdit"
        record.moveTo(op.position);
        record.press(NavigatorButton::Edit);
        type();
        record.press(NavigatorButton::Post);
        break;
    case OpKind::Delete:
        record.moveTo(op.position);
        record.removeCurrent();
        break;
    }
}

enum class KillAt { RandomMoment, Write, TornWrite };

[[noreturn]] void runOpsUntilKilled(const QDir& dir, quint32 seed, int firstSerial, KillAt killAt,
                                    int killWrite, int donePipe, int pausedPipe) {
    try {
        RecordingMessages messages;
        DataModule data;
        data.open(dir, messages);
        ExamineeRecord record(data);
        if (killAt != KillAt::RandomMoment) {
            fileio::FaultPlan plan;
            plan.onWrite = [=](const fileio::PlannedWrite& write) {
                if (write.number == killWrite) {
                    if (killAt == KillAt::TornWrite)
                        (void)::pwrite(write.fd, write.data, std::size_t(write.size / 2),
                                       write.offset);
                    const char paused = 'p';
                    (void)::write(pausedPipe, &paused, 1);
                    for (;;)
                        ::pause();
                }
                return fileio::Fault{};
            };
            fileio::setFaultsForTesting(std::move(plan));
        }
        QRandomGenerator random(seed);
        for (int done = 0;; ++done) {
            applyToTables(data, record, nextOp(random, record.recordCount(), firstSerial + done));
            const int reported = done + 1;
            if (::write(donePipe, &reported, sizeof reported) != sizeof reported)
                ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

// The rows of the three tables, checked to line up; nullopt (with a test
// failure) when they do not.
std::optional<QList<Row>> alignedRows(const DataModule& data) {
    const auto columns = [](const Table& table, const QStringList& names) {
        QList<int> indexes;
        for (const QString& name : names)
            indexes.append(table.fieldIndex(name));
        return table.storedColumns(indexes);
    };
    const auto t3 = columns(data.table3(), {"ID", "PRIJM", "VEK"});
    const auto t1 = columns(data.table1(), {"ID", "PRIJM", "S_1_1"});
    const auto t2 = columns(data.table2(), {"ID", "PRIJM", "S_6_1"});
    if (t1.size() != t3.size() || t2.size() != t3.size()) {
        ADD_FAILURE() << "row counts " << t3.size() << " " << t1.size() << " " << t2.size();
        return std::nullopt;
    }
    QList<Row> rows;
    for (qsizetype r = 0; r < t3.size(); ++r) {
        if (t1[r][0] != t3[r][0] || t2[r][0] != t3[r][0] || t1[r][1] != t3[r][1] ||
            t2[r][1] != t3[r][1]) {
            ADD_FAILURE() << "row " << r + 1 << " misaligned: " << t3[r].join('|').toStdString()
                          << " / " << t1[r].join('|').toStdString() << " / "
                          << t2[r].join('|').toStdString();
            return std::nullopt;
        }
        rows.append({t3[r][0], t3[r][1], t3[r][2], t1[r][2], t2[r][2]});
    }
    return rows;
}

int killLoopRounds() {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("IKSA_KILL_LOOP_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 24;
}

} // namespace

TEST(Durability, KillLoopLeavesAlignedTablesWithEveryReportedOperation) {
    TempDir tmp;
    DataModule::createEmptyTables(tmp.dir());
    QList<Row> model;
    int serial = 1;
    int kills = 0, insideWrites = 0, torn = 0, completedInFlight = 0, reported = 0;
    const quint32 firstSeed = 20261213u;
    const int rounds = killLoopRounds();
    for (int round = 0; round < rounds; ++round) {
        const quint32 seed = firstSeed + static_cast<quint32>(round);
        QRandomGenerator plan(seed ^ 0x5eedu);
        const auto killAt = static_cast<KillAt>(plan.bounded(3));
        const int killWrite = static_cast<int>(plan.bounded(40));
        const int delayMs = static_cast<int>(plan.bounded(40));
        SCOPED_TRACE(QStringLiteral("round %1, seed %2, kill %3 (write %4, delay %5 ms)")
                         .arg(round)
                         .arg(seed)
                         .arg(int(killAt))
                         .arg(killWrite)
                         .arg(delayMs)
                         .toStdString());
        int done[2];
        int paused[2];
        ASSERT_EQ(::pipe(done), 0);
        ASSERT_EQ(::pipe(paused), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            ::close(paused[0]);
            runOpsUntilKilled(tmp.dir(), seed, serial, killAt, killWrite, done[1], paused[1]);
        }
        ::close(done[1]);
        ::close(paused[1]);
        if (killAt == KillAt::RandomMoment) {
            ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        } else {
            char byte = 0;
            ASSERT_EQ(::read(paused[0], &byte, 1), 1) << "the child ended before its write";
            ++insideWrites;
            torn += killAt == KillAt::TornWrite;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ++kills;
        int completed = 0;
        for (int n = 0; ::read(done[0], &n, sizeof n) == sizeof n;)
            completed = n;
        ::close(done[0]);
        ::close(paused[0]);
        reported += completed;

        // What the child was told to do, replayed on the model.
        QRandomGenerator ops(seed);
        for (int n = 0; n < completed; ++n)
            applyToModel(model, nextOp(ops, int(model.size()), serial++));
        QList<Row> withInFlight = model;
        const Op inFlight = nextOp(ops, int(model.size()), serial);
        applyToModel(withInFlight, inFlight);

        RecordingMessages messages;
        DataModule data;
        ASSERT_NO_THROW(data.open(tmp.dir(), messages));
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
        const std::optional<QList<Row>> rows = alignedRows(data);
        ASSERT_TRUE(rows.has_value());
        if (*rows == withInFlight) {
            model = withInFlight;
            ++serial;
            ++completedInFlight;
        } else {
            ASSERT_EQ(rows->size(), model.size());
            for (qsizetype r = 0; r < model.size(); ++r)
                ASSERT_EQ((*rows)[r], model[r]) << "row " << r + 1 << " of " << model.size();
        }
    }
    std::printf("kill loop: %d rounds, %d kills (%d inside the writes, %d of them torn), %d "
                "operations reported done and all present, %d operations under way found "
                "complete, 0 misaligned, 0 failed opens; %lld records at the end\n",
                rounds, kills, insideWrites, torn, reported, completedInFlight,
                static_cast<long long>(model.size()));
}
