/*
 * Turns optional process scores of the current record into cumulative percentages from the norms.
 * The scores are digit span forward and backward, their difference, and three symbol procedures.
 * Empty scores are skipped. A score outside 0 to its catalogue maximum is shown as "-" after a
 * message. DigitSpanLists fixes the nearest span age band once and reads its three cumulative
 * lists; the symbol lookup asks the norm set per procedure.
 */
#include "report/ProcessScores.h"

#include "core/UserError.h"
#include "core/UserMessages.h"
#include "evaluation/MissingScores.h"
#include "norms/NormSet.h"
#include "records/ExamineeRecord.h"
#include "records/TextConversion.h"
#include "scoring/Catalogue.h"

namespace iksa {

namespace {

const QString forwardSpanField = QStringLiteral("RAD_DOP_8");
const QString backwardSpanField = QStringLiteral("RAD_DOZ_8");

QString entry(const QStringList& list, int position) {
    // Positions outside the list give "-", the same mark as an out-of-range score.
    if (position < 0 || position >= list.size())
        return QStringLiteral("-");
    return list[position];
}

// An optional process score of the current record: none when it was not
// given (empty, blanks only), the same rule as for the raw scores.
std::optional<int> givenScore(const ExamineeRecord& record, const QString& field) {
    const QString text = record.text(field);
    if (!rawScoreEntered(text))
        return std::nullopt;
    try {
        // The generic conversion message is replaced by one that also names the field.
        return toWholeNumber(text);
    } catch (const UserError&) {
        throw UserError(QStringLiteral("„%1“ v poli %2 není platné celé číslo.").arg(text, field));
    }
}

// A given score outside 0 … its maximum: the message, and true.
bool outOfRange(int score, const QString& field, UserMessages& messages, const QString& message) {
    // A field with no maximum in the catalogue is checked only for being negative.
    const std::optional<int> maximum = processScoreMaximum(field);
    if (score >= 0 && (!maximum || score <= *maximum))
        return false;
    messages.show(message);
    return true;
}

} // namespace

// The three lists are initialised from band_, so band_ has to come before them in the member
// order.
DigitSpanLists::DigitSpanLists(const NormSet& norms, int age)
    : band_(norms.nearestBandOf(AgeBandFamily::Span, age))
    , forward_(norms.spanCumulativeList(band_, SpanDirection::Forward))
    , backward_(norms.spanCumulativeList(band_, SpanDirection::Backward))
    , difference_(norms.spanDifferenceCumulativeList(band_)) {}

QString DigitSpanLists::Zapis_KUM_proc_D(int span) const {
    // The list is read from the top: span 9 is position 0, span 5 is position 4 and span 0 is
    // position 9. Spans outside 0 to 9 give "-".
    return span < 0 || span > 9 ? QStringLiteral("-") : entry(forward_, 9 - span);
}

QString DigitSpanLists::Zapis_KUM_proc_P(int span) const {
    return span < 0 || span > 9 ? QStringLiteral("-") : entry(backward_, 9 - span);
}

QString DigitSpanLists::Zapis_KUM_proc_ROZ(int difference) const {
    // A difference of 7 is position 0, 0 is position 7 and -6 is position 13; any difference
    // outside that range gives "-".
    return difference < -6 || difference > 7 ? QStringLiteral("-")
                                             : entry(difference_, 7 - difference);
}

std::optional<int> processScoreMaximum(const QString& field) {
    // The first match in catalogue order wins. A section's span field has the number of its items
    // as its maximum; a field of an optional group has that group field's maximum.
    for (const Subtest& subtest : Catalogue::instance().subtests()) {
        for (const Section& section : subtest.sections)
            if (section.spanField == field)
                return int(section.items.size());
        for (const FieldGroup& group : subtest.groups)
            for (const GroupField& groupField : group.fields)
                if (group.optional && groupField.field == field)
                    return groupField.maximum;
    }
    return std::nullopt;
}

QString invalidSpanMessage() {
    return QStringLiteral("Chybná hodnota max  řady  cisel dopredu");
}

DigitSpanRows analyseDigitSpan(const ExamineeRecord& record, UserMessages& messages,
                               const NormSet& norms) {
    const DigitSpanLists lists(norms, record.integer(QStringLiteral("VEK")));
    DigitSpanRows rows;
    rows.forward = record.text(forwardSpanField);
    rows.backward = record.text(backwardSpanField);
    // An invalid number throws UserError out of the analysis before any message is shown or any
    // row is returned.
    const std::optional<int> forward = givenScore(record, forwardSpanField);
    const std::optional<int> backward = givenScore(record, backwardSpanField);
    // Both spans carry the same message.
    const bool forwardOutside =
        forward && outOfRange(*forward, forwardSpanField, messages, invalidSpanMessage());
    const bool backwardOutside =
        backward && outOfRange(*backward, backwardSpanField, messages, invalidSpanMessage());
    // An out-of-range span shows "-" and also blanks the difference percentage with "-", though
    // the difference itself is still written.
    if (forward)
        rows.forwardCumulative =
            forwardOutside ? QStringLiteral("-") : lists.Zapis_KUM_proc_D(*forward);
    if (backward)
        rows.backwardCumulative =
            backwardOutside ? QStringLiteral("-") : lists.Zapis_KUM_proc_P(*backward);
    if (forward && backward) {
        const int difference = *forward - *backward;
        rows.difference = QString::number(difference);
        rows.differenceCumulative = forwardOutside || backwardOutside
                                        ? QStringLiteral("-")
                                        : lists.Zapis_KUM_proc_ROZ(difference);
    }
    return rows;
}

QString Zapis_KUMUL_roz(int score, const SymbolThresholds& thresholds) {
    // The sign is dropped, so -6 and 6 fall into the same class.
    const int m = score < 0 ? -score : score;
    const auto [t1, t2, t5, t10, t25, t50] = thresholds;
    // Each threshold is tested for equality, and the gaps between thresholds give the > and <
    // labels. With thresholds 1, 2, 3, 5, 8, 12: 12 gives "50%", 10 gives ">25%", 6 gives ">10%",
    // 4 gives ">5%", 2 gives "2%" and 0 gives "<1%".
    if (m > t50)
        return QStringLiteral(">50%");
    if (m == t50)
        return QStringLiteral("50%");
    if (m > t25)
        return QStringLiteral(">25%");
    if (m == t25)
        return QStringLiteral("25%");
    if (t10 < m && m < t25)
        return QStringLiteral(">10%");
    if (m == t10)
        return QStringLiteral("10%");
    if (t5 < m && m < t10)
        return QStringLiteral(">5%");
    if (m == t5)
        return QStringLiteral("5%");
    if (t2 < m && m < t5)
        return QStringLiteral("<5%");
    if (m == t2)
        return QStringLiteral("2%");
    if (t1 < m && m < t2)
        return QStringLiteral("<2%");
    if (m == t1)
        return QStringLiteral("1%");
    return QStringLiteral("<1%");
}

QString invalidSymbolMessage(SymbolProcedure procedure) {
    // Copy, and any other value, ends at the last message.
    switch (procedure) {
    case SymbolProcedure::Pairing:
        return QStringLiteral("Chybná hodnota 3.Symboly párování");
    case SymbolProcedure::FreeRecall:
        return QStringLiteral("Chybná hodnota 3.Symboly  Volné vybavení");
    case SymbolProcedure::Copy:
        break;
    }
    return QStringLiteral("Chybná 3.Symboly  opis HS");
}

std::array<SymbolOptionRow, 3> analyseSymbolOptions(const ExamineeRecord& record,
                                                    UserMessages& messages, const NormSet& norms) {
    constexpr std::array<SymbolProcedure, 3> procedures{
        SymbolProcedure::Pairing, SymbolProcedure::FreeRecall, SymbolProcedure::Copy};
    // One band, the nearest one for the age, serves all three procedures.
    const int band =
        norms.nearestBandOf(AgeBandFamily::Symbol, record.integer(QStringLiteral("VEK")));
    std::array<SymbolOptionRow, 3> rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        SymbolOptionRow& row = rows[i];
        row.field = symbolProcedureField(procedures[i]);
        row.raw = record.text(row.field);
        const std::optional<int> score = givenScore(record, row.field);
        // An empty raw score leaves the row with only its field and raw text, and no cumulative
        // value.
        if (!score)
            continue;
        // The message for an out-of-range score is shown once per procedure, and that row shows
        // "-".
        row.cumulative =
            outOfRange(*score, row.field, messages, invalidSymbolMessage(procedures[i]))
                ? QStringLiteral("-")
                : Zapis_KUMUL_roz(*score, norms.symbolOptionThresholds(band, procedures[i]));
    }
    return rows;
}

} // namespace iksa
