/*
 * Tests of printed output. Each test sends a PageSurface's drawing either straight to a
 * PrinterTarget or RecordingTarget in direct-print mode, or records the pages first and then
 * passes them to print. The results are checked through PDF output read by readPdf or pdftoppm, or
 * through the target's counters. Together they cover where the page origin lies, the widths of
 * thin lines, the page count of one job, failing without a printer, aborting a document, and
 * looking for a printer again after a failed job.
 */
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "core/UserError.h"
#include "preview/PageSurface.h"
#include "preview/PrinterTarget.h"

#include <QPrinter>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace iksa;
using namespace iksa::test;

namespace {

// A PDF-format QPrinter stands in for a printer; its margins play the part
// of the area a real printer cannot print on.
TEST(PrinterOutput, TheSheetCornerIsTheOriginDespiteUnprintableMargins) {
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("printer.pdf"));
    // Margins of 20 and 15 mm are set, yet the test expects text at page unit (0, 0) to land at
    // the sheet's corner.
    printer.setPageMargins(QMarginsF(20, 15, 20, 15), QPageLayout::Millimeter);
    PrinterTarget target(printer);

    PageSurface surface;
    surface.setPrintTarget(&target);
    surface.setDirectPrint(true);
    surface.setPrintJobTitle(QStringLiteral("Protokol IKSA-III"));
    surface.beginDoc();
    surface.canvas().setFontSize(12);
    surface.canvas().textOut(0, 0, QStringLiteral("Roh"));
    surface.canvas().textOut(1000, 20000, QStringLiteral("Bod"));
    // "Druhá" is drawn after newPage, so it must appear on page 2 of the file.
    surface.newPage();
    surface.canvas().textOut(1000, 1000, QStringLiteral("Druhá"));
    surface.endDoc();

    EXPECT_EQ(printer.docName(), QStringLiteral("Protokol IKSA-III"));
    const PdfText pdf = readPdf(dir.file("printer.pdf"));
    ASSERT_EQ(pdf.pageCount, 2);
    // A4 is 210 × 297 mm, which is 595.3 × 841.9 points.
    EXPECT_NEAR(pdf.pageSize.width(), 595.3, 0.5); // A4
    EXPECT_NEAR(pdf.pageSize.height(), 841.9, 0.5);
    const PdfWord* corner = pdf.find(QStringLiteral("Roh"));
    const PdfWord* point = pdf.find(QStringLiteral("Bod"));
    const PdfWord* second = pdf.find(QStringLiteral("Druhá"));
    ASSERT_TRUE(corner && point && second);
    EXPECT_NEAR(corner->box.left(), 0.0, 0.5);
    EXPECT_NEAR(corner->box.top(), 0.0, 0.5);
    // toPoints(1000) = 1000 × 72 / 2540 ≈ 28.35 points, and toPoints(20000) ≈ 566.9 points.
    EXPECT_NEAR(point->box.left(), toPoints(1000), 0.5);
    EXPECT_NEAR(point->box.top(), toPoints(20000), 0.5);
    EXPECT_EQ(second->page, 2);
}

// How thick the line at `y` page units is on the first page of `pdf`, in
// pixels of 2400 dpi as pdftoppm draws it: the most dark pixels in one pixel
// column of a band around the line, 10 mm from x 5000 on.
int thicknessAt2400Dpi(const TempDir& dir, const QString& pdf, int y) {
    // Converts page units to pixels at 2400 dpi. For example, 5000 units → 4724 pixels, the
    // 200-unit band → 189 pixels (2 mm), and the 1000-unit width → 945 pixels (10 mm).
    const auto pixels = [](int units) { return QString::number(qRound(units * 2400 / 2540.0)); };
    const QString crop = dir.file(QStringLiteral("crop"));
    const ProcessRun run =
        runProgram(QStringLiteral("pdftoppm"),
                   {"-r", "2400", "-gray", "-singlefile", "-x", pixels(5000), "-y", pixels(y - 100),
                    "-W", pixels(1000), "-H", pixels(200), pdf, crop});
    // These are EXPECTs because the helper returns a value. If pdftoppm fails, the image is null
    // and the thickness is 0, which fails the caller's check.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(crop + QStringLiteral(".pgm"));
    EXPECT_FALSE(image.isNull());
    int thickest = 0;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            dark += qGray(image.pixel(x, y)) < 128;
        thickest = std::max(thickest, dark);
    }
    return thickest;
}

