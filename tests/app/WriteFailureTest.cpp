// The disk refuses a store made from the window (Ctrl+S, a move by
// Alt+PgDown, "přidat" by Alt+Ins): the examiner is told in Czech, the boxes
// keep what was typed, the tables on the disk are as they were, and once
// the disk takes writes again the next Ctrl+S stores the typing.
#include "AppFixture.h"
#include "records/FileIo.h"

#include <QFile>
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
    type(box("DBEdit1"), "Alena");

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
    }

    fileio::setFaultsForTesting({});
    messages_.shown.clear();
    box("DBEdit1")->setFocus();
    shortcut(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("PRIJM")), QStringLiteral("Kosova"));
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("JMENO")), QStringLiteral("Alena"));
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("1:PRIJM")), QStringLiteral("Kosova"));
}
