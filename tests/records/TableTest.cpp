/*
 * Tests Table directly over Table3, and over Table1 in one case, with each test starting from
 * empty files written by DataModule::createEmptyTables. The cases follow the edit cycle: setText
 * moves a browsing row into Edit, and post converts texts to column types or throws UserError
 * without writing. A move posts first, and cancel drops the typing. Further cases cover the bof
 * and eof flags, bookmarks over deleted rows, reads of stored rows that leave the cursor alone,
 * and how open finds the file or refuses it.
 */
#include "records/Table.h"

#include "RecordsFixture.h"
#include "core/UserError.h"

#include <QFile>

using namespace iksa;
using namespace iksa::test;

namespace {

// One open Table3 over a fresh empty file.
class TableTest : public ::testing::Test {
protected:
    // The tables exist only after createEmptyTables, and t3 is opened on them for every test.
    void SetUp() override {
        DataModule::createEmptyTables(tmp.dir());
        t3.open(tmp.dir());
    }

    // Inserts and posts rows with the given surnames.
    void addRows(const QStringList& surnames) { addSurnameRows(t3, surnames); }

    // Walks the natural order from first to eof, moving the cursor as it goes.
    QStringList surnamesInOrder() {
        QStringList names;
        for (t3.first(); !t3.eof(); t3.next())
            names.append(t3.text(QStringLiteral("PRIJM")));
        return names;
    }

    // Closing and opening again drops what the Table holds in memory, so later reads come from the
    // file.
    void reopen() {
        t3.close();
        t3.open(tmp.dir());
    }

    TempDir tmp;
    // Declared after tmp, so it is destroyed before the temporary directory.
    Table t3{table3Schema()};
};

} // namespace

TEST_F(TableTest, NeverWrittenFieldsReadAsZeroAndEmpty) {
    t3.insert();
    t3.setText(QStringLiteral("PRIJM"), QStringLiteral("Kos"));
    t3.post();
    // Only PRIJM was set; after the reopen, the numeric VEK and the text JMENO read as empty text
    // and as integer 0.
    reopen();
    EXPECT_EQ(t3.text(QStringLiteral("VEK")), QString());
    EXPECT_EQ(t3.integer(QStringLiteral("VEK")), 0);
    EXPECT_EQ(t3.text(QStringLiteral("JMENO")), QString());
    EXPECT_EQ(t3.integer(QStringLiteral("JMENO")), 0);
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("Kos"));
}

TEST_F(TableTest, PostConvertsTextsToColumnTypes) {
    Table t1(table1Schema());
    t1.open(tmp.dir());
    struct Case {
        Table* table;
        const char* field;
        QString typed;
        QString stored;
    };
    // Longer than 20 characters, so only the first 20 are stored.
    const QString longName = QStringLiteral("Příliš dlouhé příjmení nad dvacet znaků");
    // Spaces around " -1 " and the plus of "+7" are accepted, and so are -32768 and 32767, while
    // the bad-text test rejects -32769 and 40000 for VEK. The decimal comma in "1,5" is stored as
    // 1.5, and "2.000" as 2. Trailing spaces of JMENO are dropped, while leading ones of EXAMI
    // stay.
    const Case cases[] = {
        {&t3, "VEK", QStringLiteral("12"), QStringLiteral("12")},
        {&t3, "HS_14_SO", QStringLiteral(" -1 "), QStringLiteral("-1")},
        {&t3, "HS_1_DO", QStringLiteral("+7"), QStringLiteral("7")},
        {&t3, "HS_2_SL", QStringLiteral("-32768"), QStringLiteral("-32768")},
        {&t3, "HS_3_CSK", QStringLiteral("32767"), QStringLiteral("32767")},
        {&t3, "HS_4_POD", QString(), QString()},
        {&t3, "PRIJM", longName, longName.left(20)},
        {&t3, "JMENO", QStringLiteral("Žofie  "), QStringLiteral("Žofie")},
        {&t3, "EXAMI", QStringLiteral("  Ďábel"), QStringLiteral("  Ďábel")},
        {&t1, "S_1_1", QStringLiteral("1,5"), QStringLiteral("1.5")},
        {&t1, "S_1_2", QStringLiteral("0.5"), QStringLiteral("0.5")},
        {&t1, "S_1_3", QStringLiteral("1"), QStringLiteral("1")},
        {&t1, "S_1_4", QStringLiteral("2.000"), QStringLiteral("2")},
        {&t1, "ID", QStringLiteral("100000"), QStringLiteral("100000")},
        {&t1, "S_5_1", QStringLiteral("2"), QStringLiteral("2")},
    };
    // Both rows stay unposted until every case is typed, so one post per table writes them all.
    t3.insert();
    t1.insert();
    for (const Case& c : cases)
        c.table->setText(QString::fromLatin1(c.field), c.typed);
    t3.post();
    t1.post();
    t1.close();
    // Both tables are read back from the files before the stored texts are compared.
    reopen();
    t1.open(tmp.dir());
    for (const Case& c : cases)
        EXPECT_EQ(c.table->text(QString::fromLatin1(c.field)), c.stored) << c.field;
}

