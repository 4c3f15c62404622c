// Whoever opens the tables next completes what a killed program left half
// done: the window, every iksa-cli command, a backup and an export. A
// journal that belongs to a program still running, or to tables replaced
// since, is left alone.
#include "RecordsFixture.h"
#include "records/FileIo.h"
#include "records/RecordJournal.h"
#include "records/ReplacementJournal.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace iksa;
using namespace iksa::test;

namespace {

QStringList surnames(const DataModule& data) {
    QStringList names;
    for (const Table* table : {&data.table3(), &data.table1(), &data.table2()}) {
        QStringList ofTable;
        for (const QStringList& row : table->storedColumns({table->fieldIndex("PRIJM")}))
            ofTable.append(row.first());
        if (!names.isEmpty() && ofTable != names)
            ADD_FAILURE() << table->name().toStdString() << " holds "
                          << ofTable.join(',').toStdString() << ", Table3 "
                          << names.join(',').toStdString();
        names = ofTable;
    }
    return names;
}

QStringList surnamesIn(const QDir& dir) {
    RecordingMessages messages;
    DataModule data;
    data.open(dir, messages, DataModule::Access::ReadOnly);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    return surnames(data);
}

void add(DataModule& data, ExamineeRecord& record, const QString& surname) {
    data.runOperation([&] {
        record.press(NavigatorButton::Insert);
        record.setText(QStringLiteral("PRIJM"), surname);
        record.press(NavigatorButton::Post);
    });
}

// A program that stored "Alfa" and was killed while writing "Beta" into the
// tables, its journal record synced: the tables hold part of Beta.
void killWhileWritingBeta(const QDir& dir) {
    DataModule::createEmptyTables(dir);
    int paused[2];
    ASSERT_EQ(::pipe(paused), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            RecordingMessages messages;
            DataModule data;
            data.open(dir, messages);
            ExamineeRecord record(data);
            add(data, record, QStringLiteral("Alfa"));
            fileio::FaultPlan plan;
            // Write 0 is the journal record; 1 … are the tables'.
            plan.onWrite = [&](const fileio::PlannedWrite& write) {
                if (write.number == 3) {
                    (void)::write(paused[1], "p", 1);
                    for (;;)
                        ::pause();
                }
                return fileio::Fault{};
            };
            fileio::setFaultsForTesting(std::move(plan));
            add(data, record, QStringLiteral("Beta"));
        } catch (...) {
        }
        ::_exit(2);
    }
    char byte = 0;
    ASSERT_EQ(::read(paused[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(paused[0]);
    ::close(paused[1]);
    ASSERT_TRUE(QFile::exists(dir.filePath(RecordJournal::fileName())));
}

struct Opener {
    const char* name;
    std::function<void(const QDir& dir, const QDir& elsewhere)> open;
};

} // namespace

TEST(Recovery, EveryOpenerCompletesTheOperationOfAKilledProgram) {
    const Opener openers[] = {
        {"window",
         [](const QDir& dir, const QDir&) {
             RecordingMessages messages;
             DataModule data;
             data.open(dir, messages);
             EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
         }},
        {"iksa-cli list",
         [](const QDir& dir, const QDir&) {
             const ProcessRun run = runCli({"list", dir.path()});
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             EXPECT_TRUE(run.out.contains(QStringLiteral("Beta"))) << run.out.toStdString();
         }},
        {"iksa-cli get",
         [](const QDir& dir, const QDir&) {
             const ProcessRun run = runCli({"get", dir.path(), "2", "PRIJM"});
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             EXPECT_EQ(run.out.trimmed(), QStringLiteral("Beta"));
         }},
        {"iksa-cli add",
         [](const QDir& dir, const QDir&) {
             const ProcessRun run = runCli({"add", dir.path(), "PRIJM=Gama"});
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             EXPECT_EQ(run.out, QStringLiteral("3\n"));
         }},
        {"iksa-cli backup",
         [](const QDir& dir, const QDir& elsewhere) {
             const QString archive = elsewhere.filePath(QStringLiteral("IKSA.ZAL"));
             ProcessRun run = runCli({"backup", dir.path(), archive});
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             run = runCli({"restore", archive, elsewhere.path()});
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             EXPECT_EQ(surnamesIn(elsewhere), QStringList({"Alfa", "Beta"}));
         }},
        {"iksa-cli export",
         [](const QDir& dir, const QDir& elsewhere) {
             const ProcessRun run = runCli({"export", dir.path(), elsewhere.path()});
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             EXPECT_EQ(surnamesIn(elsewhere), QStringList({"Alfa", "Beta"}));
         }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        TempDir tmp;
        TempDir elsewhere;
        killWhileWritingBeta(tmp.dir());
        opener.open(tmp.dir(), elsewhere.dir());
        EXPECT_FALSE(QFile::exists(tmp.file(RecordJournal::fileName())));
        const QStringList names = surnamesIn(tmp.dir());
        EXPECT_EQ(names.mid(0, 2), QStringList({"Alfa", "Beta"}));
    }
}

// A reader (iksa-cli list while the window is open) must not touch the
// journal of a program that is still running: it is that program's.
TEST(Recovery, TheJournalOfARunningProgramIsLeftToIt) {
    TempDir tmp;
    DataModule::createEmptyTables(tmp.dir());
    RecordingMessages messages;
    DataModule window;
    window.open(tmp.dir(), messages);
    ExamineeRecord record(window);
    add(window, record, QStringLiteral("Alfa"));
    const QString journal = tmp.file(RecordJournal::fileName());
    const QByteArray journalBytes = fileBytes(journal);
    ASSERT_FALSE(journalBytes.isEmpty());

    EXPECT_EQ(surnamesIn(tmp.dir()), QStringList{"Alfa"});
    const ProcessRun list = runCli({"list", tmp.path()});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_EQ(fileBytes(journal), journalBytes);

    add(window, record, QStringLiteral("Beta"));
    window.close();
    EXPECT_FALSE(QFile::exists(journal)) << "removed when the tables close";
    EXPECT_EQ(surnamesIn(tmp.dir()), QStringList({"Alfa", "Beta"}));
}

// Tables copied over the killed program's ones (a restore by hand): the
// journal was written for files that are gone, and writing it into the
// new ones would mix two states. It is set aside, and the examiner told.
TEST(Recovery, AJournalOfTablesReplacedSinceIsSetAsideAndSaidSo) {
    TempDir tmp;
    killWhileWritingBeta(tmp.dir());
    TempDir copy;
    DataModule::createEmptyTables(copy.dir());
    const QString table2 = tmp.file(QStringLiteral("IKSA_II.DBF"));
    ASSERT_TRUE(QFile::remove(table2));
    ASSERT_TRUE(QFile::copy(copy.file(QStringLiteral("IKSA_II.DBF")), table2));
    const QByteArray replaced = fileBytes(table2);

    RecordingMessages messages;
    DataModule data;
    data.open(tmp.dir(), messages);
    ASSERT_EQ(messages.shown.size(), 2) << messages.shown.join('\n').toStdString();
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("nahrazena")))
        << messages.shown[0].toStdString();
    EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("různý počet záznamů")));
    data.close();
    EXPECT_EQ(fileBytes(table2), replaced);
    const QStringList aside = tmp.dir().entryList(
        {RecordJournal::fileName() + QStringLiteral("-*")}, QDir::Hidden | QDir::Files);
    EXPECT_EQ(aside.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(aside.value(0))) << messages.shown[0].toStdString();
}

