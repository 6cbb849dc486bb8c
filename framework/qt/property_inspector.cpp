// The property inspector window over its grid.

#include "framework/qt/property_inspector.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/readable_cells.h"
#include "foundation/qt/qt_text.h"
#include "framework/properties/property_system.h"

namespace vessaro {

namespace {

// Shows the rows of an InspectorGrid-like model, grid_, as a tree with a live editor widget in
// each value cell. PropertyInspector fills grid_ from the properties, and grid_ calls this view
// back through RowsChanged and RowTextChanged. In the other direction, editor signals and focus
// events go to grid_ by row number. Those numbers are fixed when the editors are made, so a change
// of rows needs a Rebuild, which makes them all anew. Programmatic updates run with signals
// blocked, so that they do not return as user input.
std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// The dynamic property that holds a widget's row number. One event filter serves all editors and
// finds the row by it; a widget without it yields an invalid value.
const char* const kRowProperty = "vessaroInspectorRow";

}  // namespace

// Shows the focused row's documentation below the grid.
class TqsPropertyInspector::DocumentationPane final : public TInterfacedObject,
                                                      public virtual IQ4XGUIItemDocumentationViewer {
public:
    explicit DocumentationPane(QTextBrowser* browser) : browser_(browser) {}
    void ShowDocumentation(IQ4XGUIItemDocumentation* documentation) override {
        // After Forget the pane can still be held by others, and calls to it then do nothing.
        if (!browser_) return;
        if (!documentation) {
            browser_->clear();
            return;
        }
        // Both texts go in with a single arg call, so a %2 inside the summary stays text and is
        // not replaced by the description.
        browser_->setHtml(QStringLiteral("<p><b>%1</b></p>%2")
                              .arg(Q(documentation->GetSummary()), Q(documentation->GetDescription())));
        // An enumeration's table bands its rows in light grey.
        MakeCellTextReadable(*browser_->document(), browser_->palette().color(QPalette::Text));
    }
    void ClearDocumentation() override { ShowDocumentation(nullptr); }
    // Must be called once the browser is deleted, because the pane is reference counted and may
    // outlive it.
    void Forget() { browser_ = nullptr; }

private:
    QTextBrowser* browser_;
};

TqsPropertyInspector::TqsPropertyInspector(QWidget* parent, IntfPtr<IQ4XPropertySystem> propertySystem)
    : QWidget(parent), inspector_(new PropertyInspector) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    rows_ = new QTreeWidget(splitter);
    rows_->setColumnCount(2);
    rows_->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    rows_->setRootIsDecorated(false);
    rows_->setAllColumnsShowFocus(true);
    rows_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    rows_->header()->setStretchLastSection(true);
    rows_->installEventFilter(this);
    documentation_ = new QTextBrowser(splitter);
    splitter->addWidget(rows_);
    splitter->addWidget(documentation_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);

    connect(rows_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // No current item is passed on as row -1.
        Guarded([&] { grid_.SetFocusedRow(item ? rows_->indexOfTopLevelItem(item) : -1); });
    });

    pane_ = IntfPtr<DocumentationPane>(new DocumentationPane(documentation_));
    grid_.SetView(this);
    inspector_->SetFolderDialog(&folderDialog_);
    inspector_->SetFileDialog(&fileDialog_);
    inspector_->SetDocumentationViewer(IntfPtr<IQ4XGUIItemDocumentationViewer>(pane_.get()));
    // Attaching comes last, when the view, the dialogs and the documentation viewer are in place
    // for whatever it reports. Without a property system from the caller the shared one is used.
    inspector_->Attach(&grid_, propertySystem ? propertySystem : ThePropertySystem());
}

TqsPropertyInspector::~TqsPropertyInspector() {
    // The editors' focus and editing signals must not reach a half-destroyed
    // inspector: they go first, while it is whole.
    rows_->removeEventFilter(this);
    // Deletes the splitter and with it the tree, the row editors and the browser.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // The entries now point at deleted widgets. They are dropped, the pane forgets its browser and
    // the grid loses its view before Detach, so that nothing Detach sets off can reach them.
    editors_.clear();
    pane_->Forget();
    grid_.SetView(nullptr);
    Guarded([this] { inspector_->Detach(); });
    inspector_->SetFolderDialog(nullptr);
    inspector_->SetFileDialog(nullptr);
    inspector_->SetDocumentationViewer(nullptr);
}

void TqsPropertyInspector::ShowProperties(IntfPtr<IQ4XTypedProperties> properties) {
    inspector_->ShowProperties(std::move(properties));
    // Draws at once instead of waiting for the timer. Rebuild also resets the pending flag, so a
    // timer already queued finds nothing to do.
    Rebuild();
}

