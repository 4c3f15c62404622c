// Recorded pages played onto a screen or an image: lines thinner than a
// device pixel drawn one device pixel wide, everything else as recorded.
#include "preview/HairlineWidening.h"

#include "PreviewTestSupport.h"
#include "preview/PageSurface.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace iksa;
using namespace iksa::test;

namespace {

using thinLines::dottedY;
using thinLines::gridY;
using thinLines::lineLeft;
using thinLines::lineRight;
using thinLines::lineY;

// A page without any line thinner than a pixel at the zooms used below:
// text in several sizes and styles, upright and turned, fills, 1 mm lines,
// a scaled picture, and a fill inside a clip of the page's own.
void drawEverythingElse(PageSurface& surface) {
    surface.beginDoc();
    PageCanvas& canvas = surface.canvas();
    canvas.setBrushColor(QColor(210, 210, 240));
    canvas.fillRect(1000, 1000, 9000, 4000);
    canvas.setFontSize(8);
    canvas.textOut(1200, 1200, QStringLiteral("Součty vážených skórů"));
    canvas.setFontSize(18);
    canvas.setFontBold(true);
    canvas.textOut(1200, 2000, QStringLiteral("IKSA-III"));
    canvas.setFontColor(Qt::white);
    canvas.setBrushColor(Qt::black);
    canvas.setFontSize(10);
    canvas.verticalTextOut(500, 12000, QStringLiteral("Kombinovaná úroveň"));
    canvas.setPenWidth(100);
    canvas.moveTo(1000, 5000);
    canvas.lineTo(8000, 7500);
    canvas.lineTo(12000, 5200);
    QImage picture(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(6 * x, 12 * y, 120));
    surface.paintPicture(QRect(9000, 1000, 6000, 3000), picture, true, false, true);
    QPainter& painter = canvas.painter();
    painter.save();
    // Within the clip of whatever the page is played on: a page played
    // straight onto a painter would replace that clip with ReplaceClip.
    painter.setClipRect(QRect(3003, 8001, 4005, 2002), Qt::IntersectClip);
    canvas.setBrushColor(QColor(0, 128, 0));
    canvas.fillRect(2000, 7000, 9000, 11000);
    painter.restore();
    canvas.setFontColor(Qt::black);
    canvas.setBrushColor(Qt::white);
    canvas.setFontSize(9);
    canvas.textOut(3000, 9000, QStringLiteral("Průměr daného jedince"));
    surface.endDoc();
}

// Pixels of the shown page per page unit at a zoom of the page view.
double pixelsPerUnit(int zoom) {
    return ScreenDpi * zoom / 100.0 / 2540.0;
}

// The page as the page view shows it at `zoom`, on a screen of the given
// device pixel ratio.
QImage showPage(const PageSurface& surface, int zoom, qreal ratio, Hairlines hairlines) {
    const QSizeF paper = QSizeF(surface.paperSize()) * pixelsPerUnit(zoom);
    QImage image((paper * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    surface.playPage(painter, 0, QRectF(QPointF(), paper), hairlines);
    return image;
}

struct Screen {
    int zoom;
    qreal ratio;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.zoom << " % at device pixel ratio " << screen.ratio;
}

// The page view's smallest zoom, the zooms of its list, a fitted one, and a
// screen of double density.
const Screen screens[] = {{10, 1}, {50, 1}, {73, 1}, {100, 1}, {150, 1}, {200, 1}, {100, 2}};

TEST(ThinLinesOnScreen, OneDevicePixelWideAndFullyDarkAtEveryZoom) {
    PageSurface surface;
    thinLines::draw(surface);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(::testing::PrintToString(screen));
        const QImage image =
            showPage(surface, screen.zoom, screen.ratio, Hairlines::OnePixelAtLeast);
        const double devicePixels = pixelsPerUnit(screen.zoom) * screen.ratio;
        for (const int y : {gridY, lineY}) {
            const QList<int> line = greysAlongLine(image, {}, devicePixels, lineLeft, lineRight, y);
            ASSERT_GT(line.size(), 30);
            EXPECT_EQ(blackPixels(line), line.size()) << "line at " << y;
            // One pixel thick: across the line, a single black pixel.
            const int x = qRound((lineLeft + lineRight) / 2 * devicePixels);
            const int row = qRound(y * devicePixels);
            int across = 0;
            for (int r = row - 3; r <= row + 3; ++r)
                across += qGray(image.pixel(x, r)) == 0;
            EXPECT_EQ(across, 1) << "line at " << y;
        }
        // Dots of one pixel, two pixels apart, black on the cell's colour
        // and nothing faded in between.
        const QList<int> dotted =
            greysAlongLine(image, {}, devicePixels, lineLeft, lineRight, dottedY);
        EXPECT_GE(blackRuns(dotted), dotted.size() / 3 - 1);
        EXPECT_EQ(blackPixels(dotted), blackRuns(dotted));
        EXPECT_EQ(std::count_if(dotted.begin(), dotted.end(),
                                [](int grey) {
                                    return grey != 0 && grey != qGray(thinLines::cellColour.rgb());
                                }),
                  0);

        // As recorded, the same lines come out grey.
        const QImage faded = showPage(surface, screen.zoom, screen.ratio, Hairlines::AsRecorded);
        for (const int y : {gridY, lineY, dottedY})
            EXPECT_EQ(blackPixels(greysAlongLine(faded, {}, devicePixels, lineLeft, lineRight, y)),
                      0)
                << "line at " << y;
    }
}

// The page view paints a sheet moved into its bitmap and clipped to the
// paper; playing a page leaves that painter as it found it.
TEST(ThinLinesOnScreen, EverythingElseComesOutAsRecorded) {
    PageSurface surface;
    drawEverythingElse(surface);
    for (const Screen& screen : {Screen{100, 1}, Screen{150, 1}, Screen{100, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(screen));
        const QSizeF paper = QSizeF(surface.paperSize()) * pixelsPerUnit(screen.zoom);
        const QRect sheet(QPoint(7, 5), paper.toSize());
        auto show = [&](Hairlines hairlines) {
            QImage image((sheet.size() + QSize(20, 20)) * screen.ratio,
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(screen.ratio);
            image.fill(Qt::gray);
            QPainter painter(&image);
            // A clip across the picture, the page's own clip and a text.
            painter.setClipRect(
                QRect(sheet.topLeft(), QSize(sheet.width() / 2, sheet.height() / 3)));
            painter.fillRect(sheet, Qt::white);
            const QPen pen = painter.pen();
            const QTransform transform = painter.worldTransform();
            const QRegion clip = painter.clipRegion();
            const QPainter::RenderHints hints = painter.renderHints();
            surface.playPage(painter, 0, QRectF(sheet), hairlines);
            EXPECT_EQ(painter.pen(), pen);
            EXPECT_EQ(painter.worldTransform(), transform);
            EXPECT_EQ(painter.clipRegion(), clip);
            EXPECT_EQ(painter.renderHints(), hints);
            return image;
        };
        const QImage widened = show(Hairlines::OnePixelAtLeast);
        const QImage recorded = show(Hairlines::AsRecorded);
        ASSERT_EQ(widened.size(), recorded.size());
        int differing = 0;
        for (int y = 0; y < recorded.height(); ++y)
            for (int x = 0; x < recorded.width(); ++x)
                differing += widened.pixel(x, y) != recorded.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A painter on the device starts as any new painter does, whatever the
// target painter was set to, and draws what it would draw on the target.
TEST(HairlineWideningDevice, APainterOnItStartsAfresh) {
    const auto drawWithDefaults = [](QPainter& painter) {
        painter.drawText(QPointF(10, 30), QStringLiteral("Strana 1"));
        painter.drawRect(QRectF(5, 40, 50, 20));
        painter.drawLine(QPointF(5, 80), QPointF(90, 83));
    };
    QImage expected(100, 100, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        drawWithDefaults(painter);
    }
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter target(&image);
    target.setPen(QPen(Qt::red, 5));
    target.setBrush(Qt::blue);
    target.setFont(QFont(QStringLiteral("Arial"), 30));
    target.setRenderHint(QPainter::Antialiasing);
    {
        HairlineWideningDevice device(target);
        QPainter painter(&device);
        drawWithDefaults(painter);
    }
    target.end();
    EXPECT_EQ(image, expected);
}

} // namespace
