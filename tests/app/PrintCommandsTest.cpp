// The print commands of the main window, run offscreen on real tables:
// "Preview", "Tisk", the menu "Tisk" › "Vyhodnocení", and "Uložit PDF".
#include "../preview/PreviewTestSupport.h"
#include "../report/ProtocolFixture.h"
#include "AppFixture.h"
#include "TestSupport.h"
#include "app/EvaluationTab.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/QtTranslations.h"
#include "core/UserError.h"
#include "preview/Form2.h"
#include "preview/PrintPreview.h"
#include "preview/PrintTarget.h"
#include "preview/PrinterTarget.h"
#include "preview/SurfaceMessages.h"
#include "preview/ThumbnailPreview.h"
#include "records/DataModule.h"
#include "records/ExamineeRecord.h"
#include "records/TableSchema.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace iksa;
using namespace iksa::test;

namespace {

// What the screen showed when the print job started.
struct JobObservation {
    // Set only by observe, so false means the target's openDevice was never reached.
    bool started = false;
    // BitmapCursor is a sentinel: it stays if no override cursor was set when the job started,
    // which screenCursor reports the same way.
    Qt::CursorShape cursor = Qt::BitmapCursor;
    // Starts true, so a job that never hides Label1 fails the tests' EXPECT_FALSE on it.
    bool label1Visible = true;
};

// Called from openDevice of both targets, so it records the screen at the moment a print job asks
// for its device, before any page is drawn.
void observe(JobObservation& seen, const QWidget* label1) {
    seen.started = true;
    if (const QCursor* cursor = QApplication::overrideCursor())
        seen.cursor = cursor->shape();
    seen.label1Visible = !label1->isHidden();
}

// A system without any printer.
class NoPrinter : public PrintTarget {
public:
    // Holds a reference to seen and a pointer to the label, not copies, so both must outlive the
    // target.
    NoPrinter(JobObservation& seen, const QWidget* label1)
        : seen_(seen)
        , label1_(label1) {}
    // Observes before throwing, so the screen at the start of the job can be checked even though
    // the job fails; the thrown message is the one the test then expects in messages.shown.
    QPagedPaintDevice& openDevice(const QString&) override {
        observe(seen_, label1_);
        throw UserError(SurfaceMessages::noPrinter());
    }

private:
    JobObservation& seen_;
    const QWidget* label1_;
};

// A printer that prints into a PDF file.
class PdfPrinter : public PrinterTarget {
public:
    // The QPrinter is handed to PrinterTarget, so its output format and file name decide where the
    // pages go.
    PdfPrinter(QPrinter& printer, JobObservation& seen, const QWidget* label1)
        : PrinterTarget(printer)
        , seen_(seen)
        , label1_(label1) {}
    // Records the screen, then opens the real device, so the pages reach the PDF file set on the
    // printer.
    QPagedPaintDevice& openDevice(const QString& title) override {
        observe(seen_, label1_);
        return PrinterTarget::openDevice(title);
    }

private:
    JobObservation& seen_;
    const QWidget* label1_;
};

class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a leftover override cursor, so screenCursor starts from the state this test sets
        // up.
        QApplication::restoreOverrideCursor();
        // The tables and the one sample row are written through a DataModule of the fixture's own,
        // whose block ends before Program opens the same directory; StartUp shows that a second
        // program on a directory already open is refused.
        DataModule::createEmptyTables(tmp.dir());
        {
            DataModule data;
            data.open(tmp.dir(), messages);
            ExamineeRecord record(data);
            record.press(NavigatorButton::Insert);
            const QMap<QString, QString> texts = sampleExaminee();
            for (auto it = texts.begin(); it != texts.end(); ++it)
                record.setText(it.key(), it.value());
            record.press(NavigatorButton::Post);
        }
        previousDir = QDir::currentPath();
        // Program finds its tables in the current directory; the previous one is put back in
        // TearDown.
        QDir::setCurrent(tmp.path());
        program = std::make_unique<app::Program>(&messages, false);
        program->start();
        // The activation opens the tables, as StartUp shows.
        program->form1().FormActivate();
        // Messages from starting up are dropped, so each test sees only those of its commands.
        messages.shown.clear();
        // The tests need TForm2's own members, which the base pointer from form2() does not give.
        form2 = static_cast<TForm2*>(program->form2());
        label1 = program->form1().findChild<QWidget*>(QStringLiteral("Label1"));
        ASSERT_NE(label1, nullptr);
        // Shown first, so the tests can see that a print job hides it and brings it back.
        label1->show();
    }

    void TearDown() override {
        // The program is destroyed while the current directory is still the temp one.
        program.reset();
        QDir::setCurrent(previousDir);
        // Each setOverrideCursor stacks one cursor, so every cursor left by a job is popped before
        // the next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    app::EvaluationTab& evaluationTab() { return *program->form1().evaluationTab(); }
    Table& table3() { return program->data().table3(); }
    // Reads row 1 of Table3 as stored, not the record shown on the screen.
    QString stored(const char* field) {
        return table3().storedText(1, table3().fieldIndex(QString::fromLatin1(field)));
    }
    // Returns the override cursor's shape, or BitmapCursor if there is none, so ArrowCursor in an
    // expectation means an arrow override cursor is in place.
    Qt::CursorShape screenCursor() const {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BitmapCursor;
    }

    TempDir tmp;
    RecordingMessages messages;
    QString previousDir;
    std::unique_ptr<app::Program> program;
    TForm2* form2 = nullptr;
    QWidget* label1 = nullptr;
};

