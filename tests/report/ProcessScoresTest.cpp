/*
 * Tests how the optional process scores of a record become report texts. Zapis_KUMUL_roz and
 * DigitSpanLists are pure lookups and are checked first. analyseDigitSpan and analyseSymbolOptions
 * then read the fields of an EvaluationFixture record and append any entry message to
 * messages.shown in field order. They return rows whose texts are empty for a score not given and
 * "-" for a score outside its range, and they throw UserError for text that is not an integer.
 * analyseReport is checked last, for the order in which its page 2 and page 3 analyses report.
 */
#include "report/ProcessScores.h"

#include "../evaluation/EvaluationFixture.h"
#include "core/UserError.h"
#include "report/ReportAnalyses.h"

using namespace iksa;
using namespace iksa::test;

namespace {

// A score equal to a threshold gets that threshold's exact text (15 → "50%", 2 → "1%"). Between
// two thresholds, the third threshold (here 7, "5%") decides the form: above it the lower text
// takes ">" (14 → ">25%", 8 → ">5%"), and below it the upper text takes "<" (5 → "<5%", 3 →
// "<2%"). Below the first threshold the text is "<1%", and −16 is expected to read like 16.
TEST(ProcessScores, ZapisKumulRozAtAndBetweenEveryThreshold) {
    const SymbolThresholds pairing{2, 4, 7, 9, 13, 15};
    const std::vector<std::pair<int, const char*>> pairingCases{
        {16, ">50%"}, {15, "50%"}, {14, ">25%"}, {13, "25%"}, {10, ">10%"},
        {9, "10%"},   {8, ">5%"},  {7, "5%"},    {5, "<5%"},  {4, "2%"},
        {3, "<2%"},   {2, "1%"},   {1, "<1%"},   {0, "<1%"},  {-16, ">50%"}};
    for (const auto& [score, text] : pairingCases)
        EXPECT_EQ(Zapis_KUMUL_roz(score, pairing), QString::fromLatin1(text)) << score;

    // Equal thresholds: the earlier condition decides.
    const std::vector<std::tuple<SymbolThresholds, int, const char*>> equalCases{
        {{3, 5, 6, 6, 7, 8}, 6, "10%"}, {{3, 5, 6, 6, 7, 8}, 5, "2%"},
        {{0, 0, 0, 2, 5, 8}, 0, "5%"},  {{0, 0, 0, 2, 5, 8}, 1, ">5%"},
        {{5, 5, 5, 5, 5, 5}, 5, "50%"}, {{5, 5, 5, 5, 5, 5}, 4, "<1%"}};
    // With {3,5,6,6,7,8}, a 6 meets both the "5%" and the "10%" threshold and reads "10%". With
    // {0,0,0,2,5,8}, a 0 reads "5%" and a 1 reads ">5%". With all six at 5, a 4 falls below every
    // threshold.
    for (const auto& [thresholds, score, text] : equalCases)
        EXPECT_EQ(Zapis_KUMUL_roz(score, thresholds), QString::fromLatin1(text)) << score;
}

TEST(ProcessScores, SpanListsOfTheBandWithDashOutsideTheirRange) {
    const NormSet& norms = compiledNormSet();
    const DigitSpanLists lists(norms, 16);
    // Percentages use a decimal comma. A forward span the list covers gives its value (6 →
    // "3,60"), while 0, 9, 10 and −1 lie outside the list and give "-".
    const std::vector<std::pair<int, const char*>> forward{{9, "-"}, {6, "3,60"}, {2, "100,0"},
                                                           {0, "-"}, {10, "-"},   {-1, "-"}};
    for (const auto& [span, text] : forward)
        EXPECT_EQ(lists.Zapis_KUM_proc_D(span), QString::fromLatin1(text)) << span;
    EXPECT_EQ(lists.Zapis_KUM_proc_P(6), QStringLiteral("0,71"));
    EXPECT_EQ(lists.Zapis_KUM_proc_P(1), QStringLiteral("100,0"));
    // Differences may be negative: 3 → "2,44", 0 → "72,70" and −3 → "100,0", while 7, 8, −6 and −7
    // lie outside the list and give "-".
    const std::vector<std::pair<int, const char*>> differences{
        {7, "-"}, {3, "2,44"}, {0, "72,70"}, {-3, "100,0"}, {-6, "-"}, {8, "-"}, {-7, "-"}};
    for (const auto& [difference, text] : differences)
        EXPECT_EQ(lists.Zapis_KUM_proc_ROZ(difference), QString::fromLatin1(text)) << difference;

    // Ages outside the bands use the nearest one.
    EXPECT_EQ(DigitSpanLists(norms, 15).band(), 1);
    EXPECT_EQ(DigitSpanLists(norms, 0).band(), 1);
    EXPECT_EQ(DigitSpanLists(norms, 100).band(), 9);
    EXPECT_EQ(DigitSpanLists(norms, 101).band(), 9);
}

// The subclass adds nothing; it only gives the record tests their own suite name.
class ProcessScoresRecord : public EvaluationFixture {};

// Age 17 with spans 6 and 4 gives a difference row of 6 − 4 = 2. Each cumulative text comes from
// that age's lists (difference 2 → "7,30"), and valid spans add no message.
TEST_F(ProcessScoresRecord, DigitSpanRowsAndTheirCumulativeTexts) {
    addRecord({{"VEK", "17"}, {"RAD_DOP_8", "6"}, {"RAD_DOZ_8", "4"}});
    const DigitSpanRows rows = analyseDigitSpan(record, messages, norms());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(rows.forward, QStringLiteral("6"));
    EXPECT_EQ(rows.backward, QStringLiteral("4"));
    EXPECT_EQ(rows.difference, QStringLiteral("2"));
    EXPECT_EQ(rows.forwardCumulative, QStringLiteral("3,60"));
    EXPECT_EQ(rows.backwardCumulative, QStringLiteral("41,23"));
    EXPECT_EQ(rows.differenceCumulative, QStringLiteral("7,30"));
}

// A span not given (empty or blanks) stays empty, and so does every text
// worked out from it; a typed 0 is a span like any other.
TEST_F(ProcessScoresRecord, SpansNotGivenStayEmptyWithoutAMessage) {
    struct Case {
        const char* name;
        const char* forward;
        const char* backward;
        std::array<const char*, 4> texts; // forward, backward, difference, its cumulative
    };
    const Case cases[] = {
        {"neither given", "", "", {"", "", "", ""}},
        {"blanks only", "  ", " ", {"", "", "", ""}},
        {"forward only", "6", "", {"3,60", "", "", ""}},
        {"backward only", "", "6", {"", "0,71", "", ""}},
        {"typed zeros", "0", "0", {"-", "-", "0", "72,70"}},
    };
    // Each case starts a new age-16 record and then sets the spans with setText, so blanks reach
    // the analysis as typed. The typed zeros show that 0 is accepted without a message even though
    // neither span list covers it ("-"). Their difference 0 is still looked up, giving "72,70".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addRecord({{"VEK", "16"}});
        record.setText(QStringLiteral("RAD_DOP_8"), QString::fromLatin1(c.forward));
        record.setText(QStringLiteral("RAD_DOZ_8"), QString::fromLatin1(c.backward));
        const DigitSpanRows rows = analyseDigitSpan(record, messages, norms());
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
        EXPECT_EQ(rows.forward, QString::fromLatin1(c.forward)); // printed as it stands
        EXPECT_EQ(rows.backward, QString::fromLatin1(c.backward));
        EXPECT_EQ(rows.forwardCumulative, QString::fromUtf8(c.texts[0]));
        EXPECT_EQ(rows.backwardCumulative, QString::fromUtf8(c.texts[1]));
        EXPECT_EQ(rows.difference, QString::fromUtf8(c.texts[2]));
        EXPECT_EQ(rows.differenceCumulative, QString::fromUtf8(c.texts[3]));
        // The analysis leaves the span entries as typed, blanks included.
        EXPECT_EQ(text("RAD_DOP_8"), QString::fromLatin1(c.forward));
        EXPECT_EQ(text("RAD_DOZ_8"), QString::fromLatin1(c.backward));
        record.press(NavigatorButton::Cancel);
    }
}

