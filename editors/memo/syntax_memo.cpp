// The memo's text, lines, undo groups, update mode, look and commands.

#include "editors/memo/syntax_memo.h"

#include <algorithm>

#include "editors/memo/headless_text_store.h"
#include "editors/memo/text_lines.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

// The memo's key table: the keys that become commands instead of text.
struct KeyCommand {
    const char* key;
    int command;
};
// Keys are compared as exact text, so an entry must be spelled just as the key arrives. No entry
// may carry command 0, which CommandOfKey returns for an unknown key.
constexpr KeyCommand kKeyTable[] = {
    {"Ctrl+F", kMemoCommandFind},
    {"Ctrl+R", kMemoCommandReplace},
    {"Ctrl+H", kMemoCommandReplace},
    {"F3", kMemoCommandFindNext},
};

}  // namespace

// ownStore_ is declared before store_ and so is built first, which makes the pointer taken from it
// valid here.
TqsSyntaxMemo::TqsSyntaxMemo() : ownStore_(std::make_unique<HeadlessTextStore>()), store_(ownStore_.get()) {
    store_->SetChangeListener([this] { TextChanged(); });
    store_->ShowLook(look_);
}

// The store is borrowed, not owned: it must outlive the memo, whose destructor still calls it.
TqsSyntaxMemo::TqsSyntaxMemo(MemoTextStore& store) : store_(&store) {
    store_->SetChangeListener([this] { TextChanged(); });
    store_->ShowLook(look_);
}

// The listener holds this memo's address, so a borrowed store that lives on must not keep it.
TqsSyntaxMemo::~TqsSyntaxMemo() { store_->SetChangeListener(nullptr); }

void TqsSyntaxMemo::LoadFromFile(const std::string& fileName) { LoadFromBytes(ReadFileBytes(fileName)); }

void TqsSyntaxMemo::LoadFromBytes(const std::string& bytes) {
    store_->Load(bytes);
    modifiedAnyway_ = false;
}

// The save point moves only after the write, so a write that throws leaves the memo modified.
void TqsSyntaxMemo::SaveToFile(const std::string& fileName) {
    WriteFileAtomically(fileName, store_->Text());
    SetModified(false);
}

// The extra flag keeps the memo modified even if the edit is undone back to the save point;
// SetModified(false) or a fresh load clears it.
void TqsSyntaxMemo::SetText(const std::string& text) {
    store_->Replace(0, store_->Length(), text);
    modifiedAnyway_ = true;
}

bool TqsSyntaxMemo::GetModified() { return modifiedAnyway_ || store_->Modified(); }

void TqsSyntaxMemo::SetModified(bool modified) {
    modifiedAnyway_ = modified;
    if (!modified) store_->SetSavePoint();
}

int TqsSyntaxMemo::PositionOfLineAndColumn(int line, int column) {
    if (line < 1) line = 1;
    if (line > LineCount()) return TextLength();
    return LineStart(line - 1) + column - 1;
}

std::string TqsSyntaxMemo::SelText() const {
    return store_->TextRange(SelStart(), SelLength());
}

void TqsSyntaxMemo::SetSelText(const std::string& text) { ReplaceRange(SelStart(), SelLength(), text); }

void TqsSyntaxMemo::ReplaceRange(int start, int length, const std::string& text) {
    store_->Replace(start, length, text);
    store_->SetSelection(start + static_cast<int>(text.size()), 0);
}

// Built on first use after a change and kept until TextChanged clears linesValid_. It serves
// stores that have no line index of their own.
const std::vector<int>& TqsSyntaxMemo::Starts() const {
    if (!linesValid_) {
        lineStarts_ = LineStarts(store_->Text());
        linesValid_ = true;
    }
    return lineStarts_;
}

int TqsSyntaxMemo::LineCount() const {
    if (MemoLineStates* lines = store_->Lines()) return lines->LineCount();
    return static_cast<int>(Starts().size());
}

