#include "evaluation/EvaluationRun.h"

#include "core/UserError.h"
#include "core/UserMessages.h"
#include "evaluation/EvaluationOptions.h"
#include "evaluation/EvaluationPage.h"
#include "evaluation/MissingScores.h"
#include "evaluation/NormLookup.h"
#include "evaluation/SubtestMeans.h"
#include "norms/CompiledNorms.h"
#include "norms/NormTypes.h"
#include "records/ExamineeRecord.h"
#include "scoring/Catalogue.h"

#include <array>

namespace iksa {

namespace {

constexpr int SoSubtest = 14;

// Within 0 … maximum only Skládání objektů at 35–44 lacks entries, below its
// first entry; as scaled scores rise with the raw score, a score below the
// first entry, whose scaled score is the lowest, has that lowest scaled
// score too. Raw scores outside the range are never converted.
int scaledScore(const NormLookup& lookup, TableSet set, int subtest, int raw) {
    if (const std::optional<int> scaled = lookup.Prevod_HS(set, subtest, raw))
        return *scaled;
    return lookup.lowestEntry(set, subtest).scaled;
}

} // namespace

EvaluationRun::EvaluationRun(ExamineeRecord& record, const EvaluationOptions& options,
                             EvaluationPage& page, UserMessages& messages)
    : record_(record)
    , options_(options)
    , page_(page)
    , messages_(messages) {}

EvaluationRun::EvaluationRun(ExamineeRecord& record, const EvaluationOptions& options,
                             EvaluationPage& page, UserMessages& messages, const NormSet& norms)
    : EvaluationRun(record, options, page, messages) {
    norms_ = &norms;
}

QString EvaluationRun::ageMessage() {
    return QStringLiteral("Není zadaný věk v intervalu 16..100 let!");
}

void EvaluationRun::write(const QString& name, const QString& text) {
    record_.data().table3().setText(name, text);
    if (!written_.contains(name))
        written_.append(name);
}

bool EvaluationRun::Button2Click() {
    written_.clear();
    Table& table3 = record_.data().table3();
    const NormLookup lookup(norms_ ? *norms_ : compiledNormSet());

    // 1. Age: outside 16 … 100 nothing is written and the state stays.
    const int age = table3.integer(QStringLiteral("VEK"));
    const std::optional<int> band = lookup.Vekove_pasmo(age);
    if (age < FirstExamineeAge || age > LastExamineeAge || !band) {
        messages_.show(ageMessage());
        return false;
    }

    // 2. Edit state, directly on Table3.
    table3.edit();

    // The raw scores as the record holds them: a score the checks below reset
    // on the page is still converted from this value. One that is not
    // entered, out of range or no longer matching its page gives no result.
    const Catalogue& catalogue = Catalogue::instance();
    const RawScoreChecks checks = checkRawScores(record_);
    const auto checkOf = [&](int subtest) -> const RawScoreCheck& {
        return checks[static_cast<size_t>(subtest - 1)];
    };
    const auto rawOf = [&](int subtest) -> std::optional<int> {
        const RawScoreCheck& check = checkOf(subtest);
        return check.computable() ? std::optional<int>(check.raw) : std::nullopt;
    };
    const MissingScores missing = missingScores(checks);

    // 3. Raw-score checks of subtests 1 … 13. A score of 0 is a score: its
    // message, and "0" on the page. An empty one stays empty and a score
    // above the maximum stays as typed; a negative one has no message. A raw
    // score that no longer matches its page says so instead.
    using Verdict = RawScoreCheck::Verdict;
    const auto notMatching = [&](int subtest) {
        const RawScoreCheck& check = checkOf(subtest);
        messages_.show(rawScoreNotMatchingMessage(subtest, check.raw, check.fromPage));
    };
    for (int subtest = 1; subtest < SoSubtest; ++subtest) {
        const Subtest& info = catalogue.subtest(subtest);
        const RawScoreCheck& check = checkOf(subtest);
        if (check.verdict == Verdict::NotMatching) {
            notMatching(subtest);
        } else if (check.verdict == Verdict::NotEntered ||
                   (check.verdict == Verdict::OutOfRange && check.raw > info.maximum)) {
            messages_.show(info.rawScoreMessage);
        } else if (check.verdict == Verdict::Score && check.raw == 0) {
            messages_.show(info.rawScoreMessage);
            write(info.rawField, QStringLiteral("0"));
        }
    }

    // 4. Skládání objektů: SO_neadministrovan follows the record's mark; only
    // a score above the maximum is reported, and nothing is reset.
    const Subtest& so = catalogue.subtest(SoSubtest);
    const bool soNotAdministered = record_.followSoMark(ExamineeRecord::SoFlag::Follow);
    if (checkOf(SoSubtest).verdict == Verdict::NotMatching)
        notMatching(SoSubtest);
    else if (checkOf(SoSubtest).verdict == Verdict::OutOfRange &&
             checkOf(SoSubtest).raw > so.maximum)
        messages_.show(so.rawScoreMessage);

    // 5. Scaled scores with the tables of the age band.
    const TableSet bandSet = TableSet::band(*band);
    for (const Subtest* subtest : catalogue.scaledScoreOrder()) {
        const std::optional<int> score = rawOf(subtest->number);
        write(subtest->scaledField,
              score ? QString::number(scaledScore(lookup, bandSet, subtest->number, *score))
                    : QString());
    }

    // 6. Sums, read back from the fields just stored; a sum with a member
    // that has no scaled score stays empty.
    const auto sumOf = [&](const QStringList& fields) -> QString {
        int total = 0;
        for (const QString& name : fields) {
            if (table3.text(name).isEmpty())
                return {};
            total += table3.integer(name);
        }
        return QString::number(total);
    };
    // The full-scale sum follows in step 8, from two of these.
    for (const CompositeInfo& info : compositeInfos()) {
        if (info.composite == Composite::CIQ)
            continue;
        QStringList members;
        for (const int subtest : info.members)
            members.append(catalogue.subtest(subtest).scaledField);
        write(info.sumField, sumOf(members));
    }

    // 7. The reference-group column of the page. SO not administered has no
    // entry there; its cell is hidden then and stays empty, as does a subtest
    // not entered.
    const TableSet reference = TableSet::reference();
    for (int subtest = 1; subtest <= 14; ++subtest) {
        const std::optional<int> score = rawOf(subtest);
        const QString text = !score || (subtest == SoSubtest && soNotAdministered)
                                 ? QString()
                                 : QString::number(scaledScore(lookup, reference, subtest, *score));
        page_.setReferenceText(subtest, text);
    }

    // 8. The full-scale sum.
    write(compositeInfo(Composite::CIQ).sumField,
          sumOf({compositeInfo(Composite::VIQ).sumField, compositeInfo(Composite::PIQ).sumField}));

    // 9. Composite lookups, stored in four passes: scores, percentiles, 90 %
    // and 95 % intervals. A composite without its sum stays empty.
    std::array<std::optional<CompositeRow>, CompositeCount> rows;
    for (const CompositeInfo& info : compositeInfos()) {
        if (table3.text(info.sumField).isEmpty())
            continue;
        const int sum = table3.integer(info.sumField);
        const std::optional<CompositeRow> row = lookup.Prevod_SVS(info.composite, sum);
        if (!row)
            throw UserError(QStringLiteral("Tabulka %1 nemá řádek pro součet vážených skórů %2.")
                                .arg(info.code)
                                .arg(sum));
        rows[static_cast<size_t>(info.composite)] = row;
    }
    const auto writePass = [&](QString CompositeInfo::*fieldOf, const auto& textOf) {
        for (const CompositeInfo& info : compositeInfos()) {
            const std::optional<CompositeRow>& row = rows[static_cast<size_t>(info.composite)];
            write(info.*fieldOf, row ? textOf(*row) : QString());
        }
    };
    writePass(&CompositeInfo::scoreField,
              [](const CompositeRow& row) { return QString::number(row.score); });
    writePass(&CompositeInfo::percentileField,
              [](const CompositeRow& row) { return row.percentile; });
    writePass(&CompositeInfo::ci90Field, [](const CompositeRow& row) { return row.ci90; });
    writePass(&CompositeInfo::ci95Field, [](const CompositeRow& row) { return row.ci95; });

    // 10. The subtest means.
    Prumer_subtestu();

    // What could not be computed, after the results are in place.
    if (const QString message = missingCompositesMessage(missing); !message.isEmpty())
        messages_.show(message);
    return true;
}

void EvaluationRun::Prumer_subtestu() {
    iksa::Prumer_subtestu(record_, options_, page_);
}

} // namespace iksa