TEST_F(TableTest, BadTextFailsPostNamingFieldAndWritesNothing) {
    addRows({QStringLiteral("Kos")});
    const QByteArray before = fileBytes(t3.filePath());
    struct Case {
        const char* field;
        QString typed;
        QString mentioned; // besides the field name
    };
    // Out-of-range, fractional and non-numeric numbers fail for VEK, and characters such as Ω and
    // ✓ fail for PRIJM; each message must carry the field name and the offending text.
    const Case cases[] = {
        {"VEK", QStringLiteral("40000"), QStringLiteral("40000")},
        {"VEK", QStringLiteral("-32769"), QStringLiteral("-32769")},
        {"VEK", QStringLiteral("1.5"), QStringLiteral("1.5")},
        {"VEK", QStringLiteral("abc"), QStringLiteral("abc")},
        {"PRIJM", QStringLiteral("Ωmega"), QStringLiteral("Ω")},
        {"PRIJM", QStringLiteral("Łódź ✓"), QStringLiteral("✓")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        t3.setText(QString::fromLatin1(c.field), c.typed);
        const QString message = errorOf([&] { t3.post(); });
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.field))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.mentioned)) << message.toStdString();
        EXPECT_EQ(t3.state(), TableState::Edit); // the examiner can correct it
        EXPECT_EQ(t3.text(QString::fromLatin1(c.field)), c.typed);
        // A move posts first, so it fails the same way and stays put.
        EXPECT_THROW(t3.next(), UserError);
        // cancel ends the failed edit, so the next case starts from the stored row.
        t3.cancel();
    }
    // Neither the failed posts nor the failed moves changed a byte of the file.
    EXPECT_EQ(fileBytes(t3.filePath()), before);
}

TEST_F(TableTest, NaturalOrderSkipsDeletedRows) {
    addRows({"A", "B", "C", "D"});
    t3.moveTo(2);
    // Removing B, row 2, puts the cursor on C, which now counts as record 2.
    t3.remove(); // B: the cursor stands on the row that followed it
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("C"));
    EXPECT_EQ(t3.recNo(), 2);
    t3.last();
    t3.remove(); // the last row: the cursor on the new last row
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("C"));
    EXPECT_EQ(t3.recordCount(), 2);
    reopen();
    EXPECT_EQ(surnamesInOrder(), QStringList({"A", "C"}));
    EXPECT_EQ(t3.recordCount(), 2);
    // New rows go after the last row of the file, deleted rows included.
    addRows({"E"});
    reopen();
    EXPECT_EQ(surnamesInOrder(), QStringList({"A", "C", "E"}));
    t3.first();
    // Each remove moves to the following row, or to the new last one, so three removes empty the
    // table.
    t3.remove();
    t3.remove();
    t3.remove();
    EXPECT_EQ(t3.recordCount(), 0);
    // An empty table is at bof and eof at once, and remove and edit then throw UserError.
    EXPECT_TRUE(t3.bof() && t3.eof());
    EXPECT_THROW(t3.remove(), UserError); // nothing left to delete
    EXPECT_THROW(t3.edit(), UserError);
}

TEST_F(TableTest, CursorFlagsAndBookmarks) {
    // A fresh empty table is at bof and eof, with recNo 0.
    EXPECT_TRUE(t3.bof() && t3.eof()); // empty
    EXPECT_EQ(t3.recNo(), 0);
    addRows({"A", "B", "C"});
    t3.first();
    EXPECT_TRUE(t3.bof());
    EXPECT_FALSE(t3.eof());
    // prior on row 1 stays there and keeps bof set.
    t3.prior();
    EXPECT_TRUE(t3.bof());
    EXPECT_EQ(t3.recNo(), 1);
    t3.next();
    t3.next();
    EXPECT_FALSE(t3.eof());
    t3.next(); // past the last row: stays on it
    EXPECT_TRUE(t3.eof());
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("C"));

    t3.moveTo(2);
    // The bookmark is taken on B, row 2.
    const Table::Bookmark onB = t3.bookmark();
    t3.last();
    t3.gotoBookmark(onB);
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("B"));
    t3.remove(); // the bookmarked row is gone: its follower is taken
    t3.first();
    // With B removed, the bookmark resolves to C, the row that followed it.
    t3.gotoBookmark(onB);
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("C"));
    t3.freeBookmark(onB);
}

