// The main window's commands and the closing step.

#include "mainwindow/actions/main_actions.h"

#include "foundation/base/errors.h"
#include "foundation/base/ansi_text.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"
#include "framework/application/document_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_objects.h"
#include "mainwindow/main_window_controller.h"

namespace vessaro {

namespace {

// Fills a table of named actions once, from the constructor, and gives them callbacks to run and
// to refresh their state. Callbacks that need the window, a document or the application look it up
// when they run, so the table can be built before SetWindow is called. UpdateAll refreshes the
// table, while Find and Get look an action up by name. Exit and CloseStep share SaveAndCloseAll,
// and exitConfirmed_ carries from one to the other that the question has been answered.
const char* const kUnit = "D_MainActions";

// Null without an application, so callers test the result before using it.
IntfPtr<IqsDocuments> Documents() {
    const IntfPtr<IqsQ4XApplication>& application = TheQ4XApp();
    return application ? application->GetDocuments() : nullptr;
}

IntfPtr<IqsDocument> ActiveDocument() {
    const IntfPtr<IqsQ4XApplication>& application = TheQ4XApp();
    return application ? application->GetActiveDocument() : nullptr;
}

}  // namespace

// False tells the caller that nothing ran, as for acViewProjectConfig, which is defined without a
// callback.
bool TMainAction::Execute() {
    if (!onExecute) return false;
    onExecute();
    return true;
}

// Without an update callback the enabled state stays as it was last set, and the result is false.
bool TMainAction::Update() {
    if (!onUpdate) return false;
    onUpdate(*this);
    return true;
}

TdmMainActions::TdmMainActions() { Define(); }

// The vector holds pointers, so the returned reference stays good when later additions make the
// vector grow. Define relies on this while it keeps references to several actions.
TMainAction& TdmMainActions::Add(const std::string& name, const std::string& caption, const std::string& hint,
                                 int image, const std::string& shortcut) {
    auto action = std::make_unique<TMainAction>(name, shortcut);
    action->SetCaption(caption);
    action->SetHint(hint);
    action->SetImageIndex(image);
    actions_.push_back(std::move(action));
    return *actions_.back();
}

std::function<void(TMainAction&)> TdmMainActions::NeedsProject() {
    // The callback holds this object's address and reads window_ on every run, so a later
    // SetWindow takes effect at the next update. A copy of the object would carry callbacks that
    // still point to the first one, so copying must stay deleted.
    return [this](TMainAction& action) {
        if (!window_) {
            TracepaneClient().WriteLine("frmMain=nil");
            return;
        }
        action.SetEnabled(window_->HasProject());
    };
}

void TdmMainActions::Define() {
    Add("acClose", "Exit", "Exit the application", 0, "Ctrl+Q").onExecute = [this] { Exit(); };

    TMainAction& browser = Add("acOpenQ4RBrowser", "Open in Q4RBrowser", "Browse this project with the Vessaro Browser", 9);
    browser.onExecute = [] { ShowNotImplemented("TfrmMain.btnOpenQ4RBrowserClick"); };
    browser.onUpdate = NeedsProject();
    TMainAction& html = Add("acOpenInHTMLBrowser", "Open", "Open Q4R-buildt HTML files in default HTML browser", 2);
    html.onExecute = [] { ShowNotImplemented("TfrmMain.btnOpenHTMLFileClick"); };
    html.onUpdate = NeedsProject();
    TMainAction& winHelp = Add("acOpenWinHelp", "Open", "Open current project in WinHelp", 8);
    winHelp.onExecute = [] { ShowNotImplemented("TfrmMain.btnOpenWinHelpFileClick"); };
    winHelp.onUpdate = NeedsProject();

    // Save (Ctrl+S) saves the active document when it has changes, else the
    // modified project: the one key a user presses after any edit.
    TMainAction& save = Add("acSave", "Save", "Save the current file, or the project when no open file has changes", 7,
                            "Ctrl+S");
    save.onExecute = [this] {
        const IntfPtr<IqsDocument> document = ActiveDocument();
        // The document comes first: when both it and the project have changes, one run saves only
        // the document. An open but unchanged document falls through to the project.
        if (document && document->GetModified())
            document->Save();
        else if (window_ && window_->IsProjectModified())
            window_->SaveProject();
    };
    save.onUpdate = [this](TMainAction& action) {
        const IntfPtr<IqsDocument> document = ActiveDocument();
        // The same tests as in the run above, so the two must change together. Unlike
        // NeedsProject, this disables the action when there is neither a window nor a changed
        // document.
        action.SetEnabled((document && document->GetModified()) || (window_ && window_->IsProjectModified()));
    };

    Add("acFileOpen", "Open", "Open file", 6).onExecute = [this] { OpenFileThroughDialog(); };

    // The position in this list is the depth handed to the window's Build: acDeepBuild is 0,
    // acNormalBuild 1 and acShallowBuild 2. Reordering the rows would change what the commands
    // build.
    const std::pair<const char*, const char*> builds[] = {
        {"acDeepBuild", "Build"}, {"acNormalBuild", "Normal Build"}, {"acShallowBuild", "Shallow Build"}};
    for (std::uint8_t depth = 0; depth < 3; ++depth) {
        TMainAction& build = Add(builds[depth].first, builds[depth].second, "", depth == 0 ? 4 : 5, depth == 0 ? "F9" : "");
        // Stays disabled until an update finds a window with an open project.
        build.SetEnabled(false);
        // Only depth 0 is shown and has the F9 key; depths 1 and 2 are hidden but can still be
        // found by name and run.
        build.SetVisible(depth == 0);
        // The depth is captured by value because the loop variable is gone by the time the command
        // runs.
        build.onExecute = [this, depth] {
            QS_ASSERT(window_, kUnit);
            window_->Build(depth);
        };
        build.onUpdate = NeedsProject();
    }

    TMainAction& properties = Add("acView_Properties", "&Properties", "", 11, "Ctrl+Shift+P");
    properties.SetEnabled(false);
    properties.onExecute = [this] {
        if (window_) window_->ShowPropertiesPage();
    };
    properties.onUpdate = NeedsProject();

    Add("acContextHelp", "Help", "", 3).onExecute = [this] {
        if (window_) window_->EnterContextHelp();
    };

    TMainAction& closeDocument = Add("acCloseDocument", "Close", "", -1);
    closeDocument.onExecute = [] {
        // The active document is looked up again here, since it may have changed since the last
        // update.
        if (const IntfPtr<IqsDocument> document = ActiveDocument()) document->Close(soAsk);
    };
    closeDocument.onUpdate = [](TMainAction& action) {
        const IntfPtr<IqsDocument> document = ActiveDocument();
        action.SetEnabled(static_cast<bool>(document));
        // Built from the fixed word and not from the present caption, so repeated updates do not
        // pile up names.
        if (document) action.SetCaption("Close " + document->GetName());
    };

    Add("acEditGlobalCategoriesDoc", "Edit Categories Doc", "Opens the doc file for your categories", 13).onExecute =
        [this] { EditGlobalCategoriesDoc(); };

    TMainAction& saveAll = Add("acSaveAll", "Save All", "", 14);
    saveAll.onExecute = [this] {
        // The project goes first, so an exception out of SaveProject leaves the documents unsaved.
        // They are passed to SaveAll even when the project has no changes.
        if (window_ && window_->IsProjectModified()) window_->SaveProject();
        if (const IntfPtr<IqsDocuments> documents = Documents()) documents->SaveAll(true);
    };
    saveAll.onUpdate = [this](TMainAction& action) {
        const IntfPtr<IqsDocuments> documents = Documents();
        action.SetEnabled((window_ && window_->IsProjectModified()) || (documents && documents->AnyModified()));
    };

    // This action and the next have no callbacks, so running or updating them does nothing and
    // returns false.
    Add("acViewProjectConfig", "Project Config", "", -1);
    Add("acViewGlobalConfig", "Global Config", "", -1);
    Add("acView_OpenDocuments", "&Open Documents", "Goto Open Documents View", 16, "Ctrl+Shift+O").onExecute = [this] {
        if (window_) window_->ShowOpenDocumentsPage();
    };
    Add("acView_Info", "&Info", "", 15, "Ctrl+Shift+I").onExecute = [this] {
        if (window_) window_->ShowInfoPage();
    };

    TMainAction& saveProject = Add("acSaveProject", "Save Project", "Save Current Project", 7);
    saveProject.onExecute = [this] {
        // A missing window raises an error here instead of being passed over, and the save below
        // does not depend on the project being modified, as it does in acSave.
        if (!window_) RaiseInternalError("No Main Form", "acSaveProjectExecute");
        window_->SaveProject();
    };
    saveProject.onUpdate = [this](TMainAction& action) {
        if (!window_) {
            TracepaneClient().WriteLine("frmMain=nil");
            return;
        }
        action.SetEnabled(window_->IsProjectModified());
    };

    // A copy of the project elsewhere, say out of a folder it cannot be
    // saved in; it goes on reading the same sources and files.
    TMainAction& saveProjectAs = Add("acSaveProjectAs", "Save Project As...", "Save the project under another name", -1);
    saveProjectAs.onExecute = [this] {
        if (window_) window_->SaveProjectAs();
    };
    saveProjectAs.onUpdate = NeedsProject();

    Add("acUnmodifyProject", "Unmodify Project", "", -1, "Ctrl+U").onExecute = [this] {
        if (window_) window_->ClearProjectModified();
    };
    Add("acProjectOpen", "Open Project", "", 6, "Ctrl+O").onExecute = [this] {
        // Checked before the dialog appears; acFileOpen uses the same dialog without demanding a
        // window.
        QS_ASSERT(window_, kUnit);
        OpenFileThroughDialog();
    };
}

TMainAction* TdmMainActions::Find(const std::string& name) const {
    // A linear search in table order, so the first of two equal names would win.
    for (const auto& action : actions_)
        if (SameText(action->Name(), name)) return action.get();
    return nullptr;
}

TMainAction& TdmMainActions::Get(const std::string& name) const {
    TMainAction* action = Find(name);
    QS_ASSERT(action, kUnit);
    return *action;
}

void TdmMainActions::UpdateAll() {
    for (const auto& action : actions_) action->Update();
}

void TdmMainActions::OpenFileThroughDialog() {
    FileDialogRequest request;
    request.filter = kOpenProjectFilter;
    request.filterIndex = 1;
    std::string fileName;
    // A cancelled dialog and an empty name both end here, before anything is loaded.
    if (!UIHost().OpenFileDialog(request, fileName) || fileName.empty()) return;
    if (window_) window_->LoadFile(fileName);
}

void TdmMainActions::CloseStep() {
    // Ending the loop after Exit closes the window, which comes here again.
    if (!exitConfirmed_) SaveAndCloseAll();
}

// The project question comes before the documents are closed, so that Cancel leaves them open.
// Without a window, or with an unmodified project, the question is skipped and the documents are
// still closed.
void TdmMainActions::SaveAndCloseAll() {
    if (window_ && window_->IsProjectModified()) {
        switch (UIHost().MessageBox(DialogKind::Confirmation, "Save changes to project?", DialogButtons::YesNoCancel)) {
            case DialogResult::Yes: window_->SaveProject(); break;
            case DialogResult::No: break;
            // Any answer other than Yes or No counts as Cancel. Stopping here also keeps Exit from
            // reaching its later steps.
            default: AbortSilently();
        }
    }
    if (const IntfPtr<IqsDocuments> documents = Documents()) documents->CloseAll(soAsk);
}

void TdmMainActions::Exit() {
    SaveAndCloseAll();
    // Set only once the closing step has returned, so a cancelled Exit leaves the question to be
    // asked next time. It must come before Terminate, because the window's closing runs CloseStep,
    // which reads it.
    exitConfirmed_ = true;
    // Packages are released only after the documents have been closed, and before the message loop
    // is told to end.
    if (const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry()) registry->ReleasePackages();
    if (window_) window_->Terminate();
}

}  // namespace vessaro
