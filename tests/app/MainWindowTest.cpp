/*
 * Drives the main window end to end through AppFixture. Each test optionally seeds the tables with
 * records given as field/value pairs, calls start, then clicks buttons, types keys and triggers
 * actions found by object name. It checks widget texts, focus, table states and what each table
 * holds per record. Messages the program speaks collect in messages_.shown, and answers to its
 * questions come from messages_.answers, except in MessageBoxFlows, where real QMessageBox dialogs
 * are answered through onNextMessageBox callbacks. Some tests reset program_ and reopen the data
 * directory to see what actually reached the files.
 */
#include "AppFixture.h"
#include "app/AboutBox.h"
#include "app/DeleteConfirmation.h"
#include "app/DocumentViewer.h"
#include "app/EvaluationTab.h"
#include "app/MaintenancePage.h"
#include "app/MessageBoxes.h"
#include "app/PageTabs.h"
#include "app/QtTranslations.h"
#include "app/SearchWindow.h"
#include "app/controls/DBNavigator.h"
#include "app/controls/DBRadioGroup.h"
#include "scoring/Catalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>

namespace iksa::test {
namespace {

using Fields = QList<QPair<QString, QString>>;

// Helpers that act as the examiner would, through the window's own buttons and actions, so each
// test covers the same paths as a mouse click or menu choice.
class MainWindowFlows : public AppFixture {
protected:
    // Clicks the navigator's tool button rather than calling the table directly, so enabling,
    // posting and record moves run exactly as they do on a click.
    void press(NavigatorButton button) {
        QTest::mouseClick(form1().navigator()->button(button), Qt::LeftButton);
    }
    void click(const QString& name) {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }
    // Reads the text the table holds for record recNo, not the text a box shows. In these tests
    // the first record is recNo 1, so unstored typing is visible in a box but not here.
    QString stored(Table& table, int recNo, const QString& field) {
        return table.storedText(recNo, table.fieldIndex(field));
    }
    // Fires the menu action directly, so the menu never has to be opened.
    void trigger(const QString& action) { find<QAction>(action)->trigger(); }
};

// One seeded record: after start, its HS_1_DO of 12 appears in DBEdit466 and its HS_14_SO of 7 in
// DBEdit479 on the evaluation page, which is the page shown first.
TEST_F(MainWindowFlows, StartShowsTheEvaluationPageWithTheStoredRawScores) {
    seed({Fields{{"PRIJM", "Novák"}, {"VEK", "34"}, {"HS_1_DO", "12"}, {"HS_14_SO", "7"}}});
    start();

    QTabWidget* pages = form1().pageControl();
    EXPECT_EQ(pages->currentIndex(), app::MainWindow::evaluationPageIndex);
    // Among the tabs up to the evaluation page, only the evaluation tab is highlighted.
    for (int i = 0; i <= app::MainWindow::evaluationPageIndex; ++i)
        EXPECT_EQ(form1().isTabHighlighted(i), i == app::MainWindow::evaluationPageIndex) << i;
    EXPECT_EQ(box("DBEdit466")->text(), "12");
    EXPECT_EQ(box("DBEdit479")->text(), "7");
    EXPECT_EQ(box("DBEdit2")->text(), "Novák");
    // The first header box holds the focus at start.
    EXPECT_EQ(QApplication::focusWidget(), find("DBEdit1"));

    // Each catalogue subtest has its tab at index number - 1. Index 14 is the evaluation page,
    // with a trailing space in its caption, and index 15 is the hidden maintenance page named
    // Udrzba.
    ASSERT_EQ(pages->count(), 16);
    for (const Subtest& subtest : Catalogue::instance().subtests())
        EXPECT_EQ(pages->tabText(subtest.number - 1), subtest.caption);
    EXPECT_EQ(pages->tabText(14), "Vyhodnocení ");
    EXPECT_EQ(pages->widget(15)->objectName(), "Udrzba");
    EXPECT_FALSE(pages->isTabVisible(15));
    // The title is checked by prefix and by an inner phrase, so any text that follows them may
    // vary.
    EXPECT_TRUE(form1().windowTitle().startsWith(
        QStringLiteral("IKSA-III  –  Individuální kognitivní škála pro dospělé  –  "
                       "Vývojový tým IKSA-III  –  verze 3.0.0")))
        << form1().windowTitle().toStdString();
    EXPECT_TRUE(form1().windowTitle().contains(
        QStringLiteral("ilustrativní normy – nejsou určeny pro klinické použití")));
    EXPECT_EQ(form1().size(), QSize(1044, 772));
    // Starting with a valid record speaks no message at all.
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

TEST_F(MainWindowFlows, HeaderNavigatorAndMenuCarryTheirTextsAndNames) {
    start();
    // The hints name the buttons' keyboard shortcuts too.
    const QList<QPair<NavigatorButton, QString>> hints{
        {NavigatorButton::First, "začátek db. (Alt+Home)"},
        {NavigatorButton::Prior, "o jeden ke konci (Alt+PgUp)"},
        {NavigatorButton::Next, "o jeden k  začátku (Alt+PgDown)"},
        {NavigatorButton::Last, "konec db. (Alt+End)"},
        {NavigatorButton::Insert, "přidat (Alt+Ins)"},
        {NavigatorButton::Edit, "editovat (F2)"},
        {NavigatorButton::Post, "potvrdit (Ctrl+S)"},
        {NavigatorButton::Cancel, "storno (Shift+Esc)"}};
    // Hints are compared exactly, including the doubled space in the Next hint.
    for (const auto& [button, hint] : hints)
        EXPECT_EQ(form1().navigator()->button(button)->toolTip(), hint);
    EXPECT_EQ(form1().navigator()->size(), QSize(248, 33));

    // Button1 is the delete button, shown as a large bold minus sign.
    auto* remove = find<QPushButton>("Button1");
    EXPECT_EQ(remove->text(), "-");
    EXPECT_EQ(remove->toolTip(), "Odstranit záznam (Alt+Del)");
    EXPECT_EQ(remove->font().pixelSize(), 32);
    EXPECT_TRUE(remove->font().bold());

    // Pixel widths of the header boxes, checked one by one so a failure names the box.
    const QList<QPair<QString, int>> widths{{"DBEdit1", 121}, {"DBEdit2", 169},   {"DBEdit3", 41},
                                            {"DBEdit4", 121}, {"DBEdit480", 153}, {"DBEdit5", 385}};
    for (const auto& [name, width] : widths)
        EXPECT_EQ(find(name)->width(), width) << name.toStdString();
    // The age box takes three characters at most.
    EXPECT_EQ(box("DBEdit3")->maxLength(), 3);
    EXPECT_EQ(find<QLabel>("Image1")->pixmap().size(), QSize(401, 81));

    // These menu actions are visible; Zadanchdat1 exists but stays hidden.
    const QStringList menuItems{"Export1",   "Import1",    "FormulHlednsymbol1", "Vhodnocen1",
                                "Vyhledat1", "Exportdat1", "Oprogramu1",         "Ukoncit1"};
    for (const QString& name : menuItems)
        EXPECT_TRUE(find<QAction>(name)->isVisible()) << name.toStdString();
    EXPECT_EQ(find<QAction>("FormulHlednsymbol1")->text(), "Formulář Hledání symbolů ");
    EXPECT_FALSE(find<QAction>("Zadanchdat1")->isVisible());
}

TEST_F(MainWindowFlows, TypedScoresReachTheEvaluationPageBeforeTheRecordIsStored) {
    start();
    // Insert adds the record to table3 at once, so recordCount is 1 before anything is typed.
    press(NavigatorButton::Insert);
    ASSERT_EQ(data().table3().recordCount(), 1);
    type(box("DBEdit1"), "Jan");
    type(box("DBEdit2"), "Kos");

    // Page 2 holds the item scores S_2_n; showPage counts pages from 1.
    showPage(2);
    type(box("S_2_1"), "2");
    // Each valid score moves on to the next score box.
    EXPECT_EQ(QApplication::focusWidget(), box("S_2_2"));
    // Of "30", the 3 is refused by the key filter and only the 0 lands in S_2_3, after which the
    // focus moves on to S_2_4.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClicks(QApplication::focusWidget(), "30"); // "3" is no SL score
    EXPECT_EQ(box("S_2_1")->text(), "2");
    EXPECT_EQ(box("S_2_2")->text(), "1");
    EXPECT_EQ(box("S_2_3")->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), box("S_2_4"));
    // Label508 is the page's "=" button: it sums the item scores 2 + 1 + 0 into HS_2_SL as 3.
    click("Label508");
    EXPECT_EQ(box("HS_2_SL")->text(), "3");

    // The evaluation page already shows the raw score of 3, while table3 still holds nothing for
    // it and stays in Edit until Post.
    showPage(15);
    EXPECT_EQ(box("DBEdit467")->text(), "3");
    EXPECT_EQ(stored(data().table3(), 1, "HS_2_SL"), "");
    EXPECT_EQ(data().table3().state(), TableState::Edit);

    // One Post writes all three tables: HS_2_SL and JMENO to table3, the surname to both table1
    // and table2, and the item score to table1.
    press(NavigatorButton::Post);
    EXPECT_EQ(stored(data().table3(), 1, "HS_2_SL"), "3");
    EXPECT_EQ(stored(data().table3(), 1, "JMENO"), "Jan");
    EXPECT_EQ(stored(data().table1(), 1, "PRIJM"), "Kos");
    EXPECT_EQ(stored(data().table2(), 1, "PRIJM"), "Kos");
    EXPECT_EQ(stored(data().table1(), 1, "S_2_1"), "2");
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

TEST_F(MainWindowFlows, KeyFiltersAndFocusFollowTheScoreDomains) {
    seed({Fields{{"PRIJM", "A"}}});
    start();
    showPage(9);
    type(box("S_9_1"), "2"); // INF scores 0 or 1
    EXPECT_EQ(box("S_9_1")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), box("S_9_1"));
    showPage(13);
    type(box("S_13_4"), "3"); // RPC item scores go up to 3
    EXPECT_EQ(box("S_13_4")->text(), "3");
    showPage(4);
    type(box("S_4_19"), "2");
    // After the last score box the page's "=" button takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), find("Label520"));
    showPage(5);
    type(box("C_5_1"), "12x4"); // times are numbers of three digits at most
    EXPECT_EQ(box("C_5_1")->text(), "124");
}

// Post starts disabled because nothing is being edited.
TEST_F(MainWindowFlows, PotvrditStoresItemDataTypedIntoTheOtherTables) {
    seed({Fields{{"PRIJM", "A"}}});
    start();
    QToolButton* post = form1().navigator()->button(NavigatorButton::Post);
    EXPECT_FALSE(post->isEnabled());
    showPage(1);
    // An item score of page 1 edits only table1: table3 stays in Browse, yet Post becomes enabled
    // for the change in table1.
    type(box("S_1_1"), "1"); // Table1 only
    EXPECT_EQ(data().table3().state(), TableState::Browse);
    ASSERT_TRUE(post->isEnabled());
    // After Post every table is back in Browse and Post is disabled again.
    press(NavigatorButton::Post);
    EXPECT_EQ(stored(data().table1(), 1, "S_1_1"), "1");
    for (Table* table : {&data().table1(), &data().table2(), &data().table3()})
        EXPECT_EQ(table->state(), TableState::Browse);
    EXPECT_FALSE(post->isEnabled());
}

TEST_F(MainWindowFlows, RulesRunOnTheExaminersChangesButNotWhenARecordIsShown) {
    // A stored trial without its item score: showing the record leaves it so.
    seed({Fields{{"PRIJM", "A"}, {"2:S_8_P1_1", "1"}}, Fields{{"PRIJM", "B"}}});
    // Record A holds the first trial of item 1 of page 8 but no item score. Moving away and back
    // shows A again without computing SD_8_1 and without putting table2 into Edit.
    start();
    showPage(8);
    press(NavigatorButton::Next);
    press(NavigatorButton::Prior);
    EXPECT_EQ(box("SD_8_1")->text(), "");
    EXPECT_EQ(data().table2().state(), TableState::Browse);

    // Once the examiner types the second trial as 1, the rule runs: with both trials at 1, SD_8_1
    // comes out as 2.
    type(box("S_8_P1_2"), "1");
    EXPECT_EQ(box("SD_8_1")->text(), "2");

    showPage(7);
    // Finds the item keyed "1" in subtest 7 to learn its key option. That option counts from 1,
    // while the radio group's buttons count from 0, hence the - 1.
    const Subtest& mat = Catalogue::instance().subtest(7);
    const Item* item1 = nullptr;
    for (const Item* item : mat.items())
        if (item->key == "1")
            item1 = item;
    ASSERT_NE(item1, nullptr);
    auto* option = find<app::DBRadioGroup>("O_7_1");
    QTest::mouseClick(option->button(item1->content.keyOption - 1), Qt::LeftButton);
    EXPECT_EQ(box("S_7_1")->text(), "1");
    // The sixth button (index 5) is "N", which scores the item 0.
    QTest::mouseClick(option->button(5), Qt::LeftButton); // "N"
    EXPECT_EQ(box("S_7_1")->text(), "0");

    showPage(1);
    // S_1_7 is set by clicking, not typing. From empty, successive clicks give 0, 1 and then 0
    // again.
    app::DBEdit* toggle = box("S_1_7");
    const QStringList cycle{"0", "1", "0"};
    for (const QString& expected : cycle) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(toggle->text(), expected);
    }
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

TEST_F(MainWindowFlows, NotAdministeredMarkIsStoredAndFollowsTheRecords) {
    seed({Fields{{"PRIJM", "A"}}, Fields{{"PRIJM", "B"}, {"HS_14_SO", "12"}}});
    start();
    showPage(14);
    // CheckBox2 on page 14 marks subtest 14 as not administered.
    auto* mark = find<QCheckBox>("CheckBox2");
    EXPECT_EQ(mark->text(), "neadministrován");
    // The click lands at x = 6, on the check indicator, rather than in the middle of the text.
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
    // Checking the box writes -1 into HS_14_SO. The evaluation page's SO cells stay visible until
    // the next record move.
    EXPECT_EQ(box("HS_14_SO")->text(), "-1");
    EXPECT_FALSE(form1().evaluationTab()->soCellsHidden()); // shown until the next move
    // Post, then leave and return to A: the stored -1 now hides DBEdit479, DBEdit509 and
    // StaticText58, and the record reports subtest 14 as not administered.
    press(NavigatorButton::Post);
    press(NavigatorButton::Next);
    press(NavigatorButton::Prior);

    EXPECT_EQ(box("HS_14_SO")->text(), "-1");
    EXPECT_TRUE(form1().evaluationTab()->soCellsHidden());
    EXPECT_TRUE(record().soNotAdministered());
    for (const QString cell : {"DBEdit479", "DBEdit509", "StaticText58"})
        EXPECT_TRUE(find(cell)->isHidden()) << cell.toStdString();

    // Record B holds 12: the check box clears and the cells show again. Bringing the display in
    // line does not put table3 into Edit.
    press(NavigatorButton::Next); // B: 12
    showPage(2);
    EXPECT_FALSE(mark->isChecked());
    for (const QString cell : {"DBEdit479", "DBEdit509", "StaticText58"})
        EXPECT_FALSE(find(cell)->isHidden()) << cell.toStdString();
    EXPECT_EQ(box("HS_14_SO")->text(), "12");
    EXPECT_EQ(data().table3().state(), TableState::Browse);

    press(NavigatorButton::Prior); // A: -1, the box is brought in line on the next page change
    showPage(3);
    EXPECT_TRUE(mark->isChecked());
    EXPECT_TRUE(find("DBEdit479")->isHidden());
}

// Showing the evaluation page and evaluating bring SO_neadministrovan and
// the three subtest-14 cells in line with HS_14_SO, whatever they were.
TEST_F(MainWindowFlows, EvaluationPageShownAndEvaluationFollowHs14So) {
    // Pairs of an HS_14_SO value and whether it hides the SO cells: only -1 hides them, while 0,
    // empty and 12 all show them.
    const std::array<std::pair<const char*, bool>, 4> cases{
        {{"-1", true}, {"0", false}, {"", false}, {"12", false}}};
    // Every subtest gets half its maximum as raw score and the age is 30, so Vyhodnotit can run
    // without a message.
    Fields fields{{"PRIJM", "A"}, {"VEK", "30"}};
    for (const Subtest& subtest : Catalogue::instance().subtests())
        fields.append({subtest.rawField, QString::number(subtest.maximum / 2)});
    seed({fields});
    start();
    // Hidden only when all three cells are hidden, and the tab's own flag must agree with the
    // widgets.
    const auto cellsHidden = [&] {
        bool hidden = true;
        for (const QString cell : {"DBEdit479", "DBEdit509", "StaticText58"})
            hidden = hidden && find(cell)->isHidden();
        EXPECT_EQ(form1().evaluationTab()->soCellsHidden(), hidden);
        return hidden;
    };
    // Each case first brings the page to the opposite state, so a pass cannot come from a state
    // left over. It then checks the page-shown handler and the Vyhodnotit button separately.
    for (const auto& [so, hidden] : cases) {
        SCOPED_TRACE(so);
        // The opposite state first, then the page shown.
        record().setText(QStringLiteral("HS_14_SO"),
                         hidden ? QStringLiteral("0") : QStringLiteral("-1"));
        // The page-shown handler is called directly; this is the step that reads HS_14_SO and sets
        // both the record flag and the cells.
        form1().TabSheet15Show();
        ASSERT_EQ(record().soNotAdministered(), !hidden);
        ASSERT_EQ(cellsHidden(), !hidden);
        record().setText(QStringLiteral("HS_14_SO"), QString::fromLatin1(so));
        form1().TabSheet15Show();
        EXPECT_EQ(record().soNotAdministered(), hidden);
        EXPECT_EQ(cellsHidden(), hidden);

        record().setText(QStringLiteral("HS_14_SO"),
                         hidden ? QStringLiteral("0") : QStringLiteral("-1"));
        form1().TabSheet15Show();
        record().setText(QStringLiteral("HS_14_SO"), QString::fromLatin1(so));
        click("Button2"); // Vyhodnotit
        EXPECT_EQ(record().soNotAdministered(), hidden);
        EXPECT_EQ(cellsHidden(), hidden);
        // Cancel drops the texts set in this round, so the next case starts from the stored
        // record.
        press(NavigatorButton::Cancel);
    }
}

TEST_F(MainWindowFlows, AgeAndDateChecksSpeakTheirMessages) {
    seed({Fields{{"PRIJM", "A"}, {"DATUM", ""}}});
    start();
    app::DBEdit* age = box("DBEdit3");
    app::DBEdit* date = box("DBEdit4");

    // Pairs of typed age and the messages expected when the focus leaves the box. 1060 becomes 106
    // because of the three-character limit, and letters are refused, so ab15 is judged as too
    // young.
    const QList<QPair<QString, QStringList>> cases{
        {"", {"Špatný věk !!", "Věk  je menší jak 16 let!!"}},
        {"1060", {"Věk  je větší jak 105 let!!"}}, // three characters at most: 106
        {"20", {}},
        {"ab15", {"Věk  je menší jak 16 let!!"}}, // letters are no age
    };
    for (const auto& [typed, expected] : cases) {
        // Select and backspace empty the box, so each case types into an empty age.
        age->setFocus();
        age->selectAll();
        QTest::keyClick(age, Qt::Key_Backspace);
        QTest::keyClicks(age, typed);
        // Cleared after typing, so only the check run on leaving the box is counted.
        messages_.shown.clear();
        // Tab focus to the date box is what makes the age check run.
        date->setFocus(Qt::TabFocusReason);
        // The short wait and event processing let queued work run before the messages are
        // compared.
        QTest::qWait(1);
        QApplication::processEvents();
        EXPECT_EQ(messages_.shown, expected) << typed.toStdString();
        // After a message the focus goes back to the age box; with no message it stays on the date
        // box.
        EXPECT_EQ(QApplication::focusWidget(),
                  expected.isEmpty() ? static_cast<QWidget*>(date) : age)
            << typed.toStdString();
    }

    date->setFocus();
    messages_.shown.clear();
    // A leading dot is refused, so the date reads 12.3.2004 and speaks nothing.
    QTest::keyClicks(date, ".12.3.2004");
    EXPECT_EQ(date->text(), "12.3.2004");
    EXPECT_TRUE(messages_.shown.isEmpty());
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClicks(date, "1.2.3.4.5");
    EXPECT_EQ(date->text(), "1.2.3.45");
    EXPECT_EQ(messages_.shown, QStringList{"Špatně  zadané datum :1.2.3.4"});
}

TEST_F(MainWindowFlows, SearchFindsEachMatchInTurnThenHides) {
    // Three surnames, two of which differ only in case.
    seed({Fields{{"PRIJM", "Kos"}}, Fields{{"PRIJM", "Dub"}}, Fields{{"PRIJM", "kos"}}});
    start();
    // The search starts with record 2 current.
    press(NavigatorButton::Next);
    trigger("Vyhledat1");
    app::SearchWindow& search = program_->vyhledej();
    ASSERT_TRUE(search.isVisible());
    EXPECT_EQ(search.windowTitle(), QString(21, ' ') + "Data k vyhledání");
    auto* edit = search.findChild<QLineEdit*>("Edit1");
    auto* ok = search.findChild<QPushButton*>("OKBtn");
    auto* notFound = search.findChild<QLabel*>("Label2");

    // Ko matches no whole surname: the not-found label shows, record 2 stays current and the
    // button still reads Vyhledat.
    edit->setText("Ko");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(notFound->isHidden());
    EXPECT_EQ(ok->text(), "Vyhledat");
    EXPECT_EQ(record().recNo(), 2);
    EXPECT_TRUE(search.isVisible());

    // KOS finds Kos in record 1, ahead of the current record, so matching ignores case; the button
    // turns to Další for the next match.
    edit->setText("KOS");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(record().recNo(), 1);
    EXPECT_EQ(box("DBEdit2")->text(), "Kos");
    EXPECT_EQ(ok->text(), "Další");
    EXPECT_TRUE(notFound->isHidden());

    // Další moves on to record 3. Table1 follows, so DBEdit536 shows the same surname.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(record().recNo(), 3);
    EXPECT_EQ(box("DBEdit2")->text(), "kos");
    EXPECT_EQ(box("DBEdit536")->text(), "kos"); // Table1 moved with it

    // With no match left, the search window hides and its button resets, while record 3 stays
    // current.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(ok->text(), "Vyhledat");
    EXPECT_EQ(box("DBEdit2")->text(), "kos");
}

TEST_F(MainWindowFlows, DeleteConfirmationRemovesOnAnoOnly) {
    seed({Fields{{"PRIJM", "A"}}, Fields{{"PRIJM", "B"}}});
    start();
    // form5 is the delete question, opened by the minus button.
    app::DeleteConfirmation& form5 = program_->form5();
    click("Button1");
    ASSERT_TRUE(form5.isVisible());
    EXPECT_EQ(form5.windowTitle(), "Iksa");
    // Ne closes the question and keeps both records.
    QTest::mouseClick(form5.findChild<QPushButton*>("Button2"), Qt::LeftButton); // Ne
    EXPECT_FALSE(form5.isVisible());
    EXPECT_EQ(data().table3().recordCount(), 2);

    click("Button1");
    // Ano removes the record from all three tables, and B becomes the shown record.
    QTest::mouseClick(form5.findChild<QPushButton*>("Button1"), Qt::LeftButton); // Ano
    EXPECT_FALSE(form5.isVisible());
    for (Table* table : {&data().table1(), &data().table2(), &data().table3()})
        EXPECT_EQ(table->recordCount(), 1);
    EXPECT_EQ(box("DBEdit2")->text(), "B");
    EXPECT_TRUE(messages_.shown.isEmpty());
}

// With no records, Ano speaks one message and the question stays open.
TEST_F(MainWindowFlows, DeleteOnEmptyTablesIsRefusedAndTheQuestionStays) {
    start();
    click("Button1");
    QTest::mouseClick(program_->form5().findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_EQ(messages_.shown.size(), 1);
    EXPECT_TRUE(program_->form5().isVisible());
}

TEST_F(MainWindowFlows, VyhodnotitFillsTheResultCellsOfThePage) {
    // Record A can be evaluated, with half the maximum raw scores at age 40. Record B, aged 15,
    // falls outside the norms.
    Fields fields{{"PRIJM", "A"}, {"VEK", "40"}};
    for (const Subtest& subtest : Catalogue::instance().subtests())
        fields.append({subtest.rawField, QString::number(subtest.maximum / 2)});
    seed({fields, Fields{{"PRIJM", "B"}, {"VEK", "15"}}});
    start();
    click("Button2");
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
    // Vyhodnotit fills the scaled, IQ and index cells of the page.
    for (const QString cell : {"DBEdit503", "DBEdit481", "VER_SVS", "CIQ_SVS", "VP_VER_S"})
        EXPECT_FALSE(find<QLineEdit>(cell)->text().isEmpty()) << cell.toStdString();
    // The composite block shows the record's texts as they stand.
    for (const QString cell :
         {"Composite_CIQ_SVS", "CIQ_IQ_IS", "CIQ_PER", "CIQ_IS_95", "IRZ_IS_90"}) {
        // Cells named "Composite_" plus a field show that field; mid(10) drops the 10 characters
        // of the prefix.
        const QString field = cell.startsWith("Composite_") ? cell.mid(10) : cell;
        EXPECT_EQ(find<QLabel>(cell)->text(), record().text(field)) << cell.toStdString();
    }
    EXPECT_FALSE(find<QLabel>("CIQ_IQ_IS")->text().isEmpty());
    EXPECT_FALSE(find<QLabel>("StaticText45")->text().isEmpty());
    EXPECT_FALSE(find<QLabel>("StaticText87")->text().isEmpty());
    // The results sit in table3 unstored, leaving it in Edit.
    EXPECT_EQ(data().table3().state(), TableState::Edit);

    // Moving on stores A's results; evaluating B then speaks the age-range message.
    press(NavigatorButton::Next); // stores the results, then B, aged 15
    click("Button2");
    EXPECT_EQ(messages_.shown, QStringList{"Není zadaný věk v intervalu 16..100 let!"});
}

TEST_F(MainWindowFlows, OptionsMarkTheScaledScoreCells) {
    start();
    // At start, every cell of the marked fields has the marked background.
    const QStringList marked = EvaluationOptions::markedFields();
    for (const QString& field : marked)
        EXPECT_EQ(form1().evaluationTab()->scaledCell(field)->palette().color(QPalette::Base),
                  app::EvaluationTab::markedColour())
            << field.toStdString();

    // The third mean basis option sets meanBasis 3 and unmarks the POR, ROB and SO cells; all
    // other marked cells keep the colour.
    QTest::mouseClick(find<QRadioButton>("RadioGroup2_3"), Qt::LeftButton);
    EXPECT_EQ(form1().options().meanBasis(), 3);
    const QStringList white{"DBEdit501", "DBEdit507", "DBEdit509"}; // POR, ROB, SO
    for (const QString& field : marked) {
        app::DBEdit* cell = form1().evaluationTab()->scaledCell(field);
        EXPECT_EQ(cell->palette().color(QPalette::Base), white.contains(cell->objectName())
                                                             ? app::EvaluationTab::unmarkedColour()
                                                             : app::EvaluationTab::markedColour())
            << field.toStdString();
    }
    QTest::mouseClick(find<QRadioButton>("RadioGroup1_1"), Qt::LeftButton);
    EXPECT_EQ(form1().options().significance(), 1);
    auto* showMean = find<QCheckBox>("CheckBox1");
    // The click lands on the indicator, and the show-mean option, on at start, turns off.
    QTest::mouseClick(showMean, Qt::LeftButton, {}, QPoint(6, showMean->height() / 2));
    EXPECT_FALSE(form1().options().showMean());
}

TEST_F(MainWindowFlows, ClosingWithUnstoredChangesAsksWhatToDo) {
    seed({Fields{{"PRIJM", "Kos"}}});
    // answer is the index of the button chosen in the question, in the order Uložit, Neukládat,
    // Zpět.
    struct Case {
        int answer; // Uložit, Neukládat, Zpět
        bool closed;
        QString storedAfter;
    };
    // Zpět keeps the window open and stores nothing; Neukládat closes and drops Dub; Uložit closes
    // and stores Dub. Uložit comes last because it changes the file the earlier cases rely on.
    const QList<Case> cases{{2, false, "Kos"}, {1, true, "Kos"}, {0, true, "Dub"}};
    for (const Case& c : cases) {
        // Each case starts the program again on the same files, so the seeded Kos is what an
        // earlier case left behind.
        start();
        app::DBEdit* surname = box("DBEdit2");
        surname->selectAll();
        QTest::keyClicks(surname, "Dub");
        messages_.answers.enqueue(c.answer);
        messages_.asked.clear();
        EXPECT_EQ(form1().close(), c.closed) << c.answer;
        // Exactly one question is asked per close, and the window still holds changes only when it
        // stayed open.
        EXPECT_EQ(messages_.asked.size(), 1);
        EXPECT_EQ(form1().hasUnstoredChanges(), !c.closed);
        program_.reset(); // the end of the program closes the tables without storing
        // A separate DataModule reads the files, showing what was stored rather than what the
        // window holds.
        DataModule check;
        check.open(tmp_.dir(), messages_);
        EXPECT_EQ(check.table3().text("PRIJM"), c.storedAfter) << c.answer;
        check.close();
        // After Uložit nothing is left unstored, so a fresh start closes without asking.
        if (c.answer == 0) {
            // Nothing left to store: no question.
            start();
            messages_.asked.clear();
            EXPECT_TRUE(form1().close());
            EXPECT_TRUE(messages_.asked.isEmpty());
        }
    }
}

TEST_F(MainWindowFlows, SymbolSearchFormOpensInTheDocumentViewer) {
    {
        // Writes a one-page PDF under the name the viewer opens. The writer and painter are scoped
        // so the file is finished before start.
        QPdfWriter writer(tmp_.file("Iksa_kodovani.pdf"));
        QPainter painter(&writer);
        painter.drawText(100, 100, "Hledání symbolů");
    }
    start();
    trigger("FormulHlednsymbol1");
    app::DocumentViewer* form4 = form1().documentViewer();
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(form4->objectName(), "Form4");
    EXPECT_EQ(form4->viewer()->document()->pageCount(), 1);
    EXPECT_FALSE(form4->viewer()->toolbarShown());
    EXPECT_EQ(form4->viewer()->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The program's current directory is the test directory, where the PDF lies.
    EXPECT_EQ(QDir::currentPath(), QDir(tmp_.path()).canonicalPath());

    form4->close();
    EXPECT_FALSE(form4->isVisible());
    // With the file gone, the viewer still opens, with no pages and no message.
    QFile::remove(tmp_.file("Iksa_kodovani.pdf"));
    trigger("FormulHlednsymbol1");
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(form4->viewer()->document()->pageCount(), 0);
    EXPECT_TRUE(messages_.shown.isEmpty());
}

TEST_F(MainWindowFlows, AboutBoxShowsWithoutBlocking) {
    start();
    trigger("Oprogramu1");
    // The about box opens without blocking the main window, and its first five non-empty labels
    // carry the texts below.
    app::AboutBox& about = program_->oprogramu();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(about.windowTitle(), "O programu");
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    EXPECT_EQ(texts.mid(0, 5),
              QStringList({"IKSA-III  CZ", "Individuální kognitivní škála pro dospělé",
                           "Vývoj: tým IKSA-III",
                           "Počítačové vyhodnocení subtestů, IQ a indexových skórů",
                           "Program pro psychologickou praxi, verze 3.0.0"}));
    auto* close = about.findChild<QPushButton*>("OKButton");
    EXPECT_EQ(close->text(), " Zavřít");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(MainWindowFlows, HeaderBoxesHoldWhatTheirFieldsHoldAndSpeakCzech) {
    // Loads Qt's Czech translations, so Qt's own menu texts are checked in Czech below.
    ASSERT_TRUE(app::installCzechQtTranslations(*QCoreApplication::instance()));
    start();
    press(NavigatorButton::Insert);
    const TableSchema& schema = table3Schema();
    // The schema's column width for a table3 field, used as the box limit.
    const auto width = [&](const char* field) {
        return schema.columns.at(schema.columnIndex(QString::fromLatin1(field))).width;
    };
    EXPECT_EQ(box("DBEdit3")->maxLength(), 3);
    EXPECT_EQ(box("DBEdit4")->maxLength(), width("DATUM"));
    const QList<QPair<const char*, const char*>> boxes{
        {"DBEdit1", "JMENO"}, {"DBEdit2", "PRIJM"}, {"DBEdit480", "EXAMI"}, {"DBEdit5", "POZNAM"}};
    for (const auto& [name, field] : boxes) {
        SCOPED_TRACE(name);
        app::DBEdit* edit = box(QString::fromLatin1(name));
        EXPECT_EQ(edit->maxLength(), width(field));
        // More than the field holds: the box takes only what will be stored.
        edit->setFocus();
        const QString typed(width(field) + 5, QLatin1Char('x'));
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(edit->text(), typed.left(width(field)));
    }
    // Post stores each box's text unchanged, so nothing is cut again on storing.
    press(NavigatorButton::Post);
    Table& t3 = program_->data().table3();
    for (const auto& [name, field] : boxes)
        EXPECT_EQ(stored(t3, 1, QString::fromLatin1(field)), box(QString::fromLatin1(name))->text())
            << name;

    // Qt's own texts are Czech: the context menu of an edit box.
    std::unique_ptr<QMenu> menu(box("DBEdit2")->createStandardContextMenu());
    QStringList actions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            actions << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(actions.contains(QStringLiteral("&Vložit"))) << actions.join('|').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("Vybrat vše"))) << actions.join('|').toStdString();
}

TEST_F(MainWindowFlows, NoKeySequenceReachesTheMaintenancePage) {
    seed({Fields{{"PRIJM", "A"}}, Fields{{"PRIJM", "B"}}});
    start();
    QTabWidget* pages = form1().pageControl();
    QWidget* maintenance = form1().maintenancePage();
    QList<int> shown;
    // Records every page the tab control switches to, catching even a brief visit to the
    // maintenance page.
    QObject::connect(pages, &QTabWidget::currentChanged, [&](int index) { shown.append(index); });

    const QList<Qt::Key> keys{Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_PageUp, Qt::Key_PageDown,
                              Qt::Key_Left, Qt::Key_Right,   Qt::Key_Up,     Qt::Key_Down,
                              Qt::Key_Home, Qt::Key_End,     Qt::Key_F6,     Qt::Key_U};
    const QList<Qt::KeyboardModifiers> modifiers{
        Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier,
        Qt::AltModifier,     Qt::ControlModifier | Qt::AltModifier,
        Qt::ShiftModifier,   Qt::NoModifier};
    // Pressing each key pages->count() + 2 times, that is 18 times, is enough to go past every
    // page more than once.
    const int rounds = pages->count() + 2; // more than once round every page
    for (const Qt::KeyboardModifiers modifier : modifiers) {
        for (const Qt::Key key : keys) {
            // From the page control itself and from a box on the last page.
            for (const bool fromBox : {false, true}) {
                // Page 1 with the focus on the tab control, or page 14 with the focus in HS_14_SO,
                // so both the tab bar and a box get their chance to switch pages.
                showPage(fromBox ? 14 : 1);
                if (fromBox)
                    box("HS_14_SO")->setFocus();
                else
                    pages->setFocus();
                for (int i = 0; i < rounds; ++i) {
                    QWidget* focus = QApplication::focusWidget();
                    // If the focus was lost, the key goes to the tab control.
                    QTest::keyClick(focus ? focus : pages, key, modifier);
                    // Fails on the first key that reaches the maintenance page, shows it or moves
                    // the focus into it.
                    ASSERT_NE(pages->currentIndex(), app::MainWindow::maintenancePageIndex)
                        << key << " " << modifier;
                    ASSERT_FALSE(maintenance->isVisible());
                    ASSERT_FALSE(maintenance->isAncestorOf(QApplication::focusWidget()));
                }
            }
        }
    }
    EXPECT_FALSE(shown.contains(app::MainWindow::maintenancePageIndex));

    // The page keys go round the 15 pages, both ways.
    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> switches{
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier}};
    for (const auto& [key, modifier] : switches) {
        // Starting on the evaluation page, 15 presses go once round all 15 reachable pages, in
        // either direction, and end back where they began.
        showPage(15);
        pages->setFocus();
        QSet<int> visited;
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(pages, key, modifier);
            visited.insert(pages->currentIndex());
        }
        EXPECT_EQ(visited.size(), 15) << key;
        EXPECT_FALSE(visited.contains(app::MainWindow::maintenancePageIndex));
        EXPECT_EQ(pages->currentIndex(), app::MainWindow::evaluationPageIndex) << key;
    }
    // Ctrl+Tab from the evaluation page wraps to the first page, skipping maintenance.
    QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 0);

