#pragma once

#include <QChar>
#include <QString>

namespace iksa::app {

// The key filter of the date box DBEdit4 ("Datum vyšetření:"). `key` is the
// character typed, or QChar('\b') for Backspace; `currentText` the box's
// text before it.
struct KeyVerdict {
    bool accept = true;
    QString message; // shown before the key is taken, when not empty
};
KeyVerdict dateKeyFilter(const QString& currentText, QChar key);

} // namespace iksa::app
