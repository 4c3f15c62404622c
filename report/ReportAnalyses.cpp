/*
 * Fills one ReportAnalyses from the record, options, page and norms, one analysis after another.
 * When compareScores gives no table, the age message is shown and the comparisons stay empty.
 */
#include "report/ReportAnalyses.h"

#include "core/UserMessages.h"
#include "evaluation/SubtestMeans.h"

namespace iksa {

ReportAnalyses analyseReport(ExamineeRecord& record, const EvaluationOptions& options,
                             EvaluationPage& page, UserMessages& messages, const NormSet& norms) {
    ReportAnalyses result;
    result.symbolOptions = analyseSymbolOptions(record, messages, norms);
    // Read before the Prumer_subtestu call below, so the panel is the one the previous run left.
    result.meanPanel = page.meanPanel();
    result.strengths = analyseStrengths(strengthsInput(record, options, page), norms);
    Prumer_subtestu(record, options, page);
    result.digitSpan = analyseDigitSpan(record, messages, norms);
    result.comparisons = compareScores(record, norms);
    if (!result.comparisons)
        messages.show(comparisonAgeMessage());
    return result;
}

} // namespace iksa
