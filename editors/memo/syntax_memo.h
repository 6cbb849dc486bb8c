#pragma once
// TqsSyntaxMemo: the one text control of all editors, without a window. It
// keeps its bytes in a store (headless data, or the Qt memo's Scintilla
// control) and adds lines, undo groups, the update mode that defers change
// notices, the modified flag, its look, the colouring parser slot and the
// commands its key table recognises, which go to its controller. Positions
// are byte offsets; nothing is converted, so every byte and line end stays
// as loaded. It is the MessageEditor the highlighters mark errors in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/memo/memo_controller.h"
#include "editors/memo/memo_line_states.h"
#include "editors/memo/memo_text_store.h"
#include "framework/messages/message_highlighters.h"

namespace vessaro {

// One line's colouring: where it starts, its bytes (line end included) and
// a token code per byte.
struct MemoTokenLine {
    int start = 0;
    std::string bytes;
    std::vector<int> codes;
};

// A range of the text live spelling marks, in bytes.
struct MisspelledRange {
    int start = 0;
    int length = 0;
    bool operator==(const MisspelledRange&) const = default;
};

class TqsSyntaxMemo : public MessageEditor {
public:
    // A memo over the headless store.
    TqsSyntaxMemo();
    // A memo over the given store (the Qt memo's control).
    explicit TqsSyntaxMemo(MemoTextStore& store);
    ~TqsSyntaxMemo() override;
    TqsSyntaxMemo(const TqsSyntaxMemo&) = delete;
    TqsSyntaxMemo& operator=(const TqsSyntaxMemo&) = delete;

    MemoTextStore& Store() { return *store_; }

    // --- MessageEditor ---
    // The file's bytes, unmodified, with a fresh undo history; raises
    // EFileError naming the file when it cannot be read.
    void LoadFromFile(const std::string& fileName) override;
    std::string GetText() override { return store_->Text(); }
    // Replaces the whole text as one undoable edit: the memo becomes modified.
    void SetText(const std::string& text) override;
    bool GetModified() override;
    void SetModified(bool modified) override;
    void SetSelection(int start, int length) override { store_->SetSelection(start, length); }
    // The byte offset of a 1-based line and column; past the last line, the end.
    int PositionOfLineAndColumn(int line, int column) override;
    void AddRangeMarker(int start, int length, int style) override { store_->AddRangeMarker(start, length, style); }
    void ClearRangeMarkers() override { store_->ClearRangeMarkers(); }

    // Fresh bytes, as loading a file gives them.
    void LoadFromBytes(const std::string& bytes);
    // Writes the bytes as the file's new contents; the memo is then unmodified.
    void SaveToFile(const std::string& fileName);

    // --- Text and selection ---
    int TextLength() const { return store_->Length(); }
    int SelStart() const { return store_->SelStart(); }
    int SelLength() const { return store_->SelLength(); }
    std::string SelText() const;
    // The bytes of a range, clipped to the text.
    std::string TextRange(int start, int length) const { return store_->TextRange(start, length); }
    // The selection gives way to the text; the caret ends after it.
    void SetSelText(const std::string& text);
    void ReplaceRange(int start, int length, const std::string& text);

    // --- Lines (CR LF, lone CR and lone LF each end one) ---
    int LineCount() const;
    // The byte offset where the 0-based line starts.
    int LineStart(int line) const;
    // The line's bytes without its line end.
    std::string LineText(int line) const;
    // The 0-based line holding the position.
    int LineOfPosition(int position) const;
    // The text's own line end (CR LF when it has none).
    std::string LineBreak() const;

    // --- Undo ---
    // Edits up to the matching EndUndoGroup undo as one step; the code says
    // what the group is for (34: a replace-all run).
    void BeginUndoGroup(int code);
    void EndUndoGroup();
    int UndoGroupCode() const { return undoCodes_.empty() ? 0 : undoCodes_.back(); }
    bool CanUndo() const { return store_->CanUndo(); }
    void Undo() { store_->Undo(); }
    bool CanRedo() const { return store_->CanRedo(); }
    void Redo() { store_->Redo(); }

