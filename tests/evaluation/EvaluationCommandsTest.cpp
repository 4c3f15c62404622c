/*
 * Runs the iksa-cli program end to end. Each test starts from a directory prepared by `init` and
 * adds records with `add`. It then runs `score`, `evaluate`, `analyse` or `protocol` and checks
 * the exit code, the stdout lines or JSON keys, the stderr lines and the field texts later read
 * from the files. Records are numbered in the order they were added, so the first `add` makes
 * record 1. Stderr is compared as a list of lines, so the order of the messages is checked too.
 * Protocol PDFs are turned into text with pdftotext before their banner is counted.
 */
#include "TestSupport.h"
#include "evaluation/EvaluationRun.h"
#include "evaluation/NormLookup.h"
#include "norms/CompiledNorms.h"
#include "scoring/Catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace iksa;

namespace {

// Splits process output into lines without the empty element left by the final newline: "a\nb\n"
// gives {"a", "b"}, and "" gives an empty list. That lets an empty stderr compare equal to an
// empty QStringList.
QStringList lines(const QString& text) {
    QStringList list = text.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

// The stored text of a field of record n, read from the files.
QString stored(const test::TempDir& tmp, int n, const QString& field) {
    return test::storedText(tmp.path(), n, field);
}

// Every test gets its own temporary directory, initialised by `init` in SetUp. A fatal failure
// there stops the test before its body runs.
class EvaluationCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(test::runCli({"init", tmp.path()}).exitCode, 0); }
    // Appends one record through `add DIR FIELD=TEXT…`. On a non-zero exit the assertion fails and
    // prints the command's stderr.
    void add(const QStringList& assignments) {
        const test::ProcessRun result = test::runCli(QStringList{"add", tmp.path()} + assignments);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    }
    test::TempDir tmp;
};

