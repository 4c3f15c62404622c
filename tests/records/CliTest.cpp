// iksa-cli's record commands end to end, as a script would use them, and
// how its backup commands name the archive.
#include "RecordsFixture.h"

using namespace iksa;
using namespace iksa::test;

namespace {

// Each test starts from a fresh directory that the command line itself initialises and fills with
// three records, Kos, Dub and kos, all aged 30. The lowercase duplicate lets the search and filter
// tests show that case is ignored.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runCli({"init", dir}).exitCode, 0);
        for (const char* surname : {"Kos", "Dub", "kos"})
            ASSERT_EQ(runCli({"add", dir, QStringLiteral("PRIJM=") + QString::fromUtf8(surname),
                              "VEK=30"})
                          .exitCode,
                      0);
    }

    // Joins the bytes of all three tables, so that comparing two snapshots detects a write to any
    // of them.
    QByteArray snapshot() const {
        return fileBytes(tmp.file("IKSA.DBF")) + fileBytes(tmp.file("IKSA_II.DBF")) +
               fileBytes(tmp.file("IKSA_HS_Vyp.DBF"));
    }

    TempDir tmp;
    // Relies on tmp being declared before dir, so that the directory already exists when its path
    // is taken.
    QString dir = tmp.path();
};

} // namespace

