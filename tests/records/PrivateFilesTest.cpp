// Examinee data stays private: new directories 0700, new files 0600 whatever
// the umask, and a file that replaces another keeps its mode, owner and
// group. The tables that the program and iksa-cli init create, too.
#include "core/PrivateFiles.h"

#include "FileAttributes.h"
#include "RecordsFixture.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace iksa;
using namespace iksa::test;

// Each umask, from none to one that strips every group and other bit, must give the same modes, so
// the modes cannot come from the umask.
TEST(PrivateFiles, NewDirectoriesArePrivateAndExistingOnesKeepTheirMode) {
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        UmaskScope umask(mask);
        TempDir tmp;
        const QString shared = tmp.file(QStringLiteral("shared"));
        ASSERT_TRUE(QDir().mkdir(shared));
        // 02775 carries the setgid bit and group write, so any rewrite of this existing parent
        // would show in the check below.
        ASSERT_TRUE(setMode(shared, 02775));
        const QString deep = shared + QStringLiteral("/a/b");

        // Only a and a/b are new here, so only they get privateDirectoryMode.
        ASSERT_TRUE(makePrivateDirectories(deep));
        EXPECT_EQ(modeOf(shared), mode_t(02775));
        EXPECT_EQ(modeOf(shared + QStringLiteral("/a")), privateDirectoryMode);
        EXPECT_EQ(modeOf(deep), privateDirectoryMode);

        // A mode other than privateDirectoryMode on the existing deep directory shows whether a
        // second call rewrites it: the call must still succeed and leave 0750.
        ASSERT_TRUE(setMode(deep, 0750));
        EXPECT_TRUE(makePrivateDirectories(deep)) << "there already";
        EXPECT_EQ(modeOf(deep), mode_t(0750));
    }
}

// A regular file in the way fails both as a parent component and as the final name, and
// makePrivateDirectory on it leaves errno at EEXIST.
TEST(PrivateFiles, ADirectoryCannotBeMadeWhereAFileStands) {
    TempDir tmp;
    writeBytes(tmp.file(QStringLiteral("plain")), "x");
    EXPECT_FALSE(makePrivateDirectories(tmp.file(QStringLiteral("plain/sub"))));
    EXPECT_FALSE(makePrivateDirectories(tmp.file(QStringLiteral("plain"))));
    EXPECT_FALSE(makePrivateDirectory(tmp.file(QStringLiteral("plain"))));
    EXPECT_EQ(errno, EEXIST);
}

TEST(PrivateFiles, NewFilesArePrivateAndNeverReplaceAnExistingOne) {
    // With umask 0, any bit missing from the result comes from createPrivateFile itself.
    UmaskScope umask(0);
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("data"));
    const int fd = createPrivateFile(path, O_RDWR);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(modeOf(path), privateFileMode);

    writeBytes(path, "kept");
    // A second create on an existing path returns -1 with EEXIST, and the bytes written in between
    // stay, so the call neither truncates nor replaces.
    EXPECT_EQ(createPrivateFile(path, O_RDWR), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(fileBytes(path), QByteArray("kept"));
}

TEST(PrivateFiles, AReplacementTakesOverModeOwnerAndGroupOfTheReplacedFile) {
    UmaskScope umask(022);
    TempDir tmp;
    const QString target = tmp.file(QStringLiteral("IKSA.DBF"));
    const QString replacement = tmp.file(QStringLiteral("new"));
    writeBytes(target, "old");
    // 0664 differs from privateFileMode, and the owner is changed too, so each attribute taken
    // over can be told apart from a default.
    ASSERT_TRUE(setMode(target, 0664));
    giveToAnotherOwner(target);

    QFile file(replacement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Called while the file is open, before close; attributesOf compares the whole set, modeOf the
    // mode alone.
    ASSERT_TRUE(takeOverAttributes(file, target));
    file.close();
    EXPECT_EQ(attributesOf(replacement), attributesOf(target));
    EXPECT_EQ(modeOf(replacement), mode_t(0664));

    // Nothing to replace: the new file is private.
    QFile lone(tmp.file(QStringLiteral("lone")));
    ASSERT_TRUE(lone.open(QIODevice::WriteOnly));
    // A target that does not exist is not an error: the file gets privateFileMode instead.
    ASSERT_TRUE(takeOverAttributes(lone, tmp.file(QStringLiteral("missing"))));
    EXPECT_EQ(modeOf(lone.fileName()), privateFileMode);
    QFile closed(tmp.file(QStringLiteral("closed")));
    // A QFile never opened makes takeOverAttributes return false.
    EXPECT_FALSE(takeOverAttributes(closed, target));
}

TEST(PrivateFiles, TheEmptyTablesArePrivate) {
    UmaskScope umask(0);
    TempDir tmp;
    // Under umask 0, every table file that createEmptyTables writes must still come out as
    // privateFileMode.
    DataModule::createEmptyTables(tmp.dir());
    for (const QString& name : kTableFiles)
        EXPECT_EQ(modeOf(tmp.file(name)), privateFileMode) << name.toStdString();
}

TEST(PrivateFiles, CliInitMakesAPrivateDirectoryAndLeavesAnExistingOneAlone) {
    TempDir tmp;
    const QString fresh = tmp.file(QStringLiteral("home/IKSA"));
    // Neither home nor home/IKSA exists yet, so init makes both levels, each private, and the
    // tables inside.
    ASSERT_EQ(runCli({"init", fresh}).exitCode, 0);
    EXPECT_EQ(modeOf(tmp.file(QStringLiteral("home"))), privateDirectoryMode);
    EXPECT_EQ(modeOf(fresh), privateDirectoryMode);
    for (const QString& name : kTableFiles)
        EXPECT_EQ(modeOf(QDir(fresh).filePath(name)), privateFileMode) << name.toStdString();

    const QString shared = tmp.file(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // An existing directory with setgid and group access keeps 02770 through init, while the
    // tables created in it are still private.
    ASSERT_TRUE(setMode(shared, 02770));
    ASSERT_EQ(runCli({"init", shared}).exitCode, 0);
    EXPECT_EQ(modeOf(shared), mode_t(02770));
    for (const QString& name : kTableFiles)
        EXPECT_EQ(modeOf(QDir(shared).filePath(name)), privateFileMode) << name.toStdString();
}
