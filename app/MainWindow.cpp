/*
 * Builds and runs the main window. The constructor makes three data sources over the data module's
 * tables, the header with the identification boxes and the navigator, the page control with one
 * page per catalogue subtest plus the evaluation and maintenance pages, and the menu; it then sets
 * the tab order and starts a two-second single-shot timer for the splash. Each activation opens
 * the tables through FormActivate, and the first successful open also offers back unstored entries
 * and starts the keeper. Application-wide focus changes drive the page-control entry and the age
 * check, and placeFocus marks moves made by the program so they are not taken as exits. Closing
 * asks about unstored changes and then stores or cancels them through the record.
 */
#include "MainWindow.h"

#include "AboutBox.h"
#include "BackupMenu.h"
#include "DeleteConfirmation.h"
#include "DocumentViewer.h"
#include "EntryWiring.h"
#include "EvaluationTab.h"
#include "ExamineeListWindow.h"
#include "FocusHolder.h"
#include "Guard.h"
#include "MaintenancePage.h"
#include "NavigatorKeys.h"
#include "PageTabs.h"
#include "Pictures.h"
#include "PrintCommands.h"
#include "ProductInfo.h"
#include "RecordCounter.h"
#include "SearchWindow.h"
#include "SubtestPage.h"
#include "controls/DBEdit.h"
#include "controls/DBNavigator.h"
#include "controls/DateKeyFilter.h"
#include "records/DataModule.h"
#include "records/ExamineeRecord.h"
#include "records/HeaderChecks.h"
#include "records/UnsavedRecovery.h"
#include "records/UnsavedWorkKeeper.h"
#include "scoring/Catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace iksa::app {

MainWindow::MainWindow(DataModule& data, ExamineeRecord& record, UserMessages& messages,
                       QWidget* parent)
    : QMainWindow(parent)
    , data_(data)
    , record_(record)
    , messages_(messages) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductInfo::mainCaption());
    setWindowIcon(Pictures::windowIcon());
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    // The data module owns the tables and their data sources.
    const std::array<Table*, 3> tables{&data.table1(), &data.table2(), &data.table3()};
    // Index t pairs Table(t+1) with DataSource(t+1), so sources_[2] is the Table3 source that the
    // header, navigator and record counter use. Each source is a child of the data module, not of
    // this window.
    for (int t = 0; t < 3; ++t) {
        sources_[t] = new DataSource(*tables[t], messages, &data);
        sources_[t]->setObjectName(QStringLiteral("DataSource%1").arg(t + 1));
    }
    wiring_ = new EntryWiring(record, messages, this);
    backupMenu_ = new BackupMenu(*this, data, record, messages);
    keeper_ = new UnsavedWorkKeeper(record, messages, this);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client"));
    setCentralWidget(central);
    // The header is built before the pages because both read sources_. buildPages also needs
    // wiring_, which is made just above.
    QWidget* header = buildHeader();
    header->setParent(central);
    header->setGeometry(0, 0, 1044, 128);
    buildPages();
    // The tabs stand in rows above the pages; together 1025 × 585.
    pageControl_->setParent(central);
    pageTabs_ = new PageTabs(*pageControl_, 1025, central);
    pageTabs_->move(8, 128);
    // The page control gets the height the tab rows leave. With tab rows 40 pixels high, it starts
    // at y = 168 and is 545 high, so it ends at 713, the same as 128 + 585.
    pageControl_->setGeometry(8, 128 + pageTabs_->height(), 1025, 585 - pageTabs_->height());
    // The evaluation page became current before pageTabs_ existed and before the page-change
    // handler was connected, so its tab is highlighted here.
    highlightTab(evaluationPageIndex);
    buildMenu();
    resize(1044, 772);

    // Tab order: header boxes, page control, navigator, delete button.
    const QStringList order{QStringLiteral("DBEdit1"),   QStringLiteral("DBEdit2"),
                            QStringLiteral("DBEdit3"),   QStringLiteral("DBEdit4"),
                            QStringLiteral("DBEdit480"), QStringLiteral("DBEdit5")};
    QWidget* previous = nullptr;
    // Each box leads to the next one, and the last one, DBEdit5, then leads into the page control.
    for (const QString& name : order) {
        QWidget* box = findChild<QWidget*>(name);
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, pageControl_);
    setTabOrder(pageControl_, navigator_);
    setTabOrder(navigator_, findChild<QWidget*>(QStringLiteral("Button1")));
    findChild<QWidget*>(QStringLiteral("DBEdit1"))->setFocus();

    connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged);
    // Page 15 shows only the current examinee's results.
    connect(&record_, &ExamineeRecord::currentRecordReplaced, &page_, &EvaluationPage::clear);
    // Slots of one signal run in connection order, so the evaluation page is cleared before the
    // focus leaves the old record's box.
    connect(&record_, &ExamineeRecord::currentRecordReplaced, this,
            &MainWindow::keepTypingInItsRecord);
    connect(&record_, &ExamineeRecord::aboutToStore, this, &MainWindow::checkHeaderBeforeStore);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(2000);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    // Two seconds after start, Timer1Timer removes the splash; if no splash has been set by then,
    // it does nothing.
    timer1_->start();
}

