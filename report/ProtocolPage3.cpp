// Page 3: the discrepancy comparisons, the digit-span rows and the normal
// curve with the classification of score ranges.
#include "core/UserMessages.h"
#include "preview/PageCanvas.h"
#include "records/ExamineeRecord.h"
#include "report/DiscrepancyAnalysis.h"
#include "report/ProcessScores.h"
#include "report/ProtocolPages.h"
#include "report/ReportCanvas.h"

#include <array>

namespace iksa {

namespace {

using namespace ReportColour;

// dx 0.93, x0 0.5, y0 1.5, row height 0.35.
constexpr double tableX0 = 0.5;
// Column S starts at x0 + S·dx, so columns 3 … 8 start at 3.29, 4.22, 5.15, 6.08, 7.01 and 7.94.
// tableRight is the start of column 8; row r's line lies at 1.5 + 0.35·r (row 10 at 5.0, row 13 at
// 6.05).
constexpr double tableDx = 0.93;
constexpr double tableY0 = 1.5;
constexpr double tableRow = 0.35;
constexpr double tableRight = 7.94;
// Comparison row r reads table entry r − 2, so rows 2 … 8 use entries 0 … 6. Row 9 is a blank
// caption row before the digit-span rows.
constexpr int firstComparisonRow = 2; // rows 2 … 8
constexpr int forwardRow = 10;
constexpr int backwardRow = 11;
constexpr int differenceRow = 12;

double rowY(int r) {
    return tableY0 + tableRow * r;
}

double columnX(int s) {
    return tableX0 + tableDx * s;
}

// Texts of a row are written 0.05 below its line.
double textY(int r) {
    return rowY(r) + 0.05;
}

// Background for a row's texts, matching drawFills: rows 2 … 5 lie in the header fill (rows 0 …
// 6), rows 6 … 8 in the first-group fill, and the digit-span rows get white.
QColor rowColour(int r) {
    if (r >= 2 && r <= 5)
        return header;
    if (r >= 6 && r <= 8)
        return firstGroup;
    return white;
}

// Rows 9 … 12: label, short name of score 1, short name of score 2 (none:
// not written).
struct SpanRowCaption {
    const char* label;
    const char* shortName1;
    const char* shortName2;
};

// Indexed by r − 9. Only the difference row names both scores: "DP" over column 3 and "DZ" over
// column 4.
constexpr std::array<SpanRowCaption, 4> spanRowCaptions{{
    {" ", " ", nullptr},
    {"Nejdelší číselná řada dopředu", " ", nullptr},
    {"Nejdelší číselná řada dozadu", " ", nullptr},
    {"Řady dopředu - dozadu", "DP", "DZ"},
}};

// Headings by column S at x0 + S·dx + 0.02, lines at y0 + 0.05, 0.2, 0.35.
struct ColumnHeading {
    int column;
    qreal size;
    std::array<const char*, 3> lines; // nullptr: no text
};

// Columns 3 … 7 only; columns 0 … 2 hold the black title cell that drawHeadings writes on.
constexpr ColumnHeading columnHeadings[] = {
    {3, 10, {"       Skór", "         1", nullptr}},
    {4, 10, {"       Skór", "         2", nullptr}},
    {5, 10, {"      Rozdíl", nullptr, nullptr}},
    {6, 8, {"Hladina statistické", "   významnosti", nullptr}},
    {7, 8, {"Frekvence rozdílu", "   ve standard.", "       vzorku"}},
};

// The raw spans go in column 3 of rows 10 and 11, and again in columns 3 and 4 of row 12. The
// analysed difference goes in column 5 of row 12, and the cumulative frequencies in column 7.
void drawDigitSpan(ReportCanvas& canvas, const ReportSources& sources) {
    canvas.font(10, true);
    // The entries as they stand, drawn before the analysis converts them; a
    // span not given prints nothing, nor does any text worked out from it.
    const QString forward = sources.record.text(QStringLiteral("RAD_DOP_8"));
    const QString backward = sources.record.text(QStringLiteral("RAD_DOZ_8"));
    canvas.text(3.74, textY(forwardRow), forward);
    canvas.text(3.74, textY(backwardRow), backward);
    canvas.text(3.74, textY(differenceRow), forward);
    canvas.text(4.67, textY(differenceRow), backward);
    const DigitSpanRows rows = analyseDigitSpan(sources.record, sources.messages, sources.norms);
    canvas.text(5.6, textY(differenceRow), rows.difference);
    canvas.text(7.31, textY(forwardRow), rows.forwardCumulative);
    canvas.text(7.31, textY(backwardRow), rows.backwardCumulative);
    canvas.text(7.31, textY(differenceRow), rows.differenceCumulative);
}

// The order matters: the first-group fill (rows 6 … 9) and the header fill (rows 0 … 6) come
// first, so the black title cell (rows 0 … 2, columns 0 … 2) and the black left strip (x 0.25 …
// 0.5) are painted over them.
void drawFills(ReportCanvas& canvas) {
    canvas.fill(tableX0, rowY(6), tableRight, rowY(9), firstGroup);
    canvas.fill(tableX0, rowY(0), tableRight, rowY(6), header);
    canvas.brush(black);
    canvas.fill(tableX0, rowY(0), columnX(3), rowY(2));
    canvas.fill(0.25, rowY(0), tableX0, rowY(9));
    // The strip of the digit-span rows starts 12 page units above row 10.
    canvas.canvas().fillRect(canvas.pageX(0.25), canvas.pageY(rowY(forwardRow)) - 12,
                             canvas.pageX(tableX0), canvas.pageY(rowY(13)));
    canvas.fontColour(white);
    canvas.fontSize(10);
    canvas.verticalText(0.32, 6.04, QStringLiteral("Úroveň subtestu"));
    canvas.verticalText(0.32, 4.0, QStringLiteral("Kombinovaná úroveň"));
    canvas.fontColour(black);
    // The last two fills use the empty brush: columns 4 … 6 of rows 10 and 11, and column 6 of row
    // 12.
    canvas.brush(empty);
    canvas.fill(columnX(4), rowY(forwardRow), columnX(7), rowY(differenceRow));
    canvas.fill(columnX(6), rowY(differenceRow), columnX(7), rowY(differenceRow + 1));
}

void drawRows(ReportCanvas& canvas, const ComparisonTable& comparisons) {
    // There is no line at row 1, so the two heading rows form one band; row 13 closes the table.
    canvas.line(tableX0, rowY(0), tableRight, rowY(0));
    for (int r = 2; r <= 13; ++r)
        canvas.line(tableX0, rowY(r), tableRight, rowY(r));
    for (int r = 2; r <= 12; ++r) {
        const double y = textY(r);
        canvas.brush(rowColour(r));
        // Names are regular and values bold. Score 1 and score 2 sit in columns 3 and 4, the
        // difference in 5, the critical value in 6 and the base rate in 7.
        if (r <= 8) {
            const ComparisonRow& row = comparisons[static_cast<size_t>(r - firstComparisonRow)];
            canvas.font(10, false);
            canvas.text(0.55, y, row.label);
            if (!row.complete)
                continue; // a score was not computed: only the label
            canvas.text(3.34, y, row.shortName1);
            canvas.font(10, true);
            canvas.text(3.74, y, row.score1);
            canvas.font(10, false);
            canvas.text(4.27, y, row.shortName2);
            canvas.font(10, true);
            canvas.text(4.67, y, row.score2);
            canvas.text(5.6, y, row.difference);
            canvas.text(6.15, y, row.critical);
            canvas.text(7.36, y, row.baseRate);
            continue;
        }
        const SpanRowCaption& caption = spanRowCaptions[static_cast<size_t>(r - 9)];
        canvas.font(10, false);
        canvas.text(0.55, y, QString::fromUtf8(caption.label));
        canvas.text(3.34, y, QString::fromUtf8(caption.shortName1));
        if (caption.shortName2)
            canvas.text(4.27, y, QString::fromUtf8(caption.shortName2));
    }
}

void drawHeadings(ReportCanvas& canvas) {
    // Lines at x0 and at columns 3 … 8, none at columns 1 and 2, so columns 0 … 2 form one label
    // column from row 0 to row 13.
    canvas.line(tableX0, rowY(0), tableX0, rowY(13));
    for (int s = 3; s <= 8; ++s)
        canvas.line(columnX(s), rowY(0), columnX(s), rowY(13));
    canvas.font(10, true);
    canvas.fontColour(white);
    canvas.brush(black);
    canvas.text(1.23, 1.55, QStringLiteral("Porovnání diskrepancí"));
    canvas.fontColour(black);
    canvas.brush(header);
    for (const ColumnHeading& heading : columnHeadings) {
        canvas.fontSize(heading.size);
        for (size_t line = 0; line < heading.lines.size(); ++line)
            if (heading.lines[line])
                canvas.text(columnX(heading.column) + 0.02, tableY0 + 0.05 + 0.15 * line,
                            QString::fromUtf8(heading.lines[line]));
    }
    canvas.font(10, true);
    // The significance levels under the column-6 heading, in row 1 (y 1.85 … 2.2).
    canvas.text(6.26, 1.9, QStringLiteral("0.15 - 0.05"));
}

} // namespace

// The title, the digit-span texts and the fills are drawn before the age check, so a page it stops
// still carries them. The rows, the curve and the headings follow only when a comparison table
// exists; false tells the caller the page stopped.
bool drawPage3(ReportCanvas& canvas, const ReportSources& sources) {
    canvas.brush(white);
    canvas.font(10, true);
    canvas.text(0.7, 1.3, QStringLiteral("Diskrepanční analýza"));
    drawDigitSpan(canvas, sources);

    canvas.pen(3);
    canvas.brush(white);
    canvas.restoreBase();
    canvas.fontSize(10);
    drawFills(canvas);

    const int age = sources.record.integer(QStringLiteral("VEK"));
    // compareScores is called only for an age in range; an age outside it or an empty result both
    // end the page with the age message.
    const std::optional<ComparisonTable> comparisons =
        comparisonAgeInRange(age) ? compareScores(sources.record, sources.norms) : std::nullopt;
    if (!comparisons) {
        sources.messages.show(comparisonAgeMessage());
        return false;
    }
    drawRows(canvas, *comparisons);
    // The normal curve: 10 mm in from the sides, 120 mm down, 180 mm tall.
    canvas.picture(100, 600, sources.curve);
    drawHeadings(canvas);
    return true;
}

} // namespace iksa
