/*
 * Runs the correct-and-retry cycle around a failed text. ShowMessages builds a window, docks the
 * shared grid into it, shows the messages and hands control to the runner, which can retry, save
 * and close. Retry passes the editor's text to the controller and either closes the window or
 * refills the same grid. The viewer keeps the controller, the runner and the result; the window
 * only points back to it and must not outlive it. The grid stays in a static until
 * ReleaseErrorViewer.
 */
#include "framework/messages/error_viewer.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "framework/messages/message_grid.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "F_QS_SyntaxMemoMessageViewer";

// Returns a reference, so callers can fill or reset the one shared pointer.
IntfPtr<IqsMessageGrid>& Grid() {
    static IntfPtr<IqsMessageGrid> grid;
    return grid;
}

IntfPtr<IqsErrorViewer>& InstalledViewer() {
    static IntfPtr<IqsErrorViewer> viewer;
    return viewer;
}

// Brings a file-based source into the window's editor when it is not the
// one shown already.
class TPrivate_HighlighterHelper : public TqsTrivialSyntaxMemoMessageHighlighterHelper {
public:
    TPrivate_HighlighterHelper(MessageEditor* editor, RetryWindow* window)
        : TqsTrivialSyntaxMemoMessageHighlighterHelper(editor), window_(window) {}

protected:
    void SwitchToSource(IqsSourceInfo* info) override {
        QS_ASSERT(info, kUnit);
        QS_ASSERT(window_, kUnit);
        const std::string name = info->GetName();
        // Loading the same source again would throw away the user's corrections whenever another
        // message of that file is chosen.
        if (EqualText(name, window_->CurrentSourceName())) return;
        window_->SetCurrentSourceName(name);
        if (info->IsFileBased()) window_->Editor().LoadFromFile(name);
    }

private:
    RetryWindow* window_;
};

}  // namespace

// --- RetryWindow ---

RetryWindow::RetryWindow(TqsSyntaxMemoMessageViewer* viewer, std::unique_ptr<MessageEditor> editor)
    : viewer_(viewer), editor_(std::move(editor)) {
    QS_ASSERT(editor_, kUnit);
}

RetryWindow::~RetryWindow() {
    // The grid may not have been made yet, or may have been released before the window.
    if (Grid()) {
        try {
            Grid()->HideGrid();
        } catch (...) {
            // A window going away cannot report; the grid is hidden next time.
        }
    }
}

IntfPtr<IqsSaveAndRetryController> RetryWindow::Controller() {
    return viewer_ ? viewer_->controller_ : nullptr;
}

bool RetryWindow::IsRetryEnabled() {
    const auto controller = Controller();
    return controller && controller->CanRetry();
}

void RetryWindow::Retry() {
    QS_ASSERT(viewer_, kUnit);
    const auto controller = viewer_->controller_;
    if (!controller) return;
    // The former result is dropped first, so a retry that yields nothing cannot leave an older
    // document behind.
    viewer_->resultDocument_.reset();
    viewer_->resultReserved_ = 0;
    IntfPtr<IqsProcessingMessages> messages;
    controller->Retry(nullptr, editor_->GetText(), viewer_->resultDocument_, viewer_->resultReserved_, messages);
    if (!messages) return;
    // Only errors keep the window open: a list with three warnings and no error closes it.
    if (messages->ErrorCount() <= 0) {
        Close();
        return;
    }
    QS_ASSERT(Grid(), kUnit);
    Grid()->DockInto(MessageGridPanel());
    Grid()->ShowMessages(messages);
    Grid()->Refresh();
}

bool RetryWindow::IsSaveEnabled() {
    const auto controller = Controller();
    return controller && controller->CanSave() && editor_->GetModified();
}

void RetryWindow::Save() {
    const auto controller = Controller();
    if (!controller) return;
    controller->SaveText(editor_->GetText());
    // Not reached when SaveText throws, so after a failed save the text still counts as modified
    // and Close can ask again.
    editor_->SetModified(false);
}

