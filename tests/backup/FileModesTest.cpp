// The backup archive, the exported copies and the restored tables hold
// examinee data: what the backup component makes is private, and a file it
// replaces keeps its mode, owner and group.
#include "ArchiveTestSupport.h"
#include "FileAttributes.h"
#include "TestSupport.h"
#include "backup/BackupCommands.h"
#include "backup/TBackupFile.h"
#include "core/PrivateFiles.h"

#include <gtest/gtest.h>

using namespace iksa;
using namespace iksa::test;

namespace {

// The three table names in the mixed case the program uses; SetUp writes each of them into prog,
// and the tests compare restored or exported files against these names.
const QStringList kTables = {QStringLiteral("IKSA.DBF"), QStringLiteral("IKSA_II.DBF"),
                             QStringLiteral("IKSA_HS_Vyp.DBF")};

// Each test gets its own temporary tree holding a prog directory with the three table files, and
// its own backup objects.
class FileModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.dir().mkdir(QStringLiteral("prog")));
        // Each file is 6000 table-like bytes, seeded by the length of its name (8, 11 and 15
        // here).
        for (const QString& name : kTables)
            writeFile(prog(name), tableLikeBytes(6000, quint32(name.size())));
    }
    // With no name it yields the prog directory itself, ending in a slash, which is the form
    // exportTables receives.
    QString prog(const QString& name = {}) const {
        return tmp.file(QStringLiteral("prog/") + name);
    }
    QString archive() const { return tmp.file(QStringLiteral("IKSA.ZAL")); }
    // An ASSERT inside a helper ends only the helper on failure, so the calling test goes on and
    // then fails its own checks.
    void backUp() { ASSERT_TRUE(backupFile.Backup({prog(QStringLiteral("*.dbf"))}, archive())); }

    // Declared first, so the umask is in force before anything else is built; with 022, plain file
    // creation would leave files readable by group and others, so a private result must come from
    // the backup code.
    UmaskScope umask{022};
    TempDir tmp;
    RecordingMessages messages;
    // The members are built in the order declared, so messages exists before backupFile and
    // commands take references to it.
    TBackupFile backupFile{messages};
    BackupCommands commands{backupFile, messages};
};

TEST_F(FileModesTest, ANewArchiveIsPrivateAndARenewedOneKeepsItsMode) {
    backUp();
    EXPECT_EQ(modeOf(archive()), privateFileMode);

    // Here the archive is made shared by hand, so the second backup must write into it without
    // resetting its mode, owner or group.
    ASSERT_TRUE(setMode(archive(), 0640));
    giveToAnotherOwner(archive());
    const FileAttributes shared = attributesOf(archive());
    backUp();
    EXPECT_EQ(attributesOf(archive()), shared);
}

TEST_F(FileModesTest, ExportedCopiesArePrivateAndAnEarlierCopyKeepsItsMode) {
    const QString dest = tmp.file(QStringLiteral("dest"));
    ASSERT_TRUE(QDir().mkdir(dest));
    ASSERT_TRUE(setMode(dest, 0755));
    // The earlier copy is named in a case different from prog's IKSA.DBF; the export must write
    // into this file, not beside it.
    writeFile(QDir(dest).filePath(QStringLiteral("Iksa.dbf")), "earlier copy");
    ASSERT_TRUE(setMode(QDir(dest).filePath(QStringLiteral("Iksa.dbf")), 0660));
    giveToAnotherOwner(QDir(dest).filePath(QStringLiteral("Iksa.dbf")));
    const FileAttributes earlier = attributesOf(QDir(dest).filePath(QStringLiteral("Iksa.dbf")));

    commands.exportTables(prog(), dest);

    EXPECT_EQ(attributesOf(QDir(dest).filePath(QStringLiteral("Iksa.dbf"))), earlier);
    EXPECT_EQ(readFile(QDir(dest).filePath(QStringLiteral("Iksa.dbf"))),
              readFile(prog(QStringLiteral("IKSA.DBF"))));
    // These two exported names did not exist before, so they must come out with the private mode.
    for (const char* name : {"Iksa_II.dbf", "Iksa_HS_VYP.dbf"})
        EXPECT_EQ(modeOf(QDir(dest).filePath(QString::fromLatin1(name))), privateFileMode) << name;
    // The destination folder was chosen by the user, so its 0755 mode must be left alone.
    EXPECT_EQ(modeOf(dest), mode_t(0755)) << "a chosen folder is not the program's";
}

TEST_F(FileModesTest, ARestoreKeepsTheReplacedTablesModesAndMakesNewOnesPrivate) {
    backUp();
    const QString shared = tmp.file(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // A setgid, group-writable directory; the restore must leave this mode as it is.
    ASSERT_TRUE(setMode(shared, 02770));
    QMap<QString, FileAttributes> before;
    // Only the first two tables exist beforehand; the third is created by the restore.
    for (const QString& name : kTables.mid(0, 2)) {
        const QString path = QDir(shared).filePath(name);
        writeFile(path, "older rows");
        ASSERT_TRUE(setMode(path, 0660));
        giveToAnotherOwner(path);
        before.insert(name, attributesOf(path));
    }

    ASSERT_TRUE(backupFile.Restore(archive(), shared));

    for (const QString& name : kTables.mid(0, 2)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(attributesOf(QDir(shared).filePath(name)), before.value(name));
        EXPECT_EQ(readFile(QDir(shared).filePath(name)), readFile(prog(name)));
    }
    // QDir name filters ignore case by default, so this finds the new third table in any case, and
    // a size of one shows that no twin was made.
    const QStringList added = QDir(shared).entryList({QStringLiteral("iksa_hs_vyp.dbf")});
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(modeOf(QDir(shared).filePath(added.first())), privateFileMode);
    EXPECT_EQ(modeOf(shared), mode_t(02770));
}

TEST_F(FileModesTest, ARestoreIntoAMissingDirectoryMakesItPrivate) {
    backUp();
    const QString fresh = tmp.file(QStringLiteral("new/IKSA"));
    ASSERT_TRUE(backupFile.Restore(archive(), fresh));
    // The restore creates both missing levels of the path, and each of them must be private.
    EXPECT_EQ(modeOf(tmp.file(QStringLiteral("new"))), privateDirectoryMode);
    EXPECT_EQ(modeOf(fresh), privateDirectoryMode);
    // Hidden files are listed too, so a staging file left behind would raise the count above
    // three.
    const QStringList restored = QDir(fresh).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(restored.size(), 3) << restored.join(' ').toStdString();
    for (const QString& name : restored)
        EXPECT_EQ(modeOf(QDir(fresh).filePath(name)), privateFileMode) << name.toStdString();
}

} // namespace
