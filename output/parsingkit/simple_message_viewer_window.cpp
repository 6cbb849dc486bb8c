/*
 * Keeps the state of the correct-and-retry window without drawing it. The text and messages are
 * copied from the task, selecting a row turns message offsets into an editor range, and Retry
 * hands the edited text back to the task and then refills the list or closes. The task is held by
 * reference and must outlive the window.
 */
#include "output/parsingkit/simple_message_viewer_window.h"

#include <algorithm>

#include "foundation/base/strings.h"
#include "foundation/files/files.h"
#include "foundation/host/ui_host.h"
#include "output/parsingkit/parsing_errors.h"
#include "output/parsingkit/parsing_parts.h"
#include "output/parsingkit/parsing_task.h"

namespace vessaro {

SimpleMessageViewerWindow::SimpleMessageViewerWindow(TqsParsingTask& task, ParsingMessageKinds kinds,
                                                           const std::string& caption)
    : task_(task), kinds_(kinds) {
    caption_ = !caption.empty() ? caption : !task.Caption().empty() ? task.Caption() : kDefaultCaption;
    // A file's source text is the lexer's buffer: the text and its padding.
    editorText_ = task.GetSourceText();
    while (!editorText_.empty() && editorText_.back() == '\0') editorText_.pop_back();
    Fill();
}

void SimpleMessageViewerWindow::Fill() {
    messages_ = task_.MessagesWithLineInfo(kinds_);
    rows_.clear();
    // SelectRow does nothing while this is false, so no row can be selected in a half-built list.
    listFilled_ = false;
    selectedRow_ = -1;
    for (const TqsParsingMessageWithLineInfo& message : messages_)
        rows_.push_back({PadRight(message.text, kDescriptionWidth, ' '), message.HasLine() ? message.line : 0, message});
    listFilled_ = true;
}

void SimpleMessageViewerWindow::EditText(const std::string& text) {
    editorText_ = text;
    editorModified_ = true;
}

std::string SimpleMessageViewerWindow::SourceName() const { return task_.SourceName(); }

void SimpleMessageViewerWindow::Show() {
    if (rows_.empty()) return;
    focus_ = TFocus::List;
    SelectRow(0);
    focus_ = TFocus::Editor;
}

void SimpleMessageViewerWindow::SelectRow(int index) {
    if (!listFilled_ || index < 0 || index >= static_cast<int>(rows_.size())) return;
    selectedRow_ = index;
    const TqsParsingMessageWithLineInfo& message = rows_[static_cast<std::size_t>(index)].message;
    if (!message.HasLine()) {
        selectionStart_ = static_cast<int>(editorText_.size());
        selectionLength_ = 0;
        return;
    }
    // Offsets count from 1 and include the end, the editor counts from 0: 5 to 7 gives start 4 and
    // length 3, while 5 to 5 gives length 1, raised to 2.
    selectionStart_ = message.startOffset - 1;
    selectionLength_ = std::max(message.endOffset - message.startOffset + 1, 2);
}

void SimpleMessageViewerWindow::ListKeyDown(int key) {
    if (key == kKeyF5) focus_ = TFocus::Editor;
}

void SimpleMessageViewerWindow::EditorKeyDown(int key) {
    if (key == kKeyF5) focus_ = TFocus::List;
}

// The file name alone is not enough, since the task keeps it after a Reset.
bool SimpleMessageViewerWindow::IsSaveEnabled() const { return task_.IsFromFile() && !task_.FileName().empty(); }

void SimpleMessageViewerWindow::Save() {
    if (!IsSaveEnabled()) return;
    SaveStringToFile(editorText_, task_.FileName());
    // Cleared after the write, so a write that throws leaves the text marked as modified.
    editorModified_ = false;
}

void SimpleMessageViewerWindow::Retry() {
    // Reset clears this flag and ParseText does not set it, so it is remembered here; otherwise
    // saving would be disabled after a retry.
    const bool fromFile = task_.IsFromFile();
    task_.Reset();
    try {
        task_.ParseText(editorText_);
    } catch (const EL1Parsing_Error&) {
        // The lexer's reason is in the holder; the list shows it.
    }
    // Must come before Close, which offers to save only if the flag is set.
    task_.SetFromFile(fromFile);
    const TqsAbstractMessageHolder* holder = task_.MessageHolder();
    if (!holder || holder->TotalCount() == 0) {
        messages_.clear();
        rows_.clear();
        selectedRow_ = -1;
        // Edits are still marked as modified, so this may ask about saving; on Cancel the window
        // stays open with an empty list.
        Close();
        return;
    }
    Fill();
    // Does nothing if the remaining messages are all of kinds this window does not list.
    SelectRow(0);
}

bool SimpleMessageViewerWindow::Close() {
    // Edits that have no file to go to are dropped without a question.
    if (editorModified_ && IsSaveEnabled()) {
        switch (UIHost().MessageBox(DialogKind::Confirmation, kSaveQuestion, DialogButtons::YesNoCancel)) {
            case DialogResult::Cancel:
                return false;
            case DialogResult::Yes:
            case DialogResult::Ok:
                Save();
                break;
            case DialogResult::No:
                break;
        }
    }
    closed_ = true;
    return true;
}

}  // namespace vessaro
