/*
 * Keeps the view containers and their views, and carries out opening, activating, saving and
 * closing of documents on them. Loading finds or makes a container, has an editor add-in create
 * the editor, embeds it and ends in View_Activate, the common path that queries and notifies
 * listeners about the active document. Closing a master view goes through its document, which is
 * saved first and then removed, while another view is just taken out. The view lists are the
 * shared state: a view must be in its container's list before it is activated and while its
 * document is saved.
 */
#include "framework/application/doc_view_manager.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/ui_host.h"
#include "framework/application/application_object.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/event_services.h"
#include "framework/components/trace_section.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XApplication_Imp";
// Sent twice per switch by View_Activate: first as a query that can stop it, then as a
// notification once it is done.
constexpr std::int32_t kActiveDocumentSwitched = 1;
constexpr std::int32_t kDocumentModifiedSwitch = 2;

IntfPtr<IqsQ4XApplication> App() {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    return app;
}

}  // namespace

void TqsQ4XViews::Add(IntfPtr<IqsView> view) {
    QS_ASSERT(view, kUnit);
    // An ID of 0 means none yet; a view that arrives with its own ID keeps it.
    if (view->GetID() == 0) view->SetID(App()->GetNextID());
    Items.push_back(IntfPtr<IInterface>(view.get()));
}

IntfPtr<IqsView> TqsQ4XViews::FindByID(int id) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsView> view = GetItem(i);
        if (view->GetID() == id) return view;
    }
    return nullptr;
}

// Matches a document through its master view alone, so secondary views of the same file are passed
// over. The filter is asked last and sees just views that already match the name; a nil filter
// accepts the first of them.
IntfPtr<IqsDocumentView> TqsQ4XViews::FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsDocumentView> view = Supports<IqsDocumentView>(EntryAt(i));
        if (!view) continue;
        IntfPtr<IqsDocument> document = view->GetDocument();
        if (!document) continue;
        IntfPtr<IqsDocumentView> master = document->GetMasterView();
        // Compares implementors, not pointers, because one object can be reached through different
        // interface pointers.
        if (!master || master->GetImplementor() != view->GetImplementor()) continue;
        if (!SameText(document->GetFileName(), fileName)) continue;
        if (!filter || filter->Accepts(view.get())) return view;
    }
    return nullptr;
}

void TqsQ4XViewContainers::Add(IntfPtr<IqsViewContainer> container) {
    QS_ASSERT(container, kUnit);
    Items.push_back(IntfPtr<IInterface>(container.get()));
}

IntfPtr<IqsView> TqsQ4XViewContainers::FindViewByID(int id) {
    for (int i = 0; i < GetCount(); ++i) {
        if (IntfPtr<IqsView> view = GetItem(i)->GetViews()->FindByID(id)) return view;
    }
    return nullptr;
}

IntfPtr<IqsDocumentView> TqsQ4XViewContainers::FindDocumentView(const std::string& fileName,
                                                                IqsAcceptFilter* filter) {
    for (int i = 0; i < GetCount(); ++i) {
        if (IntfPtr<IqsDocumentView> view = GetItem(i)->GetViews()->FindDocumentView(fileName, filter)) return view;
    }
    return nullptr;
}

TqsQ4XDocViewManager::TqsQ4XDocViewManager() : viewContainers_(new TqsQ4XViewContainers) {}

// Reuses the first container if there is one, and otherwise has the first add-in of the
// view-container category make one. A missing category is reported as a bug, but an empty category
// just gives nil, which the caller must handle.
IntfPtr<IqsViewContainer> TqsQ4XDocViewManager::GetAppropriateViewContainer() {
    if (viewContainers_->GetCount() > 0) return viewContainers_->GetItem(0);
    IntfPtr<IqsQ4XApplication> app = App();
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kViewContainerAddInsCategory);
    if (!category) {
        app->ReportBug("No ViewContainer AddIn Category", "TqsQ4XDocViewManager.GetAppropriateViewContainer");
        return nullptr;
    }
    IntfPtr<IqsAddIn> addIn = category->GetFirstAddIn();
    if (!addIn) return nullptr;
    auto* containerAddIn = dynamic_cast<IqsViewContainerAddIn*>(addIn->GetAddIn().get());
    QS_ASSERT(containerAddIn, kUnit);
    IntfPtr<IqsViewContainer> container = containerAddIn->CreateViewContainer();
    QS_ASSERT(container, kUnit);
    // Set by hand because TqsQ4XViewContainers::Add, unlike the Add for views, assigns no ID.
    container->SetID(app->GetNextID());
    viewContainers_->Add(container);
    TqsQ4XApplication* appObject = TheApplicationObject();
    QS_ASSERT(appObject, kUnit);
    appObject->ShowView(container.get());
    return container;
}