// A span outside 0 … the items of its part (8 forward, 7 backward) is an
// error of entry: its message, and "-" instead of a percentage.
TEST_F(ProcessScoresRecord, SpanOutsideItsRangeIsReportedAndGivesADash) {
    struct Case {
        const char* forward;
        const char* backward;
        int messages;
        std::array<const char*, 4> texts; // forward, backward, difference, its cumulative
    };
    // Spans out of range still enter the difference (12 − 2 = 10, 9 − (−2) = 11), and the
    // difference's percentage is then "-". A valid span beside a bad one keeps its own text, as
    // backward 2 → "97,82". Forward 8 and backward 7 are accepted but lie outside the lists, so
    // only their difference 1 gets a percentage.
    const Case cases[] = {
        {"12", "2", 1, {"-", "97,82", "10", "-"}}, {"8", "8", 1, {"-", "-", "0", "-"}},
        {"-1", "", 1, {"-", "", "", ""}},          {"9", "-2", 2, {"-", "-", "11", "-"}},
        {"8", "7", 0, {"-", "-", "1", "43,60"}}, // the longest spans the parts allow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << " / " << c.backward);
        addRecord({{"VEK", "16"}, {"RAD_DOP_8", c.forward}, {"RAD_DOZ_8", c.backward}});
        const DigitSpanRows rows = analyseDigitSpan(record, messages, norms());
        // QStringList(n, text) holds n copies: both spans report with the same text, once per span
        // out of range, so 9 and −2 expect the message twice.
        EXPECT_EQ(
            messages.shown,
            QStringList(c.messages, QStringLiteral("Chybná hodnota max  řady  cisel dopredu")));
        EXPECT_EQ(rows.forwardCumulative, QString::fromUtf8(c.texts[0]));
        EXPECT_EQ(rows.backwardCumulative, QString::fromUtf8(c.texts[1]));
        EXPECT_EQ(rows.difference, QString::fromUtf8(c.texts[2]));
        EXPECT_EQ(rows.differenceCumulative, QString::fromUtf8(c.texts[3]));
        EXPECT_EQ(text("RAD_DOP_8"), QString::fromLatin1(c.forward));
    }
}

