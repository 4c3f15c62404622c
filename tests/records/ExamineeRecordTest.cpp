/*
 * Exercises ExamineeRecord, which drives Table3, Table1 and Table2 as one examinee through
 * navigator buttons, field access by name and the not-administered mark in HS_14_SO. Each test
 * starts from the fixture's data module and record and fills rows with add. It then presses
 * buttons or sets text, and after reopen or storedText it checks what the tables hold. The
 * expectations pin the rules the record keeps: all three tables move, store, insert and delete in
 * step on matching IDs, and a failing conversion in any one table stores nothing. Writes are also
 * refused while one table stands on another examinee, and aboutToStore is emitted once before any
 * write. The age messages of the header checks are tested in a plain test alongside.
 */
#include "RecordsFixture.h"
#include "core/UserError.h"
#include "records/HeaderChecks.h"

#include <QDate>
#include <functional>

using namespace iksa;
using namespace iksa::test;

namespace {

// The fixture supplies data, record, add, reopen, tmp and messages, and this class only adds
// currentIds.
class ExamineeRecordTest : public RecordsFixture {
protected:
    // The IDs of the current rows of Table3, Table1, Table2.
    QStringList currentIds() {
        // The order is Table3, Table1, Table2, the order in which plain field names resolve. Three
        // equal IDs mean the tables stand on the same examinee.
        return {data.table3().text(QStringLiteral("ID")), data.table1().text(QStringLiteral("ID")),
                data.table2().text(QStringLiteral("ID"))};
    }
};

} // namespace

