#pragma once
// The interfaces through which processing messages are shown: the message
// viewer and grid, highlighters that mark messages in an editor, and the
// modal correct-and-retry error viewer. Until a window implements them, the
// headless viewer prints messages to standard error.

#include <iosfwd>
#include <string>

#include "foundation/messages/processing_messages.h"

namespace vessaro {

// A window control a grid can dock into; the GUI layer's controls and the
// editors that highlighters drive derive from it.
class WindowControl {
public:
    virtual ~WindowControl() = default;
};

class IqsMessageViewerHighlighterHelper;

// The nine operations shared by the viewer and the grid.
class IqsMessageGrid : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EA42C2F6-23DA-11D3-9605-0080ADC83DCD}");
    virtual void ShowMessages(IntfPtr<IqsProcessingMessages> messages) = 0;
    virtual void Clear() = 0;
    virtual void RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) = 0;
    virtual void DockInto(WindowControl* parent) = 0;
    virtual void Undock() = 0;
    virtual void Refresh() = 0;
    virtual void HideGrid() = 0;
    virtual IntfPtr<IqsMessageViewerHighlighterHelper> GetHighlighterHelper() = 0;
    virtual void SetHighlighterHelper(IntfPtr<IqsMessageViewerHighlighterHelper> helper) = 0;
};

class IqsMessageViewer : public virtual IqsMessageGrid {
public:
    static constexpr TGUID IID = TGUID::Parse("{46AC6B60-4503-11D3-9637-000000000000}");
};

class IqsMessageHighlighter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{46AC6B61-4503-11D3-9637-000000000000}");
    virtual void HighlightMessages(IqsProcessingMessages* messages, int first, int last) = 0;
    virtual void FocusMessagePosition(IqsProcessingMessages* messages, int index, IqsProcessingMessage* message) = 0;
    virtual void ClearHighlights() = 0;
    virtual bool NeedsLineAndColumn() = 0;
};

class IqsControlSpecificMessageHighlighter : public virtual IqsMessageHighlighter {
public:
    static constexpr TGUID IID = TGUID::Parse("{C653B8F3-473D-11D3-963B-000000000000}");
    virtual WindowControl* GetControl() = 0;
    virtual void SetControl(WindowControl* control) = 0;
};

class IqsMessageViewerHighlighterHelper : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{46AC6B63-4503-11D3-9637-000000000000}");
    virtual void MessagesShown(IqsProcessingMessages* messages) = 0;
    virtual void HighlightMessage(IqsProcessingMessages* messages, int index, IqsProcessingMessage* message) = 0;
    virtual void MessagesCleared(IqsProcessingMessages* messages) = 0;
    virtual void MessagesOfSourceRemoved(IqsSourceInfo* info, bool byIdentity) = 0;
};

// The correct-and-retry protocol of the markup parser: the error viewer
// saves the corrected text and parses it again.
class IqsSaveAndRetryController : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{AF008152-3860-11D3-9624-0080ADC83DCD}");
    // Writes the text as the whole file.
    virtual void SaveText(const std::string& text) = 0;
    // Parses the text (as "text in error viewer" when sourceInfo is nil);
    // document is the result, nil when the text has errors. The reserved
    // value is not written.
    virtual void Retry(IntfPtr<IqsSourceInfo> sourceInfo, const std::string& text, IntfPtr<IInterface>& document,
                       int& reserved, IntfPtr<IqsProcessingMessages>& messages) = 0;
    virtual bool CanSave() = 0;
    virtual bool CanRetry() = 0;
    virtual std::string GetFileName() = 0;
    virtual bool PromptSaveOnClose() = 0;
};

class IqsErrorViewer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{45193791-2BCF-11D3-960F-0080ADC83DCD}");
    virtual IntfPtr<IInterface> GetResultDocument() = 0;
    virtual int GetResultReserved() = 0;
    virtual bool ShowMessages(IntfPtr<IqsProcessingMessages> messages) = 0;
    virtual IntfPtr<IqsSaveAndRetryController> GetController() = 0;
    virtual void SetController(IntfPtr<IqsSaveAndRetryController> controller) = 0;
};

// Service names of the message viewer and of the default highlighter helper.
inline constexpr const char* kMessageViewerServiceName = "MessageViewer";
inline constexpr const char* kHighlighterHelperServiceName = "HighlighterHelper";
// Service identities under which they are registered.
inline constexpr TGUID kMessageViewerServiceID = TGUID::Parse("{46AC6B64-4503-11D3-9637-000000000000}");
inline constexpr TGUID kHighlighterHelperServiceID = TGUID::Parse("{4F5E52C1-4805-11D3-963C-000000000000}");

// The process-wide correct-and-retry viewer; empty until a window sets it.
IntfPtr<IqsErrorViewer>& TheErrorViewer();

// Writes each message as "<kind> <line>:<column> <text>", line and column as
// held (0-based).
void WriteMessages(IqsProcessingMessages* messages, std::ostream& out);

// A viewer without a window: it prints the messages it is shown.
class HeadlessMessageViewer : public TInterfacedObject, public IqsMessageViewer {
public:
    explicit HeadlessMessageViewer(std::ostream* out = nullptr);
    void ShowMessages(IntfPtr<IqsProcessingMessages> messages) override;
    void Clear() override;
    void RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) override;
    void DockInto(WindowControl*) override {}
    void Undock() override {}
    void Refresh() override {}
    void HideGrid() override {}
    IntfPtr<IqsMessageViewerHighlighterHelper> GetHighlighterHelper() override { return helper_; }
    void SetHighlighterHelper(IntfPtr<IqsMessageViewerHighlighterHelper> helper) override {
        helper_ = std::move(helper);
    }

private:
    std::ostream* out_;
    IntfPtr<IqsProcessingMessages> shown_;
    IntfPtr<IqsMessageViewerHighlighterHelper> helper_;
};

}  // namespace vessaro