// Lines out of range give the nearest end of the text: 0 below the first, the text length past the
// last.
int TqsSyntaxMemo::LineStart(int line) const {
    if (line < 0) return 0;
    if (MemoLineStates* lines = store_->Lines()) return line < lines->LineCount() ? lines->LineStart(line) : TextLength();
    const std::vector<int>& starts = Starts();
    return line < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line)] : TextLength();
}

std::string TqsSyntaxMemo::LineText(int line) const {
    if (line < 0 || line >= LineCount()) return {};
    const int start = LineStart(line);
    if (line + 1 == LineCount()) return store_->TextRange(start, TextLength() - start);
    const std::string text = store_->TextRange(start, LineStart(line + 1) - start);
    // A result of 2 at the second-last byte means CR LF, so "ab\r\n" loses two bytes; "ab\n" loses
    // one. The last line was returned above because it has no line end to cut.
    const size_t ending = LineEndLengthAt(text, static_cast<int>(text.size()) - 2) == 2 ? 2 : 1;
    return text.substr(0, text.size() - std::min(ending, text.size()));
}

int TqsSyntaxMemo::LineOfPosition(int position) const {
    if (MemoLineStates* lines = store_->Lines())
        return lines->LineOfPosition(std::clamp(position, 0, TextLength()));
    const std::vector<int>& starts = Starts();
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

std::string TqsSyntaxMemo::LineBreak() const { return std::string(TextLineBreak(store_->Text())); }

void TqsSyntaxMemo::BeginUndoGroup(int code) {
    undoCodes_.push_back(code);
    store_->BeginUndoGroup();
}

void TqsSyntaxMemo::EndUndoGroup() {
    // An end without a begin is dropped here, so the store's group depth stays in step with
    // undoCodes_.
    if (undoCodes_.empty()) return;
    undoCodes_.pop_back();
    store_->EndUndoGroup();
}

void TqsSyntaxMemo::EndUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    if (changedWhileUpdating_) {
        // Cleared before the listeners run, so a change one of them makes in its own update block
        // is noted afresh and not lost.
        changedWhileUpdating_ = false;
        if (onChange_) onChange_();
        if (spellingListener_) spellingListener_();
    }
}