void TqsPropertyInspector::RowsChanged() {
    // Rows are filled after they are added: draw them once the filling is done.
    if (rebuildPending_) return;
    rebuildPending_ = true;
    // The timer fires when control is back in the event loop, so ten rows added in one go cause
    // one rebuild. The flag is tested again because a direct Rebuild may have come in between.
    QTimer::singleShot(0, this, [this] {
        if (rebuildPending_) Rebuild();
    });
}

// While a rebuild is pending the row may have no editors yet. ShowRowText then ignores the call,
// and Rebuild reads the text later.
void TqsPropertyInspector::RowTextChanged(int row) { ShowRowText(row); }

void TqsPropertyInspector::Rebuild() {
    rebuildPending_ = false;
    // The old editors go later than their rows: they must not speak of rows
    // that are gone.
    for (const RowEditors& old : editors_) {
        // A row has just the editors of its kind; the other pointers are null and skipped.
        for (QWidget* editor : {static_cast<QWidget*>(old.line), static_cast<QWidget*>(old.check),
                                static_cast<QWidget*>(old.pick), static_cast<QWidget*>(old.button)}) {
            if (!editor) continue;
            editor->removeEventFilter(this);
            disconnect(editor, nullptr, this, nullptr);
        }
    }
    // Clearing the tree would otherwise report a null current item and set the grid's focused row
    // to -1, which is still needed at the end of this method.
    const QSignalBlocker blocker(rows_);
    rows_->clear();
    editors_.clear();
    for (int i = 0; i < grid_.RowCount(); ++i) {
        auto* item = new QTreeWidgetItem(rows_, {Q(grid_.Row(i).caption)});
        // Stored before ShowRowText, which looks the editors up by row. The position in editors_
        // is the row number.
        editors_.push_back(MakeEditors(i));
        // The tree takes ownership of the cell widget.
        rows_->setItemWidget(item, 1, editors_.back().cell);
        ShowRowText(i);
    }
    if (grid_.FocusedRow() >= 0) rows_->setCurrentItem(rows_->topLevelItem(grid_.FocusedRow()));
}

// Builds the editor widgets for the row's kind and connects them to the grid. The lambdas capture
// the row number and not the row, because references to rows and to the local editors would not
// outlast this call.
TqsPropertyInspector::RowEditors TqsPropertyInspector::MakeEditors(int row) {
    const InspectorRow& source = grid_.Row(row);
    RowEditors editors;
    auto makeLine = [&](QWidget* parent) {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // Decided when the line is built, so a change of isSecret_ shows at the next Rebuild.
        if (isSecret_) {
            const IntfPtr<IQ4XTypedProperty> property = inspector_->PropertyOfRow(row);
            if (property && isSecret_(property->GetName())) line->setEchoMode(QLineEdit::Password);
        }
        // textEdited comes from typing and not from setText. The row is focused first because
        // SetEditText takes no row number.
        connect(line, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            Guarded([&] {
                grid_.SetFocusedRow(row);
                grid_.SetEditText(ToUtf8(text));
            });
        });
        connect(line, &QLineEdit::editingFinished, this, [this, row] {
            Guarded([&] {
                // The signal can come from Enter or from loss of focus, when the grid may already
                // be on another row. Only an open edit of this very row is closed.
                if (grid_.Editing() && grid_.FocusedRow() == row) grid_.CloseEditor();
            });
        });
        WatchFocus(line, row);
        return line;
    };
    switch (source.kind) {
    case InspectorRowKind::Text:
        editors.line = makeLine(nullptr);
        editors.cell = editors.line;
        break;
    case InspectorRowKind::TextCheck:
        editors.check = new QCheckBox;
        connect(editors.check, &QCheckBox::toggled, this, [this, row](bool checked) {
            Guarded([&] {
                const InspectorRow& check = grid_.Row(row);
                // The row's text is the truth: it toggles only if the box disagrees with it. If
                // the text already equals checkedValue and the box becomes checked, nothing
                // happens.
                if (checked != (check.text == check.checkedValue)) grid_.ToggleCheck(row);
            });
        });
        WatchFocus(editors.check, row);
        editors.cell = editors.check;
        break;
    case InspectorRowKind::TextButton: {
        editors.cell = new QWidget;
        auto* layout = new QHBoxLayout(editors.cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        editors.line = makeLine(editors.cell);
        editors.button = new QToolButton(editors.cell);
        editors.button->setText(QStringLiteral("..."));
        // A click leaves the focus where it was, so pressing the button does not itself take it
        // from the line. The button therefore needs no focus watch and names its row in the call.
        editors.button->setFocusPolicy(Qt::NoFocus);
        connect(editors.button, &QToolButton::clicked, this, [this, row] { Guarded([&] { grid_.ClickButton(row); }); });
        layout->addWidget(editors.line, 1);
        layout->addWidget(editors.button);
        break;
    }
    case InspectorRowKind::TextPick:
        editors.pick = new QComboBox;
        for (const std::string& title : source.pickItems) editors.pick->addItem(Q(title));
        // Zero or less keeps Qt's own default.
        if (source.dropDownRows > 0) editors.pick->setMaxVisibleItems(source.dropDownRows);
        // activated comes from the user's choice and not from setCurrentIndex in ShowRowText.
        connect(editors.pick, &QComboBox::activated, this, [this, row](int index) {
            // The pick list is looked up when the signal comes, since the local editors are gone
            // by then.
            Guarded([&] { grid_.EditRow(row, ToUtf8(editors_.at(static_cast<size_t>(row)).pick->itemText(index))); });
        });
        WatchFocus(editors.pick, row);
        editors.cell = editors.pick;
        break;
    }
    editors.cell->setProperty(kRowProperty, row);
    return editors;
}

