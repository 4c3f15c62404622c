/*
 * Builds a row of eight tool buttons that move through and edit the table behind a DataSource, and
 * keeps each button's enabled state in step with that table. The constructor creates one button
 * per entry of allButtons and stores it in buttons_ at the enum's integer value. Clicks go to
 * press, which runs either the installed action_ or performOnTable inside guarded, then recomputes
 * the enabled states. updateEnabled reruns on every stateChanged of the source and of each
 * follower added with addFollower, so Post and Cancel also react to a follower that is editing.
 */
#include "DBNavigator.h"

#include "app/Guard.h"
#include "app/Pictures.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

namespace iksa::app {

namespace {

// The order of this array is the buttons' left-to-right order in the layout.
constexpr std::array<NavigatorButton, 8> allButtons{
    NavigatorButton::First, NavigatorButton::Prior,  NavigatorButton::Next,
    NavigatorButton::Last,  NavigatorButton::Insert, NavigatorButton::Edit,
    NavigatorButton::Post,  NavigatorButton::Cancel};

// The result indexes the eight-entry arrays buttons_, hints and names, so each enumerator's value
// must lie in 0..7.
int indexOf(NavigatorButton button) {
    return static_cast<int>(button);
}

// Whether the source's table is open with a row being edited or inserted.
bool isEditing(const DataSource* source) {
    if (!source || !source->isActive())
        return false;
    const TableState state = source->table().state();
    return state == TableState::Edit || state == TableState::Insert;
}

} // namespace

DBNavigator::DBNavigator(DataSource& source, QWidget* parent)
    : QWidget(parent) {
    // An empty field name leaves field_ at -1, so the navigator is registered only for the
    // source's refreshAll on record changes and never for a single field's refresh.
    bind(source, QString());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (NavigatorButton which : allButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(buttonName(which));
        button->setToolTip(hint(which));
        button->setIcon(Pictures::navigatorIcon(which));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(false);
        // With NoFocus a click leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // `which` is captured by value, so each lambda keeps its own button even though the loop
        // variable changes.
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(button);
        buttons_[indexOf(which)] = button;
    }
    connect(&source, &DataSource::stateChanged, this, &DBNavigator::updateEnabled);
    // Sets the states once at construction, because the first stateChanged may come much later.
    updateEnabled();
}

QString DBNavigator::hint(NavigatorButton button) {
    // Assigned in button order as they stand.
    static const std::array<QString, 8> hints{QStringLiteral("začátek db."),
                                              QStringLiteral("o jeden ke konci"),
                                              QStringLiteral("o jeden k  začátku"),
                                              QStringLiteral("konec db."),
                                              QStringLiteral("přidat "),
                                              QStringLiteral("editovat"),
                                              QStringLiteral("potvrdit"),
                                              QStringLiteral("storno")};
    return hints[indexOf(button)];
}

QString DBNavigator::buttonName(NavigatorButton button) {
    static const std::array<QString, 8> names{
        QStringLiteral("nbFirst"), QStringLiteral("nbPrior"),  QStringLiteral("nbNext"),
        QStringLiteral("nbLast"),  QStringLiteral("nbInsert"), QStringLiteral("nbEdit"),
        QStringLiteral("nbPost"),  QStringLiteral("nbCancel")};
    return names[indexOf(button)];
}

QToolButton* DBNavigator::button(NavigatorButton button) const {
    return buttons_[indexOf(button)];
}

// Without a source nothing runs and no signal is emitted. updateEnabled runs after the guarded
// call whether or not it succeeded. clicked is emitted only when guarded reports the action done.
void DBNavigator::press(NavigatorButton button) {
    DataSource* source = dataSource();
    if (!source)
        return;
    const bool done = guarded(source->messages(), [&] {
        if (action_)
            action_(button);
        else
            performOnTable(button);
    });
    updateEnabled();
    if (done)
        emit clicked(button);
}

// Reached only from press, after press has checked that dataSource() is not null.
void DBNavigator::performOnTable(NavigatorButton button) {
    Table& table = dataSource()->table();
    switch (button) {
    case NavigatorButton::First:
        table.first();
        break;
    case NavigatorButton::Prior:
        table.prior();
        break;
    case NavigatorButton::Next:
        table.next();
        break;
    case NavigatorButton::Last:
        table.last();
        break;
    case NavigatorButton::Insert:
        table.insert();
        break;
    case NavigatorButton::Edit:
        table.edit();
        break;
    case NavigatorButton::Post:
        table.post();
        break;
    case NavigatorButton::Cancel:
        table.cancel();
        break;
    }
}

// followers_ holds QPointer entries, so a follower destroyed later reads as null. isEditing treats
// that as not editing.
void DBNavigator::addFollower(DataSource& source) {
    followers_.append(&source);
    connect(&source, &DataSource::stateChanged, this, &DBNavigator::updateEnabled);
    updateEnabled();
}

bool DBNavigator::followerEditing() const {
    return std::any_of(followers_.begin(), followers_.end(),
                       [](const QPointer<DataSource>& f) { return isEditing(f.data()); });
}

void DBNavigator::refresh() {
    updateEnabled();
}

// Example: five records, browsing at row 1 gives up false and down true; at row 5, up true and
// down false. While the navigator's own row is being edited, First and Prior stay enabled even at
// row 1. Edit is off while editing and also when the table is empty. Post and Cancel follow the
// navigator's own edit state or any follower's, but only while the navigator's own table is
// active.
void DBNavigator::updateEnabled() {
    const DataSource* source = dataSource();
    const bool active = source && source->isActive();
    const Table* table = active ? &source->table() : nullptr;
    const bool ownEditing = isEditing(source);
    const bool editing = ownEditing || followerEditing();
    // An inactive source counts as zero rows at position 0, so `down` is false.
    const int count = active ? table->recordCount() : 0;
    const int position = active ? table->recNo() : 0;
    const bool up = active && (ownEditing || position > 1);
    const bool down = active && position < count;
    button(NavigatorButton::First)->setEnabled(up);
    button(NavigatorButton::Prior)->setEnabled(up);
    button(NavigatorButton::Next)->setEnabled(down);
    button(NavigatorButton::Last)->setEnabled(down);
    button(NavigatorButton::Insert)->setEnabled(active);
    button(NavigatorButton::Edit)->setEnabled(active && !ownEditing && count > 0);
    button(NavigatorButton::Post)->setEnabled(active && editing);
    button(NavigatorButton::Cancel)->setEnabled(active && editing);
}

} // namespace iksa::app