void TqsSyntaxMemo::TextChanged() {
    // The caches are dropped even in update mode, and before any listener runs, because lines and
    // tokens may be asked for before the notice goes out.
    linesValid_ = false;
    tokensValid_ = false;
    tokenLineValid_ = false;
    if (updateDepth_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    if (onChange_) onChange_();
    if (spellingListener_) spellingListener_();
}

void TqsSyntaxMemo::SetMisspelledRanges(std::vector<MisspelledRange> ranges) {
    // Equal ranges end here, so a recheck that finds nothing new does not notify the listener.
    if (ranges == misspelled_) return;
    misspelled_ = std::move(ranges);
    if (onMisspelledChanged_) onMisspelledChanged_();
}

void TqsSyntaxMemo::SetHideSelection(bool hide) {
    look_.hideSelection = hide;
    store_->ShowLook(look_);
}

void TqsSyntaxMemo::SetWordWrap(bool wrap) {
    look_.wordWrap = wrap;
    store_->ShowLook(look_);
}

void TqsSyntaxMemo::SetFont(const MemoFont& font) {
    look_.hasFont = true;
    look_.font = font;
    store_->ShowLook(look_);
}

void TqsSyntaxMemo::RemoveFont() {
    // Only the flag goes; the font data stays in look_, but Font() gives nullptr until SetFont
    // turns the flag on again.
    look_.hasFont = false;
    store_->ShowLook(look_);
}

void TqsSyntaxMemo::SetParser(IntfPtr<IqsSyntaxMemoParser> parser) {
    parser_ = std::move(parser);
    // State numbers belong to the parser that assigned them, so the old states cannot serve a new
    // one. SetLineStates must therefore come after SetParser.
    lineStates_ = nullptr;
    tokensValid_ = false;
    tokenLineValid_ = false;
    tokenText_.clear();
    tokenCodes_.clear();
}

void TqsSyntaxMemo::SetLineStates(MemoLineStates* states) {
    lineStates_ = states;
    tokensValid_ = false;
    tokenLineValid_ = false;
    tokenText_.clear();
    tokenCodes_.clear();
}

int TqsSyntaxMemo::TokenCodeAt(int position) {
    const MemoTokenLine* line = TokenLineAt(position);
    if (!line || position >= line->start + static_cast<int>(line->codes.size())) return 0;
    return line->codes[static_cast<size_t>(position - line->start)];
}

// Tries the cached line first, then the control's line states, and last the whole text's codes.
// Each path that succeeds fills the one tokenLine_, so a returned pointer shows other contents
// once another line is asked for.
const MemoTokenLine* TqsSyntaxMemo::TokenLineAt(int position) {
    if (!parser_ || position < 0) return nullptr;
    if (tokenLineValid_ && position >= tokenLine_.start &&
        position < tokenLine_.start + static_cast<int>(tokenLine_.bytes.size()))
        return &tokenLine_;
    if (lineStates_) {
        if (position > TextLength()) return nullptr;
        const int line = lineStates_->LineOfPosition(position);
        const int start = lineStates_->LineStart(line);
        const int next = line + 1 < lineStates_->LineCount() ? lineStates_->LineStart(line + 1) : TextLength();
        tokenLine_.start = start;
        tokenLine_.bytes = store_->TextRange(start, next - start);
        size_t content = tokenLine_.bytes.size();
        // The parser must see the line without its end: "ab\r\n" has 4 bytes but a content of 2,
        // and the two missing codes are filled with lineEndCode below.
        while (content > 0 && (tokenLine_.bytes[content - 1] == '\n' || tokenLine_.bytes[content - 1] == '\r'))
            --content;
        int lineEndCode = 0;
        const int state = lineStates_->StartState(line);
        // A negative state or result means the line cannot be coloured alone, and control falls
        // through to colouring the whole text.
        if (state >= 0 && parser_->LineTokenCodes(std::string_view(tokenLine_.bytes).substr(0, content), state,
                                                  tokenLine_.codes, lineEndCode) >= 0) {
            tokenLine_.codes.resize(tokenLine_.bytes.size(), lineEndCode);
            tokenLineValid_ = true;
            return &tokenLine_;
        }
    }
    if (!tokensValid_) {
        tokenText_ = store_->Text();
        tokenCodes_ = parser_->TokenCodes(tokenText_);
        tokensValid_ = true;
    }
    const int length = static_cast<int>(tokenText_.size());
    if (position > length) return nullptr;
    const int line = LineOfPosition(position);
    const int start = LineStart(line);
    const int next = line + 1 < LineCount() ? LineStart(line + 1) : length;
    tokenLine_.start = start;
    tokenLine_.bytes = tokenText_.substr(static_cast<size_t>(start), static_cast<size_t>(next - start));
    // Zeros go in first, so bytes the parser gave no code for read as 0 and there is still one
    // code per byte.
    tokenLine_.codes.assign(tokenLine_.bytes.size(), 0);
    for (int i = start; i < next && i < static_cast<int>(tokenCodes_.size()); ++i)
        tokenLine_.codes[static_cast<size_t>(i - start)] = tokenCodes_[static_cast<size_t>(i)];
    tokenLineValid_ = true;
    return &tokenLine_;
}

int TqsSyntaxMemo::CommandOfKey(const std::string& key) {
    for (const KeyCommand& entry : kKeyTable)
        if (key == entry.key) return entry.command;
    return 0;
}

void TqsSyntaxMemo::HandleCommand(int command) {
    if (!controller_) return;
    // The extra reference keeps the controller alive if its handler calls SetController on this
    // memo. The command is this call's own copy, so a controller setting it to 0 does not affect
    // the caller.
    const IntfPtr<IqsSyntaxMemoController> controller = controller_;  // kept while it works
    controller->HandleCommand(*this, command);
}

bool TqsSyntaxMemo::KeyPressed(const std::string& key) {
    const int command = CommandOfKey(key);
    if (command == 0) return false;
    // The key counts as handled even without a controller, so it does not end up as typed text.
    HandleCommand(command);
    return true;
}

}  // namespace vessaro
