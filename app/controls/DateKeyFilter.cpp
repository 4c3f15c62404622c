/*
 * Checks each key typed into the date box. Backspace and digits pass. A dot passes only on
 * non-empty text whose length is not 7 to 10. Any other key is refused.
 */
#include "DateKeyFilter.h"

namespace iksa::app {

KeyVerdict dateKeyFilter(const QString& currentText, QChar key) {
    KeyVerdict verdict;
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (key == QLatin1Char('\b'))
        return verdict;
    if (key == QLatin1Char('.')) {
        const qsizetype length = currentText.size();
        verdict.accept = length != 0 && !(length >= 7 && length <= 10);
        return verdict;
    }
    if (!digit) {
        verdict.accept = false;
        return verdict;
    }
    // Example: "1.2.2024." has length 9 and three dots, so a further digit is still accepted but
    // carries this message.
    if (currentText.size() >= 7 && currentText.count(QLatin1Char('.')) >= 3)
        verdict.message = QStringLiteral("Špatně  zadané datum :") + currentText;
    return verdict;
}

} // namespace iksa::app
