#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace iksa {

class ExamineeRecord;

// The "=" actions of the subtest pages, by handler name ("Label507Click" …
// "Button20Click"). Each reads the texts of the current record, puts the
// record into editing by the edit protocol (the main navigator's Edit) and
// writes decimal text; none posts. The rules come from the catalogue:
// - sum: "1" adds 1 and, on pages whose boxes allow 2, "2" adds 2; a chosen
//   value adds its number when it passes its group's check; empty boxes add
//   nothing, and a page with no item score entered leaves the raw score
//   empty (not entered), never "0";
// - OPA part totals: the sum and the longest span (items before the first
//   "0"); a part with no item entered changes nothing;
// - OPA raw score: the two part totals, only when both are filled (both
//   empty: the raw score is left empty);
// - HS and CSK: the difference of two counts, only when both are filled
//   (CSK also only when positive; it changes nothing otherwise);
// - RPC: each item's trials scored "1" counted into its score box, and all of
//   them into the raw score; with no trial entered the raw score is left
//   empty.
// Leaving a raw score empty never takes away the mark −1 of a subtest not
// administered.
class RawScoreActions {
public:
    explicit RawScoreActions(ExamineeRecord& record);

    static QStringList handlers();              // all, subtest by subtest
    static QStringList handlersOf(int subtest); // OPA: forward, backward, total

    // Runs the action; returns the fields written, in order (none when the
    // input was incomplete). An unknown handler, or a count or part total that
    // is not a whole number, throws UserError; nothing is written then.
    QStringList run(const QString& handler);

    // What the subtest's "=" buttons, pressed in page order, would write into
    // its raw score now, worked out without writing anything. None when the
    // page gives no raw score of its own: nothing entered (where "=" leaves
    // the raw score empty), or a count or part total missing (or not a whole
    // number) where "=" changes nothing.
    static std::optional<int> rawScoreFromPage(const ExamineeRecord& record, int subtest);

private:
    ExamineeRecord& record_;
};

} // namespace iksa
