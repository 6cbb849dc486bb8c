// The element pick list's popup window.

#include "editors/qt/element_picker_window.h"

#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editors/schemas/schema_image_lists.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "framework/qt/image_list_pixmaps.h"
#include "platform/form_placement.h"

namespace vessaro {

namespace {

// The window as the placement routines see it.
class PlaceableWidget : public PlaceableForm {
public:
    // Keeps a reference to the widget, so the adapter must not outlive it. Each setter passes the
    // current value of the other coordinate or dimension, because Qt sets them in pairs.
    explicit PlaceableWidget(QWidget& widget) : widget_(widget) {}
    int Left() const override { return widget_.x(); }
    int Top() const override { return widget_.y(); }
    int Width() const override { return widget_.width(); }
    int Height() const override { return widget_.height(); }
    void SetLeft(int value) override { widget_.move(value, widget_.y()); }
    void SetTop(int value) override { widget_.move(widget_.x(), value); }
    void SetWidth(int value) override { widget_.resize(value, widget_.height()); }
    void SetHeight(int value) override { widget_.resize(widget_.width(), value); }
    void SetBounds(int left, int top, int width, int height) override {
        widget_.setGeometry(left, top, width, height);
    }
    // The popup is treated as never maximized, so requests to maximize it are ignored.
    bool Maximized() const override { return false; }
    void SetMaximized(bool) override {}
    int ScreenWidth() const override { return Screen()->geometry().width(); }
    int ScreenHeight() const override { return Screen()->geometry().height(); }
    TRect WorkArea() const override {
        const QRect area = Screen()->availableGeometry();
        // QRect's right and bottom are the last pixels inside the area, while this rectangle ends
        // one past them. An area starting at 0 and 1920 wide has right() 1919, which becomes 1920
        // here.
        return {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    }

private:
    // Falls back to the primary screen when the widget reports none, since the callers use the
    // result without a check.
    QScreen* Screen() const { return widget_.screen() ? widget_.screen() : QGuiApplication::primaryScreen(); }
    QWidget& widget_;
};

}  // namespace

// Sets up a frameless popup holding a two-column grid, and passes focus moves and keys to the
// presenter, which holds the list and its logic. The presenter is kept by reference and must
// outlive the window. The window registers as its view last, once the grid can be filled.
TfrmElementPicker_DXGrid::TfrmElementPicker_DXGrid(TqsElementPickListPresenter& presenter)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), presenter_(presenter), grid_(new QTreeWidget(this)) {
    setObjectName("frmElementPicker");
    resize(360, 215);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->setObjectName("grid");
    grid_->setColumnCount(2);
    grid_->setHeaderLabels({"Element", "Description"});
    grid_->setRootIsDecorated(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setAllColumnsShowFocus(true);
    grid_->setWordWrap(true);
    grid_->setStyleSheet(
        "QTreeWidget::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; }"
        "QTreeWidget::item:selected { background: #3875d7; color: white; }");
    // The filter sees keys before the tree does, so typed letters go to the presenter and not to
    // the tree's own keyboard search.
    grid_->installEventFilter(this);
    connect(grid_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) presenter_.FocusRow(grid_->indexOfTopLevelItem(item));
    });
    presenter_.SetView(this);
}

// Clears the view so that the presenter does not call a destroyed window.
TfrmElementPicker_DXGrid::~TfrmElementPicker_DXGrid() { presenter_.SetView(nullptr); }

void TfrmElementPicker_DXGrid::Refresh() {
    // Without the blocker, selecting the focused row below would report it back to the presenter
    // as a move by the user.
    const QSignalBlocker blocker(grid_);
    grid_->headerItem()->setText(0, Q(presenter_.Caption()));
    // Rows are built anew only when their number changes; otherwise just the header and the
    // focused row are updated.
    if (grid_->topLevelItemCount() != static_cast<int>(presenter_.Rows().size())) {
        grid_->clear();
        const IntfPtr<IqsXMLEditor_SchemaImageList>& images = presenter_.ImageList();
        // Icons are optional: with no image list, or a negative index for a row, the item shows
        // its text alone.
        const ImageListControl* control = images ? images->GetImageList() : nullptr;
        for (const PickListRow& row : presenter_.Rows()) {
            auto* item = new QTreeWidgetItem({Q(row.element), Q(row.description)});
            if (control && row.imageIndex >= 0) item->setIcon(0, QIcon(PixmapOf(*control, row.imageIndex)));
            grid_->addTopLevelItem(item);
        }
        // Whole names; descriptions only when the schema's documentation
        // gives any, in the room that is left.
        const bool described = std::any_of(presenter_.Rows().begin(), presenter_.Rows().end(),
                                           [](const PickListRow& row) { return !row.description.empty(); });
        grid_->setColumnHidden(1, !described);
        grid_->resizeColumnToContents(0);
    }
    // topLevelItem gives null for an index out of range, so a focused row of -1 or an empty list
    // leaves the selection untouched.
    if (QTreeWidgetItem* item = grid_->topLevelItem(presenter_.FocusedRow())) {
        grid_->setCurrentItem(item);
        grid_->scrollToItem(item);
    }
}