TEST_F(ExamineeRecordTest, InsertOnEmptyTablesCreatesOneStoredRowInEach) {
    // On empty tables, Insert creates the row in all three tables. It leaves Table3 in Browse
    // while Table1 and Table2 stay in Edit.
    record.press(NavigatorButton::Insert);
    EXPECT_EQ(data.table3().state(), TableState::Browse);
    EXPECT_EQ(data.table1().state(), TableState::Edit);
    EXPECT_EQ(data.table2().state(), TableState::Edit);
    // The rows survive reopening without any Post, so Insert itself wrote them.
    reopen(); // stored at once
    for (Table* t : {&data.table1(), &data.table2(), &data.table3()})
        EXPECT_EQ(t->recordCount(), 1) << t->name().toStdString();
    // The first row gets ID 0 in each table, so an ID is its record number minus one.
    EXPECT_EQ(currentIds(), QStringList({"0", "0", "0"}));
    // DATUM is today's date as day.month.year without leading zeros, and it is the one field
    // Insert fills besides ID.
    EXPECT_EQ(record.text(QStringLiteral("DATUM")),
              QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    // Every other field is empty.
    for (Table* t : {&data.table1(), &data.table2(), &data.table3()}) {
        for (int i = 0; i < t->schema().columns.size(); ++i) {
            const QString name = t->schema().columns[i].name;
            // ID is skipped in every table, and DATUM only in Table3, where Insert filled it.
            if (name == QLatin1String("ID") || (t == &data.table3() && name == "DATUM"))
                continue;
            EXPECT_EQ(t->text(i), QString()) << name.toStdString();
        }
    }

    // A second Insert gives ID 1 in all three tables and recNo 2, since recNo counts from 1 while
    // IDs count from 0.
    record.press(NavigatorButton::Insert);
    EXPECT_EQ(currentIds(), QStringList({"1", "1", "1"}));
    EXPECT_EQ(record.recNo(), 2);
}

TEST_F(ExamineeRecordTest, CancelRightAfterInsertKeepsTheRecord) {
    record.press(NavigatorButton::Insert);
    // Cancel cannot take the row back, because Insert had already stored it in all three tables.
    record.press(NavigatorButton::Cancel);
    reopen();
    EXPECT_EQ(data.table3().recordCount(), 1);
    EXPECT_EQ(data.table1().recordCount(), 1);
    EXPECT_EQ(data.table2().recordCount(), 1);
}

TEST_F(ExamineeRecordTest, PostCopiesTheSurnameIntoTable1AndTable2) {
    record.press(NavigatorButton::Insert);
    record.setText(QStringLiteral("PRIJM"), QStringLiteral("Řehoř"));
    // The first typed key on the freshly inserted row moves Table3 out of Browse into Edit.
    EXPECT_EQ(data.table3().state(), TableState::Edit); // the first key
    // Post stores all three tables and returns each to Browse.
    record.press(NavigatorButton::Post);
    for (Table* t : {&data.table1(), &data.table2(), &data.table3()})
        EXPECT_EQ(t->state(), TableState::Browse);
    reopen();
    // The prefixes address Table1's and Table2's own PRIJM, which the surname typed into Table3
    // was copied into. The plain name would resolve to Table3.
    EXPECT_EQ(record.text(QStringLiteral("1:PRIJM")), QStringLiteral("Řehoř"));
    EXPECT_EQ(record.text(QStringLiteral("2:PRIJM")), QStringLiteral("Řehoř"));
}

TEST_F(ExamineeRecordTest, MovingStoresPendingChangesOfAllThreeAndKeepsThemInStep) {
    // add appends a row to all three tables with the given surname, so Kos gets ID 0 and Dub gets
    // ID 1.
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    record.press(NavigatorButton::First);
    record.press(NavigatorButton::Edit);
    record.setText(QStringLiteral("VEK"), QStringLiteral("44"));  // Table3
    record.setText(QStringLiteral("S_1_1"), QStringLiteral("1")); // Table1
    record.setText(QStringLiteral("S_6_1"), QStringLiteral("1")); // Table2
    // Next stores the edits pending in all three tables and then moves each one to ID 1.
    record.press(NavigatorButton::Next);
    EXPECT_EQ(currentIds(), QStringList({"1", "1", "1"}));
    reopen();
    // After reopening, the record is back on the first row, where the three stored values must be
    // found.
    EXPECT_EQ(currentIds(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(record.text(QStringLiteral("VEK")), QStringLiteral("44"));
    EXPECT_EQ(record.text(QStringLiteral("S_1_1")), QStringLiteral("1"));
    EXPECT_EQ(record.text(QStringLiteral("S_6_1")), QStringLiteral("1"));
    // Last and Prior also keep the three tables on one ID.
    record.press(NavigatorButton::Last);
    EXPECT_EQ(currentIds(), QStringList({"1", "1", "1"}));
    record.press(NavigatorButton::Prior);
    EXPECT_EQ(currentIds(), QStringList({"0", "0", "0"}));
}

TEST_F(ExamineeRecordTest, BadTextInOneTableStopsTheMoveOfAllThree) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    record.press(NavigatorButton::First);
    record.press(NavigatorButton::Edit);
    record.setText(QStringLiteral("VEK"), QStringLiteral("50"));
    record.setText(QStringLiteral("S_4_1"), QStringLiteral("x")); // int16 in Table1
    // "x" cannot be stored in Table1's integer column, so Next throws UserError. None of the three
    // tables moves, and all stay on record 1.
    EXPECT_THROW(record.press(NavigatorButton::Next), UserError);
    EXPECT_EQ(record.recNo(), 1);
    EXPECT_EQ(data.table1().recNo(), 1);
    EXPECT_EQ(data.table2().recNo(), 1);
    record.press(NavigatorButton::Cancel);
    // After Cancel, VEK reads empty again, so the valid "50" was not written to Table3 when Table1
    // failed.
    EXPECT_EQ(record.text(QStringLiteral("VEK")), QString()); // Table3 was not stored either
}

TEST_F(ExamineeRecordTest, MovingRefreshesTheNotAdministeredDisplay) {
    // The "-1" in HS_14_SO is the not-administered mark, "12" is a raw score, and C leaves the
    // field empty.
    add(QStringLiteral("A"), {{QStringLiteral("HS_14_SO"), QStringLiteral("-1")}});
    add(QStringLiteral("B"), {{QStringLiteral("HS_14_SO"), QStringLiteral("12")}});
    add(QStringLiteral("C"));
    // Each move reads the mark; the evaluation page hides its cells on it.
    QList<bool> signalled;
    // Each emission is appended, so the list records every reading of the mark in order.
    QObject::connect(&record, &ExamineeRecord::soMarkRead,
                     [&](bool marked) { signalled.append(marked); });
    record.press(NavigatorButton::First);
    EXPECT_TRUE(record.soNotAdministered());
    EXPECT_TRUE(signalled.last());
    record.press(NavigatorButton::Next);
    EXPECT_FALSE(record.soNotAdministered());
    EXPECT_FALSE(signalled.last());
    record.press(NavigatorButton::Prior);
    record.press(NavigatorButton::Last); // an empty HS_14_SO
    EXPECT_FALSE(record.soNotAdministered());
    EXPECT_FALSE(signalled.last());
    // The four moves land on A, B, A and C, giving true, false, true and false.
    EXPECT_EQ(signalled, QList<bool>({true, false, true, false}));
}

// A change of page or the focus entering the page control sets the flag
// when it finds the mark and never clears it; every other refresh follows
// the mark both ways. Closing the tables clears it.
TEST_F(ExamineeRecordTest, OnlyRefreshesThatFollowTheMarkClearTheFlag) {
    using SoFlag = ExamineeRecord::SoFlag;
    add(QStringLiteral("A"), {{QStringLiteral("HS_14_SO"), QStringLiteral("-1")}});
    add(QStringLiteral("B"), {{QStringLiteral("HS_14_SO"), QStringLiteral("30")}});
    record.press(NavigatorButton::First);
    ASSERT_TRUE(record.soNotAdministered());

    // Overwriting the mark with a score does not change the flag by itself. Only followSoMark
    // reads the text again.
    record.setText(QStringLiteral("HS_14_SO"), QStringLiteral("30"));
    // SetOnly reads "30" as unmarked and returns false, leaving the set flag true. Follow then
    // clears it.
    EXPECT_FALSE(record.followSoMark(SoFlag::SetOnly));
    EXPECT_TRUE(record.soNotAdministered());
    EXPECT_FALSE(record.followSoMark(SoFlag::Follow));
    EXPECT_FALSE(record.soNotAdministered());

    // The mark as the record reads it: a whole number −1, blanks aside.
    const std::pair<const char*, bool> texts[] = {{"-1", true}, {" -1 ", true}, {"-01", true},
                                                  {"0", false}, {"1", false},   {"", false},
                                                  {"-", false}, {"52", false}};
    // "-01" and " -1 " read as the whole number −1. "" and "-" are not numbers, and "0", "1" and
    // "52" are scores.
    for (const auto& [text, marked] : texts) {
        record.setText(QStringLiteral("HS_14_SO"), QString::fromLatin1(text));
        // soMarkedNotAdministered only reads the text. followSoMark returns the same reading and
        // sets or clears the flag to match.
        EXPECT_EQ(record.soMarkedNotAdministered(), marked) << text;
        EXPECT_EQ(record.followSoMark(SoFlag::Follow), marked) << text;
        EXPECT_EQ(record.soNotAdministered(), marked) << text;
    }
    // Cancel restores A's stored "-1", so the Follow below finds the mark again and sets the flag.
    record.press(NavigatorButton::Cancel);

    ASSERT_TRUE(record.followSoMark(SoFlag::Follow));
    QList<bool> signalled;
    QObject::connect(&record, &ExamineeRecord::soMarkRead,
                     [&](bool marked) { signalled.append(marked); });
    // Closing clears the flag and emits soMarkRead(false) exactly once.
    data.close();
    EXPECT_FALSE(record.soNotAdministered());
    EXPECT_EQ(signalled, QList<bool>{false});
}

TEST_F(ExamineeRecordTest, NotAdministeredMarkSurvivesPostAndReload) {
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    record.press(NavigatorButton::First);
    QList<bool> signalled;
    QObject::connect(&record, &ExamineeRecord::soMarkRead,
                     [&](bool marked) { signalled.append(marked); });
    // The tick writes "-1" into HS_14_SO through an ordinary edit, which leaves Table1 in Edit.
    record.setNotAdministeredMark(true);
    EXPECT_EQ(data.table1().state(), TableState::Edit); // the edit protocol
    EXPECT_EQ(record.text(QStringLiteral("HS_14_SO")), QStringLiteral("-1"));
    EXPECT_TRUE(signalled.isEmpty()); // the cells stay shown until the next move
    // Ticking sets neither the flag nor the signal; only the next move's reading does.
    EXPECT_FALSE(record.soNotAdministered());
    record.press(NavigatorButton::Post);
    // Next stores the tick, and Prior reads the stored "-1" back, emitting true.
    record.press(NavigatorButton::Next);
    record.press(NavigatorButton::Prior);
    EXPECT_EQ(record.text(QStringLiteral("HS_14_SO")), QStringLiteral("-1"));
    EXPECT_TRUE(signalled.last());
    EXPECT_TRUE(record.soNotAdministered());
    // The tick is stored: no earlier score is known, and none is made up.
    record.setNotAdministeredMark(false);
    EXPECT_EQ(record.text(QStringLiteral("HS_14_SO")), QString());
}

// Unticking "neadministrován" takes the mark away: the score the tick
// replaced comes back while the tick is the same record's and not stored;
// otherwise the raw score is left empty, never a made-up 0.
TEST_F(ExamineeRecordTest, UntickingGivesBackTheScoreTheTickReplacedOrLeavesItEmpty) {
    const QString so = QStringLiteral("HS_14_SO");
    struct Case {
        const char* name;
        const char* stored;                 // HS_14_SO of A as stored
        const char* typed;                  // typed over it before the tick (nullptr: none)
        std::function<void()> betweenTicks; // what the examiner does after the tick
        const char* expected;               // HS_14_SO after unticking
    };
    // Unticking gives back the score only while the tick is unstored. Post or a move and back
    // leave "", and Cancel has already restored "13". A score typed over the tick stays as typed.
    const QList<Case> cases{
        {"stored score", "13", nullptr, [] {}, "13"},
        {"score of \"=\" not stored yet", "", "13", [] {}, "13"},
        {"empty score", "", nullptr, [] {}, ""},
        {"tick stored", "13", nullptr, [&] { record.press(NavigatorButton::Post); }, ""},
        {"tick stored by a move and back", "13", nullptr,
         [&] {
             record.press(NavigatorButton::Next);
             record.press(NavigatorButton::Prior);
         },
         ""},
        {"tick cancelled", "13", nullptr, [&] { record.press(NavigatorButton::Cancel); }, "13"},
        {"score of \"=\" after the tick", "13", nullptr,
         [&] { record.setText(so, QStringLiteral("20")); }, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // add returns the new row's record number for moveTo. Each pass appends a fresh A and B,
        // so the positions grow from pass to pass.
        const int a = add(QStringLiteral("A"), {{so, QString::fromLatin1(c.stored)}});
        // B gives the move-and-back case a neighbouring row with a score of its own.
        add(QStringLiteral("B"), {{so, QStringLiteral("7")}});
        record.moveTo(a);
        if (c.typed)
            record.setText(so, QString::fromLatin1(c.typed));
        record.setNotAdministeredMark(true);
        // ASSERT ends this pass if the tick did not write "-1", since no later check would then
        // mean anything.
        ASSERT_EQ(record.text(so), QStringLiteral("-1"));
        c.betweenTicks();
        record.setNotAdministeredMark(false);
        EXPECT_EQ(record.text(so), QString::fromLatin1(c.expected));
        // Post stores the pass's result, and Last leaves the record on the newest row before the
        // next pass appends.
        record.press(NavigatorButton::Post);
        record.press(NavigatorButton::Last);
    }

    // The tick of one record is never given back on another: A's tick is
    // stored by the move to B, whose own stored mark is then taken away.
    const int a = add(QStringLiteral("A"), {{so, QStringLiteral("13")}});
    add(QStringLiteral("B"), {{so, QStringLiteral("-1")}});
    record.moveTo(a);
    record.setNotAdministeredMark(true);
    // Next stores A's tick. On B, whose "-1" was stored by add, unticking has no replaced score
    // and leaves the field empty.
    record.press(NavigatorButton::Next);
    record.setNotAdministeredMark(false);
    EXPECT_EQ(record.text(so), QString());
    record.press(NavigatorButton::Prior);
    // A still holds its stored "-1", so A's "13" was not given back on B.
    EXPECT_EQ(record.text(so), QStringLiteral("-1"));
}

TEST_F(ExamineeRecordTest, DeleteRemovesTheRowFromAllThreeTables) {
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    add(QStringLiteral("C"));
    // Record numbers count from 1, so this selects B, which has ID 1.
    record.moveTo(2);
    record.removeCurrent();
    EXPECT_EQ(record.text(QStringLiteral("PRIJM")), QStringLiteral("C"));
    // Removing B puts all three tables on C, whose ID stays 2, because IDs are not renumbered.
    EXPECT_EQ(currentIds(), QStringList({"2", "2", "2"}));
    record.removeCurrent(); // the last row: all three on the new last row
    // After C is removed, all three tables stand on A, which has ID 0.
    EXPECT_EQ(currentIds(), QStringList({"0", "0", "0"}));
    reopen();
    for (Table* t : {&data.table1(), &data.table2(), &data.table3()})
        EXPECT_EQ(t->recordCount(), 1);
    record.removeCurrent();
    // Once A is removed the tables are empty, and a further delete throws UserError without
    // changing the count.
    EXPECT_THROW(record.removeCurrent(), UserError); // empty tables: nothing to delete
    EXPECT_EQ(data.table3().recordCount(), 0);
}

TEST_F(ExamineeRecordTest, EditingEmptyTablesIsRefused) {
    // With no rows, Edit and setText throw UserError, while Post does nothing and creates no row.
    EXPECT_THROW(record.press(NavigatorButton::Edit), UserError);
    EXPECT_THROW(record.setText(QStringLiteral("PRIJM"), QStringLiteral("X")), UserError);
    record.press(NavigatorButton::Post); // nothing to store
    EXPECT_EQ(data.table1().recordCount(), 0);
}

TEST_F(ExamineeRecordTest, FieldNamesResolveTable3ThenTable1ThenTable2) {
    add(QStringLiteral("A"));
    // Plain names are looked up in Table3, then Table1, then Table2. So ID and PAR_3, which
    // several tables hold, resolve to Table3.
    EXPECT_EQ(&record.tableOf(QStringLiteral("ID")), &data.table3());
    EXPECT_EQ(&record.tableOf(QStringLiteral("PRIJM")), &data.table3());
    EXPECT_EQ(&record.tableOf(QStringLiteral("O_1_1")), &data.table1());
    EXPECT_EQ(&record.tableOf(QStringLiteral("S_6_1")), &data.table2());
    EXPECT_EQ(&record.tableOf(QStringLiteral("PAR_3")), &data.table3()); // in Table1 too
    // A prefix 1, 2 or 3 names Table1, Table2 or Table3 directly, skipping the search order.
    EXPECT_EQ(&record.tableOf(QStringLiteral("1:PAR_3")), &data.table1());
    EXPECT_EQ(&record.tableOf(QStringLiteral("2:ID")), &data.table2());
    EXPECT_EQ(&record.tableOf(QStringLiteral("3:ID")), &data.table3());
    // A prefixed name absent from its table throws rather than falling back to another table, and
    // so does an unknown name.
    EXPECT_THROW(record.tableOf(QStringLiteral("2:O_1_1")), UserError);
    EXPECT_THROW(record.tableOf(QStringLiteral("NIC")), UserError);
    // integer reads the empty VEK of a new row as 0.
    EXPECT_EQ(record.integer(QStringLiteral("VEK")), 0);
}

TEST(HeaderChecks, AgeMessages) {
    // The messages are compared exactly, including the double space and the exclamation marks.
    const QString bad = QStringLiteral("Špatný věk !!");
    const QString young = QStringLiteral("Věk  je menší jak 16 let!!");
    const QString old = QStringLiteral("Věk  je větší jak 105 let!!");
    const struct {
        QString text;
        QStringList messages;
    } cases[] = {
        {QString(), {bad, young}},
        {QStringLiteral("20"), {}},
        {QStringLiteral("16"), {}},
        {QStringLiteral("105"), {}},
        {QStringLiteral("15"), {young}},
        {QStringLiteral("106"), {old}},
        {QStringLiteral("-5"), {young}},
        {QStringLiteral(" 30"), {}},
        {QStringLiteral("2a"), {bad, young}},
        {QStringLiteral("30 "), {bad}},
        {QStringLiteral("-"), {bad, young}},
        {QStringLiteral("999"), {old}},
    };
    // 16 and 105 are accepted and a leading blank is accepted. A trailing blank is only bad, while
    // "" and "-" count as both bad and too young.
    for (const auto& c : cases)
        EXPECT_EQ(ageCheckMessages(c.text), c.messages) << c.text.toStdString();
}

TEST_F(ExamineeRecordTest, InsertIsRefusedWhenTheIdNoLongerFitsItsColumn) {
    // Table3 with 32,768 blank rows: the next ID would be 32768, beyond int16.
    data.close();
    // The Table3 file inside the fixture's temporary directory.
    const QString path = tmp.file(QStringLiteral("IKSA_HS_Vyp.DBF"));
    QByteArray bytes = fileBytes(path);
    // In a dBASE header, bytes 8–9 hold the header length and bytes 10–11 the record length, both
    // little-endian.
    const int headerLength =
        static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    const int recordLength =
        static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
    const int rows = 32768;
    // Only the header is kept, then 32,768 records of blanks are appended. A blank first byte
    // marks a record as not deleted, so every row is live.
    bytes.truncate(headerLength);
    bytes.append(QByteArray(qsizetype(rows) * recordLength, ' '));
    // Bytes 4–7 hold the record count little-endian, so 0x00 and 0x80 in bytes 4 and 5 give 0x8000
    // = 32768, which the ASSERT below confirms.
    bytes[4] = 0;
    bytes[5] = static_cast<char>(0x80);
    writeBytes(path, bytes);
    data.open(tmp.dir(), messages);
    ASSERT_EQ(data.table3().recordCount(), rows);
    try {
        record.press(NavigatorButton::Insert);
        // Insert must throw, so reaching this line means a row with ID 32768 was created.
        FAIL() << "a record with ID 32768 was created";
    } catch (const UserError& e) {
        // The message names 32767, the largest value an int16 column holds.
        EXPECT_TRUE(e.message().contains(QStringLiteral("32767"))) << e.message().toStdString();
    }
    // No table gained a row and Table3 is still in Browse, so the refusal came before any write.
    EXPECT_EQ(data.table3().recordCount(), rows);
    EXPECT_EQ(data.table1().recordCount(), 0);
    EXPECT_EQ(data.table2().recordCount(), 0);
    EXPECT_EQ(data.table3().state(), TableState::Browse);
}

TEST_F(ExamineeRecordTest, WritesAreRefusedWhileOneTableStandsOnAnotherExaminee) {
    add(QStringLiteral("Kos"));
    add(QStringLiteral("Dub"));
    add(QStringLiteral("Lin"));
    // The three files concatenated, so one comparison shows whether any byte of any table changed.
    const auto files = [&] {
        return fileBytes(tmp.file(QStringLiteral("IKSA.DBF"))) +
               fileBytes(tmp.file(QStringLiteral("IKSA_II.DBF"))) +
               fileBytes(tmp.file(QStringLiteral("IKSA_HS_Vyp.DBF")));
    };
    struct Case {
        const char* name;
        std::function<void()> operation;
    };
    // Each case is an operation that would write: Post, a storing move, moveTo,
    // storePendingChanges, Insert and delete.
    const QList<Case> cases{
        {"potvrdit", [&] { record.press(NavigatorButton::Post); }},
        {"a move that stores", [&] { record.press(NavigatorButton::Next); }},
        {"moveTo", [&] { record.moveTo(3); }},
        {"the search's store", [&] { record.storePendingChanges(); }},
        {"přidat", [&] { record.press(NavigatorButton::Insert); }},
        {"delete", [&] { record.removeCurrent(); }},
    };
    for (const Case& c : cases) {
        // Each table in turn is the one standing on another row.
        for (Table* moved : {&data.table1(), &data.table2(), &data.table3()}) {
            // moveTo first puts all three tables on record 2.
            record.moveTo(2);
            // One table moved directly, as a follower navigator alone would.
            moved->first();
            // An edit in each table gives every operation something to store.
            record.setText(QStringLiteral("3:POZNAM"), QStringLiteral("typed"));
            record.setText(QStringLiteral("1:S_1_1"), QStringLiteral("1"));
            record.setText(QStringLiteral("2:S_6_1"), QStringLiteral("1"));
            const QByteArray before = files();
            const QString error = errorOf(c.operation);
            // The error must name the moved table, all three tables and that nothing was written.
            // The files must stay byte for byte the same, and every table must keep its three
            // rows.
            EXPECT_TRUE(error.contains(moved->name())) << c.name << ": " << error.toStdString();
            for (const char* table : {"Table1", "Table2", "Table3"})
                EXPECT_TRUE(error.contains(QLatin1String(table))) << c.name;
            EXPECT_TRUE(error.contains(QStringLiteral("Nic nebylo zapsáno"))) << c.name;
            EXPECT_EQ(files(), before) << c.name << " " << moved->name().toStdString();
            for (Table* table : {&data.table1(), &data.table2(), &data.table3()})
                EXPECT_EQ(table->recordCount(), 3) << c.name;
            // Cancel drops the edits, so the next case starts from the stored rows.
            record.press(NavigatorButton::Cancel);
        }
    }

    // Nothing pending: a move brings all three onto one row again.
    record.moveTo(2);
    // Table1 alone moves away. With nothing pending, First brings all three back onto ID 0.
    data.table1().last();
    record.press(NavigatorButton::First);
    EXPECT_EQ(currentIds(), QStringList({"0", "0", "0"}));
    record.setText(QStringLiteral("POZNAM"), QStringLiteral("stored"));
    record.press(NavigatorButton::Post);
    // storedText reads from the files, so row 1 must now hold "stored".
    EXPECT_EQ(storedText(tmp.path(), 1, QStringLiteral("POZNAM")), QStringLiteral("stored"));

    // The same position with another ID is another examinee as well.
    data.table2().setText(QStringLiteral("ID"), QStringLiteral("7"));
    record.setText(QStringLiteral("POZNAM"), QStringLiteral("again"));
    EXPECT_TRUE(
        errorOf([&] { record.press(NavigatorButton::Post); }).contains(QStringLiteral("ID 7")));
    EXPECT_EQ(storedText(tmp.path(), 1, QStringLiteral("POZNAM")), QStringLiteral("stored"));
}

// Whoever asks for a store hears of it once, before anything is written, so
// that the window can check the header as the record still stands; the
// operations that store nothing say nothing.
TEST_F(ExamineeRecordTest, AStoreIsAnnouncedBeforeAnythingIsWritten) {
    // Two rows are inserted and posted, so record 2 exists with an empty stored VEK.
    record.press(NavigatorButton::Insert);
    record.press(NavigatorButton::Post);
    record.press(NavigatorButton::Insert);
    record.press(NavigatorButton::Post);
    QStringList storedAtAnnouncement;
    int announced = 0;
    // The handler counts announcements and captures VEK as stored for the current row at that
    // moment.
    QObject::connect(&record, &ExamineeRecord::aboutToStore, [&] {
        ++announced;
        storedAtAnnouncement.append(
            data.table3().storedText(record.recNo(), data.table3().fieldIndex("VEK")));
    });
    struct Case {
        const char* name;
        std::function<void()> act;
        int announcements;
    };
    // Each storing operation announces exactly once, while Edit and Cancel store nothing and
    // announce nothing.
    const QList<Case> cases{
        {"potvrdit", [&] { record.press(NavigatorButton::Post); }, 1},
        {"a move", [&] { record.press(NavigatorButton::First); }, 1},
        {"a move by number", [&] { record.moveTo(2); }, 1},
        {"the store before a search", [&] { record.storePendingChanges(); }, 1},
        {"přidat", [&] { record.press(NavigatorButton::Insert); }, 1},
        {"editovat", [&] { record.press(NavigatorButton::Edit); }, 0},
        {"storno", [&] { record.press(NavigatorButton::Cancel); }, 0},
    };
    for (const Case& c : cases) {
        record.moveTo(2);
        record.press(NavigatorButton::Edit);
        // Every case begins with "12" typed over an empty stored VEK on record 2.
        record.setText(QStringLiteral("VEK"), QStringLiteral("12"));
        announced = 0;
        storedAtAnnouncement.clear();
        c.act();
        EXPECT_EQ(announced, c.announcements) << c.name;
        for (const QString& stored : storedAtAnnouncement)
            EXPECT_EQ(stored, "") << c.name; // not written yet
        // Cancel, then a Post of an empty VEK, return the stored value to empty, so the next
        // case's check again tells before from after.
        record.press(NavigatorButton::Cancel);
        record.moveTo(2);
        record.press(NavigatorButton::Edit);
        record.setText(QStringLiteral("VEK"), QString());
        record.press(NavigatorButton::Post);
    }
}
