#pragma once

#include <QPaintDevice>
#include <memory>

class QPainter;

namespace iksa {

// A paint device that passes everything painted on it on to another painter
// (a screen's or an image's), with one change: a line thinner than one
// pixel of that device is drawn exactly one device pixel wide, without
// antialiasing.
//
// The protocol's grids are 0.03 mm wide and its mean lines 0.1 mm, a
// fraction of a screen pixel. Qt's raster engine draws such a line with its
// coverage as opacity, whatever the render hints, so on screen the grid
// fades to a pale grey and a dotted line to nothing; paper and PDF show
// them well. The recorded pages keep their true widths for the printer and
// the PDF; only playback onto a screen or an image goes through this
// device. A widened line is aliased because a one-pixel line at a position
// between two pixels would otherwise be spread over both as two greys.
// Dashes and dots of a widened line are counted in device pixels, so a
// dotted line stays dotted.
//
// Paint on it with a QPainter of its own while `target` is active; the
// target's transform and clip at that moment are the base of everything
// drawn, and its state is as before when that painter ends.
class HairlineWideningDevice : public QPaintDevice {
public:
    explicit HairlineWideningDevice(QPainter& target);
    ~HairlineWideningDevice() override;

    QPaintEngine* paintEngine() const override;

protected:
    // The target's metrics, so that fonts resolve to the same sizes; the
    // device pixel ratio is 1 because the target applies its own.
    int metric(PaintDeviceMetric metric) const override;

private:
    QPainter& target_;
    std::unique_ptr<QPaintEngine> engine_;
};

} // namespace iksa