// A restore cut off while it renamed the new tables into place, then
// `iksa-cli add`: the restore is undone first, so the record is added to the
// tables as they were, all three in line.
TEST(Recovery, ARestoreCutOffIsUndoneBeforeACommandWrites) {
    TempDir tmp;
    DataModule::createEmptyTables(tmp.dir());
    ASSERT_EQ(runCli({"add", tmp.path(), "PRIJM=Alfa"}).exitCode, 0);
    TempDir archived;
    DataModule::createEmptyTables(archived.dir());
    for (const char* surname : {"Xaver", "Yveta", "Zora"})
        ASSERT_EQ(runCli({"add", archived.path(), QStringLiteral("PRIJM=") + surname}).exitCode, 0);

    // Cut off after the first of three renames.
    QList<replacement::ReplacedFile> files;
    for (const QString& name : kTableFiles) {
        const QString target = tmp.file(name);
        const QString temp = tmp.file(replacement::tempPrefix() + name + QStringLiteral(".tmp"));
        const QString old = tmp.file(replacement::tempPrefix() + name + QStringLiteral(".old"));
        ASSERT_TRUE(QFile::copy(archived.file(name), temp));
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(old).constData()),
                  0);
        files.append({target, temp, old});
    }
    ASSERT_TRUE(replacement::writeJournal(tmp.path(), files));
    ASSERT_EQ(::rename(QFile::encodeName(files[0].temp).constData(),
                       QFile::encodeName(files[0].target).constData()),
              0);

    const ProcessRun added = runCli({"add", tmp.path(), "PRIJM=Beta"});
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, QStringLiteral("2\n"));
    EXPECT_EQ(surnamesIn(tmp.dir()), QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(tmp.dir().entryList({QStringLiteral(".iksa-*")}, QDir::Hidden | QDir::Files),
              QStringList());
}
