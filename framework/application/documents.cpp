/*
 * Keeps the state of open documents and finds an editor for a file. A document works out the parts
 * of its path itself but hands activating, saving and closing to the application's document/view
 * manager. The collection creates a document, picks an editor add-in by score or takes the one
 * given, and has the manager load it; Load adds it to Items only on success. The application
 * object must therefore exist before documents are opened, modified, saved or closed.
 */
#include "framework/application/documents.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "framework/application/application_object.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/trace_section.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XApplication_Imp";
}

// The parent is the application's document collection, looked up at each call instead of stored;
// nil while there is no application.
IntfPtr<IInterface> TqsDocument::GetParent() {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    return app ? IntfPtr<IInterface>(app->GetDocuments().get()) : nullptr;
}

// The one place that writes the four path fields, which keeps them in step. For a file ending in
// ".TXT" the extension becomes "txt", so it can be compared without regard to case.
void TqsDocument::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    directory_ = ExtractFilePath(fileName);
    extension_ = AnsiLowerCase(ExtractFileExtOnly(fileName));
    name_ = ExtractFileNameOnly(fileName);
}

void TqsDocument::SetModified(bool modified) {
    if (modified == modified_) return;
    // Stored before the manager is told, so handlers read the new value, and a nested call with
    // the same value returns at the test above.
    modified_ = modified;
    TheApplication()->GetDocViewManager()->Document_ModifiedChanged(this);
}

void TqsDocument::Activate() { TheApplication()->GetDocViewManager()->Document_activate(this); }

void TqsDocument::Close(int saveOption) { TheApplication()->GetDocViewManager()->Document_Close(this, saveOption); }

// The flag true marks a save under a given name. fileName_ is not touched here, so a later Save
// still goes to the old path.
void TqsDocument::SaveAs(const std::string& fileName) {
    TheApplication()->GetDocViewManager()->Document_Save(this, fileName, true);
}

void TqsDocument::Save() { TheApplication()->GetDocViewManager()->Document_Save(this, fileName_, false); }

// Asks each installed editor for a score and loads the file into the winner. Returns nil when the
// category is missing, no editor qualifies or the manager refuses the document.
IntfPtr<IqsDocument> TqsQ4XDocuments::Open(const std::string& fileName, IqsAcceptFilter* filter) {
    TraceSection section("Finding editor to open: " + fileName);
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kDocumentEditorAddInsCategory);
    if (!category) {
        app->ReportBug("Unable to find AddIn Category for Document Editors", "IqsDocuments.Open");
        return nullptr;
    }
    IntfPtr<IqsDocument> document = app->CreateDocument();
    document->SetFileName(fileName);
    TqsQ4XApplication* appObject = TheApplicationObject();
    QS_ASSERT(appObject, kUnit);
    // File name and type must be set before the loop, because editors score the document object
    // and may look at either.
    document->SetDocType(appObject->GetDocType(fileName));

    IntfPtr<IqsAddIn> best;
    int bestScore = 0;
    IntfPtr<IqsAddIns> editors = category->GetAddIns();
    for (int i = 0; i < editors->GetCount(); ++i) {
        IntfPtr<IqsAddIn> addIn = editors->GetItem(i);
        QS_ASSERT(addIn && addIn->GetAddIn(), kUnit);
        auto* editor = dynamic_cast<IqsDocumentEditorAddIn*>(addIn->GetAddIn().get());
        if (!editor) {
            app->ReportBug("DocumentEditor AddIn's implementation isn't of correct interface", "IqsDocuments.Open");
            // One add-in of the wrong kind is reported and passed over, so the remaining editors
            // still get their chance.
            continue;
        }
        const int score = editor->GetEditScore(document.get());
        // Starting at 0 with a strict comparison rules out scores of 0 or less and lets the
        // earlier editor win a tie: scores 3, 7, 7 pick the second. The filter is asked only about
        // an editor that would take the lead, and a rejected one leaves bestScore alone, so here
        // the third would win if the second were refused.
        if (score > bestScore && (!filter || filter->Accepts(editor))) {
            best = addIn;
            bestScore = score;
        }
    }
    if (bestScore > 0) return Load(document, best.get());
    // A build's run-time database is shown by the browser, not edited.
    if (SameText(ExtractFileExt(fileName), ".q4r")) {
        UIHost().MessageBox(DialogKind::Information,
                            "There is no editor for the run-time database " + fileName +
                                ": browse it with Browse on its output (select the output in the project tree), or "
                                "open it in VessaroBrowser.",
                            DialogButtons::Ok);
        return nullptr;
    }
    UIHost().MessageBox(DialogKind::Information, "Sorry, no editor for: " + fileName, DialogButtons::Ok);
    return nullptr;
}

// Skips scoring and filter; the editor must not be null. The result is nil when the manager cannot
// load the document.
IntfPtr<IqsDocument> TqsQ4XDocuments::OpenInEditor(const std::string& fileName, IqsAddIn* editor) {
    QS_ASSERT(editor, kUnit);
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    IntfPtr<IqsDocument> document = app->CreateDocument();
    document->SetFileName(fileName);
    return Load(document, editor);
}

IntfPtr<IqsDocument> TqsQ4XDocuments::Load(IntfPtr<IqsDocument> document, IqsAddIn* editor) {
    if (!TheApplication()->GetDocViewManager()->LoadDocumentIntoEditor(document.get(), editor)) return nullptr;
    // Added after the load has succeeded, so a refused document leaves no entry behind and is
    // dropped with its last reference.
    Items.push_back(IntfPtr<IInterface>(document.get()));
    return document;
}

IntfPtr<IqsDocument> TqsQ4XDocuments::FindByFileName(const std::string& fileName, IqsAcceptFilter* filter) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsDocument> document = GetItem(i);
        // The filter gets the document here, whereas Open passes it the editor add-in. The first
        // match in list order wins.
        if (SameText(document->GetFileName(), fileName) && (!filter || filter->Accepts(document.get())))
            return document;
    }
    return nullptr;
}

void TqsQ4XDocuments::Remove(IqsDocument* document) {
    QS_ASSERT(document, kUnit);
    RemoveFirst(document);
}

bool TqsQ4XDocuments::AnyModified() {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItem(i)->GetModified()) return true;
    }
    return false;
}

void TqsQ4XDocuments::SaveAll(bool modifiedOnly) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsDocument> document = GetItem(i);
        // With modifiedOnly false, unmodified documents are saved as well.
        if (document->GetModified() || !modifiedOnly) document->Save();
    }
}

void TqsQ4XDocuments::CloseAll(int saveOption) {
    // Closing may take documents out of Items, so the loop runs downwards and tests the index
    // again. If closing index 2 of three also removes index 1, the count is 1: index 1 is skipped
    // and index 0 is still closed.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (i < GetCount()) GetItem(i)->Close(saveOption);
    }
}

// A view that is no document view gives nil, but a null view is a caller's error and trips the
// assertion.
IntfPtr<IqsDocument> DocumentOfView(IInterface* view) {
    QS_ASSERT(view, "QS_Q4XAddIn_Int");
    if (auto* documentView = dynamic_cast<IqsDocumentView*>(view)) return documentView->GetDocument();
    return nullptr;
}

}  // namespace vessaro
