#pragma once

#include <QString>
#include <QStringList>

namespace iksa {

// The age check on leaving the age box DBEdit3: the messages to show, in
// order ("Špatný věk !!", "Věk  je menší jak 16 let!!", "Věk  je větší jak
// 105 let!!"). When the list is not empty the focus goes back to the box.
QStringList ageCheckMessages(const QString& ageText);

} // namespace iksa
