/*
 * Holds the three options of the evaluation page in memory: the significance selector, the mean
 * basis and whether the mean is shown. Each setter ignores an item outside its range, and the
 * significance and show-mean setters also ignore a value equal to the current one; otherwise they
 * store it and emit changed(). isMarked answers from the current mean basis alone, by the field's
 * position in markedFields().
 */
#include "evaluation/EvaluationOptions.h"

#include "evaluation/MeanBases.h"
#include "scoring/Catalogue.h"

namespace iksa {

EvaluationOptions::EvaluationOptions(QObject* parent)
    : QObject(parent) {}

void EvaluationOptions::RadioGroup1Click(int item) {
    if (item != 0 && item != 1)
        return;
    // Item 1 gives selector 1 and item 0 gives selector 2; significanceItem maps back, treating
    // any selector other than 1 as item 0.
    const int selector = item == 1 ? 1 : 2;
    if (selector == significance_)
        return;
    significance_ = selector;
    emit changed();
}

int EvaluationOptions::significance() const {
    return significance_;
}

int EvaluationOptions::significanceItem() const {
    return significance_ == 1 ? 1 : 0;
}

void EvaluationOptions::RadioGroup2Click(int item) {
    if (item < 0 || item >= MeanBasisCount)
        return;
    // All fourteen marks every time: they follow the basis alone.
    meanBasis_ = item;
    // There is no equality check here, so choosing the basis already set emits changed() again.
    emit changed();
}

int EvaluationOptions::meanBasis() const {
    return meanBasis_;
}

QStringList EvaluationOptions::meanBasisCaptions() {
    QStringList captions;
    for (const MeanBasis& basis : meanBases())
        captions.append(QString::fromUtf8(basis.caption));
    return captions;
}

bool EvaluationOptions::isMarked(const QString& scaledField) const {
    const qsizetype index = markedFields().indexOf(scaledField);
    // markedFields() is 0-based and the basis is asked 1-based: the third field asks includes(3).
    // A field not in the list gives index −1 and is never marked.
    return index >= 0 && iksa::meanBasis(meanBasis_).includes(int(index) + 1);
}

QStringList EvaluationOptions::markedFields() {
    QStringList fields;
    for (const Subtest* subtest : Catalogue::instance().scaledScoreOrder())
        fields.append(subtest->scaledField);
    return fields;
}

bool EvaluationOptions::showMean() const {
    return showMean_;
}

void EvaluationOptions::setShowMean(bool on) {
    if (on == showMean_)
        return;
    showMean_ = on;
    emit changed();
}

} // namespace iksa
