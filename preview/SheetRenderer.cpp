/*
 * Draws a page view's sheet from the shared TPaperPreviewOptions: paint lays down the shadow, the
 * bordered frame and the paper colour, then plays the recorded page clipped to the paper area.
 * render does the same into a transparent image of sheetSize for a given device pixel ratio.
 * sheetSize and paperOffset follow the same layout as paint, border on both sides and shadow on
 * one.
 */
#include "SheetRenderer.h"

#include "PageSurface.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace iksa {

SheetRenderer::SheetRenderer(const TPaperPreviewOptions& options, Hairlines hairlines)
    : options_(options)
    , hairlines_(hairlines) {}

QSize SheetRenderer::sheetSize(QSize paperPixels) const {
    // Example: border 1 and shadow 3 add 5, so paper 200×283 makes a 205×288 sheet.
    const int extra = 2 * options_.BorderWidth + options_.ShadowWidth;
    return paperPixels + QSize(extra, extra);
}

QPoint SheetRenderer::paperOffset() const {
    return QPoint(options_.BorderWidth, options_.BorderWidth);
}

void SheetRenderer::paint(QPainter& painter, QPoint origin, QSize paperPixels,
                          const PageSurface& surface, int pageIndex) const {
    const int border = options_.BorderWidth;
    const QSize framed = paperPixels + QSize(2 * border, 2 * border);
    // The shadow is the framed rect shifted by its width, so the frame drawn next leaves only a
    // strip right and below visible.
    if (options_.ShadowWidth > 0) {
        const QColor shadow = options_.ShadowColor.isValid()
                                  ? options_.ShadowColor
                                  : QApplication::palette().color(QPalette::Dark);
        const QPoint offset(options_.ShadowWidth, options_.ShadowWidth);
        painter.fillRect(QRect(origin + offset, framed), shadow);
    }
    // The whole frame is filled with the border colour and the paper painted inside it, leaving a
    // ring BorderWidth wide.
    painter.fillRect(QRect(origin, framed), options_.BorderColor);
    const QRect paper(origin + paperOffset(), paperPixels);
    painter.fillRect(paper, options_.PaperColor);
    // An index below 0 or past the page count leaves blank paper; the clip keeps a page's drawing
    // off the border and shadow.
    if (pageIndex >= 0 && pageIndex < surface.pageCount()) {
        painter.save();
        painter.setClipRect(paper, Qt::IntersectClip);
        surface.playPage(painter, pageIndex, QRectF(paper), hairlines_);
        painter.restore();
    }
}

QImage SheetRenderer::render(QSize paperPixels, const PageSurface& surface, int pageIndex,
                             qreal devicePixelRatio) const {
    const QSize size = sheetSize(paperPixels);
    // The image has device pixels, its logical size follows the ratio, and it starts transparent
    // so the corners the shadow leaves uncovered stay see-through.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QPoint(0, 0), paperPixels, surface, pageIndex);
    return image;
}

} // namespace iksa
