// The browser's main window.

#include "browser/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "browser/browser_settings.h"
#include "browser/diagram_building.h"
#include "browser/diagrams/tree_layout.h"
#include "browser/list_box_routines.h"
#include "browser/qt/about_window.h"
#include "browser/qt/automation_connection.h"
#include "browser/qt/browser_pictures.h"
#include "browser/qt/diagram_box_widget.h"
#include "browser/qt/diagram_widget.h"
#include "browser/qt/help_reader_wait.h"
#include "browser/qt/inspector_window.h"
#include "browser/qt/list_widget.h"
#include "browser/qt/search_window.h"
#include "browser/qt/statistics_window.h"
#include "browser/qt/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_canvas.h"
#include "foundation/qt/qt_text.h"
#include "framework/application/manual_pages.h"
#include "framework/qt/recent_files_menu.h"
#include "framework/qt/window_placement.h"
#include "platform/registry.h"
#include "sourceanalysis/diagram/tree_diagram.h"

namespace vessaro {

namespace {

// "<file> (<output>) - Vessaro Browser" while a database is open, else the
// bare caption. A build writes the database into its output's folder, named
// after the output, so two windows on two outputs of one project differ.
QString BrowserWindowCaption(const std::string& fileName) {
    if (fileName.empty()) return Q(kBrowserCaption);
    const std::filesystem::path path(fileName);
    // The folder comes from the absolute path because a bare "demo.q4r" has no parent of its own.
    // "/work/out/demo.q4r" gives "demo.q4r (out)" before the browser's caption; a file directly in
    // the root has no folder name, and the brackets are left out.
    const std::string output = std::filesystem::absolute(path).parent_path().filename().string();
    QString caption = QString::fromStdString(path.filename().string());
    if (!output.empty()) caption += QStringLiteral(" (") + QString::fromStdString(output) + QStringLiteral(")");
    return caption + QStringLiteral(" - ") + Q(kBrowserCaption);
}

QWidget* Padded(QWidget* inner) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(inner);
    return page;
}

}  // namespace

