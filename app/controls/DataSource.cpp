/*
 * Ties bound controls to the current row of one table. bind turns a field name into a column index
 * and registers the control with its DataSource. The DataSource keeps every control in controls_
 * and the field-bound ones in byField_, keyed by column. recordChanged refreshes all controls,
 * fieldChanged only those of that column. Controls read through text() and write through
 * writeToBuffer.
 */
#include "DataSource.h"

#include "app/Guard.h"
#include "records/ExamineeRecord.h"

namespace iksa::app {

// Detaching here stops the source from calling refresh on a destroyed control.
BoundControl::~BoundControl() {
    if (source_)
        source_->detach(this);
}

void BoundControl::bind(DataSource& source, const QString& field) {
    // detach finds the byField_ entry by the control's current field(), so it must run before
    // field_ is overwritten below.
    if (source_)
        source_->detach(this);
    source_ = &source;
    fieldName_ = field;
    field_ = field.isEmpty() ? -1 : source.fieldIndex(field);
    // In debug builds, a name with no column stops the program here, showing the name.
    Q_ASSERT_X(field.isEmpty() || field_ >= 0, "BoundControl::bind", qPrintable(field));
    source.attach(this);
}

QString BoundControl::bufferText() const {
    return source_ ? source_->text(field_) : QString();
}

// Returns false without any message when there is no source or it is inactive. On any failure,
// refresh puts the buffer's text back over what was typed.
bool BoundControl::writeToBuffer(const QString& text) {
    DataSource* source = source_;
    const bool written = source && source->isActive() && guarded(source->messages(), [&] {
                             const Table& table = source->table();
                             // Typing into empty tables: say how to begin.
                             if (table.recordCount() == 0 && table.state() == TableState::Browse)
                                 throw UserError(ExamineeRecord::noRecordYetMessage());
                             source->table().setText(field_, text);
                         });
    if (!written)
        refresh();
    return written;
}

DataSource::DataSource(Table& table, UserMessages& messages, QObject* parent)
    : QObject(parent)
    , table_(table)
    , messages_(messages) {
    connect(&table_, &Table::recordChanged, this, &DataSource::refreshAll);
    connect(&table_, &Table::fieldChanged, this, &DataSource::refreshField);
    connect(&table_, &Table::stateChanged, this, &DataSource::stateChanged);
}

int DataSource::fieldIndex(const QString& name) const {
    return table_.schema().columnIndex(name);
}

// Returns an empty string for an unbound field, a closed table, or an empty table, unless a row is
// being inserted.
QString DataSource::text(int field) const {
    if (field < 0 || !table_.isOpen())
        return QString();
    if (table_.recordCount() == 0 && table_.state() != TableState::Insert)
        return QString();
    return table_.text(field);
}

void DataSource::attach(BoundControl* control) {
    controls_.append(control);
    if (control->field() >= 0)
        byField_.insert(control->field(), control);
}

void DataSource::detach(BoundControl* control) {
    controls_.removeAll(control);
    // Removes only this control's pair under its column, leaving other controls bound to the same
    // field.
    byField_.remove(control->field(), control);
}

void DataSource::refreshAll() {
    for (BoundControl* control : std::as_const(controls_))
        control->refresh();
}

void DataSource::refreshField(int field) {
    const QList<BoundControl*> bound = byField_.values(field);
    for (BoundControl* control : bound)
        control->refresh();
}

} // namespace iksa::app
