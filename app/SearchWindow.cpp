/*
 * Shows a non-modal, stay-on-top window that looks up examinees by surname. The OK button's
 * caption holds the search state: "Vyhledat" starts the next search at the first record, and
 * "Další" continues after the current one. OKBtnClick switches to "Další" after a hit and back to
 * "Vyhledat" after a miss in a continued search; the cancel button, Esc and closing reset it. The
 * red "Nenalezeno" label is hidden again whenever the window is shown or activated.
 */
#include "SearchWindow.h"

#include "Guard.h"
#include "records/ExamineeRecord.h"
#include "records/SurnameSearch.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace iksa::app {

namespace {

const QString newSearchCaption = QStringLiteral("Vyhledat");
const QString continueCaption = QStringLiteral("Další");

} // namespace

SearchWindow::SearchWindow(ExamineeRecord& record, UserMessages& messages, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , record_(record)
    , messages_(messages) {
    setObjectName(QStringLiteral("Vyhledej"));
    // The caption begins with 21 blanks.
    setWindowTitle(QString(21, u' ') + QStringLiteral("Data k vyhledání"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("příjmení :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit1"));
    notFound_ = new QLabel(QStringLiteral("Nenalezeno "), this);
    notFound_->setObjectName(QStringLiteral("Label2"));
    notFound_->setStyleSheet(QStringLiteral("color: red;"));
    notFound_->hide();

    ok_ = new QPushButton(newSearchCaption, this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Zrušit vyhledání"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &SearchWindow::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &SearchWindow::CancelBtnClick);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(label, 0, 0);
    layout->addWidget(edit_, 0, 1);
    layout->addWidget(notFound_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The window has a fixed size of 320 × 120, or its size hint in whichever direction that is
    // larger.
    setFixedSize(QSize(320, 120).expandedTo(sizeHint()));
}

void SearchWindow::showWindow() {
    show();
    raise();
    activateWindow();
    edit_->setFocus();
}

bool SearchWindow::event(QEvent* event) {
    // A miss from the previous search therefore does not stay shown when the window returns after
    // hiding itself.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        notFound_->hide();
    return QDialog::event(event);
}

bool SearchWindow::searchContinues() const {
    // The state lives only in the button text, so this test follows the caption constants.
    return ok_->text() == continueCaption;
}

void SearchWindow::OKBtnClick() {
    notFound_->hide();
    const QString surname = edit_->text();
    // An empty surname does nothing, not even a reset of the search state.
    if (surname.isEmpty())
        return;
    const bool continued = searchContinues();
    std::optional<int> found;
    // If findSurname throws, the error is shown and the caption stays as it was.
    if (!guarded(messages_, [&] {
            found = findSurname(record_, surname,
                                continued ? SearchStart::AfterCurrent : SearchStart::FirstRecord);
        }))
        return;
    if (found) {
        ok_->setText(continueCaption);
        return;
    }
    notFound_->show();
    // After a miss in a first search, the window stays open with the label shown, as long as
    // records exist.
    if (continued) {
        // Nothing more: the next search starts from the first record again.
        ok_->setText(newSearchCaption);
        hide();
    } else if (record_.recordCount() == 0) {
        // With no record at all the scan ends at once and the window closes.
        hide();
    }
}

void SearchWindow::CancelBtnClick() {
    hide();
    ok_->setText(newSearchCaption);
}

// Esc and closing the window both reach reject, so they reset the search the same way the cancel
// button does.
void SearchWindow::reject() {
    CancelBtnClick();
}

} // namespace iksa::app