// The order of the steps matters. Menus, toolbar and pages are made first, since the later steps
// look widgets up by name or use their pointers at once. Wiring follows, then the stored layout.
// The model is not started here: `started_` stays false until Start, so resizes and column width
// changes during construction do not reach it.
TBrowserMainWindow::TBrowserMainWindow(TVessaroBrowserSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      programDirectory_(QCoreApplication::applicationDirPath().toStdString()),
      settings_(settings),
      model_(browser_, settings),
      navigation_(model_, browser_, help_),
      recent_(kBrowserRegistryKey, kBrowserRecentGroup, kBrowserRecentFiles),
      automation_(MakeBusAutomationConnection, [this] { return browser_.GetSymbolTable(); }),
      seeTags_(model_, automation_, [this] { return navigation_.CurrentClass(); }) {
    setObjectName(QStringLiteral("frmMain"));
    // Boxes are laid out for the names as the view's font measures them.
    auto building = std::make_unique<TL1Q4RBrowser_DiagramBuilding>();
    building->SetTextMetrics(std::make_unique<TQtTextMetrics>(DiagramFont()));
    browser_.SetDiagramBuilding(std::move(building));
    setWindowTitle(Q(kBrowserCaption));
    setAcceptDrops(false);

    auto* progress = new QProgressBar;
    progress->setMaximumWidth(160);
    progress->setVisible(false);
    statusBar()->addPermanentWidget(progress);
    status_ = std::make_unique<TBrowserStatusReporter>(statusBar(), progress);
    // The model holds a plain pointer to the reporter, which this window owns; the destructor
    // takes it back before the reporter goes.
    model_.StatusReporter = status_.get();

    MakeMenus();
    MakeToolbar();
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(MakeUnitsPage(), QStringLiteral("Units"));
    pages_->addTab(MakeDiagramPage(), QStringLiteral("Inheritance diagrams"));
    const std::pair<TBrowserList*, const char*> tablePages[] = {
        {&model_.lstAllRoutines, "Routines"},     {&model_.lstAllInterfaces, "Interfaces"},
        {&model_.lstAllTypes, "Types"},           {&model_.lstAllClasses, "Classes"},
        {&model_.lstAllProperties, "Properties"}, {&model_.lstAllMethods, "Methods"},
        {&model_.lstAllEvents, "Events"},         {&model_.lstAllVariables, "Var"},
        {&model_.lstAllConstants, "Const"},       {&model_.lstAllResourceStrings, "ResourceStrings"},
    };
    for (const auto& [list, caption] : tablePages) pages_->addTab(MakeListPage(*list), Q(caption));
    setCentralWidget(pages_);
    // The default size shows every page tab whole in the window's font: the
    // hint is taken with the tabs laid out side by side, not scrolled.
    pages_->setUsesScrollButtons(false);
    // Each dimension takes the larger of the hint and the minimum: a hint of 900 by 350 becomes
    // 900 by 398. RestoreLayout runs later, so a stored placement can still replace this size.
    resize(sizeHint().expandedTo(QSize(714, 398)));
    pages_->setUsesScrollButtons(true);

    recent_.Load();
    recentMenu_ = std::make_unique<TRecentFilesMenu>(recent_);
    // The file name is copied into the command. Opening a database can add to the recent list
    // through the addRecentFile hook, and a reference into that list might not outlive the change.
    recentMenu_->SetOnChoose([this](const std::string& file) { Run([this, file] { Connect(file); }); });
    recentMenu_->SetMenu(findChild<QMenu*>(QStringLiteral("MRUFileList1")));

    // The lists' popup item asks the main program to insert a See tag.
    for (TBrowserList* list : seeTags_.Lists()) {
        // The lookup goes by the model list's name and finds only widgets that MakeList has
        // registered. A list offered for See tags must therefore be on one of the pages built
        // above, as the result is used at once.
        TBrowserListWidget* widget = ListWidget(list->Name());
        auto* seeTag = new QAction(QString::fromLatin1(kSeeTagMenuCaption), widget);
        seeTag->setObjectName(QStringLiteral("mniInsertSeeTag"));
        connect(seeTag, &QAction::triggered, this, [this, list] { InsertSeeTag(*list); });
        widget->addAction(seeTag);
        widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // WireModel reaches into the diagram box straight away through WireDiagramBox, so
    // MakeDiagramPage must have run before it.
    WireModel();
    WireWindows();
    // The toolbar's state is matched by object name, so the toolbar has to exist, with its name
    // set, before this call.
    RestoreLayout();
    readerWait_ = std::make_unique<TBrowserHelpReaderWait>(this);
    helpTarget_.SetReaderWait(readerWait_.get());
    SetWinHelpTarget(&helpTarget_);
}

TBrowserMainWindow::~TBrowserMainWindow() {
    // The lists and the view go first: they refer to the model and the help
    // displayer, which are gone before QMainWindow deletes its children.
    // The box goes with the page: it refers to the data module's actors and
    // the clipboard of this window.
    delete takeCentralWidget();
    // The diagram module's MainWindowDiagramBox callback tests this pointer. Clearing it makes the
    // callback answer null instead of handing out the deleted box.
    diagramBox_ = nullptr;
    // The windows that draw models of this window go before the models.
    delete searchWindow_.data();
    // The inspector deletes itself when it is closed, so this pointer may already be null, which
    // delete accepts.
    delete inspector_.data();
    delete statistics_;
    // The help target is withdrawn first, then loses its reader wait, and only then is the wait
    // object destroyed, so at no step does a registered target point at a wait that is gone.
    SetWinHelpTarget(nullptr);
    helpTarget_.SetReaderWait(nullptr);
    readerWait_.reset();
    model_.StatusReporter = nullptr;
    recentMenu_.reset();
}

// Runs a user command and then redraws the window from the model. The refresh stands in a guard of
// its own rather than at the end of the command, so a command that returns early, as several of
// the lambdas here do, still leaves the window in step with the model. The command is finished
// when Run returns, which is why callers may capture locals by reference.
template <class Command>
void TBrowserMainWindow::Run(Command&& command) {
    Guarded(std::forward<Command>(command));
    Guarded([this] { RefreshFromModel(); });
}

void TBrowserMainWindow::MakeMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("Open..."));
    open->setObjectName(QStringLiteral("mniOpen"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(open, &QAction::triggered, this, [this] { Run([this] { OpenWithDialog(); }); });
    file->addSeparator();
    showStatistics_ = file->addAction(QStringLiteral("Show Statistics..."));
    showStatistics_->setObjectName(QStringLiteral("mniShowStatistics"));
    // The action starts disabled, like its toolbar twin; RefreshFromModel enables both from the
    // model's ShowStatisticsEnabled.
    showStatistics_->setEnabled(false);
    connect(showStatistics_, &QAction::triggered, this, [this] { Run([this] { ShowStatistics(); }); });
    file->addSeparator();
    QMenu* reopen = file->addMenu(QStringLiteral("Reopen"));
    // The constructor finds this submenu by its object name to fill it with the recent files, so
    // the two names must stay equal.
    reopen->setObjectName(QStringLiteral("MRUFileList1"));
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mniExit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    QAction* find = tools->addAction(QStringLiteral("Find Symbol..."));
    find->setObjectName(QStringLiteral("mniFind"));
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(find, &QAction::triggered, this, [this] { Run([this] { OpenSearch(); }); });
    QAction* inspector = tools->addAction(QStringLiteral("Class Inspector..."));
    inspector->setObjectName(QStringLiteral("mniShowClassInspector"));
    connect(inspector, &QAction::triggered, this, [this] { Run([this] { OpenInspector(); }); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* topics = help->addAction(QStringLiteral("Help Topics"));
    topics->setObjectName(QStringLiteral("mniHelpTopics"));
    topics->setShortcut(QKeySequence(Qt::Key_F1));
    connect(topics, &QAction::triggered, this,
            [this] { Run([this] { OpenManualPage(programDirectory_, kManualBrowserPage); }); });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("mniAbout"));
    connect(about, &QAction::triggered, this, [this] { Run([] { ShowBrowserAbout(); }); });
}

void TBrowserMainWindow::MakeToolbar() {
    toolbar_ = new QToolBar(QStringLiteral("Main Toolbar"), this);
    toolbar_->setObjectName(QStringLiteral("MainToolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    const auto button = [this](const char* caption, const char* name, const char* hint, bool enabled) {
        QAction* action = toolbar_->addAction(BrowserCommandIcon(Q(caption)), Q(caption));
        action->setObjectName(Q(name));
        // Without a hint, Qt derives the tooltip from the action's text, so "Open" and "Inspect"
        // still show one.
        if (hint) action->setToolTip(Q(hint));
        action->setEnabled(enabled);
        return action;
    };
    QAction* open = button("Open", "cmdConnect", nullptr, true);
    connect(open, &QAction::triggered, this, [this] { Run([this] { OpenWithDialog(); }); });
    QAction* find = button("Find Symbol", "cmdFind", "Search for a symbol", true);
    connect(find, &QAction::triggered, this, [this] { Run([this] { OpenSearch(); }); });
    QAction* inspect = button("Inspect", "cmdInspect", nullptr, true);
    connect(inspect, &QAction::triggered, this, [this] { Run([this] { OpenInspector(); }); });
    statisticsButton_ =
        button("Statistics", "cmdStatistics", "Display some statistics for the loaded library/project", false);
    connect(statisticsButton_, &QAction::triggered, this, [this] { Run([this] { ShowStatistics(); }); });
    MakePictureMenu(button("Diagram", "cmdDiagram", "Some operations on the current inheritance diagram", true));
    toolbar_->addSeparator();
    toolbar_->addWidget(new QLabel(QStringLiteral(" Column Width  ")));
    columnWidth_ = new QLineEdit;
    columnWidth_->setObjectName(QStringLiteral("txtNumClassesColumns"));
    columnWidth_->setToolTip(QStringLiteral("Columnwidth"));
    columnWidth_->setFixedWidth(48);
    toolbar_->addWidget(columnWidth_);
    // The up-down control: only its arrows show.
    columnUpDown_ = new QSpinBox;
    columnUpDown_->setObjectName(QStringLiteral("udNumClassesColumns"));
    // Setting the range can move the value, so it is done before valueChanged is connected.
    columnUpDown_->setRange(kMinColumnWidthPosition, kMaxColumnWidthPosition);
    columnUpDown_->setSingleStep(10);
    columnUpDown_->setFixedWidth(22);
    columnUpDown_->setEnabled(false);
    toolbar_->addWidget(columnUpDown_);
    // textEdited reports typing but not setText. RefreshFromModel can therefore write the model's
    // text into the field without the change coming back here as a new edit.
    connect(columnWidth_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Run([this, text] { ColumnWidthEdited(text); }); });
    connect(columnUpDown_, &QSpinBox::valueChanged, this, [this](int value) {
        // A value the model already has is no change by the user and is dropped, as is anything
        // before Start.
        if (!started_ || value == model_.ColumnWidthPosition()) return;
        Run([this, value] {
            // setText does not emit textEdited, so the text is passed on by hand. An arrow click
            // from 120 to 130 writes "130" into the field and then takes the same path as typing
            // "130".
            columnWidth_->setText(QString::number(value));
            ColumnWidthEdited(columnWidth_->text());
        });
    });
    toolbar_->addSeparator();
    QAction* exit = button("Exit", "cmdExit", "Exit application", true);
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

// Makes the widget for one model list and routes its events to the navigation and the model. The
// widget keeps a reference to `list`, and it is entered in `lists_`, through which
// RefreshFromModel redraws it and ListWidget finds it; a list widget made elsewhere would miss
// both. The caller places the widget in a layout or tab, which then owns it.
TBrowserListWidget* TBrowserMainWindow::MakeList(TBrowserList& list, const char* hint) {
    auto* widget = new TBrowserListWidget(list);
    if (hint) widget->setToolTip(Q(hint));
    widget->onClick = [this](TBrowserListWidget& sender) {
        // By the time of the click the widget has stored the new row in the model list, so the
        // navigation can read the chosen item from the list itself.
        Run([this, &sender] { navigation_.ListClicked(sender.List()); });
    };
    widget->onDoubleClick = [this](TBrowserListWidget& sender) { Run([&sender] { sender.List().DoubleClick(); }); };
    widget->onKey = [this](TBrowserListWidget& sender, int key) {
        Run([this, &sender, key] { model_.ListKeyDown(sender.List(), key); });
    };
    // A right click selects the item under the mouse before the popup menu
    // opens, except in the lists the model leaves out.
    widget->onRightClick = [this](TBrowserListWidget& sender, int row) {
        Run([this, &sender, row] {
            TBrowserList& list = sender.List();
            // These lists keep their selection on a right click, and so does any list when the
            // click hits no item. The return leaves only the command; Run still refreshes.
            if (row < 0 || &list == &model_.lstInterfacesInUnit || &list == &model_.lstClasses ||
                &list == &model_.lstInterfaces)
                return;
            list.SetItemIndex(row);
        });
    };
    widget->onResize = [this](TBrowserListWidget& sender) {
        Guarded([this, &sender] {
            // The layout is done twice on purpose. The first call writes the new width and height
            // into the model list, so that Resized works with current sizes; the second lays the
            // items out with the column count the list has after Resized.
            sender.ApplyColumns();
            if (started_) model_.Resized();
            sender.ApplyColumns();
        });
    };
    lists_.push_back(widget);
    return widget;
}

QWidget* TBrowserMainWindow::MakeListPage(TBrowserList& list) { return Padded(MakeList(list)); }

QWidget* TBrowserMainWindow::MakeUnitsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* label = new QLabel(QStringLiteral("Units"));
    label->setObjectName(QStringLiteral("lblUnits"));
    layout->addWidget(label);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("UnitsSplitter"));
    splitter->addWidget(MakeList(model_.lstUnits, "Double click on a unit name"));

    // The order Properties, Methods, Events fixes the tab indexes 0, 1 and 2 that ApplyGlyphs
    // uses. The glyph given here is a start value, replaced at the first refresh.
    const auto memberTabs = [this](TBrowserList& properties, TBrowserList& methods, TBrowserList& events) {
        auto* tabs = new QTabWidget;
        tabs->addTab(MakeList(properties), BrowserTabGlyph(0), QStringLiteral("Properties"));
        tabs->addTab(MakeList(methods), BrowserTabGlyph(0), QStringLiteral("Methods"));
        tabs->addTab(MakeList(events), BrowserTabGlyph(0), QStringLiteral("Events"));
        return tabs;
    };
    const auto pane = [](QWidget* top, QWidget* bottom, const char* name) {
        auto* split = new QSplitter(Qt::Vertical);
        split->setObjectName(Q(name));
        split->addWidget(top);
        split->addWidget(bottom);
        // QSplitter shares out the room it has in proportion to these numbers: with 640 pixels for
        // the panes, the top gets about 240 and the bottom about 400.
        split->setSizes({120, 200});
        return split;
    };
    unitTabs_ = new QTabWidget;
    unitTabs_->setObjectName(QStringLiteral("UnitTabs"));
    classMemberTabs_ = memberTabs(model_.lstPropertiesInClass, model_.lstMethodsInClass, model_.lstEventsInClass);
    interfaceMemberTabs_ =
        memberTabs(model_.lstPropertiesInInterface, model_.lstMethodsInInterface, model_.lstEventsInInterface);
    unitTabs_->addTab(pane(MakeList(model_.lstClassesInUnit, "Double click on a class name"), classMemberTabs_,
                           "ClassSplitter"),
                      BrowserTabGlyph(0), QStringLiteral("Classes"));
    unitTabs_->addTab(pane(MakeList(model_.lstInterfacesInUnit, "Double click on an interface name"),
                           interfaceMemberTabs_, "InterfaceSplitter"),
                      BrowserTabGlyph(0), QStringLiteral("Interfaces"));
    unitTabs_->addTab(Padded(MakeList(model_.lstRoutinesInUnit, "Double click on a routine name")),
                      BrowserTabGlyph(0), QStringLiteral("Routines"));
    splitter->addWidget(unitTabs_);
    // The two widths add up to 714, the smallest default width the constructor gives the window; a
    // wider window shares them out in proportion.
    splitter->setSizes({175, 539});
    layout->addWidget(splitter, 1);
    return page;
}

QWidget* TBrowserMainWindow::MakeDiagramPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    zoom_ = new QComboBox;
    zoom_->setObjectName(QStringLiteral("cboZoom"));
    for (const char* item : {"25 %", "50 %", "75 %", "100 %", "150 %", "200 %"}) zoom_->addItem(Q(item));
    zoom_->setCurrentText(QStringLiteral("100 %"));
    // `activated` fires when the user picks an entry, not when code sets the text, so preselecting
    // "100 %" runs no command. The navigation gets the entry as shown, percent sign included, and
    // answers through the setZoom hook with a number.
    connect(zoom_, &QComboBox::activated, this, [this](int) {
        Run([this] { navigation_.ZoomChosen(zoom_->currentText().toStdString()); });
    });
    top->addWidget(zoom_);
    // Builds a framed row of radio buttons and returns its group through `group`, which the frame
    // owns. Ids follow the order of the captions from 0, and the button with id 0 starts checked,
    // so reordering captions changes both the meaning of the ids and the default.
    const auto radios = [&](const char* name, std::initializer_list<const char*> captions, QButtonGroup*& group) {
        auto* box = new QGroupBox;
        box->setObjectName(Q(name));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 0, 4, 0);
        group = new QButtonGroup(box);
        int id = 0;
        for (const char* caption : captions) {
            auto* radio = new QRadioButton(Q(caption));
            radio->setChecked(id == 0);
            group->addButton(radio, id++);
            row->addWidget(radio);
        }
        top->addWidget(box);
    };
    radios("rgrpTreeDirection", {"Horizontal", "Vertical"}, direction_);
    radios("rgpDiagramActor", {"Browse Mode", "\"Edit\" Mode"}, actor_);
    // Id 0 is "Horizontal", so the navigation receives true for horizontal and false for vertical.
    connect(direction_, &QButtonGroup::idClicked, this,
            [this](int id) { Run([this, id] { navigation_.TreeDirectionChosen(id == 0); }); });
    // The id is passed on as it is: 0 for "Browse Mode", 1 for "Edit" mode. It comes back through
    // the setEditActor hook as a bool.
    connect(actor_, &QButtonGroup::idClicked, this,
            [this](int id) { Run([this, id] { navigation_.DiagramActorChosen(id); }); });
    top->addStretch(1);
    layout->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("DiagramSplitter"));
    diagramTabs_ = new QTabWidget;
    diagramTabs_->setObjectName(QStringLiteral("DiagramTabs"));
    diagramTabs_->addTab(MakeList(model_.lstClasses, "Click or doubleclick on a class name"), BrowserTabGlyph(0),
                         QStringLiteral("Classes"));
    diagramTabs_->addTab(MakeList(model_.lstInterfaces, "Click or doubleclick on an interface name"),
                         BrowserTabGlyph(1), QStringLiteral("Interfaces"));
    // Connected after both tabs are in place, because QTabWidget also emits currentChanged when
    // its first tab is added. Index 1 is the "Interfaces" tab.
    connect(diagramTabs_, &QTabWidget::currentChanged, this,
            [this](int index) { Guarded([this, index] { navigation_.DiagramTabChosen(index == 1); }); });
    splitter->addWidget(diagramTabs_);

    // The diagram box in its white scroll box, and beside it, hidden, the
    // page control holding the painted view.
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    const auto whiteScroll = [](const char* name) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(Q(name));
        scroll->setBackgroundRole(QPalette::Base);
        // Both roles are made white: the scroll area paints itself with Base, while a child left
        // at its defaults paints with Window. The diagram's surroundings so stay white whatever
        // the desktop's colours are.
        QPalette white = scroll->palette();
        white.setColor(QPalette::Base, Qt::white);
        white.setColor(QPalette::Window, Qt::white);
        scroll->setPalette(white);
        return scroll;
    };
    QScrollArea* scroll = whiteScroll("ScrollBox1");
    scroll->setToolTip(QStringLiteral("Left click or right click on a node"));
    diagramBox_ = new TBrowserDiagramBoxWidget;
    diagramBox_->setObjectName(QStringLiteral("Q4DBox"));
    diagramBox_->PlaceIn(scroll);
    rightLayout->addWidget(scroll, 1);

    auto* hiddenPages = new QTabWidget;
    hiddenPages->setObjectName(QStringLiteral("PageControl2"));
    QScrollArea* viewScroll = whiteScroll("ScrollBox2");
    diagramView_ = new TBrowserDiagramWidget;
    diagramView_->setObjectName(QStringLiteral("PaintBox1"));
    diagramView_->SetHelpDisplayer(&help_);
    // The name is copied into the command, since handling the click may put another diagram into
    // this same view while the command is still running.
    diagramView_->onNodeClick = [this](const std::string& name, bool rightButton) {
        Run([this, name, rightButton] { navigation_.VisualDiagramNodeClick(name, rightButton); });
    };
    viewScroll->setWidget(diagramView_);
    hiddenPages->addTab(viewScroll, QStringLiteral("Painted view"));
    // A widget hidden explicitly stays hidden when its parent is shown. The painted view still
    // receives diagrams through the showInPaintedView hook.
    hiddenPages->setVisible(false);
    rightLayout->addWidget(hiddenPages);
    splitter->addWidget(right);
    splitter->setSizes({158, 556});
    layout->addWidget(splitter, 1);
    return page;
}