    // Asked in code, the page control stays on the page it showed.
    showPage(3);
    // Asking for the maintenance page by index or by widget leaves page 3 (index 2) shown, and its
    // page tab stays checked.
    pages->setCurrentIndex(app::MainWindow::maintenancePageIndex);
    EXPECT_EQ(pages->currentIndex(), 2);
    pages->setCurrentWidget(maintenance);
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_TRUE(form1().pageTabs()->tab(2)->isChecked());

    // Even shown, its follower navigators could not move a table alone.
    app::DBNavigator* follower = form1().maintenancePage()->navigator2();
    record().moveTo(1);
    QTest::mouseClick(follower->button(NavigatorButton::Next), Qt::LeftButton);
    EXPECT_EQ(data().table1().recNo(), 1);
    EXPECT_EQ(data().table3().recNo(), 1);
}

// The main window's questions and messages as real message boxes, answered
// with the examiner's keys.
class MessageBoxFlows : public MainWindowFlows {
protected:
    // realMessageBoxes_ is set after the base SetUp, so questions show as real dialogs.
    void SetUp() override {
        MainWindowFlows::SetUp();
        realMessageBoxes_ = true;
    }
    // Button captions in the box's own order; index 2 is Zpět in the close question.
    static QStringList captions(const QMessageBox& box) {
        QStringList texts;
        for (QAbstractButton* button : box.buttons())
            texts.append(button->text());
        return texts;
    }
};