// Copies the row's text into whichever editor the row has. A row without editors is left alone.
void TqsPropertyInspector::ShowRowText(int row) {
    const RowEditors* editors = EditorsOf(row);
    if (!editors) return;
    const InspectorRow& source = grid_.Row(row);
    if (editors->line) {
        const QSignalBlocker blocker(editors->line);
        editors->line->setText(Q(source.text));
        // Makes a long value show its beginning.
        editors->line->setCursorPosition(0);
    }
    if (editors->check) {
        const QSignalBlocker blocker(editors->check);
        // Any text other than checkedValue shows as unchecked.
        editors->check->setChecked(source.text == source.checkedValue);
    }
    if (editors->pick) {
        const QSignalBlocker blocker(editors->pick);
        // The whole title must match, but case does not count. A text that is not among the titles
        // gives -1, which leaves nothing chosen.
        editors->pick->setCurrentIndex(editors->pick->findText(Q(source.text), Qt::MatchFixedString));
    }
}

void TqsPropertyInspector::WatchFocus(QWidget* editor, int row) {
    editor->setProperty(kRowProperty, row);
    editor->installEventFilter(this);
}

// Null for a row out of range. The pointer is into a vector and holds only until the next Rebuild.
const TqsPropertyInspector::RowEditors* TqsPropertyInspector::EditorsOf(int row) const {
    return row >= 0 && row < static_cast<int>(editors_.size()) ? &editors_[static_cast<size_t>(row)] : nullptr;
}

// Null if the row has no editors or its kind lacks this one; the same goes for the getters below.
QLineEdit* TqsPropertyInspector::LineEdit(int row) const { return EditorsOf(row) ? EditorsOf(row)->line : nullptr; }
QCheckBox* TqsPropertyInspector::CheckBox(int row) const { return EditorsOf(row) ? EditorsOf(row)->check : nullptr; }
QComboBox* TqsPropertyInspector::PickList(int row) const { return EditorsOf(row) ? EditorsOf(row)->pick : nullptr; }
QToolButton* TqsPropertyInspector::Button(int row) const { return EditorsOf(row) ? EditorsOf(row)->button : nullptr; }

bool TqsPropertyInspector::eventFilter(QObject* watched, QEvent* event) {
    // F1 in the grid or a row's editor is the focused property's help. The
    // key is claimed before the window's shortcuts see it, so no other F1
    // (the main window's Help Topics) makes it ambiguous.
    const bool ours = watched == rows_ || watched->property(kRowProperty).isValid();
    if (ours && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare key counts; Shift+F1 and the like go on to the normal handling.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            // An accepted ShortcutOverride makes Qt send the key as an ordinary KeyPress. Help is
            // shown for that second event alone, so one press opens it once.
            if (event->type() == QEvent::KeyPress) Guarded([this] { inspector_->ShowContextHelp(); });
            return true;
        }
    }
    // Keys typed into a row's editor are the editor's; only keys of the grid
    // itself count.
    if (watched == rows_ && event->type() == QEvent::KeyPress && rows_->hasFocus()) {
        // The key is not consumed: the tree still gets it below, for moving between rows.
        Guarded([this] { grid_.PressKey(); });
    } else if (event->type() == QEvent::FocusIn && watched != rows_) {
        const QVariant row = watched->property(kRowProperty);
        if (row.isValid()) {
            Guarded([&] { grid_.SetFocusedRow(row.toInt()); });
            // The grid was told of the row just above, so the tree follows silently and does not
            // report it a second time.
            const QSignalBlocker blocker(rows_);
            rows_->setCurrentItem(rows_->topLevelItem(row.toInt()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vessaro
