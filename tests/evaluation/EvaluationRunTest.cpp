/*
 * Calls EvaluationRun::Button2Click directly on real tables set up by EvaluationFixture. Each test
 * adds a record, runs the evaluation and inspects the shown messages, Table3's record buffer and
 * state, and the page's reference texts and mean panel. A successful run leaves Table3 in Edit
 * with the results only in the buffer, and a refused run leaves it in Browse. A test that adds
 * several records therefore posts each one before adding the next, and the files change only when
 * a test posts.
 */
#include "EvaluationFixture.h"
#include "evaluation/NormLookup.h"

#include <QDir>

using namespace iksa;
using namespace iksa::test;

namespace {

// Every text of Table3's record buffer.
QStringList bufferTexts(const Table& table) {
    // Collects every column's text in schema order, so comparing two snapshots detects a change in
    // any field.
    QStringList texts;
    for (const ColumnDef& column : table.schema().columns)
        texts.append(table.text(column.name));
    return texts;
}

// The scaled-score fields in the order EvaluationOptions gives them. The tests look up a subtest's
// position with indexOf.
QStringList scaledFields() {
    return EvaluationOptions::markedFields();
}

class EvaluationRunTest : public EvaluationFixture {};

TEST_F(EvaluationRunTest, AgeOutsideSixteenToHundredOnlyShowsTheMessage) {
    // Ages 15 and 101 and an empty age all fall outside 16..100.
    for (const QString& age : {QStringLiteral("15"), QStringLiteral("101"), QString()}) {
        SCOPED_TRACE(age.toStdString());
        addRecord({{"VEK", age}, {"HS_1_DO", "0"}, {"HS_2_SL", "99"}});
        const QStringList before = bufferTexts(table3());
        // A reference text set before the run lets the test prove that a refused run leaves the
        // page untouched.
        page.setReferenceText(1, QStringLiteral("7"));

        EXPECT_FALSE(evaluate());
        EXPECT_EQ(messages.shown, QStringList{EvaluationRun::ageMessage()});
        EXPECT_EQ(EvaluationRun::ageMessage(),
                  QStringLiteral("Není zadaný věk v intervalu 16..100 let!"));
        // The refusal must not put the table into Edit or change any buffer text.
        EXPECT_EQ(table3().state(), TableState::Browse);
        EXPECT_EQ(bufferTexts(table3()), before);
        EXPECT_EQ(page.referenceText(1), QStringLiteral("7"));
    }
}

// With no record at all, the missing age is what stops the run.
TEST_F(EvaluationRunTest, EmptyTablesOnlyShowTheAgeMessage) {
    EXPECT_FALSE(evaluate());
    EXPECT_EQ(messages.shown, QStringList{EvaluationRun::ageMessage()});
    EXPECT_EQ(table3().state(), TableState::Browse);
}

TEST_F(EvaluationRunTest, AgesSixteenSixtyAndHundredAreEvaluatedSixtyAndHundredAlike) {
    const QMap<QString, QString> raws{{"HS_1_DO", "12"},   {"HS_2_SL", "30"},   {"HS_3_CSK", "60"},
                                      {"HS_4_POD", "15"},  {"HS_5_KOS", "30"},  {"HS_6_POC", "10"},
                                      {"HS_7_MAT", "12"},  {"HS_8_OPA", "14"},  {"HS_9_INF", "12"},
                                      {"HS_10_ROB", "10"}, {"HS_11_POR", "15"}, {"HS_12_HS", "25"},
                                      {"HS_13_RPC", "9"},  {"HS_14_SO", "25"}};
    QMap<QString, QStringList> scaledByAge;
    for (const QString& age : {QStringLiteral("16"), QStringLiteral("60"), QStringLiteral("100")}) {
        QMap<QString, QString> texts = raws;
        texts[QStringLiteral("VEK")] = age;
        addRecord(texts);
        // A successful run returns true, shows no message and leaves Table3 in Edit.
        ASSERT_TRUE(evaluate()) << age.toStdString();
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_EQ(table3().state(), TableState::Edit);
        QStringList scaled;
        for (const QString& field : scaledFields())
            scaled.append(table3().text(field));
        scaledByAge[age] = scaled;
        // Posts the edit so that the next addRecord can insert a new record.
        record.press(NavigatorButton::Post);
    }
    // Ages 60 and 100 give identical scaled scores, so both use the same norms.
    EXPECT_EQ(scaledByAge["60"], scaledByAge["100"]);
    // The scaled scores come from the tables of the examinee's band.
    const Catalogue& catalogue = Catalogue::instance();
    for (int subtest = 1; subtest <= 14; ++subtest) {
        const Subtest& info = catalogue.subtest(subtest);
        // Age 16 uses band 1's tables, and each scaled field must match the lookup of its own raw
        // score.
        EXPECT_EQ(scaledByAge["16"][scaledFields().indexOf(info.scaledField)],
                  QString::number(*NormLookup(norms()).Prevod_HS(TableSet::band(1), subtest,
                                                                 raws[info.rawField].toInt())))
            << info.code.toStdString();
    }
}

TEST_F(EvaluationRunTest, AllScaledScoresTenGiveTheSumsAndTheirCompositeRows) {
    // Picks an age band whose tables can produce a scaled 10 in every subtest, so the
    // recordScoring dereference below is valid.
    const int age = ageWhereAllReach(10);
    addRecord(*recordScoring(age, 10));
    ASSERT_TRUE(evaluate());
    EXPECT_TRUE(messages.shown.isEmpty());

    for (const QString& field : scaledFields())
        EXPECT_EQ(table3().text(field), QStringLiteral("10")) << field.toStdString();
    // With every scaled score at 10, each sum is 10 × the number of subtests: VER 6 → 60, PER 5 →
    // 50, CIQ 11 → 110, the indexes 3 → 30, and RZ 2 → 20.
    const QMap<QString, QString> sums{{"VER_SVS", "60"}, {"PER_SVS", "50"}, {"CIQ_SVS", "110"},
                                      {"VP_SVS", "30"},  {"PU_SVS", "30"},  {"PP_SVS", "30"},
                                      {"RZ_SVS", "20"}};
    for (auto it = sums.begin(); it != sums.end(); ++it)
        EXPECT_EQ(table3().text(it.key()), it.value()) << it.key().toStdString();

    const NormLookup lookup(norms());
    for (const CompositeInfo& info : compositeInfos()) {
        const QString code = info.code;
        // Each composite row is looked up by its sum, the composite's subtest count × 10.
        const CompositeRow row = *lookup.Prevod_SVS(info.composite, info.scaledScores() * 10);
        EXPECT_EQ(table3().text(code + "_IQ_IS"), QString::number(row.score));
        EXPECT_EQ(table3().text(code + "_PER"), row.percentile);
        EXPECT_EQ(table3().text(code + "_IS_90"), row.ci90);
        EXPECT_EQ(table3().text(code + "_IS_95"), row.ci95);
    }
    // The reference column from the reference group's tables.
    const Catalogue& catalogue = Catalogue::instance();
    for (int subtest = 1; subtest <= 14; ++subtest)
        EXPECT_EQ(page.referenceText(subtest),
                  QString::number(
                      *lookup.Prevod_HS(TableSet::reference(), subtest,
                                        table3().integer(catalogue.subtest(subtest).rawField))));

    // The run ends with the subtest means of all fourteen marked cells.
    EXPECT_EQ(page.meanPanel().verbalSum, QStringLiteral("70"));
    EXPECT_EQ(page.meanPanel().totalCount, QStringLiteral("14"));
    EXPECT_EQ(page.meanPanel().overallMean, QStringLiteral("10.00"));

    // Results reach the file when the record is posted.
    record.press(NavigatorButton::Post);
    // A second DataModule opened read-only reads the files, so it sees only what the Post wrote.
    DataModule reopened;
    RecordingMessages quiet;
    reopened.open(tmp.dir(), quiet, DataModule::Access::ReadOnly);
    EXPECT_EQ(reopened.table3().text(QStringLiteral("CIQ_SVS")), QStringLiteral("110"));
}

TEST_F(EvaluationRunTest, AllZeroRecordGivesThirteenMessagesInOrderThenLowestEntries) {
    // Raw scores 1 … 13 typed as 0 are real scores; SO 0 is not reported.
    QMap<QString, QString> texts{{"VEK", "30"}};
    for (const Subtest& subtest : Catalogue::instance().subtests())
        texts[subtest.rawField] = QStringLiteral("0");
    addRecord(texts);
    ASSERT_TRUE(evaluate());

    QStringList expected;
    for (int subtest = 1; subtest <= 13; ++subtest)
        expected.append(Catalogue::instance().subtest(subtest).rawScoreMessage);
    EXPECT_EQ(messages.shown, expected);
    // Expected texts are compared exactly, including the extra spaces in the catalogue's messages.
    EXPECT_EQ(messages.shown[0], QStringLiteral("Chybná hodnota HS  Doplňování obrázků "));
    EXPECT_EQ(messages.shown[12], QStringLiteral("Chybná hodnota HS (Řazen písmen a čísel  "));

    const Catalogue& catalogue = Catalogue::instance();
    for (int subtest = 1; subtest <= 13; ++subtest)
        EXPECT_EQ(table3().text(catalogue.subtest(subtest).rawField), QStringLiteral("0"));
    for (const QString& field : scaledFields())
        EXPECT_EQ(table3().text(field), QStringLiteral("1")) << field.toStdString();
    EXPECT_EQ(text("VER_SVS"), QStringLiteral("6"));
    EXPECT_EQ(text("CIQ_SVS"), QStringLiteral("11"));
    EXPECT_EQ(text("RZ_SVS"), QStringLiteral("2"));

    record.press(NavigatorButton::Post);
    // The zero survives posting and is stored as "0", not as an empty value.
    EXPECT_EQ(table3().storedText(1, table3().fieldIndex(QStringLiteral("HS_1_DO"))),
              QStringLiteral("0"));
}

TEST_F(EvaluationRunTest, MaximumPassesAndMaximumPlusOneIsReportedKeptAndNotScored) {
    const Catalogue& catalogue = Catalogue::instance();
    // Age 27 falls in band 4, whose tables give the expected maximum scaled scores.
    const TableSet band = TableSet::band(4);
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        QMap<QString, QString> texts{{"VEK", "27"}};
        for (const Subtest& subtest : catalogue.subtests())
            texts[subtest.rawField] = QString::number(subtest.maximum + extra);
        addRecord(texts);
        ASSERT_TRUE(evaluate());

        // Above the maximum: each subtest's message, then what could not be
        // computed from them.
        QStringList expected;
        QStringList names;
        // Only the extra == 1 pass builds messages. All fourteen subtests are reported, but
        // subtest 14 is left out of the names in the summary.
        for (int subtest = 1; extra == 1 && subtest <= 14; ++subtest) {
            expected.append(catalogue.subtest(subtest).rawScoreMessage);
            if (subtest < 14)
                names.append(catalogue.subtest(subtest).name);
        }
        if (extra == 1)
            expected.append("Nelze vypočítat VIQ, PIQ, CIQ, IVP, IPU, IPP, IRZ: chybný hrubý skór "
                            "subtestů " +
                            names.join(", ") + ".");
        EXPECT_EQ(messages.shown, expected);
        for (const Subtest& subtest : catalogue.subtests()) {
            const NormTable& table = norms().table(band, subtest.number);
            // The typed score stays as it is, for the examiner to correct.
            EXPECT_EQ(table3().text(subtest.rawField), QString::number(subtest.maximum + extra));
            // At the maximum, the scaled score is the last entry of the band's table. One above
            // it, nothing is scored.
            EXPECT_EQ(table3().text(subtest.scaledField),
                      extra == 0 ? QString::number(table.last().scaled) : QString())
                << subtest.code.toStdString();
            EXPECT_EQ(page.referenceText(subtest.number).isEmpty(), extra == 1);
        }
        for (const CompositeInfo& info : compositeInfos()) {
            EXPECT_EQ(table3().text(info.sumField).isEmpty(), extra == 1);
            EXPECT_EQ(table3().text(info.scoreField).isEmpty(), extra == 1);
        }
        record.press(NavigatorButton::Post);
        // Slovník's maximum is 66, so the stored text is 66 or 67. The typed score is stored
        // unchanged.
        EXPECT_EQ(table3().storedText(table3().recNo(), table3().fieldIndex("HS_2_SL")),
                  QString::number(66 + extra));
    }
    EXPECT_EQ(Catalogue::instance().subtest(14).rawScoreMessage,
              QStringLiteral("Chybná hodnota HS (Skládání objektů)"));
}