bool TqsQ4XDocViewManager::LoadDocumentIntoEditor(IqsDocument* document, IqsAddIn* editorAddIn) {
    QS_ASSERT(document && editorAddIn && editorAddIn->GetAddIn(), kUnit);
    IntfPtr<IqsDocumentEditorAddIn> editorFactory = Supports<IqsDocumentEditorAddIn>(editorAddIn->GetAddIn().get());
    QS_ASSERT(editorFactory, kUnit);
    TraceSection section("LoadDocumentIntoEditor. Editor: " + editorAddIn->GetCaption());
    // Fetched before the document is touched or an editor is made, so a failure here leaves
    // nothing to undo.
    IntfPtr<IqsViewContainer> container = GetAppropriateViewContainer();
    if (!container) {
        UIHost().MessageBox(DialogKind::Error,
                            "Unable to start-up a ViewContainer, probably because no ViewContainers are loaded.",
                            DialogButtons::Ok);
        return false;
    }
    document->SetImageIndex(editorFactory->GetImageIndex(document));
    IntfPtr<IqsDocumentEditor> editor;
    {
        TraceSection creating("Creating DocumentEditor Implementation");
        editor = editorFactory->CreateEditor();
    }
    if (!editor) {
        App()->ReportAddInBug(editorAddIn, "Didn't create DocumentEditor", "");
        return false;
    }
    if (editorFactory->WantsMasterView(document)) {
        // A document has at most one master view. Loading it into a second editor that also wants
        // to be master fails here instead of replacing the first.
        QS_ASSERT(!document->GetMasterView(), kUnit);
        document->SetMasterView(editor);
    }
    {
        TraceSection loading("Loading document into editor");
        editor->LoadDocument(document);
    }
    {
        TraceSection docking("Docking Editor");
        container->Embed(editor.get());
    }
    // Must come before View_Activate, which finds the container by searching these lists and
    // asserts that it succeeds. Add also gives the editor its ID.
    container->GetViews()->Add(editor);
    View_Activate(editor.get());
    return true;
}

IntfPtr<IqsViewContainer> TqsQ4XDocViewManager::ContainerOf(IqsView* view) {
    for (int i = 0; i < viewContainers_->GetCount(); ++i) {
        IntfPtr<IqsViewContainer> container = viewContainers_->GetItem(i);
        if (container->GetViews()->IndexOf(view) != -1) return container;
    }
    return nullptr;
}

// A nil view is allowed and means that no document is active: listeners are still queried and
// notified, with a nil document, and no container is touched. CloseView relies on this when the
// last view has gone.
void TqsQ4XDocViewManager::View_Activate(IqsDocumentView* view) {
    bool handled = false;
    IntfPtr<IqsDocument> document = view ? view->GetDocument() : nullptr;
    IntfPtr<IqsEventServices> events = App()->GetEventServices();
    events->Query(kActiveDocumentSwitched, document.get(), 0, 0, handled);
    // A listener that sets handled refuses the switch, and this happens before the container
    // changes or the notification goes out.
    if (handled) AbortSilently();
    if (document) {
        IntfPtr<IqsViewContainer> container = ContainerOf(view);
        QS_ASSERT(container, kUnit);
        container->Activate(view);
        container->Show();
    }
    events->Notify(kActiveDocumentSwitched, document.get(), 0, 0);
}

// Searches the containers in order and returns the first editor showing the document, or nil.
// Views that are not document editors fail the cast and are skipped.
IntfPtr<IqsDocumentView> TqsQ4XDocViewManager::RunningEditor(IqsDocument* document) {
    QS_ASSERT(document, kUnit);
    for (int i = 0; i < viewContainers_->GetCount(); ++i) {
        IntfPtr<IqsViews> views = viewContainers_->GetItem(i)->GetViews();
        for (int j = 0; j < views->GetCount(); ++j) {
            IntfPtr<IqsView> view = views->GetItem(j);
            auto* editor = dynamic_cast<IqsDocumentEditor*>(view.get());
            if (editor && SameInterfaceObject(editor->GetDocument().get(), document))
                return IntfPtr<IqsDocumentView>(editor);
        }
    }
    return nullptr;
}

void TqsQ4XDocViewManager::Document_activate(IqsDocument* document) {
    QS_ASSERT(document, kUnit);
    IntfPtr<IqsDocumentView> editor = RunningEditor(document);
    IntfPtr<IqsDocumentView> master = document->GetMasterView();
    // If the document has a master, it must be the very editor the search found first; otherwise
    // the view lists and the document disagree.
    if (master) QS_ASSERT(master == editor, kUnit);
    if (!editor) ShowNotImplemented("Unsupported situation in Document_activate, primaryEditor=nil");
    View_Activate(editor.get());
}

