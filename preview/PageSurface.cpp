/*
 * Drives a document through Idle, Recording and Printing. beginDoc either clears the recorded
 * pages or opens the print target's device; startPage records each page into a fresh PagePicture
 * through the one shared painter and canvas, and closePage files the finished picture in pages_
 * (emitting pageAdded) or holds it in printPages_. A print document reaches the device only in
 * endDoc, which plays the held pages as one PageJob, finishes the target and then releases it
 * through closeJob on success and failure alike. Recorded pages can later be played into a
 * painter, rendered as an image, printed onto a paged device or written as PDF. The settings feed
 * paper_, so they may change only while no document is open.
 */
#include "PageSurface.h"

#include "PageJob.h"
#include "PrintTarget.h"
#include "SurfaceMessages.h"
#include "core/UserError.h"

#include <QPagedPaintDevice>
#include <stdexcept>

namespace iksa {

PageSurface::PageSurface(QObject* parent)
    : QObject(parent)
    , font_(QStringLiteral("Arial"), 8) {
    // paper_ is derived from type, orientation and units; every setter recomputes it, so it always
    // matches the settings the next page will be created with.
    paper_ = iksa::paperSize(paperType_, orientation_, units_);
}

PageSurface::~PageSurface() {
    if (painter_.isActive())
        painter_.end();
    if (printDevice_)
        closeJob(); // a job that was never ended does not reach the printer
}

// The open page was created with the current paper_ and units per inch, so a change now would mix
// page sizes within one document.
void PageSurface::requireIdle(const char* what) const {
    if (isDocOpen())
        throw std::logic_error(std::string("PageSurface: ") + what +
                               " cannot change while a document is open");
}

void PageSurface::setUnits(TUnits units) {
    requireIdle("units");
    units_ = units;
    paper_ = iksa::paperSize(paperType_, orientation_, units_, customLoMetric_);
}

void PageSurface::setPaperType(TPaperType type, QSize customLoMetric) {
    requireIdle("paper");
    paperType_ = type;
    customLoMetric_ = customLoMetric;
    paper_ = iksa::paperSize(paperType_, orientation_, units_, customLoMetric_);
}

void PageSurface::setOrientation(TPrinterOrientation orientation) {
    requireIdle("orientation");
    orientation_ = orientation;
    paper_ = iksa::paperSize(paperType_, orientation_, units_, customLoMetric_);
}

void PageSurface::beginDoc() {
    if (isDocOpen())
        return;
    if (directPrint_) {
        if (!printTarget_)
            throw UserError(SurfaceMessages::noPrinter());
        // The device is opened here, so that a missing printer stops the
        // document before anything is drawn; the job itself starts only
        // when the document is complete.
        printDevice_ = &printTarget_->openDevice(printJobTitle_);
        state_ = State::Printing;
    } else {
        // Only a preview document clears pages_; a print document leaves the previous recording
        // untouched.
        pages_.clear();
        emit pagesCleared();
        state_ = State::Recording;
    }
    // If the first page cannot be created, the state returns to Idle and any opened print device
    // is released, so the document counts as never begun and the settings may change again.
    try {
        startPage();
    } catch (...) {
        // Nothing was drawn yet: the document did not start at all.
        if (printDevice_)
            closeJob();
        state_ = State::Idle;
        throw;
    }
}

void PageSurface::newPage() {
    if (!isDocOpen())
        return;
    closePage();
    startPage();
}

void PageSurface::endDoc() {
    if (!isDocOpen())
        return;
    const State closing = state_;
    // Idle is set before the page is closed, so even when closing or delivery throws, the document
    // counts as ended and the next beginDoc starts afresh; closing keeps which path must be
    // finished.
    state_ = State::Idle;
    try {
        closePage();
    } catch (...) {
        if (closing == State::Printing)
            closeJob();
        throw;
    }
    if (closing == State::Printing) {
        try {
            deliverPrintedPages();
            printTarget_->finishDevice();
        } catch (...) {
            closeJob();
            throw;
        }
        closeJob();
    }
}

// Ending the painter without closePage keeps the page in work out of printPages_, and closeJob
// then drops the held pages without deliverPrintedPages, so the device receives nothing.
void PageSurface::abortDoc() {
    if (state_ != State::Printing) {
        endDoc();
        return;
    }
    state_ = State::Idle;
    if (painter_.isActive())
        painter_.end();
    pageInWork_.reset();
    closeJob();
}

void PageSurface::deliverPrintedPages() {
    PageJob job(*printDevice_, printTarget_->startFailedMessage(), paperType_, orientation_, paper_,
                unitsPerInch(units_), customLoMetric_);
    // startNextSheet is called only before the second and later pages: three pages make two calls.
    for (qsizetype index = 0; index < printPages_.size(); ++index) {
        if (index > 0)
            job.startNextSheet();
        job.playPage(printPages_.at(index));
    }
    job.finish();
}

void PageSurface::closeJob() {
    // Clearing printDevice_ sends the pages of any later document to pages_, since closePage
    // chooses the destination by it.
    printPages_.clear();
    printDevice_ = nullptr;
    if (printTarget_)
        printTarget_->closeDevice();
}

PageCanvas& PageSurface::canvas() {
    if (!pageInWork_)
        throw std::logic_error("PageSurface::canvas() needs an open document");
    return canvas_;
}

void PageSurface::startPage() {
    // A new picture per page, sized by the current paper_ and units; if the painter cannot begin,
    // the picture is dropped, so canvas() keeps throwing.
    pageInWork_ = std::make_unique<PagePicture>(paper_, unitsPerInch(units_));
    if (!painter_.begin(pageInWork_.get())) {
        pageInWork_.reset();
        throw UserError(SurfaceMessages::pageNotCreated());
    }
    // Each page's canvas starts again from the surface font, whatever the previous page changed.
    canvas_.reset(font_);
}

void PageSurface::closePage() {
    if (!pageInWork_)
        return;
    // The painter is ended before the copy so the picture holds the whole recording; the page in
    // work is dropped before any throw, so a failed page leaves none behind.
    const bool closed = painter_.end();
    const QPicture page = *pageInWork_;
    pageInWork_.reset();
    if (!closed)
        throw UserError(SurfaceMessages::pageNotCreated());
    // Held print pages emit no pageAdded, so the preview never sees them.
    if (printDevice_) {
        printPages_.append(page);
    } else {
        pages_.append(page);
        emit pageAdded(int(pages_.size()));
    }
}

QRect PageSurface::pictureRect(const QRect& rect, QSize natural, bool centre, bool shrinkOnly,
                               bool proportional) {
    QSize size = natural;
    // Example: rect 1000×500, natural 400×400, proportional, not shrinkOnly: 500·400 is not above
    // 400·1000, so the height limits and the size becomes 500×500; centred, the corner moves by
    // (250, 0). Products are taken in 64 bits so large page-unit sizes cannot overflow int.
    if (!shrinkOnly || natural.width() > rect.width() || natural.height() > rect.height()) {
        if (!proportional) {
            size = rect.size();
        } else if (qint64(rect.height()) * natural.width() >
                   qint64(natural.height()) * rect.width()) {
            size = QSize(rect.width(), mulDiv(natural.height(), rect.width(), natural.width()));
        } else {
            size = QSize(mulDiv(natural.width(), rect.height(), natural.height()), rect.height());
        }
    }
    QPoint topLeft = rect.topLeft();
    if (centre)
        topLeft += QPoint((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2);
    return QRect(topLeft, size);
}

void PageSurface::paintPicture(const QRect& rect, const QImage& picture, bool centre,
                               bool shrinkOnly, bool proportional) {
    // canvas() is called first, so drawing without an open document throws even for a null image.
    PageCanvas& target = canvas();
    if (picture.isNull())
        return;
    const QSize natural(convertValue(picture.width(), TUnits::mmPixel, units_),
                        convertValue(picture.height(), TUnits::mmPixel, units_));
    const QRect placed = pictureRect(rect, natural, centre, shrinkOnly, proportional);
    QPainter& painter = target.painter();
    // save and restore keep the smoothing hint from staying on the page painter for later drawing.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(placed), picture);
    painter.restore();
}

void PageSurface::playPage(QPainter& painter, int index, const QRectF& target,
                           Hairlines hairlines) const {
    iksa::playPage(painter, pages_.at(index), paper_, target, hairlines);
}

QImage PageSurface::renderPage(int index, int dpi) const {
    const int perInch = unitsPerInch(units_);
    // Example: 21000×29700 page units at 2540 units per inch and 96 dpi give about 794 by 1123
    // pixels.
    QImage image(mulDiv(paper_.width(), dpi, perInch), mulDiv(paper_.height(), dpi, perInch),
                 QImage::Format_RGB32);
    // 96 dpi gives qRound(3779.5) = 3780 dots per metre, so the image carries its resolution.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // RGB32 has no alpha, and the recording draws only its content, so the sheet's white must be
    // filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    playPage(painter, index, QRectF(image.rect()), Hairlines::OnePixelAtLeast);
    return image;
}

void PageSurface::print(QPagedPaintDevice& device, const QString& startFailure) const {
    PageJob job(device, startFailure, paperType_, orientation_, paper_, unitsPerInch(units_),
                customLoMetric_);
    for (int index = 0; index < pages_.size(); ++index) {
        if (index > 0)
            job.startNextSheet();
        job.playPage(pages_.at(index));
    }
    job.finish();
}

void PageSurface::writePdf(const QString& path) const {
    // Checked before the target opens, so no file is started for an empty recording.
    if (pages_.isEmpty())
        throw UserError(SurfaceMessages::noPages());
    PdfFileTarget target(path);
    QPagedPaintDevice& device = target.openDevice(printJobTitle_);
    try {
        print(device, target.startFailedMessage());
        target.finishDevice();
    } catch (...) {
        // closeDevice without a commit leaves any existing file at path as it was.
        target.closeDevice();
        throw;
    }
    target.closeDevice();
}

} // namespace iksa
