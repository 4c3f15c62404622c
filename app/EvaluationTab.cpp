/*
 * Builds the evaluation page and keeps it in step with three objects it does not own. Raw, scaled,
 * index and sum cells are DBEdits bound to Table3, and the composite block uses DBLabels bound to
 * the same source. Clicks on the option buttons go to EvaluationOptions, and its changed signal
 * repaints the marks and button states through showMarks. EvaluationPage's changed signal refills
 * the reference and mean texts. The record's soMarkRead signal hides or shows the last subtest's
 * cells. "Vyhodnotit" runs a fresh EvaluationRun.
 */
#include "EvaluationTab.h"

#include "Guard.h"
#include "controls/DBEdit.h"
#include "controls/DBLabel.h"
#include "evaluation/EvaluationOptions.h"
#include "evaluation/EvaluationPage.h"
#include "evaluation/EvaluationRun.h"
#include "records/ExamineeRecord.h"
#include "scoring/Catalogue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace iksa::app {

namespace {

// Fixed pixel size of one grid cell. Text cells are 14 wider, mean cells 8 wider, and composite
// cells 6 wider or 58 for the confidence intervals.
constexpr int cellWidth = 40;
constexpr int cellHeight = 19;

// Row captions of the subtest grid, in catalogue order.
const QStringList& rowCaptions() {
    // Built once on first use. A subtest numbered N reads entry N-1 through value(), so a number
    // past the list gives an empty caption rather than a crash.
    static const QStringList captions{QStringLiteral("Doplňování obrázků"),
                                      QStringLiteral("Slovník"),
                                      QStringLiteral("Symboly - kódování"),
                                      QStringLiteral("Podobnosti"),
                                      QStringLiteral("Kostky"),
                                      QStringLiteral("Počty"),
                                      QStringLiteral("Matrice"),
                                      QStringLiteral("Opakování čísel"),
                                      QStringLiteral("Informace"),
                                      QStringLiteral("Řazení obrázků"),
                                      QStringLiteral("Porozumění"),
                                      QStringLiteral("(Hledání symbolů)"),
                                      QStringLiteral("(Řazení písmen a čísel)"),
                                      QStringLiteral("(Skládání objektů)")};
    return captions;
}

// The columns "VP" … "RZ": the four index composites, in their order.
QVector<const CompositeInfo*> indexColumns() {
    QVector<const CompositeInfo*> columns;
    // Only composites with a non-empty index name become columns. The pointers refer to elements
    // of the vector compositeInfos() returns by reference.
    for (const CompositeInfo& info : compositeInfos())
        if (!info.index.isEmpty())
            columns.append(&info);
    return columns;
}

// The names of the scaled-score cells of "Verb." and "Perf.", in the order of
// EvaluationOptions::markedFields(): DBEdit481, then DBEdit497 … DBEdit509.
QString scaledCellName(int position) {
    // Worked: position 0 gives DBEdit481, position 1 gives DBEdit497, and position 13 gives
    // DBEdit509. A field missing from markedFields() has position -1 and gives DBEdit495.
    return QStringLiteral("DBEdit%1").arg(position == 0 ? 481 : 496 + position);
}

QLabel* caption(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A sunken light-grey cell of result size with no binding. It fills the column a subtest has no
// value in and carries the dynamic property grey=true.
QLabel* greyCell(QWidget* parent) {
    auto* cell = new QLabel(parent);
    cell->setFixedSize(cellWidth, cellHeight);
    cell->setFrameShape(QFrame::Panel);
    cell->setFrameShadow(QFrame::Sunken);
    cell->setAutoFillBackground(true);
    QPalette grey = cell->palette();
    grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    cell->setPalette(grey);
    cell->setProperty("grey", true);
    return cell;
}

// A sunken white panel with its text centred: the cells of texts that are
// shown, never typed.
void makeWhitePanel(QLabel* cell) {
    cell->setFrameShape(QFrame::Panel);
    cell->setFrameShadow(QFrame::Sunken);
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    QPalette white = cell->palette();
    white.setColor(QPalette::Window, Qt::white);
    cell->setPalette(white);
}

// A named display cell 14 pixels wider than a result cell, used for the reference texts and the
// mean panel.
QLabel* textCell(const QString& name, QWidget* parent) {
    auto* cell = new QLabel(parent);
    cell->setObjectName(name);
    cell->setFixedSize(cellWidth + 14, cellHeight);
    makeWhitePanel(cell);
    return cell;
}

} // namespace

// Build order matters. buildOptions creates significance_, meanBasis_ and showMean_, which
// showMarks dereferences at the end of this constructor.
EvaluationTab::EvaluationTab(DataSource& table3, ExamineeRecord& record, EvaluationOptions& options,
                             EvaluationPage& page, UserMessages& messages, QWidget* parent)
    : QWidget(parent)
    , record_(record)
    , options_(options)
    , page_(page)
    , messages_(messages) {
    auto* left = new QVBoxLayout;
    left->addWidget(buildGrid(table3));
    left->addSpacing(4);
    left->addWidget(buildComposites(table3));
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(buildOptions());
    right->addWidget(buildMeanPanel());
    // Only this button is connected here; preview_ and print_ are handed out through their
    // accessors.
    auto* evaluate = new QPushButton(QStringLiteral("Vyhodnotit"), this);
    evaluate->setObjectName(QStringLiteral("Button2"));
    QFont bold = evaluate->font();
    bold.setBold(true);
    evaluate->setFont(bold);
    preview_ = new QPushButton(QStringLiteral("Preview"), this);
    preview_->setObjectName(QStringLiteral("Button3"));
    print_ = new QPushButton(QStringLiteral("Tisk"), this);
    print_->setObjectName(QStringLiteral("Button4"));
    for (QPushButton* button : {evaluate, preview_, print_}) {
        // No button becomes an automatic default that Enter would press.
        button->setAutoDefault(false);
        button->setMinimumHeight(28);
    }
    connect(evaluate, &QPushButton::clicked, this, &EvaluationTab::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(evaluate);
    buttons->addWidget(preview_);
    buttons->addWidget(print_);
    right->addLayout(buttons);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(left, 1);
    layout->addSpacing(12);
    // The right column sits in a host of fixed width 350, so all spare width goes to the left
    // column, which has stretch factor 1.
    auto* rightHost = new QWidget(this);
    rightHost->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightHost->setFixedWidth(350);
    layout->addWidget(rightHost);

    connect(&options_, &EvaluationOptions::changed, this, &EvaluationTab::showMarks);
    connect(&page_, &EvaluationPage::changed, this, &EvaluationTab::showPageTexts);
    // The three subtest-14 cells are hidden while the record carries the
    // not-administered mark, as last read.
    connect(&record_, &ExamineeRecord::soMarkRead, this, &EvaluationTab::showSoCells);
    // The first display uses the options' and page's current state, before any changed signal
    // arrives.
    showMarks();
    showPageTexts();
}

// The common result cell bound to a Table3 field. It is used for raw, scaled, index and sum cells,
// and it is centred and of fixed grid size.
DBEdit* EvaluationTab::resultCell(DataSource& table3, const QString& field, const QString& name) {
    auto* cell = new DBEdit(table3, field, this);
    cell->setObjectName(name);
    cell->setResultCell(true);
    cell->setFixedSize(cellWidth, cellHeight);
    cell->setAlignment(Qt::AlignCenter);
    return cell;
}

// Grid columns: 0 holds captions, 1 raw scores, 2 "Verb.", 3 "Perf.", 4 onward the index columns,
// and 8 the reference group. Headings go in row 0 at column c+1, so the first heading stands over
// the raw scores.
QWidget* EvaluationTab::buildGrid(DataSource& table3) {
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("SubtestGrid"));
    auto* grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);

