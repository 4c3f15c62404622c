#include "HairlineWidening.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

namespace iksa {

namespace {

// The smaller of the two scales of `transform` along its axes: how many
// units of its output a unit of its input is at least, in any direction.
qreal smallerScale(const QTransform& transform) {
    return std::min(std::hypot(transform.m11(), transform.m12()),
                    std::hypot(transform.m21(), transform.m22()));
}

// The engine of HairlineWideningDevice. It declares every feature, so that
// the painter on the device hands over primitives, transform and clip as
// they are, and repeats them on the target painter. Opaque backgrounds are
// painted by the painter on the device itself (it passes no background mode
// to an engine of this kind), so the target's stays transparent.
class HairlineWideningEngine final : public QPaintEngine {
public:
    explicit HairlineWideningEngine(QPainter& target)
        : QPaintEngine(AllFeatures)
        , target_(target) {}

    bool begin(QPaintDevice*) override {
        target_.save();
        base_ = target_.worldTransform();
        target_.setBackgroundMode(Qt::TransparentMode);
        transform_ = QTransform();
        baseClip_.reset();
        baseClipTaken_ = false;
        clip_.reset();
        clipEnabled_ = false;
        // The painter passes on only what changes; marked dirty, its whole
        // starting state reaches the target before the first drawing. It
        // starts without a clip, so the target's own stays as it is.
        setDirty(DirtyFlags(AllDirty & ~(DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)));
        return true;
    }

    bool end() override {
        target_.restore();
        return true;
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
            target_.setWorldTransform(transform_ * base_);
        }
        if (dirty & DirtyHints) {
            hints_ = state.renderHints();
            target_.setRenderHints(~hints_, false);
            target_.setRenderHints(hints_, true);
        }
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & (DirtyPen | DirtyTransform))
            applyPen();
        if (dirty & DirtyBrush) {
            brush_ = state.brush();
            target_.setBrush(brush_);
        }
        if (dirty & DirtyBrushOrigin)
            target_.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            target_.setFont(state.font());
        if (dirty & DirtyOpacity)
            target_.setOpacity(state.opacity());
        if (dirty & DirtyCompositionMode)
            target_.setCompositionMode(state.compositionMode());
        if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            updateClip(state);
    }

