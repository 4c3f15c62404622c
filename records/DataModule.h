#pragma once

#include "Table.h"

#include <QDir>
#include <QObject>
#include <functional>
#include <memory>

namespace iksa {

class RecordTransaction;
class UserMessages;

// The three tables of the examinee records (object name "DataModule3"):
// Table1 "IKSA.DBF", Table2 "IKSA_II.DBF", Table3 "IKSA_HS_Vyp.DBF" in the
// start directory. The n-th rows of the three tables form one examinee.
class DataModule : public QObject {
    Q_OBJECT

public:
    enum class Access { ReadWrite, ReadOnly };

    explicit DataModule(QObject* parent = nullptr);
    ~DataModule() override;

    Table& table1();
    Table& table2();
    Table& table3();
    const Table& table1() const;
    const Table& table2() const;
    const Table& table3() const;

    // Opens Table3, Table2, Table1 in this order; an open table stays as it is.
    // First the work that a program ended part-way in this directory is
    // completed or undone (recoverInterruptedWork). A table that fails stops
    // the opening (UserError); the tables after it stay closed and the next
    // call tries again. With ReadWrite the files are locked against a second
    // program on the same directory; a second copy is refused with a Czech
    // message naming the directory (waitMs > 0 waits that long for the lock
    // first), and record operations are written through the directory's
    // journal. When the three tables hold different numbers of rows,
    // `messages` is told once, in Czech, that the records do not line up.
    void open(const QDir& startDir, UserMessages& messages, Access access = Access::ReadWrite,
              int waitMs = 0);
    // After a restore: the same, for writing, in the order Table1, Table2, Table3.
    void reopenAfterRestore(const QDir& startDir, UserMessages& messages);
    void
    close(); // the journal's checkpoint, then Table1, Table2, Table3; pending changes are dropped
    bool isOpen() const;
    QDir startDir() const;

    // Runs one record operation on the three tables: what they post and
    // delete meanwhile is written all or nothing (RecordTransaction). An
    // operation run inside another joins it.
    void runOperation(const std::function<void()>& operation);
    // The same, held open by the caller across many operations (batch work
    // commits many records at once); rolled back unless committed.
    std::unique_ptr<RecordTransaction> beginTransaction();

    // How long a commit or a recovery waits for another program's backup
    // or commit to end (the directory lock); tests set a short wait.
    void setLockWaitMs(int ms);

    // Completes the record operations and undoes the restore that a program
    // ended part-way in `dir` (a kill, a crash, a power cut), under the
    // directory lock; nothing is done while the program that began them is
    // still running. Every opener of the tables runs it first: the window,
    // iksa-cli, a backup and an export. Returns a warning in Czech when
    // something was set aside instead; UserError when it cannot be done.
    static QString recoverInterruptedWork(const QDir& dir, int lockWaitMs);

    // Creates the three empty tables in `dir` (iksa-cli init, the demo start
    // directory). Refuses with UserError when any of them exists.
    static void createEmptyTables(const QDir& dir);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace iksa