TEST_F(CliTest, RecordCommandsWorkTogether) {
    const QString today = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    ProcessRun r =
        runCli({"add", dir, "PRIJM=Čermák", "JMENO=Jiří", "VEK=41", "S_1_1=1", "2:S_6_1=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // add prints the new record's number; SetUp left three records, so this one is 4.
    EXPECT_EQ(r.out, "4\n");

    r = runCli({"list", dir});
    EXPECT_EQ(r.exitCode, 0);
    // Columns are record number, ID, surname, first name, age and today's date. Here the ID is the
    // record number minus one.
    EXPECT_EQ(r.out,
              QStringLiteral("1\t0\tKos\t\t30\t%1\n2\t1\tDub\t\t30\t%1\n3\t2\tkos\t\t30\t%1\n"
                             "4\t3\tČermák\tJiří\t41\t%1\n")
                  .arg(today));

    r = runCli({"set", dir, "2", "PRIJM=Dubová", "HS_14_SO=-1", "1:JMENO=neplněno"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runCli(
        {"get", dir, "2", "PRIJM", "1:PRIJM", "2:PRIJM", "HS_14_SO", "1:JMENO", "S_1_1", "ID"});
    // Setting PRIJM once shows up under all three prefixes. S_1_1 prints an empty line because
    // only record 4 set it, and ID prints 1 for record 2.
    EXPECT_EQ(r.out, "Dubová\nDubová\nDubová\n-1\nneplněno\n\n1\n");
    r = runCli({"get", dir, "4", "S_1_1", "S_6_1", "2:ID", "1:ID"});
    // Both prefixed IDs read 3, the same as the record's own ID.
    EXPECT_EQ(r.out, "1\n2\n3\n3\n");

    r = runCli({"search", dir, "KOS"});
    EXPECT_EQ(r.exitCode, 0);
    // Search matches the whole surname regardless of case, so KOS finds records 1 and 3. The
    // prefix Ko finds nothing, which gives exit code 1 and no output.
    EXPECT_EQ(r.out, "1\n3\n");
    r = runCli({"search", dir, "Ko"});
    EXPECT_EQ(r.exitCode, 1) << "nothing found";
    EXPECT_EQ(r.out, QString());

    ASSERT_EQ(runCli({"delete", dir, "1"}).exitCode, 0);
    r = runCli({"list", dir});
    // After record 1 is deleted the records renumber: Dub becomes record 1 but keeps its ID 1.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\tDubová"))) << r.out.toStdString();
    EXPECT_EQ(runCli({"search", dir, "kos"}).out, "2\n");
}

TEST_F(CliTest, ListFilterFindsNamesAndExaminersWithoutRegardToCaseOrDiacritics) {
    const QString today = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    ASSERT_EQ(
        runCli({"add", dir, "PRIJM=Dvořák", "JMENO=Jiří", "VEK=41", "EXAMI=Dr. Šimková"}).exitCode,
        0);
    ASSERT_EQ(runCli({"add", dir, "PRIJM=Nováková", "JMENO=Šárka", "VEK=29", "EXAMI=Mgr. Kučera"})
                  .exitCode,
              0);
    const QString dvorak = QStringLiteral("4\t3\tDvořák\tJiří\t41\t%1\n").arg(today);
    const QString novakova = QStringLiteral("5\t4\tNováková\tŠárka\t29\t%1\n").arg(today);
    struct Case {
        QString filter;
        QString out;
    };
    // Filters match parts of the surname, first name or examiner, ignoring case and diacritics.
    // Unlike search, a filter that matches nothing still exits with 0 and prints nothing.
    const Case cases[] = {
        {"dvorak", dvorak},
        {"DVOŘ", dvorak},
        {"novak", novakova},
        {"sarka", novakova},  // first name
        {"kucera", novakova}, // examiner
        {"šim", dvorak},
        {"KOS", QStringLiteral("1\t0\tKos\t\t30\t%1\n3\t2\tkos\t\t30\t%1\n").arg(today)},
        {"xyz", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        const ProcessRun r = runCli({"list", dir, "--filter", c.filter});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
    }
    // A blank filter passes every record, as no filter does.
    EXPECT_EQ(runCli({"list", dir, "--filter", "  "}).out, runCli({"list", dir}).out);
    // Guards the blank-filter comparison above from passing on two empty outputs.
    EXPECT_EQ(runCli({"list", dir}).out.count('\n'), 5);
    // A missing filter value or a misspelt option is a usage error with exit code 2 and a message
    // naming --filter.
    for (const QStringList& wrong :
         {QStringList{"list", dir, "--filter"}, QStringList{"list", dir, "--filtr", "kos"}}) {
        const ProcessRun r = runCli(wrong);
        EXPECT_EQ(r.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("--filter")) << r.err.toStdString();
    }
}

TEST_F(CliTest, ErrorsAreCzechOnStderrAndWriteNothing) {
    // Taken once, so every case below is checked against the same state.
    const QByteArray before = snapshot();
    struct Case {
        QStringList args;
        QString mentioned;
    };
    // The first two cases pair a valid VEK with a bad field, so the whole command must fail rather
    // than store the valid part. Record 4 does not exist with three records, and 0 is out of range
    // because records count from 1.
    const Case cases[] = {
        {{"set", dir, "1", "VEK=31", "S_4_1=x"}, "S_4_1"},
        {{"set", dir, "1", "VEK=31", "PRIJM=Ωmega"}, "Ω"},
        {{"set", dir, "1", "VEK=40000"}, "40000"},
        {{"set", dir, "1", "NIC=1"}, "NIC"},
        {{"set", dir, "1", "VEK"}, "POLE=TEXT"},
        {{"set", dir, "4", "VEK=1"}, "4"},
        {{"set", dir, "0", "VEK=1"}, "0"},
        {{"add", dir, "PRIJM=Nový", "VEK=abc"}, "abc"},
        {{"add", dir, "PRIJM=Nový", "2:NIC=1"}, "NIC"},
        {{"delete", dir, "9"}, "9"},
        {{"get", dir, "1", "NIC"}, "NIC"},
        {{"init", dir}, "IKSA.DBF"},
        {{"list", dir + "/chybí"}, "neexistuje"},
    };
    for (const Case& c : cases) {
        const ProcessRun r = runCli(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.mentioned)) << r.err.toStdString();
    }
    EXPECT_EQ(snapshot(), before);
    // All three records survive, since no failing command changed anything.
    EXPECT_EQ(runCli({"list", dir}).out.count('\n'), 3);
}

TEST_F(CliTest, WritingCommandWaitsThenRefusesWhileAnotherProgramHoldsTheTables) {
    RecordingMessages messages;
    // Holds the write lock on the directory from this process while the command-line program runs.
    DataModule running; // the desktop program on the same start directory
    running.open(tmp.dir(), messages);
    // Shortens the command's wait for the lock to 50 ms, set only around the one command that
    // should give up.
    qputenv("IKSA_LOCK_WAIT_MS", "50");
    const ProcessRun r = runCli({"set", dir, "1", "VEK=50"});
    qunsetenv("IKSA_LOCK_WAIT_MS");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(tmp.dir().absolutePath())))
        << r.err.toStdString();
    // A reading command still works while the lock is held.
    EXPECT_EQ(runCli({"get", dir, "1", "VEK"}).out, "30\n"); // reading is allowed
    running.close();
    EXPECT_EQ(runCli({"set", dir, "1", "VEK=50"}).exitCode, 0);
}

// The window's messages say IKSA.ZAL for any archive; iksa-cli names the
// archive it wrote, or did not find, by its own name.
TEST_F(CliTest, BackupCommandsNameTheArchiveByItsOwnName) {
    TempDir elsewhere;
    const QString archive = elsewhere.file("tydenni.zal");
    const ProcessRun saved = runCli({"backup", dir, archive});
    EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // The message quotes the archive's file name and its full path.
    EXPECT_TRUE(saved.err.contains(QStringLiteral("Soubor tydenni.zal uložen > %1 <").arg(archive)))
        << saved.err.toStdString();
    EXPECT_FALSE(saved.err.contains("IKSA.ZAL")) << saved.err.toStdString();

    const QString missing = elsewhere.file("chybi.zal");
    // Restore and archive-list both fail with exit code 1 and nothing but the not-found message,
    // which names the full path of the archive.
    for (const QStringList& args :
         {QStringList{"restore", missing, dir}, QStringList{"archive-list", missing}}) {
        const ProcessRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 1) << args.first().toStdString();
        EXPECT_EQ(r.err.trimmed(), QStringLiteral("Soubor %1 nenalezen !").arg(missing))
            << args.first().toStdString();
    }
}
