// The tabbed view container and its add-in.

#include "framework/application/view_container.h"

#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/interface_list.h"
#include "framework/components/auto_registration.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

namespace {

const char* const kUnit = "F_MultiDocContainer";
// The application's image list of document kinds.
constexpr int kDocumentImagesList = 2;

// A static inside the function is created on first use, so a maker can be installed even while
// other files' statics are being initialised.
ViewContainerFormMaker& FormMaker() {
    static ViewContainerFormMaker maker;
    return maker;
}

}  // namespace

// Takes effect for containers made afterwards, as each makes its form in its constructor. An empty
// maker gives containers without a form.
void InstallViewContainerForms(ViewContainerFormMaker maker) { FormMaker() = std::move(maker); }

TqsMultiDocContainer::TqsMultiDocContainer(IntfPtr<IqsQ4XApplication> application)
    : application_(std::move(application)) {
    QS_ASSERT(application_, kUnit);
    views_ = application_->CreateViews();
    // form_ is still unset while the maker runs. Without a maker it stays null, and each use below
    // tests for that, so the tabs work without a form.
    if (FormMaker()) form_ = FormMaker()(*this);
}

TqsMultiDocContainer::~TqsMultiDocContainer() = default;

int TqsMultiDocContainer::TabImage(int index) const {
    if (index < 0 || index >= TabCount()) return -1;
    return tabs_[static_cast<size_t>(index)].image;
}

int TqsMultiDocContainer::IndexOf(IInterface* view) const {
    for (int i = 0; i < TabCount(); ++i) {
        // Compares objects, not pointer values, as one view can arrive through different
        // interfaces.
        if (SameInterfaceObject(tabs_[static_cast<size_t>(i)].view.get(), view)) return i;
    }
    return -1;
}

// Embed calls this each time, because the image list may be registered after the container is
// made; once it is found, later calls return at once.
void TqsMultiDocContainer::GiveTabImages() {
    if (tabImages_) return;
    IntfPtr<IqsImageLists> lists = application_->GetImageLists();
    IntfPtr<IqsImageList> list = lists ? lists->FindByID(kDocumentImagesList) : nullptr;
    if (!list || !list->GetImageList()) return;
    tabImages_ = list->GetImageList();
    if (form_) form_->GiveTabImages(tabImages_);
}

void TqsMultiDocContainer::Embed(IqsView* view) {
    GiveTabImages();
    IntfPtr<IqsDocument> document = DocumentOfView(view);
    if (!document) {
        application_->ReportBug("No document associated with view.", "Embed");
        return;
    }
    IntfPtr<IqsDocumentView> documentView = Supports<IqsDocumentView>(view);
    // The tab goes to the end with the document's name and image as they are now. It is not
    // selected: Activate does that.
    tabs_.push_back(Tab{documentView, document->GetName(), documentView->GetImageIndex()});
    if (form_) form_->TabAdded(TabCount() - 1);
}

void TqsMultiDocContainer::Activate(IqsView* view) {
    const int index = IndexOf(view);
    if (index == -1) return;
    // Read before activeView_ is replaced, as the old control is needed for hiding at the end.
    void* previous = activeView_ ? activeView_->GetControl() : nullptr;
    activeView_ = tabs_[static_cast<size_t>(index)].view;
    void* control = activeView_->GetControl();
    // The new control is shown before the old one is hidden, so the container does not stand empty
    // in between.
    if (form_) form_->ControlVisible(control, true);
    // Set before the form is told, so a form that asks the container back finds the new selection.
    selected_ = index;
    if (form_) form_->TabSelected(index);
    // Activating the active view again gives the same control twice; hiding it would undo the
    // showing above.
    if (previous && previous != control && form_) form_->ControlVisible(previous, false);
}

void TqsMultiDocContainer::RebuildTabImages() {
    for (Tab& tab : tabs_) tab.image = tab.view->GetImageIndex();
}

// Takes the view's tab away and, if it was the active one, activates a neighbour. The view must be
// in the container.
void TqsMultiDocContainer::Remove(IqsView* view) {
    QS_ASSERT(view, kUnit);
    const int index = IndexOf(view);
    QS_ASSERT(index != -1, kUnit);
    const bool wasActive = SameInterfaceObject(activeView_.get(), view);
    if (wasActive) QS_ASSERT(index == selected_, kUnit);
    tabs_.erase(tabs_.begin() + index);
    // Keeps the selection on the same tab: with [A, B, C] and C selected, removing A turns
    // selected_ from 2 to 1.
    if (selected_ > index) --selected_;
    if (form_) form_->TabDeleted(index);
    RebuildTabImages();
    if (!wasActive) return;
    // Cleared before the neighbour is activated, so Activate finds no previous control and does
    // not hide that of the removed view.
    activeView_.reset();
    if (tabs_.empty()) {
        selected_ = -1;
        return;
    }
    // The tab that moved into the gap is taken, or the last one: from [A, B, C], removing active B
    // activates C, removing active C activates B.
    Activate(tabs_[static_cast<size_t>(index < TabCount() ? index : TabCount() - 1)].view.get());
}

void TqsMultiDocContainer::Show() {
    if (form_) form_->ShowForm();
    QS_ASSERT(application_, kUnit);
    application_->ShowViewContainer(this);
}

void TqsMultiDocContainer::TabClicked(int index) {
    QS_ASSERT(index >= 0 && index < TabCount(), kUnit);
    // A click goes through the document view manager instead of calling Activate directly, so the
    // manager learns of the change.
    application_->GetDocViewManager()->View_Activate(TabView(index));
}

void TqsMultiDocContainer::CloseQuery(bool& canClose) {
    // Closing may release the last other reference to the container; this one keeps it alive until
    // the call returns.
    IntfPtr<IqsViewContainer> self(this);
    GetApplication()->GetDocViewManager()->ViewContainer_Close(this, nullptr, canClose);
}

void TqsMultiDocContainer::CloseTab(int index) {
    QS_ASSERT(index >= 0 && index < TabCount(), kUnit);
    // A counted copy, because closing may take the tab out of tabs_ while the view is still in
    // use.
    IntfPtr<IqsDocumentView> view = tabs_[static_cast<size_t>(index)].view;
    application_->GetDocViewManager()->View_Close(view.get(), soAsk);
}

TqsMultiDocContainerAddIn::TqsMultiDocContainerAddIn() {
    SetInfo(TGUID::Parse("{5B16C4A4-C338-11D2-956D-0080ADC83DCD}"), "BasicViewContainer", "Basic View Container",
            "Simple MultiViewContainer", "Orvikdata AS");
}

IntfPtr<IqsViewContainer> TqsMultiDocContainerAddIn::CreateViewContainer() {
    return IntfPtr<IqsViewContainer>(new TqsMultiDocContainer(TheQ4XApp()));
}

void QueueViewContainerAddIn() {
    AutoRegService().RegisterAddIn(kViewContainerAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)),
                                   false);
}

}  // namespace vessaro