    const QVector<const CompositeInfo*> indexes = indexColumns();
    QStringList headings{QStringLiteral("Hrubé skóry"), QStringLiteral("Verb."),
                         QStringLiteral("Perf.")};
    for (const CompositeInfo* index : indexes)
        headings.append(index->index);
    headings.append(QStringLiteral("Vážený skór  ref. skupiny"));
    for (int c = 0; c < headings.size(); ++c) {
        QLabel* heading = caption(headings[c], host, true);
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignCenter);
        heading->setMaximumWidth(c == headings.size() - 1 ? 90 : 64);
        if (c == headings.size() - 1)
            heading->setMinimumWidth(90); // two lines: "Vážený skór" over "ref. skupiny"
        // Every heading gets room for three lines, so that with bottom alignment the headings line
        // up whether they wrap or not.
        heading->setMinimumHeight(3 * heading->fontMetrics().height() + 2);
        grid->addWidget(heading, 0, c + 1, Qt::AlignBottom | Qt::AlignHCenter);
    }

    const QStringList marked = EvaluationOptions::markedFields();
    const Catalogue& catalogue = Catalogue::instance();
    for (const Subtest& subtest : catalogue.subtests()) {
        // The subtest number is both its grid row and the number in its cell names. Subtest 1 sits
        // in row 1 with DBEdit466 and StaticText45; subtest 14 sits in row 14 with DBEdit479 and
        // StaticText58.
        const int row = subtest.number;
        grid->addWidget(caption(rowCaptions().value(row - 1), host), row, 0);
        DBEdit* raw =
            resultCell(table3, subtest.rawField, QStringLiteral("DBEdit%1").arg(465 + row));
        rawScores_.append(raw);
        grid->addWidget(raw, row, 1);

        // A verbal subtest gets its bound scaled cell under "Verb." and a grey cell under "Perf.";
        // a performance subtest gets them the other way round.
        const bool verbal = subtest.scale == Scale::Verbal;
        const QString name = scaledCellName(int(marked.indexOf(subtest.scaledField)));
        DBEdit* scaled = resultCell(table3, subtest.scaledField, name);
        // Only these cells are keyed by field and receive marks. The index-column cells bound to
        // the same field are not in the hash.
        scaledCells_.insert(subtest.scaledField, scaled);
        grid->addWidget(scaled, row, verbal ? 2 : 3);
        grid->addWidget(greyCell(host), row, verbal ? 3 : 2);
        for (int i = 0; i < indexes.size(); ++i) {
            const CompositeInfo& index = *indexes[i];
            // An index containing the subtest gets another cell bound to the scaled field, named
            // like "VP_" followed by the field; any other index gets a grey cell.
            QWidget* cell =
                index.has(subtest.number)
                    ? resultCell(table3, subtest.scaledField,
                                 QStringLiteral("%1_%2").arg(index.index, subtest.scaledField))
                    : static_cast<QWidget*>(greyCell(host));
            grid->addWidget(cell, row, 4 + i);
        }
        QLabel* reference = textCell(QStringLiteral("StaticText%1").arg(44 + row), host);
        referenceTexts_.append(reference);
        grid->addWidget(reference, row, 8);
    }

    // With 14 subtests the sums go in row 15, and the full-scale line spans all nine columns of
    // row 16.
    const int sumRow = int(catalogue.subtests().size()) + 1;
    grid->addWidget(caption(QStringLiteral("Součet vážených skorů"), host, true), sumRow, 0);
    // Under "Verb." and "Perf." the sums of the verbal and performance IQ,
    // under each index column its own; the full-scale sum stands below.
    QVector<const CompositeInfo*> sums{&compositeInfo(Composite::VIQ),
                                       &compositeInfo(Composite::PIQ)};
    sums.append(indexes);
    // Starting at column 2, the verbal IQ sum falls under "Verb.", the performance sum under
    // "Perf.", and each index sum under its own index. Each cell is named after its field.
    for (int i = 0; i < sums.size(); ++i)
        grid->addWidget(resultCell(table3, sums[i]->sumField, sums[i]->sumField), sumRow, 2 + i);

    auto* total = new QHBoxLayout;
    total->addWidget(caption(QStringLiteral("Celkový vážený skór (verb. + perf.)"), host, true));
    const QString fullScale = compositeInfo(Composite::CIQ).sumField;
    total->addWidget(resultCell(table3, fullScale, fullScale));
    total->addStretch();
    grid->addLayout(total, sumRow + 1, 0, 1, 9);
    // The empty column 9 takes the spare width, keeping the grid packed to the left.
    grid->setColumnStretch(9, 1);
    return host;
}

