/*
 * Tests compare the shared Catalogue instance against fixed expectations. They cover subtest
 * order, field names, maxima, item counts, raw score messages, score domain kinds and button sets,
 * option codes, start and reverse flags, lookup of a cell by field name, and composite membership
 * and fields. The helpers cat() and countCells only read that instance, so the tests do not depend
 * on each other. The last JSON test instead builds its own catalogues from the resource files
 * through Catalogue::fromJson.
 */
#include "scoring/Catalogue.h"

#include "core/UserError.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace iksa;

namespace {

// Every test reads this one instance through a const reference, so no test can alter what another
// sees.
const Catalogue& cat() {
    return Catalogue::instance();
}

// Walks every subtest, then each of its items, then each cell, adding one per cell that satisfies
// pred; subtests without items add nothing.
int countCells(const std::function<bool(const ItemCell&)>& pred) {
    int n = 0;
    for (const Subtest& s : cat().subtests())
        for (const Item* item : s.items())
            for (const ItemCell& cell : item->cells)
                n += pred(cell) ? 1 : 0;
    return n;
}

} // namespace

// rows[n - 1] holds the expectations for subtest n; an item count of 0, as for CSK and HS, means
// the catalogue keeps no item entries for that subtest.
TEST(Catalogue, SubtestsInOrderWithTheirFieldsAndMaxima) {
    struct Row {
        const char* code;
        const char* raw;
        int maximum;
        const char* scaled;
        int items;
    };
    const Row rows[] = {
        {"DO", "HS_1_DO", 25, "PER_DO", 25},     {"SL", "HS_2_SL", 66, "VER_S", 33},
        {"CSK", "HS_3_CSK", 133, "PER_CSK", 0},  {"POD", "HS_4_POD", 33, "VER_PO", 19},
        {"KOS", "HS_5_KOS", 68, "PER_KO", 14},   {"POC", "HS_6_POC", 22, "VER_POC", 20},
        {"MAT", "HS_7_MAT", 26, "PER_MAT", 29},  {"OPA", "HS_8_OPA", 30, "VER_OPA", 15},
        {"INF", "HS_9_INF", 28, "VER_INF", 28},  {"ROB", "HS_10_ROB", 22, "PER_RO", 12},
        {"POR", "HS_11_POR", 33, "VER_POR", 18}, {"HS", "HS_12_HS", 60, "PER_HS", 0},
        {"RPC", "HS_13_RPC", 21, "VER_RPC", 7},  {"SO", "HS_14_SO", 52, "PER_SO", 5},
    };
    // The loop below asks for subtests 1 to 14 by number, so a wrong count stops the test here
    // instead of indexing past rows.
    ASSERT_EQ(cat().subtests().size(), 14);
    for (int n = 1; n <= 14; ++n) {
        const Subtest& s = cat().subtest(n);
        const Row& row = rows[n - 1];
        EXPECT_EQ(s.number, n);
        EXPECT_EQ(s.code, QLatin1String(row.code));
        EXPECT_EQ(s.rawField, QLatin1String(row.raw));
        EXPECT_EQ(s.maximum, row.maximum);
        EXPECT_EQ(s.scaledField, QLatin1String(row.scaled));
        EXPECT_EQ(s.items().size(), row.items) << row.code;
        // For subtest 7, for example, the caption must begin with "7.".
        EXPECT_TRUE(s.caption.startsWith(QString::number(n) + QLatin1Char('.')));
    }
}

// The evaluation shows these texts as they stand; several end in blanks.
TEST(Catalogue, RawScoreMessagesKeepTheirBlanks) {
    // Compared exactly, so doubled inner blanks and trailing blanks must survive loading; trimming
    // or collapsing them fails the test.
    const char* const messages[] = {
        "Chybná hodnota HS  Doplňování obrázků ",
        "Chybná hodnota HS  Slovník",
        "Chybná hodnota HS Číselné  symboly-Kódování",
        "Chybná hodnota HS  Podobnosti",
        "Chybná hodnota HS Kostky ",
        "Chybná hodnota HS Počty  ",
        "Chybná hodnota HS  Matrice ",
        "Chybná hodnota HS Opakování čísel  ",
        "Chybná hodnota HS  Informace ",
        "Chybná hodnota HS  Řazení obrázků ",
        "Chybná hodnota HS  Porozumění ",
        "Chybná hodnota HS (Hledání symbolů)  ",
        "Chybná hodnota HS (Řazen písmen a čísel  ",
        "Chybná hodnota HS (Skládání objektů)",
    };
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(cat().subtest(n).rawScoreMessage, QString::fromUtf8(messages[n - 1])) << n;
}

// The maxima of the raw scores follow from the item domains.
TEST(Catalogue, ItemDomainsAddUpToTheMaximum) {
    for (const Subtest& s : cat().subtests()) {
        // Skips CSK and HS, which the first test shows have no items.
        if (s.items().isEmpty())
            continue;
        int sum = 0;
        for (const Item* item : s.items()) {
            // Items numbered 0 are samples and add nothing to the sum.
            if (item->number == 0)
                continue; // MAT samples store their option only
            const ItemCell* score = item->cell(CellRole::Score);
            ASSERT_NE(score, nullptr) << s.code.toStdString() << item->key.toStdString();
            if (item->key == QLatin1String("1_2"))
                continue; // ROB item 1 counts at most 2 over its two trials
            sum += score->domain.maximum;
        }
        // The sum must equal the maximum checked in the first test, for example 25 for DO.
        EXPECT_EQ(sum, s.maximum) << s.code.toStdString();
    }
}

