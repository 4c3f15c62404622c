// Records with subtests not entered, or entered with a raw score that cannot
// be scored (outside the subtest's range, or no longer matching what "="
// gives from the page): no scaled score, no sum that includes it and no
// composite of such a sum, and the messages and the protocol's notice say so.
#include "EvaluationFixture.h"
#include "evaluation/MissingScores.h"
#include "evaluation/NormLookup.h"
#include "scoring/RawScoreActions.h"

using namespace iksa;
using namespace iksa::test;

namespace {

const Subtest& subtestOf(const QString& rawField) {
    for (const Subtest& subtest : Catalogue::instance().subtests())
        if (subtest.rawField == rawField)
            return subtest;
    ADD_FAILURE() << "no subtest has the raw field " << rawField.toStdString();
    return Catalogue::instance().subtest(1);
}

QStringList compositeFields(const CompositeInfo& info) {
    const QString code = info.code;
    return {info.sumField, code + "_IQ_IS", code + "_PER", code + "_IS_90", code + "_IS_95"};
}

class IncompleteRecord : public EvaluationFixture {
protected:
    // An examinee whose fourteen subtests all score 10, with some raw scores
    // left empty.
    void addScoringTenWithout(const QStringList& emptyRawFields) {
        QMap<QString, QString> texts = *recordScoring(ageWhereAllReach(10), 10);
        for (const QString& field : emptyRawFields)
            texts[field] = QString();
        addRecord(texts);
    }

    // The stored text of a field of the current record.
    QString stored(const QString& field) {
        return table3().storedText(table3().recNo(), table3().fieldIndex(field));
    }
};

TEST(MissingScores, EmptyAndBlankTextsAreNotEnteredZeroAndMinusOneAre) {
    const std::vector<std::pair<QString, bool>> cases{{"", false},  {"  ", false}, {"0", true},
                                                      {"-1", true}, {"12", true},  {" 7", true}};
    for (const auto& [text, entered] : cases)
        EXPECT_EQ(rawScoreEntered(text), entered) << text.toStdString();
}

TEST_F(IncompleteRecord, OneSubtestEmptyInEachGroup) {
    struct Case {
        const char* group;
        QStringList empty;
        QStringList uncomputed; // composites
        QString message;        // after the raw-score messages; "" for none
    };
    const QList<Case> cases{
        {"verbal",
         {"HS_9_INF"},
         {"VIQ", "CIQ", "IVP"},
         "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu Informace."},
        {"verbal, no index",
         {"HS_11_POR"},
         {"VIQ", "CIQ"},
         "Nelze vypočítat VIQ, CIQ: chybí hrubý skór subtestu Porozumění."},
        {"performance",
         {"HS_7_MAT"},
         {"PIQ", "CIQ", "IPU"},
         "Nelze vypočítat PIQ, CIQ, IPU: chybí hrubý skór subtestu Matrice."},
        {"index only, performance",
         {"HS_12_HS"},
         {"IRZ"},
         "Nelze vypočítat IRZ: chybí hrubý skór subtestu Hledání symbolů."},
        {"index only, verbal",
         {"HS_13_RPC"},
         {"IPP"},
         "Nelze vypočítat IPP: chybí hrubý skór subtestu Řazení písmen a čísel."},
        {"Skládání objektů", {"HS_14_SO"}, {}, ""},
        {"one of each scale",
         {"HS_9_INF", "HS_7_MAT"},
         {"VIQ", "PIQ", "CIQ", "IVP", "IPU"},
         "Nelze vypočítat VIQ, PIQ, CIQ, IVP, IPU: chybí hrubý skór subtestů Matrice, "
         "Informace."},
    };
    const NormLookup lookup(norms());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        addScoringTenWithout(c.empty);
        ASSERT_TRUE(evaluate());

        // Each empty subtest 1 … 13 keeps its message; then the summary.
        QStringList expected;
        for (const Subtest& subtest : Catalogue::instance().subtests())
            if (subtest.number < 14 && c.empty.contains(subtest.rawField))
                expected.append(Catalogue::instance().subtest(subtest.number).rawScoreMessage);
        if (!c.message.isEmpty())
            expected.append(c.message);
        EXPECT_EQ(messages.shown, expected);

        for (const Subtest& subtest : Catalogue::instance().subtests()) {
            const bool empty = c.empty.contains(subtest.rawField);
            EXPECT_EQ(table3().text(subtest.rawField).isEmpty(), empty);
            EXPECT_EQ(table3().text(subtest.scaledField), empty ? QString() : QStringLiteral("10"))
                << subtest.code.toStdString();
            EXPECT_EQ(page.referenceText(subtest.number).isEmpty(), empty)
                << subtest.code.toStdString();
        }
        for (const CompositeInfo& info : compositeInfos()) {
            const QStringList fields = compositeFields(info);
            if (c.uncomputed.contains(info.code)) {
                for (const QString& field : fields)
                    EXPECT_EQ(table3().text(field), QString()) << field.toStdString();
                continue;
            }
            const int sum = 10 * info.scaledScores();
            const CompositeRow row = *lookup.Prevod_SVS(info.composite, sum);
            EXPECT_EQ(table3().text(fields[0]), QString::number(sum)) << info.code.toStdString();
            EXPECT_EQ(table3().text(fields[1]), QString::number(row.score))
                << info.code.toStdString();
            EXPECT_EQ(table3().text(fields[2]), row.percentile) << info.code.toStdString();
            EXPECT_EQ(table3().text(fields[4]), row.ci95) << info.code.toStdString();
        }

        // An empty SO is neither administered-and-scored nor "not administered".
        EXPECT_FALSE(record.soNotAdministered());
        EXPECT_EQ(soMarkRead, false); // the SO cells shown

        // The means leave the empty subtests out: all fourteen cells are marked.
        EXPECT_EQ(page.meanPanel().totalCount, QString::number(14 - c.empty.size()));
        EXPECT_EQ(page.meanPanel().overallMean, QStringLiteral("10.00"));

        // Stored, a subtest never given is still empty, not a raw score of 0.
        record.press(NavigatorButton::Post);
        for (const QString& field : c.empty)
            EXPECT_EQ(stored(field), QString()) << field.toStdString();
        EXPECT_EQ(stored(subtestOf(c.empty.first()).scaledField), QString());
    }
}