    void drawPath(const QPainterPath& path) override {
        draw(true, [&] { target_.drawPath(path); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        switch (mode) {
        case PolylineMode:
            draw(false, [&] { target_.drawPolyline(points, count); });
            break;
        case ConvexMode:
            draw(true, [&] { target_.drawConvexPolygon(points, count); });
            break;
        case OddEvenMode:
        case WindingMode:
            draw(true, [&] {
                target_.drawPolygon(points, count,
                                    mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
            });
            break;
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        draw(false, [&] { target_.drawLines(lines, count); });
    }
    void drawRects(const QRectF* rects, int count) override {
        draw(true, [&] { target_.drawRects(rects, count); });
    }
    void drawEllipse(const QRectF& rect) override {
        draw(true, [&] { target_.drawEllipse(rect); });
    }
    void drawPoints(const QPointF* points, int count) override {
        draw(false, [&] { target_.drawPoints(points, count); });
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        target_.drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap,
                         const QPointF& offset) override {
        target_.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        target_.drawImage(rect, image, source, flags);
    }
    // The glyphs as laid out for the device, whose metrics are the target's.
    void drawTextItem(const QPointF& position, const QTextItem& item) override {
        target_.drawTextItem(position, item);
    }

private:
    // A pen thinner than one device pixel becomes a cosmetic pen of one
    // device pixel (a cosmetic width is counted in device pixels, whatever
    // the device pixel ratio). A width of 0 is Qt's own one-pixel line,
    // which is antialiased like any other and so is taken in as well.
    void applyPen() {
        // The device transform holds the device pixel ratio as well.
        const qreal devicePixels = pen_.isCosmetic()
                                       ? pen_.widthF()
                                       : pen_.widthF() * smallerScale(target_.deviceTransform());
        hairline_ = pen_.style() != Qt::NoPen && devicePixels < 1.0;
        if (!hairline_) {
            target_.setPen(pen_);
            return;
        }
        QPen widened = pen_;
        widened.setCosmetic(true);
        widened.setWidthF(1.0);
        target_.setPen(widened);
    }

    // Draws a primitive; `fills` when the brush may fill its inside. The
    // inside of a shape with a hairline outline is filled as recorded, and
    // the outline drawn over it without antialiasing.
    template <typename Draw> void draw(bool fills, const Draw& primitive) {
        if (!hairline_) {
            primitive();
            return;
        }
        const bool filled = fills && brush_.style() != Qt::NoBrush;
        if (filled) {
            const QPen outline = target_.pen();
            target_.setPen(Qt::NoPen);
            primitive();
            target_.setPen(outline);
            target_.setBrush(Qt::NoBrush);
        }
        target_.setRenderHint(QPainter::Antialiasing, false);
        primitive();
        target_.setRenderHint(QPainter::Antialiasing, hints_.testFlag(QPainter::Antialiasing));
        if (filled)
            target_.setBrush(brush_);
    }

    // The clip of the painter on the device, kept in the target's
    // coordinates without its world transform and intersected with the
    // clip the target had at the start.
    void updateClip(const QPaintEngineState& state) {
        const DirtyFlags dirty = state.state();
        const QTransform world = transform_ * base_;
        if (!baseClipTaken_) {
            if (target_.hasClipping())
                baseClip_ = target_.worldTransform().map(target_.clipPath());
            baseClipTaken_ = true;
        }
        if (dirty & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath path;
            if (dirty & DirtyClipPath)
                path = state.clipPath();
            else
                path.addRegion(state.clipRegion());
            path = world.map(path);
            switch (state.clipOperation()) {
            case Qt::NoClip:
                clip_.reset();
                break;
            case Qt::ReplaceClip:
                clip_ = path;
                break;
            case Qt::IntersectClip:
                clip_ = clip_ ? clip_->intersected(path) : path;
                break;
            }
            clipEnabled_ = state.clipOperation() != Qt::NoClip;
        }
        if (dirty & DirtyClipEnabled)
            clipEnabled_ = state.isClipEnabled();

        std::optional<QPainterPath> clip = baseClip_;
        if (clipEnabled_ && clip_)
            clip = clip ? clip->intersected(*clip_) : *clip_;
        target_.setWorldTransform(QTransform());
        if (clip)
            target_.setClipPath(*clip);
        else
            target_.setClipping(false);
        target_.setWorldTransform(world);
    }

    QPainter& target_;
    QTransform base_;
    QTransform transform_;
    QPainter::RenderHints hints_;
    QPen pen_;
    QBrush brush_;
    bool hairline_ = false;
    std::optional<QPainterPath> baseClip_;
    bool baseClipTaken_ = false;
    std::optional<QPainterPath> clip_;
    bool clipEnabled_ = false;
};

} // namespace

HairlineWideningDevice::HairlineWideningDevice(QPainter& target)
    : target_(target)
    , engine_(std::make_unique<HairlineWideningEngine>(target)) {}

HairlineWideningDevice::~HairlineWideningDevice() = default;

QPaintEngine* HairlineWideningDevice::paintEngine() const {
    return engine_.get();
}

int HairlineWideningDevice::metric(PaintDeviceMetric metric) const {
    const QPaintDevice* device = target_.device();
    switch (metric) {
    case PdmWidth:
        return device->width();
    case PdmHeight:
        return device->height();
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDpiX:
        return device->logicalDpiX();
    case PdmDpiY:
        return device->logicalDpiY();
    case PdmPhysicalDpiX:
        return device->physicalDpiX();
    case PdmPhysicalDpiY:
        return device->physicalDpiY();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

} // namespace iksa
