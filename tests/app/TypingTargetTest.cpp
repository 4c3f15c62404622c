// Where the examiner's typing goes when the window changes under the keys:
// after another record has come (the navigator, its shortcuts, the examinee
// list, the search, a deletion), after a click on a box that is only shown,
// and when the age box is left by a navigator key. Real key and mouse events
// on the window offscreen; a key that must reach no record is checked to
// have changed none.
#include "AppFixture.h"
#include "app/DeleteConfirmation.h"
#include "app/EvaluationTab.h"
#include "app/ExamineeListWindow.h"
#include "app/SearchWindow.h"
#include "app/controls/DBNavigator.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace iksa::test {
namespace {

using Fields = QList<QPair<QString, QString>>;

class TypingTarget : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        seed({Fields{{"PRIJM", "Kos"}, {"JMENO", "Petr"}, {"VEK", "30"}, {"S_2_3", "1"}},
              Fields{{"PRIJM", "Dub"}, {"JMENO", "Jan"}, {"VEK", "40"}, {"HS_4_POD", "16"}},
              Fields{{"PRIJM", "Lis"}, {"JMENO", "Eva"}}}); // no age yet
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    // A key typed where the focus is, as the examiner types it.
    static void typeHere(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(focus(), c.toLatin1());
    }
    void waitUntilActive(QWidget* window) {
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            << window->objectName().toStdString();
    }
    bool anyTableChanged() {
        for (Table* table : {&data().table1(), &data().table2(), &data().table3()})
            if (table->isModified() || table->state() != TableState::Browse)
                return true;
        return false;
    }
    QString storedAge(int recNo) {
        return data().table3().storedText(recNo, data().table3().fieldIndex("VEK"));
    }
};

// The examiner types into a Slovník score box (or the notes of the header)
// of Dub, moves to another examinee the way the case says and types "1": it
// reaches no record. The focus waits on the page, whose first item Tab
// reaches.
TEST_F(TypingTarget, AfterAnotherRecordComesTheNextKeyReachesNoRecord) {
    start();
    struct Case {
        const char* name;
        const char* typedInto; // where the focus was
        std::function<void()> move;
        const char* surnameThen;
    };
    const QList<Case> cases{
        {"Alt+PgDown", "S_2_3", [&] { shortcut(Qt::ALT | Qt::Key_PageDown); }, "Lis"},
        {"Alt+PgUp", "S_2_3", [&] { shortcut(Qt::ALT | Qt::Key_PageUp); }, "Kos"},
        {"Alt+Home from the notes", "DBEdit5", [&] { shortcut(Qt::ALT | Qt::Key_Home); }, "Kos"},
        {"Alt+End", "S_2_3", [&] { shortcut(Qt::ALT | Qt::Key_End); }, "Lis"},
        {"the navigator's next button", "S_2_3",
         [&] {
             QTest::mouseClick(form1().navigator()->button(NavigatorButton::Next), Qt::LeftButton);
         },
         "Lis"},
        {"the examinee list, Ctrl+L and Enter", "S_2_3",
         [&] {
             shortcut(Qt::CTRL | Qt::Key_L);
             app::ExamineeListWindow* list = form1().examineeList();
             waitUntilActive(list);
             QTest::keyClicks(list->filterBox(), "kos");
             QTest::keyClick(list->filterBox(), Qt::Key_Return);
             ASSERT_FALSE(list->isVisible());
             waitUntilActive(&form1());
         },
         "Kos"},
        {"the search, Enter and Esc", "S_2_3",
         [&] {
             find<QAction>("Vyhledat1")->trigger();
             app::SearchWindow& search = program_->vyhledej();
             waitUntilActive(&search);
             auto* surname = search.findChild<QLineEdit*>("Edit1");
             surname->selectAll();
             QTest::keyClicks(surname, "lis");
             QTest::keyClick(surname, Qt::Key_Return);
             QTest::keyClick(surname, Qt::Key_Escape);
             ASSERT_FALSE(search.isVisible());
             form1().activateWindow();
             waitUntilActive(&form1());
         },
         "Lis"},
        {"a deletion, Alt+Del and Enter", // Dub goes, Lis follows
         "S_2_3",
         [&] {
             shortcut(Qt::ALT | Qt::Key_Delete);
             app::DeleteConfirmation& form5 = program_->form5();
             waitUntilActive(&form5);
             // "Ne" has the focus; Shift+Tab to "Ano", then Space.
             QTest::keyClick(focus(), Qt::Key_Backtab);
             auto* ano = qobject_cast<QPushButton*>(focus());
             ASSERT_TRUE(ano && ano->text() == "Ano");
             QTest::keyClick(ano, Qt::Key_Space);
             ASSERT_FALSE(form5.isVisible());
             form1().activateWindow();
             waitUntilActive(&form1());
         },
         "Lis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().moveTo(2);
        ASSERT_EQ(record().text("PRIJM"), "Dub");
        showPage(2);
        box(c.typedInto)->setFocus();
        c.move();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(record().text("PRIJM"), c.surnameThen);
        EXPECT_EQ(focus(), form1().subtestPage(2));

        const QString itemBefore = box("S_2_3")->text();
        typeHere("1");
        EXPECT_FALSE(anyTableChanged());
        EXPECT_EQ(box("S_2_3")->text(), itemBefore);

        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), form1().subtestPage(2)->firstEntry());
    }
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

