// The XML editor's window, its actions, keys, dropped files and popup menu.

#include "editors/qt/xml_editor_window.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include "editors/qt/html_preview_viewers.h"
#include "editors/text/standard_controller.h"
#include "editors/text/text_editor_pictures.h"
#include "editors/xml/xml_memo_controller.h"
#include "foundation/host/dialogs.h"
#include "foundation/qt/guard.h"
#include "framework/application/manual_pages.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

// The values are the indexes that XMLEditorToolbarImage() passes to its drawing switch, from 0 for
// Refresh to 8 for Autoformat. Reordering or inserting a name here needs the same change there.
// The images for Close, Find and Replace are not in this list; they index the data module's image
// list.
enum ToolbarImage : int {
    kImageRefresh,
    kImageEdit,
    kImagePreview,
    kImageSpellCheck,
    kImageLiveSpell,
    kImageThesaurus,
    kImagePicklist,
    kImageInspect,
    kImageAutoformat,
};

// The view's form over the window; the window may go first (with its
// parent), the form then has no control.
class QtXMLEditorForm final : public XMLEditorForm {
public:
    explicit QtXMLEditorForm(TqsQ4RXMLEditor& view) : window_(new TfrmQ4RXMLEditor(view)) {}
    // The QPointer is null if a parent has already destroyed the window, and the delete then does
    // nothing.
    ~QtXMLEditorForm() override { delete window_.data(); }
    void* Control() override { return static_cast<QWidget*>(window_.data()); }
    // From here on most calls use the window without a check and need it alive; Control() and
    // ActionsChanged() also cope with its absence.
    TqsXMLSyntaxMemo& Memo() override { return window_->SyntaxMemo()->XMLMemo(); }
    TqsVirtualTreeview& Tree() override { return window_->Treeview()->Tree(); }
    void* InspectorParent() override { return window_->InspectorPanel(); }
    void SetColouring(IntfPtr<TqsScriptParser> parser) override { window_->SyntaxMemo()->SetColouring(parser); }
    IntfPtr<IqsXMLEditor_HTMLViewer> CreateHTMLViewer(int viewerType) override {
        return window_->CreateHTMLViewer(viewerType);
    }
    void ShowPanel(int mode) override { window_->ShowPanel(mode); }
    int FirstVisibleLine() override { return window_->SyntaxMemo()->firstVisibleLine(); }
    // From the left edge, unless the caret would be out of sight.
    void SetFirstVisibleLine(int line) override {
        TQtXMLSyntaxMemo* memo = window_->SyntaxMemo();
        memo->setFirstVisibleLine(line);
        memo->SendScintilla(QsciScintilla::SCI_SETXOFFSET, 0UL);
        // Has to be the last step: it may scroll sideways again for a caret far to the right, and
        // resetting the offset after it would hide that caret.
        memo->ScrollCaretIntoView();
    }
    XMLEditorFocus ActiveControl() override { return window_->ActiveControl(); }
    void FocusTree() override { window_->Treeview()->setFocus(); }
    void FocusMemo() override { window_->SyntaxMemo()->setFocus(); }
    void ActionsChanged() override {
        // A notice may still come after the window has been destroyed; it is then dropped.
        if (window_) window_->UpdateActions();
    }

private:
    QPointer<TfrmQ4RXMLEditor> window_;
};

}  // namespace

