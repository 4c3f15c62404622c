/*
 * Takes over each open table not already in a transaction, gathers their staged bytes into one
 * journal commit, and ends every owned table as committed or rolled back.
 */
#include "RecordTransaction.h"

#include "RecordJournal.h"
#include "Table.h"

namespace iksa {

RecordTransaction::RecordTransaction(const QList<Table*>& tables, RecordJournal& journal)
    : journal_(journal) {
    for (Table* table : tables)
        if (table->isOpen() && table->beginTransaction())
            owned_.append(table);
}

RecordTransaction::~RecordTransaction() {
    end(false);
}

void RecordTransaction::commit() {
    QList<FileChange> changes;
    for (const Table* table : owned_)
        if (FileChange change = table->stagedChange(); change.fd >= 0)
            changes.append(std::move(change));
    try {
        journal_.commit(changes);
    } catch (...) {
        end(false);
        throw;
    }
    end(true);
}

void RecordTransaction::end(bool committed) {
    // owned_ is emptied first, so the destructor after a commit, or a second end, does nothing.
    const QList<Table*> tables = std::exchange(owned_, {});
    for (Table* table : tables)
        table->endTransaction(committed);
}

} // namespace iksa