MainWindow::~MainWindow() {
    // The QWidget destructor runs after this one and deletes the children, and the focus may move
    // while they go. The application-wide signal must not reach focusChanged once this object's
    // members are gone.
    disconnect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged);
    disconnect(&record_, nullptr, this, nullptr);
    // The viewer is made without a parent, so this window deletes it.
    delete form4_;
}

QWidget* MainWindow::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("Header"));
    DataSource& table3 = *sources_[2];
    struct Box {
        const char* label;
        const char* field;
        const char* name;
        int row;
        int labelX;
        int boxX;
        int width;
    };
    // Each entry gives a caption, the Table3 field its box edits, the box's object name, its row
    // and its x positions. A label ends 4 pixels before its box; for example, "Jméno :" spans 64 −
    // 8 − 4 = 52 pixels.
    const Box boxes[] = {
        {"Jméno :", "JMENO", "DBEdit1", 0, 8, 64, 121},
        {"Přijmení:", "PRIJM", "DBEdit2", 0, 200, 256, 169},
        {"Věk:", "VEK", "DBEdit3", 0, 440, 472, 41},
        {"Datum vyšetření:", "DATUM", "DBEdit4", 1, 8, 104, 121},
        {"Examinátor:", "EXAMI", "DBEdit480", 1, 240, 312, 153},
        {"Poznámky", "POZNAM", "DBEdit5", 2, 8, 64, 385},
    };
    // Rows 0, 1 and 2 stand at y 12, 44 and 92, and every label and box is 21 pixels high.
    const int rowY[] = {12, 44, 92};
    for (const Box& b : boxes) {
        auto* label = new QLabel(QString::fromUtf8(b.label), header);
        label->setObjectName(QStringLiteral("Label_%1").arg(QString::fromLatin1(b.field)));
        label->setGeometry(b.labelX, rowY[b.row], b.boxX - b.labelX - 4, 21);
        auto* box = new DBEdit(table3, QString::fromLatin1(b.field), header);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setGeometry(b.boxX, rowY[b.row], b.width, 21);
        label->setBuddy(box);
        holdFocusWithoutTyping(*label);
    }
    // The boxes are found again by the object names from the table. DBEdit1 takes the focus after
    // Insert, and DBEdit3 is the box that DBEdit3Exit checks.
    firstNameBox_ = header->findChild<DBEdit*>(QStringLiteral("DBEdit1"));
    ageBox_ = header->findChild<DBEdit*>(QStringLiteral("DBEdit3"));
    ageBox_->setLimit(3);
    auto* dateBox = header->findChild<DBEdit*>(QStringLiteral("DBEdit4"));
    // Each key typed into the date box is first judged by dateKeyFilter against the text already
    // there. Any message the verdict carries is shown, and the key goes in only when the verdict
    // accepts it.
    dateBox->setKeyFilter([this](const QString& current, QChar key) {
        const KeyVerdict verdict = dateKeyFilter(current, key);
        if (!verdict.message.isEmpty())
            messages_.show(verdict.message);
        return verdict.accept;
    });

    auto* logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(Pictures::logo(QSize(401, 81)));
    logo->setGeometry(624, 6, 401, 81);
    holdFocusWithoutTyping(*logo);

    navigator_ = new DBNavigator(table3, header);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setGeometry(624, 90, 248, 33);
    // placeFocus is used so that leaving the age box for the first-name box after Insert is not
    // taken as an exit and checked against the new record.
    navigator_->setAction([this](NavigatorButton button) {
        record_.press(button);
        // A new examinee begins with the header.
        if (button == NavigatorButton::Insert)
            placeFocus(firstNameBox_);
    });
    // Typed item data of Table1 and Table2 can be stored with "potvrdit" too.
    navigator_->addFollower(*sources_[0]);
    navigator_->addFollower(*sources_[1]);

    auto* remove = new QPushButton(QStringLiteral("-"), header);
    remove->setObjectName(QStringLiteral("Button1"));
    remove->setToolTip(QStringLiteral("Odstranit záznam"));
    QFont big = remove->font();
    big.setPixelSize(32);
    big.setBold(true);
    remove->setFont(big);
    remove->setGeometry(880, 90, 33, 33);
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &MainWindow::Button1Click);
    new NavigatorKeys(*navigator_, *remove, *this);

    auto* counter = new RecordCounter(table3, header);
    counter->setGeometry(920, 90, 116, 33);
    holdFocusWithoutTyping(*counter);
    return header;
}