// The order matters: the widgets come first, then the actions, whose handlers and popup use the
// widgets, then the event filters, and last the first update of the actions.
TfrmQ4RXMLEditor::TfrmQ4RXMLEditor(TqsQ4RXMLEditor& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("frmQ4RXMLEditor"));
    setWindowTitle(QStringLiteral("Q4R-ML Editor"));

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* treePanel = new QWidget(split);
    treePanel->setObjectName(QStringLiteral("pnlTree"));
    tree_ = new TQtVirtualTreeview(treePanel);
    tree_->setObjectName(QStringLiteral("Treeview"));
    auto* treeLayout = new QVBoxLayout(treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(tree_);

    auto* right = new QWidget(split);
    toolbar_ = new QToolBar(right);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(16, 16));
    panels_ = new QStackedWidget(right);
    auto* textPanel = new QSplitter(Qt::Vertical, panels_);
    textPanel->setObjectName(QStringLiteral("pnlText"));
    memo_ = new TQtXMLSyntaxMemo(textPanel);
    memo_->setObjectName(QStringLiteral("SyntaxMemo"));
    memo_->setAcceptDrops(true);
    // In a scroll area the viewport is the widget under the mouse and receives the drag events, so
    // it must accept drops too. eventFilter() picks them up there.
    memo_->viewport()->setAcceptDrops(true);
    inspectorPanel_ = new QWidget(textPanel);
    inspectorPanel_->setObjectName(QStringLiteral("pnlInspector"));
    textPanel->addWidget(memo_);
    textPanel->addWidget(inspectorPanel_);
    // The indexes follow the addWidget() order above: text 0, inspector 1. Extra height is shared
    // three to one.
    textPanel->setStretchFactor(0, 3);
    textPanel->setStretchFactor(1, 1);
    htmlPanel_ = new QWidget(panels_);
    htmlPanel_->setObjectName(QStringLiteral("pnlHTML"));
    // Constructing the layout with the panel as parent installs it there. CreateHTMLViewer() later
    // adds the browser through htmlPanel_->layout(), so the panel must have one by then.
    new QVBoxLayout(htmlPanel_);
    htmlPanel_->layout()->setContentsMargins(0, 0, 0, 0);
    // The order sets the page numbers ShowPanel() uses: 0 for the text with its inspector, 1 for
    // the HTML preview.
    panels_->addWidget(textPanel);
    panels_->addWidget(htmlPanel_);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(toolbar_);
    rightLayout->addWidget(panels_);
    split->addWidget(treePanel);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    const QIcon none;
    const auto textImage = [](int index) {
        return QIcon(PixmapOf(TextEditorsDataModule().imgEditorCommand, index));
    };
    QAction* refresh = MakeAction("acRefreshTreeview", "Refresh", "Refresh Treeview",
                                  XMLEditorToolbarImage(kImageRefresh), {});
    QAction* preview = MakeAction("acHTMLPreview", "Preview", "Preview as HTML", XMLEditorToolbarImage(kImagePreview), {});
    QAction* edit = MakeAction("acEditView", "Edit", "Editor", XMLEditorToolbarImage(kImageEdit), {});
    QAction* spellCheck = MakeAction("acSpellCheck", "SpellCheck", "Spellcheck the current document",
                                     XMLEditorToolbarImage(kImageSpellCheck), {});
    QAction* liveSpell = MakeAction("acLiveSpell", "LiveSpell", "Spell checking while you type",
                                    XMLEditorToolbarImage(kImageLiveSpell), {});
    QAction* thesaurus = MakeAction("acThesaurus", "Invoke Thesaurus", "Invoke Thesaurus on current word",
                                    XMLEditorToolbarImage(kImageThesaurus), {});
    QAction* picklist = MakeAction("acElementPicklist", "Element Picklist",
                                   "Suggests element to insert at cursor position",
                                   XMLEditorToolbarImage(kImagePicklist), QKeySequence(QStringLiteral("Ctrl+Space")));
    QAction* inspect = MakeAction("acElementInspector", "Inspect Element (Ctrl + I)",
                                  "Edit attributes of nearest start-tag/element", XMLEditorToolbarImage(kImageInspect),
                                  {});
    QAction* close = MakeAction("acClose", "Close", "Close Current Document/Window", textImage(kImageClose),
                                QKeySequence(QStringLiteral("Ctrl+F4")));
    QAction* find = MakeAction("acFind", "Find...", "", textImage(kImageFind), QKeySequence(QStringLiteral("Ctrl+F")));
    QAction* replace =
        MakeAction("acReplace", "Replace...", "", textImage(kImageReplace), QKeySequence(QStringLiteral("Ctrl+R")));
    QAction* autoFormat = MakeAction(
        "acAutoFormat", "Autoformat",
        "Indents the text according to the element structure and normalizes case in tag and attribute names",
        XMLEditorToolbarImage(kImageAutoformat), {});
    QAction* spellOptions =
        MakeAction("acSpellcheckOptions", "Spellcheck Options...", "Invoke spellcheck options dialog", none, {});
    // F5 anywhere in the window previews the focused element.
    QAction* keyboardPreview = MakeAction("acKeyboardPreview", "Preview focused element", "", none,
                                          QKeySequence(Qt::Key_F5));

    edit->setCheckable(true);
    preview->setCheckable(true);
    liveSpell->setCheckable(true);
    // An action group is exclusive by default, so checking Edit unchecks Preview and the other way
    // round.
    auto* modes = new QActionGroup(this);
    modes->addAction(edit);
    modes->addAction(preview);
    // UpdateActions() leaves the checks alone while there is no presenter, so the start state is
    // set here. It matches the stack, which opens on its first page, the text.
    edit->setChecked(true);
    toolbar_->addAction(refresh);
    toolbar_->addSeparator();
    toolbar_->addAction(edit);
    toolbar_->addAction(preview);

    // The handlers ask the view for its presenter when they run and don't keep it, because it may
    // not have been made yet while the window is being built.
    connect(refresh, &QAction::triggered, this, [this] { Guarded([&] { view_.Presenter().RefreshTreeview(); }); });
    connect(preview, &QAction::triggered, this, [this] { Guarded([&] { view_.Presenter().Preview(); }); });
    connect(edit, &QAction::triggered, this,
            [this] { Guarded([&] { view_.Presenter().SetViewMode(kXMLEditorEditMode); }); });
    // The picklist (201), the inspector (200), Find and Replace go to the memo as command numbers,
    // not to the presenter. The numbers must agree with those the memo's HandleCommand() knows.
    connect(picklist, &QAction::triggered, this, [this] { Guarded([&] { memo_->Memo().HandleCommand(201); }); });
    connect(inspect, &QAction::triggered, this, [this] { Guarded([&] { memo_->Memo().HandleCommand(200); }); });
    connect(close, &QAction::triggered, this, [this] { Guarded([&] { view_.CloseWindow(); }); });
    connect(find, &QAction::triggered, this, [this] { Guarded([&] { memo_->Memo().HandleCommand(kMemoCommandFind); }); });
    connect(replace, &QAction::triggered, this,
            [this] { Guarded([&] { memo_->Memo().HandleCommand(kMemoCommandReplace); }); });
    connect(autoFormat, &QAction::triggered, this, [this] { Guarded([&] { view_.Presenter().AutoFormat(); }); });
    connect(keyboardPreview, &QAction::triggered, this, [this] { Guarded([&] { view_.Presenter().KeyboardPreview(); }); });
    connect(spellCheck, &QAction::triggered, this, [this] { Guarded([&] { view_.Presenter().CheckSpelling(); }); });
    connect(liveSpell, &QAction::triggered, this, [this, liveSpell] {
        Guarded([&] { view_.Presenter().ToggleLiveSpelling(); });
        // Qt has already flipped the check mark when triggered arrives, whatever came of the
        // toggle. Reading the state back from the memo makes the mark show what is really in
        // force.
        liveSpell->setChecked(memo_->Memo().LiveSpelling());
    });
    connect(thesaurus, &QAction::triggered, this, [this] { Guarded([&] { view_.Presenter().Thesaurus(); }); });
    connect(spellOptions, &QAction::triggered, this,
            [this] { Guarded([&] { view_.Presenter().ShowSpellOptions(); }); });

    // Looks the actions up by object name, so it must run after all of them are made.
    BuildPopup();
    // F1 where no element answers opens the manual's page of this editor.
    setProperty(kManualPageProperty, QString::fromLatin1(kManualXMLEditorPage));
    // A filter sees just the events of the object it is installed on. Keys are watched on the tree
    // and the memo, drags and drops on the memo's viewport, which is an object of its own.
    tree_->installEventFilter(this);
    memo_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    // If the view has no presenter yet this changes nothing, and the view's later notices bring
    // the actions up to date through ActionsChanged().
    UpdateActions();
}