// Sets the resolution to 300 so that a line one device pixel wide would measure 2400 / 300 = 8
// pixels, which is clearly apart from the expected 2.8 and 9.4. The callback does the printing,
// and the function returns the path of the PDF.
QString printAt300Dpi(const TempDir& dir, const std::function<void(QPrinter&)>& print) {
    const QString path = dir.file(QStringLiteral("printer.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(300);
    print(printer);
    return path;
}

// On paper and in PDF the lines keep the widths they were drawn with:
// 0.03 mm is 2.8 pixels of 2400 dpi, 0.1 mm is 9.4. A line drawn a printer's
// pixel wide instead would be 8 pixels at 300 dpi.
TEST(PrinterOutput, LinesKeepTheirTrueWidthsOnPaperAndInPdf) {
    // Three ways to produce the same thinLines drawing, each checked against the same widths.
    const struct {
        const char* name;
        std::function<QString(const TempDir&)> output;
    } outputs[] = {
        {"PDF file",
         [](const TempDir& dir) {
             PageSurface surface;
             thinLines::draw(surface);
             surface.writePdf(dir.file(QStringLiteral("protokol.pdf")));
             return dir.file(QStringLiteral("protokol.pdf"));
         }},
        {"recorded pages printed",
         [](const TempDir& dir) {
             return printAt300Dpi(dir, [](QPrinter& printer) {
                 PageSurface surface;
                 thinLines::draw(surface);
                 surface.print(printer, QStringLiteral("chyba"));
             });
         }},
        {"printed directly",
         [](const TempDir& dir) {
             return printAt300Dpi(dir, [](QPrinter& printer) {
                 PrinterTarget target(printer);
                 PageSurface surface;
                 surface.setPrintTarget(&target);
                 surface.setDirectPrint(true);
                 thinLines::draw(surface);
             });
         }},
    };
    for (const auto& output : outputs) {
        // Each failure message carries the name of the output path that produced it.
        SCOPED_TRACE(output.name);
        TempDir dir;
        const QString pdf = output.output(dir);
        // 3 units = 0.03 mm → 3 × 2400 / 2540 ≈ 2.83 pixels; 10 units → 9.45 pixels; the tolerance
        // is one pixel.
        EXPECT_NEAR(thicknessAt2400Dpi(dir, pdf, thinLines::gridY), 2.8, 1.0);
        EXPECT_NEAR(thicknessAt2400Dpi(dir, pdf, thinLines::lineY), 9.4, 1.0);
        EXPECT_NEAR(thicknessAt2400Dpi(dir, pdf, thinLines::dottedY), 9.4, 1.0);
    }
}

TEST(PrinterOutput, RecordedPagesPrintAsOneJob) {
    TempDir dir;
    PageSurface surface;
    drawSampleDocument(surface, 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("recorded.pdf"));
    // Full-page mode puts the printer's origin at the sheet corner, so "Strana" at 2000 units must
    // sit at toPoints(2000) ≈ 56.7 points.
    printer.setFullPage(true);
    // All recorded pages go out through one print call, and the file must hold exactly the 3
    // recorded pages.
    surface.print(printer, QStringLiteral("chyba"));

    const PdfText pdf = readPdf(dir.file("recorded.pdf"));
    EXPECT_EQ(pdf.pageCount, 3);
    const PdfWord* text = pdf.find(QStringLiteral("Strana"));
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->box.left(), toPoints(2000), 0.5);
}

TEST(PrinterOutput, WithoutAPrinterPrintingFailsAndTheRecordedPagesStay) {
    PageSurface surface;
    drawSampleDocument(surface, 3);

    // No printer installed: Qt offers a PDF printer without a file.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterTarget target(printer);
    surface.setPrintTarget(&target);
    surface.setDirectPrint(true);
    try {
        // In direct-print mode beginDoc opens the printer. With no output file it throws a
        // UserError, the state stays Idle, and the 3 pages recorded earlier remain.
        surface.beginDoc();
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Není nainstalována žádná tiskárna. Protokol nelze vytisknout."));
    }
    EXPECT_EQ(surface.state(), PageSurface::State::Idle);
    EXPECT_EQ(surface.pageCount(), 3);

    // Recording for the preview needs no printer.
    surface.setDirectPrint(false);
    // The second document replaces the recorded pages, leaving 2.
    drawSampleDocument(surface, 2);
    EXPECT_EQ(surface.pageCount(), 2);
}

TEST(PrinterOutput, ADocumentThatStopsSendsNothingToThePrinter) {
    RecordingTarget target;
    PageSurface surface;
    drawSampleDocument(surface, 2);
    surface.setPrintTarget(&target);
    surface.setDirectPrint(true);

    surface.beginDoc();
    surface.canvas().textOut(1000, 1000, QStringLiteral("První"));
    surface.newPage();
    surface.canvas().textOut(1000, 1000, QStringLiteral("Druhá"));
    // After abortDoc the device has been opened and closed once but never finished, and no bytes
    // were written. The pages are therefore held back until endDoc.
    surface.abortDoc(); // the drawing stopped here
    EXPECT_EQ(surface.state(), PageSurface::State::Idle);
    EXPECT_EQ(target.opened, 1);
    EXPECT_EQ(target.finished, 0);
    EXPECT_EQ(target.closed, 1);
    EXPECT_TRUE(target.printed.isEmpty()) << "no page reached the printer";
    EXPECT_EQ(surface.pageCount(), 2) << "the preview's pages stay";

    // The next document prints whole, as one job.
    surface.beginDoc();
    surface.canvas().textOut(1000, 1000, QStringLiteral("Celá"));
    surface.newPage();
    surface.endDoc();
    EXPECT_EQ(target.finished, 1);
    EXPECT_EQ(target.closed, 2);
    EXPECT_TRUE(target.printed.startsWith("%PDF"));
    // Counts page objects in the written PDF. "/Type /Pages" is not counted, because an "s"
    // follows "Page" there rather than a newline.
    EXPECT_EQ(target.printed.count("/Type /Page\n"), 2);
}

TEST(PrinterOutput, APrinterInstalledAfterAFailedJobIsFoundAtTheNextOne) {
    TempDir dir;
    int made = 0;
    bool installed = false;
    // The factory's calls are counted in `made`. While `installed` is false, the printer it builds
    // has no output file, so beginDoc throws.
    PrinterTarget target([&] {
        ++made;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a printer Qt offers a PDF printer without a file.
        printer->setOutputFormat(QPrinter::PdfFormat);
        if (installed)
            printer->setOutputFileName(dir.file(QStringLiteral("installed.pdf")));
        return printer;
    });
    PageSurface surface;
    surface.setPrintTarget(&target);
    surface.setDirectPrint(true);
    EXPECT_THROW(surface.beginDoc(), UserError);
    EXPECT_THROW(surface.beginDoc(), UserError);
    // A failed lookup is not kept, so each new job calls the factory again.
    EXPECT_EQ(made, 2) << "looked for again at each job";

    installed = true;
    for (int job = 0; job < 2; ++job) {
        surface.beginDoc();
        surface.canvas().textOut(1000, 1000, QStringLiteral("Tisk"));
        surface.endDoc();
    }
    // Once a printer has been found it is reused, so two more jobs add only one factory call.
    EXPECT_EQ(made, 3) << "kept once found";
    // Two one-page jobs were written to the same path, and the file is expected to hold one page.
    EXPECT_EQ(readPdf(dir.file(QStringLiteral("installed.pdf"))).pageCount, 1);
}

} // namespace