// Connects the model, the navigation and the diagram module to the widgets. Those classes call
// hooks and know nothing of the widgets behind them; each hook looks up its widget when it is
// called. The hooks capture this window, so they must not be called once its widgets are gone.
void TBrowserMainWindow::WireModel() {
    model_.Hooks.addRecentFile = [this](const std::string& file) { recent_.Add(file); };
    model_.Hooks.resetDiagramView = [this] { diagramView_->ShowDiagram(nullptr, nullptr); };
    navigation_.onDatabaseOpened = [this](const std::string& file) { helpTarget_.SetDatabaseFile(file); };
    navigation_.Hooks.showInDiagramBox = [this](TqsTreeDiagram& diagram, const std::string& name, bool horizontal) {
        diagramModule_.ShowTreeDiagram(&diagramBox_->Box(), &diagram, name, horizontal);
    };
    diagramModule_.ScrollToFocusedNode = [this](const TRect& rect) { diagramBox_->ScrollTo(rect); };
    navigation_.Hooks.showInPaintedView = [this](TqsTreeDiagram* diagram, TqsTreeDiagramNode* selected) {
        diagramView_->ShowDiagram(diagram, selected);
    };
    // Zoom and mode act on the box.
    navigation_.Hooks.setZoom = [this](int percent) { diagramBox_->Box().SetScale(percent); };
    navigation_.Hooks.setEditActor = [this](bool editMode) {
        // The cast gives both branches of the conditional one common type, a pointer to the base
        // class; without it, pointers to two different actor classes would not combine.
        diagramBox_->Box().SetActor(editMode ? static_cast<TDCActor*>(&diagramModule_.EditActor)
                                             : &diagramModule_.BrowseActor);
    };
    WireDiagramBox();
    // The text has to equal the tab's caption set in the constructor. ShowPage compares captions,
    // and after a renaming on one side it would return false and leave the page as it is.
    navigation_.Hooks.showUnitsPage = [this] { ShowPage(QStringLiteral("Units")); };
    navigation_.Hooks.showDiagramPage = [this] { ShowPage(QStringLiteral("Inheritance diagrams")); };
}