QAction* TfrmQ4RXMLEditor::MakeAction(const char* name, const char* caption, const char* hint, const QIcon& icon,
                                      const QKeySequence& key) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    // An empty hint leaves Qt's default tooltip, which is made from the caption. The hint is read
    // here, so pass "" and not null.
    if (*hint) action->setToolTip(QString::fromUtf8(hint));
    if (!icon.isNull()) action->setIcon(icon);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // Keeps the key to this window and its children, so editors sharing one top-level window
        // don't compete for Ctrl+F or F5.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // Makes the shortcut live on the window even for actions that are in no toolbar or menu, such
    // as the F5 preview.
    addAction(action);
    return action;
}

QAction* TfrmQ4RXMLEditor::Action(const char* name) const {
    // MakeAction() makes the window the parent of its actions, so direct children are enough; the
    // popup's entries belong to the popup and are not found. An unknown name gives null, and the
    // callers here use the result unchecked, so the names must match exactly.
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TfrmQ4RXMLEditor::BuildPopup() {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu"));
    // Items with captions of their own, enabled and checked as their actions.
    const auto item = [this](const char* caption, const char* actionName, const char* shortcut = nullptr) {
        QAction* action = Action(actionName);
        QAction* entry = popup_->addAction(action->icon(), QString::fromUtf8(caption));
        if (shortcut) entry->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // The window's action already holds the same key, for instance Ctrl+F. Tying the entry's
        // shortcut to its own widget shows the key in the menu without making it ambiguous, in
        // which case Qt would run neither.
        entry->setShortcutContext(Qt::WidgetShortcut);
        entry->setCheckable(action->isCheckable());
        // Passes the click on to the real action, so the work stays in the constructor's handlers.
        // For a checkable action trigger() also flips its check, as a toolbar click would.
        connect(entry, &QAction::triggered, action, [action] { action->trigger(); });
        // The state is copied each time the menu is about to open, not followed in between. This
        // also corrects the entry's own check mark, which Qt flips on a click whether or not the
        // action ended up checked.
        connect(popup_, &QMenu::aboutToShow, entry, [entry, action] {
            entry->setEnabled(action->isEnabled());
            entry->setChecked(action->isChecked());
        });
    };
    item("Close", "acClose", "Ctrl+F4");
    popup_->addSeparator();
    item("Refresh Treeview", "acRefreshTreeview");
    item("HTML Preview", "acHTMLPreview");
    popup_->addSeparator();
    item("Autoformat", "acAutoFormat");
    popup_->addSeparator();
    item("Element Picklist", "acElementPicklist", "Ctrl+Space");
    item("Inspect Element", "acElementInspector", "Ctrl+I");
    popup_->addSeparator();
    item("Find...", "acFind", "Ctrl+F");
    item("Replace...", "acReplace", "Ctrl+R");
    popup_->addSeparator();
    item("SpellCheck", "acSpellCheck");
    item("LiveSpell", "acLiveSpell");
    item("Invoke Thesaurus", "acThesaurus");
    popup_->addSeparator();
    item("Spellcheck Options...", "acSpellcheckOptions");
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(memo_->mapToGlobal(at)); });
}

