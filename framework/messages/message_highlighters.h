#pragma once
// Highlighters: the bridge between a message list and a text editor. A grid
// calls a highlighter helper when messages are shown, chosen, cleared or
// removed; the helper drives a highlighter that marks the ranges of errors
// in the editor and selects the range of the chosen message.

#include <string>
#include <vector>

#include "foundation/messages/message_viewers.h"

namespace vessaro {

// What the highlighters need of a text editor control. Line and column
// arguments are 1-based; positions are character indexes into the text.
class MessageEditor : public WindowControl {
public:
    // Raises the file-open error when the file cannot be read.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual bool GetModified() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void SetSelection(int start, int length) = 0;
    // The character index of a text line and column (the start of the
    // display row that holds it plus the display column - 1).
    virtual int PositionOfLineAndColumn(int line, int column) = 0;
    // Adds a marked range and repaints.
    virtual void AddRangeMarker(int start, int length, int style) = 0;
    // Removes every marked range and redraws.
    virtual void ClearRangeMarkers() = 0;
};

// An editor without a window: the text, the selection and the marked ranges
// as data. Lines end at CR LF, a lone CR or a lone LF.
class PlainTextEditor : public MessageEditor {
public:
    struct RangeMarker {
        int start;
        int length;
        int style;
        bool operator==(const RangeMarker&) const = default;
    };

    void LoadFromFile(const std::string& fileName) override;
    std::string GetText() override { return text_; }
    // Sets the text as the user's edit does: the editor becomes modified.
    void SetText(const std::string& text) override;
    bool GetModified() override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }
    void SetSelection(int start, int length) override;
    int PositionOfLineAndColumn(int line, int column) override;
    void AddRangeMarker(int start, int length, int style) override;
    void ClearRangeMarkers() override { markers_.clear(); }

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    const std::vector<RangeMarker>& Markers() const { return markers_; }
    // The file last loaded, empty when none.
    const std::string& LoadedFile() const { return loadedFile_; }

private:
    std::string text_;
    std::string loadedFile_;
    bool modified_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
    std::vector<RangeMarker> markers_;
};

// Marks the errors of a list in an editor and selects a message's range.
class TqsSyntaxMemoMessageHighlighter : public TInterfacedObject, public IqsControlSpecificMessageHighlighter {
public:
    explicit TqsSyntaxMemoMessageHighlighter(MessageEditor* editor) : editor_(editor) {}

    WindowControl* GetControl() override { return editor_; }
    // nullptr clears the editor; a control that is no editor raises
    // "Invalid class typecast".
    void SetControl(WindowControl* control) override;
    void HighlightMessages(IqsProcessingMessages* messages, int first, int last) override;
    void FocusMessagePosition(IqsProcessingMessages* messages, int index, IqsProcessingMessage* message) override;
    void ClearHighlights() override;
    bool NeedsLineAndColumn() override { return true; }

protected:
    // Where the message starts in the editor's text.
    virtual int StartPosition(IqsProcessingMessage* message);

private:
    MessageEditor* editor_;  // not owned
};

// The helper a grid calls: marks all errors the first time a message of a
// shown list is chosen, and selects each chosen message.
class TqsTrivialSyntaxMemoMessageHighlighterHelper : public TInterfacedObject,
                                                     public IqsMessageViewerHighlighterHelper {
public:
    explicit TqsTrivialSyntaxMemoMessageHighlighterHelper(MessageEditor* editor);

    void MessagesShown(IqsProcessingMessages* messages) override;
    void HighlightMessage(IqsProcessingMessages* messages, int index, IqsProcessingMessage* message) override;
    void MessagesCleared(IqsProcessingMessages* messages) override;
    void MessagesOfSourceRemoved(IqsSourceInfo* info, bool byIdentity) override;

    const IntfPtr<IqsControlSpecificMessageHighlighter>& Highlighter() const { return highlighter_; }
    bool AllHighlighted() const { return allHighlighted_; }

protected:
    // Brings the message's source into the editor; nothing here.
    virtual void SwitchToSource(IqsSourceInfo* info);

private:
    IntfPtr<IqsControlSpecificMessageHighlighter> highlighter_;
    bool allHighlighted_ = false;
};

}  // namespace vessaro