TEST_F(TableTest, MovesStorePendingChangesAndCancelDropsThem) {
    addRows({"A", "B"});
    t3.first();
    t3.setText(QStringLiteral("VEK"), QStringLiteral("30")); // browse → edit, as a key would
    EXPECT_EQ(t3.state(), TableState::Edit);
    // next posts the pending VEK of 30, as the Browse state and the value read after the reopen
    // show.
    t3.next();
    EXPECT_EQ(t3.state(), TableState::Browse);
    t3.setText(QStringLiteral("VEK"), QStringLiteral("99"));
    // cancel drops 99, and row B reads back its stored, empty VEK.
    t3.cancel();
    EXPECT_EQ(t3.text(QStringLiteral("VEK")), QString());
    reopen();
    EXPECT_EQ(t3.text(QStringLiteral("VEK")), QStringLiteral("30"));

    // A new row dropped by cancel leaves the cursor where it was.
    t3.moveTo(2);
    t3.insert();
    // The inserted row is numbered after the last one, here 3; cancel drops it and returns to row
    // 2.
    EXPECT_EQ(t3.recNo(), 3);
    t3.setText(QStringLiteral("PRIJM"), QStringLiteral("X"));
    t3.cancel();
    EXPECT_EQ(t3.recNo(), 2);
    EXPECT_EQ(t3.recordCount(), 2);

    // An unchanged edit is left without writing.
    const QByteArray before = fileBytes(t3.filePath());
    // edit followed by a move, with no setText in between.
    t3.edit();
    t3.first();
    EXPECT_EQ(fileBytes(t3.filePath()), before);
}

TEST_F(TableTest, StoredTextReadsWithoutMovingTheCursor) {
    addRows({"Kos", "Dub", "Čech"});
    t3.moveTo(2);
    // Row 2 is in Edit with VEK 20 typed; storedText reads rows 3 and 1 from the file and leaves
    // the cursor, the state and the typing untouched. A row past the end throws UserError.
    t3.setText(QStringLiteral("VEK"), QStringLiteral("20"));
    const int column = t3.fieldIndex(QStringLiteral("PRIJM"));
    EXPECT_EQ(t3.storedText(3, column), QStringLiteral("Čech"));
    EXPECT_EQ(t3.storedText(1, column), QStringLiteral("Kos"));
    EXPECT_EQ(t3.recNo(), 2);
    EXPECT_EQ(t3.state(), TableState::Edit);
    EXPECT_EQ(t3.text(QStringLiteral("VEK")), QStringLiteral("20"));
    EXPECT_THROW(t3.storedText(4, column), UserError);
}

TEST_F(TableTest, FileNameMatchedWithoutRegardToCase) {
    addRows({"Kos"});
    t3.close();
    const QString lower = tmp.file(QStringLiteral("iksa_hs_vyp.dbf"));
    // The file is renamed to all lower case; open still finds it, and filePath reports the name as
    // it is on disk.
    ASSERT_TRUE(QFile::rename(tmp.file(QStringLiteral("IKSA_HS_Vyp.DBF")), lower));
    t3.open(tmp.dir());
    EXPECT_EQ(t3.filePath(), lower);
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("Kos"));
    t3.close();

    // Two files that differ only in case: an error, not a guess.
    ASSERT_TRUE(QFile::copy(lower, tmp.file(QStringLiteral("IKSA_HS_VYP.DBF"))));
    // With two names that differ only in case, open fails, names both, and leaves the table
    // closed.
    const QString message = errorOf([&] { t3.open(tmp.dir()); });
    EXPECT_TRUE(message.contains(QStringLiteral("iksa_hs_vyp.dbf"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("IKSA_HS_VYP.DBF"))) << message.toStdString();
    EXPECT_FALSE(t3.isOpen());
}

TEST_F(TableTest, MissingFileIsNotCreated) {
    t3.close();
    QFile::remove(tmp.file(QStringLiteral("IKSA_HS_Vyp.DBF")));
    const QString message = errorOf([&] { t3.open(tmp.dir()); });
    EXPECT_TRUE(message.contains(QStringLiteral("IKSA_HS_Vyp.DBF"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("neexistuje"))) << message.toStdString();
    EXPECT_FALSE(t3.isOpen());
    // The file count stays at 2, so open created nothing in place of the removed file.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(TableTest, ReadOnlyTableRefusesChanges) {
    addRows({"Kos"});
    t3.close();
    Table::OpenOptions options;
    options.readOnly = true;
    // With readOnly set, the stored row can still be read, but setText, insert and remove throw
    // UserError.
    t3.open(tmp.dir(), options);
    EXPECT_THROW(t3.setText(QStringLiteral("VEK"), QStringLiteral("1")), UserError);
    EXPECT_THROW(t3.insert(), UserError);
    EXPECT_THROW(t3.remove(), UserError);
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("Kos"));
}

TEST_F(TableTest, UnknownFieldIsAnError) {
    // fieldIndex returns -1 for an unknown name and matches names without regard to case, PRIJM
    // being column 1; text on an unknown name throws with the name in the message.
    EXPECT_EQ(t3.fieldIndex(QStringLiteral("NIC")), -1);
    EXPECT_EQ(t3.fieldIndex(QStringLiteral("prijm")), 1);
    const QString message = errorOf([&] { (void)t3.text(QStringLiteral("NIC")); });
    EXPECT_TRUE(message.contains(QStringLiteral("NIC")));
}