TEST_F(MessageBoxFlows, EscAndTheCloseButtonOfTheCloseQuestionMeanZpet) {
    seed({Fields{{"PRIJM", "Kos"}}});
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool closed;
        QString storedAfter;
    };
    // Esc, the close button and Zpět keep the window open and the record in Edit. Enter takes the
    // default Uložit and stores Dub.
    const QList<Case> cases{
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false, "Kos"},
        {"close button", [](QMessageBox& box) { box.close(); }, false, "Kos"},
        {"Zpět", [](QMessageBox& box) { box.buttons().at(2)->click(); }, false, "Kos"},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, true, "Dub"},
    };
    for (const Case& c : cases) {
        start();
        app::DBEdit* surname = box("DBEdit2");
        surname->selectAll();
        QTest::keyClicks(surname, "Dub");
        QStringList seen;
        // The callback records the captions before answering, so the buttons are checked even when
        // the answer closes the box at once.
        onNextMessageBox([&](QMessageBox& box) {
            seen = captions(box);
            c.answer(box);
        });
        EXPECT_EQ(form1().close(), c.closed) << c.name;
        EXPECT_EQ(seen, QStringList({"Uložit", "Neukládat", "Zpět"})) << c.name;
        EXPECT_EQ(form1().isVisible(), !c.closed) << c.name;
        if (!c.closed) {
            // Nothing stored, nothing dropped: the typed name is still there.
            EXPECT_EQ(box("DBEdit2")->text(), "Dub") << c.name;
            EXPECT_EQ(data().table3().state(), TableState::Edit) << c.name;
        }
        EXPECT_EQ(stored(data().table3(), 1, "PRIJM"), c.storedAfter) << c.name;
        // Resetting ends the program without storing, so storedText reads back only what a case
        // actually stored.
        program_.reset(); // the end of the program closes the tables without storing
        EXPECT_EQ(storedText(tmp_.path(), 1, "PRIJM"), c.storedAfter) << c.name;
        // After Uložit the file holds Dub and the record has no changes, so the following cases
        // would get no question.
        if (c.closed)
            break; // stored: the cases after it would find nothing to ask
    }
}

