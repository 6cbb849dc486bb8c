#pragma once
// The correct-and-retry error viewer: a modal window with the failed text in
// an editor above a message grid. The user corrects the text, parses it
// again through the save-and-retry controller and saves the file. The
// window's logic lives here; a runner shows it modally. The headless runner
// never blocks: it acts as its policy says and closes the window.

#include <memory>
#include <string>

#include "foundation/messages/message_viewers.h"
#include "framework/messages/message_highlighters.h"

namespace vessaro {

class TqsSyntaxMemoMessageViewer;

// The retry window: the editor, the panel the grid docks into, and the
// actions "Save" and "Retry".
class RetryWindow {
public:
    RetryWindow(TqsSyntaxMemoMessageViewer* viewer, std::unique_ptr<MessageEditor> editor);
    // Hides the retry grid.
    ~RetryWindow();
    RetryWindow(const RetryWindow&) = delete;
    RetryWindow& operator=(const RetryWindow&) = delete;

    static constexpr const char* kCaption = "Messageviewer";

    MessageEditor& Editor() { return *editor_; }
    WindowControl* MessageGridPanel() { return &panel_; }
    const std::string& CurrentSourceName() const { return currentSourceName_; }
    void SetCurrentSourceName(const std::string& name) { currentSourceName_ = name; }

    bool IsRetryEnabled();
    // Parses the editor's text again; without errors the window closes.
    void Retry();
    bool IsSaveEnabled();
    void Save();
    // Asks to save unsaved changes when the controller wants it; Cancel
    // raises the silent abort "Cancel close" and the window stays open.
    void Close();
    bool IsClosed() const { return closed_; }

private:
    IntfPtr<IqsSaveAndRetryController> Controller();

    TqsSyntaxMemoMessageViewer* viewer_;
    std::unique_ptr<MessageEditor> editor_;
    WindowControl panel_;
    std::string currentSourceName_;
    bool closed_ = false;
};

// Shows a retry window modally: returns when the window is closed.
class RetryWindowRunner {
public:
    virtual ~RetryWindowRunner() = default;
    virtual std::unique_ptr<MessageEditor> CreateEditor() = 0;
    virtual void RunModal(RetryWindow& window) = 0;
};

// What the headless runner does with a window.
enum class RetryPolicy {
    GiveUp,          // closes the window
    RetryUnchanged,  // retries the text as it is (when retry is enabled), then closes
};

// Never blocks. A close the user cancels ends the modal loop anyway: there
// is nobody to wait for.
class HeadlessRetryWindowRunner : public RetryWindowRunner {
public:
    explicit HeadlessRetryWindowRunner(RetryPolicy policy = RetryPolicy::GiveUp) : policy_(policy) {}
    std::unique_ptr<MessageEditor> CreateEditor() override { return std::make_unique<PlainTextEditor>(); }
    void RunModal(RetryWindow& window) override;
    void SetPolicy(RetryPolicy policy) { policy_ = policy; }

private:
    RetryPolicy policy_;
};

class TqsSyntaxMemoMessageViewer : public TInterfacedObject, public IqsErrorViewer {
public:
    // Without a runner the viewer uses a headless one that gives up.
    explicit TqsSyntaxMemoMessageViewer(std::shared_ptr<RetryWindowRunner> runner = nullptr);

    IntfPtr<IInterface> GetResultDocument() override { return resultDocument_; }
    int GetResultReserved() override { return resultReserved_; }
    // Runs the retry window with the messages; always false.
    bool ShowMessages(IntfPtr<IqsProcessingMessages> messages) override;
    IntfPtr<IqsSaveAndRetryController> GetController() override { return controller_; }
    void SetController(IntfPtr<IqsSaveAndRetryController> controller) override {
        controller_ = std::move(controller);
    }

    void SetRunner(std::shared_ptr<RetryWindowRunner> runner);

private:
    friend class RetryWindow;

    std::shared_ptr<RetryWindowRunner> runner_;
    IntfPtr<IqsSaveAndRetryController> controller_;
    IntfPtr<IInterface> resultDocument_;
    int resultReserved_ = 0;
};

// The grid of the retry window, made at its first showing and kept.
IntfPtr<IqsMessageGrid> RetryWindowGrid();
// Makes the process-wide viewer and stores it in TheErrorViewer().
void InstallErrorViewer(std::shared_ptr<RetryWindowRunner> runner = nullptr);
// Releases the viewer and the retry window's grid.
void ReleaseErrorViewer();

}  // namespace vessaro
