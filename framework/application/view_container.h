#pragma once
// The tabbed view container: one tab per embedded document view, showing the
// active view's window and hiding the others, and the add-in through which
// the doc/view manager makes it. The tabs' state and the choice of the view
// that becomes active live here; a form (the window) draws them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/application/document_interfaces.h"
#include "framework/application/addins.h"
#include "framework/images/image_list_control.h"

namespace vessaro {

class TqsMultiDocContainer;

// The container's window. The container tells it what changed; it reads the
// tabs back from the container.
class ViewContainerForm {
public:
    virtual ~ViewContainerForm() = default;
    // The window; handed out as the container's control.
    virtual void* Control() = 0;
    // The tabs draw their images from this list from now on.
    virtual void GiveTabImages(ImageListControl* images) = 0;
    // A tab was added at the end; its view's control goes into the page.
    virtual void TabAdded(int index) = 0;
    virtual void TabDeleted(int index) = 0;
    virtual void TabSelected(int index) = 0;
    virtual void ControlVisible(void* control, bool visible) = 0;
    virtual void ShowForm() = 0;
};

// Makes the form of a new container; without one the container has no window.
using ViewContainerFormMaker = std::function<std::unique_ptr<ViewContainerForm>(TqsMultiDocContainer& container)>;
// nullptr goes back to containers without a window.
void InstallViewContainerForms(ViewContainerFormMaker maker);

class TqsMultiDocContainer : public TqsQ4XObject, public virtual IqsViewContainer {
public:
    static constexpr const char* kCaption = "Document Editors";

    // The application must be given.
    explicit TqsMultiDocContainer(IntfPtr<IqsQ4XApplication> application);
    ~TqsMultiDocContainer() override;

    IntfPtr<IInterface> GetParent() override { return application_; }
    IntfPtr<IqsQ4XApplication> GetApplication() override { return application_; }
    void* GetControl() override { return form_ ? form_->Control() : nullptr; }
    int GetID() override { return id_; }
    void SetID(int id) override { id_ = id; }
    // Adds a tab captioned with the view's document name; a view without a
    // document is reported as a bug and gets none. Does not activate it.
    void Embed(IqsView* view) override;
    // Deletes the view's tab; when it was active, the tab now at its index
    // (or the new last one) becomes active.
    void Remove(IqsView* view) override;
    IntfPtr<IqsDocumentView> GetActiveView() override { return activeView_; }
    // Shows the view's control, selects its tab and hides the control shown
    // before; nothing for a view without a tab.
    void Activate(IqsView* view) override;
    void Show() override;
    IntfPtr<IqsViews> GetViews() override { return views_; }

    int TabCount() const { return static_cast<int>(tabs_.size()); }
    IqsDocumentView* TabView(int index) const { return tabs_.at(static_cast<size_t>(index)).view.get(); }
    const std::string& TabCaption(int index) const { return tabs_.at(static_cast<size_t>(index)).caption; }
    // The image the tab shows; -1 for an index without a tab.
    int TabImage(int index) const;
    // -1 when no tab is selected.
    int SelectedTab() const { return selected_; }
    // -1 when the view has no tab.
    int IndexOf(IInterface* view) const;
    ImageListControl* TabImages() const { return tabImages_; }

    // The user chose the tab: the doc/view manager activates its view.
    void TabClicked(int index);
    // The user closes the window: the doc/view manager closes every view.
    void CloseQuery(bool& canClose);
    // The user closes the tab's view through the doc/view manager.
    void CloseTab(int index);

private:
    struct Tab {
        IntfPtr<IqsDocumentView> view;
        std::string caption;
        int image = -1;
    };
    void GiveTabImages();
    void RebuildTabImages();

    IntfPtr<IqsQ4XApplication> application_;
    IntfPtr<IqsViews> views_;
    IntfPtr<IqsDocumentView> activeView_;
    std::vector<Tab> tabs_;
    int selected_ = -1;
    int id_ = 0;
    ImageListControl* tabImages_ = nullptr;
    std::unique_ptr<ViewContainerForm> form_;
};

class TqsMultiDocContainerAddIn : public TqsAddInBase, public virtual IqsViewContainerAddIn {
public:
    TqsMultiDocContainerAddIn();
    // A new container for the program's application object.
    IntfPtr<IqsViewContainer> CreateViewContainer() override;
};

// Queues the container's add-in for the application object's auto-registration.
void QueueViewContainerAddIn();

}  // namespace vessaro