void MainWindow::buildPages() {
    pageControl_ = new QTabWidget;
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The page control's own tab bar is hidden because PageTabs shows the tabs instead, in rows
    // above the pages.
    pageControl_->tabBar()->hide();
    pageControl_->setFocusProxy(nullptr);
    // With tab focus only, the page control is reached by Tab in the order the constructor sets,
    // not by a click.
    pageControl_->setFocusPolicy(Qt::TabFocus);

    PageContext context;
    context.sources = sources_;
    context.wiring = wiring_;
    // There is one page per catalogue subtest, appended in catalogue order. subtestPage(n) reads
    // index n − 1, so subtests are numbered from 1 in that order, and the evaluation page lands at
    // index 14 only when there are 14 of them.
    for (const Subtest& subtest : Catalogue::instance().subtests()) {
        auto* page = new SubtestPage(subtest, context);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(subtest.number));
        subtestPages_.append(page);
        holdFocusWithoutTyping(*page);
        pageControl_->addTab(page, subtest.caption);
        // "=" pressed by keyboard goes on to the first item of the next page.
        connect(page, &SubtestPage::rawScoreEntered, this, [this, next = subtest.number] {
            // Since a page's index is its number − 1, a subtest's own number is the index of the
            // next page. For example, "=" on subtest 3 (index 2) goes to index 3, which is subtest
            // 4. On the last subtest the number equals the page count, and nothing happens.
            if (next >= subtestPages_.size())
                return;
            pageControl_->setCurrentIndex(next);
            subtestPages_.at(next)->focusFirstEntry();
        });
    }
    evaluationTab_ = new EvaluationTab(*sources_[2], record_, options_, page_, messages_);
    evaluationTab_->setObjectName(QStringLiteral("TabSheet15"));
    holdFocusWithoutTyping(*evaluationTab_);
    pageControl_->addTab(evaluationTab_, QStringLiteral("Vyhodnocení "));
    maintenancePage_ = new MaintenancePage(sources_);
    maintenancePage_->setObjectName(QStringLiteral("Udrzba"));
    pageControl_->addTab(maintenancePage_, QStringLiteral("Udrzba"));
    // The maintenance page is never shown: its follower navigators would move
    // one table alone. Its tab is hidden and disabled, so no key steps onto it.
    pageControl_->setTabVisible(maintenancePageIndex, false);
    pageControl_->setTabEnabled(maintenancePageIndex, false);

    pageControl_->setCurrentIndex(evaluationPageIndex);
    pagesBuilt_ = true;
    // The handler is connected only after the pages are added and the starting page is set, so
    // neither of those runs it.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
        if (!pagesBuilt_)
            return;
        // A step onto the maintenance page is undone by returning to shownPage_. That
        // setCurrentIndex emits the signal again, and the handling below then runs for the
        // restored page.
        if (index == maintenancePageIndex) {
            pageControl_->setCurrentIndex(shownPage_);
            return;
        }
        shownPage_ = index;
        if (index == evaluationPageIndex)
            TabSheet15Show();
        PageControl1Change();
    });
    connect(evaluationTab_->previewButton(), &QPushButton::clicked, this,
            &MainWindow::Button3Click);
    connect(evaluationTab_->printButton(), &QPushButton::clicked, this, &MainWindow::Button4Click);
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The handler is a member function pointer: a MainWindow slot, or QWidget::close for
    // "Ukončit".
    const auto item = [this](QMenu* menu, const QString& text, const QString& name, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* backup = bar->addMenu(QStringLiteral("Záloha dat"));
    backup->setObjectName(QStringLiteral("BackupMenu"));
    item(backup, QStringLiteral("export"), QStringLiteral("Export1"), &MainWindow::Export1Click);
    item(backup, QStringLiteral("import"), QStringLiteral("Import1"), &MainWindow::Import1Click);

    QMenu* print = bar->addMenu(QStringLiteral("Tisk"));
    print->setObjectName(QStringLiteral("PrintMenu"));
    item(print, QStringLiteral("Formulář Hledání symbolů "), QStringLiteral("FormulHlednsymbol1"),
         &MainWindow::FormulHlednsymbol1Click);
    item(print, QStringLiteral("Vyhodnocení"), QStringLiteral("Vhodnocen1"),
         &MainWindow::Vhodnocen1Click);
    QAction* listing = print->addAction(QStringLiteral("Výpis zadaných dat"));
    listing->setObjectName(QStringLiteral("Zadanchdat1"));
    // This item has no handler and stays hidden.
    listing->setVisible(false);

    const auto topItem = [this, bar](const QString& text, const QString& name, auto handler) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    topItem(QStringLiteral("Vyhledat"), QStringLiteral("Vyhledat1"), &MainWindow::Vyhledat1Click);
    QAction* list = topItem(QStringLiteral("Seznam vyšetřených"),
                            QStringLiteral("SeznamVysetrenych1"), &MainWindow::showExamineeList);
    list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    topItem(QStringLiteral("Export dat"), QStringLiteral("Exportdat1"),
            &MainWindow::Exportdat1Click);
    topItem(QStringLiteral("O programu"), QStringLiteral("Oprogramu1"),
            &MainWindow::Oprogramu1Click);
    // This goes through close(), so closeEvent can still ask about unstored changes.
    topItem(QStringLiteral("Ukončit"), QStringLiteral("Ukoncit1"), &QWidget::close);
}

