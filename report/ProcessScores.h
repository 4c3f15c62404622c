#pragma once

#include "norms/NormTypes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace iksa {

class ExamineeRecord;
class UserMessages;
struct NormSet;

// The cumulative-percentage lists of the digit span for one age band
// (SpanCumulative, SpanDifferenceCumulative). An age below the bands uses
// the first band, an age above them the last.
class DigitSpanLists {
public:
    DigitSpanLists(const NormSet& norms, int age);

    int band() const { return band_; }

    // The entry of a longest span 0 … 9 forward (D) or backward (P); "-"
    // for a span outside 0 … 9, which the lists do not hold.
    QString Zapis_KUM_proc_D(int span) const;
    QString Zapis_KUM_proc_P(int span) const;
    // The entry of a difference forward − backward of −6 … 7; "-" outside.
    QString Zapis_KUM_proc_ROZ(int difference) const;

private:
    int band_ = 1;
    QStringList forward_;    // spans 9 … 0
    QStringList backward_;   // spans 9 … 0
    QStringList difference_; // differences 7 … −6
};

// The digit-span rows of page 3. What was not given stays empty.
struct DigitSpanRows {
    QString forward;              // RAD_DOP_8 as it stands, printed in rows 10 and 12
    QString backward;             // RAD_DOZ_8 as it stands, printed in rows 11 and 12
    QString difference;           // row 12: forward − backward, when both were given
    QString forwardCumulative;    // row 10
    QString backwardCumulative;   // row 11
    QString differenceCumulative; // row 12
};

// The digit-span analysis of the current record. The longest spans are
// optional process scores: an empty entry (blanks only) was not given, is
// left as it is and gets no cumulative text, nor does the difference; a
// typed 0 is a span like any other. A span outside 0 … the items of its
// part shows "Chybná hodnota max  řady  cisel dopredu" and has "-" for its
// cumulative text and for the difference's. A text that is not a whole
// number stops the analysis with UserError. The record is only read.
DigitSpanRows analyseDigitSpan(const ExamineeRecord& record, UserMessages& messages,
                               const NormSet& norms);

// Zapis_KUMUL_roz: the cumulative percent of an optional digit-symbol score
// by the thresholds t1, t2, t5, t10, t25, t50 of its procedure; where two
// thresholds are equal the earlier condition decides.
QString Zapis_KUMUL_roz(int score, const SymbolThresholds& thresholds);

// One optional digit-symbol procedure of page 2.
struct SymbolOptionRow {
    QString field;      // PAR_3, VOL_VYB_3, C_HS_OP_3
    QString raw;        // the entry's text as it stands
    QString cumulative; // Zapis_KUMUL_roz; empty when the procedure was not given
};

// The three procedures of the current record, in order. An empty entry
// (blanks only) was not given: it is left as it is and gets no cumulative
// text; a typed 0 is a score like any other. A score outside 0 … the
// maximum of its procedure shows its message and has "-" for its
// cumulative text. A text that is not a whole number stops the analysis
// with UserError. The thresholds are those of the age's band (first band
// below it, last above it). The record is only read.
std::array<SymbolOptionRow, 3> analyseSymbolOptions(const ExamineeRecord& record,
                                                    UserMessages& messages, const NormSet& norms);

// The highest value an optional process score can take: the maximum of an
// optional digit-symbol procedure, the number of items of the digit-span
// part for a longest span (from the subtest catalogue); none for another
// field.
std::optional<int> processScoreMaximum(const QString& field);

// The messages of a process score outside its range.
QString invalidSpanMessage();
QString invalidSymbolMessage(SymbolProcedure procedure);

} // namespace iksa