TEST_F(EvaluationRunTest, SkladaniObjektuMinusOneIsNotAdministeredAndZeroIsShown) {
    // Starts from a record with scaled 10 everywhere, then marks subtest 14 as not administered
    // with -1.
    QMap<QString, QString> texts = *recordScoring(ageWhereAllReach(10), 10);
    texts[QStringLiteral("HS_14_SO")] = QStringLiteral("-1");
    addRecord(texts);
    ASSERT_TRUE(evaluate());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(record.soNotAdministered());
    // The record reports the mark, which hides the subtest-14 cells, through the soMarkRead signal
    // caught by the fixture.
    EXPECT_EQ(soMarkRead, true); // the SO cells hidden
    EXPECT_EQ(text("PER_SO"), QStringLiteral("0"));
    // PER_SVS stays 50 in both passes, so subtest 14 is not part of that sum.
    EXPECT_EQ(text("PER_SVS"), QStringLiteral("50"));
    EXPECT_EQ(page.referenceText(14), QString());
    // SO leaves the performance mean while it is not administered.
    EXPECT_EQ(page.meanPanel().performanceCount, QStringLiteral("6"));

    // Changing -1 to 0 clears the mark, and subtest 14 then scores the lowest scaled score, 1.
    record.setText(QStringLiteral("HS_14_SO"), QStringLiteral("0"));
    ASSERT_TRUE(evaluate());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(record.soNotAdministered());
    EXPECT_EQ(soMarkRead, false); // the SO cells shown
    EXPECT_EQ(text("PER_SO"), QStringLiteral("1"));
    EXPECT_EQ(page.referenceText(14), QStringLiteral("1"));
    EXPECT_EQ(text("PER_SVS"), QStringLiteral("50"));
}

