// The disk refuses a store made from the window (Ctrl+S, a move by
// Alt+PgDown, "přidat" by Alt+Ins): the examiner is told in Czech, the boxes
// keep what was typed, the tables on the disk are as they were, and once
// the disk takes writes again the next Ctrl+S stores the typing.
#include "AppFixture.h"
#include "records/FileIo.h"
#include "records/UnsavedEntries.h"
#include "records/UnsavedWorkKeeper.h"

#include <QFile>
#include <QSignalSpy>
#include <cerrno>

using namespace iksa;
using namespace iksa::test;

namespace {

QByteArray tableBytes(const TempDir& dir) {
    QByteArray all;
    for (const QString& name : kTableFiles) {
        QFile file(dir.file(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

class WriteFailureFlows : public AppFixture {
protected:
    static void diskFull() {
        fileio::FaultPlan plan;
        plan.onWrite = [](const fileio::PlannedWrite&) { return fileio::Fault{0, ENOSPC}; };
        fileio::setFaultsForTesting(std::move(plan));
    }
    void TearDown() override {
        fileio::setFaultsForTesting({});
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(WriteFailureFlows, AFullDiskKeepsTheTypingAndTheTablesAsTheyWere) {
    seed({{{"PRIJM", "Kos"}, {"JMENO", "Adam"}}, {{"PRIJM", "Dub"}, {"JMENO", "Eva"}}});
    start();
    const QByteArray before = tableBytes(tmp_);
    record().moveTo(1);
    box("DBEdit2")->selectAll();
    type(box("DBEdit2"), "Kosova");
    box("DBEdit1")->selectAll();
    form1().unsavedWorkKeeper()->setDelay(1);
    QSignalSpy kept(form1().unsavedWorkKeeper(), &UnsavedWorkKeeper::kept);
    type(box("DBEdit1"), "Alena");
    ASSERT_TRUE(kept.wait(10000));
    const QString recovery = tmp_.file(RecoveryFile::fileName());
    ASSERT_TRUE(QFile::exists(recovery));

    diskFull();
    const struct {
        const char* what;
        QKeyCombination key;
    } attempts[] = {{"potvrdit", Qt::CTRL | Qt::Key_S},
                    {"next record", Qt::ALT | Qt::Key_PageDown},
                    {"přidat", Qt::ALT | Qt::Key_Insert}};
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        messages_.shown.clear();
        box("DBEdit1")->setFocus();
        shortcut(attempt.key);
        ASSERT_EQ(messages_.shown.size(), 1);
        EXPECT_TRUE(messages_.shown[0].contains(QStringLiteral("beze změny")))
            << messages_.shown[0].toStdString();
        EXPECT_EQ(record().recNo(), 1);
        EXPECT_EQ(record().recordCount(), 2);
        EXPECT_EQ(box("DBEdit2")->text(), QStringLiteral("Kosova"));
        EXPECT_EQ(box("DBEdit1")->text(), QStringLiteral("Alena"));
        EXPECT_EQ(tableBytes(tmp_), before);
        // The typing stays in the recovery file all along, for a crash now.
        EXPECT_TRUE(QFile::exists(recovery));
        QApplication::processEvents();
        EXPECT_TRUE(QFile::exists(recovery));
    }

    fileio::setFaultsForTesting({});
    messages_.shown.clear();
    box("DBEdit1")->setFocus();
    shortcut(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(recovery)) << "stored: nothing left to recover";
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("PRIJM")), QStringLiteral("Kosova"));
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("JMENO")), QStringLiteral("Alena"));
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("1:PRIJM")), QStringLiteral("Kosova"));
}
