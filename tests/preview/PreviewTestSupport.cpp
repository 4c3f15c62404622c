/*
 * Helpers shared by the preview tests, in two groups. The readers take output apart: readPdf runs
 * pdftotext -bbox and picks the page sizes and word boxes out of its XHTML with one regular
 * expression, and greysAlongLine samples a rendered pixel row that blackPixels and blackRuns then
 * count. The drawers feed fixed drawings through a PageSurface between beginDoc and endDoc. A test
 * draws first and reads the result back afterwards.
 */
#include "PreviewTestSupport.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace iksa::test {

namespace {

// A word as pdftotext -bbox writes it into its XHTML: "<1%" comes as "&lt;1%".
QString unescapedWord(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // "&amp;" is replaced last so that text written as "&amp;lt;" ends as the literal "&lt;" and
    // is not turned into "<" as well.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

// Returns the first word whose text matches exactly, or nullptr. pdftotext splits on spaces, so
// "Strana 1" can only be found as "Strana". The pointer stays valid while `words` is unchanged.
const PdfWord* PdfText::find(const QString& text) const {
    for (const PdfWord& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

PdfText readPdf(const QString& path) {
    const ProcessRun run = runProgram(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A failed run records a non-fatal failure and returns an empty result (pageCount 0, no
    // words), so the caller's own checks on pageCount or find stop the test.
    if (run.exitCode != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    const QString& html = run.out;
    PdfText result;
    // Each match fills either groups 1–2 (a page element) or groups 3–7 (a word element). Word
    // coordinates may be negative; the word text excludes '<', so it arrives still escaped.
    static const QRegularExpression pageOrWord(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" )re"
                       R"re(yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    for (const QRegularExpressionMatch& match : pageOrWord.globalMatch(html)) {
        if (!match.captured(1).isEmpty()) {
            // Words are tagged with the count of pages seen so far, so every word gets the 1-based
            // number of the page element before it. Only the first page's size is kept.
            if (++result.pageCount == 1)
                result.pageSize =
                    QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
            continue;
        }
        const QPointF topLeft(match.captured(3).toDouble(), match.captured(4).toDouble());
        const QPointF bottomRight(match.captured(5).toDouble(), match.captured(6).toDouble());
        result.words.append(
            {result.pageCount, unescapedWord(match.captured(7)), QRectF(topLeft, bottomRight)});
    }
    return result;
}

QList<int> greysAlongLine(const QImage& image, QPointF origin, double pixelsPerUnit, int left,
                          int right, int y) {
    // One pixel is trimmed at each end. Example: at 254 dpi (0.1 pixel a unit) with left 2000 and
    // right 12000, pixels run from 201 to 1199, and y 12007 gives row 1200.
    const int from = int(std::ceil(origin.x() + left * pixelsPerUnit)) + 1;
    const int to = int(std::floor(origin.x() + right * pixelsPerUnit)) - 1;
    const int row = int(std::floor(origin.y() + y * pixelsPerUnit));
    QList<int> best;
    // Rows outside the image are skipped. If all three are outside, the result is empty. The
    // comparison is strict, so on a tie the upper row wins.
    for (int r = row - 1; r <= row + 1; ++r) {
        if (r < 0 || r >= image.height())
            continue;
        QList<int> greys;
        // x is clamped to the image, so a line lying wholly outside it yields an empty row.
        for (int x = std::max(0, from); x <= std::min(to, image.width() - 1); ++x)
            greys.append(qGray(image.pixel(x, r)));
        if (best.isEmpty() || blackPixels(greys) > blackPixels(best))
            best = greys;
    }
    return best;
}

int blackPixels(const QList<int>& greys) {
    // Only pure black (0) counts; anti-aliased grey pixels do not.
    return int(std::count(greys.begin(), greys.end(), 0));
}

int blackRuns(const QList<int>& greys) {
    int runs = 0;
    for (qsizetype i = 0; i < greys.size(); ++i)
        if (greys[i] == 0 && (i == 0 || greys[i - 1] != 0))
            ++runs;
    return runs;
}

void drawSampleDocument(PageSurface& surface, int pages) {
    surface.beginDoc();
    for (int page = 1; page <= pages; ++page) {
        // newPage is called only between pages, so the document has exactly `pages` pages.
        if (page > 1)
            surface.newPage();
        PageCanvas& canvas = surface.canvas();
        canvas.setBrushColor(Qt::black);
        canvas.fillRect(2000, 2000, 6000, 4000);
        // The brush is switched to white before the text, because text is drawn on an opaque
        // background of the brush colour.
        canvas.setBrushColor(Qt::white);
        canvas.setFontSize(12);
        canvas.textOut(2000, 5000, QStringLiteral("Strana %1").arg(page));
        canvas.setPenWidth(3);
        canvas.moveTo(1270, 27940);
        canvas.lineTo(19560, 27940);
    }
    surface.endDoc();
}

void thinLines::draw(PageSurface& surface) {
    surface.beginDoc();
    PageCanvas& canvas = surface.canvas();
    canvas.setBrushColor(cellColour);
    // The coloured cell covers y 14000–16000, so the dotted line at 15011 lies over it.
    canvas.fillRect(lineLeft, 14000, lineRight, 16000);
    canvas.setPenWidth(3);
    canvas.moveTo(lineLeft, gridY);
    canvas.lineTo(lineRight, gridY);
    canvas.setPenWidth(10);
    canvas.moveTo(lineLeft, lineY);
    canvas.lineTo(lineRight, lineY);
    // The dotted style is set after the width of 10, so the dotted line keeps the width of 10 (0.1
    // mm).
    canvas.setPenStyle(Qt::DotLine);
    canvas.moveTo(lineLeft, dottedY);
    canvas.lineTo(lineRight, dottedY);
    surface.endDoc();
}

} // namespace iksa::test
