/*
 * Implements the collections of views and containers as typed faces over the untyped Items of
 * TqsQ4XCollection, and declares the manager that acts on them. Documents keep only their own
 * state: their Activate, Close, Save, SaveAs and changes of the modified flag arrive here as
 * Document_ calls. Opening runs the other way round, as the document collection calls
 * LoadDocumentIntoEditor and keeps the document only when that returns true.
 */
#pragma once
// Views, view containers and the document/view manager, which opens,
// activates, saves and closes documents and views and raises the document
// events.

#include <string>

#include "framework/application/document_interfaces.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

class TqsQ4XViews : public TqsQ4XCollection, public virtual IqsViews {
public:
    void Add(IntfPtr<IqsView> view) override;
    void Remove(IqsView* view) override { RemoveFirst(view); }
    IntfPtr<IqsView> GetItem(int index) override { return ItemAs<IqsView>(index); }
    int IndexOf(IqsView* view) override { return IndexOfInterface(&Items, view); }
    IntfPtr<IqsView> FindByID(int id) override;
    IntfPtr<IqsDocumentView> FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) override;
};

// One level above TqsQ4XViews: the items are containers, yet both look-ups return a view, not the
// container holding it.
class TqsQ4XViewContainers : public TqsQ4XCollection, public virtual IqsViewContainers {
public:
    void Add(IntfPtr<IqsViewContainer> container) override;
    void Remove(IqsViewContainer* container) override { RemoveFirst(container); }
    IntfPtr<IqsViewContainer> GetItem(int index) override { return ItemAs<IqsViewContainer>(index); }
    IntfPtr<IqsView> FindViewByID(int id) override;
    IntfPtr<IqsDocumentView> FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) override;
};

class TqsQ4XDocViewManager : public TqsQ4XObject, public virtual IqsDocViewManager {
public:
    TqsQ4XDocViewManager();

    // Hands out the manager's own collection, so a container added or removed through the result
    // changes what the manager works on.
    IntfPtr<IqsViewContainers> GetViewContainers() override { return viewContainers_; }
    bool LoadDocumentIntoEditor(IqsDocument* document, IqsAddIn* editorAddIn) override;
    // Takes plain views too, unlike View_Activate, which needs a document view. The option is a
    // SaveOption value, e.g. 2 to ask.
    void View_Close(IqsView* view, int saveOption) override;
    void View_Activate(IqsDocumentView* view) override;
    // TqsDocument calls this after storing the new flag, so GetModified already gives the new
    // value.
    void Document_ModifiedChanged(IqsDocument* document) override;
    // A Cancel in a save question stops silently, leaving the rest open.
    void ViewContainer_Close(IqsViewContainer* container, IInterface* sender, bool& canClose) override;
    // Saves to the name; the document keeps its own file name.
    void Document_Save(IqsDocument* document, const std::string& fileName, bool saveAs) override;
    void Document_Close(IqsDocument* document, int saveOption) override;
    void Document_activate(IqsDocument* document) override;

private:
    IntfPtr<IqsViewContainer> GetAppropriateViewContainer();
    IntfPtr<IqsViewContainer> ContainerOf(IqsView* view);
    IntfPtr<IqsDocumentView> RunningEditor(IqsDocument* document);
    void MaybeSave(IqsDocument* document, int saveOption);
    void CloseView(IqsView* view);

    IntfPtr<IqsViewContainers> viewContainers_;
};

}  // namespace vessaro
