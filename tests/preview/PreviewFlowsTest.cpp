/*
 * Drives the report preview window through its user flows: zoom choices from the combo box, keys,
 * the wheel, dragging, thumbnail clicks, repeated previews, direct printing and PDF saving. The
 * PreviewWindow fixture shows a TForm2 at a fixed 1000 × 800 and draws a three-page sample
 * document into the page view's surface before each test. Every test therefore starts on page one
 * at the fitted zoom. Results are read back from the preview's state, its scroll bars, and grabs
 * of the page view and thumbnail viewports.
 */
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "preview/Form2.h"
#include "preview/PrintPreview.h"
#include "preview/PrinterTarget.h"
#include "preview/ThumbnailPreview.h"

#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace iksa;
using namespace iksa::test;

namespace {

// The report window as the program shows it after "Preview": a sample
// document of three pages drawn into its page view.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is kept unmaximized at a fixed size, so the fitted zoom and the scroll ranges
        // are the same on every run. The pages are drawn only after the window is exposed.
        form.setWindowState(Qt::WindowNoState);
        form.resize(1000, 800);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        drawSampleDocument(preview().surface(), 3);
        // Pending events are processed so that the view and the thumbnails reflect the drawn pages
        // before the test reads them.
        QCoreApplication::processEvents();
    }

    TPrintPreview& preview() { return *form.PrintPreview1; }
    TThumbnailPreview& thumbnails() { return *form.ThumbnailPreview1; }

    // The combo box index is set and then activated is emitted by hand, because setCurrentIndex
    // alone does not emit activated.
    void choose(const QString& item) {
        const int index = form.ComboBox1->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        form.ComboBox1->setCurrentIndex(index);
        emit form.ComboBox1->activated(index);
    }

    // The colour of the thumbnail column at a point.
    QRgb thumbnailPixel(QPoint pos) { return thumbnails().viewport()->grab().toImage().pixel(pos); }

    // A page counts as marked when both the marker's top-left pixel and its bottom-middle pixel
    // are pure blue. A marker drawn around another page therefore leaves this false.
    bool markerAround(int page) {
        const QRect marker = thumbnails().markerRect(page);
        const QRgb blue = qRgb(0, 0, 255);
        return thumbnailPixel(marker.topLeft()) == blue &&
               thumbnailPixel(QPoint(marker.center().x(), marker.bottom())) == blue;
    }

    TForm2 form;
};

TEST_F(PreviewWindow, ControlsCarryTheirNamesAndTexts) {
    EXPECT_EQ(form.objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zobrazení protokolu"));
    EXPECT_EQ(form.findChild<TPrintPreview*>(QStringLiteral("PrintPreview1")), &preview());
    EXPECT_EQ(form.findChild<TThumbnailPreview*>(QStringLiteral("ThumbnailPreview1")),
              &thumbnails());
    EXPECT_EQ(thumbnails().width(), 105);
    QComboBox* combo = form.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->width(), 121);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("velikost zobrazení"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items,
              QStringList({"50 %", "100 %", "150 %", "200 %", "max šíře", "max výška", "zpět"}));
    QPushButton* back = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(), QStringLiteral("Zpět"));
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("Image1")));
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("Image2")));
    // A newly made form starts maximized; only the fixture's form is made unmaximized.
    EXPECT_TRUE(TForm2().windowState() & Qt::WindowMaximized);
}