void TfrmElementPicker_DXGrid::ShowAt(TPoint screenPoint, int lineHeight) {
    // Emptying the grid first makes Refresh rebuild it. A new list of the same length, say five
    // elements after another five, would otherwise keep the old rows.
    grid_->clear();
    Refresh();
    PlaceableWidget placeable(*this);
    // Placed while still hidden, so the popup does not appear at its old position and then jump.
    PlaceFormNearPoint(placeable, screenPoint, lineHeight);
    show();
    raise();
    activateWindow();
    grid_->setFocus(Qt::PopupFocusReason);
}

// hide() delivers hideEvent before it returns, so the flag needs to be set only around this call.
// It tells hideEvent that the program, not a click elsewhere, closed the window.
void TfrmElementPicker_DXGrid::HideWindow() {
    hiding_ = true;
    hide();
    hiding_ = false;
}

void TfrmElementPicker_DXGrid::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closed from outside (a click elsewhere): the pick list is deactivated.
    if (!hiding_) Guarded([this] { presenter_.Deactivate(); });
}

bool TfrmElementPicker_DXGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the grid are handled here; other events take the default path.
    if (watched != grid_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Backspace: Guarded([this] { presenter_.KeyDown(PickListKey::Backspace); }); return true;
        case Qt::Key_Escape: Guarded([this] { presenter_.KeyDown(PickListKey::Escape); }); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: Guarded([this] { presenter_.KeyDown(PickListKey::Enter); }); return true;
        default: break;
    }
    const QString text = key->text();
    // The limit of 128 is checked before the cast to char, so no character is cut short: "a" (97)
    // is passed on, while "é" (233) is left to the grid. Keys that give no text or several
    // characters are left to it too.
    if (text.size() == 1 && text[0].unicode() < 128 && (text[0].isLetterOrNumber() || text[0] == '*')) {
        const char c = static_cast<char>(text[0].unicode());
        Guarded([this, c] { presenter_.KeyPress(c); });
        return true;
    }
    return QWidget::eventFilter(watched, event);  // arrows and paging move the focus
}

namespace {

// Makes the window on first use, then shows the list.
class TqsQtElementPicker : public TInterfacedObject, public virtual IqsXMLElementPicker {
public:
    void ShowPicker(IntfPtr<IqsXMLTextEditorAndDriver> pair, const ElementTypeList& list,
                    IntfPtr<IqsXMLElementPickerCallback> callback, IntfPtr<IqsXMLEditor_SchemaImageList> imageList,
                    TPoint screenPoint, int lineHeight) override {
        // Called for its side effect: the window must exist and be registered as the presenter's
        // view before the shared picker shows the list.
        ElementPickerWindow();
        QtElementPicker()->ShowPicker(std::move(pair), list, std::move(callback), std::move(imageList), screenPoint,
                                      lineHeight);
    }
};

}  // namespace

// Each call makes a new wrapper, but the wrappers all pass their work to the one picker that
// QtElementPicker holds.
IntfPtr<IqsXMLElementPicker> ElementPickerWithWindow() { return MakeInterface<TqsQtElementPicker>(); }

// Created on the first call and then kept for the rest of the program, which keeps the presenter
// alive for the window that refers to it.
IntfPtr<TqsElementPicker> QtElementPicker() {
    static const IntfPtr<TqsElementPicker> picker = MakeInterface<TqsElementPicker>();
    return picker;
}

namespace {

// Returns a reference to the pointer itself, so creating and releasing the window work on the same
// slot.
TfrmElementPicker_DXGrid*& PickerWindow() {
    static TfrmElementPicker_DXGrid* window = nullptr;
    return window;
}

}  // namespace

TfrmElementPicker_DXGrid& ElementPickerWindow() {
    if (!PickerWindow()) {
        PickerWindow() = new TfrmElementPicker_DXGrid(QtElementPicker()->Presenter());
        // A widget must not outlive the application object, so the window is deleted when the
        // application is about to quit, not left to the end of the process.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { ReleaseElementPickerWindow(); });
    }
    return *PickerWindow();
}

// Harmless when no window exists, as deleting null does nothing. Resetting the pointer lets a
// later ElementPickerWindow call build a new window and not return a dangling one.
void ReleaseElementPickerWindow() {
    delete PickerWindow();
    PickerWindow() = nullptr;
}

}  // namespace vessaro
