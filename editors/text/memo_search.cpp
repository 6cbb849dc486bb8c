// Searching a memo and selecting what was found.

#include "editors/text/memo_search.h"

#include "editors/text/find_replace_settings.h"
#include "foundation/host/ui_host.h"

namespace vessaro {

bool MemoFindAndReplace(TqsSyntaxMemo& memo, const TextSearch& search, int from, const std::string& replace,
                        std::string* replacement) {
    const std::string text = memo.GetText();
    const std::optional<TextMatch> match = search.Find(text, from);
    if (!match) return false;
    memo.SetSelection(match->start, match->length);
    if (replacement) *replacement = search.Replacement(text, *match, replace);
    return true;
}

bool MemoFind(TqsSyntaxMemo& memo, const std::string& text, int flags) {
    TqsFindReplaceDialogSettings& settings = FindReplaceSettings();
    // Recorded before the check for empty text, so searching for an empty text also leaves Find
    // next with nothing to repeat.
    settings.lastSearchText = text;
    // The mark of a Replace All run is taken out, so that Find next repeats a plain search.
    settings.lastSearchFlags = flags & ~kSearchReplaceAllRun;
    if (text.empty()) return false;
    const TextSearch search(text, settings.lastSearchFlags);
    const bool back = flags & kSearchBackwards;
    int from = back ? memo.SelStart() : memo.SelStart() + memo.SelLength();
    // An empty selection that an empty match made is passed over.
    if (memo.SelLength() == 0) {
        const std::optional<TextMatch> here = search.FindForward(memo.GetText(), memo.SelStart());
        // With the caret at 5 on an empty match at 5, the search goes on from 6 forwards or from 4
        // backwards; otherwise it would find the same place again.
        if (here && here->start == memo.SelStart() && here->length == 0) from += back ? -1 : 1;
    }
    // Backwards from an empty match at 0 gives -1: nothing lies before it.
    if (back && from < 0) return false;
    return MemoFindAndReplace(memo, search, from, {}, nullptr);
}

bool MemoFindNext(TqsSyntaxMemo& memo) {
    const TqsFindReplaceDialogSettings& settings = FindReplaceSettings();
    if (settings.lastSearchText.empty()) return false;
    // A copy, because MemoFind assigns its argument to lastSearchText, which would otherwise be
    // the very same string.
    const std::string text = settings.lastSearchText;
    if (MemoFind(memo, text, settings.lastSearchFlags)) return true;
    UIHost().MessageBox(DialogKind::Information, NotFoundText(text), DialogButtons::Ok);
    return false;
}

std::string NotFoundText(const std::string& text) { return "\"" + text + "\" not found"; }

}  // namespace vessaro