TEST_F(EvaluationRunTest, RawScoresOutsideTheirRangeAreNotScoredSoBelowItsFirstEntryIs) {
    // Band 35–44: SO 0 … 7 lie in the subtest's range but below the table's
    // first entry (raw 8), whose scaled score is the lowest: they score it
    // too. A negative score other than SO's −1 passes the check without a
    // message but has no scaled score; SO above the maximum has its message.
    const NormEntry soFirst = NormLookup(norms()).lowestEntry(TableSet::band(6), 14);
    // Preconditions for the traced cases: in band 6, subtest 14's table starts at raw 8 with
    // scaled score 1.
    ASSERT_EQ(soFirst.first, 8);
    ASSERT_EQ(soFirst.scaled, 1);
    const QString doNotScored =
        QStringLiteral("Nelze vypočítat PIQ, CIQ, IPU: chybný hrubý skór subtestu Doplňování "
                       "obrázků.");
    // 0 and 7 lie in range but below raw 8, so they score 1. 53 is above the maximum of 52 and
    // gets its message. -5 has no message and no score.
    for (const int soRaw : {0, 7, 53, -5}) {
        SCOPED_TRACE(soRaw);
        QMap<QString, QString> texts = *recordScoring(ageWhereAllReach(10), 10);
        // Overrides the age with 40, band 6, to match soFirst. The raw scores were chosen for
        // another band, and only their being valid matters here.
        texts[QStringLiteral("VEK")] = QStringLiteral("40");
        // A negative Doplňování score raises no message of its own, but leaves PER_DO and the
        // composites built on it uncomputed, which gives the one summary line.
        texts[QStringLiteral("HS_1_DO")] = QStringLiteral("-3");
        texts[QStringLiteral("HS_14_SO")] = QString::number(soRaw);
        addRecord(texts);
        ASSERT_TRUE(evaluate());
        EXPECT_EQ(messages.shown,
                  soRaw > 52 ? (QStringList{Catalogue::instance().subtest(14).rawScoreMessage,
                                            doNotScored})
                             : QStringList{doNotScored});
        EXPECT_EQ(text("HS_1_DO"), QStringLiteral("-3"));
        EXPECT_EQ(text("PER_DO"), QString());
        EXPECT_EQ(text("PU_SVS"), QString());
        EXPECT_FALSE(text("VER_SVS").isEmpty());
        EXPECT_EQ(text("HS_14_SO"), QString::number(soRaw));
        const bool inRange = soRaw >= 0 && soRaw <= 52;
        EXPECT_EQ(text("PER_SO"), inRange ? QString::number(soFirst.scaled) : QString());
        EXPECT_EQ(page.referenceText(14).isEmpty(), !inRange);
        record.press(NavigatorButton::Post);
    }
}

