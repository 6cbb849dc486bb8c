#pragma once
// Find and replace on a memo: the search from a position that selects what it
// found, and Find next with the last search of the shared settings.

#include <string>

#include "editors/memo/syntax_memo.h"
#include "editors/text/text_search.h"

namespace vessaro {

// Searches the memo's text from the position with the flags; a match becomes
// the selection and, when replacement is given, the text that would replace
// it is computed into it. False when nothing was found (the selection stays).
bool MemoFindAndReplace(TqsSyntaxMemo& memo, const TextSearch& search, int from, const std::string& replace,
                        std::string* replacement);

// Finds the next match of the text from the selection (after it forwards,
// before it backwards) and selects it; records the search as the last one.
// False when nothing was found.
bool MemoFind(TqsSyntaxMemo& memo, const std::string& text, int flags);

// Repeats the last search of the shared settings; false without one or
// when nothing was found (the host is told "\"text\" not found").
bool MemoFindNext(TqsSyntaxMemo& memo);

// The text shown when a search finds nothing.
std::string NotFoundText(const std::string& text);

}  // namespace vessaro