// Typed item scores of Doplňování obrázků, Slovník and Informace, scored by
// `iksa-cli score` and evaluated by `iksa-cli evaluate` on the same files.
TEST_F(EvaluationCommands, ItemScoresThroughScoreAndEvaluate) {
    // Item scores for subtests 1, 2 and 9 only. Their sums are 1+1+1 = 3, 2+2+1+2 = 7 and 1+1+1 =
    // 3, which is what `score` must print. HS_14_SO=-1 marks Skládání objektů as not administered.
    add({"PRIJM=Zkušební", "VEK=35", "HS_14_SO=-1", "S_1_1=1", "S_1_2=1", "S_1_5=1", "S_2_1=2",
         "S_2_2=2", "S_2_3=1", "S_2_4=2", "S_9_1=1", "S_9_2=1", "S_9_3=1"});
    // Arguments after the directory are the record number (1) and then the subtests to score (1,
    // 2, 9).
    const test::ProcessRun score = test::runCli({"score", tmp.path(), "1", "1", "2", "9"});
    ASSERT_EQ(score.exitCode, 0) << score.err.toStdString();
    EXPECT_EQ(score.out, QStringLiteral("HS_1_DO=3\nHS_2_SL=7\nHS_9_INF=3\n"));

    // Evaluates record 1 in place, which also writes the results to the files, as the stored
    // checks at the end of this test show.
    const test::ProcessRun run = test::runCli({"evaluate", tmp.path(), "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The subtests without item scores were not entered: their messages in
    // order, then what could not be computed.
    QStringList expected;
    // Subtest 14 is left out here: with HS_14_SO=-1 it is not administered, so it gets no
    // raw-score message.
    for (const int subtest : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13})
        expected.append(Catalogue::instance().subtest(subtest).rawScoreMessage);
    // One summary line follows the per-subtest messages. It names each composite that could not be
    // computed and the subtests whose raw score is missing.
    expected.append(QStringLiteral("Nelze vypočítat VIQ, PIQ, CIQ, IVP, IPU, IPP, IRZ: chybí hrubý "
                                   "skór subtestů Symboly, Podobnosti, Kostky, Počty, Matrice, "
                                   "Opakování čísel, Řazení obrázků, Porozumění, Hledání symbolů, "
                                   "Řazení písmen a čísel."));
    EXPECT_EQ(lines(run.err), expected);

    // Nothing is reset: the output starts with the scaled scores.
    const QStringList out = lines(run.out);
    // Scaled scores are looked up in the compiled norm tables, so the test follows the tables
    // instead of hard-coding numbers.
    const NormLookup lookup(compiledNormSet());
    const TableSet band = TableSet::band(6); // 35–44
    // The Slovník raw score of 7 converted with the band's table. It is reused below for the
    // stored VER_S.
    const int sl = *lookup.Prevod_HS(band, 2, 7);
    EXPECT_EQ(out.first(), QStringLiteral("VER_S=%1").arg(sl));
    EXPECT_TRUE(out.contains(QStringLiteral("VER_INF=%1").arg(*lookup.Prevod_HS(band, 9, 3))));
    EXPECT_TRUE(out.contains(QStringLiteral("PER_DO=%1").arg(*lookup.Prevod_HS(band, 1, 3))));
    EXPECT_TRUE(out.contains(QStringLiteral("VER_PO=")));
    EXPECT_TRUE(out.contains(QStringLiteral("VP_SVS=")));
    EXPECT_TRUE(out.contains(QStringLiteral("VIQ_IQ_IS=")));
    // The not-administered mark gives PER_SO the text 0 instead of an empty value.
    EXPECT_TRUE(out.contains(QStringLiteral("PER_SO=0")));
    // StaticText46 carries subtest 2's score from the reference-group tables, using the same raw
    // 7.
    EXPECT_TRUE(out.contains(
        QStringLiteral("StaticText46=%1").arg(*lookup.Prevod_HS(TableSet::reference(), 2, 7))));
    EXPECT_TRUE(out.contains(QStringLiteral("StaticText47=")));
    // The last output line is subtest 14's reference text, which is empty because that subtest was
    // not administered.
    EXPECT_EQ(out.last(), QStringLiteral("StaticText58="));
    // 14 scaled scores, 7 composite sums, 28 composite rows (7 composites × IQ, percentile, 90 %
    // and 95 % intervals) and 14 reference texts. The JSON test below checks the same 63.
    EXPECT_EQ(out.size(), 14 + 7 + 28 + 14);

    // Posted: the results are in the files, and a subtest never given is
    // still empty there.
    EXPECT_EQ(stored(tmp, 1, "VER_S"), QString::number(sl));
    // Only what was computed is posted. An untouched raw score and the scores derived from missing
    // subtests stay empty in the files.
    EXPECT_EQ(stored(tmp, 1, "HS_4_POD"), QString());
    EXPECT_EQ(stored(tmp, 1, "VER_PO"), QString());
    EXPECT_EQ(stored(tmp, 1, "VIQ_IQ_IS"), QString());
}

TEST_F(EvaluationCommands, JsonObjectAndTheAgeRefusal) {
    // Record 1 is below the 16-year limit and record 2 is valid, so single-record runs and the
    // `all` run can be checked against both.
    add({"VEK=15", "HS_2_SL=30"});
    add({"VEK=60", "HS_2_SL=30", "HS_14_SO=-1"});

    const test::ProcessRun refused = test::runCli({"evaluate", tmp.path(), "1"});
    // The age refusal exits with 1, writes only the age message, prints nothing and leaves the
    // record's files untouched.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, EvaluationRun::ageMessage() + "\n");
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(stored(tmp, 1, "VER_S"), QString());

    const test::ProcessRun json = test::runCli({"evaluate", tmp.path(), "2", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // The JSON object has one key per printed field, 63 in all, with the same layout as the text
    // output.
    EXPECT_EQ(object.size(), 14 + 7 + 28 + 14);
    EXPECT_FALSE(object.contains("HS_1_DO")); // not entered, so not reset either
    EXPECT_EQ(object.value("VER_S").toString(), stored(tmp, 2, "VER_S"));
    EXPECT_FALSE(object.value("VER_S").toString().isEmpty());
    // JSON values are strings, so the not-administered subtest 14 reads "0".
    EXPECT_EQ(object.value("PER_SO").toString(), QStringLiteral("0"));
    // What was not computed is null: a scaled score, a sum, a composite, a
    // reference-group text.
    for (const char* name : {"PER_DO", "VER_SVS", "CIQ_SVS", "VIQ_IQ_IS", "IRZ_IS_95", "VIQ_PER",
                             "StaticText45", "StaticText58"})
        EXPECT_TRUE(object.value(name).isNull()) << name;
    // The reference text is the subtest 2 reference-group score for raw 30.
    EXPECT_EQ(
        object.value("StaticText46").toString(),
        QString::number(*NormLookup(compiledNormSet()).Prevod_HS(TableSet::reference(), 2, 30)));

    // Every record in turn: the refused one is skipped, the exit code says so.
    const test::ProcessRun all = test::runCli({"evaluate", tmp.path(), "all"});
    // With `all`, a refused record is skipped without printing its block, and exit code 1 reports
    // that a refusal happened. Record 2 still follows with its "[2]" header.
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_FALSE(all.out.contains(QStringLiteral("[1]")));
    EXPECT_TRUE(all.out.startsWith(QStringLiteral("[2]\nVER_S=")));
}

TEST_F(EvaluationCommands, AnalysePrintsTheProtocolTextsAndStoresNothing) {
    // All fourteen raw scores plus the optional process fields, except the backward digit span
    // RAD_DOZ_8.
    add({"VEK=30", "HS_1_DO=12", "HS_2_SL=30", "HS_3_CSK=60", "HS_4_POD=15", "HS_5_KOS=30",
         "HS_6_POC=10", "HS_7_MAT=12", "HS_8_OPA=14", "HS_9_INF=12", "HS_10_ROB=10", "HS_11_POR=15",
         "HS_12_HS=25", "HS_13_RPC=9", "HS_14_SO=20", "RAD_DOP_8=6", "PAR_3=10", "VOL_VYB_3=6",
         "C_HS_OP_3=90"});

    // `--basis 3` and `--level 0.15` select the basis and the significance level of the analysis.
    // The level reappears in the title line searched for below.
    const test::ProcessRun run =
        test::runCli({"analyse", tmp.path(), "1", "--basis", "3", "--level", "0.15"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString(); // the backward span: not given
    const QStringList out = lines(run.out);
    // Every other check is an offset from this title line, so a change in how many lines are
    // printed before or inside it moves all of them.
    const qsizetype title = out.indexOf(QStringLiteral("# Tabulka  11 IN subtestů\t0.15"));
    ASSERT_GE(title, 0) << run.out.toStdString();
    // Two lines above the title, the fourth tab-separated cell holds the subtest count.
    EXPECT_EQ(out[title - 2].split('\t').value(3), QStringLiteral("11")); // 6 + 5 subtests
    // Rows 6 and 12 only carry their labels; every row has eight cells.
    EXPECT_EQ(out[title + 6], QStringLiteral("Porozumění\t\t\t\t\t\t\t"));
    EXPECT_EQ(out[title + 12], QStringLiteral("(Řazení obrázků)\t\t\t\t\t\t\t"));
    EXPECT_EQ(out[title + 7].split('\t').size(), 8);
    // The fifth cell of the first row must have exactly four characters, which fits the "d.dd"
    // format of the critical value.
    EXPECT_EQ(out[title + 1].split('\t').value(4).size(), 4); // critical value "d.dd"
    // The section headings sit at fixed offsets: seven comparison rows follow title+15, then the
    // digit-span section starts at title+23 and the optional subtests at title+27, and the output
    // ends at title+31.
    EXPECT_EQ(out[title + 15], QStringLiteral("# Porovnání diskrepancí"));
    EXPECT_TRUE(out[title + 16].startsWith(QStringLiteral("Verbální IQ - Performační IQ\tVIQ\t")));
    EXPECT_EQ(out[title + 23], QStringLiteral("# Číselné řady"));
    EXPECT_TRUE(out[title + 25].startsWith(QStringLiteral("Nejdelší číselná řada dozadu\t\t")));
    // No difference without the backward span.
    EXPECT_EQ(out[title + 26], QStringLiteral("Řady dopředu - dozadu\t6\t\t\t"));
    EXPECT_EQ(out[title + 27], QStringLiteral("# Volitelné subtesty"));
    EXPECT_EQ(out.size(), title + 31);

    // The evaluation did not reach the files.
    EXPECT_EQ(stored(tmp, 1, "RAD_DOZ_8"), QString());
    EXPECT_EQ(stored(tmp, 1, "VER_S"), QString());

    // Invalid option values give exit code 1, while a missing record number gives exit code 2.
    EXPECT_EQ(test::runCli({"analyse", tmp.path(), "1", "--level", "0.10"}).exitCode, 1);
    EXPECT_EQ(test::runCli({"analyse", tmp.path(), "1", "--basis", "6"}).exitCode, 1);
    EXPECT_EQ(test::runCli({"analyse", tmp.path()}).exitCode, 2);
}

// The optional process scores not given are null in the analyses and stay
// empty through a protocol, which stores the record; a typed 0 is a score.
TEST_F(EvaluationCommands, OptionalScoresNotGivenAreNullAndStayEmpty) {
    // No digit spans, PAR_3 or C_HS_OP_3 are given, and VOL_VYB_3 is typed as 0 so that a zero can
    // be told apart from an absent value.
    add({"PRIJM=Zkušební", "VEK=30", "HS_1_DO=12", "HS_2_SL=30", "HS_3_CSK=60", "HS_4_POD=15",
         "HS_5_KOS=30", "HS_6_POC=10", "HS_7_MAT=12", "HS_8_OPA=14", "HS_9_INF=12", "HS_10_ROB=10",
         "HS_11_POR=15", "HS_12_HS=25", "HS_13_RPC=9", "HS_14_SO=20", "VOL_VYB_3=0"});
    const test::ProcessRun json = test::runCli({"analyse", tmp.path(), "1", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(json.err.isEmpty()) << json.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // Each of the six digit-span values is null because neither span was given.
    const QJsonObject span = object["digitSpan"].toObject();
    ASSERT_EQ(span.size(), 6);
    for (auto it = span.begin(); it != span.end(); ++it)
        EXPECT_TRUE(it.value().isNull()) << it.key().toStdString();
    const QJsonArray symbols = object["symbolOptions"].toArray();
    ASSERT_EQ(symbols.size(), 3);
    // The first and third symbol options were not given, so both their raw and cumulative values
    // are null.
    for (const qsizetype i : {0, 2}) {
        EXPECT_TRUE(symbols[i]["raw"].isNull()) << i;
        EXPECT_TRUE(symbols[i]["cumulative"].isNull()) << i;
    }
    EXPECT_EQ(symbols[1]["field"].toString(), QStringLiteral("VOL_VYB_3"));
    EXPECT_EQ(symbols[1]["raw"].toString(), QStringLiteral("0"));
    // The typed 0 counts as a score and gets a cumulative text of "<1%".
    EXPECT_EQ(symbols[1]["cumulative"].toString(), QStringLiteral("<1%"));

    const QString pdf = tmp.file(QStringLiteral("protokol.pdf"));
    const test::ProcessRun protocol = test::runCli({"protocol", tmp.path(), "1", pdf});
    ASSERT_EQ(protocol.exitCode, 0) << protocol.err.toStdString();
    // No "Chybná" (wrong value) message appears, so the zero is not reported as an error.
    EXPECT_FALSE(protocol.err.contains(QStringLiteral("Chybná"))) << protocol.err.toStdString();
    // `protocol` posts the record: the composite is stored, while the optional fields not given
    // stay empty and the typed 0 stays "0".
    EXPECT_FALSE(stored(tmp, 1, "VIQ_IQ_IS").isEmpty());
    for (const char* field : {"PAR_3", "C_HS_OP_3", "RAD_DOP_8", "RAD_DOZ_8"})
        EXPECT_EQ(stored(tmp, 1, field), QString()) << field;
    EXPECT_EQ(stored(tmp, 1, "VOL_VYB_3"), QStringLiteral("0"));
}

TEST_F(EvaluationCommands, AnalyseLeavesASubtestNotEnteredOutOfItsTexts) {
    // Informace not entered: no VIQ, CIQ or IVP.
    add({"VEK=30", "HS_1_DO=12", "HS_2_SL=30", "HS_3_CSK=60", "HS_4_POD=15", "HS_5_KOS=30",
         "HS_6_POC=10", "HS_7_MAT=12", "HS_8_OPA=14", "HS_10_ROB=10", "HS_11_POR=15", "HS_12_HS=25",
         "HS_13_RPC=9", "HS_14_SO=20", "RAD_DOP_8=6", "RAD_DOZ_8=5", "PAR_3=10", "VOL_VYB_3=6",
         "C_HS_OP_3=90"});
    const test::ProcessRun run = test::runCli({"analyse", tmp.path(), "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(lines(run.err),
              (QStringList{Catalogue::instance().subtest(9).rawScoreMessage,
                           "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu Informace."}));
    const QStringList out = lines(run.out);
    // The third output line's fourth cell counts 13 subtests, fourteen minus the missing
    // Informace.
    EXPECT_EQ(out[2].split('\t').value(3), QStringLiteral("13")); // "Počet subtestů"
    EXPECT_TRUE(out.contains(QStringLiteral("Informace\t\t\t\t\t\t\t")));
    // Comparisons with VIQ or IVP carry only their labels.
    const qsizetype comparisons = out.indexOf(QStringLiteral("# Porovnání diskrepancí"));
    ASSERT_GE(comparisons, 0);
    // The seven comparison rows in order. Only rows 3, 5 and 6 have both sides computed, and the
    // others carry just their label.
    const QList<bool> complete{false, false, false, true, false, true, true};
    for (int k = 0; k < 7; ++k) {
        const QStringList cells = out[comparisons + 1 + k].split('\t');
        EXPECT_EQ(cells.size(), 8) << k;
        // Cells 1 and 7 of a row are empty exactly when that comparison is incomplete. Every row
        // still has eight cells.
        EXPECT_EQ(cells.value(1).isEmpty(), !complete[k]) << k;
        EXPECT_EQ(cells.value(7).isEmpty(), !complete[k]) << k;
    }

    // The same as JSON: what was not computed is null.
    const test::ProcessRun json = test::runCli({"analyse", tmp.path(), "1", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object["means"]["totalCount"].toString(), QStringLiteral("13"));
    const QJsonArray rows = object["strengths"]["rows"].toArray();
    // The JSON strengths table keeps all fourteen rows. Row 4 is the missing Informace, and all
    // its numeric values are null.
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[4]["label"].toString(), QStringLiteral("Informace"));
    for (const char* name : {"score", "mean", "deviation", "critical", "frequency"})
        EXPECT_TRUE(rows[4][name].isNull()) << name;
    // A subtest without a score is marked neither as the best nor as the weakest.
    EXPECT_FALSE(rows[4]["best"].toBool() || rows[4]["weakest"].toBool());
    EXPECT_FALSE(rows[0]["score"].toString().isEmpty());
    const QJsonArray pairs = object["comparisons"].toArray();
    ASSERT_EQ(pairs.size(), 7);
    for (qsizetype k = 0; k < 7; ++k) {
        // The JSON comparisons follow the same pattern of complete rows as the text output.
        EXPECT_EQ(pairs[k]["score1"].isNull(), !complete[k]) << k;
        EXPECT_EQ(pairs[k]["baseRate"].isNull(), !complete[k]) << k;
    }
    EXPECT_FALSE(pairs[0]["label"].isNull());
}

TEST_F(EvaluationCommands, ProtocolOfAnIncompleteRecordNamesWhatIsMissing) {
    // Only subtests 1, 2 and 14 are typed, and subtest 14 is typed as -1 (not administered), so
    // twelve subtests are missing.
    add({"PRIJM=Zkušební", "VEK=30", "HS_1_DO=12", "HS_2_SL=30", "HS_14_SO=-1", "RAD_DOP_8=6",
         "RAD_DOZ_8=5", "PAR_3=10", "VOL_VYB_3=6", "C_HS_OP_3=90"});
    const QString pdf = tmp.file(QStringLiteral("protokol.pdf"));
    const test::ProcessRun run = test::runCli({"protocol", tmp.path(), "1", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Nelze vypočítat VIQ, PIQ, CIQ")));
    // Extracts the PDF text to stdout ("-") so that the banner can be counted.
    const test::ProcessRun text = test::runProgram(QStringLiteral("pdftotext"), {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // Once on each page, with the names of the twelve subtests not entered
    // (Skládání objektů was not administered, which is not missing).
    EXPECT_EQ(text.out.count(QStringLiteral("Neúplné vyšetření – chybí: Symboly, Podobnosti")), 3);
    // A not-administered subtest is not listed among the missing ones.
    EXPECT_FALSE(text.out.contains(QStringLiteral("Skládání objektů,")));
    // With composites uncomputable nothing is stored for them, and a raw score never given stays
    // empty.
    EXPECT_EQ(stored(tmp, 1, "VIQ_IQ_IS"), QString());
    EXPECT_EQ(stored(tmp, 1, "HS_3_CSK"), QString());
}

// A raw score above the maximum and one that no longer matches its items:
// both kept as they are, nothing scored from them (null in JSON), and the
// protocol names them apart from a subtest not entered.
TEST_F(EvaluationCommands, WrongRawScoresAreKeptScoreNothingAndAreNamed) {
    // HS_1_DO=12 against item scores 1+1 = 2 is a mismatch. HS_2_SL=67 is one above the Slovník
    // maximum of 66, and HS_9_INF is not given.
    add({"PRIJM=Zkušební", "VEK=30",      "S_1_1=1",      "S_1_2=1",      "HS_1_DO=12",
         "HS_2_SL=67",     "HS_3_CSK=60", "HS_4_POD=15",  "HS_5_KOS=30",  "HS_6_POC=10",
         "HS_7_MAT=12",    "HS_8_OPA=14", "HS_10_ROB=10", "HS_11_POR=15", "HS_12_HS=25",
         "HS_13_RPC=9",    "HS_14_SO=20", "RAD_DOP_8=6",  "RAD_DOZ_8=5",  "PAR_3=10",
         "VOL_VYB_3=6",    "C_HS_OP_3=90"});
    // The expected stderr order is the mismatch of subtest 1, then the messages of subtests 2 and
    // 9, then the summary. The summary separates missing subtests from wrong ones.
    const QStringList messages{
        "Hrubý skór subtestu Doplňování obrázků (12) neodpovídá skórům položek (2). Stiskněte „=“ "
        "na stránce Doplňování obrázků.",
        Catalogue::instance().subtest(2).rawScoreMessage,
        Catalogue::instance().subtest(9).rawScoreMessage,
        "Nelze vypočítat VIQ, PIQ, CIQ, IVP, IPU: chybí hrubý skór subtestu Informace; chybný "
        "hrubý skór subtestů Doplňování obrázků, Slovník."};

    const test::ProcessRun run = test::runCli({"evaluate", tmp.path(), "1", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(lines(run.err), messages);
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Every value derived from subtests 1, 2 or 9 is null, including their reference texts
    // StaticText45 and StaticText46.
    for (const char* field : {"PER_DO", "VER_S", "VER_INF", "PER_SVS", "VER_SVS", "CIQ_SVS",
                              "VIQ_IQ_IS", "PIQ_PER", "IPU_IS_95", "StaticText45", "StaticText46"})
        EXPECT_TRUE(object[field].isNull()) << field;
    // Composites built without subtests 1, 2 and 9 are still computed, and so is subtest 3's
    // reference text.
    for (const char* field : {"VER_PO", "PP_SVS", "IPP_IQ_IS", "IRZ_IQ_IS", "StaticText47"})
        EXPECT_FALSE(object[field].toString().isEmpty()) << field;
    // A wrong raw score is neither rewritten nor output; it stays in the files exactly as typed.
    EXPECT_FALSE(object.contains("HS_2_SL")); // not rewritten
    EXPECT_EQ(stored(tmp, 1, "HS_2_SL"), QStringLiteral("67"));
    EXPECT_EQ(stored(tmp, 1, "HS_1_DO"), QStringLiteral("12"));
    EXPECT_EQ(stored(tmp, 1, "VIQ_IQ_IS"), QString());

    const test::ProcessRun analysed = test::runCli({"analyse", tmp.path(), "1", "--json"});
    ASSERT_EQ(analysed.exitCode, 0) << analysed.err.toStdString();
    EXPECT_EQ(lines(analysed.err), messages);
    const QJsonObject analysis = QJsonDocument::fromJson(analysed.out.toUtf8()).object();
    // 11 is fourteen minus the three subtests that are wrong or missing.
    EXPECT_EQ(analysis["means"]["totalCount"].toString(), QStringLiteral("11"));
    int unscored = 0;
    for (const QJsonValue row : analysis["strengths"]["rows"].toArray()) {
        const QString label = row["label"].toString();
        const bool wrong = label == QStringLiteral("Slovník") ||
                           label == QStringLiteral("Doplňování obrázků") ||
                           label == QStringLiteral("Informace");
        // A row's score is null exactly for the three affected subtests, and the counter checks
        // that no other row is null.
        EXPECT_EQ(row["score"].isNull(), wrong) << label.toStdString();
        unscored += row["score"].isNull();
    }
    EXPECT_EQ(unscored, 3);

    const QString pdf = tmp.file(QStringLiteral("protokol.pdf"));
    const test::ProcessRun printed = test::runCli({"protocol", tmp.path(), "1", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    QStringList printedMessages = lines(printed.err);
    // Drops Qt's QStandardPaths warnings, which can appear on stderr when the PDF is written, so
    // that only the program's own messages are compared.
    printedMessages.removeIf([](const QString& line) { return line.startsWith("QStandardPaths"); });
    EXPECT_EQ(printedMessages, messages);
    const test::ProcessRun text = test::runProgram(QStringLiteral("pdftotext"), {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The banner names the missing subtest and the wrong ones in separate parts, once on each of
    // the three pages.
    EXPECT_EQ(text.out.count(QStringLiteral("Neúplné vyšetření – chybí: Informace; chybný hrubý "
                                            "skór: Doplňování obrázků, Slovník")),
              3)
        << text.out.toStdString();
}

} // namespace