TEST_F(MessageBoxFlows, QuestionsGiveTheirWayBackOnEscAndClose) {
    start();
    app::MessageBoxes boxes(&form1());
    struct Case {
        int defaultButton;
        int escapeButton;
        int onEscape; // the answer Esc and the close button give
    };
    // Each case gives the default button, the escape button and the answer Esc should give. With
    // escape -1, Esc and close fall back to the default, as the case 1, -1 → 1 shows.
    const QList<Case> cases{{0, 2, 2}, {2, 2, 2}, {0, 1, 1}, {1, -1, 1}};
    const QStringList buttons{"Uložit", "Neukládat", "Zpět"};
    for (const Case& c : cases) {
        for (const bool byKey : {true, false}) {
            QString focusedDefault;
            onNextMessageBox([&](QMessageBox& box) {
                // Records which button the box made default, checked against the default index
                // passed to ask.
                focusedDefault = box.defaultButton() ? box.defaultButton()->text() : QString();
                if (byKey)
                    QTest::keyClick(&box, Qt::Key_Escape);
                else
                    box.close();
            });
            EXPECT_EQ(boxes.ask("Otázka", buttons, c.defaultButton, c.escapeButton), c.onEscape)
                << c.defaultButton << " " << c.escapeButton << " " << byKey;
            EXPECT_EQ(focusedDefault, buttons[c.defaultButton]);
        }
        // Enter always answers with the default button.
        onNextMessageBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Enter); });
        EXPECT_EQ(boxes.ask("Otázka", buttons, c.defaultButton, c.escapeButton), c.defaultButton);
    }
}

