// Our tables seen by independent dBASE readers and writers on Debian
// (python3-dbfread, python3-dbf), and iksa-cli used as a user would.
#include "RecordsFixture.h"
#include "records/Table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace iksa;
using namespace iksa::test;

namespace {

// A fixed interpreter path; the tests skip when a module they need is missing.
const QString python = QStringLiteral("/usr/bin/python3");

// Runs "import <module>" and reads the exit code, where 0 means the module can be imported.
bool pythonHas(const char* module) {
    return runProgram(python,
                      {QStringLiteral("-c"), QStringLiteral("import ") + QLatin1String(module)})
               .exitCode == 0;
}

// Runs dbf_read.py on one table and parses its standard output as JSON. The callers read
// "encoding", "fields" and "records" from it. On a nonzero exit the failure is recorded, but
// parsing still proceeds, and non-JSON output gives an empty object.
QJsonObject readWithDbfread(const QString& path) {
    const ProcessRun r =
        runProgram(python, {sourcePath(QStringLiteral("tests/records/dbf_read.py")), path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// The columns of Table3 as python3-dbf takes them ("ID N(6,0)", "PRIJM C(20)" …).
QStringList table3Columns() {
    // Text columns become C(width) and every other type becomes N(width,decimals).
    QStringList columns;
    for (const ColumnDef& c : table3Schema().columns)
        columns.append(
            c.type == ColumnType::Text
                ? QStringLiteral("%1 C(%2)").arg(c.name).arg(c.width)
                : QStringLiteral("%1 N(%2,%3)").arg(c.name).arg(c.width).arg(c.decimals));
    return columns;
}

} // namespace

TEST(Interop, TablesFilledByIksaCliReadCorrectlyInDbfread) {
    if (!pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed";
    TempDir tmp;
    const QString dir = tmp.path();
    // runCli runs iksa-cli as a user would, and init creates the tables in dir.
    ASSERT_EQ(runCli({"init", dir}).exitCode, 0);
    const ProcessRun added = runCli({"add", dir, "PRIJM=Žluťoučký", "JMENO=Šárka", "VEK=42",
                                     "POZNAM=Příliš žluťoučký kůň úpěl ďábelské ódy"});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    // add prints the new record's number, 1 for the first row.
    EXPECT_EQ(added.out, QStringLiteral("1\n"));
    const ProcessRun set =
        runCli({"set", dir, "1", "S_1_1=1,5", "HS_14_SO=-1", "O_2_1=kůň", "S_6_1=2", "O_7_A=3"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();

    const QString today = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    struct Expected {
        const TableSchema& schema;
        QJsonObject values;
    };
    // Unset numeric columns such as HS_1_DO and S_1_2 must read as null, and the text column O_7_A
    // keeps "3" as a string.
    const Expected tables[] = {
        {table3Schema(),
         {{"ID", 0},
          {"PRIJM", "Žluťoučký"},
          {"JMENO", "Šárka"},
          {"VEK", 42},
          {"DATUM", today},
          {"POZNAM", "Příliš žluťoučký kůň úpěl ďábelské ódy"},
          {"HS_14_SO", -1},
          {"HS_1_DO", QJsonValue()}}},
        {table1Schema(),
         {{"ID", 0.0},
          {"PRIJM", "Žluťoučký"},
          {"S_1_1", 1.5},
          {"O_2_1", "kůň"},
          {"S_1_2", QJsonValue()}}},
        {table2Schema(), {{"ID", 0}, {"PRIJM", "Žluťoučký"}, {"S_6_1", 2}, {"O_7_A", "3"}}},
    };
    for (const Expected& e : tables) {
        SCOPED_TRACE(e.schema.fileName.toStdString());
        const QJsonObject table = readWithDbfread(tmp.file(e.schema.fileName));
        // Each table must declare code page 1250, or the Czech letters would not read back as
        // written.
        EXPECT_EQ(table["encoding"].toString(), QStringLiteral("cp1250"));
        const QJsonArray fields = table["fields"].toArray();
        // The fields must match the schema in order, by name, type letter and width.
        ASSERT_EQ(fields.size(), e.schema.columns.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QJsonArray f = fields[i].toArray();
            const ColumnDef& c = e.schema.columns[i];
            EXPECT_EQ(f[0].toString(), c.name);
            EXPECT_EQ(f[1].toString(), c.type == ColumnType::Text ? "C" : "N")
                << c.name.toStdString();
            EXPECT_EQ(f[2].toInt(), c.width);
        }
        const QJsonArray records = table["records"].toArray();
        ASSERT_EQ(records.size(), 1);
        const QJsonObject row = records[0].toObject();
        // Only the listed fields are compared; the other columns of the row are not checked.
        for (auto it = e.values.begin(); it != e.values.end(); ++it)
            EXPECT_EQ(row[it.key()], it.value()) << it.key().toStdString();
    }
}

TEST(Interop, TableWrittenByPythonDbfOpensAndKeepsFurtherColumns) {
    if (!pythonHas("dbf") || !pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    TempDir tmp;
    QStringList columns = table3Columns();
    columns.append(QStringLiteral("EXTRA C(12)")); // a column of the user's own
    const QString records = QStringLiteral(
        R"([{"ID": 0, "PRIJM": "Čermák", "VEK": 33, "EXTRA": "ponechat"},
            {"ID": 1, "PRIJM": "Šťastná", "HS_14_SO": -1, "EXTRA": "také"}])");
    // The extension is lowercase, yet the Table opened on the directory still finds the file.
    const QString path = tmp.file(QStringLiteral("IKSA_HS_Vyp.dbf"));
    const ProcessRun written =
        runProgram(python, {sourcePath(QStringLiteral("tests/records/dbf_write.py")), path,
                            columns.join(QStringLiteral("; ")), records});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();

    // The Table is opened on its own, without DataModule.
    Table t3(table3Schema());
    t3.open(tmp.dir());
    ASSERT_EQ(t3.recordCount(), 2);
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("Čermák"));
    EXPECT_EQ(t3.integer(QStringLiteral("VEK")), 33);
    // JMENO, which the writer left unset, reads as empty.
    EXPECT_EQ(t3.text(QStringLiteral("JMENO")), QString());
    // EXTRA cannot be addressed, yet its bytes must survive the writes below.
    EXPECT_EQ(t3.fieldIndex(QStringLiteral("EXTRA")), -1); // not one of ours
    t3.next();
    EXPECT_EQ(t3.text(QStringLiteral("PRIJM")), QStringLiteral("Šťastná"));
    EXPECT_EQ(t3.text(QStringLiteral("HS_14_SO")), QStringLiteral("-1"));
    // Editing row 2 and appending a row rewrite the file. Afterwards the reader must still see
    // EXTRA on the old rows and an empty EXTRA on the new one.
    t3.setText(QStringLiteral("VEK"), QStringLiteral("71"));
    t3.post();
    t3.insert();
    t3.setText(QStringLiteral("PRIJM"), QStringLiteral("Nový"));
    t3.post();
    t3.close();

    const QJsonArray rows = readWithDbfread(path)["records"].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["EXTRA"], QJsonValue("ponechat"));
    EXPECT_EQ(rows[1].toObject()["EXTRA"], QJsonValue("také"));
    EXPECT_EQ(rows[1].toObject()["VEK"], QJsonValue(71));
    EXPECT_EQ(rows[1].toObject()["PRIJM"], QJsonValue("Šťastná"));
    EXPECT_EQ(rows[2].toObject()["PRIJM"], QJsonValue("Nový"));
    EXPECT_EQ(rows[2].toObject()["EXTRA"], QJsonValue(""));
}

// Further columns after the listed ones may be of any dBASE type: a date, a
// logical and a memo reference (its memo file gone, as when a table is
// copied without it) are carried byte for byte through edits, new rows and
// deletions, and read back by an independent reader. The header's version
// byte says "with memo" (0x83; dBASE IV writes 0x8B).
TEST(Interop, FurtherColumnsOfAnyTypeAreCarriedWithoutTheirMemoFile) {
    if (!pythonHas("dbf") || !pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    // Each pass forces one of the two version bytes named above.
    for (const char version : {'\x83', '\x8B'}) {
        SCOPED_TRACE(int(static_cast<unsigned char>(version)));
        TempDir tmp;
        // Creates all three tables; Table3's file is then replaced by the one dbf_write.py writes.
        DataModule::createEmptyTables(tmp.dir());
        QStringList columns = table3Columns();
        columns +=
            {QStringLiteral("KONTROLA D"), QStringLiteral("HOTOVO L"), QStringLiteral("ZAPIS M")};
        const QString records = QStringLiteral(
            R"([{"ID": 0, "PRIJM": "Čermák", "KONTROLA": "2024-03-12", "HOTOVO": true, "ZAPIS": "a"},
                {"ID": 1, "PRIJM": "Šťastná", "KONTROLA": "2023-11-30", "HOTOVO": false, "ZAPIS": "b"}])");
        const QString path = tmp.file(QStringLiteral("IKSA_HS_Vyp.DBF"));
        QFile::remove(path);
        const ProcessRun written =
            runProgram(python, {sourcePath(QStringLiteral("tests/records/dbf_write.py")), path,
                                columns.join(QStringLiteral("; ")), records});
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        // Every .dbt file is deleted, so ZAPIS refers to a memo file that no longer exists.
        for (const QString& memo : QDir(tmp.path()).entryList({QStringLiteral("*.dbt")}))
            ASSERT_TRUE(QFile::remove(tmp.file(memo)));
        QByteArray bytes = fileBytes(path);
        // Byte 0 of a dBASE header is the version byte.
        bytes[0] = version;
        writeBytes(path, bytes);
        // The other two tables get two rows each, so that the three line up.
        for (const TableSchema* schema : {&table1Schema(), &table2Schema()}) {
            Table table(*schema);
            table.open(tmp.dir());
            for (const char* surname : {"Čermák", "Šťastná"}) {
                // IDs are taken from the count, 0 and then 1, matching Table3's two rows.
                const int id = table.recordCount();
                table.insert();
                table.setText(QStringLiteral("ID"), QString::number(id));
                table.setText(QStringLiteral("PRIJM"), QString::fromUtf8(surname));
                table.post();
            }
        }

        RecordingMessages messages;
        DataModule data;
        data.open(tmp.dir(), messages);
        ExamineeRecord record(data);
        // Opening must show no message, despite the unknown column types and the missing memo
        // file.
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
        // The test edits VEK on row 1, appends Nová and deletes row 2 (Šťastná), leaving Čermák
        // and Nová.
        record.press(NavigatorButton::Edit);
        record.setText(QStringLiteral("VEK"), QStringLiteral("52"));
        record.press(NavigatorButton::Post);
        record.press(NavigatorButton::Insert);
        record.setText(QStringLiteral("PRIJM"), QStringLiteral("Nová"));
        record.press(NavigatorButton::Post);
        record.moveTo(2);
        record.removeCurrent();
        data.close();

        const QJsonObject table = readWithDbfread(path);
        const QJsonArray rows = table["records"].toArray();
        ASSERT_EQ(rows.size(), 2);
        const QJsonObject first = rows[0].toObject();
        EXPECT_EQ(first["VEK"], QJsonValue(52));
        // The date and logical bytes of the first row must come through the edit unchanged.
        EXPECT_EQ(first["KONTROLA"], QJsonValue("2024-03-12"));
        EXPECT_EQ(first["HOTOVO"], QJsonValue(true));
        const QJsonObject added = rows[1].toObject();
        EXPECT_EQ(added["PRIJM"], QJsonValue("Nová"));
        EXPECT_EQ(added["KONTROLA"], QJsonValue()); // a new row's further columns are blank
        // The version byte must still be the one forced at the start of the pass.
        EXPECT_EQ(static_cast<unsigned char>(fileBytes(path)[0]),
                  static_cast<unsigned char>(version));
    }
}
