/*
 * Presents the n-th rows of the three DataModule tables as one examinee record. Navigator buttons,
 * removal, moving to a row number and storing pending edits all run through runOperation, which
 * nests into DataModule::runOperation and emits currentRecordReplaced once, when the outermost
 * operation ends having changed the current row. Before anything is written, requireAligned checks
 * that the three tables sit on the same row with the same ID, and validatePending checks their
 * pending values. Field names resolve to the first table holding them, or to a table named by a
 * "1:", "2:" or "3:" prefix. The SO not-administered mark is -1 in Table3's HS_14_SO column.
 */
#include "ExamineeRecord.h"

#include "core/UserError.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <limits>
#include <utility>

namespace iksa {

namespace {

const QString idField = QStringLiteral("ID");
const QString surnameField = QStringLiteral("PRIJM");
const QString dateField = QStringLiteral("DATUM");
const QString soRawScoreField = QStringLiteral("HS_14_SO");
constexpr int soNotAdministeredValue = -1;

// Surrounding blanks are ignored, so " -1" counts as the mark, while an empty field or any other
// number does not.
bool isNotAdministeredMark(const QString& text) {
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber && value == soNotAdministeredValue;
}

} // namespace

ExamineeRecord::ExamineeRecord(DataModule& data, QObject* parent)
    : QObject(parent)
    , data_(data) {
    // Closing Table3 clears the mark, and every replacement of the current record forgets the
    // score remembered before a tick.
    connect(&data_.table3(), &Table::stateChanged, this, &ExamineeRecord::table3StateChanged);
    connect(this, &ExamineeRecord::currentRecordReplaced, this,
            [this] { scoreBeforeMark_.reset(); });
}

QString ExamineeRecord::noRecordYetMessage() {
    return QStringLiteral("Nejprve založte záznam tlačítkem „přidat“.");
}

void ExamineeRecord::table3StateChanged(TableState state) {
    if (state != TableState::Inactive)
        return;
    // Closed (a restore, the end): no record, so no mark.
    soNotAdministered_ = false;
    emit soMarkRead(false);
    emit currentRecordReplaced();
}

DataModule& ExamineeRecord::data() {
    return data_;
}

const DataModule& ExamineeRecord::data() const {
    return data_;
}

void ExamineeRecord::runOperation(const std::function<void()>& operation) {
    // operationDepth_ counts nesting, and only the outermost call resets replaced_ and emits the
    // signal. On an exception the depth is restored, and the outermost call refreshes the mark
    // from the rolled-back tables before rethrowing.
    const bool outermost = operationDepth_++ == 0;
    if (outermost)
        replaced_ = false;
    try {
        data_.runOperation(operation);
    } catch (...) {
        --operationDepth_;
        if (outermost) {
            // The tables are back where the operation began.
            replaced_ = false;
            refreshNotAdministeredDisplay();
        }
        throw;
    }
    --operationDepth_;
    // std::exchange both tests replaced_ and clears it, so a later operation starts from false.
    if (outermost && std::exchange(replaced_, false))
        emit currentRecordReplaced();
}

void ExamineeRecord::announceStore() {
    // Only for an operation asked for from outside, never from within one.
    if (operationDepth_ == 0)
        emit aboutToStore();
}

void ExamineeRecord::press(NavigatorButton button) {
    // Edit and Cancel store nothing, so only the other buttons announce a store.
    if (button != NavigatorButton::Edit && button != NavigatorButton::Cancel)
        announceStore();
    runOperation([&] { pressButton(button); });
}

void ExamineeRecord::pressButton(NavigatorButton button) {
    Table& t1 = data_.table1();
    Table& t2 = data_.table2();
    Table& t3 = data_.table3();
    switch (button) {
    case NavigatorButton::First:
    case NavigatorButton::Prior:
    case NavigatorButton::Next:
    case NavigatorButton::Last:
        move(button);
        break;
    case NavigatorButton::Insert:
        insertRecord();
        break;
    case NavigatorButton::Edit:
        // Refused only when all three tables are empty and Table3 is browsing, because then there
        // is no row to edit.
        if (t3.recordCount() == 0 && t1.recordCount() == 0 && t2.recordCount() == 0 &&
            t3.state() == TableState::Browse)
            throw UserError(noRecordYetMessage());
        t3.edit();
        t1.edit();
        t2.edit();
        break;
    case NavigatorButton::Post:
        postRecord();
        break;
    case NavigatorButton::Cancel:
        t3.cancel();
        t1.cancel();
        t2.cancel();
        break;
    }
}

template <typename Step> void ExamineeRecord::moveAll(Step step) {
    // A move stores the pending changes of the row it leaves.
    if (hasPendingChanges())
        requireAligned();
    validatePending();
    const Table::Bookmark before = data_.table3().bookmark();
    // Table3 first, then Table1 (DBNavigator2), then Table2 (DBNavigator3).
    for (Table* table : {&data_.table3(), &data_.table1(), &data_.table2()})
        step(*table);
    refreshNotAdministeredDisplay();
    // Comparing Table3's bookmark decides the replacement: Next on the last row leaves it
    // unchanged and emits nothing.
    if (data_.table3().bookmark() != before)
        replaced_ = true;
}

void ExamineeRecord::move(NavigatorButton button) {
    void (Table::*const step)() = button == NavigatorButton::First   ? &Table::first
                                  : button == NavigatorButton::Prior ? &Table::prior
                                  : button == NavigatorButton::Next  ? &Table::next
                                                                     : &Table::last;
    moveAll([step](Table& table) { (table.*step)(); });
}

// "přidat", step by step as the navigators' click handlers carry it out.
void ExamineeRecord::insertRecord() {
    Table& t1 = data_.table1();
    Table& t2 = data_.table2();
    Table& t3 = data_.table3();
    // The new ID is Table3's row count before the insert: with 5 rows the new rows get ID 5. The
    // check refuses once rowsBefore is above 32767.
    const int rowsBefore = t3.recordCount();
    // ID is an int16 column in Table2 and Table3: refuse before anything is
    // written rather than leave three half-made rows.
    if (rowsBefore > std::numeric_limits<qint16>::max())
        throw UserError(QStringLiteral("Nový záznam nelze přidat: tabulky už mají %1 záznamů a "
                                       "číslo záznamu (pole ID) může být nejvýš %2.")
                            .arg(rowsBefore)
                            .arg(std::numeric_limits<qint16>::max()));
    requireAligned();
    validatePending();

    // Table3 gets the ID first; Table2 and Table1 then copy the ID and surname from it, and all
    // three are posted. Table1 and Table2 are left in edit state, and Table3 is edited again to
    // take today's date as d.M.yyyy.
    t3.insert();
    t1.insert();
    t3.setText(idField, QString::number(rowsBefore));
    t2.insert();
    const QString id = t3.text(idField);
    t2.setText(idField, id);
    t1.setText(idField, id);
    const QString surname = t3.text(surnameField);
    t2.setText(surnameField, surname);
    t1.setText(surnameField, surname);
    t3.post();
    t1.post();
    t2.post();
    t1.edit();
    t2.edit();

    t3.edit();
    t3.setText(dateField, QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    t3.post();
    refreshNotAdministeredDisplay();
    replaced_ = true;
}

// "potvrdit": Table3 is stored, then the surname of the header is copied
// into Table2 and Table1 and both are stored.
void ExamineeRecord::postRecord() {
    Table& t1 = data_.table1();
    Table& t2 = data_.table2();
    Table& t3 = data_.table3();
    // Any of the three tables in edit or insert state counts as something to store.
    const bool pending = t3.state() != TableState::Browse || t1.state() != TableState::Browse ||
                         t2.state() != TableState::Browse;
    if (!pending)
        return; // the button is disabled while nothing is being changed
    requireAligned();
    validatePending();
    // Table3 is posted first so that its surname is the one copied; Table1 and Table2 are both
    // validated before either is posted.
    t3.post();
    t1.edit();
    t2.edit();
    const QString surname = t3.text(surnameField);
    t2.setText(surnameField, surname);
    t1.setText(surnameField, surname);
    t1.validate();
    t2.validate();
    t1.post();
    t2.post();
}

void ExamineeRecord::removeCurrent() {
    runOperation([&] { removeRows(); });
}

void ExamineeRecord::removeRows() {
    Table& t1 = data_.table1();
    Table& t2 = data_.table2();
    Table& t3 = data_.table3();
    // Removal demands alignment too, so that the three deletes take one examinee's rows; they run
    // in the order Table3, Table2, Table1.
    requireAligned();
    // Deleting from Table3 alone would leave the tables out of step.
    for (Table* table : {&t3, &t2, &t1})
        if (table->recordCount() == 0 && table->state() != TableState::Insert)
            table->remove(); // throws the empty-table refusal before anything is deleted
    t3.remove();
    t2.remove();
    t1.remove();
    refreshNotAdministeredDisplay();
    replaced_ = true;
}

void ExamineeRecord::moveTo(int recNo) {
    announceStore();
    runOperation([&] { moveAll([recNo](Table& table) { table.moveTo(recNo); }); });
}

int ExamineeRecord::recordCount() const {
    return data_.table3().recordCount();
}

int ExamineeRecord::recNo() const {
    return data_.table3().recNo();
}

void ExamineeRecord::validatePending() const {
    data_.table3().validate();
    data_.table1().validate();
    data_.table2().validate();
}

// Announcement, alignment and validation come before runOperation, so a refusal throws before any
// table finishes editing.
void ExamineeRecord::storePendingChanges() {
    announceStore();
    if (hasPendingChanges())
        requireAligned();
    validatePending();
    runOperation([&] {
        data_.table3().finishEditing();
        data_.table2().finishEditing();
        data_.table1().finishEditing();
    });
}

// A table counts when it is open and either modified or inserting; closed tables are skipped.
bool ExamineeRecord::hasPendingChanges() const {
    for (const Table* table : {&data_.table3(), &data_.table1(), &data_.table2()})
        if (table->isOpen() && (table->isModified() || table->state() == TableState::Insert))
            return true;
    return false;
}

// Table1 and Table2 are compared with Table3 by recNo and by trimmed ID: row 4 with ID "3" and row
// 4 with ID " 3" align, while a table on row 5 does not. The message lists each table's name,
// file, row and ID, with a word in place of an empty ID.
void ExamineeRecord::requireAligned() const {
    const std::array<const Table*, 3> tables{&data_.table3(), &data_.table1(), &data_.table2()};
    const auto idOf = [](const Table& table) { return table.text(idField).trimmed(); };
    const Table& t3 = *tables[0];
    bool aligned = true;
    for (const Table* table : tables)
        aligned = aligned && table->recNo() == t3.recNo() && idOf(*table) == idOf(t3);
    if (aligned)
        return;
    QStringList rows;
    for (const Table* table : tables)
        rows.append(QStringLiteral("%1 („%2“): řádek %3, ID %4")
                        .arg(table->name(), table->schema().fileName)
                        .arg(table->recNo())
                        .arg(idOf(*table).isEmpty() ? QStringLiteral("prázdné") : idOf(*table)));
    throw UserError(
        QStringLiteral("Záznam nelze zapsat: aktuální řádky tabulek %1, %2 a %3 "
                       "nepatří jednomu vyšetřenému (%4). Nic nebylo zapsáno.")
            .arg(tables[1]->name(), tables[2]->name(), t3.name(), rows.join(QStringLiteral("; "))));
}

Table& ExamineeRecord::tableOf(const QString& field) {
    // resolve is const and returns a const table, so the cast gives callers a table they can write
    // to.
    return const_cast<Table&>(*resolve(field).table);
}

QString ExamineeRecord::text(const QString& field) const {
    const ResolvedField resolved = resolve(field);
    return resolved.table->text(resolved.name);
}

int ExamineeRecord::integer(const QString& field) const {
    const ResolvedField resolved = resolve(field);
    return resolved.table->integer(resolved.name);
}

void ExamineeRecord::setText(const QString& field, const QString& text) {
    const ResolvedField resolved = resolve(field);
    const_cast<Table*>(resolved.table)->setText(resolved.name, text);
}

// "2:PRIJM" picks Table2 and must exist there. An unknown prefix such as "4:X", or a bare "1:",
// falls through to a search for the whole string as a field name. Unprefixed names go to the first
// of Table3, Table1 and Table2 holding them, so a name present in several tables resolves to
// Table3.
ExamineeRecord::ResolvedField ExamineeRecord::resolve(const QString& field) const {
    const DataModule& data = data_;
    if (field.size() > 2 && field[1] == QLatin1Char(':')) {
        const Table* named = field[0] == QLatin1Char('1')   ? &data.table1()
                             : field[0] == QLatin1Char('2') ? &data.table2()
                             : field[0] == QLatin1Char('3') ? &data.table3()
                                                            : nullptr;
        if (named) {
            const QString name = field.mid(2);
            if (named->fieldIndex(name) < 0)
                throw UserError(QStringLiteral("Pole „%1“ v tabulce %2 („%3“) neexistuje.")
                                    .arg(name, named->name(), named->schema().fileName));
            return {named, name};
        }
    }
    for (const Table* table : {&data.table3(), &data.table1(), &data.table2()})
        if (table->fieldIndex(field) >= 0)
            return {table, field};
    throw UserError(QStringLiteral("Pole „%1“ není v žádné z tabulek záznamu.").arg(field));
}

bool ExamineeRecord::soMarkedNotAdministered() const {
    return isNotAdministeredMark(data_.table3().text(soRawScoreField));
}

void ExamineeRecord::setNotAdministeredMark(bool ticked) {
    Table& t3 = data_.table3();
    if (ticked) {
        // Ticking puts the three tables into edit state and writes -1. The score being replaced is
        // remembered with Table3's bookmark unless it already was the mark.
        const QString before = t3.text(soRawScoreField);
        // The edit protocol: all three tables into edit state, then the text.
        press(NavigatorButton::Edit);
        if (isNotAdministeredMark(before))
            scoreBeforeMark_.reset();
        else
            scoreBeforeMark_ = ScoreBeforeMark{t3.bookmark(), before};
        t3.setText(soRawScoreField, QString::number(soNotAdministeredValue));
        return;
    }
    // A score written since the tick ("=") is the examiner's: it stays.
    if (!soMarkedNotAdministered())
        return;
    // The tick of this record, not stored yet: the score it replaced comes
    // back. Otherwise no score is known, and none is made up.
    const bool stored = isNotAdministeredMark(t3.loadedText(t3.fieldIndex(soRawScoreField)));
    // Example: a score of 12 ticked and then unticked before storing comes back as 12; after a
    // store, or on another record, the field is left empty.
    const bool sameRecord = scoreBeforeMark_ && scoreBeforeMark_->bookmark == t3.bookmark();
    const QString score = !stored && sameRecord ? scoreBeforeMark_->text : QString();
    press(NavigatorButton::Edit);
    t3.setText(soRawScoreField, score);
    scoreBeforeMark_.reset();
}

bool ExamineeRecord::soNotAdministered() const {
    return soNotAdministered_;
}

bool ExamineeRecord::followSoMark(SoFlag flag) {
    // A true reading always sets soNotAdministered_; a false one clears it only with
    // SoFlag::Follow. soMarkRead is emitted with the reading either way.
    const bool marked = soMarkedNotAdministered();
    if (marked || flag == SoFlag::Follow)
        soNotAdministered_ = marked;
    emit soMarkRead(marked);
    return marked;
}

void ExamineeRecord::refreshNotAdministeredDisplay() {
    followSoMark(SoFlag::Follow);
}

} // namespace iksa