TEST_F(IncompleteRecord, AllEmptyComputesNothingAndSaysWhatIsMissing) {
    addRecord({{"VEK", "30"}});
    ASSERT_TRUE(evaluate());

    QStringList expected;
    QStringList names;
    for (int subtest = 1; subtest <= 13; ++subtest) {
        expected.append(Catalogue::instance().subtest(subtest).rawScoreMessage);
        names.append(Catalogue::instance().subtest(subtest).name);
    }
    expected.append(
        "Nelze vypočítat VIQ, PIQ, CIQ, IVP, IPU, IPP, IRZ: chybí hrubý skór subtestů " +
        names.join(", ") + ".");
    EXPECT_EQ(messages.shown, expected);
    EXPECT_TRUE(expected.last().contains("Doplňování obrázků, Slovník, Symboly, Podobnosti"));

    for (const Subtest& subtest : Catalogue::instance().subtests()) {
        EXPECT_EQ(record.text(subtest.rawField), QString());
        EXPECT_EQ(record.text(subtest.scaledField), QString());
        EXPECT_EQ(page.referenceText(subtest.number), QString());
    }
    for (const CompositeInfo& info : compositeInfos())
        for (const QString& field : compositeFields(info))
            EXPECT_EQ(table3().text(field), QString()) << field.toStdString();

    // No subtest in any group: counts and sums of nothing, no mean.
    const EvaluationPage::MeanPanel& panel = page.meanPanel();
    EXPECT_EQ(panel.totalCount, QStringLiteral("0"));
    EXPECT_EQ(panel.totalSum, QStringLiteral("0"));
    EXPECT_EQ(panel.verbalMean, QString());
    EXPECT_EQ(panel.performanceMean, QString());
    EXPECT_EQ(panel.overallMean, QString());
    EXPECT_FALSE(page.means().verbal || page.means().performance || page.means().overall);

    record.press(NavigatorButton::Post);
    EXPECT_EQ(stored("HS_1_DO"), QString());
    EXPECT_EQ(stored("CIQ_IQ_IS"), QString());
}

