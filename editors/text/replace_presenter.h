#pragma once
// The logic of the find-and-replace window: its fields, OK (replace the next
// occurrence), Replace All and closing, over a memo and the shared settings.
// Questions and "not found" go through the user-interface host, so tests and
// batch runs never wait. The Qt dialog reads and writes the fields and calls
// the operations.

#include <string>
#include <vector>

#include "editors/memo/syntax_memo.h"
#include "editors/text/find_replace_settings.h"

namespace vessaro {

class TextSearch;

class TReplacePresenter {
public:
    // Takes the flags from the settings; the memo's selection stays visible
    // while the window is open.
    TReplacePresenter(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings);

    // Fills the fields: a non-empty initial text goes into the find history
    // (when absent) and becomes the find text; the options show the flags.
    void Show(const std::string& initialText);

    // --- The window's fields ---
    std::string findText;
    std::string replaceText;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool regularExpressions = false;
    bool promptOnReplace = false;
    bool backwards = false;

    // The histories the boxes show (the settings' lists, shared by all).
    const std::vector<std::string>& FindHistory() const { return settings_.findHistory; }
    const std::vector<std::string>& ReplaceHistory() const { return settings_.replaceHistory; }
    // OK and Replace All: only with a find text.
    bool CanSearch() const { return !findText.empty(); }
    // False while Replace All runs.
    bool PromptEnabled() const { return promptEnabled_; }

    // The flags the option fields make.
    int ReadOptions() const;
    // Replaces the next occurrence after the selection start (asking first
    // with Prompt on Replace); "\"text\" not found" when there is none.
    void Ok();
    // Replaces every occurrence from the start of the text, as one undo
    // step; with Prompt on Replace each is asked, Cancel stops. The number
    // of replacements made.
    int ReplaceAll();
    // The histories and flags go back into the settings; the memo hides its
    // selection again.
    void Close();

    // The question asked before a replacement.
    static std::string PromptText(const std::string& findText, const std::string& replacement);

private:
    void UpdateHistories();
    int RunReplaceAll(const TextSearch& search);

    TqsSyntaxMemo& memo_;
    TqsFindReplaceDialogSettings& settings_;
    int flags_;
    bool promptEnabled_ = true;
};

// The logic of the find window: the find text, the four options and the
// shared find history; Find next selects the next match. While it is open
// the memo shows its selection without the focus.
class TFindPresenter {
public:
    TFindPresenter(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings);

    // Fills the fields from the settings; a non-empty initial text becomes
    // the find text.
    void Show(const std::string& initialText);

    std::string findText;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool regularExpressions = false;
    bool backwards = false;

    const std::vector<std::string>& FindHistory() const { return settings_.findHistory; }
    bool CanSearch() const { return !findText.empty(); }
    int ReadOptions() const;
    // Selects the next match and records it as the last search (F3 repeats
    // it); "\"text\" not found" when there is none. True when found.
    bool FindNext();
    // The flags go back into the settings; the memo hides its selection
    // again.
    void Close();

private:
    TqsSyntaxMemo& memo_;
    TqsFindReplaceDialogSettings& settings_;
};

}  // namespace vessaro
