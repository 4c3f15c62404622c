#pragma once

#include "evaluation/EvaluationPage.h"
#include "report/DiscrepancyAnalysis.h"
#include "report/ProcessScores.h"
#include "report/ProfileAnalysis.h"

#include <array>
#include <optional>

namespace iksa {

class EvaluationOptions;
class ExamineeRecord;
class UserMessages;
struct NormSet;

// Every text the analyses give the protocol, worked out in the order the
// pages use them.
struct ReportAnalyses {
    // Page 2.
    std::array<SymbolOptionRow, 3> symbolOptions;
    EvaluationPage::MeanPanel meanPanel; // as the last Prumer_subtestu left it
    StrengthsTable strengths;
    // Page 3.
    DigitSpanRows digitSpan;
    std::optional<ComparisonTable> comparisons; // none: the age is outside 16 … 100
};

// Runs the analyses over the current record: the optional digit-symbol
// procedures, the strengths table from the page's means, Prumer_subtestu
// again, the digit span, then the age check of page 3 (its message through
// `messages`) and the comparisons. An optional process score that was not
// given (empty) stays empty and so do its texts; nothing is written into
// the record's process scores. A text that is not a whole number stops with
// UserError.
ReportAnalyses analyseReport(ExamineeRecord& record, const EvaluationOptions& options,
                             EvaluationPage& page, UserMessages& messages, const NormSet& norms);

} // namespace iksa