TEST_F(IncompleteRecord, TypedZeroIsARealScoreAndAnEmptyOneIsNot) {
    QMap<QString, QString> texts = *recordScoring(ageWhereAllReach(10), 10);
    texts[QStringLiteral("HS_9_INF")] = QStringLiteral("0");
    texts[QStringLiteral("HS_14_SO")] = QStringLiteral("0");
    addRecord(texts);
    ASSERT_TRUE(evaluate());
    // The message of the check, and nothing missing.
    EXPECT_EQ(messages.shown, QStringList{Catalogue::instance().subtest(9).rawScoreMessage});
    EXPECT_EQ(text("HS_9_INF"), QStringLiteral("0"));
    EXPECT_EQ(text("VER_INF"), QStringLiteral("1"));
    EXPECT_EQ(text("VER_SVS"), QStringLiteral("51"));
    EXPECT_FALSE(text("VIQ_IQ_IS").isEmpty());
    EXPECT_FALSE(text("PER_SO").isEmpty());
    EXPECT_EQ(page.meanPanel().totalCount, QStringLiteral("14"));

    // Cleared again, the same subtest is missing and the results go with it.
    record.setText(QStringLiteral("HS_9_INF"), QString());
    ASSERT_TRUE(evaluate());
    EXPECT_EQ(text("VER_INF"), QString());
    EXPECT_EQ(text("VER_SVS"), QString());
    EXPECT_EQ(text("VIQ_IQ_IS"), QString());
    EXPECT_EQ(text("PIQ_IQ_IS"),
              QString::number(NormLookup(norms()).Prevod_SVS(Composite::PIQ, 50)->score));
    EXPECT_EQ(page.meanPanel().totalCount, QStringLiteral("13"));
}

