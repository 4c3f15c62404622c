// "Vyhledej" over real tables: the caption of the search button is the
// search's state, "Nenalezeno " and the window's visibility follow what the
// search found.
#include "app/SearchWindow.h"

#include "TablesFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace iksa::test {
namespace {

// Runs a SearchWindow on the record and messages of TablesFixture; its widgets are found by
// objectName, and the ASSERT stops a test if any is missing.
class SearchWindowFlows : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        window = std::make_unique<app::SearchWindow>(record, messages);
        edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ok = window->findChild<QPushButton*>(QStringLiteral("OKBtn"));
        notFound = window->findChild<QLabel*>(QStringLiteral("Label2"));
        ASSERT_TRUE(edit && ok && notFound);
    }

    // Adds a record with only the surname set.
    void add(const QString& surname) {
        record.press(NavigatorButton::Insert);
        record.setText(QStringLiteral("PRIJM"), surname);
        record.press(NavigatorButton::Post);
    }

    // Types the text and presses the search button, the window shown.
    void search(const QString& text) {
        // The search may hide the window when it runs out, so it is shown again only when needed.
        if (!window->isVisible())
            window->showWindow();
        edit->setText(text);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    std::unique_ptr<app::SearchWindow> window;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    QLabel* notFound = nullptr;
};

// Case does not matter: "KOS" finds "Kos" at record 1, skips "Dub", finds "kos" at record 3, and
// the third search runs out.
TEST_F(SearchWindowFlows, FindsEachMatchInTurnThenRunsOut) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    add(QStringLiteral("kos"));
    // The search starts from the first record.
    record.press(NavigatorButton::First);
    EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));

    search(QStringLiteral("KOS"));
    EXPECT_EQ(record.recNo(), 1);
    EXPECT_TRUE(notFound->isHidden());
    EXPECT_EQ(ok->text(), QStringLiteral("Další"));

    search(QStringLiteral("KOS"));
    EXPECT_EQ(record.recNo(), 3);
    EXPECT_EQ(ok->text(), QStringLiteral("Další"));

    search(QStringLiteral("KOS"));
    EXPECT_FALSE(notFound->isHidden());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(record.recNo(), 3); // the last record stays shown
    EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));
}

// A part of the surname, or the surname with a space, is no match; the window stays open and
// record 2 stays shown.
TEST_F(SearchWindowFlows, NoPartialMatchShowsNenalezenoAndKeepsTheWindow) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    record.moveTo(2);
    for (const QString& text :
         {QStringLiteral("Ko"), QStringLiteral("Kos "), QStringLiteral("os")}) {
        search(text);
        EXPECT_FALSE(notFound->isHidden()) << text.toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));
        EXPECT_EQ(record.recNo(), 2);
    }
}

// An empty text changes nothing at all.
TEST_F(SearchWindowFlows, EmptyTextDoesNothingAndEmptyTablesFindNothing) {
    search(QString());
    EXPECT_TRUE(notFound->isHidden());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));

    // No record at all: the scan ends at once and the window closes.
    search(QStringLiteral("Kos"));
    EXPECT_FALSE(notFound->isHidden());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Both records match; after the cancel the search starts again at record 1, not at record 2.
TEST_F(SearchWindowFlows, CancelRestartsFromTheFirstRecord) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Kos"));
    search(QStringLiteral("kos"));
    EXPECT_EQ(record.recNo(), 1);
    EXPECT_EQ(ok->text(), QStringLiteral("Další"));

    // The cancel button ends the search and puts the caption back.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));
    search(QStringLiteral("kos"));
    EXPECT_EQ(record.recNo(), 1);

    // Esc is "Zrušit vyhledání" too.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ok->text(), QStringLiteral("Vyhledat"));
}

} // namespace
} // namespace iksa::test
