// The view container's window and the form the container talks to.

#include "framework/qt/view_container_window.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/qt/guard.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

// The cast neither checks nor adjusts the address, so the pointer must have been handed over as a
// QWidget. Null stays null.
QWidget* Widget(void* control) { return static_cast<QWidget*>(control); }

// The container owns its form; the form owns the window unless someone
// docked it (then the window dies with its new parent).
class TViewContainerForm final : public ViewContainerForm {
public:
    explicit TViewContainerForm(TqsMultiDocContainer& container) : window_(new TViewContainerWindow(container)) {}
    ~TViewContainerForm() override {
        // Already null when a parent the window was docked in has deleted it.
        if (!window_) return;
        // Comes first because the window outlives this form, either docked or until the loop runs
        // the deferred delete, and its idle and click handlers would otherwise still call the
        // container.
        window_->Detach();
        if (!window_->parent()) window_->deleteLater();
    }
    void* Control() override { return window_.data(); }
    void GiveTabImages(ImageListControl* images) override {
        if (window_) window_->GiveTabImages(images);
    }
    void TabAdded(int index) override {
        if (window_) window_->TabAdded(index);
    }
    void TabDeleted(int index) override {
        if (window_) window_->TabDeleted(index);
    }
    void TabSelected(int index) override {
        if (window_) window_->TabSelected(index);
    }
    void ControlVisible(void* control, bool visible) override {
        if (window_) window_->ControlVisible(Widget(control), visible);
    }
    void ShowForm() override {
        if (window_) window_->show();
    }

private:
    // Turns null by itself when the window is deleted elsewhere, which is why the forwarding
    // methods test it before use.
    QPointer<TViewContainerWindow> window_;
};

}  // namespace

TViewContainerWindow::TViewContainerWindow(TqsMultiDocContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container), tabs_(new QTabBar(this)), page_(new QWidget(this)) {
    setWindowTitle(QString::fromUtf8(TqsMultiDocContainer::kCaption));
    setObjectName(QStringLiteral("frmMultiDocContainer"));
    tabs_->setObjectName(QStringLiteral("TabControl1"));
    page_->setObjectName(QStringLiteral("Panel2"));
    tabs_->setTabsClosable(true);
    tabs_->setExpanding(false);
    tabs_->setDocumentMode(true);
    auto* pageLayout = new QGridLayout(page_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(page_, 1);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // The index is -1 when the bar has no current tab left. Changes made by TabAdded,
        // TabDeleted and TabSelected are signal-blocked and do not arrive here.
        if (index >= 0 && container_) Guarded([&] { container_->TabClicked(index); });
    });
    connect(tabs_, &QTabBar::tabCloseRequested, this,
            [this](int index) {
                // The bar only reports the click and removes nothing itself; the tab goes when the
                // container calls TabDeleted.
                if (container_) Guarded([&] { container_->CloseTab(index); });
            });
    // A document changes (and goes back to its saved text) in many ways: the
    // marks are brought up to date whenever the loop goes idle.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { MarkChangedTabs(); });
}

// Uses container_ unchecked, so it may run only while the window is attached. A tab without a view
// or document shows its plain caption; a modified document captioned "Report" gives "*Report".
QString TViewContainerWindow::TabText(int index) const {
    const QString caption = QString::fromStdString(container_->TabCaption(index));
    IqsDocumentView* view = container_->TabView(index);
    const IntfPtr<IqsDocument> document = view ? view->GetDocument() : nullptr;
    return document && document->GetModified() ? QStringLiteral("*") + caption : caption;
}

void TViewContainerWindow::MarkChangedTabs() {
    if (!container_) return;
    // Only indexes known to both sides are used: with 3 tabs in the bar and 2 in the container,
    // the loop ends after index 1.
    const int count = std::min(tabs_->count(), container_->TabCount());
    for (int i = 0; i < count; ++i) {
        const QString text = TabText(i);
        // This runs at every idle moment, so an unchanged text is not set again; doing so would
        // make the bar lay itself out and repaint each time.
        if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
    }
}

void TViewContainerWindow::SetTabIcon(int index) {
    const int image = container_ ? container_->TabImage(index) : -1;
    QPixmap picture = images_ ? PixmapOf(*images_, image) : QPixmap();
    // A missing picture sets an empty icon, which also removes one the tab had before.
    tabs_->setTabIcon(index, picture.isNull() ? QIcon() : QIcon(picture));
}

void TViewContainerWindow::GiveTabImages(ImageListControl* images) {
    // Only the pointer is kept, so the list must stay alive while tabs can still ask for icons.
    // Null clears the icons.
    images_ = images;
    for (int i = 0; i < tabs_->count(); ++i) SetTabIcon(i);
}

void TViewContainerWindow::TabAdded(int index) {
    // The first tab inserted becomes current and would signal a change; without the blocker the
    // container would take that for a user's click.
    const QSignalBlocker blocker(tabs_);
    tabs_->insertTab(index, TabText(index));
    SetTabIcon(index);
    if (QWidget* control = Widget(container_->TabView(index)->GetControl())) {
        // The views' controls share the one grid cell, and adding them makes the page their
        // parent. Each stays hidden until ControlVisible shows it, so that they do not cover one
        // another.
        static_cast<QGridLayout*>(page_->layout())->addWidget(control, 0, 0);
        control->hide();
    }
    // Inserting can shift the bar's current index, so it is set again from the container, where a
    // negative number means no selection.
    if (container_->SelectedTab() >= 0) tabs_->setCurrentIndex(container_->SelectedTab());
}

void TViewContainerWindow::TabDeleted(int index) {
    const QSignalBlocker blocker(tabs_);
    tabs_->removeTab(index);
    // Icons are looked up by index, and the tabs behind the removed one have moved down by one.
    // The blocker above keeps the bar's own choice of a new current tab from reaching the
    // container.
    for (int i = 0; i < tabs_->count(); ++i) SetTabIcon(i);
}

void TViewContainerWindow::TabSelected(int index) {
    // The container made this selection itself; unblocked, it would come back to it through
    // TabClicked.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(index);
}

void TViewContainerWindow::ControlVisible(QWidget* control, bool visible) {
    if (control) control->setVisible(visible);
}

void TViewContainerWindow::closeEvent(QCloseEvent* event) {
    // Stays true for a detached window, which has no one to ask and may close. By Qt's default an
    // accepted close only hides the window, so ShowForm can bring it back.
    bool canClose = true;
    if (container_) Guarded([&] { container_->CloseQuery(canClose); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

std::unique_ptr<ViewContainerForm> MakeViewContainerForm(TqsMultiDocContainer& container) {
    return std::make_unique<TViewContainerForm>(container);
}

}  // namespace vessaro
