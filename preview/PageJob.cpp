/*
 * Opens a painter on a paged device with a margin-free page layout built from the paper type and
 * orientation. If the painter cannot start, it throws a `UserError` carrying the caller's message.
 * Pages are played one at a time, and `startNextSheet` must come before each page after the first.
 * `finish`, or the destructor, ends the painter.
 */
#include "PageJob.h"

#include "PagePicture.h"
#include "SurfaceMessages.h"
#include "core/UserError.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

namespace iksa {

namespace {

QPageLayout fullPageLayout(TPaperType paper, TPrinterOrientation orientation,
                           QSize customLoMetric) {
    // A custom size is given in tenths of a millimetre, so 2100×2970 becomes 210×297 mm. Any other
    // paper value is taken directly as a `QPageSize` id.
    const QPageSize size = paper == TPaperType::pCustom
                               ? QPageSize(QSizeF(customLoMetric) / 10.0, QPageSize::Millimeter)
                               : QPageSize(QPageSize::id(int(paper)));
    QPageLayout layout(size,
                       orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
    // Full-page mode puts the origin at the paper's corner and ignores margins, so a sheet at
    // (0,0) covers the whole paper.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

PageJob::PageJob(QPagedPaintDevice& device, const QString& startFailure, TPaperType paper,
                 TPrinterOrientation orientation, QSize paperUnits, int unitsPerInch,
                 QSize customLoMetric)
    : device_(device)
    , paperUnits_(paperUnits)
    , unitsPerInch_(unitsPerInch) {
    device_.setPageLayout(fullPageLayout(paper, orientation, customLoMetric));
    if (!painter_.begin(&device_))
        throw UserError(startFailure);
}

PageJob::~PageJob() {
    // The painter is ended only while active, so calling `finish` and then destroying the job
    // never ends it twice.
    if (painter_.isActive())
        painter_.end();
}

void PageJob::startNextSheet() {
    if (!device_.newPage())
        throw UserError(SurfaceMessages::pageNotCreated());
}

void PageJob::playPage(const QPicture& page) {
    // Converts paper units to device dots: 2100 units at 254 per inch on a 1200 dpi device is
    // 2100·1200/254 ≈ 9921.
    const QRectF sheet(0, 0, qreal(paperUnits_.width()) * device_.logicalDpiX() / unitsPerInch_,
                       qreal(paperUnits_.height()) * device_.logicalDpiY() / unitsPerInch_);
    // Printing and PDF keep the true hairline widths.
    iksa::playPage(painter_, page, paperUnits_, sheet, Hairlines::AsRecorded);
}

void PageJob::finish() {
    if (painter_.isActive())
        painter_.end();
}

} // namespace iksa
