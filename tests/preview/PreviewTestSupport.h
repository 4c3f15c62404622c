#pragma once

#include "preview/PageSurface.h"
#include "preview/PrintTarget.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <memory>

namespace iksa::test {

// One word of a PDF as pdftotext -bbox (poppler-utils) reads it, in points
// from the page's top-left corner.
struct PdfWord {
    int page = 0; // from 1
    QString text;
    QRectF box;
};

struct PdfText {
    int pageCount = 0;
    QSizeF pageSize; // of the first page, in points
    QList<PdfWord> words;

    const PdfWord* find(const QString& text) const;
};

PdfText readPdf(const QString& path);

// The thin lines of the protocol at positions that fall between pixels: a
// grid line of 0.03 mm, a line of 0.1 mm, and a dotted line of 0.1 mm over a
// coloured cell, as the mean lines lie over the chart's columns.
namespace thinLines {
constexpr int gridY = 10003;
constexpr int lineY = 12007;
constexpr int dottedY = 15011;
constexpr int lineLeft = 2000;
constexpr int lineRight = 12000;
inline const QColor cellColour(235, 230, 230); // a chart column under a mean line
void draw(PageSurface& surface);               // one page with the three lines
} // namespace thinLines

// Page units (0.01 mm) in PDF points.
inline double toPoints(double pageUnits) {
    return pageUnits * 72.0 / 2540.0;
}

// Grey levels (0 black … 255 white) along a horizontal line of a page shown
// in `image`: the page's corner lies at `origin` and a page unit is
// `pixelsPerUnit` pixels; the line lies at `y` page units and runs from
// `left` to `right`, of which a pixel at each end is left out. Of the pixel
// rows the line may fall on (its own and one on either side), the one with
// the most black pixels.
QList<int> greysAlongLine(const QImage& image, QPointF origin, double pixelsPerUnit, int left,
                          int right, int y);
// The same for a page image made at `dpi` (PageSurface::renderPage).
inline QList<int> greysAlongLine(const QImage& page, int dpi, int left, int right, int y) {
    return greysAlongLine(page, QPointF(), dpi / 2540.0, left, right, y);
}

// How many pixels in a row of grey levels are black.
int blackPixels(const QList<int>& greys);
// How many separate runs of black pixels (dots of a dotted line) it holds.
int blackRuns(const QList<int>& greys);

// A document of `pages` pages: on each a black block (2000, 2000)-(6000,
// 4000), the text "Strana N" in 12 pt at (2000, 5000) and a frame line.
void drawSampleDocument(PageSurface& surface, int pages);

// A print target that records what reaches it: the bytes of a PDF printer
// in memory, and whether the job was completed or dropped.
class RecordingTarget : public PrintTarget {
public:
    QPagedPaintDevice& openDevice(const QString&) override {
        ++opened;
        printed.clear();
        buffer_ = std::make_unique<QBuffer>(&printed);
        buffer_->open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(buffer_.get());
        return *writer_;
    }
    void finishDevice() override { ++finished; }
    void closeDevice() override {
        ++closed;
        writer_.reset();
        buffer_.reset();
    }

    QByteArray printed;
    int opened = 0;
    int finished = 0;
    int closed = 0;

private:
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
};

} // namespace iksa::test
