/*
 * Implements the codes and indices of the table sets, the row masks of the mean bases, and the
 * texts of the norm enums.
 */
#include "norms/NormTypes.h"

namespace iksa {

TableSet TableSet::band(int band) {
    Q_ASSERT(band >= 1 && band <= BandCount);
    return TableSet(band - 1);
}

TableSet TableSet::reference() {
    return TableSet(BandCount);
}

std::optional<TableSet> TableSet::fromCode(const QString& code) {
    if (code == QLatin1String("R"))
        return reference();
    bool ok = false;
    const int number = code.toInt(&ok);
    // Comparing back with QString::number rejects texts that toInt accepts but that are not the
    // plain number, such as "07" or "+3".
    if (!ok || number < 1 || number > BandCount || code != QString::number(number))
        return std::nullopt;
    return band(number);
}

std::optional<TableSet> TableSet::fromIndex(int index) {
    if (index < 0 || index >= Count)
        return std::nullopt;
    return TableSet(index);
}

QString TableSet::code() const {
    return isReference() ? QStringLiteral("R") : QString::number(bandNumber());
}

namespace {

// Rows as bit masks, row 1 in bit 0.
constexpr quint16 allRows = 0x3fff;
// Clears bit row − 1 for each listed row: without(allRows, {14}) gives 0x1fff, which is rows 1 to
// 13.
constexpr quint16 without(quint16 mask, std::initializer_list<int> rows) {
    for (const int row : rows)
        mask = static_cast<quint16>(mask & ~(1U << (row - 1)));
    return mask;
}

} // namespace

const std::array<quint16, MeanBasisCount>& meanBasisRows() {
    // Bases 0 and 5 include all 14 rows. Bases 1 and 2 drop rows 7, 13 and 14, basis 3 drops rows
    // 6, 12 and 14, and basis 4 drops row 14.
    static constexpr std::array<quint16, MeanBasisCount> rows{
        allRows,
        without(allRows, {7, 13, 14}),
        without(allRows, {7, 13, 14}),
        without(allRows, {6, 12, 14}),
        without(allRows, {14}),
        allRows,
    };
    return rows;
}

QString ageBandFamilyCode(AgeBandFamily family) {
    switch (family) {
    case AgeBandFamily::Scaled:
        return QStringLiteral("scaled");
    case AgeBandFamily::Comparison:
        return QStringLiteral("comparison");
    case AgeBandFamily::Span:
        return QStringLiteral("span");
    case AgeBandFamily::Symbol:
        return QStringLiteral("symbol");
    }
    // Reached only for a value outside the enumerators, which gets an empty text.
    return {};
}

QString symbolProcedureField(SymbolProcedure procedure) {
    switch (procedure) {
    case SymbolProcedure::Pairing:
        return QStringLiteral("PAR_3");
    case SymbolProcedure::FreeRecall:
        return QStringLiteral("VOL_VYB_3");
    case SymbolProcedure::Copy:
        return QStringLiteral("C_HS_OP_3");
    }
    return {};
}

} // namespace iksa