IntfPtr<IqsXMLEditor_HTMLViewer> TfrmQ4RXMLEditor::CreateHTMLViewer(int viewerType) {
    // The leading :: is needed: inside the class the plain name finds this member, which takes one
    // argument, and hides the function of the namespace.
    THTMLViewerCreation made = ::vessaro::CreateHTMLViewer(viewerType, htmlPanel_);
    // Not each viewer type need bring a browser widget. Without one, the panel and browser_ stay
    // as they were and just the viewer is returned.
    if (made.browser) {
        browser_ = made.browser;
        browser_->setObjectName(QStringLiteral("HTMLViewer"));
        htmlPanel_->layout()->addWidget(browser_);
        // A child added to a parent that is already visible stays hidden until it is shown.
        browser_->show();
    }
    return made.viewer;
}

// Any mode other than preview shows the text page.
void TfrmQ4RXMLEditor::ShowPanel(int mode) { panels_->setCurrentIndex(mode == kXMLEditorPreviewMode ? 1 : 0); }

XMLEditorFocus TfrmQ4RXMLEditor::ActiveControl() const {
    // This is the focus of the whole application. It is null when no widget has it and may lie in
    // another window; both cases end as Other.
    const QWidget* focused = QApplication::focusWidget();
    // The focus can sit on a widget inside the tree, such as an editor opened in it, so its
    // descendants count as the tree. The memo is treated the same way.
    if (focused && (focused == tree_ || tree_->isAncestorOf(focused))) return XMLEditorFocus::Tree;
    if (focused && (focused == memo_ || memo_->isAncestorOf(focused))) return XMLEditorFocus::Memo;
    return XMLEditorFocus::Other;
}

