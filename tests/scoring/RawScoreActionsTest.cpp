/*
 * Tests that RawScoreActions, run by handler name over the fixture's record, writes each subtest's
 * raw-score fields by its own rule. Each table row inserts a fresh record, stores texts, runs one
 * handler and checks the resulting texts, whether any written field was reported and whether the
 * tables went into editing. rawScoreFromPage is checked to predict, without writing or starting
 * editing, what running handlersOf in order writes. Counts that are not whole numbers must throw
 * UserError before the raw field changes, and the handler list is checked for its size and order.
 */
#include "scoring/RawScoreActions.h"

#include "RecordFixture.h"
#include "core/UserError.h"
#include "scoring/Catalogue.h"

#include <optional>
#include <vector>

using namespace iksa;
using iksa::test::RecordFixture;

namespace {

// RecordFixture is built before this member, so `record` already exists when the actions are bound
// to it.
class RawScoreActionsTest : public RecordFixture {
protected:
    RawScoreActions actions{record};
};

using Texts = RecordFixture::Texts;

struct Case {
    const char* name;
    const char* handler;
    Texts stored;   // the record's texts before the action
    Texts expected; // texts after it; an action that writes nothing keeps them
    // True when run must report at least one written field, and when every table must be editing
    // afterwards rather than browsing.
    bool writes;
};

// The expected values follow from the stored texts: SO 8+12+11+10+11 = 52, CSK 50−3 = 47, HS 10−12
// = −2, OPA total 4+5 = 9. The RPC row recomputes item scores 1 (trials 1, 0), 3 (trials 1, 1, 1)
// and 0 (trial 0), while S_13_2 without trials keeps 3 but adds nothing, so the total is 1+3+0 =
// 4.
const Case cases[] = {
    {"empty page leaves the raw score empty", "Label507Click", {}, {{"HS_1_DO", ""}}, false},
    {"empty page empties an earlier raw score",
     "Label507Click",
     {{"HS_1_DO", "7"}},
     {{"HS_1_DO", ""}},
     true},
    {"scores of 0 are entered", "Label507Click", {{"S_1_1", "0"}}, {{"HS_1_DO", "0"}}, true},
    {"SL from its start item, nothing credited below it",
     "Label508Click",
     {{"S_2_4", "2"}, {"S_2_5", "1"}},
     {{"HS_2_SL", "3"}},
     true},
    {"DO counts 1 only",
     "Label507Click",
     {{"S_1_1", "1"}, {"S_1_2", "2"}, {"S_1_3", "0"}, {"S_1_25", "1"}},
     {{"HS_1_DO", "2"}},
     true},
    {"SL 2, 1, 0, empty",
     "Label508Click",
     {{"S_2_1", "2"}, {"S_2_2", "1"}, {"S_2_3", "0"}},
     {{"HS_2_SL", "3"}},
     true},
    {"POD 2 counts on its page",
     "Label520Click",
     {{"S_4_1", "1"}, {"S_4_6", "2"}, {"S_4_19", "2"}},
     {{"HS_4_POD", "5"}},
     true},
    {"KOS chosen values within their check",
     "Label521Click",
     {{"S_5_1", "2"}, {"S_5_2", "1"}, {"S_5_3", "3"}, {"S_5_6", "7"}, {"S_5_14", "7"}},
     {{"HS_5_KOS", "17"}},
     true},
    {"POC typed and chosen",
     "Label526Click",
     {{"S_6_1", "1"}, {"S_6_6", "2"}, {"S_6_18", "1"}, {"S_6_19", "2"}, {"S_6_20", "3"}},
     {{"HS_6_POC", "4"}},
     true},
    {"MAT 2 counts nothing",
     "Label530Click",
     {{"S_7_1", "1"}, {"S_7_2", "2"}, {"S_7_26", "1"}},
     {{"HS_7_MAT", "2"}},
     true},
    {"INF", "Label534Click", {{"S_9_1", "1"}, {"S_9_28", "1"}}, {{"HS_9_INF", "2"}}, true},
    {"ROB rows and their checks",
     "Label300Click",
     {{"S_10_1", "2"}, {"S_10_1_2", "1"}, {"S_10_5", "7"}, {"S_10_6", "7"}, {"S_10_11", "2"}},
     {{"HS_10_ROB", "12"}},
     true},
    {"POR", "Label536Click", {{"S_11_1", "1"}, {"S_11_4", "2"}}, {{"HS_11_POR", "3"}}, true},
    {"SO sum replaces not administered",
     "Label538Click",
     {{"HS_14_SO", "-1"},
      {"S_14_1", "8"},
      {"S_14_2", "12"},
      {"S_14_3", "11"},
      {"S_14_4", "10"},
      {"S_14_5", "11"}},
     {{"HS_14_SO", "52"}},
     true},
    {"SO empty page keeps not administered",
     "Label538Click",
     {{"HS_14_SO", "-1"}},
     {{"HS_14_SO", "-1"}},
     false},
    {"SO empty page empties its sum",
     "Label538Click",
     {{"HS_14_SO", "13"}},
     {{"HS_14_SO", ""}},
     true},
    {"CSK filled equals wrong",
     "Label544Click",
     {{"POC_ST_3", "50"}, {"POC_CH_3", "50"}, {"HS_3_CSK", "7"}},
     {{"HS_3_CSK", "7"}},
     false},
    {"CSK filled below wrong",
     "Label544Click",
     {{"POC_ST_3", "3"}, {"POC_CH_3", "50"}},
     {{"HS_3_CSK", ""}},
     false},
    {"CSK without wrong", "Label544Click", {{"POC_ST_3", "50"}}, {{"HS_3_CSK", ""}}, false},
    {"CSK 50 and 3",
     "Label544Click",
     {{"POC_ST_3", "50"}, {"POC_CH_3", "3"}, {"HS_3_CSK", "7"}},
     {{"HS_3_CSK", "47"}},
     true},
    {"HS goes negative",
     "Button20Click",
     {{"POC_SP_12", "10"}, {"POC_NE_12", "12"}},
     {{"HS_12_HS", "-2"}},
     true},
    {"HS without correct",
     "Button20Click",
     {{"POC_NE_12", "12"}, {"HS_12_HS", "5"}},
     {{"HS_12_HS", "5"}},
     false},
    {"OPA forward stops at the first 0",
     "Label531Click",
     {{"SD_8_1", "2"}, {"SD_8_2", "1"}, {"SD_8_3", "1"}, {"SD_8_4", "0"}, {"SD_8_6", "2"}},
     {{"DOP_8", "6"}, {"RAD_DOP_8", "3"}},
     true},
    {"OPA forward without 0",
     "Label531Click",
     {{"SD_8_1", "2"}, {"SD_8_3", "1"}},
     {{"DOP_8", "3"}, {"RAD_DOP_8", "8"}},
     true},
    {"OPA forward first item 0",
     "Label531Click",
     {{"SD_8_1", "0"}, {"SD_8_2", "2"}},
     {{"DOP_8", "2"}, {"RAD_DOP_8", "0"}},
     true},
    {"OPA backward",
     "Label532Click",
     {{"SP_8_1", "1"}, {"SP_8_2", "1"}, {"SP_8_4", "2"}, {"SP_8_5", "0"}, {"SP_8_7", "2"}},
     {{"POZ_8", "6"}, {"RAD_DOZ_8", "4"}},
     true},
    {"OPA backward empty", "Label532Click", {}, {{"POZ_8", ""}, {"RAD_DOZ_8", ""}}, false},
    {"OPA forward empty keeps a typed total",
     "Label531Click",
     {{"DOP_8", "5"}, {"RAD_DOP_8", "3"}},
     {{"DOP_8", "5"}, {"RAD_DOP_8", "3"}},
     false},
    {"OPA total from the stored parts",
     "Label533Click",
     {{"DOP_8", "4"}, {"POZ_8", "5"}, {"SD_8_1", "2"}},
     {{"HS_8_OPA", "9"}},
     true},
    {"OPA total without backward",
     "Label533Click",
     {{"DOP_8", "4"}, {"HS_8_OPA", "3"}},
     {{"HS_8_OPA", "3"}},
     false},
    {"OPA total with both parts empty",
     "Label533Click",
     {{"HS_8_OPA", "9"}},
     {{"HS_8_OPA", ""}},
     true},
    {"RPC counts the passed trials",
     "Label537Click",
     {{"SP_13_1_1", "1"},
      {"SP_13_1_2", "0"},
      {"S_13_1", "3"},
      {"S_13_2", "3"}, // no trials: keeps its score, adds nothing
      {"SP_13_3_1", "1"},
      {"SP_13_3_2", "1"},
      {"SP_13_3_3", "1"},
      {"SP_13_7_2", "0"},
      {"S_13_7", "2"}},
     {{"S_13_1", "1"}, {"S_13_2", "3"}, {"S_13_3", "3"}, {"S_13_7", "0"}, {"HS_13_RPC", "4"}},
     true},
    {"RPC without any trial",
     "Label537Click",
     {{"S_13_2", "3"}, {"HS_13_RPC", "5"}},
     {{"S_13_2", "3"}, {"HS_13_RPC", ""}},
     true},
};

} // namespace