// Returns nothing, so Document_Close carries on after both a yes and a no; an exception is what
// stops the closing. An unmodified document is neither saved nor asked about, whichever valid
// option is given.
void TqsQ4XDocViewManager::MaybeSave(IqsDocument* document, int saveOption) {
    switch (saveOption) {
        case soSave:
            if (document->GetModified()) document->Save();
            return;
        case soDontSave: return;
        case soAsk:
            if (!document->GetModified()) return;
            document->Activate();
            if (document->GetFileName().empty()) ShowNotImplemented("Prompting for filename for new document.");
            if (AskYesNoOrAbort("Save changes to " + document->GetFileName() + "?")) document->Save();
            return;
        default: throw Exception("Programmatic error: Undefined option given to Document_MaybeSave method.");
    }
}

void TqsQ4XDocViewManager::Document_Close(IqsDocument* document, int saveOption) {
    QS_ASSERT(document, kUnit);
    IntfPtr<IqsDocumentView> master = document->GetMasterView();
    if (!master) ShowNotImplemented("Non-MasterView documents not supported yet. (ViewManager.Document_Close");
    // Holds the document past its removal from the documents list, so that AfterClose still has an
    // object to run on.
    IntfPtr<IqsDocument> keep(document);
    // Saving has to precede CloseView, because Document_Save looks for the running editor in the
    // view lists that CloseView takes it out of.
    MaybeSave(document, saveOption);
    CloseView(master.get());
    document->SetMasterView(nullptr);
    IntfPtr<IqsDocuments> documents = App()->GetDocuments();
    const int before = documents->GetCount();
    documents->Remove(document);
    // Exactly one entry must have gone, for example from 3 documents to 2; a document that was not
    // listed fails here.
    QS_ASSERT(documents->GetCount() == before - 1, kUnit);
    document->AfterClose();
}

// Takes the view out without saving anything, so callers deal with unsaved changes first. The
// local reference keeps the view alive through both removals until ReleaseView has run.
void TqsQ4XDocViewManager::CloseView(IqsView* view) {
    QS_ASSERT(view, kUnit);
    IntfPtr<IqsView> keep(view);
    IntfPtr<IqsViewContainer> container = ContainerOf(view);
    QS_ASSERT(container, kUnit);
    container->GetViews()->Remove(view);
    container->Remove(view);
    if (auto* documentView = dynamic_cast<IqsDocumentView*>(view)) documentView->ReleaseView();
    // Passes activation to whatever view the container now reports as active.
    View_Activate(container->GetActiveView().get());
}

void TqsQ4XDocViewManager::View_Close(IqsView* view, int saveOption) {
    QS_ASSERT(view, kUnit);
    auto* documentView = dynamic_cast<IqsDocumentView*>(view);
    if (!documentView) ShowNotImplemented("View_Close: Not DocumentView");
    IntfPtr<IqsDocument> document = documentView->GetDocument();
    QS_ASSERT(document, kUnit);
    IntfPtr<IqsDocumentView> master = document->GetMasterView();
    if (!master) ShowNotImplemented("Non-mastered Documents not implemented yet. DocViewManager.View_Close");
    // Closing the master closes the whole document and honours saveOption. Any other view is just
    // removed and saveOption plays no part, since the document stays open in its master.
    if (master->GetImplementor() == documentView->GetImplementor())
        document->Close(saveOption);
    else
        CloseView(view);
}

void TqsQ4XDocViewManager::ViewContainer_Close(IqsViewContainer* container, IInterface*, bool&) {
    QS_ASSERT(container, kUnit);
    IntfPtr<IqsViewContainer> keep(container);
    IntfPtr<IqsViews> views = container->GetViews();
    for (int i = views->GetCount() - 1; i >= 0; --i) {
        // Closing one view may remove others too, so the index is tested again. With three views,
        // if closing index 2 leaves one, index 1 is skipped and index 0 is closed next.
        if (i < views->GetCount()) View_Close(views->GetItem(i).get(), soAsk);
    }
    // Done last because closing a view needs its container to be found in this list. An exception
    // from a view's closing leaves the container listed with its remaining views.
    viewContainers_->Remove(container);
}

void TqsQ4XDocViewManager::Document_Save(IqsDocument* document, const std::string& fileName, bool saveAs) {
    QS_ASSERT(document, kUnit);
    // A plain save must name the document's current file; a different name is accepted just with
    // saveAs.
    if (!saveAs) QS_ASSERT(fileName == document->GetFileName(), kUnit);
    IntfPtr<IqsDocumentView> editor = RunningEditor(document);
    if (!editor)
        throw Exception("Internal error: Unable to find running editor for " + document->GetFileName());
    editor->SaveDocument(document, fileName, saveAs);
    // Reached when the editor has returned normally, so a save that throws leaves the document
    // marked as modified.
    document->SetModified(false);
}

// Notifies without a query beforehand, so listeners learn of the change but get no chance to
// refuse it.
void TqsQ4XDocViewManager::Document_ModifiedChanged(IqsDocument* document) {
    QS_ASSERT(document, kUnit);
    App()->GetEventServices()->Notify(kDocumentModifiedSwitch, document, 0, 0);
}

}  // namespace vessaro