// What the examiner typed is kept; no score is computed from it. Above the
// maximum the subtest's own message comes first; a negative score has none.
TEST_F(IncompleteRecord, RawScoreWithoutNormEntryIsKeptAndScoresNothing) {
    struct Case {
        const char* name;
        QMap<QString, QString> typed;
        QStringList uncomputed;  // scaled-score fields
        QStringList ownMessages; // before the summary, in catalogue order
        QStringList composites;  // not computed
        QString summary;         // "" for none
        QStringList notice;      // what the protocol's pages say
    };
    const Catalogue& catalogue = Catalogue::instance();
    const QList<Case> cases{
        {"Slovník above its maximum",
         {{"HS_2_SL", "67"}},
         {"VER_S"},
         {catalogue.subtest(2).rawScoreMessage},
         {"VIQ", "CIQ", "IVP"},
         "Nelze vypočítat VIQ, CIQ, IVP: chybný hrubý skór subtestu Slovník.",
         {"Neúplné vyšetření – chybný hrubý skór: Slovník"}},
        {"Doplňování obrázků above its maximum",
         {{"HS_1_DO", "26"}},
         {"PER_DO"},
         {catalogue.subtest(1).rawScoreMessage},
         {"PIQ", "CIQ", "IPU"},
         "Nelze vypočítat PIQ, CIQ, IPU: chybný hrubý skór subtestu Doplňování obrázků.",
         {"Neúplné vyšetření – chybný hrubý skór: Doplňování obrázků"}},
        {"Hledání symbolů negative",
         {{"HS_12_HS", "-2"}},
         {"PER_HS"},
         {},
         {"IRZ"},
         "Nelze vypočítat IRZ: chybný hrubý skór subtestu Hledání symbolů.",
         {"Neúplné vyšetření – chybný hrubý skór: Hledání symbolů"}},
        {"Skládání objektů above its maximum",
         {{"HS_14_SO", "53"}},
         {"PER_SO"},
         {catalogue.subtest(14).rawScoreMessage},
         {},
         "",
         {"Neúplné vyšetření – chybný hrubý skór: Skládání objektů"}},
        {"one wrong, one not entered",
         {{"HS_2_SL", "67"}, {"HS_9_INF", ""}},
         {"VER_S", "VER_INF"},
         {catalogue.subtest(2).rawScoreMessage, catalogue.subtest(9).rawScoreMessage},
         {"VIQ", "CIQ", "IVP"},
         "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu Informace; chybný hrubý skór "
         "subtestu Slovník.",
         {"Neúplné vyšetření – chybí: Informace;", "chybný hrubý skór: Slovník"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> texts = *recordScoring(ageWhereAllReach(10), 10);
        for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
            texts[it.key()] = it.value();
        addRecord(texts);
        QStringList expected = c.ownMessages;
        if (!c.summary.isEmpty())
            expected.append(c.summary);
        // A second run finds what the examiner typed, not a 0 put in its place.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            messages.shown.clear();
            ASSERT_TRUE(evaluate());
            EXPECT_EQ(messages.shown, expected);
            for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
                EXPECT_EQ(table3().text(it.key()), it.value()) << it.key().toStdString();
            for (const Subtest& subtest : catalogue.subtests()) {
                const bool uncomputed = c.uncomputed.contains(subtest.scaledField);
                EXPECT_EQ(table3().text(subtest.scaledField),
                          uncomputed ? QString() : QStringLiteral("10"))
                    << subtest.code.toStdString();
                EXPECT_EQ(page.referenceText(subtest.number).isEmpty(), uncomputed);
            }
            for (const CompositeInfo& info : compositeInfos())
                for (const QString& field : compositeFields(info))
                    EXPECT_EQ(table3().text(field).isEmpty(), c.composites.contains(info.code))
                        << field.toStdString();
            EXPECT_EQ(page.meanPanel().totalCount, QString::number(14 - c.uncomputed.size()));
        }

        // The protocol names the wrong score apart from a missing one.
        EXPECT_EQ(incompleteExaminationNotice(missingScores(record)), c.notice);

        record.press(NavigatorButton::Post);
        for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
            EXPECT_EQ(stored(it.key()), it.value()) << it.key().toStdString();
    }
}

// Entries changed after "=" without "=" again: the raw score no longer
// matches its page. The message names both numbers and the page's "=";
// nothing is scored from it until "=" is pressed. A page with nothing
// entered, or Skládání objektů marked not administered, is not compared.
TEST_F(IncompleteRecord, RawScoreNotMatchingItsPageIsNotScoredUntilEqualsIsPressed) {
    const Catalogue& catalogue = Catalogue::instance();
    const QMap<QString, QString> scoringTen = *recordScoring(ageWhereAllReach(10), 10);
    const auto raw = [&](int subtest) {
        return scoringTen[catalogue.subtest(subtest).rawField].toInt();
    };
    // Item scores of Slovník ("2" and "1") that add up to `sum`.
    const auto slovnikItems = [](int sum) {
        QMap<QString, QString> items;
        for (int item = 1; sum > 0; ++item, sum -= 2)
            items[QStringLiteral("S_2_%1").arg(item)] =
                sum >= 2 ? QStringLiteral("2") : QStringLiteral("1");
        return items;
    };
    struct Case {
        const char* name;
        int subtest;
        QMap<QString, QString> entries; // besides the raw scores scoring 10
        QString message;                // "" when the page is not compared
        QString summary;
    };
    QMap<QString, QString> slovnikChanged = slovnikItems(raw(2));
    slovnikChanged[QStringLiteral("S_2_1")] = QStringLiteral("1");
    const QList<Case> cases{
        {"Slovník item lowered", 2, slovnikChanged,
         QStringLiteral("Hrubý skór subtestu Slovník (%1) neodpovídá skórům položek (%2). "
                        "Stiskněte „=“ na stránce Slovník.")
             .arg(raw(2))
             .arg(raw(2) - 1),
         "Nelze vypočítat VIQ, CIQ, IVP: chybný hrubý skór subtestu Slovník."},
        {"Symboly count changed",
         3,
         {{"POC_ST_3", QString::number(raw(3) + 5)}, {"POC_CH_3", "4"}},
         QStringLiteral("Hrubý skór subtestu Symboly (%1) neodpovídá zapsaným počtům (%2). "
                        "Stiskněte „=“ na stránce Symboly.")
             .arg(raw(3))
             .arg(raw(3) + 1),
         "Nelze vypočítat PIQ, CIQ, IRZ: chybný hrubý skór subtestu Symboly."},
        {"Opakování čísel part total typed over",
         8,
         {{"DOP_8", QString::number(raw(8))}, {"POZ_8", "1"}},
         QStringLiteral("Hrubý skór subtestu Opakování čísel (%1) neodpovídá skórům položek "
                        "(%2). Stiskněte tlačítka „=“ na stránce Opakování čísel.")
             .arg(raw(8))
             .arg(raw(8) + 1),
         "Nelze vypočítat VIQ, CIQ, IPP: chybný hrubý skór subtestu Opakování čísel."},
        {"Skládání objektů item chosen again",
         14,
         {{"S_14_1", "1"}},
         QStringLiteral("Hrubý skór subtestu Skládání objektů (%1) neodpovídá skórům položek "
                        "(1). Stiskněte „=“ na stránce Skládání objektů.")
             .arg(raw(14)),
         ""},
        {"Slovník items matching", 2, slovnikItems(raw(2)), "", ""},
        {"Skládání objektů not administered", 14, {{"HS_14_SO", "-1"}, {"S_14_1", "8"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> texts = scoringTen;
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
            texts[it.key()] = it.value();
        addRecord(texts);
        const Subtest& subtest = catalogue.subtest(c.subtest);
        const QString rawBefore = record.text(subtest.rawField);
        ASSERT_TRUE(evaluate());
        QStringList expected;
        if (!c.message.isEmpty())
            expected.append(c.message);
        if (!c.summary.isEmpty())
            expected.append(c.summary);
        EXPECT_EQ(messages.shown, expected);
        EXPECT_EQ(table3().text(subtest.rawField), rawBefore); // nothing rewritten
        EXPECT_EQ(table3().text(subtest.scaledField).isEmpty(), !c.message.isEmpty());
        EXPECT_EQ(missingScores(record).hasWrongScore(c.subtest), !c.message.isEmpty());
        if (c.message.isEmpty()) {
            record.press(NavigatorButton::Post);
            continue;
        }

        // "=" on the page, and the run scores what the page holds.
        RawScoreActions actions(record);
        for (const QString& handler : RawScoreActions::handlersOf(c.subtest))
            actions.run(handler);
        messages.shown.clear();
        ASSERT_TRUE(evaluate());
        EXPECT_EQ(messages.shown, QStringList());
        EXPECT_FALSE(table3().text(subtest.scaledField).isEmpty());
        record.press(NavigatorButton::Post);
    }
}

// "=" on a page with nothing entered leaves the raw score empty: the run
// reports the subtest as not entered instead of scoring a 0 nobody typed.
TEST_F(IncompleteRecord, EqualsOnAPageWithNothingEnteredMakesTheSubtestNotEntered) {
    addRecord(*recordScoring(ageWhereAllReach(10), 10));
    RawScoreActions(record).run(QStringLiteral("Label534Click")); // Informace
    EXPECT_EQ(text("HS_9_INF"), QString());
    ASSERT_TRUE(evaluate());
    EXPECT_EQ(messages.shown,
              (QStringList{Catalogue::instance().subtest(9).rawScoreMessage,
                           "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu Informace."}));
    EXPECT_EQ(text("VER_INF"), QString());
}

// "neadministrován" ticked and unticked: the score the tick replaced is
// scored again; after the tick was stored the subtest is not entered.
TEST_F(IncompleteRecord, UntickedNotAdministeredScoresTheScoreItReplacedOrNothing) {
    const int age = ageWhereAllReach(10);
    addRecord(*recordScoring(age, 10));
    const QString so = text("HS_14_SO");
    record.setNotAdministeredMark(true);
    record.setNotAdministeredMark(false);
    EXPECT_EQ(text("HS_14_SO"), so);
    ASSERT_TRUE(evaluate());
    EXPECT_EQ(messages.shown, QStringList());
    EXPECT_EQ(text("PER_SO"), QStringLiteral("10"));
    record.press(NavigatorButton::Post);

    record.setNotAdministeredMark(true);
    record.press(NavigatorButton::Post);
    record.setNotAdministeredMark(false);
    EXPECT_EQ(text("HS_14_SO"), QString());
    ASSERT_TRUE(evaluate());
    EXPECT_EQ(messages.shown, QStringList()); // Skládání objektů enters no composite
    EXPECT_EQ(text("PER_SO"), QString());
    EXPECT_FALSE(record.soNotAdministered());
    EXPECT_EQ(incompleteExaminationNotice(missingScores(record)),
              QStringList{QStringLiteral("Neúplné vyšetření – chybí: Skládání objektů")});
}

TEST_F(IncompleteRecord, MissingScoresOfTheRecordLeaveOutANotAdministeredSo) {
    addRecord({{"VEK", "30"}, {"HS_1_DO", "5"}, {"HS_14_SO", "-1"}});
    const MissingScores missing = missingScores(record);
    EXPECT_EQ(missing.subtests, (QVector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(missing.composites.size(), 7);
    EXPECT_FALSE(missing.missesSubtest(14));

    record.setText(QStringLiteral("HS_14_SO"), QString());
    EXPECT_TRUE(missingScores(record).missesSubtest(14));
    EXPECT_EQ(missingSubtestNames(missingScores(record)).last(),
              QStringLiteral("Skládání objektů"));
    // The notice breaks between names, each piece with its comma.
    const QStringList notice = incompleteExaminationNotice(missingScores(record));
    EXPECT_EQ(notice.first(), QStringLiteral("Neúplné vyšetření – chybí: Slovník,"));
    EXPECT_EQ(notice.size(), 13);
    EXPECT_EQ(notice.last(), QStringLiteral("Skládání objektů"));
}

} // namespace