TEST_F(RawScoreActionsTest, EachActionByItsRule) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per case keeps texts of earlier cases out of this one.
        record.press(NavigatorButton::Insert);
        store(c.stored);
        // Starting from browsing means any editing seen after run was caused by the action itself.
        ASSERT_TRUE(allBrowsing());

        // The returned list names the fields the action wrote; it is empty when nothing was
        // written.
        const QStringList written = actions.run(QString::fromLatin1(c.handler));

        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(text(field), QString::fromLatin1(value)) << field;
        EXPECT_EQ(!written.isEmpty(), c.writes);
        // Writing goes through the edit protocol; an action that writes nothing
        // leaves the record as it was.
        EXPECT_EQ(allEditing(), c.writes);
        EXPECT_EQ(allBrowsing(), !c.writes);
        // Posting stores the case and returns the tables to browsing, so the next case's Insert
        // starts clean.
        record.press(NavigatorButton::Post);
    }
}

TEST_F(RawScoreActionsTest, ReportsTheFieldsItWrote) {
    store({{"SP_13_2_1", "1"}, {"SD_8_1", "1"}});
    // QStringList equality also checks order: the item score recomputed from its single trial
    // comes before the subtest total. Button20Click has no HS counts here, so it writes nothing
    // and reports an empty list.
    EXPECT_EQ(actions.run(QStringLiteral("Label537Click")), (QStringList{"S_13_2", "HS_13_RPC"}));
    EXPECT_EQ(actions.run(QStringLiteral("Label531Click")), (QStringList{"DOP_8", "RAD_DOP_8"}));
    EXPECT_TRUE(actions.run(QStringLiteral("Button20Click")).isEmpty());
}