    // --- Update mode: change notices wait until the last EndUpdate, which
    // sends one when anything changed meanwhile ---
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // --- Look ---
    const MemoLook& Look() const { return look_; }
    bool HideSelection() const { return look_.hideSelection; }
    void SetHideSelection(bool hide);
    bool WordWrap() const { return look_.wordWrap; }
    void SetWordWrap(bool wrap);
    // nullptr when the memo has no font.
    const MemoFont* Font() const { return look_.hasFont ? &look_.font : nullptr; }
    void SetFont(const MemoFont& font);
    void RemoveFont();

    // --- Colouring parser slot ---
    const IntfPtr<IqsSyntaxMemoParser>& Parser() const { return parser_; }
    void SetParser(IntfPtr<IqsSyntaxMemoParser> parser);
    // The colouring token code of the byte at the position; 0 without a
    // parser or outside the text.
    int TokenCodeAt(int position);
    // The colouring of the line holding the position (the last line for the
    // text's end); nullptr without a parser or outside the text. Valid until
    // the next call or change. With the control's line states only that line
    // is coloured, else it is cut from the whole text's codes.
    const MemoTokenLine* TokenLineAt(int position);
    // The control's line states, for the parser set last (the Qt memo gives
    // them with its colouring); nullptr colours whole texts. SetParser drops them.
    void SetLineStates(MemoLineStates* states);

    // --- Live spelling: the flag, and the misspelled ranges the memo's spell
    // checker recomputes as the text changes; the window paints them ---
    bool LiveSpelling() const { return liveSpelling_; }
    void SetLiveSpelling(bool on) { liveSpelling_ = on; }
    const std::vector<MisspelledRange>& MisspelledRanges() const { return misspelled_; }
    // Tells the misspelled-ranges listener when the ranges differ.
    void SetMisspelledRanges(std::vector<MisspelledRange> ranges);
    void SetOnMisspelledRangesChanged(std::function<void()> listener) { onMisspelledChanged_ = std::move(listener); }
    // Told after every change of the text (after the update mode's end), as
    // the change notice is; the spell checker listens here.
    void SetSpellingListener(std::function<void()> listener) { spellingListener_ = std::move(listener); }

    // --- Commands ---
    const IntfPtr<IqsSyntaxMemoController>& Controller() const { return controller_; }
    void SetController(IntfPtr<IqsSyntaxMemoController> controller) { controller_ = std::move(controller); }
    // The command the key table gives a key ("Ctrl+F", "F3", as Qt's
    // portable key texts name them); 0 when the key is not in the table.
    static int CommandOfKey(const std::string& key);
    // Passes the command to the controller, when one is set.
    void HandleCommand(int command);
    // A key the table knows becomes its command; true when it did.
    bool KeyPressed(const std::string& key);

private:
    void TextChanged();
    const std::vector<int>& Starts() const;

    std::unique_ptr<MemoTextStore> ownStore_;
    MemoTextStore* store_;
    bool modifiedAnyway_ = false;
    std::vector<int> undoCodes_;
    int updateDepth_ = 0;
    bool changedWhileUpdating_ = false;
    std::function<void()> onChange_;
    MemoLook look_;
    IntfPtr<IqsSyntaxMemoParser> parser_;
    // Of the whole text, without line states.
    std::string tokenText_;
    std::vector<int> tokenCodes_;
    bool tokensValid_ = false;
    MemoLineStates* lineStates_ = nullptr;
    MemoTokenLine tokenLine_;
    bool tokenLineValid_ = false;
    mutable std::vector<int> lineStarts_;
    mutable bool linesValid_ = false;
    IntfPtr<IqsSyntaxMemoController> controller_;
    bool liveSpelling_ = false;
    std::vector<MisspelledRange> misspelled_;
    std::function<void()> onMisspelledChanged_;
    std::function<void()> spellingListener_;
};

}  // namespace vessaro