void TBrowserMainWindow::WireDiagramBox() {
    // The box as the diagram page holds it: white, sized to its content,
    // scale 100, no grid, no hints of items, the browse actor.
    TDCDiagramBox& box = diagramBox_->Box();
    // The data classes are registered before the box gets its style library and before any diagram
    // is shown in it.
    RegisterDiagramBoxClasses(box);
    box.DataClasses.RegisterDataClass(VertexDataClass());
    box.Library = &diagramModule_.Q4RB_InheritanceDiagramStyle;
    box.SetColor(kCanvasWhite);
    box.SetAutoSize(true);
    box.DataUpdate = duManual;
    // This matches the "100 %" preselected in the zoom combo. Setting the scale here does not move
    // the combo, so the two defaults must be changed together.
    box.SetScale(100);
    box.SetPrintScale(100);
    box.SetGridStep(50);
    box.DiagramHintPause = 1000;
    box.ShowDiagramHint = false;
    // The box receives a pointer to the window's own clipboard, as it does with the style library
    // and the actors of the diagram module; it must be gone before they are.
    box.Clipboard = &clipboard_;
    // Matches "Browse Mode", the radio button that MakeDiagramPage checks at the start.
    box.SetActor(&diagramModule_.BrowseActor);

    diagramModule_.Pictures = QtDiagramPictureMakers();
    diagramModule_.MainWindowDiagramBox = [this]() -> TDCDiagramBox* {
        return diagramBox_ != nullptr ? &diagramBox_->Box() : nullptr;
    };
    diagramModule_.ShowTopicOfDiagramNode = [this](const std::string& name) {
        navigation_.ShowTopicOfDiagramNode(name);
    };
    diagramModule_.ShowDiagramOfNode = [this](const std::string& name) {
        navigation_.ShowDiagramOfNode(name);
        // This callback does not pass through Run, so it redraws the window itself after the
        // navigation has changed the model.
        RefreshFromModel();
    };
    diagramModule_.SaveDialog.Execute = [this](TPictureSaveDialog& dialog) {
        // "Name (*.x)|*.x|..." becomes Qt's "Name (*.x);;...".
        const QStringList parts = QString::fromStdString(dialog.Filter).split(QLatin1Char('|'));
        QStringList filters;
        // Names stand at the even positions and patterns at the odd ones, so a step of 2 keeps the
        // names. "Bitmap (*.bmp)|*.bmp|Metafile (*.wmf)|*.wmf" splits into four parts and yields
        // two filters, which suffices because Qt reads the pattern from the brackets in the name.
        for (int i = 0; i < parts.size(); i += 2) filters << parts[i];
        // FilterIndex counts from 1: index 2 takes the second filter, at position 1. An index
        // outside the list gives an empty string, which preselects no filter of ours.
        QString selected = filters.value(dialog.FilterIndex - 1);
        const QString file = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(dialog.FileName),
                                                          filters.join(QStringLiteral(";;")), &selected);
        // An empty name means the user cancelled; the dialog record then keeps its old file name
        // and filter index.
        if (file.isEmpty()) return false;
        dialog.FileName = file.toStdString();
        // Turns the position back into a count from 1. A filter that is not found gives -1 + 1 =
        // 0.
        dialog.FilterIndex = static_cast<int>(filters.indexOf(selected)) + 1;
        return true;
    };
}