void TfrmQ4RXMLEditor::UpdateActions() {
    // The first notice comes before the view has made its logic.
    XMLEditorPresenter* presenter = view_.PresenterIfMade();
    if (!presenter) return;
    // Refresh is offered just while the tree is out of date.
    Action("acRefreshTreeview")->setEnabled(presenter->StaleTree());
    Action("acHTMLPreview")->setEnabled(presenter->CanPreview());
    // Sets the checks from the presenter's mode and not from the last click, so a click that did
    // not change the mode loses its mark at the next update.
    Action("acEditView")->setChecked(presenter->ViewMode() == kXMLEditorEditMode);
    Action("acHTMLPreview")->setChecked(presenter->ViewMode() == kXMLEditorPreviewMode);
}

// Returning true ends the event here; what is not handled goes to the base class and from there on
// to the watched widget.
bool TfrmQ4RXMLEditor::eventFilter(QObject* watched, QEvent* event) {
    // F1 in the tree is its element's help, not the window's Help Topics.
    if (event->type() == QEvent::ShortcutOverride && watched == tree_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && (watched == tree_ || watched == memo_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared for equality, so Ctrl+Shift+E is left to the widget.
        if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier) {
            Guarded([&] { view_.Presenter().SwitchFocus(); });
            return true;
        }
        // The memo answers F1 itself; in the tree it is the focused element's topic.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && watched == tree_) {
            Guarded([&] { view_.Presenter().ShowContextHelp(); });
            return true;
        }
    }
    if (watched == memo_->viewport() && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves both.
        // Both have to be accepted, or Qt would not deliver the drop.
        auto* drag = static_cast<QDropEvent*>(event);
        // Drags without URLs, such as plain text, pass on to the memo's own handling.
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (watched == memo_->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasUrls()) {
            std::vector<std::string> names;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
            const QPoint at = drop->position().toPoint();
            // The drop point is relative to the viewport, as Scintilla expects. It answers with
            // the nearest position in the document, counted in bytes and not in characters.
            const int position = static_cast<int>(
                memo_->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()),
                                     static_cast<long>(at.y())));
            Guarded([&] { view_.Presenter().DropFiles(names, position); });
            drop->acceptProposedAction();
            // Stops the event here, so the memo does not also insert the URLs as text.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::unique_ptr<XMLEditorForm> MakeXMLEditorWindow(TqsQ4RXMLEditor& view) {
    // The window is made without a parent and belongs to the returned form, which deletes it
    // unless a parent given to it later has done so first.
    return std::make_unique<QtXMLEditorForm>(view);
}

}  // namespace vessaro