// The sample examinee starts with no stored IQ result (empty or "0"), so a non-empty value after
// the click can only come from the preview's evaluation.
TEST_F(PrintCommands, PreviewShowsPage1Of3FittedAndStoresTheResults) {
    ASSERT_TRUE(stored("VIQ_IQ_IS").isEmpty() || stored("VIQ_IQ_IS") == QStringLiteral("0"));
    evaluationTab().previewButton()->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_TRUE(form2->isVisible());
    TPrintPreview& preview = *form2->PrintPreview1;
    EXPECT_EQ(preview.totalPages(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.zoomState(), TPrintPreview::zsZoomToFit);
    EXPECT_EQ(form2->ThumbnailPreview1->thumbnailCount(), 3);
    EXPECT_TRUE(label1->isHidden()); // it stays hidden after a preview
    EXPECT_EQ(table3().state(), TableState::Browse);
    EXPECT_FALSE(stored("VIQ_IQ_IS").isEmpty());
    // What is stored equals what the record shows.
    EXPECT_EQ(stored("VIQ_IQ_IS"), program->record().text(QStringLiteral("VIQ_IQ_IS")));

    // A second preview replaces the pages; the window stays shown.
    form2->PrintPreview1->setCurrentPage(3);
    // The viewer was moved to page 3, so page 1 after the second click shows that the pages were
    // rebuilt.
    evaluationTab().previewButton()->click();
    EXPECT_EQ(preview.totalPages(), 3);
    EXPECT_EQ(preview.currentPage(), 1);

    // "Uložit PDF" saves the three pages.
    const QString pdf = tmp.file(QStringLiteral("ulozeny.pdf"));
    // The chooser stands in for the file dialog, so SavePdfClick writes to this path without
    // asking.
    form2->setSavePathChooser([&] { return pdf; });
    form2->SavePdfClick();
    const PdfText text = readPdf(pdf);
    EXPECT_EQ(text.pageCount, 3);
    EXPECT_TRUE(hasWordAt(text, 1, QStringLiteral("Nováková"), 1.8, 1.09));
}

TEST_F(PrintCommands, PrintWithoutPrinterTellsAndLosesNothing) {
    // A preview first, so there is a three-page preview that the failing print must keep.
    evaluationTab().previewButton()->click();
    form2->hide();
    // The stored result is cleared, so a non-empty result afterwards shows that the print stored
    // it again though the printer was missing.
    table3().edit();
    table3().setText(QStringLiteral("VIQ_IQ_IS"), QString());
    table3().post();

    JobObservation seen;
    NoPrinter noPrinter(seen, label1);
    // Jobs of the surface now go to the target without a printer.
    form2->PrintPreview1->surface().setPrintTarget(&noPrinter);
    evaluationTab().printButton()->click();

    EXPECT_TRUE(seen.started);
    // While the job was starting, the wait cursor was on and Label1 was hidden.
    EXPECT_EQ(seen.cursor, Qt::WaitCursor);
    EXPECT_FALSE(seen.label1Visible);
    // Exactly one message, the one the target threw.
    EXPECT_EQ(messages.shown, QStringList{SurfaceMessages::noPrinter()});
    // The results of the evaluation are stored all the same, the last
    // preview is kept, the window stays hidden, label and cursor come back.
    EXPECT_EQ(table3().state(), TableState::Browse);
    EXPECT_EQ(stored("VIQ_IQ_IS"), program->record().text(QStringLiteral("VIQ_IQ_IS")));
    EXPECT_FALSE(stored("VIQ_IQ_IS").isEmpty());
    EXPECT_EQ(form2->PrintPreview1->totalPages(), 3);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(label1->isHidden());
    EXPECT_EQ(screenCursor(), Qt::ArrowCursor);
    // After the failure the surface is ready for the next job.
    EXPECT_EQ(form2->PrintPreview1->surface().state(), PageSurface::State::Idle);
}

TEST_F(PrintCommands, MenuPrintPrintsTheThreePagesLikeTheButton) {
    // Printing to a PDF file lets readPdf check the pages that were sent.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = tmp.file(QStringLiteral("tisk.pdf"));
    printer.setOutputFileName(pdf);
    JobObservation seen;
    PdfPrinter target(printer, seen, label1);
    form2->PrintPreview1->surface().setPrintTarget(&target);

    QAction* menuItem = program->form1().findChild<QAction*>(QStringLiteral("Vhodnocen1"));
    ASSERT_NE(menuItem, nullptr);
    // The menu item is triggered without any preview before it.
    menuItem->trigger();

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(seen.cursor, Qt::WaitCursor);
    EXPECT_FALSE(seen.label1Visible);
    EXPECT_FALSE(label1->isHidden());
    EXPECT_EQ(screenCursor(), Qt::ArrowCursor);
    EXPECT_FALSE(form2->isVisible());
    // No preview was made in this test, and the print adds no pages to the viewer.
    EXPECT_EQ(form2->PrintPreview1->totalPages(), 0); // printing records nothing
    EXPECT_EQ(table3().state(), TableState::Browse);
    const PdfText text = readPdf(pdf);
    EXPECT_EQ(text.pageCount, 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(hasWordAt(text, page, QStringLiteral("IKSA-III"), 1.5, 0.6)) << page;
}

TEST_F(PrintCommands, PrintStoppedByABadEntrySendsNoPageAndSaysWhy) {
    // Counts how often the device is opened, finished and closed, and keeps the bytes printed.
    RecordingTarget target;
    form2->PrintPreview1->surface().setPrintTarget(&target);
    // "-" is not a valid entry for this field, so the evaluation stops the job.
    program->record().setText(QStringLiteral("RAD_DOP_8"), QStringLiteral("-"));

    evaluationTab().printButton()->click();

    ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join('\n').toStdString();
    // The device was opened and closed once but never finished, so no page was sent.
    EXPECT_EQ(target.opened, 1);
    EXPECT_EQ(target.finished, 0);
    EXPECT_EQ(target.closed, 1);
    EXPECT_TRUE(target.printed.isEmpty()) << "nothing reached the printer";
    EXPECT_EQ(form2->PrintPreview1->surface().state(), PageSurface::State::Idle);
    EXPECT_FALSE(label1->isHidden());
    EXPECT_EQ(screenCursor(), Qt::ArrowCursor);

    // Mended, the next print sends the three pages.
    messages.shown.clear();
    program->record().setText(QStringLiteral("RAD_DOP_8"), QStringLiteral("7"));
    evaluationTab().printButton()->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(target.finished, 1);
    // "/Type /Page" with its newline is written once for each page object and does not match
    // "/Type /Pages", so three hits mean three pages.
    EXPECT_EQ(target.printed.count("/Type /Page\n"), 3);
}

TEST_F(PrintCommands, SavePdfOffersTheExamineesNameInACzechDialog) {
    // With Czech Qt translations the file dialog's buttons read "Uložit" and "Zrušit".
    ASSERT_TRUE(app::installCzechQtTranslations(*QCoreApplication::instance()));
    evaluationTab().previewButton()->click();
    messages.shown.clear();

    QString offered;
    QStringList buttons;
    bool shown = false;
    // The dialog is modal and blocks the click; a zero timer fires inside its event loop, where it
    // is the active modal widget. Escape then cancels it.
    QTimer::singleShot(0, form2, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Without a dialog, shown stays false and the ASSERT below fails.
        if (!dialog)
            return;
        shown = true;
        // Reads the name field of the dialog by its objectName.
        offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            buttons << button->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form2->SavePdfButton->click();

    ASSERT_TRUE(shown);
    // The name is made of the sample examinee's surname, first name and a date.
    EXPECT_EQ(offered, QStringLiteral("Nováková_Alžběta_12.3.2024.pdf"));
    // Sorted, so the order of the buttons in the box does not matter.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Uložit"), QStringLiteral("Zrušit")}));
    EXPECT_TRUE(messages.shown.isEmpty());
    // The cancelled dialog writes no PDF.
    EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(PrintCommands, PreviewAndPrintStoreTheItemScoresBehindTheRawScores) {
    // Item scores typed into Table1 (subtest 1) and Table2 (subtest 9) and
    // summed by their pages' "=", not stored yet: the protocol prints the
    // raw scores they make up, and the items are stored with them.
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    // The print round sends its pages to this file instead of a printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.file(QStringLiteral("tisk.pdf")));
    JobObservation seen;
    PdfPrinter target(printer, seen, label1);
    form2->PrintPreview1->surface().setPrintTarget(&target);
    const QList<Command> commands{
        {"Preview", [&] { evaluationTab().previewButton()->click(); }},
        {"Tisk", [&] { evaluationTab().printButton()->click(); }},
    };
    ExamineeRecord& record = program->record();
    const auto equals = [&](const char* name) {
        program->form1().findChild<QPushButton*>(QString::fromLatin1(name))->click();
    };
    int round = 0;
    for (const Command& command : commands) {
        ++round;
        // Each round takes another item: round 1 sets S_1_2 and S_9_3, round 2 S_1_3 and S_9_4, so
        // the raw scores are 1 after round 1 and 2 after round 2.
        const QString doItem = QStringLiteral("1:S_1_%1").arg(1 + round);
        const QString infItem = QStringLiteral("2:S_9_%1").arg(2 + round);
        record.setText(doItem, QStringLiteral("1"));
        record.setText(infItem, QStringLiteral("1"));
        // A text that changes each round shows that this round's value, not the last one, was
        // stored.
        record.setText(QStringLiteral("2:O_9_3"), QStringLiteral("odpověď %1").arg(round));
        // The two "=" buttons sum the items into the raw scores without storing them.
        equals("Label507");
        equals("Label534");
        command.run();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
        // After either command, all three tables are back in Browse with no pending changes.
        for (Table* table : {&program->data().table1(), &program->data().table2(), &table3()}) {
            EXPECT_EQ(table->state(), TableState::Browse) << command.name;
            EXPECT_FALSE(table->isModified()) << command.name;
        }
        // Read from the table files on disk, row 1.
        EXPECT_EQ(storedText(tmp.path(), 1, doItem), QStringLiteral("1")) << command.name;
        EXPECT_EQ(storedText(tmp.path(), 1, infItem), QStringLiteral("1")) << command.name;
        EXPECT_EQ(storedText(tmp.path(), 1, QStringLiteral("2:O_9_3")),
                  QStringLiteral("odpověď %1").arg(round))
            << command.name;
        // One item scored per round: 1 after the preview, 2 after the print.
        EXPECT_EQ(stored("HS_1_DO"), QString::number(round)) << command.name;
        EXPECT_EQ(stored("HS_9_INF"), QString::number(round)) << command.name;
        EXPECT_FALSE(stored("PER_DO").isEmpty()) << command.name;
    }
}

// An examinee whose optional digit-symbol procedures and digit spans were
// never given, previewed from the keyboard: they stay empty on the screen
// and in the tables, no message claims an error, and a second preview
// shows the same and changes nothing.
class PreviewWithoutOptionalScores : public AppFixture {
protected:
    // Every stored row of the three tables, every column.
    QList<QList<QStringList>> storedTables() {
        // Takes every column of every stored row, so any change made by a preview shows up in the
        // comparison.
        QList<QList<QStringList>> tables;
        for (Table* table : {&data().table1(), &data().table2(), &data().table3()}) {
            QList<int> columns;
            for (int i = 0; i < table->schema().columns.size(); ++i)
                columns.append(i);
            tables.append(table->storedColumns(columns));
        }
        return tables;
    }

    // Activates the main window, opens page 15 and presses Space on Button3, so the preview runs
    // from the keyboard.
    void pressPreview() {
        form1().activateWindow();
        showPage(15);
        auto* preview = find<QPushButton>(QStringLiteral("Button3"));
        preview->setFocus();
        QTest::keyClick(preview, Qt::Key_Space);
    }
};

TEST_F(PreviewWithoutOptionalScores, TheyStayEmptyAndPrintNothing) {
    // These fields are left out of the seeded examinee.
    const QStringList optional{"PAR_3", "VOL_VYB_3", "C_HS_OP_3", "RAD_DOP_8", "RAD_DOZ_8"};
    const QMap<QString, QString> sample = sampleExaminee();
    QList<QPair<QString, QString>> fields;
    for (auto it = sample.begin(); it != sample.end(); ++it)
        if (!optional.contains(it.key()))
            fields.append({it.key(), it.value()});
    seed({fields});
    start();
    // The screen boxes that must stay empty.
    const QStringList boxes{"DBEdit112", "DBEdit113", "DBEdit115", "DBEdit482", "DBEdit483"};

    auto* form2 = static_cast<TForm2*>(program_->form2());
    QList<QList<QStringList>> afterFirst;
    // Round 1 keeps a snapshot of the tables; round 2 must leave it unchanged.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "preview " << round);
        pressPreview();
        EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
        ASSERT_TRUE(form2->isVisible());
        ASSERT_EQ(form2->PrintPreview1->totalPages(), 3);
        for (const QString& name : boxes)
            EXPECT_EQ(box(name)->text(), QString()) << name.toStdString();
        for (const QString& field : optional)
            EXPECT_EQ(storedText(tmp_.path(), 1, field), QString()) << field.toStdString();
        // A non-empty IQ shows that the evaluation did run.
        EXPECT_FALSE(storedText(tmp_.path(), 1, QStringLiteral("VIQ_IQ_IS")).isEmpty());

        // The protocol: the row labels, and nothing in the cells.
        const QString pdf = tmp_.file(QStringLiteral("náhled-%1.pdf").arg(round));
        form2->setSavePathChooser([&] { return pdf; });
        form2->SavePdfClick();
        const PdfText text = readPdf(pdf);
        ASSERT_EQ(text.pageCount, 3);
        EXPECT_TRUE(hasWord(text, 2, QStringLiteral("Párování")));
        EXPECT_TRUE(hasWord(text, 3, QStringLiteral("Řady")));
        for (const PdfWord& word : text.words) {
            const QPointF centre = word.box.center();
            // Rectangles in report coordinates, converted to PDF coordinates, that cover the
            // result cells; any word whose centre lies inside one is a printed value.
            const bool symbolCells =
                word.page == 2 &&
                QRectF(reportPointInPdf(6.6, 3.4), reportPointInPdf(8.1, 4.6)).contains(centre);
            // "DZ" is the one word allowed inside the span rectangle.
            const bool spanCells =
                word.page == 3 && word.text != QStringLiteral("DZ") &&
                QRectF(reportPointInPdf(3.7, 5.0), reportPointInPdf(8.0, 6.05)).contains(centre);
            EXPECT_FALSE(symbolCells || spanCells)
                << "page " << word.page << ": " << word.text.toStdString();
        }

        if (round == 1)
            afterFirst = storedTables();
        else
            EXPECT_EQ(storedTables(), afterFirst) << "the second preview changed the record";
        // Cleared, so the second round checks its own messages.
        messages_.shown.clear();
    }

    // A 0 typed into free recall is a score: stored, printed, looked up.
    showPage(3);
    type(box(QStringLiteral("DBEdit113")), QStringLiteral("0"));
    pressPreview();
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("VOL_VYB_3")), QStringLiteral("0"));
    const QString pdf = tmp_.file(QStringLiteral("nula.pdf"));
    form2->setSavePathChooser([&] { return pdf; });
    form2->SavePdfClick();
    const PdfText text = readPdf(pdf);
    // The 0 is printed, and its looked-up value "<1%" stands beside it.
    EXPECT_TRUE(hasWordAt(text, 2, QStringLiteral("0"), 6.85, 3.9));
    EXPECT_TRUE(hasWordAt(text, 2, QStringLiteral("<1%"), 7.55, 3.9));
    // The other optional fields stay empty.
    EXPECT_EQ(storedText(tmp_.path(), 1, QStringLiteral("PAR_3")), QString());
}

} // namespace
