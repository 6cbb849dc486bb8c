// The XML commands' text operations over an XML memo.

#include "editors/xml/xml_editor_driver.h"

#include "editors/memo/memo_routines.h"
#include "editors/xml/xml_syntax_memo.h"

namespace vessaro {

std::string TqsXMLEditorDriver_SyntaxMemo::GetSelectedText(TqsXMLSyntaxMemo& memo) {
    // At most one trailing NUL is dropped, so a selection that is nothing but a NUL comes back
    // empty.
    std::string text = memo.SelText();
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

void TqsXMLEditorDriver_SyntaxMemo::ReplaceSelection(TqsXMLSyntaxMemo& memo, const std::string& text) {
    memo.SetSelText(text);
}

void TqsXMLEditorDriver_SyntaxMemo::SetSelection(TqsXMLSyntaxMemo& memo, int start, int length) {
    memo.SetSelection(start, length);
}

void TqsXMLEditorDriver_SyntaxMemo::InsertAroundCaret(TqsXMLSyntaxMemo& memo, const std::string& before,
                                                      const std::string& after) {
    // Collapsing the selection to its start first makes the SetSelText below insert instead of
    // overwriting what was selected.
    memo.SetSelection(memo.SelStart(), 0);
    const int caret = memo.SelStart();
    memo.SetSelText(before + after);
    // Lands after before and ahead of after: with the caret at 10 and a before of 3 characters it
    // ends at 13, whatever the length of after.
    memo.SetSelection(caret + static_cast<int>(before.size()), 0);
}

TPoint TqsXMLEditorDriver_SyntaxMemo::GetCaretScreenPoint(TqsXMLSyntaxMemo& memo, int& lineHeight) {
    return GetScreenPointOfPosition(memo, memo.SelStart(), lineHeight);
}

TPoint TqsXMLEditorDriver_SyntaxMemo::GetScreenPointOfPosition(TqsXMLSyntaxMemo& memo, int position,
                                                               int& lineHeight) {
    return memo.ScreenPointOf(position, lineHeight);
}

bool TqsXMLEditorDriver_SyntaxMemo::FindStartTagAroundCaret(TqsXMLSyntaxMemo& memo, int& start, int& end) {
    // The tag's ends are given as the colouring's token codes, 22 and 23, so the search depends on
    // the memo having been coloured by a script that uses them.
    return FindTagAroundPosition(memo, memo.SelStart(), kTagOpenTokenCode, kTagCloseTokenCode, start, end);
}

std::string TqsXMLEditorDriver_SyntaxMemo::GetTextRange(TqsXMLSyntaxMemo& memo, int start, int length) {
    // The range is read by selecting it, so the user's selection is saved here and put back on
    // both ways out.
    const int selStart = memo.SelStart();
    const int selLength = memo.SelLength();
    std::string text;
    try {
        memo.SetSelection(start, length);
        // Going through GetSelectedText gives a range the same trimming of a trailing NUL as a
        // selection.
        text = GetSelectedText(memo);
    } catch (...) {
        memo.SetSelection(selStart, selLength);
        throw;
    }
    memo.SetSelection(selStart, selLength);
    return text;
}

void TqsXMLEditorDriver_SyntaxMemo::SetFocus(TqsXMLSyntaxMemo& memo) { memo.SetFocus(); }

}  // namespace vessaro
