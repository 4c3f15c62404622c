#pragma once

#include "DataModule.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace iksa {

// The buttons of the main navigator DBNavigator1, in their order.
enum class NavigatorButton { First, Prior, Next, Last, Insert, Edit, Post, Cancel };

// One examinee: the current rows of Table3, Table1 and Table2, kept in step.
// Every navigator action runs on Table3 first and is then mirrored on Table1
// (DBNavigator2) and Table2 (DBNavigator3).
class ExamineeRecord : public QObject {
    Q_OBJECT

public:
    explicit ExamineeRecord(DataModule& data, QObject* parent = nullptr);

    DataModule& data();
    const DataModule& data() const;

    // A button of the main navigator, with its mirroring:
    // - First/Prior/Next/Last move all three tables (pending changes are
    //   stored first) and refresh the not-administered display;
    // - Insert is "přidat": a new row in each table, ID = rows of Table3
    //   before it, surname copied, DATUM = today (d.M.yyyy), all three posted
    //   at once; Table3 is left in browse, Table1 and Table2 in edit state;
    // - Edit puts all three into edit state (the edit protocol);
    // - Post ("potvrdit") posts Table3, copies the surname into Table2 and
    //   Table1 and posts Table1, then Table2;
    // - Cancel ("storno") drops the pending changes of all three.
    // Before a move, "přidat" or "potvrdit" stores anything, the pending texts
    // of all three tables are checked, so a failure leaves all three as they
    // were (UserError). Every store, "přidat" and deletion first checks that
    // the three current rows belong to one examinee (requireAligned).
    void press(NavigatorButton button);

    // "Ano" in Form5: deletes the current row of Table3, Table2, Table1, then
    // refreshes the not-administered display for the record that follows. On
    // empty tables it refuses (UserError) and nothing is deleted.
    void removeCurrent();

    // The refusal of a change while the three tables hold no record yet.
    static QString noRecordYetMessage();

    // Moves the three tables to record `recNo` (1-based, natural order) as a
    // navigator move does: pending changes stored first, then the
    // not-administered display refreshed. For iksa-cli, the import and the
    // surname search.
    void moveTo(int recNo);
    int recordCount() const; // rows of Table3
    int recNo() const;       // current record of Table3, 0 when empty

    // What a move does first, for all three tables at once: each pending
    // text is checked in all three before any table stores its row, so a
    // text that does not fit its column leaves all three unstored.
    void storePendingChanges();
    void validatePending() const;

    // Refuses with a Czech message naming the tables (UserError) when the
    // current rows of Table3, Table1 and Table2 stand at different positions
    // or carry different IDs, so that nothing typed for one examinee is
    // written into another examinee's row.
    void requireAligned() const;
    bool hasPendingChanges() const; // any of the three tables holds changed texts

    // Field texts of the current record by name: Table3 first, then Table1,
    // then Table2; "1:NAME", "2:NAME", "3:NAME" name a table explicitly.
    // An unknown name throws UserError.
    Table& tableOf(const QString& field);
    QString text(const QString& field) const;
    int integer(const QString& field) const;
    void setText(const QString& field, const QString& text);

    // Subtest 14 (Skládání objektů) was not administered for the current
    // record: its raw score HS_14_SO reads as −1. The one place that knows
    // the mark; everyone who needs it asks here or through followSoMark.
    bool soMarkedNotAdministered() const;

    // The check box "neadministrován" (through the edit protocol): ticked
    // writes the mark into HS_14_SO. Unticked takes the mark away: the raw
    // score the box held before the tick comes back while the tick is not
    // stored and the record is the same; otherwise the raw score is left
    // empty (not entered). A score written over the mark since stays.
    void setNotAdministeredMark(bool ticked);

    // SO_neadministrovan: while it is set, the evaluation and the report
    // treat subtest 14 as not given. Only followSoMark sets or clears it.
    bool soNotAdministered() const;

    // How a refresh treats SO_neadministrovan. It is set whenever a refresh
    // finds the mark. It is cleared when a refresh finds none only where the
    // record or its results change (Follow): a move, "přidat", a deletion,
    // the evaluation run, the evaluation page shown. A change of page or the
    // focus entering the page control (SetOnly) never clears it. Closing the
    // tables clears it: no record, no mark.
    enum class SoFlag { Follow, SetOnly };
    // Reads the mark of the current record, sets or clears SO_neadministrovan
    // by `flag`, reports the mark (soMarkRead) and returns it.
    bool followSoMark(SoFlag flag);

signals:
    // A refresh read the not-administered mark of the current record, or the
    // tables closed (false). The evaluation page hides its three subtest-14
    // cells while the mark is there.
    void soMarkRead(bool marked);
    // The current record is now another examinee's, or there is none: after
    // a move to another row, "přidat", a deletion, or the tables closing. A
    // store of the same record does not count.
    void currentRecordReplaced();
    // A move, "přidat" or "potvrdit" (or a store before a search) asked for
    // from outside is about to store the current record's pending changes,
    // before anything is written: the window runs the checks of its header
    // here, as it does when the examiner leaves a box.
    void aboutToStore();

private:
    // A field name with the table that holds it and its name there.
    struct ResolvedField {
        const Table* table;
        QString name; // "1:NAME" → "NAME"
    };

    // Runs one record operation through the data module, so that the three
    // tables are written all or nothing; currentRecordReplaced is emitted
    // once the operation is written.
    void runOperation(const std::function<void()>& operation);
    void announceStore();
    void refreshNotAdministeredDisplay();
    void table3StateChanged(TableState state);
    void pressButton(NavigatorButton button);
    void removeRows();
    // Checks the pending texts, runs `step` on Table3, Table1, Table2, then
    // refreshes the not-administered display.
    template <typename Step> void moveAll(Step step);
    void move(NavigatorButton button);
    void insertRecord();
    void postRecord();
    ResolvedField resolve(const QString& field) const;

    // What the raw score of subtest 14 held before "neadministrován" was
    // ticked, and in which row.
    struct ScoreBeforeMark {
        Table::Bookmark bookmark = 0;
        QString text;
    };

    DataModule& data_;
    std::optional<ScoreBeforeMark> scoreBeforeMark_;
    int operationDepth_ = 0;
    bool replaced_ = false; // the operation running made another record current
    bool soNotAdministered_ = false;
};

} // namespace iksa