// What "=" would write, worked out without writing: the same raw score the
// buttons write when pressed in page order; none where the page gives none.
TEST_F(RawScoreActionsTest, RawScoreFromPageIsWhatEqualsWritesAndWritesNothing) {
    struct Planned {
        const char* name;
        int subtest;
        Texts stored;
        // Empty where the page yields no raw score, for example when only the raw field itself is
        // typed.
        std::optional<int> raw;
    };
    // Worked values: KOS 2+6 = 8; OPA with both parts from items takes SD 2+1 = 3 and SP 1, giving
    // 4 and ignoring the typed 9s; with the backward total typed it takes 3 + 4 = 7.
    const Planned cases[] = {
        {"DO items", 1, {{"S_1_1", "1"}, {"S_1_2", "1"}, {"S_1_3", "0"}, {"HS_1_DO", "9"}}, 2},
        {"DO nothing entered, raw typed", 1, {{"HS_1_DO", "9"}}, std::nullopt},
        {"KOS chosen", 5, {{"S_5_1", "2"}, {"S_5_7", "6"}}, 8},
        {"OPA both parts from items",
         8,
         {{"SD_8_1", "2"}, {"SD_8_2", "1"}, {"SP_8_1", "1"}, {"DOP_8", "9"}, {"POZ_8", "9"}},
         4},
        {"OPA backward total typed", 8, {{"SD_8_1", "2"}, {"SD_8_2", "1"}, {"POZ_8", "4"}}, 7},
        {"OPA backward missing", 8, {{"SD_8_1", "2"}, {"HS_8_OPA", "5"}}, std::nullopt},
        {"OPA part totals typed", 8, {{"DOP_8", "4"}, {"POZ_8", "5"}}, 9},
        {"CSK", 3, {{"POC_ST_3", "50"}, {"POC_CH_3", "3"}}, 47},
        {"CSK filled equals wrong", 3, {{"POC_ST_3", "50"}, {"POC_CH_3", "50"}}, std::nullopt},
        {"HS negative", 12, {{"POC_SP_12", "10"}, {"POC_NE_12", "12"}}, -2},
        {"HS count not a number", 12, {{"POC_SP_12", "10"}, {"POC_NE_12", "-"}}, std::nullopt},
        {"RPC trials", 13, {{"SP_13_1_1", "1"}, {"SP_13_1_2", "1"}, {"SP_13_2_1", "0"}}, 2},
        {"RPC item scores alone", 13, {{"S_13_1", "3"}}, std::nullopt},
        {"SO marked, items chosen",
         14,
         {{"HS_14_SO", "-1"}, {"S_14_1", "8"}, {"S_14_2", "12"}},
         20},
    };
    for (const Planned& c : cases) {
        SCOPED_TRACE(c.name);
        record.press(NavigatorButton::Insert);
        // Posting the blank record first means the texts below are typed into the buffer of a
        // stored record, and rawScoreFromPage must read them from there.
        record.press(NavigatorButton::Post);
        for (const auto& [field, value] : c.stored) // typed, not stored
            record.setText(QString::fromLatin1(field), QString::fromLatin1(value));
        const QString rawField = Catalogue::instance().subtest(c.subtest).rawField;
        const QString before = record.text(rawField);
        // Snapshot taken so the check below can show that computing the raw score did not put
        // table1 into editing.
        const TableState table1 = data.table1().state();

        EXPECT_EQ(RawScoreActions::rawScoreFromPage(record, c.subtest), c.raw);
        EXPECT_EQ(data.table1().state(), table1); // not put into editing
        EXPECT_EQ(record.text(rawField), before);

        // Only where a raw score exists: running every handler of the subtest in page order must
        // write exactly that number.
        if (c.raw) {
            for (const QString& handler : RawScoreActions::handlersOf(c.subtest))
                actions.run(handler);
            EXPECT_EQ(record.text(rawField), QString::number(*c.raw));
        }
        // Cancel drops both the typed texts and the handlers' writes before the next case.
        record.press(NavigatorButton::Cancel);
    }
}

