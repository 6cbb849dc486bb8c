/*
 * Turns a chosen message into markers and a selection in a text editor. The helper is the side the
 * grid calls: for each message it switches the source, has lines and columns worked out where
 * needed, marks the errors once per shown list, and selects the message's range. The highlighter
 * turns line and column into an offset through the editor, which it points to without owning.
 * PlainTextEditor keeps text, selection and markers in memory, so all this works without a GUI.
 */
#include "framework/messages/message_highlighters.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "QS_SyntaxMemoHighlighter";
}  // namespace

// --- PlainTextEditor ---

void PlainTextEditor::LoadFromFile(const std::string& fileName) {
    // If reading throws, the former text, file name and selection are still in place.
    text_ = ReadFileBytes(fileName);
    loadedFile_ = fileName;
    modified_ = false;
    selStart_ = selLength_ = 0;
}

void PlainTextEditor::SetText(const std::string& text) {
    text_ = text;
    modified_ = true;
}

void PlainTextEditor::SetSelection(int start, int length) {
    selStart_ = start;
    selLength_ = length;
}

int PlainTextEditor::PositionOfLineAndColumn(int line, int column) {
    std::size_t pos = 0;
    for (int current = 1; current < line; ++current) {
        while (pos < text_.size() && text_[pos] != '\r' && text_[pos] != '\n') ++pos;
        // A line past the end gives the text's length, whatever the column is.
        if (pos >= text_.size()) return static_cast<int>(text_.size());
        // A '\r' with a '\n' behind it is one line break; either of them alone ends a line as
        // well.
        if (text_[pos] == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n') ++pos;
        ++pos;
    }
    return static_cast<int>(pos) + column - 1;
}

void PlainTextEditor::AddRangeMarker(int start, int length, int style) {
    markers_.push_back({start, length, style});
}

// --- TqsSyntaxMemoMessageHighlighter ---

void TqsSyntaxMemoMessageHighlighter::SetControl(WindowControl* control) {
    if (!control) {
        editor_ = nullptr;
        return;
    }
    auto* editor = dynamic_cast<MessageEditor*>(control);
    // A control of another type is refused before the assignment, so the former editor stays set.
    if (!editor) throw Exception("Invalid class typecast");
    editor_ = editor;
}

int TqsSyntaxMemoMessageHighlighter::StartPosition(IqsProcessingMessage* message) {
    // Messages count lines and columns from 0, the editor from 1.
    return editor_->PositionOfLineAndColumn(message->GetLine() + 1, message->GetColumn() + 1);
}

void TqsSyntaxMemoMessageHighlighter::HighlightMessages(IqsProcessingMessages* messages, int first, int last) {
    QS_ASSERT(messages, kUnit);
    QS_ASSERT(first >= 0, kUnit);
    QS_ASSERT(last < messages->Count(), kUnit);
    QS_ASSERT(editor_, kUnit);
    // For an empty list the helper passes last as -1, which gets through the checks and runs no
    // step.
    for (int i = first; i <= last; ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages->GetMessage(i);
        // Warnings and hints get no marker, though they can still be focused.
        if (!IsErrorKind(message->GetKind())) continue;
        editor_->AddRangeMarker(StartPosition(message.get()), message->GetLength(), 0);
    }
}

void TqsSyntaxMemoMessageHighlighter::FocusMessagePosition(IqsProcessingMessages* messages, int /*index*/,
                                                           IqsProcessingMessage* message) {
    QS_ASSERT(messages, kUnit);
    QS_ASSERT(message, kUnit);
    if (!editor_) {
        Logger().LogBug("No SyntaxMemo", "TqsSyntaxMemoMessageHighlighter .FocusMessagePosition");
        return;
    }
    editor_->SetSelection(StartPosition(message), message->GetLength());
}

void TqsSyntaxMemoMessageHighlighter::ClearHighlights() {
    if (editor_) editor_->ClearRangeMarkers();
}

// --- TqsTrivialSyntaxMemoMessageHighlighterHelper ---

TqsTrivialSyntaxMemoMessageHighlighterHelper::TqsTrivialSyntaxMemoMessageHighlighterHelper(MessageEditor* editor)
    : highlighter_(new TqsSyntaxMemoMessageHighlighter(editor)) {}

// Makes the next HighlightMessage mark the errors of the new list.
void TqsTrivialSyntaxMemoMessageHighlighterHelper::MessagesShown(IqsProcessingMessages*) { allHighlighted_ = false; }

void TqsTrivialSyntaxMemoMessageHighlighterHelper::HighlightMessage(IqsProcessingMessages* messages, int index,
                                                                   IqsProcessingMessage* message) {
    if (!highlighter_) return;
    QS_ASSERT(message, kUnit);
    const IntfPtr<IqsSourceInfo> info = message->GetSourceInfo();
    QS_ASSERT(info, kUnit);
    // Has to come first, because offsets are worked out in the text the editor holds at that
    // moment.
    SwitchToSource(info.get());
    if (highlighter_->NeedsLineAndColumn() && info->IsFileBased()) {
        const IntfPtr<IqsLineAndColCalculator> calculator = messages->GetLineAndColCalculator();
        const std::string name = info->GetName();
        // Done once per file. It may sort the list, so the index passed in can be out of date
        // afterwards; the highlighter therefore goes by the message itself.
        if (!calculator->IsDone(name)) calculator->CalculateForFile(messages, name);
    }
    if (!allHighlighted_) {
        allHighlighted_ = true;
        highlighter_->HighlightMessages(messages, 0, messages->Count() - 1);
    }
    highlighter_->FocusMessagePosition(messages, index, message);
}

void TqsTrivialSyntaxMemoMessageHighlighterHelper::MessagesCleared(IqsProcessingMessages*) {
    if (highlighter_) highlighter_->ClearHighlights();
}

void TqsTrivialSyntaxMemoMessageHighlighterHelper::MessagesOfSourceRemoved(IqsSourceInfo*, bool) {
    if (highlighter_) highlighter_->ClearHighlights();
}

void TqsTrivialSyntaxMemoMessageHighlighterHelper::SwitchToSource(IqsSourceInfo*) {}

}  // namespace vessaro