TEST_F(ProcessScoresRecord, ANonNumberStopsTheAnalysisWithAConversionMessage) {
    addRecord({{"VEK", "16"}});
    record.setText(QStringLiteral("RAD_DOP_8"), QStringLiteral("x"));
    try {
        // The conversion error is thrown rather than appended to messages; its text quotes the
        // entry and names the field.
        analyseDigitSpan(record, messages, norms());
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("„x“ v poli RAD_DOP_8 není platné celé číslo."));
    }
    // The backward span, not given, says nothing and stays empty.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(text("RAD_DOZ_8"), QString());

    // Trailing letters make "7a" fail as well, and the symbol analysis throws the same way.
    record.setText(QStringLiteral("VOL_VYB_3"), QStringLiteral("7a"));
    EXPECT_THROW(analyseSymbolOptions(record, messages, norms()), UserError);
}

TEST_F(ProcessScoresRecord, SymbolOptionsCheckedInOrderWithTheirBandsThresholds) {
    // Not given: no message, nothing written, no cumulative text.
    addRecord({{"VEK", "16"}, {"C_HS_OP_3", " "}});
    const auto notGiven = analyseSymbolOptions(record, messages, norms());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(table3().state(), TableState::Browse);
    for (const SymbolOptionRow& row : notGiven) {
        SCOPED_TRACE(row.field.toStdString());
        EXPECT_EQ(row.raw.trimmed(), QString());
        EXPECT_EQ(record.text(row.field).trimmed(), QString());
        EXPECT_EQ(row.cumulative, QString());
    }

    const std::vector<
        std::tuple<const char*, std::array<const char*, 3>, std::array<const char*, 3>>>
        cases{{"16", {"15", "6", "124"}, {"50%", "10%", "50%"}},
              {"17", {"1", "9", "100"}, {"<1%", ">50%", ">10%"}},
              {"102", {"0", "0", "0"}, {"5%", "2%", "2%"}},
              {"16", {"0", "0", "0"}, {"<1%", "<1%", "<1%"}}, // typed zeros are scores
              {"16", {"", "6", ""}, {"", "10%", ""}},
              {"10", {"13", "5", "63"}, {"25%", "2%", "2%"}}};
    // Rows come back in the order PAR_3, VOL_VYB_3, C_HS_OP_3. Ages 10 and 102 still get texts
    // without a message, and the thresholds follow the age: a raw 0 reads "5%", "2%", "2%" at 102
    // but "<1%" at 16. An empty entry empties only its own row.
    for (const auto& [age, raws, texts] : cases) {
        SCOPED_TRACE(age);
        addRecord(
            {{"VEK", age}, {"PAR_3", raws[0]}, {"VOL_VYB_3", raws[1]}, {"C_HS_OP_3", raws[2]}});
        const auto rows = analyseSymbolOptions(record, messages, norms());
        EXPECT_TRUE(messages.shown.isEmpty());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i].raw, QString::fromLatin1(raws[i]));
            EXPECT_EQ(rows[i].cumulative, QString::fromLatin1(texts[i])) << i;
        }
    }

    // Beyond the maxima 18, 9 and 133, or below 0: the message of the
    // procedure and no percentage.
    addRecord({{"VEK", "16"}, {"PAR_3", "19"}, {"VOL_VYB_3", "-1"}, {"C_HS_OP_3", "133"}});
    // 133 is the copying maximum itself, so it is accepted and reads ">50%", while 19 and −1 are
    // reported in field order.
    const auto outside = analyseSymbolOptions(record, messages, norms());
    EXPECT_EQ(messages.shown, (QStringList{"Chybná hodnota 3.Symboly párování",
                                           "Chybná hodnota 3.Symboly  Volné vybavení"}));
    EXPECT_EQ(outside[0].cumulative, QStringLiteral("-"));
    EXPECT_EQ(outside[1].cumulative, QStringLiteral("-"));
    EXPECT_EQ(outside[2].cumulative, QStringLiteral(">50%"));
    messages.shown.clear();
    record.setText(QStringLiteral("C_HS_OP_3"), QStringLiteral("134"));
    // PAR_3 and VOL_VYB_3 still hold 19 and −1, so their messages come first again and the copying
    // message is the third, at index 2.
    EXPECT_EQ(analyseSymbolOptions(record, messages, norms())[2].cumulative, QStringLiteral("-"));
    EXPECT_EQ(messages.shown.value(2), QStringLiteral("Chybná 3.Symboly  opis HS"));
}