TEST_F(MainWindowFlows, DeleteConfirmationNamesTheRecordAndKeepsItByDefault) {
    seed({Fields{{"PRIJM", "Novák"}, {"JMENO", "Jan"}, {"DATUM", "12.3.2004"}},
          Fields{{"PRIJM", "Dub"}, {"JMENO", "Eva"}, {"DATUM", "1.2.2020"}}});
    start();
    // Record 2 (Dub Eva) is current, so the question must name it.
    press(NavigatorButton::Next);
    app::DeleteConfirmation& form5 = program_->form5();
    auto* examinee = form5.findChild<QLabel*>("Label2");
    auto* no = form5.findChild<QPushButton*>("Button2");
    ASSERT_NE(examinee, nullptr);

    // Enter and Esc both keep the record.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        click("Button1");
        ASSERT_TRUE(form5.isVisible());
        // The label gives surname, first name, date and ID; the second seeded record shows ID 1
        // and the first ID 0.
        EXPECT_EQ(examinee->text(), "Dub Eva\nDatum vyšetření: 1.2.2020    ID: 1");
        // Ne is both default and focused, so Return, Enter and Esc all keep the record.
        EXPECT_TRUE(no->isDefault());
        EXPECT_EQ(form5.focusWidget(), no);
        QTest::keyClick(&form5, key);
        EXPECT_FALSE(form5.isVisible()) << key;
        EXPECT_EQ(data().table3().recordCount(), 2) << key;
    }

    // Another record becomes current while the question is open: it closes
    // without deleting, also when that record comes from the search.
    click("Button1");
    // Moving to another record while the question is open closes it without deleting.
    press(NavigatorButton::Prior);
    EXPECT_FALSE(form5.isVisible());
    click("Button1");
    EXPECT_EQ(examinee->text(), "Novák Jan\nDatum vyšetření: 12.3.2004    ID: 0");
    // A search that moves to another record closes the open question too, and all three tables
    // keep both records.
    trigger("Vyhledat1");
    program_->vyhledej().findChild<QLineEdit*>("Edit1")->setText("Dub");
    QTest::mouseClick(program_->vyhledej().findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(record().recNo(), 2);
    EXPECT_FALSE(form5.isVisible());
    for (Table* table : {&data().table1(), &data().table2(), &data().table3()})
        EXPECT_EQ(table->recordCount(), 2);

    // "Ano" deletes the record it named.
    click("Button1");
    // Ano deletes Dub, the record the question named, leaving Novák as record 1.
    QTest::mouseClick(form5.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(form5.isVisible());
    EXPECT_EQ(data().table3().recordCount(), 1);
    EXPECT_EQ(stored(data().table3(), 1, "PRIJM"), "Novák");
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

TEST_F(MainWindowFlows, EvaluationPageShowsOnlyTheCurrentExaminee) {
    // Three evaluable records; A has subtest 14, B and C do not.
    const auto examinee = [](const QString& surname, int divisor, const QString& so) {
        Fields fields{{"PRIJM", surname}, {"VEK", "40"}};
        for (const Subtest& subtest : Catalogue::instance().subtests())
            fields.append({subtest.rawField, QString::number(subtest.maximum / divisor)});
        fields.append({"HS_14_SO", so});
        return fields;
    };
    seed({examinee("A", 2, "12"), examinee("B", 3, "-1"), examinee("C", 4, "-1")});
    start();
    const QStringList pageTexts{"StaticText45", "StaticText52", "StaticText58", "StaticText61",
                                "StaticText81", "StaticText85", "StaticText87"};
    // Empty when every result label is empty and no overall mean is held.
    const auto pageIsEmpty = [&] {
        for (const QString& name : pageTexts)
            if (!find<QLabel>(name)->text().isEmpty())
                return false;
        return !form1().evaluationPage().means().overall.has_value();
    };
    const auto soCellsHidden = [&] {
        for (const QString cell : {"DBEdit479", "DBEdit509", "StaticText58"})
            if (!find(cell)->isHidden())
                return false;
        return true;
    };
    // soHidden is true when the record reached has HS_14_SO of -1.
    struct Move {
        const char* name;
        std::function<void()> run;
        bool soHidden; // HS_14_SO of the record reached is -1
    };
    // The moves, in order, reach B, A, B, C after B's deletion, A after reopening the tables, and
    // a new record. Each move must clear the evaluation of the record left behind.
    const QList<Move> moves{
        {"next", [&] { press(NavigatorButton::Next); }, true},
        {"first", [&] { press(NavigatorButton::First); }, false},
        {"search",
         [&] {
             trigger("Vyhledat1");
             program_->vyhledej().findChild<QLineEdit*>("Edit1")->setText("B");
             QTest::mouseClick(program_->vyhledej().findChild<QPushButton*>("OKBtn"),
                               Qt::LeftButton);
             // Hides the search window so it does not stay over the next steps.
             program_->vyhledej().hide();
         },
         true},
        {"delete", // B goes, C follows
         [&] {
             click("Button1");
             QTest::mouseClick(program_->form5().findChild<QPushButton*>("Button1"),
                               Qt::LeftButton);
         },
         true},
        {"tables closed and opened again (a restore)",
         [&] {
             // Reopening the tables puts no record in focus, so moveTo(1) brings back A.
             data().close();
             data().open(tmp_.dir(), messages_);
             record().moveTo(1);
         },
         false},
        {"přidat", [&] { press(NavigatorButton::Insert); }, false},
    };
    for (const Move& move : moves) {
        // Each round evaluates first, so the move is seen to clear a page that was full.
        click("Button2"); // Vyhodnotit
        ASSERT_FALSE(pageIsEmpty()) << move.name;
        move.run();
        EXPECT_TRUE(pageIsEmpty()) << move.name;
        EXPECT_EQ(soCellsHidden(), move.soHidden) << move.name;
        EXPECT_EQ(record().soNotAdministered(), move.soHidden) << move.name;
    }

    // A store of the same record keeps the page; the next run fills it again.
    press(NavigatorButton::First);
    click("Button2");
    // Storing the same record keeps its results shown.
    press(NavigatorButton::Post);
    EXPECT_FALSE(find<QLabel>("StaticText45")->text().isEmpty());
    // First on the first record is no move, so the page keeps its results.
    press(NavigatorButton::First); // already there: the same record
    EXPECT_FALSE(find<QLabel>("StaticText45")->text().isEmpty());
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

TEST_F(MainWindowFlows, TypingIntoEmptyTablesSaysHowToBegin) {
    start();
    const QString hint = QStringLiteral("Nejprve založte záznam tlačítkem „přidat“.");
    // With no record, typing into a header box speaks the hint and the letter is refused.
    type(box("DBEdit2"), "K");
    EXPECT_EQ(messages_.shown, QStringList{hint});
    EXPECT_EQ(box("DBEdit2")->text(), "");
    messages_.shown.clear();
    showPage(1);
    // Item scores and the page's "=" button give the same hint, and no table gains a record or
    // leaves Browse.
    type(box("S_1_1"), "1");
    EXPECT_EQ(messages_.shown, QStringList{hint});
    messages_.shown.clear();
    click("Label507"); // "=" on page 1
    EXPECT_EQ(messages_.shown, QStringList{hint});
    for (Table* table : {&data().table1(), &data().table2(), &data().table3()}) {
        EXPECT_EQ(table->recordCount(), 0);
        EXPECT_EQ(table->state(), TableState::Browse);
    }

    // After Insert the same typing is accepted with no message.
    press(NavigatorButton::Insert);
    messages_.shown.clear();
    type(box("DBEdit2"), "K");
    EXPECT_EQ(box("DBEdit2")->text(), "K");
    EXPECT_TRUE(messages_.shown.isEmpty());
}

} // namespace
} // namespace iksa::test
