#pragma once
// The logic of the correct-and-retry window of the parsing kit: the parsed
// text in an editor beside the list of messages. The user selects a message
// to see its place, corrects the text, retries the parse and saves the file.
// A runner shows the window modally; the GUI draws it, tests and batch runs
// drive it headless.

#include <string>
#include <vector>

#include "output/parsingkit/parsing_messages.h"

namespace vessaro {

class TqsParsingTask;

class SimpleMessageViewerWindow {
public:
    static constexpr const char* kDesignCaption = "Orvikdata's ErrorViewer";
    static constexpr const char* kDefaultCaption = "Orvikdata's ErrorViewer v 1.0";
    static constexpr const char* kStatusText = "Click on the error description";
    static constexpr const char* kDescriptionColumn = "Description";
    static constexpr const char* kLineNrColumn = "LineNr";
    static constexpr const char* kSaveHint = "Save the current file";
    static constexpr const char* kRetryCaption = "&Retry";
    static constexpr const char* kSaveQuestion = "Save changes?";
    static constexpr int kDescriptionWidth = 100;
    static constexpr int kKeyF5 = 116;

    enum class TFocus { None, List, Editor };

    // One row of the message list.
    struct TRow {
        std::string description;  // trimmed, padded with blanks to 100 characters
        int lineNr = 0;           // 0: the message has no line, the column stays empty
        TqsParsingMessageWithLineInfo message;
        // The LineNr column's text.
        std::string LineNrText() const { return lineNr > 0 ? std::to_string(lineNr) : std::string(); }
    };

    // Filled from the task's messages of those kinds.
    SimpleMessageViewerWindow(TqsParsingTask& task, ParsingMessageKinds kinds, const std::string& caption);

    const std::string& Caption() const { return caption_; }
    const std::string& EditorText() const { return editorText_; }
    bool IsEditorModified() const { return editorModified_; }
    // The user's edit of the whole text.
    void EditText(const std::string& text);
    // The rows: every message, those without a line (a start outside the
    // text) with an empty line number.
    const std::vector<TRow>& Rows() const { return rows_; }
    // Every message of the last parse, those without a line too.
    const std::vector<TqsParsingMessageWithLineInfo>& Messages() const { return messages_; }
    // The file name, or a name for a text without a file.
    std::string SourceName() const;

    // The editor's selection: 0-based start and length.
    int SelectionStart() const { return selectionStart_; }
    int SelectionLength() const { return selectionLength_; }
    int SelectedRow() const { return selectedRow_; }
    TFocus Focus() const { return focus_; }

    // On show: with rows, the first message is selected and the editor has
    // the focus.
    void Show();
    // Selects the message's text in the editor: from its start offset over
    // end - start + 1 characters, at least 2. A message without a line puts
    // the caret at the end of the text.
    void SelectRow(int index);
    // F5 moves the focus to the other pane.
    void ListKeyDown(int key);
    void EditorKeyDown(int key);

    bool IsSaveEnabled() const;
    // Saves the editor's text to the task's file.
    void Save();
    // Parses the editor's text again; without messages the window closes,
    // else the list shows the new messages with the first one selected.
    void Retry();
    // Asks "Save changes?" for a modified text that can be saved: Cancel
    // keeps the window open (false), Yes saves first.
    bool Close();
    bool IsClosed() const { return closed_; }

private:
    void Fill();

    TqsParsingTask& task_;
    ParsingMessageKinds kinds_;
    std::string caption_;
    std::string editorText_;
    bool editorModified_ = false;
    std::vector<TqsParsingMessageWithLineInfo> messages_;
    std::vector<TRow> rows_;
    bool listFilled_ = false;
    int selectedRow_ = -1;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
    TFocus focus_ = TFocus::None;
    bool closed_ = false;
};

}  // namespace vessaro