TEST_F(PreviewWindow, AfterPreviewPageOneOfThreeIsFittedWithThreeThumbnails) {
    EXPECT_EQ(preview().currentPage(), 1);
    EXPECT_EQ(preview().totalPages(), 3);
    EXPECT_EQ(preview().zoomState(), TPrintPreview::zsZoomToFit);
    const QRect paper = preview().paperRect();
    const QRect view = preview().viewport()->rect();
    EXPECT_TRUE(view.contains(paper));
    // Fitted: the sheet fills the view's height (the limiting side here).
    EXPECT_GE(paper.height() + 6, view.height());
    // Zoom is measured against 1123 pixels of paper height at 100 %, so a fitted sheet 562 px high
    // reads as 50.
    EXPECT_EQ(preview().zoom(), qRound(100.0 * paper.height() / 1123));
    EXPECT_EQ(preview().horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(preview().verticalScrollBar()->maximum(), 0);

    EXPECT_EQ(thumbnails().thumbnailCount(), 3);
    EXPECT_EQ(thumbnails().paperRect(1).size(), QSize(79, 112)); // 10 % of 794 × 1123
    EXPECT_TRUE(markerAround(1));
    EXPECT_FALSE(markerAround(2));
    EXPECT_FALSE(markerAround(3));

    // The shown sheet carries the page: the black block at (2000, 2000)-(6000, 4000).
    const QImage shown = preview().viewport()->grab().toImage();
    // A page is 21000 × 29700 units, so the block's middle (4000, 3000) is scaled by the paper's
    // width/21000 and height/29700.
    const QPointF block(paper.left() + 4000.0 * paper.width() / 21000,
                        paper.top() + 3000.0 * paper.height() / 29700);
    EXPECT_EQ(shown.pixel(block.toPoint()), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(paper.center()), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(paper.topLeft() - QPoint(1, 1)), qRgb(0, 0, 0)); // border
}

TEST_F(PreviewWindow, HalfSizeThenPageDownShowsPageTwo) {
    choose(QStringLiteral("50 %"));
    EXPECT_EQ(preview().zoomState(), TPrintPreview::zsZoomOther);
    EXPECT_EQ(preview().zoom(), 50);
    // At 50 % the paper is 397 × 562 pixels: half of 794 × 1123, with 561.5 rounded up.
    EXPECT_EQ(preview().paperPixels(), QSize(397, 562));

    // The first PageDown goes to the viewport and the second to the scroll area itself. Both must
    // turn the page, so two presses go from page 1 to page 3.
    QTest::keyClick(preview().viewport(), Qt::Key_PageDown);
    QTest::keyClick(&preview(), Qt::Key_PageDown);
    EXPECT_EQ(preview().currentPage(), 3);
    QTest::keyClick(&preview(), Qt::Key_PageUp);
    EXPECT_EQ(preview().currentPage(), 2);
    // Turning pages keeps the zoom.
    EXPECT_EQ(preview().paperPixels(), QSize(397, 562));
    EXPECT_TRUE(markerAround(2));
    EXPECT_FALSE(markerAround(1));
}

// The sample page's frame line is 0.03 mm wide. The page view shows it one
// pixel wide and fully dark, at half size (from the sheet's bitmap) as at
// 500 % (painted straight into the view); the thumbnails, too small to be
// read, keep it at its true width, a faint grey.
TEST_F(PreviewWindow, ThePageViewShowsHairlinesFullyDarkTheThumbnailsAtTheirTrueWidth) {
    // The frame line runs from x 1270 to 19560 at y 27940 in page units, and the scale is paper
    // pixels per page unit.
    const auto frameLine = [](const QImage& shown, const QRect& paper) {
        return greysAlongLine(shown, paper.topLeft(), paper.width() / 21000.0, 1270, 19560, 27940);
    };
    choose(QStringLiteral("50 %"));
    QList<int> line = frameLine(preview().viewport()->grab().toImage(), preview().paperRect());
    ASSERT_GT(line.size(), 300);
    EXPECT_EQ(blackPixels(line), line.size());

    // At 500 % the sheet is painted straight into the view. Ctrl+End scrolls to the bottom so that
    // the frame line near the foot of the page is on screen.
    preview().setZoom(500);
    QTest::keyClick(&preview(), Qt::Key_End, Qt::ControlModifier);
    line = frameLine(preview().viewport()->grab().toImage(), preview().paperRect());
    ASSERT_GT(line.size(), 300);
    EXPECT_EQ(blackPixels(line), line.size());

    // In the thumbnail the same line must have no black pixel at all.
    line = frameLine(thumbnails().viewport()->grab().toImage(), thumbnails().paperRect(1));
    ASSERT_GT(line.size(), 50);
    EXPECT_EQ(blackPixels(line), 0);
}

TEST_F(PreviewWindow, MaxWidthMakesTheSheetAsWideAsTheView) {
    choose(QStringLiteral("max šíře"));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview().zoomState(), TPrintPreview::zsZoomToWidth);
    // Two pixels of border and three of shadow are added to the paper size to get the sheet that
    // fills the width.
    const QSize sheet = preview().paperPixels() + QSize(2 + 3, 2 + 3); // border, shadow
    EXPECT_EQ(sheet.width(), preview().viewport()->width());
    EXPECT_EQ(preview().horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(preview().verticalScrollBar()->maximum(), 0);
    // Fitting to width still reports zoom against the 1123-pixel reference height.
    EXPECT_EQ(preview().zoom(), qRound(100.0 * preview().paperPixels().height() / 1123));

    choose(QStringLiteral("max výška"));
    EXPECT_EQ(preview().zoomState(), TPrintPreview::zsZoomToHeight);
    choose(QStringLiteral("zpět"));
    EXPECT_EQ(preview().zoomState(), TPrintPreview::zsZoomToFit);
}

TEST_F(PreviewWindow, ZoomIsClampedAndKeysAndWheelZoomAndTurnPages) {
    // Zoom is clamped to 10–500.
    preview().setZoom(5);
    EXPECT_EQ(preview().zoom(), 10);
    preview().setZoom(900);
    EXPECT_EQ(preview().zoom(), 500);
    preview().setZoom(100);

    // The keypad plus and minus keys step by 10: 100 → 110 → 100 → 90.
    QTest::keyClick(&preview(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(preview().zoom(), 110);
    QTest::keyClick(&preview(), Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(&preview(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(preview().zoom(), 90);

    // A wheel event is sent straight to the viewport with only a vertical angle delta. A delta of
    // 120 is one notch, and its sign sets the direction.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF pos(50, 50);
        QWheelEvent event(pos, preview().viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(preview().viewport(), &event);
    };
    wheel(-120, Qt::ControlModifier); // towards the user: out
    EXPECT_EQ(preview().zoom(), 80);
    wheel(60, Qt::ControlModifier); // half a notch waits for the other half
    EXPECT_EQ(preview().zoom(), 80);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(preview().zoom(), 90);

    wheel(-120, Qt::ShiftModifier); // towards the user: next page
    EXPECT_EQ(preview().currentPage(), 2);
    // From page 2, Ctrl+PageDown reaches page 3. A plain PageDown on the last page stays there,
    // and Ctrl+PageUp goes back to page 1.
    QTest::keyClick(&preview(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview().currentPage(), 3);
    QTest::keyClick(&preview(), Qt::Key_PageDown);
    EXPECT_EQ(preview().currentPage(), 3);
    QTest::keyClick(&preview(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(preview().currentPage(), 1);

    // A plain wheel notch scrolls by exactly one single step of the vertical scroll bar.
    const int top = preview().verticalScrollBar()->value();
    wheel(-120, Qt::NoModifier); // towards the user: down
    EXPECT_EQ(preview().verticalScrollBar()->value(),
              top + preview().verticalScrollBar()->singleStep());
    QTest::keyClick(&preview(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview().verticalScrollBar()->value(), preview().verticalScrollBar()->maximum());
    // Shift+Down at the bottom changes nothing that is checked. After Ctrl+Home returns to 0,
    // Shift+Down moves the scroll bar by exactly 1.
    QTest::keyClick(&preview(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&preview(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview().verticalScrollBar()->value(), 0);
    QTest::keyClick(&preview(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(preview().verticalScrollBar()->value(), 1);
}

TEST_F(PreviewWindow, ZoomingKeepsTheSpotInTheMiddleOfTheView) {
    preview().setZoom(200);
    QScrollBar* h = preview().horizontalScrollBar();
    QScrollBar* v = preview().verticalScrollBar();
    // The view is scrolled off the middle first, so keeping the centre is not satisfied trivially.
    h->setValue(h->maximum() / 4);
    v->setValue(v->maximum() / 3);
    // Returns the view's centre as a fraction of the paper, which stays comparable across zooms.
    auto centreOnPaper = [&] {
        const QRect paper = preview().paperRect();
        const QPointF centre = QRectF(preview().viewport()->rect()).center();
        return QPointF((centre.x() - paper.left()) / paper.width(),
                       (centre.y() - paper.top()) / paper.height());
    };
    const QPointF before = centreOnPaper();
    preview().setZoom(300);
    const QPointF after = centreOnPaper();
    // The spot must stay within half a percent of the sheet's size.
    EXPECT_NEAR(after.x(), before.x(), 0.005);
    EXPECT_NEAR(after.y(), before.y(), 0.005);

    // With position saving turned off, the same spot is expected to drift vertically.
    preview().setZoomSavePos(false);
    preview().setZoom(400);
    EXPECT_NE(centreOnPaper().y(), QPointF(before).y());
}

TEST_F(PreviewWindow, GrabbingTheSheetScrollsIt) {
    preview().setZoom(200);
    QWidget* view = preview().viewport();
    // The open hand cursor shows that the sheet can be grabbed at this zoom.
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    preview().horizontalScrollBar()->setValue(100);
    preview().verticalScrollBar()->setValue(100);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    // The move is sent as an event so that it carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(280, 250), view->mapToGlobal(QPointF(280, 250)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(280, 250));
    // Scroll values move opposite to the mouse. The mouse goes left 20 and up 50, so the values go
    // from 100 to 120 and from 100 to 150.
    EXPECT_EQ(preview().horizontalScrollBar()->value(), 120);
    EXPECT_EQ(preview().verticalScrollBar()->value(), 150);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);

    // Fitted, the sheet has nothing to scroll, so the hand cursor gives way to the arrow.
    choose(QStringLiteral("zpět"));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PreviewWindow, ClickingAThumbnailMakesItsPageCurrent) {
    // A click in the middle of the third thumbnail's paper makes page 3 current and moves the
    // marker there.
    QTest::mouseClick(thumbnails().viewport(), Qt::LeftButton, {},
                      thumbnails().paperRect(3).center());
    EXPECT_EQ(preview().currentPage(), 3);
    EXPECT_TRUE(markerAround(3));
}

TEST_F(PreviewWindow, ANewPreviewReplacesThePagesAndDirectPrintingLeavesThem) {
    preview().setCurrentPage(3);
    // Drawing a new document replaces the three pages with two and resets the current page to 1,
    // even though page 3 was shown.
    drawSampleDocument(preview().surface(), 2);
    EXPECT_EQ(preview().totalPages(), 2);
    EXPECT_EQ(preview().currentPage(), 1);
    EXPECT_EQ(thumbnails().thumbnailCount(), 2);

    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("direct.pdf"));
    PrinterTarget target(printer);
    // With a print target set and direct printing on, the next document goes to the printer. The
    // preview and the thumbnails keep their two pages while the PDF gets three.
    preview().surface().setPrintTarget(&target);
    preview().setDirectPrint(true);
    drawSampleDocument(preview().surface(), 3);
    EXPECT_EQ(preview().totalPages(), 2);
    EXPECT_EQ(thumbnails().thumbnailCount(), 2);
    EXPECT_EQ(readPdf(dir.file("direct.pdf")).pageCount, 3);
}

TEST_F(PreviewWindow, SavePdfWritesTheShownProtocolAndBackHides) {
    TempDir dir;
    // The chooser returns a path without an extension, and the saved file is read back as
    // protokol.pdf.
    form.setSavePathChooser([&] { return dir.file("protokol"); });
    form.SavePdfButton->click();
    const PdfText pdf = readPdf(dir.file("protokol.pdf"));
    EXPECT_EQ(pdf.pageCount, 3);
    ASSERT_TRUE(pdf.find(QStringLiteral("Strana")));

    // Messages are recorded instead of shown. A path inside a missing directory must produce
    // exactly one message, and that message names the path.
    RecordingMessages messages;
    form.setMessages(&messages);
    form.setSavePathChooser([] { return QStringLiteral("/nonexistent/dir/p.pdf"); });
    form.SavePdfButton->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().contains(QStringLiteral("/nonexistent/dir/p.pdf")));

    form.setSavePathChooser([] { return QString(); }); // the dialog was cancelled
    form.SavePdfButton->click();
    // An empty path adds no further message.
    EXPECT_EQ(messages.shown.size(), 1);

    // Button1 hides the form.
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
