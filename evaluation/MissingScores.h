#pragma once

#include "norms/NormTypes.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace iksa {

class ExamineeRecord;

// An empty raw-score text (blanks only) means that the subtest was not
// entered: not given, or not typed yet. No result is computed from it; a
// typed 0 is a score like any other.
bool rawScoreEntered(const QString& text);

// What the evaluation makes of the raw score of one subtest.
struct RawScoreCheck {
    enum class Verdict {
        Score,           // a score the norms convert: 0 … the maximum
        NotAdministered, // Skládání objektů marked −1
        NotEntered,      // empty
        OutOfRange,      // above the maximum or negative: the norms hold no entry for it
        NotMatching,     // differs from what "=" gives from the page's entries now
    };
    Verdict verdict = Verdict::NotEntered;
    int raw = 0;      // the raw score, where one is entered
    int fromPage = 0; // NotMatching: what "=" would write

    // A scaled score is computed from it (0 for a subtest not administered).
    bool computable() const {
        return verdict == Verdict::Score || verdict == Verdict::NotAdministered;
    }
    // Entered, but no score can be computed from it.
    bool wrong() const { return verdict == Verdict::OutOfRange || verdict == Verdict::NotMatching; }
};

// The fourteen raw scores of the current record, in catalogue order.
using RawScoreChecks = std::array<RawScoreCheck, 14>;
RawScoreChecks checkRawScores(const ExamineeRecord& record);

// What an examinee record lacks for a full evaluation.
struct MissingScores {
    // The subtests 1 … 14 without a raw score that can be scored, in
    // catalogue order: not entered, or wrong. Skládání objektů marked −1
    // (not administered) is not missing.
    QVector<int> subtests;
    // Those of them whose raw score is entered but wrong (out of range, or
    // no longer matching the page's entries).
    QVector<int> wrong;
    // The composites whose sums hold one of them, in the order of Composite.
    QVector<Composite> composites;

    bool isComplete() const { return subtests.isEmpty(); }
    bool missesSubtest(int number) const { return subtests.contains(number); }
    bool hasWrongScore(int number) const { return wrong.contains(number); }
    bool missesComposite(Composite composite) const { return composites.contains(composite); }
};

MissingScores missingScores(const RawScoreChecks& checks);
// From the raw-score fields and the pages of the current record.
MissingScores missingScores(const ExamineeRecord& record);

// The catalogue names of the missing subtests ("Informace", "Matrice"),
// wrong ones included.
QStringList missingSubtestNames(const MissingScores& missing);

// The message that closes an evaluation run with composites it could not
// compute: "Nelze vypočítat VIQ, CIQ, IVP: chybí hrubý skór subtestu
// Informace." or, where a raw score was entered but wrong, "… chybný hrubý
// skór subtestu Slovník." (both, joined by "; ", where both occur). Empty
// when every composite was computed.
QString missingCompositesMessage(const MissingScores& missing);

// The message of a raw score that differs from what "=" gives from the
// page's entries now: "Hrubý skór subtestu Slovník (43) neodpovídá skórům
// položek (44). Stiskněte „=“ na stránce Slovník."
QString rawScoreNotMatchingMessage(int subtest, int raw, int fromPage);

// A result field of the current record (a scaled score, a sum, a composite
// score) as an integer; none where the evaluation left it empty.
std::optional<int> computedInteger(const ExamineeRecord& record, const QString& field);

// What each protocol page prints near its header while a subtest is
// missing, in pieces between which a line may break, each but the last
// with its separator: "Neúplné vyšetření – chybí: Informace,", "Matrice;",
// "chybný hrubý skór: Slovník". Empty for a complete record.
QStringList incompleteExaminationNotice(const MissingScores& missing);

} // namespace iksa
