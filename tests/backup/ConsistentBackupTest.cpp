// Backups and exports taken while another program stores records hold whole
// records only: every archive restores into three tables that line up.
#include "TestSupport.h"
#include "backup/BackupCommands.h"
#include "backup/TBackupFile.h"
#include "records/DataModule.h"
#include "records/ExamineeRecord.h"
#include "records/Table.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace iksa;
using namespace iksa::test;

namespace {

// The number of records in `dir`, after checking that the three tables line
// up row by row (-1 when they do not).
int alignedRecords(const QDir& dir) {
    RecordingMessages messages;
    DataModule data;
    data.open(dir, messages, DataModule::Access::ReadOnly);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    const auto rows = [](const Table& table) {
        return table.storedColumns({table.fieldIndex("ID"), table.fieldIndex("PRIJM")});
    };
    const auto t3 = rows(data.table3());
    if (rows(data.table1()) != t3 || rows(data.table2()) != t3)
        return -1;
    return int(t3.size());
}

} // namespace

TEST(ConsistentBackup, CopiesTakenWhileAnotherProgramStoresHoldWholeRecords) {
    TempDir tmp;
    ASSERT_TRUE(tmp.dir().mkdir(QStringLiteral("prog")));
    const QDir prog(tmp.file(QStringLiteral("prog")));
    DataModule::createEmptyTables(prog);
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(done[0]);
        addRecordsUntilKilled(prog, done[1]);
    }
    ::close(done[1]);

    RecordingMessages messages;
    TBackupFile backupFile(messages);
    BackupCommands commands(backupFile, messages);
    constexpr int copies = 8;
    int stored = 0;
    for (int copy = 0; copy < copies; ++copy) {
        // Each copy is taken after the writer has stored one more record.
        ASSERT_EQ(::read(done[0], &stored, sizeof stored), static_cast<ssize_t>(sizeof stored));
        const QString archive = tmp.file(QStringLiteral("copy%1.ZAL").arg(copy));
        ASSERT_TRUE(commands.backUpTables(prog.path(), archive))
            << messages.shown.join('\n').toStdString();
        const QString exported = tmp.file(QStringLiteral("export%1").arg(copy));
        ASSERT_TRUE(QDir().mkdir(exported));
        commands.exportTables(prog.path(), exported);
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(done[0]);

    for (int copy = 0; copy < copies; ++copy) {
        SCOPED_TRACE(copy);
        const QString restored = tmp.file(QStringLiteral("restored%1").arg(copy));
        ASSERT_TRUE(backupFile.Restore(tmp.file(QStringLiteral("copy%1.ZAL").arg(copy)), restored));
        EXPECT_GE(alignedRecords(QDir(restored)), 1);
        EXPECT_GE(alignedRecords(QDir(tmp.file(QStringLiteral("export%1").arg(copy)))), 1);
    }
}
