// OK, Replace All and closing of the find-and-replace window; Find next of
// the find window.

#include "editors/text/replace_presenter.h"

#include "editors/text/memo_search.h"
#include "editors/text/text_search.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"

namespace vessaro {

namespace {

// Turns the four check boxes into one set of flags. The mark of a Replace All run is not among
// them, so flags read from a window are always without it.
int FlagsOf(bool caseSensitive, bool wholeWords, bool regex, bool backwards) {
    int flags = 0;
    if (caseSensitive) flags |= kSearchCaseSensitive;
    if (wholeWords) flags |= kSearchWholeWords;
    if (regex) flags |= kSearchRegex;
    if (backwards) flags |= kSearchBackwards;
    return flags;
}

void ShowNotFound(const std::string& text) {
    UIHost().MessageBox(DialogKind::Information, NotFoundText(text), DialogButtons::Ok);
}

void ShowError(const Exception& error) { UIHost().MessageBox(DialogKind::Error, error.what(), DialogButtons::Ok); }

// Yes replaces the match. For a single replacement No and Cancel both leave the text as it is; in
// a Replace All run No skips the match and Cancel ends the run.
DialogResult Ask(const std::string& findText, const std::string& replacement) {
    return UIHost().MessageBox(DialogKind::Confirmation, TReplacePresenter::PromptText(findText, replacement),
                               DialogButtons::YesNoCancel);
}

}  // namespace

// The flags are copied from the shared settings and written back at Close or after a Replace All
// run. The selection stays visible until Close, so that matches show while the window has the
// focus.
TReplacePresenter::TReplacePresenter(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings)
    : memo_(memo), settings_(settings), flags_(settings.flags) {
    memo_.SetHideSelection(false);
}

std::string TReplacePresenter::PromptText(const std::string& findText, const std::string& replacement) {
    return "Replace this instance of \"" + findText + "\" with \"" + replacement + "\" ?";
}

void TReplacePresenter::Show(const std::string& initialText) {
    // With no initial text, findText keeps the value it had.
    if (!initialText.empty()) {
        AddToHistory(settings_.findHistory, initialText);
        findText = initialText;
    }
    caseSensitive = flags_ & kSearchCaseSensitive;
    wholeWords = flags_ & kSearchWholeWords;
    regularExpressions = flags_ & kSearchRegex;
    backwards = flags_ & kSearchBackwards;
}

int TReplacePresenter::ReadOptions() const {
    return FlagsOf(caseSensitive, wholeWords, regularExpressions, backwards);
}

void TReplacePresenter::UpdateHistories() {
    AddToHistory(settings_.findHistory, findText);
    AddToHistory(settings_.replaceHistory, replaceText);
}

void TReplacePresenter::Ok() {
    if (!CanSearch()) return;
    flags_ = ReadOptions();
    int from = memo_.SelStart();
    // When the selection already is the search text, the search starts one further on. With "ab"
    // selected at 4 it starts at 5, so a forward search reaches the next "ab" and not the same
    // one. A pattern is left out, as its match need not look like the pattern itself.
    if (!(flags_ & kSearchRegex) && memo_.SelText() == findText) ++from;
    // Done before the search, so a text that is not found enters the history too.
    UpdateHistories();
    settings_.lastSearchText = findText;
    settings_.lastSearchFlags = flags_;
    try {
        const TextSearch search(findText, flags_);
        std::string replacement;
        if (!MemoFindAndReplace(memo_, search, from, replaceText, &replacement)) {
            ShowNotFound(findText);
            return;
        }
        // Without a Yes the match stays selected and the text is unchanged.
        if (!promptOnReplace || Ask(findText, replacement) == DialogResult::Yes) memo_.SetSelText(replacement);
    } catch (const Exception& error) {
        ShowError(error);
    }
}

int TReplacePresenter::ReplaceAll() {
    if (!CanSearch()) return 0;
    flags_ = ReadOptions();
    const std::string selected = memo_.SelText();
    if (!(flags_ & kSearchRegex) &&
        ((flags_ & kSearchCaseSensitive) ? selected == findText : AnsiLowerCase(selected) == AnsiLowerCase(findText)))
        memo_.SetSelection(memo_.SelStart() + 1, memo_.SelLength());
    UpdateHistories();
    try {
        // Replace All runs forwards from the start whatever the direction.
        const TextSearch search(findText, flags_ & ~kSearchBackwards);
        return RunReplaceAll(search);
    } catch (const Exception& error) {
        ShowError(error);
        return 0;
    }
}

int TReplacePresenter::RunReplaceAll(const TextSearch& search) {
    const bool prompt = promptOnReplace;
    std::unique_ptr<WaitCursorScope> waiting;
    if (!prompt) waiting = std::make_unique<WaitCursorScope>();
    memo_.BeginUndoGroup(34);
    // Updates are held back only when nobody is asked; with the prompt the user has to see each
    // match.
    if (!prompt) memo_.BeginUpdate();
    promptEnabled_ = false;
    memo_.SetSelection(0, 0);
    int position = 0;
    int count = 0;
    // The destructor undoes the preparations in reverse order on every way out, including an
    // exception from the search, so the undo group and the held updates cannot stay open.
    struct Restore {
        TReplacePresenter& self;
        bool prompt;
        ~Restore() {
            self.promptEnabled_ = true;
            if (!prompt) self.memo_.EndUpdate();
            self.memo_.EndUndoGroup();
        }
    } restore{*this, prompt};
    // A position equal to the length is still tried, since an empty match can lie at the very end.
    // The length is read anew each time because replacements change it.
    while (position <= memo_.TextLength()) {
        settings_.lastSearchText = findText;
        settings_.lastSearchFlags = flags_;
        std::string replacement;
        if (!MemoFindAndReplace(memo_, search, position, replaceText, &replacement)) break;
        // Taken before the replacement, since afterwards the selection no longer tells whether the
        // match was empty.
        const bool empty = memo_.SelLength() == 0;
        if (prompt) {
            const DialogResult answer = Ask(findText, replacement);
            // Replacements already made stay, and their count is returned.
            if (answer == DialogResult::Cancel) break;
            if (answer == DialogResult::Yes) {
                // The next position is taken from the selection this leaves. It must end behind
                // the new text, or a replacement containing the search text would be searched
                // again.
                memo_.SetSelText(replacement);
                ++count;
            }
        } else {
            memo_.SetSelText(replacement);
            ++count;
        }
        // After an empty match the search goes on one byte further, or it
        // would find the same place again for ever.
        position = memo_.SelStart() + memo_.SelLength() + (empty ? 1 : 0);
    }
    // Adding works like setting the bit, because ReplaceAll has just read flags_ from the check
    // boxes, without that mark. Close later writes flags_ alone and so drops it again.
    settings_.flags = flags_ + kSearchReplaceAllRun;
    return count;
}

void TReplacePresenter::Close() {
    memo_.SetHideSelection(true);
    // Saves the flags of the last OK or Replace All; check boxes changed since then are not kept.
    settings_.flags = flags_;
}

TFindPresenter::TFindPresenter(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings)
    : memo_(memo), settings_(settings) {
    memo_.SetHideSelection(false);  // the found text shows while the window has the focus
}

void TFindPresenter::Show(const std::string& initialText) {
    const int flags = settings_.flags;
    // The front of the history is the text added last. A text that is used again keeps its old
    // place there.
    findText = !initialText.empty() ? initialText
               : !settings_.findHistory.empty() ? settings_.findHistory.front()
                                                : std::string();
    caseSensitive = flags & kSearchCaseSensitive;
    wholeWords = flags & kSearchWholeWords;
    regularExpressions = flags & kSearchRegex;
    backwards = flags & kSearchBackwards;
}

int TFindPresenter::ReadOptions() const { return FlagsOf(caseSensitive, wholeWords, regularExpressions, backwards); }

bool TFindPresenter::FindNext() {
    if (!CanSearch()) return false;
    AddToHistory(settings_.findHistory, findText);
    // Stored before the search, so the options are kept even when nothing is found or the search
    // fails.
    settings_.flags = ReadOptions();
    try {
        if (MemoFind(memo_, findText, settings_.flags)) return true;
        ShowNotFound(findText);
    } catch (const Exception& error) {
        ShowError(error);
    }
    return false;
}

void TFindPresenter::Close() {
    memo_.SetHideSelection(true);
    // Reads the check boxes as they stand, so options changed without a search are kept, unlike in
    // the replace window.
    settings_.flags = ReadOptions();
}

}  // namespace vessaro
