/*
 * Loads the norm set compiled into the program's resources once, validates it and hands it out. A
 * faulty set is kept as a message, and every later request throws that message again as a
 * UserError.
 */
#include "norms/CompiledNorms.h"

#include "core/UserError.h"
#include "norms/NormSetLoader.h"
#include "norms/NormValidator.h"

namespace iksa {

namespace {

struct CompiledState {
    NormSet set;
    QString fault; // empty when the set is sound
};

const CompiledState& compiledState() {
    // A function-local static, so loading and validation run on first use only, and the language
    // guarantees that this initialisation happens once.
    static const CompiledState state = []() -> CompiledState {
        try {
            return {loadCheckedNormSet(compiledNormDirectory()), {}};
        } catch (const UserError& error) {
            return {{}, error.message()};
        }
    }();
    return state;
}

const QString NoticeTail = QStringLiteral("lustrativní normy – nejsou určeny pro klinické použití");

} // namespace

NormSet loadCheckedNormSet(const QString& directory) {
    NormSetLoad load = loadNormSet(directory);
    // Loader problems come before validator breaches, so the message names a loader problem first
    // whenever there is one.
    const QStringList problems = load.problems + validateNormSet(load.set);
    if (!problems.isEmpty())
        throw UserError(QStringLiteral("Normy v \"%1\" jsou vadné (%2 chyb), první: %3")
                            .arg(directory)
                            .arg(problems.size())
                            .arg(problems.first()));
    return std::move(load.set);
}

QString compiledNormDirectory() {
    return QStringLiteral(":/iksa/norms");
}

const NormSet& compiledNormSet() {
    const CompiledState& state = compiledState();
    if (!state.fault.isEmpty())
        throw UserError(state.fault);
    return state.set;
}

QString illustrativeNormsNotice() {
    // The 'i' or 'I' prefix gives the same notice with a lowercase or a capital first letter.
    return compiledNormSet().illustrative ? QLatin1Char('i') + NoticeTail : QString();
}

QString illustrativeNormsPageNotice() {
    return compiledNormSet().illustrative ? QLatin1Char('I') + NoticeTail : QString();
}

} // namespace iksa