void TBrowserMainWindow::MakePictureMenu(QAction* button) {
    pictureMenu_ = new QMenu(this);
    pictureMenu_->setObjectName(QStringLiteral("popmQ4D"));
    // Adds one entry whose click runs a parameterless command of the diagram module. The command
    // is a member pointer, applied to `diagramModule_` at the click, and goes through Run like the
    // other commands of the window.
    const auto item = [this](QMenu* menu, const char* caption, const char* name, void (TdmQ4Diagram::*command)()) {
        QAction* action = menu->addAction(Q(caption));
        action->setObjectName(Q(name));
        connect(action, &QAction::triggered, this, [this, command] { Run([this, command] { (diagramModule_.*command)(); }); });
    };
    item(pictureMenu_, kDiagramSaveAsCaption, "mniSaveAs", &TdmQ4Diagram::DataModuleFormmniSaveAsClick);
    QMenu* copy = pictureMenu_->addMenu(Q(kDiagramCopyCaption));
    copy->setObjectName(QStringLiteral("mniCopyToClipboard"));
    item(copy, kDiagramCopyBitmapCaption, "mniCopyAsBitmap", &TdmQ4Diagram::DataModuleFormmniCopyAsBitmapClick);
    item(copy, kDiagramCopyMetafileCaption, "mniCopyAsMetafile", &TdmQ4Diagram::DataModuleFormmniCopyAsMetafileClick);
    item(copy, kDiagramCopyEnhMetafileCaption, "mniCopyAsEnhMetafile",
         &TdmQ4Diagram::DataModuleFormmniCopyAsEnhMetafileClick);
    // A click on the button drops the menu down.
    button->setMenu(pictureMenu_);
    // The toolbar creates the tool button when the action is added, so the action must be in the
    // toolbar already; MakeToolbar sees to that by passing the result of its `button` helper.
    if (auto* tool = qobject_cast<QToolButton*>(toolbar_->widgetForAction(button)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

void TBrowserMainWindow::WireWindows() {
    // The search dialog over the table-wide lists, with the lists' own
    // double clicks (the result list is their sender).
    searchDialog_.ShowLimit = 200;
    TBrowserMainWindowModel& m = model_;
    // The position is the search kind: entry i becomes both Sources[i] and the list behind
    // Events[i]. The order must follow the search's kinds, and a larger kSearchKindCount would
    // compile but leave null entries at the end.
    TBrowserList* const sources[kSearchKindCount] = {&m.lstAllRoutines,   &m.lstAllInterfaces, &m.lstAllTypes,
                                                     &m.lstAllClasses,    &m.lstAllProperties, &m.lstAllMethods,
                                                     &m.lstAllEvents};
    for (int i = 0; i < kSearchKindCount; ++i) {
        searchDialog_.Sources[i] = sources[i];
        TBrowserList* source = sources[i];
        // `source` is captured by value, since the loop variable is gone when the event runs. It
        // decides which handler applies, while `sender` is the list that holds the chosen item.
        // Classes and interfaces go to the navigation directly instead of through their lists'
        // double clicks.
        searchDialog_.Events[i] = [this, source](TBrowserList& sender) {
            if (source == &model_.lstAllClasses)
                navigation_.SearchDialogSelectClass(sender);
            else if (source == &model_.lstAllInterfaces)
                navigation_.SearchDialogSelectInterface(sender);
            else if (source->OnDoubleClick)
                source->OnDoubleClick(sender);
            RefreshFromModel();
        };
    }
    searchDialog_.showWindow = [this](TBrowserSearchModel& search) {
        // The window is made on the first search and used again while it exists. It gets a
        // reference to the search model, a member of this window.
        if (!searchWindow_) searchWindow_ = new TBrowserSearchWindow(search, this);
        searchWindow_->Refresh();
        searchWindow_->show();
        searchWindow_->raise();
        searchWindow_->activateWindow();
    };
    model_.Hooks.refreshSearch = [this] {
        // The search model is refreshed even when no window exists, as its call stands first in
        // the condition. The window is drawn again only when that call returns true.
        if (searchDialog_.Refresh() && searchWindow_) searchWindow_->Refresh();
    };
    model_.Hooks.setInspectorTable = [this](TL1OPascalSymbolTable* table) {
        // An open inspector must follow a change of the table, or it would go on showing the
        // previous database. One opened later fetches the table in OpenInspector.
        if (inspector_) inspector_->SetSymbolTable(table);
    };
    navigation_.Hooks.inspectorOpen = [this] { return !inspector_.isNull(); };
    navigation_.Hooks.inspectorSelect = [this](const std::string& name) {
        if (inspector_) inspector_->SelectClass(name);
    };
    // The statistics window is made now and keeps the last good figures.
    statistics_ = new TBrowserStatisticsWindow(this);
    model_.Hooks.computeStatistics = [this](const std::string& libraryName, TL1OPascalSymbolTable& table) {
        // The figures are computed when the model calls this hook, while the table is at hand.
        // ShowStatistics merely shows the window and needs no table.
        statistics_->ShowFigures(ComputeStatistics(libraryName, table));
    };
}

TBrowserSearchWindow* TBrowserMainWindow::OpenSearch() {
    // Execute reaches the window through the showWindow callback set in WireWindows, which creates
    // it if necessary; `searchWindow_` is therefore read after the call.
    searchDialog_.Execute();
    return searchWindow_;
}

TBrowserInspectorWindow* TBrowserMainWindow::OpenInspector() {
    if (!inspector_) {
        inspector_ = new TBrowserInspectorWindow(this);
        // Closing destroys the window, and the tracked pointer then becomes null. The
        // inspectorOpen hook relies on that, and the next call here builds a new inspector with
        // its callbacks wired again.
        inspector_->setAttribute(Qt::WA_DeleteOnClose);
        // The window-text colour on the window colour of edit controls.
        inspector_->SetTreeColours(palette().color(QPalette::Text), palette().color(QPalette::Base));
        inspector_->SetBlackOnWhiteVisible(false);
        TClassInspectorModel& inspector = inspector_->Model();
        inspector.OnSelectClass = [this](const std::string& name) {
            navigation_.InspectorSelectClass(name);
            // Selecting a class or showing a diagram changes what the main window displays, and
            // these callbacks do not come through Run, so they refresh it themselves. Showing a
            // member's topic does without.
            RefreshFromModel();
        };
        inspector.OnShowMemberTopic = [this](const std::string& owner, const std::string& member, int kind) {
            navigation_.InspectorShowMemberTopic(owner, member, kind);
        };
        inspector.OnShowDiagram = [this](const std::string& name) {
            navigation_.InspectorShowDiagram(name);
            RefreshFromModel();
        };
    }
    // Set on each call, so that a new inspector gets the current table before it is shown.
    inspector_->SetSymbolTable(browser_.GetSymbolTable());
    inspector_->show();
    inspector_->raise();
    return inspector_;
}

TBrowserInspectorWindow* TBrowserMainWindow::Inspector() const { return inspector_; }

TBrowserSearchWindow* TBrowserMainWindow::SearchWindow() const { return searchWindow_; }

TBrowserStatisticsWindow* TBrowserMainWindow::ShowStatistics() {
    statistics_->show();
    statistics_->raise();
    return statistics_;
}

void TBrowserMainWindow::InsertSeeTag(TBrowserList& list) {
    Run([this, &list] { seeTags_.Execute(list); });
}

void TBrowserMainWindow::Start() {
    // The model is started before `started_` is set, so a resize or activation event arriving in
    // between cannot reach a model that is not ready. After that the controls held back by the
    // constructor, the width arrows and file drops, are enabled and the window is drawn for the
    // first time.
    model_.Start();
    started_ = true;
    columnUpDown_->setEnabled(true);
    setAcceptDrops(true);
    RefreshFromModel();
}

bool TBrowserMainWindow::Connect(const std::string& fileName) {
    // Stays false when the command fails before the model has answered. The two guards are written
    // out instead of calling Run so that the result can be returned. Callers inside Run, such as
    // the recent files menu, refresh a second time, which does no harm because a refresh only
    // draws the model again.
    bool opened = false;
    Guarded([&] { opened = model_.Connect(fileName); });
    Guarded([this] { RefreshFromModel(); });
    return opened;
}

void TBrowserMainWindow::OpenWithDialog() {
    FileDialogRequest request;
    request.title = "Open";
    // A build writes ".q4r": the filter matches any case.
    request.filter = kBrowserOpenFilter;
    std::string fileName;
    if (UIHost().OpenFileDialog(request, fileName)) Connect(fileName);
}

void TBrowserMainWindow::ColumnWidthEdited(const QString& text) {
    if (!started_) return;
    model_.ColumnWidthTextChanged(text.toStdString());
}

void TBrowserMainWindow::DropFiles(const QStringList& files) {
    std::vector<std::string> names;
    for (const QString& file : files) names.push_back(file.toStdString());
    // `names` can be captured by reference because Run returns after the command has finished.
    Run([this, &names] { model_.FilesDropped(names); });
}

bool TBrowserMainWindow::ShowPage(const QString& caption) {
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->tabText(i) == caption) {
            pages_->setCurrentIndex(i);
            return true;
        }
    return false;
}

bool TBrowserMainWindow::ShowClassWithoutTopic(const std::string& name) {
    bool shown = false;
    Run([&] {
        // The name must be in the table-wide class list, otherwise the command ends here and the
        // method returns false. The selection in the diagram page's list is set along the way and
        // its result ignored; the navigation's answer decides.
        if (!SelectListItemByText(model_.lstAllClasses, name)) return;
        SelectListItemByText(model_.lstClasses, name);
        shown = navigation_.SelectClassByName(name, false, true, false, false);
    });
    return shown;
}

TBrowserListWidget* TBrowserMainWindow::ListWidget(const std::string& name) const {
    // A linear search by the model list's name, returning null when no widget shows such a list.
    // If two lists had the same name, the one made first would be found.
    for (TBrowserListWidget* widget : lists_)
        if (widget->List().Name() == name) return widget;
    return nullptr;
}

void TBrowserMainWindow::ApplyGlyphs() {
    // The indexes are those of the addTab calls in MakeUnitsPage: ClassMethods belongs to index 1
    // because "Methods" is added second. A tab inserted or moved there must be followed here, or
    // the glyphs land on the wrong tabs.
    const auto set = [this](QTabWidget* tabs, int index, TBrowserTab tab) {
        tabs->setTabIcon(index, BrowserTabGlyph(navigation_.TabGlyph(tab)));
    };
    set(unitTabs_, 0, TBrowserTab::Classes);
    set(unitTabs_, 1, TBrowserTab::Interfaces);
    set(unitTabs_, 2, TBrowserTab::Routines);
    set(classMemberTabs_, 0, TBrowserTab::ClassProperties);
    set(classMemberTabs_, 1, TBrowserTab::ClassMethods);
    set(classMemberTabs_, 2, TBrowserTab::ClassEvents);
    set(interfaceMemberTabs_, 0, TBrowserTab::InterfaceProperties);
    set(interfaceMemberTabs_, 1, TBrowserTab::InterfaceMethods);
    set(interfaceMemberTabs_, 2, TBrowserTab::InterfaceEvents);
}

// Writes the model's state into the widgets, whatever the last command changed, so commands need
// not tell what they touched. Nothing here may count as user input: the lists ignore row changes
// while they refresh, setText emits no textEdited, and the arrows' signals are blocked. Without
// that, a refresh would start new commands and these would refresh again.
void TBrowserMainWindow::RefreshFromModel() {
    setWindowTitle(BrowserWindowCaption(model_.Document().FileName()));
    for (TBrowserListWidget* widget : lists_) widget->Refresh();
    ApplyGlyphs();
    showStatistics_->setEnabled(model_.ShowStatisticsEnabled());
    statisticsButton_->setEnabled(model_.ShowStatisticsEnabled());
    if (searchWindow_) searchWindow_->Refresh();
    if (inspector_) inspector_->Refresh();
    // While the user is typing, the field keeps its text: after the "1" of "120" the refresh would
    // otherwise replace it with the model's text. A field that has been emptied is filled again
    // even with the focus in it.
    if (!columnWidth_->hasFocus() || columnWidth_->text().isEmpty())
        columnWidth_->setText(QString::fromStdString(model_.ColumnWidthText()));
    // Keeps setValue from reporting the model's own position as a click on the arrows. This also
    // covers a position outside the range, which setValue would clamp to a value different from
    // the model's.
    const QSignalBlocker block(columnUpDown_);
    columnUpDown_->setValue(model_.ColumnWidthPosition());
}

void TBrowserMainWindow::changeEvent(QEvent* event) {
    // ActivationChange arrives when the window gains activation and when it loses it; the
    // isActiveWindow test below picks the gain, when files may have changed while the user was
    // elsewhere.
    QMainWindow::changeEvent(event);
    // Not while a jump waits for the help file reader: the jump still uses
    // the database the reload would replace.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && started_ &&
        !(readerWait_ && readerWait_->Waiting()))
        Run([this] { model_.ApplicationActivate(); });
}

void TBrowserMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The resizes made by the constructor and the restored placement come before Start and are
    // skipped.
    if (started_) Run([this] { model_.Resized(); });
}

void TBrowserMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without acceptance here Qt would not deliver the drop. The test asks for URLs in general;
    // dropEvent sorts out the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TBrowserMainWindow::dropEvent(QDropEvent* event) {
    QStringList files;
    // Dropping one local file and one web address passes on the file alone. When nothing is local,
    // the model receives an empty list.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    event->acceptProposedAction();
    DropFiles(files);
}

void TBrowserMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event also comes when the window is shown again after being hidden. The correction is
    // made once, so a position the user has chosen since then is left alone.
    if (shown_) return;
    shown_ = true;
    // With its frame, the window restored still lies on the screen.
    KeepWindowOnScreen(*this);
}

void TBrowserMainWindow::closeEvent(QCloseEvent* event) {
    // The layout is stored while the window is still open with its final geometry. The Exit
    // commands call close() and so pass through here as well.
    SaveLayout();
    QMainWindow::closeEvent(event);
}

void TBrowserMainWindow::RestoreLayout() {
    // The placement is restored outside the try block and does not depend on the toolbar's entry
    // being present.
    RestoreWindowPlacement(*this, kBrowserPlacementKey);
    try {
        TL1Registry registry;
        // When the key or the value is missing, as on a first start, the toolbar stays where
        // MakeToolbar put it. The state is binary and is kept as Base64 text, because the registry
        // value is a string; SaveLayout encodes it the same way.
        if (registry.OpenKeyReadOnly(kBrowserToolbarsKey) && registry.ValueExists("State"))
            restoreState(QByteArray::fromBase64(QByteArray::fromStdString(registry.ReadString("State"))));
    } catch (const std::exception&) {
        // A damaged state leaves the toolbar where it is made.
    }
}

void TBrowserMainWindow::SaveLayout() {
    try {
        TL1Registry registry;
        if (registry.OpenKey(kBrowserToolbarsKey, true))
            registry.WriteString("State", saveState().toBase64().toStdString());
    } catch (const std::exception&) {
        // The layout is not worth an error at the program's end.
    }
    // Stands after the try block, so a failure to store the toolbar's state does not keep the
    // window's placement from being saved.
    SaveWindowPlacement(*this, kBrowserPlacementKey);
}

}  // namespace vessaro