// The addends total 192 typed cells.
TEST(Catalogue, ScoreBoxesByKind) {
    // Typed score and trial boxes, and the derived ones that also take typing.
    EXPECT_EQ(countCells([](const ItemCell& c) { return c.domain.kind == ScoreKind::Typed; }),
              25 + 33 + 19 + 18 + 30 + 28 + 18 + 21);
    // 26 + 15 + 7 gives 48 derived cells.
    EXPECT_EQ(countCells([](const ItemCell& c) { return c.domain.kind == ScoreKind::Derived; }),
              26 + 15 + 7);
    // 14 + 2 + 12 + 5 gives 33 chosen cells.
    EXPECT_EQ(countCells([](const ItemCell& c) { return c.domain.kind == ScoreKind::Chosen; }),
              14 + 2 + 12 + 5);
}

TEST(Catalogue, ChosenGroupsCarryTheirButtonsAndBrackets) {
    const Item* kos1 = cat().subtest(5).items()[0];
    // QStringList equality is order-sensitive, so the buttons must keep the order 0, 2, 1 rather
    // than a sorted one.
    EXPECT_EQ(kos1->cell(CellRole::Score)->domain.buttons, (QStringList{"0", "2", "1"}));
    EXPECT_EQ(kos1->timeLimit, 30);
    const ScoreDomain& kos9 = cat().subtest(5).items()[8]->cell(CellRole::Score)->domain;
    // The bracket text uses an en dash, so a plain hyphen would not match.
    EXPECT_EQ(kos9.brackets.at(4), QStringLiteral("1–10"));
    EXPECT_EQ(kos9.sumCheck, 7);

    const QVector<const Item*> rob = cat().subtest(10).items();
    EXPECT_EQ(rob[1]->key, QStringLiteral("1_2"));
    // Here the field name is S_, the subtest number 10 and the item key 1_2, joined by
    // underscores.
    EXPECT_EQ(rob[1]->cell(CellRole::Score)->field, QStringLiteral("S_10_1_2"));
    EXPECT_EQ(rob[1]->cell(CellRole::Score)->domain.buttons, (QStringList{"0", "1"}));
    EXPECT_EQ(rob[1]->timeLimit, 30);
    EXPECT_EQ(rob[5]->cell(CellRole::Score)->domain.buttons, (QStringList{"0", "1", "2"}));
    EXPECT_EQ(rob[5]->cell(CellRole::Score)->domain.sumCheck, 2); // row 5
    EXPECT_EQ(rob[6]->cell(CellRole::Score)->domain.sumCheck, 7); // row 6

    const QVector<const Item*> so = cat().subtest(14).items();
    // A single chosen group here offers 13 buttons.
    EXPECT_EQ(so[1]->cell(CellRole::Score)->domain.buttons.size(), 13);
    EXPECT_EQ(so[3]->multiplier, QStringLiteral("1/2*"));
    EXPECT_EQ(so[3]->cell(CellRole::Joins)->maximum, 14);
    EXPECT_EQ(so[0]->cell(CellRole::Score)->domain.sumCheck, -1);
}

TEST(Catalogue, MatrixOptionCodesDifferForSampleA) {
    // Index 0 is sample A, and index 28 is the last of the 29 MAT items.
    const QVector<const Item*> mat = cat().subtest(7).items();
    EXPECT_EQ(mat[0]->key, QStringLiteral("A"));
    EXPECT_EQ(mat[0]->cell(CellRole::Option)->optionCodes,
              (QStringList{"1", "2", "3", "4", "5", "6"}));
    for (int i : {1, 2, 3, 28})
        EXPECT_EQ(mat[i]->cell(CellRole::Option)->optionCodes,
                  (QStringList{"0", "2", "3", "4", "5", "N"}));
    // Every MAT item, the sample included, must name a key option of at least 1.
    for (const Item* item : mat)
        EXPECT_GE(item->content.keyOption, 1);
}

TEST(Catalogue, StartAndReverseItems) {
    // Item 4 is marked reverse and item 5 start, so the two flags sit on adjacent but different
    // items.
    const QVector<const Item*> doItems = cat().subtest(1).items();
    EXPECT_TRUE(doItems[4]->reverse);
    EXPECT_FALSE(doItems[5]->reverse);
    EXPECT_TRUE(doItems[5]->start);
    EXPECT_FALSE(cat().subtest(5).items()[0]->reverse); // KOS starts at 5 without shading
    EXPECT_TRUE(cat().subtest(5).items()[4]->start);
}

