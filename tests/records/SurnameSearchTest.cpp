/*
 * Tests findSurname over the examinee record that RecordsFixture builds. A match is a whole
 * surname compared without regard to case, Czech letters included, though accented letters do not
 * match their plain forms. A search from FirstRecord starts again at record 1, while one from
 * AfterCurrent goes on after the current record. A miss returns nullopt and leaves the former
 * record shown; a search with text posts pending typing first, and an empty text neither moves nor
 * stores.
 */
#include "records/SurnameSearch.h"

#include "RecordsFixture.h"

using namespace iksa;
using namespace iksa::test;

namespace {

// The wrapper passes the fixture's record, so each check reads as one search call, with
// FirstRecord as the default start.
class SurnameSearchTest : public RecordsFixture {
protected:
    std::optional<int> find(const QString& surname, SearchStart start = SearchStart::FirstRecord) {
        return findSurname(record, surname, start);
    }
};

} // namespace

TEST_F(SurnameSearchTest, FindsEachMatchInTurnThenRunsOut) {
    // Kos, Dub and kos become records 1, 2 and 3, so KOS matches 1 and 3 and never Dub.
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    add(QStringLiteral("kos"));
    record.press(NavigatorButton::First);

    EXPECT_EQ(find(QStringLiteral("KOS")), 1);
    EXPECT_EQ(record.recNo(), 1);

    // From record 1, AfterCurrent skips Dub at 2 and stops at 3.
    EXPECT_EQ(find(QStringLiteral("KOS"), SearchStart::AfterCurrent), 3);
    EXPECT_EQ(record.recNo(), 3);
    // The rows of Table1 and Table2 belong to the same examinee.
    EXPECT_EQ(data.table1().text(QStringLiteral("ID")), QStringLiteral("2"));
    EXPECT_EQ(data.table2().text(QStringLiteral("ID")), QStringLiteral("2"));

    // A third search from 3 runs off the end: it gives nullopt and leaves Table3 at eof, yet the
    // record number stays 3.
    EXPECT_EQ(find(QStringLiteral("KOS"), SearchStart::AfterCurrent), std::nullopt);
    EXPECT_EQ(record.recNo(), 3); // the last record stays shown
    EXPECT_TRUE(data.table3().eof());
}

TEST_F(SurnameSearchTest, NoPartialMatchAndTheFormerRecordIsShownAgain) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    record.moveTo(2);
    // Ko is a prefix, "Kos " has a trailing space, and os is a suffix; none of them equals a whole
    // surname.
    for (const QString& text :
         {QStringLiteral("Ko"), QStringLiteral("Kos "), QStringLiteral("os")}) {
        EXPECT_EQ(find(text), std::nullopt) << text.toStdString();
        EXPECT_EQ(record.recNo(), 2);
        // After each miss, all three tables are back on row 2, not only the record.
        EXPECT_EQ(data.table1().recNo(), 2);
        EXPECT_EQ(data.table2().recNo(), 2);
    }
}

TEST_F(SurnameSearchTest, CzechLettersCompareWithoutRegardToCase) {
    add(QStringLiteral("Novák"));
    add(QStringLiteral("čermák"));
    add(QStringLiteral("Šťastný"));
    // Upper and lower case of č, š, ť, á and ý count as the same letter.
    EXPECT_EQ(find(QStringLiteral("ČERMÁK")), 2);
    EXPECT_EQ(record.recNo(), 2);
    EXPECT_EQ(find(QStringLiteral("šŤASTNÝ")), 3);
    EXPECT_EQ(record.recNo(), 3);
    EXPECT_EQ(find(QStringLiteral("NOVAK")), std::nullopt); // á is not a
}

TEST_F(SurnameSearchTest, EmptyTextDoesNothingAndEmptyTablesFindNothing) {
    // On empty tables, both an empty text and a real one give nullopt, and the count stays 0.
    EXPECT_EQ(find(QString()), std::nullopt);
    EXPECT_EQ(find(QStringLiteral("Kos")), std::nullopt);
    EXPECT_EQ(record.recordCount(), 0);

    // An empty text neither moves nor stores.
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    record.press(NavigatorButton::Edit);
    record.setText(QStringLiteral("VEK"), QStringLiteral("40"));
    // With an edit pending on record 2, an empty text from either start leaves Table3 in Edit and
    // the record on 2.
    for (const SearchStart start : {SearchStart::FirstRecord, SearchStart::AfterCurrent}) {
        EXPECT_EQ(find(QString(), start), std::nullopt);
        EXPECT_EQ(record.recNo(), 2);
        EXPECT_EQ(data.table3().state(), TableState::Edit);
    }
}

TEST_F(SurnameSearchTest, ANewSearchStartsFromTheFirstRecordAndPendingChangesAreStored) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Kos"));
    EXPECT_EQ(find(QStringLiteral("kos")), 1);
    // Two Kos records: a repeated search from FirstRecord finds 1 again and does not move on to 2.
    EXPECT_EQ(find(QStringLiteral("kos")), 1);

    // A continued search goes on after the record now current.
    record.press(NavigatorButton::Next);
    // Next moved to record 2, the last one, so nothing follows it to match.
    EXPECT_EQ(find(QStringLiteral("kos"), SearchStart::AfterCurrent), std::nullopt);

    // A surname typed but not stored is stored by the search, and found.
    record.press(NavigatorButton::First);
    record.setText(QStringLiteral("PRIJM"), QStringLiteral("Dub"));
    // Record 1 is in Edit with Dub typed; the search posts it first, so it finds Dub at 1 and
    // leaves Table3 in Browse, and the reopen shows the text was written.
    EXPECT_EQ(find(QStringLiteral("DUB")), 1);
    EXPECT_EQ(record.recNo(), 1);
    EXPECT_EQ(data.table3().state(), TableState::Browse);
    reopen();
    EXPECT_EQ(record.text(QStringLiteral("PRIJM")), QStringLiteral("Dub"));
}