void RetryWindow::Close() {
    const auto controller = Controller();
    // The question needs changed text, a controller that can save, and its wish to prompt. If one
    // of these is missing, the window closes without asking.
    if (editor_->GetModified() && controller && controller->CanSave() && controller->PromptSaveOnClose()) {
        switch (UIHost().MessageBox(DialogKind::Confirmation, "Save changes to: " + controller->GetFileName() + "?",
                                    DialogButtons::YesNoCancel)) {
        case DialogResult::Cancel:
            // Leaves before closed_ is set, which is what keeps the window open.
            throw EAbort("Cancel close");
        case DialogResult::Yes:
        case DialogResult::Ok:
            controller->SaveText(editor_->GetText());
            break;
        case DialogResult::No:
            break;
        }
    }
    closed_ = true;
}

// --- HeadlessRetryWindowRunner ---

void HeadlessRetryWindowRunner::RunModal(RetryWindow& window) {
    if (policy_ == RetryPolicy::RetryUnchanged && window.IsRetryEnabled()) window.Retry();
    // A retry without errors has closed the window already, and a second Close could ask about
    // saving once more.
    if (window.IsClosed()) return;
    try {
        window.Close();
    } catch (const EAbort&) {
        // Cancelled: nobody is there to go on with the window.
    }
}

// --- TqsSyntaxMemoMessageViewer ---

TqsSyntaxMemoMessageViewer::TqsSyntaxMemoMessageViewer(std::shared_ptr<RetryWindowRunner> runner) {
    SetRunner(std::move(runner));
}

void TqsSyntaxMemoMessageViewer::SetRunner(std::shared_ptr<RetryWindowRunner> runner) {
    // A null runner is replaced here, so ShowMessages can use runner_ without testing it.
    runner_ = runner ? std::move(runner) : std::make_shared<HeadlessRetryWindowRunner>();
}

bool TqsSyntaxMemoMessageViewer::ShowMessages(IntfPtr<IqsProcessingMessages> messages) {
    WaitCursorScope hourglass;
    resultDocument_.reset();
    resultReserved_ = 0;
    // Keeps the viewer alive should its owner release it during the modal run; the copy of the
    // runner below does the same for a runner replaced meanwhile.
    const IntfPtr<IqsErrorViewer> keepAlive(this);
    const std::shared_ptr<RetryWindowRunner> runner = runner_;
    auto window = std::make_unique<RetryWindow>(this, runner->CreateEditor());
    try {
        QS_ASSERT(messages, kUnit);
        if (!Grid()) Grid() = IntfPtr<IqsMessageGrid>(new TqsExpressMessageGrid);
        const IntfPtr<IqsMessageGrid> grid = Grid();
        // The helper holds plain pointers to the window and its editor, so both ways out of this
        // method take it off the grid before they destroy the window.
        grid->SetHighlighterHelper(
            IntfPtr<IqsMessageViewerHighlighterHelper>(new TPrivate_HighlighterHelper(&window->Editor(), window.get())));
        grid->DockInto(window->MessageGridPanel());
        grid->ShowMessages(messages);
        grid->Refresh();
        runner->RunModal(*window);
    } catch (...) {
        if (Grid()) Grid()->SetHighlighterHelper(nullptr);
        window.reset();
        throw;
    }
    Grid()->SetHighlighterHelper(nullptr);
    window.reset();
    return false;
}

// --- unit state ---

IntfPtr<IqsMessageGrid> RetryWindowGrid() { return Grid(); }

void InstallErrorViewer(std::shared_ptr<RetryWindowRunner> runner) {
    InstalledViewer() = IntfPtr<IqsErrorViewer>(new TqsSyntaxMemoMessageViewer(std::move(runner)));
    TheErrorViewer() = InstalledViewer();
}

void ReleaseErrorViewer() {
    // The global pointer is cleared only while it still holds the viewer installed here; one that
    // was put there by others stays.
    if (TheErrorViewer() == InstalledViewer()) TheErrorViewer().reset();
    InstalledViewer().reset();
    Grid().reset();
}

}  // namespace vessaro
