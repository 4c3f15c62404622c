/*
 * Classifies each subtest's raw score in the record as one verdict and builds the examiner's
 * messages from those verdicts. checkRawScores gives one check per subtest, and missingScores
 * collects the subtests that cannot be computed, the wrong ones among them, and the composites
 * they block. missingCompositesMessage and incompleteExaminationNotice turn that into Czech text.
 * rawScoreNotMatchingMessage words the page mismatch of a single subtest.
 */
#include "evaluation/MissingScores.h"

#include "records/ExamineeRecord.h"
#include "scoring/Catalogue.h"
#include "scoring/RawScoreActions.h"

#include <utility>

namespace iksa {

namespace {

constexpr int SoSubtest = 14;

} // namespace

bool rawScoreEntered(const QString& text) {
    return !text.trimmed().isEmpty();
}

RawScoreChecks checkRawScores(const ExamineeRecord& record) {
    using Verdict = RawScoreCheck::Verdict;
    RawScoreChecks checks;
    for (const Subtest& subtest : Catalogue::instance().subtests()) {
        // Each check goes to slot number − 1, so subtest 1 fills slot 0.
        RawScoreCheck& check = checks[static_cast<size_t>(subtest.number - 1)];
        // Blank or whitespace-only text means not entered, and raw is not read.
        if (!rawScoreEntered(record.text(subtest.rawField))) {
            check.verdict = Verdict::NotEntered;
            continue;
        }
        check.raw = record.integer(subtest.rawField);
        // The verdicts are tried in order: not entered, then the not-administered mark, then the
        // page comparison, then the range. A mismatched score is therefore NotMatching even when
        // it is also out of range.
        if (subtest.canBeNotAdministered() && record.soMarkedNotAdministered()) {
            check.verdict = Verdict::NotAdministered;
            continue;
        }
        // A page with nothing entered gives nothing to compare with.
        const std::optional<int> fromPage =
            RawScoreActions::rawScoreFromPage(record, subtest.number);
        // The page's value is kept in fromPage for the mismatch message.
        if (fromPage && *fromPage != check.raw) {
            check.verdict = Verdict::NotMatching;
            check.fromPage = *fromPage;
            continue;
        }
        check.verdict = subtest.rawScoreInRange(check.raw) ? Verdict::Score : Verdict::OutOfRange;
    }
    return checks;
}

MissingScores missingScores(const RawScoreChecks& checks) {
    MissingScores missing;
    // The subtests are listed in ascending number, and a wrong one is listed in both lists.
    for (int number = 1; number <= SoSubtest; ++number) {
        const RawScoreCheck& check = checks[static_cast<size_t>(number - 1)];
        if (check.computable())
            continue;
        missing.subtests.append(number);
        if (check.wrong())
            missing.wrong.append(number);
    }
    // The break adds each composite once, even when it lacks several subtests, and in
    // compositeInfos() order.
    for (const CompositeInfo& info : compositeInfos())
        for (const int number : missing.subtests)
            if (info.has(number)) {
                missing.composites.append(info.composite);
                break;
            }
    return missing;
}

MissingScores missingScores(const ExamineeRecord& record) {
    return missingScores(checkRawScores(record));
}

QStringList missingSubtestNames(const MissingScores& missing) {
    QStringList names;
    for (const int number : missing.subtests)
        names.append(Catalogue::instance().subtest(number).name);
    return names;
}

QString missingCompositesMessage(const MissingScores& missing) {
    if (missing.composites.isEmpty())
        return {};
    QStringList composites;
    for (const Composite composite : missing.composites)
        composites.append(compositeInfo(composite).code);
    // Only the subtests the uncomputed composites lack; Skládání objektů
    // enters no composite.
    QStringList notEntered;
    QStringList wrong;
    // A subtest is named only if it belongs to a blocked composite, and the break keeps one that
    // is in several blocked composites from being named twice.
    for (const int number : missing.subtests) {
        for (const Composite composite : missing.composites)
            if (compositeInfo(composite).has(number)) {
                (missing.hasWrongScore(number) ? wrong : notEntered)
                    .append(Catalogue::instance().subtest(number).name);
                break;
            }
    }
    // Exactly one name takes "subtestu" and more take "subtestů": notEntered {A} gives "chybí
    // hrubý skór subtestu A".
    const auto reason = [](const QString& what, const QStringList& names) {
        return QStringLiteral("%1 %2 %3")
            .arg(what, names.size() == 1 ? QStringLiteral("subtestu") : QStringLiteral("subtestů"),
                 names.join(QStringLiteral(", ")));
    };
    QStringList reasons;
    if (!notEntered.isEmpty())
        reasons.append(reason(QStringLiteral("chybí hrubý skór"), notEntered));
    if (!wrong.isEmpty())
        reasons.append(reason(QStringLiteral("chybný hrubý skór"), wrong));
    // With blocked composites X and Y, A missing and B wrong, this gives "Nelze vypočítat X, Y:
    // chybí hrubý skór subtestu A; chybný hrubý skór subtestu B."
    return QStringLiteral("Nelze vypočítat %1: %2.")
        .arg(composites.join(QStringLiteral(", ")), reasons.join(QStringLiteral("; ")));
}

QString rawScoreNotMatchingMessage(int subtest, int raw, int fromPage) {
    const Subtest& info = Catalogue::instance().subtest(subtest);
    // CSK and HS have counts where the other pages have items; OPA has an
    // "=" for each part and one for the whole.
    const QString entries = info.items().isEmpty() ? QStringLiteral("zapsaným počtům")
                                                   : QStringLiteral("skórům položek");
    // More than one "=" handler on the page takes the plural wording.
    const QString press = RawScoreActions::handlersOf(subtest).size() > 1
                              ? QStringLiteral("Stiskněte tlačítka „=“ na stránce %1.")
                              : QStringLiteral("Stiskněte „=“ na stránce %1.");
    return QStringLiteral("Hrubý skór subtestu %1 (%2) neodpovídá %3 (%4). ")
               .arg(info.name)
               .arg(raw)
               .arg(entries)
               .arg(fromPage) +
           press.arg(info.name);
}

// A blank field gives no value, so a stored 0 stays apart from nothing computed.
std::optional<int> computedInteger(const ExamineeRecord& record, const QString& field) {
    if (record.text(field).trimmed().isEmpty())
        return std::nullopt;
    return record.integer(field);
}

// Unlike the composites message, this lists every subtest that cannot be computed, and it is empty
// when there is none.
QStringList incompleteExaminationNotice(const MissingScores& missing) {
    QStringList notEntered;
    QStringList wrong;
    for (const int number : missing.subtests)
        (missing.hasWrongScore(number) ? wrong : notEntered)
            .append(Catalogue::instance().subtest(number).name);
    const QList<std::pair<QString, QStringList>> groups{
        {QStringLiteral("chybí: "), notEntered}, {QStringLiteral("chybný hrubý skór: "), wrong}};
    QStringList pieces;
    // Each name is its own piece: A missing and B wrong give "Neúplné vyšetření – chybí: A;" and
    // "chybný hrubý skór: B".
    for (const auto& [label, names] : groups) {
        if (names.isEmpty())
            continue;
        if (!pieces.isEmpty())
            pieces.last() += QLatin1Char(';');
        for (qsizetype i = 0; i < names.size(); ++i)
            pieces.append((i == 0 ? label : QString()) + names[i] +
                          (i + 1 < names.size() ? QStringLiteral(",") : QString()));
    }
    if (!pieces.isEmpty())
        pieces.first().prepend(QStringLiteral("Neúplné vyšetření – "));
    return pieces;
}

} // namespace iksa
