/*
 * Converts field text to numbers and throws UserError quoting the original text when the text is
 * not valid. Whole numbers must be base-10 integers in int range. Real numbers accept a comma as
 * the decimal point and must be finite.
 */
#include "TextConversion.h"

#include "core/UserError.h"

#include <cmath>
#include <limits>

namespace iksa {

namespace {

UserError notWholeNumber(const QString& text) {
    return UserError(QStringLiteral("„%1“ není platné celé číslo.").arg(text));
}

} // namespace

int toWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The text is parsed as 64-bit first, so text beyond int range, such as 3000000000, is caught
    // by the range test and not by the parse.
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    if (!ok || trimmed.isEmpty() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw notWholeNumber(text);
    return static_cast<int>(value);
}

double toRealNumber(const QString& text) {
    QString normalised = text.trimmed();
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw UserError(QStringLiteral("„%1“ není platné číslo.").arg(text));
    return value;
}

int fieldTextAsInteger(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok)
        return value;
    const double real = toRealNumber(text);
    if (real < std::numeric_limits<int>::min() || real > std::numeric_limits<int>::max())
        throw notWholeNumber(text);
    // Text that is not an integer is read as real and rounded. For example, "2,5" becomes 2.5 and
    // lround gives 3, and "-2,5" gives -3, because halves round away from zero.
    return static_cast<int>(std::lround(real));
}

} // namespace iksa