// One column for every composite, not only the indexes, and one row per field in rows. Each cell's
// field is read through the pointer to member.
QWidget* EvaluationTab::buildComposites(DataSource& table3) {
    auto* box = new QGroupBox(QStringLiteral("SKÓRY IQ/INDEXOVÉ SKÓRY"), this);
    box->setObjectName(QStringLiteral("CompositeBlock"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    const QVector<CompositeInfo>& composites = compositeInfos();
    // The rows: each caption with the field of a composite it shows.
    const std::pair<QString, QString CompositeInfo::*> rows[] = {
        {QStringLiteral("Součty vážených skórů"), &CompositeInfo::sumField},
        {QStringLiteral("Skóry IQ/indexové skóry"), &CompositeInfo::scoreField},
        {QStringLiteral("Percentily"), &CompositeInfo::percentileField},
        {QStringLiteral("Interval spolehlivosti 90%"), &CompositeInfo::ci90Field},
        {QStringLiteral("Interval spolehlivosti 95%"), &CompositeInfo::ci95Field},
    };
    for (int c = 0; c < composites.size(); ++c)
        grid->addWidget(caption(composites[c].code, box, true), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < int(std::size(rows)); ++r) {
        grid->addWidget(caption(rows[r].first, box), r + 1, 0);
        for (int c = 0; c < composites.size(); ++c) {
            const QString field = composites[c].*rows[r].second;
            // The sum row gets a "Composite_" prefix because the subtest grid's sum cells already
            // carry the bare field names.
            const QString name = r == 0 ? QStringLiteral("Composite_%1").arg(field) : field;
            // Display-only texts of the norm tables: labels bound to the fields.
            auto* cell = new DBLabel(table3, field, box);
            cell->setObjectName(name);
            // Rows 3 and 4, the two confidence intervals, need the wider 58-pixel cells.
            cell->setFixedSize(r >= 3 ? 58 : cellWidth + 6, cellHeight);
            makeWhitePanel(cell);
            grid->addWidget(cell, r + 1, c + 1);
        }
    }
    grid->setColumnStretch(int(composites.size()) + 1, 1);
    return box;
}

// Button ids equal the item indices passed to EvaluationOptions. idClicked and clicked fire only
// on user clicks and not on setChecked, so showMarks setting the buttons does not feed back into
// the options.
QWidget* EvaluationTab::buildOptions() {
    auto* host = new QWidget(this);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* levels = new QGroupBox(QStringLiteral("Hladina významnosti"), host);
    levels->setObjectName(QStringLiteral("RadioGroup1"));
    significance_ = new QButtonGroup(levels);
    auto* levelRow = new QHBoxLayout(levels);
    const QStringList levelCaptions{QStringLiteral("0.05"), QStringLiteral("0.15")};
    for (int i = 0; i < levelCaptions.size(); ++i) {
        auto* button = new QRadioButton(levelCaptions[i], levels);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        significance_->addButton(button, i);
        levelRow->addWidget(button);
    }
    levelRow->addStretch();
    connect(significance_, &QButtonGroup::idClicked, this,
            [this](int item) { options_.RadioGroup1Click(item); });

    auto* bases =
        new QGroupBox(QStringLiteral("Podíl subtestů na IQ skórech a indexových skórech"), host);
    bases->setObjectName(QStringLiteral("RadioGroup2"));
    meanBasis_ = new QButtonGroup(bases);
    auto* baseColumn = new QVBoxLayout(bases);
    baseColumn->setSpacing(1);
    const QStringList baseCaptions = EvaluationOptions::meanBasisCaptions();
    for (int i = 0; i < baseCaptions.size(); ++i) {
        auto* button = new QRadioButton(baseCaptions[i], bases);
        button->setObjectName(QStringLiteral("RadioGroup2_%1").arg(i));
        meanBasis_->addButton(button, i);
        baseColumn->addWidget(button);
    }
    connect(meanBasis_, &QButtonGroup::idClicked, this,
            [this](int item) { options_.RadioGroup2Click(item); });

    showMean_ = new QCheckBox(QStringLiteral("Průměr zobrazit"), host);
    showMean_->setObjectName(QStringLiteral("CheckBox1"));
    connect(showMean_, &QCheckBox::clicked, this, [this](bool on) { options_.setShowMean(on); });

    layout->addWidget(levels);
    layout->addWidget(bases);
    layout->addWidget(showMean_);
    return host;
}

// meanTexts_ is filled row by row, so a cell's index is row*3+column. showPageTexts relies on this
// order: row 1, column 2 gives index 5, which is the total count in StaticText81.
QWidget* EvaluationTab::buildMeanPanel() {
    auto* box = new QGroupBox(QStringLiteral("Průměry subtestů"), this);
    box->setObjectName(QStringLiteral("MeanPanel"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    const QStringList columns{QStringLiteral("Verbální"), QStringLiteral("Performační"),
                              QStringLiteral("Celkem")};
    const QStringList rows{QStringLiteral("Součet vážených skórů"),
                           QStringLiteral("Počet subtestů"), QStringLiteral("Průměr")};
    // StaticText numbers by row (sum, count, mean) and column (verbal, performance, total).
    const int numbers[3][3] = {{61, 79, 80}, {83, 84, 81}, {85, 86, 87}};
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(caption(columns[c], box, true), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(caption(rows[r], box), r + 1, 0);
        for (int c = 0; c < columns.size(); ++c) {
            const QString name = QStringLiteral("StaticText%1").arg(numbers[r][c]);
            QLabel* text = textCell(name, box);
            text->setFixedWidth(cellWidth + 8);
            meanTexts_.append(text);
            grid->addWidget(text, r + 1, c + 1);
        }
    }
    return box;
}

// Subtest numbers start at 1. value() returns nullptr for a number outside the grid.
DBEdit* EvaluationTab::rawScoreBox(int subtest) const {
    return rawScores_.value(subtest - 1);
}

QLabel* EvaluationTab::referenceText(int subtest) const {
    return referenceTexts_.value(subtest - 1);
}

QColor EvaluationTab::markedColour() {
    return QColor(0, 255, 0);
}

QColor EvaluationTab::unmarkedColour() {
    return QColor(255, 255, 255);
}

// The run exists only for this click. Any error from it goes through guarded to messages_.
void EvaluationTab::Button2Click() {
    EvaluationRun run(record_, options_, page_, messages_);
    guarded(messages_, [&] { run.Button2Click(); });
}

void EvaluationTab::showMarks() {
    // The marks are the options' own; the cells only show them.
    for (auto it = scaledCells_.begin(); it != scaledCells_.end(); ++it) {
        QPalette palette = it.value()->palette();
        // Base is the edit's background role, so a marked scaled cell shows green behind its text.
        palette.setColor(QPalette::Base,
                         options_.isMarked(it.key()) ? markedColour() : unmarkedColour());
        it.value()->setPalette(palette);
    }
    significance_->button(options_.significanceItem())->setChecked(true);
    // The mean-basis button is set only when a button with that id exists; otherwise the previous
    // choice stays checked.
    if (QAbstractButton* basis = meanBasis_->button(options_.meanBasis()))
        basis->setChecked(true);
    showMean_->setChecked(options_.showMean());
}

void EvaluationTab::showPageTexts() {
    for (int i = 0; i < referenceTexts_.size(); ++i)
        referenceTexts_[i]->setText(page_.referenceText(i + 1));
    const EvaluationPage::MeanPanel& panel = page_.meanPanel();
    // In the order of the panel's cells: sum, count, mean by verbal,
    // performance, total.
    const QString texts[] = {panel.verbalSum,   panel.performanceSum,   panel.totalSum,
                             panel.verbalCount, panel.performanceCount, panel.totalCount,
                             panel.verbalMean,  panel.performanceMean,  panel.overallMean};
    for (int i = 0; i < meanTexts_.size(); ++i)
        meanTexts_[i]->setText(texts[i]);
}

// The last subtest is the one with the not-administered cells. Its number equals the count of raw
// cells, so 14 raw cells give indexes 13 and Catalogue subtest 14. The flag is kept for
// soCellsHidden().
void EvaluationTab::showSoCells(bool hidden) {
    soCellsHidden_ = hidden;
    const int so = int(rawScores_.size());
    rawScores_.value(so - 1)->setVisible(!hidden);
    referenceTexts_.value(so - 1)->setVisible(!hidden);
    scaledCells_.value(Catalogue::instance().subtest(so).scaledField)->setVisible(!hidden);
}

} // namespace iksa::app