// A count that is not a whole number stops the action before anything is
// written; HS and the OPA total have entered editing by then, CSK has not.
TEST_F(RawScoreActionsTest, CountThatIsNotAWholeNumber) {
    struct Failure {
        const char* handler;
        Texts typed;
        const char* raw;
        bool editing;
    };
    const Failure failures[] = {
        {"Label544Click", {{"POC_ST_3", "-"}, {"POC_CH_3", "3"}}, "HS_3_CSK", false},
        {"Button20Click", {{"POC_SP_12", "10"}, {"POC_NE_12", "+"}}, "HS_12_HS", true},
        {"Label533Click", {{"DOP_8", "4"}, {"POZ_8", "-"}}, "HS_8_OPA", true},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.handler);
        // The stored raw value 7 is the witness: if it is still 7 after the throw, nothing was
        // written.
        store({{f.raw, "7"}});
        for (const auto& [field, value] : f.typed) // typing puts Table3 alone into editing
            record.setText(QString::fromLatin1(field), QString::fromLatin1(value));
        EXPECT_THROW(actions.run(QString::fromLatin1(f.handler)), UserError);
        EXPECT_EQ(text(f.raw), QStringLiteral("7"));
        // Separates the actions that enter editing on table1 before parsing (HS, OPA total) from
        // CSK, which parses first.
        EXPECT_EQ(data.table1().state() == TableState::Edit, f.editing);
        record.press(NavigatorButton::Cancel);
    }
}

TEST_F(RawScoreActionsTest, HandlersInSubtestOrder) {
    const QStringList all = RawScoreActions::handlers();
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all.first(), QStringLiteral("Label507Click"));
    EXPECT_EQ(all.last(), QStringLiteral("Label538Click"));
    EXPECT_EQ(RawScoreActions::handlersOf(8),
              (QStringList{"Label531Click", "Label532Click", "Label533Click"}));
    EXPECT_EQ(RawScoreActions::handlersOf(12), QStringList{"Button20Click"});
    // An unknown handler name is a UserError, not a silent no-op.
    EXPECT_THROW(actions.run(QStringLiteral("Label999Click")), UserError);
}