// "přidat" begins a new examinee with the header: the focus leaves the item
// box of the examinee before for the first name of the new one.
TEST_F(TypingTarget, PridatBeginsTheNewExamineeInTheHeader) {
    start();
    showPage(2);
    box("S_2_3")->setFocus();
    shortcut(Qt::ALT | Qt::Key_Insert);
    ASSERT_EQ(record().recordCount(), 4);
    EXPECT_EQ(focus(), box("DBEdit1"));
    typeHere("Ida");
    EXPECT_EQ(box("DBEdit1")->text(), "Ida");
    EXPECT_EQ(box("S_2_3")->text(), "");
}

// On the evaluation page the examiner is in the age box, clicks a box or a
// caption that is only shown and types "20": it reaches neither the age nor
// anything else. A shown box takes the focus and refuses the keys; a click
// beside the boxes leaves the focus on the page, which refuses them too.
TEST_F(TypingTarget, AClickOnAShownValueTakesTheFocusFromTheLastBox) {
    start();
    record().moveTo(2);
    showPage(15);
    app::EvaluationTab* page = form1().evaluationTab();
    const auto caption = [page](const QString& text) -> QWidget* {
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    };
    struct Case {
        const char* name;
        QWidget* clicked;
        QWidget* focusThen;
    };
    const QList<Case> cases{
        {"the raw score of Podobnosti", box("DBEdit469"), box("DBEdit469")},
        {"a scaled score", box("DBEdit481"), box("DBEdit481")},
        {"the caption Podobnosti", caption("Podobnosti"), page},
        {"a reference-group text", find("StaticText48"), page},
        {"the logo of the header", find("Image1"), find("Image1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.clicked, nullptr);
        app::DBEdit* age = box("DBEdit3");
        age->setFocus();
        QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(focus(), c.focusThen);
        auto* shown = qobject_cast<app::DBEdit*>(c.clicked);
        const QString shownBefore = shown ? shown->text() : QString();
        QSignalSpy refused(shown ? shown : age, &app::DBEdit::keyRefused);
        typeHere("20");
        QApplication::processEvents(); // the age check of leaving the box
        EXPECT_EQ(age->text(), "40");
        if (shown) {
            EXPECT_EQ(shown->text(), shownBefore);
            EXPECT_EQ(refused.size(), 2);
        }
        EXPECT_FALSE(anyTableChanged());
    }
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

// An age below 16 typed into Dub's record and left by a navigator key or
// button: the age check speaks as on Tab, once, before the record is stored
// (it informs and never blocks), and the age of the examinee that comes is
// not checked in its place.
TEST_F(TypingTarget, LeavingTheAgeByTheNavigatorChecksItFirst) {
    start();
    const QString tooYoung = QStringLiteral("Věk  je menší jak 16 let!!");
    struct Case {
        const char* name;
        std::function<void()> leave;
        const char* surnameThen;
    };
    const QList<Case> cases{
        {"Alt+PgUp", [&] { shortcut(Qt::ALT | Qt::Key_PageUp); }, "Kos"},
        {"Alt+PgDown, to a record without an age", [&] { shortcut(Qt::ALT | Qt::Key_PageDown); },
         "Lis"},
        {"Alt+Home", [&] { shortcut(Qt::ALT | Qt::Key_Home); }, "Kos"},
        {"Alt+End", [&] { shortcut(Qt::ALT | Qt::Key_End); }, "Lis"},
        {"the next button",
         [&] {
             QTest::mouseClick(form1().navigator()->button(NavigatorButton::Next), Qt::LeftButton);
         },
         "Lis"},
        {"Ctrl+S", [&] { shortcut(Qt::CTRL | Qt::Key_S); }, "Dub"},
        {"Alt+Ins", [&] { shortcut(Qt::ALT | Qt::Key_Insert); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().moveTo(2);
        app::DBEdit* age = box("DBEdit3");
        age->setFocus();
        age->selectAll();
        typeHere("12");
        messages_.shown.clear();
        c.leave();
        QApplication::processEvents();
        EXPECT_EQ(messages_.shown, QStringList{tooYoung});
        EXPECT_EQ(record().text("PRIJM"), c.surnameThen);
        EXPECT_EQ(storedAge(2), "12");
    }
}

} // namespace
} // namespace iksa::test
