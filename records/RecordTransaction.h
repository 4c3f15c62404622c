#pragma once

#include <QList>

namespace iksa {

class RecordJournal;
class Table;

// One record operation over several tables: the rows that the tables post
// and delete while it is open are committed together, through the journal,
// when commit() is called. Should the commit fail, or the operation end
// without it (an exception), none of them is written and every table's
// cursor and buffer are as they were when the transaction began; what the
// examiner typed before it began stays in the buffers.
//
// A transaction opened while the tables are already in one joins it: its
// commit() leaves the writing to the outer one. Batch work (the evaluation
// of all records) thus commits many records at once.
class RecordTransaction {
public:
    RecordTransaction(const QList<Table*>& tables, RecordJournal& journal);
    ~RecordTransaction(); // not committed: rolled back
    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;

    // Throws UserError when the writes fail; the tables are then rolled back.
    void commit();

private:
    void end(bool committed);

    QList<Table*> owned_; // the tables whose transaction this one opened
    RecordJournal& journal_;
};

} // namespace iksa
