// The evaluation page "Vyhodnocení " with a subtest not entered, or with a
// raw score that cannot be scored: the button "Vyhodnotit" pressed from the
// keyboard, the empty cells, the stored record; the raw scores typed, summed
// and marked by keys on the subtest pages as the examiner does.
#include "app/EvaluationTab.h"

#include "AppFixture.h"
#include "app/controls/DBNavigator.h"
#include "app/controls/DBRadioGroup.h"
#include "evaluation/EvaluationRun.h"
#include "scoring/Catalogue.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace iksa::test {
namespace {

using Fields = QList<QPair<QString, QString>>;

class EvaluationTabFlows : public AppFixture {
protected:
    QLabel* label(const QString& name) { return find<QLabel>(name); }
    QLineEdit* cell(const QString& name) { return find<QLineEdit>(name); }
    app::EvaluationTab& tab() { return *form1().evaluationTab(); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    app::DBRadioGroup* group(const QString& name) { return find<app::DBRadioGroup>(name); }

    // An examinee of 40 with every subtest at half its maximum, and the
    // optional entries the protocol asks for.
    void seedHalfMaxima() {
        Fields fields{{"PRIJM", "Kos"},   {"VEK", "40"},       {"PAR_3", "10"},
                      {"VOL_VYB_3", "6"}, {"C_HS_OP_3", "90"}, {"RAD_DOP_8", "6"},
                      {"RAD_DOZ_8", "5"}};
        for (const Subtest& subtest : Catalogue::instance().subtests())
            fields.append({subtest.rawField, QString::number(subtest.maximum / 2)});
        seed({fields});
    }

    // "Vyhodnotit" by keyboard on the evaluation page; the messages it shows.
    QStringList evaluateByKeyboard() {
        messages_.shown.clear();
        showPage(15);
        auto* evaluate = find<QPushButton>("Button2");
        evaluate->setFocus();
        QTest::keyClick(evaluate, Qt::Key_Space);
        return messages_.shown;
    }

    // A page's "=" pressed by keyboard.
    void pressEquals(int page, const char* button) {
        showPage(page);
        auto* equals = find<QPushButton>(QString::fromLatin1(button));
        equals->setFocus();
        QTest::keyClick(equals, Qt::Key_Return);
    }
};

TEST_F(EvaluationTabFlows, SubtestNotEnteredLeavesItsCellsAndItsCompositesEmpty) {
    // Informace (9) not entered; every other subtest at half its maximum.
    Fields fields{{"PRIJM", "Kos"}, {"VEK", "40"}};
    for (const Subtest& subtest : Catalogue::instance().subtests())
        if (subtest.number != 9)
            fields.append({subtest.rawField, QString::number(subtest.maximum / 2)});
    seed({fields});
    start();

    auto* evaluate = find<QPushButton>("Button2");
    evaluate->setFocus();
    QTest::keyClick(evaluate, Qt::Key_Space);
    EXPECT_EQ(messages_.shown,
              (QStringList{Catalogue::instance().subtest(9).rawScoreMessage,
                           "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu Informace."}));

    // The raw-score box stays empty, and so does everything built on it.
    EXPECT_EQ(box("DBEdit474")->text(), QString());
    for (const QString name : {"DBEdit500", "VP_VER_INF", "VER_SVS", "VP_SVS", "CIQ_SVS"})
        EXPECT_EQ(cell(name)->text(), QString()) << name.toStdString();
    for (const QString name : {"Composite_VER_SVS", "VIQ_IQ_IS", "VIQ_PER", "VIQ_IS_90",
                               "CIQ_IQ_IS", "CIQ_IS_95", "IVP_IQ_IS", "StaticText53"})
        EXPECT_EQ(label(name)->text(), QString()) << name.toStdString();
    // The rest is computed as before.
    for (const QString name : {"DBEdit481", "PER_SVS", "PP_SVS", "RZ_SVS"})
        EXPECT_FALSE(cell(name)->text().isEmpty()) << name.toStdString();
    for (const QString name : {"PIQ_IQ_IS", "IPP_PER", "IRZ_IS_90", "StaticText52"})
        EXPECT_FALSE(label(name)->text().isEmpty()) << name.toStdString();
    EXPECT_EQ(label("StaticText83")->text(), "6"); // verbal count
    EXPECT_EQ(label("StaticText81")->text(), "13");

    // Stored, the subtest is still not entered.
    QTest::mouseClick(form1().navigator()->button(NavigatorButton::Post), Qt::LeftButton);
    Table& table3 = data().table3();
    EXPECT_EQ(table3.state(), TableState::Browse);
    EXPECT_EQ(table3.storedText(1, table3.fieldIndex("HS_9_INF")), QString());
    EXPECT_EQ(table3.storedText(1, table3.fieldIndex("VIQ_IQ_IS")), QString());
    EXPECT_FALSE(table3.storedText(1, table3.fieldIndex("PIQ_IQ_IS")).isEmpty());
}

// Slovník typed as 67, above its maximum of 66: its message, the typed value
// kept for the examiner to correct (also through a second run), and no
// scaled score, VIQ, CIQ or IVP from it.
TEST_F(EvaluationTabFlows, RawScoreAboveTheMaximumIsKeptAndScoresNothing) {
    seedHalfMaxima();
    start();
    showPage(2);
    app::DBEdit* raw = box("HS_2_SL");
    raw->setFocus();
    raw->selectAll();
    QTest::keyClicks(raw, "67");
    const QStringList expected{
        "Chybná hodnota HS  Slovník",
        "Nelze vypočítat VIQ, CIQ, IVP: chybný hrubý skór subtestu Slovník."};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(evaluateByKeyboard(), expected);
        EXPECT_EQ(box("DBEdit467")->text(), "67");
        EXPECT_EQ(tab().scaledCell("VER_S")->text(), QString());
        for (const QString name : {"VER_SVS", "VP_SVS", "CIQ_SVS"})
            EXPECT_EQ(cell(name)->text(), QString()) << name.toStdString();
        for (const QString name : {"VIQ_IQ_IS", "CIQ_IQ_IS", "IVP_PER", "StaticText46"})
            EXPECT_EQ(label(name)->text(), QString()) << name.toStdString();
        for (const QString name : {"PIQ_IQ_IS", "IPP_IQ_IS", "IRZ_IQ_IS"})
            EXPECT_FALSE(label(name)->text().isEmpty()) << name.toStdString();
    }
    QTest::mouseClick(form1().navigator()->button(NavigatorButton::Post), Qt::LeftButton);
    Table& table3 = data().table3();
    EXPECT_EQ(table3.storedText(1, table3.fieldIndex("HS_2_SL")), "67");
    EXPECT_EQ(table3.storedText(1, table3.fieldIndex("VIQ_IQ_IS")), QString());
}

// Item scores typed on the Slovník page, summed by "=", then one changed
// without "=": "Vyhodnotit" and "Preview" name both numbers and score
// nothing from the old raw score; "=" again and all is computed.
TEST_F(EvaluationTabFlows, ItemChangedAfterEqualsIsReportedUntilEqualsIsPressedAgain) {
    seedHalfMaxima();
    start();
    showPage(2);
    box("S_2_1")->setFocus();
    for (const char digit : {'2', '2', '1'})
        QTest::keyClick(focus(), digit);
    pressEquals(2, "Label508");
    ASSERT_EQ(box("HS_2_SL")->text(), "5");

    showPage(2);
    app::DBEdit* second = box("S_2_2");
    second->setFocus();
    QTest::keyClick(second, '1');
    ASSERT_EQ(second->text(), "1");

    const QStringList expected{
        "Hrubý skór subtestu Slovník (5) neodpovídá skórům položek (4). Stiskněte „=“ na "
        "stránce Slovník.",
        "Nelze vypočítat VIQ, CIQ, IVP: chybný hrubý skór subtestu Slovník."};
    EXPECT_EQ(evaluateByKeyboard(), expected);
    EXPECT_EQ(box("DBEdit467")->text(), "5");
    EXPECT_EQ(tab().scaledCell("VER_S")->text(), QString());
    EXPECT_EQ(label("VIQ_IQ_IS")->text(), QString());
    EXPECT_FALSE(label("PIQ_IQ_IS")->text().isEmpty());

    // "Preview" evaluates again, says the same and stores no VIQ.
    messages_.shown.clear();
    tab().previewButton()->setFocus();
    QTest::keyClick(tab().previewButton(), Qt::Key_Space);
    EXPECT_EQ(messages_.shown, expected);
    Table& table3 = data().table3();
    EXPECT_EQ(table3.storedText(1, table3.fieldIndex("VER_S")), QString());
    EXPECT_EQ(table3.storedText(1, table3.fieldIndex("VIQ_IQ_IS")), QString());

    pressEquals(2, "Label508");
    EXPECT_EQ(box("HS_2_SL")->text(), "4");
    EXPECT_EQ(evaluateByKeyboard(), QStringList());
    EXPECT_FALSE(tab().scaledCell("VER_S")->text().isEmpty());
    EXPECT_FALSE(label("VIQ_IQ_IS")->text().isEmpty());
}

// "=" on a page with no item score entered leaves the raw score empty: the
// subtest is not entered, never scored from a 0 nobody typed. A typed 0 is.
TEST_F(EvaluationTabFlows, EqualsOnAPageWithNothingEnteredLeavesTheRawScoreEmpty) {
    seedHalfMaxima();
    start();
    pressEquals(9, "Label534");
    EXPECT_EQ(box("HS_9_INF")->text(), QString());
    EXPECT_EQ(evaluateByKeyboard(),
              (QStringList{Catalogue::instance().subtest(9).rawScoreMessage,
                           "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu Informace."}));
    EXPECT_EQ(tab().scaledCell("VER_INF")->text(), QString());
    EXPECT_EQ(label("VIQ_IQ_IS")->text(), QString());

    showPage(9);
    box("S_9_1")->setFocus();
    QTest::keyClick(focus(), '0');
    pressEquals(9, "Label534");
    EXPECT_EQ(box("HS_9_INF")->text(), "0");
    EXPECT_EQ(evaluateByKeyboard(), QStringList{Catalogue::instance().subtest(9).rawScoreMessage});
    EXPECT_EQ(tab().scaledCell("VER_INF")->text(), "1");
    EXPECT_FALSE(label("VIQ_IQ_IS")->text().isEmpty());
}

// "neadministrován" ticked by mistake and unticked: the raw score summed by
// "=" comes back and is scored. Unticked after the tick was stored, the raw
// score is left empty, not a 0 scored as 1.
TEST_F(EvaluationTabFlows, UntickingNotAdministeredGivesBackTheScoreOrLeavesItEmpty) {
    seedHalfMaxima();
    start();
    showPage(14);
    group("S_14_1")->setFocus();
    QTest::keyClick(focus(), '8');
    QTest::keyClick(focus(), '5');
    pressEquals(14, "Label538");
    ASSERT_EQ(box("HS_14_SO")->text(), "13");

    showPage(14);
    auto* mark = find<QCheckBox>("CheckBox2");
    mark->setFocus();
    QTest::keyClick(mark, Qt::Key_Space);
    EXPECT_TRUE(mark->isChecked());
    EXPECT_EQ(box("HS_14_SO")->text(), "-1");
    QTest::keyClick(mark, Qt::Key_Space);
    EXPECT_FALSE(mark->isChecked());
    EXPECT_EQ(box("HS_14_SO")->text(), "13");
    EXPECT_EQ(evaluateByKeyboard(), QStringList());
    const QString scaled = tab().scaledCell("PER_SO")->text();
    EXPECT_FALSE(scaled.isEmpty());
    EXPECT_NE(scaled, "1");

    showPage(14);
    mark->setFocus();
    QTest::keyClick(mark, Qt::Key_Space);
    shortcut(Qt::CTRL | Qt::Key_S); // "potvrdit": the tick is stored
    ASSERT_EQ(data().table3().state(), TableState::Browse);
    mark->setFocus();
    QTest::keyClick(mark, Qt::Key_Space);
    EXPECT_EQ(box("HS_14_SO")->text(), QString());
    EXPECT_EQ(evaluateByKeyboard(), QStringList()); // Skládání objektů enters no composite
    EXPECT_EQ(tab().scaledCell("PER_SO")->text(), QString());
    EXPECT_FALSE(tab().soCellsHidden());
}

} // namespace
} // namespace iksa::test