TEST_F(ProcessScoresRecord, ReportAnalysesInPageOrder) {
    QMap<QString, QString> texts = *recordScoring(ageWhereAllReach(10), 10);
    texts[QStringLiteral("RAD_DOP_8")] = QStringLiteral("5");
    texts[QStringLiteral("RAD_DOZ_8")] = QStringLiteral("9");
    texts[QStringLiteral("VOL_VYB_3")] = QStringLiteral("10");
    addRecord(texts);
    // Both asserts ensure that every message checked below comes from analyseReport alone.
    ASSERT_TRUE(evaluate());
    ASSERT_TRUE(messages.shown.isEmpty());
    const ReportAnalyses all = analyseReport(record, options, page, messages, norms());
    // Page 2's procedures before page 3's spans; the procedures not given
    // say nothing.
    EXPECT_EQ(messages.shown, (QStringList{"Chybná hodnota 3.Symboly  Volné vybavení",
                                           "Chybná hodnota max  řady  cisel dopredu"}));
    EXPECT_EQ(all.symbolOptions[0].cumulative, QString());
    EXPECT_EQ(all.meanPanel.overallMean, QStringLiteral("10.00"));
    EXPECT_EQ(all.strengths.rows[0].deviation, QStringLiteral(" 0.00"));
    // 5 − 9 is written as "-4" although the backward 9 exceeds 7 and is reported.
    EXPECT_EQ(all.digitSpan.difference, QStringLiteral("-4"));
    ASSERT_TRUE(all.comparisons);
    EXPECT_EQ((*all.comparisons)[0].difference, QStringLiteral("0"));

    // Page 3 refuses an age outside 16 … 100 after the digit span.
    messages.shown.clear();
    // Only the age changes, with no new evaluation. The two earlier messages repeat, the age
    // message follows the digit-span one, and comparisons comes back empty.
    record.setText(QStringLiteral("VEK"), QStringLiteral("101"));
    const ReportAnalyses refused = analyseReport(record, options, page, messages, norms());
    EXPECT_FALSE(refused.comparisons);
    EXPECT_EQ(messages.shown,
              (QStringList{"Chybná hodnota 3.Symboly  Volné vybavení",
                           "Chybná hodnota max  řady  cisel dopredu",
                           "Není zadaný věk v intervalu 16..100 let! /nebo nejsou data uložena/"}));
}

} // namespace
