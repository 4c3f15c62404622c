#include "FocusHolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace iksa::app {

namespace {

// Refuses the typing that reaches a holder while it has the focus itself;
// what its children ignore and pass on is left as it was.
class TypingRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!typesIntoBox(key->key(), key->text(), key->modifiers()))
            return false;
        QApplication::beep();
        event->accept();
        return true;
    }
};

} // namespace

bool typesIntoBox(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    return !text.isEmpty() && text.at(0) >= u' ' && text.at(0) != QChar(0x7f);
}

void holdFocusWithoutTyping(QWidget& widget) {
    widget.setFocusPolicy(Qt::ClickFocus);
    widget.installEventFilter(new TypingRefusal(&widget));
}

} // namespace iksa::app