TEST_F(EvaluationRunTest, RunWritesTheResultFieldsIntoTheBufferOnly) {
    QMap<QString, QString> texts{{"VEK", "45"}};
    for (const Subtest& subtest : Catalogue::instance().subtests())
        texts[subtest.rawField] = QString::number(subtest.maximum);
    texts[QStringLiteral("HS_1_DO")] = QStringLiteral("40");
    // HS_2_SL typed as 0 is written back by the run, which is why it heads writtenFields.
    texts[QStringLiteral("HS_2_SL")] = QStringLiteral("0");
    addRecord(texts);
    EvaluationRun run(record, options, page, messages);
    ASSERT_TRUE(run.Button2Click());
    const QStringList written = run.writtenFields();
    // The 0 put on the page, then the results; the score above the maximum
    // is kept as typed.
    EXPECT_EQ(written.size(), 1 + 14 + 7 + 28);
    EXPECT_EQ(written.first(), QStringLiteral("HS_2_SL"));
    EXPECT_EQ(written.mid(1, 2), (QStringList{"VER_S", "VER_PO"}));
    EXPECT_EQ(written.last(), QStringLiteral("IRZ_IS_95"));
    EXPECT_EQ(text("HS_1_DO"), QStringLiteral("40"));

    // Nothing was stored: a cancel brings the record back.
    record.press(NavigatorButton::Cancel);
    EXPECT_EQ(text("HS_1_DO"), QStringLiteral("40"));
    EXPECT_EQ(text("VER_SVS"), QString());
}

} // namespace
