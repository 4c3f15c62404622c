#pragma once

#include <QString>

class QWidget;

namespace iksa::app {

// Makes `widget` a place where the keyboard focus may rest without typing
// reaching anything: a click on it (or on a part of it that takes no focus
// itself, such as a caption or a shown value) takes the focus from the box
// last typed into, and a character typed while it has the focus is refused
// with a beep. Tab, Enter, Esc and the shortcuts work as everywhere.
void holdFocusWithoutTyping(QWidget& widget);

// Whether a key with this text and these modifiers would type into a box:
// a printable character, Backspace or Delete, without Ctrl or Alt.
bool typesIntoBox(int key, const QString& text, Qt::KeyboardModifiers modifiers);

} // namespace iksa::app
