/*
 * A `QPicture` whose metrics describe the paper in its own units, so a painter recording on it
 * draws in paper units. `playPage` replays a recorded page scaled onto a target rectangle. It
 * draws straight onto the painter, or through a `HairlineWideningDevice` that widens hairlines.
 */
#include "PagePicture.h"

#include "HairlineWidening.h"

#include <QPainter>

namespace iksa {

PagePicture::PagePicture(QSize paperUnits, int unitsPerInch)
    : paper_(paperUnits)
    , unitsPerInch_(unitsPerInch) {}

int PagePicture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return paper_.width();
    case PdmHeight:
        return paper_.height();
    case PdmWidthMM:
        // Millimetres from units, for example 2100 units at 254 per inch gives 2100·25.4/254 = 210
        // mm.
        return qRound(paper_.width() * 25.4 / unitsPerInch_);
    case PdmHeightMM:
        return qRound(paper_.height() * 25.4 / unitsPerInch_);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // All four resolutions report `unitsPerInch_`, so one unit counts as one dot.
        return unitsPerInch_;
    default:
        return QPicture::metric(metric);
    }
}

namespace {

void playScaled(QPainter& painter, const QPicture& page, QSize paperUnits, const QRectF& target) {
    // QPicture::play scales by the target's dots per inch over Qt's default;
    // that factor is taken out again so that only the sheet mapping remains.
    static const QPicture probe;
    const QPaintDevice* device = painter.device();
    // With no device, no unscaling is applied. On a device with twice the probe's resolution, the
    // factor is 0.5.
    const qreal unscaleX = device ? qreal(probe.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const qreal unscaleY = device ? qreal(probe.logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter.save();
    painter.translate(target.topLeft());
    // The factor maps paper units onto the target; a 1000-wide target for 2000 units gives 0.5,
    // times the unscale factor.
    painter.scale(target.width() / paperUnits.width() * unscaleX,
                  target.height() / paperUnits.height() * unscaleY);
    painter.drawPicture(0, 0, page);
    painter.restore();
}

} // namespace

void playPage(QPainter& painter, const QPicture& page, QSize paperUnits, const QRectF& target,
              Hairlines hairlines) {
    // An empty paper size would leave the scale undefined, so nothing is drawn.
    if (paperUnits.isEmpty())
        return;
    if (hairlines == Hairlines::AsRecorded) {
        playScaled(painter, page, paperUnits, target);
        return;
    }
    // `forwarding` is declared after `widening`, so it ends first, and the target's state is
    // restored before the device goes away.
    HairlineWideningDevice widening(painter);
    QPainter forwarding(&widening);
    playScaled(forwarding, page, paperUnits, target);
}

} // namespace iksa
