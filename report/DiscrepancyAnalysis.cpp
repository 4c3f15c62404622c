/*
 * Builds the table of seven differences between pairs of composite scores. Each difference comes
 * with a critical value and a base rate from the norms. The examinee's age picks a comparison age
 * group, and with no group there is no table at all. Every row gets its label. Codes, scores,
 * difference, critical value, base rate and the complete flag are filled only when both composite
 * scores of the pair are present.
 */
#include "report/DiscrepancyAnalysis.h"

#include "evaluation/MissingScores.h"
#include "norms/NormSet.h"
#include "norms/NormTypes.h"
#include "records/ExamineeRecord.h"

#include <algorithm>
#include <cstdlib>

namespace iksa {

namespace {

struct Comparison {
    const char* label;
    Composite first;
    Composite second;
};

// The position in this list, plus one, is the comparison number passed to the norms, and it is
// also the row of the result.
const std::array<Comparison, 7>& comparisons() {
    static const std::array<Comparison, 7> list{{
        {"Verbální IQ - Performační IQ", Composite::VIQ, Composite::PIQ},
        {"Verbální porozumění - Percepční uspořádání", Composite::IVP, Composite::IPU},
        {"Verbální porozumění - Pracovní paměť", Composite::IVP, Composite::IPP},
        {"Percepční uspořádání - Rychlost zpracování", Composite::IPU, Composite::IRZ},
        {"Verbální porozumění - Rychlost zpracování", Composite::IVP, Composite::IRZ},
        {"Percepční uspořádání - Pracovní paměť", Composite::IPU, Composite::IPP},
        {"Pracovní paměť - Rychlost zpracování", Composite::IPP, Composite::IRZ},
    }};
    return list;
}

constexpr int MaxTabledDifference = 40;

} // namespace

std::optional<ComparisonTable> compareScores(const std::array<std::optional<int>, 7>& scores,
                                             int age, const NormSet& norms) {
    const std::optional<int> group = norms.bandOf(AgeBandFamily::Comparison, age);
    if (!group)
        return std::nullopt;
    ComparisonTable table;
    for (size_t k = 0; k < table.size(); ++k) {
        const Comparison& comparison = comparisons()[k];
        const int number = static_cast<int>(k) + 1;
        ComparisonRow& row = table[k];
        row.label = QString::fromUtf8(comparison.label);
        // Composite values index the score array directly, so their numeric values must lie within
        // 0 to 6.
        const std::optional<int> first = scores[static_cast<size_t>(comparison.first)];
        const std::optional<int> second = scores[static_cast<size_t>(comparison.second)];
        if (!first || !second)
            continue;
        const int score1 = *first;
        const int score2 = *second;
        const int difference = score1 - score2;
        row.complete = true;
        row.shortName1 = compositeInfo(comparison.first).code;
        row.shortName2 = compositeInfo(comparison.second).code;
        row.score1 = QString::number(score1);
        row.score2 = QString::number(score2);
        row.difference = QString::number(difference);
        row.critical = norms.indexCriticalValue(number, *group);
        // The base-rate list is read from the largest tabled difference down. A difference of 0
        // gives position 40, 12 or -12 gives 28, and any difference of size 40 or more gives 0.
        const int position =
            MaxTabledDifference - std::min(std::abs(difference), MaxTabledDifference);
        // value() returns a default-constructed entry for a position past the end of the list.
        row.baseRate = norms.indexBaseRateList(number).value(position);
    }
    return table;
}

std::optional<ComparisonTable> compareScores(const ExamineeRecord& record, const NormSet& norms) {
    // A composite with no computed integer stays empty and leaves incomplete every row that uses
    // it.
    std::array<std::optional<int>, CompositeCount> scores{};
    for (const CompositeInfo& info : compositeInfos())
        scores[static_cast<size_t>(info.composite)] = computedInteger(record, info.scoreField);
    // The age is passed as given; compareScores returns nullopt when the norms have no comparison
    // group for it.
    return compareScores(scores, record.integer(QStringLiteral("VEK")), norms);
}

// Both bounds are inclusive.
bool comparisonAgeInRange(int age) {
    return age >= FirstExamineeAge && age <= LastExamineeAge;
}

QString comparisonAgeMessage() {
    return QStringLiteral("Není zadaný věk v intervalu 16..100 let! /nebo nejsou data uložena/");
}

} // namespace iksa