TEST(Catalogue, CellOfFindsItemFields) {
    // cellOf resolves a field name to its subtest and cell; SP_13_4_2 resolves to the second trial
    // cell in RPC.
    const Catalogue::CellRef ref = cat().cellOf(QStringLiteral("SP_13_4_2"));
    ASSERT_NE(ref.cell, nullptr);
    EXPECT_EQ(ref.subtest->code, QStringLiteral("RPC"));
    EXPECT_EQ(ref.cell->role, CellRole::Trial);
    EXPECT_EQ(ref.cell->trial, 2);
    // A name that is not an item field gives a null cell, so callers must check cell before using
    // it.
    EXPECT_EQ(cat().cellOf(QStringLiteral("VEK")).cell, nullptr);
}

TEST(Catalogue, EachCompositeHoldsItsSubtestsAndTheirCount) {
    // QMap::value returns an empty list for a code not listed here, so any extra composite fails
    // the comparison.
    const QMap<QString, QList<int>> members{
        {"VIQ", {2, 4, 6, 8, 9, 11}},
        {"PIQ", {1, 3, 5, 7, 10}},
        {"CIQ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"IVP", {2, 4, 9}},
        {"IPU", {1, 5, 7}},
        {"IPP", {6, 8, 13}},
        {"IRZ", {3, 12}},
    };
    for (const CompositeInfo& info : compositeInfos()) {
        const QVector<int> subtests = info.members;
        EXPECT_EQ(QList<int>(subtests.begin(), subtests.end()), members.value(info.code))
            << info.code.toStdString();
        // scaledScores() must equal the number of member subtests, for example 3 for IVP.
        EXPECT_EQ(subtests.size(), info.scaledScores()) << info.code.toStdString();
        // No composite includes subtest 14.
        EXPECT_FALSE(info.has(14)) << info.code.toStdString();
    }
}

TEST(Catalogue, CompositesInTheirOrderWithTheFieldsTheEvaluationWrites) {
    struct Row {
        Composite composite;
        const char* code;
        const char* index;
        const char* sum;
    };
    // The first three composites have an empty index.
    const Row rows[] = {
        {Composite::VIQ, "VIQ", "", "VER_SVS"},  {Composite::PIQ, "PIQ", "", "PER_SVS"},
        {Composite::CIQ, "CIQ", "", "CIQ_SVS"},  {Composite::IVP, "IVP", "VP", "VP_SVS"},
        {Composite::IPU, "IPU", "PU", "PU_SVS"}, {Composite::IPP, "IPP", "PP", "PP_SVS"},
        {Composite::IRZ, "IRZ", "RZ", "RZ_SVS"},
    };
    ASSERT_EQ(compositeInfos().size(), CompositeCount);
    for (const Row& row : rows) {
        const CompositeInfo& info = compositeInfo(row.composite);
        const QString code = QLatin1String(row.code);
        EXPECT_EQ(info.composite, row.composite) << row.code;
        EXPECT_EQ(info.code, code);
        EXPECT_EQ(info.index, QLatin1String(row.index)) << row.code;
        EXPECT_EQ(info.sumField, QLatin1String(row.sum)) << row.code;
        // Result field names are the code plus a fixed suffix, for example VIQ_IQ_IS.
        EXPECT_EQ(info.scoreField, code + QLatin1String("_IQ_IS"));
        EXPECT_EQ(info.percentileField, code + QLatin1String("_PER"));
        EXPECT_EQ(info.ci90Field, code + QLatin1String("_IS_90"));
        EXPECT_EQ(info.ci95Field, code + QLatin1String("_IS_95"));
        EXPECT_EQ(compositeFromCode(code), row.composite);
    }
    // VP is an index, not a code, so lookup by it finds nothing.
    EXPECT_EQ(compositeFromCode(QStringLiteral("VP")), std::nullopt);
}

// A misspelt member selector would select every subtest; the data is refused.
TEST(Catalogue, AnUnknownMemberSelectorIsRefused) {
    // Both files are read from the Qt resource system and must open before parsing.
    QFile subtests(QStringLiteral(":/iksa/catalogue/subtests.json"));
    QFile content(QStringLiteral(":/iksa/catalogue/item-content.json"));
    ASSERT_TRUE(subtests.open(QIODevice::ReadOnly) && content.open(QIODevice::ReadOnly));
    const QByteArray good = subtests.readAll();
    const QByteArray items = content.readAll();
    // The unmodified data parses to the full set of composites, so the throw below can only come
    // from the edit.
    EXPECT_EQ(Catalogue::fromJson(good, items).composites().size(), CompositeCount);
    QByteArray bad = good;
    bad.replace(R"("members": { "index": "RZ" })", R"("members": { "indx": "RZ" })");
    // Confirms the replace found its pattern; otherwise bad would equal good and the test would
    // prove nothing.
    ASSERT_NE(bad, good);
    EXPECT_THROW(Catalogue::fromJson(bad, items), UserError);
}

TEST(Catalogue, ContentIsMarkedPlaceholder) {
    EXPECT_TRUE(cat().contentIsPlaceholder());
    const Section* forward = cat().subtest(8).section(QStringLiteral("forward"));
    // section returns null for an unknown name, hence the assert before indexing items.
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->items[0].content.trialSequences.size(), 2);
}