void MainWindow::setSplash(QWidget* splash) {
    splash_ = splash;
}

DocumentViewer* MainWindow::documentViewer() {
    // The viewer is made at the first call. WA_QuitOnClose is cleared so an open viewer does not
    // keep the application running once the main window closes.
    if (!form4_) {
        form4_ = new DocumentViewer;
        form4_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return form4_;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Becoming active opens the tables. Losing activation re-arms the open, except while the
    // open-failure message itself takes the activation.
    if (isActiveWindow())
        FormActivate();
    else if (!reportingOpenFailure_)
        openArmed_ = true;
}

void MainWindow::FormActivate() {
    // Trace of a failed open: openArmed_ goes false, and the message is shown with
    // reportingOpenFailure_ set. Neither the message box's activation nor the window's return to
    // active tries again. The open is retried only after the window has truly lost and then
    // regained activation.
    if (tableOpeningHeld_ || !openArmed_ || reportingOpenFailure_)
        return;
    try {
        // The open runs on every armed activation, with the current directory as its start.
        data_.open(QDir::current(), messages_);
        if (!unsavedOffered_) {
            // The first open: what a crash left unstored is offered first (its
            // question activates the window again, which must not ask twice).
            unsavedOffered_ = true;
            // This happens only once, guarded by unsavedOffered_. The offer uses the directory
            // that data_ reports after opening, and the keeper starts on that same directory.
            const QDir dataDir = data_.startDir();
            offerUnsavedEntries(record_, dataDir, messages_);
            keeper_->start(dataDir);
        }
    } catch (const UserError& error) {
        openArmed_ = false;
        reportingOpenFailure_ = true;
        messages_.show(error.message());
        reportingOpenFailure_ = false;
    }
}

void MainWindow::Timer1Timer() {
    // The QPointer is null if the splash was never set or is already deleted. deleteLater removes
    // it once control returns to the event loop.
    timer1_->stop();
    if (splash_) {
        splash_->hide();
        splash_->deleteLater();
    }
}

bool MainWindow::isTabHighlighted(int index) const {
    return pageTabs_->isHighlighted(index);
}

// Indices 0 to 14 cover the subtest pages and the evaluation page, so the maintenance tab is never
// highlighted.
void MainWindow::highlightTab(int index) {
    // Pages 1 to 15 lose their highlight, the active one gets it.
    for (int i = 0; i <= evaluationPageIndex; ++i)
        pageTabs_->setHighlighted(i, false);
    pageTabs_->setHighlighted(index, true);
}

// Runs after each page change the handler accepts. The raw score boxes of page 15 are numbered
// from 1, one per subtest page, and each one is refreshed.
void MainWindow::PageControl1Change() {
    highlightTab(pageControl_->currentIndex());
    // Page 15 shows the raw scores as the subtest pages hold them, stored or
    // not: both boxes show the one record buffer, so bringing them in line is
    // a refresh.
    for (int n = 1; n <= subtestPages_.size(); ++n)
        evaluationTab_->rawScoreBox(n)->refresh();

    // The check box is brought in line with the record; ticking it here
    // writes nothing.
    const bool marked = record_.followSoMark(ExamineeRecord::SoFlag::SetOnly);
    // The not-administered box on the last subtest page takes its tick from the value that
    // followSoMark returns.
    subtestPages_.last()->notAdministeredBox()->setChecked(marked);
}

void MainWindow::TabSheet15Show() {
    // With Table3 closed there is no record to follow, so nothing is done; PageControl1Enter has
    // the same guard.
    if (!data_.table3().isOpen())
        return;
    record_.followSoMark(ExamineeRecord::SoFlag::Follow);
}

void MainWindow::PageControl1Enter() {
    if (!data_.table3().isOpen())
        return;
    record_.followSoMark(ExamineeRecord::SoFlag::SetOnly);
}

bool MainWindow::inPageControl(QWidget* widget) const {
    // Returns true for the page control itself and for anything inside it, and false for null.
    return widget && (widget == pageControl_ || pageControl_->isAncestorOf(widget));
}

// Leaving the age box for another widget queues the age check with a zero timer. The check then
// runs after this focus change ends, because it may put the focus back into the age box.
void MainWindow::focusChanged(QWidget* old, QWidget* now) {
    // Focus moving between controls of this window; activation changes of
    // the window (old or new focus elsewhere) are not an exit or an entry.
    if (!old || !now || old->window() != this || now->window() != this)
        return;
    // An entry is a move from outside the page control to inside it; moves within it do not count.
    if (inPageControl(now) && !inPageControl(old))
        PageControl1Enter();
    // The program moving the focus after another record came is no exit:
    // the age was checked before the record was stored, and the box now
    // shows another examinee's age.
    if (old == ageBox_ && now != ageBox_ && !placingFocus_)
        QTimer::singleShot(0, this, &MainWindow::DBEdit3Exit);
}

void MainWindow::checkHeaderBeforeStore() {
    // Storing from the age box leaves it as Tab would: the checks first.
    // They only inform; the record is stored all the same.
    if (ageBox_ && focusWidget() == ageBox_)
        DBEdit3Exit();
}

bool MainWindow::typesIntoRecord(QWidget* widget) const {
    // Header boxes are DBEdits and count anywhere in this window. Controls on a page count as
    // well, but the page control and the pages themselves do not; indexOf finds a page as a direct
    // tab.
    if (!widget || widget->window() != this)
        return false;
    if (qobject_cast<DBEdit*>(widget))
        return true;
    // Every control of a page writes into the record or acts on it (the
    // "=" buttons, the check box); the pages themselves take no typing.
    return inPageControl(widget) && widget != pageControl_ && pageControl_->indexOf(widget) < 0;
}

void MainWindow::keepTypingInItsRecord() {
    // The keys meant for the record that was shown must not reach the one
    // shown now: the focus leaves its box for the page, where typing is
    // refused with a beep and Tab leads to the page's first entry.
    if (!pagesBuilt_ || !typesIntoRecord(focusWidget()))
        return;
    placeFocus(pageControl_->currentWidget());
}

void MainWindow::placeFocus(QWidget* widget) {
    if (!widget)
        return;
    // setFocus emits focusChanged before it returns, so the flag is set exactly while that signal
    // is handled.
    placingFocus_ = true;
    widget->setFocus(Qt::OtherFocusReason);
    placingFocus_ = false;
}

void MainWindow::DBEdit3Exit() {
    // Each problem is shown in turn. If there is any problem, the focus goes back to the age box,
    // and focusChanged does not take that as an exit because the old widget is not the age box.
    const QStringList problems = ageCheckMessages(ageBox_->text());
    for (const QString& message : problems)
        messages_.show(message);
    if (!problems.isEmpty())
        ageBox_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::Button1Click() {
    // The delete confirmation, search window, about box and print commands are set from outside
    // after construction; until then their clicks do nothing.
    if (form5_)
        form5_->showCentred();
}

void MainWindow::Vyhledat1Click() {
    if (vyhledej_)
        vyhledej_->showWindow();
}

void MainWindow::showExamineeList() {
    examineeList()->showList();
}

ExamineeListWindow* MainWindow::examineeList() {
    // The list window is made at its first use, as a child of this window.
    if (!examineeList_)
        examineeList_ = new ExamineeListWindow(record_, messages_, this);
    return examineeList_;
}

void MainWindow::Oprogramu1Click() {
    if (oprogramu_)
        oprogramu_->showCentred();
}

void MainWindow::FormulHlednsymbol1Click() {
    documentViewer()->showDocument();
}

void MainWindow::Button3Click() {
    if (printCommands_)
        printCommands_->Button3Click();
}

void MainWindow::Button4Click() {
    if (printCommands_)
        printCommands_->Button4Click();
}

void MainWindow::Vhodnocen1Click() {
    if (printCommands_)
        printCommands_->Vhodnocen1Click();
}

void MainWindow::Export1Click() {
    backupMenu_->Export1Click();
}

void MainWindow::Import1Click() {
    backupMenu_->Import1Click();
}

void MainWindow::Exportdat1Click() {
    backupMenu_->Exportdat1Click();
}

bool MainWindow::hasUnstoredChanges() const {
    // Table3 is checked first, then Table1 and Table2; a closed table counts as unchanged.
    for (const Table* table : {&data_.table3(), &data_.table1(), &data_.table2()})
        if (table->isOpen() && table->isModified())
            return true;
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing must not lose typed work without asking.
    if (hasUnstoredChanges()) {
        // The default answer is Uložit (0). Esc gives Zpět (2), which keeps the window open.
        const int answer = messages_.ask(
            QStringLiteral("Záznam obsahuje neuložené změny. Chcete je před ukončením uložit?"),
            {QStringLiteral("Uložit"), QStringLiteral("Neukládat"), QStringLiteral("Zpět")}, 0, 2);
        if (answer == 2) {
            event->ignore();
            return;
        }
        // Uložit posts the record and Neukládat cancels it. If that fails, the error is shown and
        // the window stays open, so nothing is lost.
        const bool settled = guarded(messages_, [&] {
            record_.press(answer == 0 ? NavigatorButton::Post : NavigatorButton::Cancel);
        });
        if (!settled) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace iksa::app
