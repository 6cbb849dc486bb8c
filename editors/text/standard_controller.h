#pragma once
// The standard command controller of the editors' memos: Find (150) opens the
// find window, Replace (151) a new find-and-replace window, Find next (152)
// repeats the last search. Subclasses (the XML editor's) add commands and
// pass the rest here. The windows are installed by the Qt layer; without
// them Find and Replace open nothing.

#include <functional>

#include "editors/memo/memo_controller.h"
#include "editors/memo/syntax_memo.h"

namespace vessaro {

class TqsStandardSyntaxMemoController : public TInterfacedObject, public virtual IqsSyntaxMemoController {
public:
    void HandleCommand(TqsSyntaxMemo& memo, int& command) final { DoHandleCommand(memo, command); }

protected:
    virtual void DoHandleCommand(TqsSyntaxMemo& memo, int& command);
};

// Opens a window over the memo (the find or the replace window).
using MemoWindowOpener = std::function<void(TqsSyntaxMemo& memo)>;
// nullptr: the command opens nothing.
void SetFindWindowOpener(MemoWindowOpener opener);
void SetReplaceWindowOpener(MemoWindowOpener opener);

}  // namespace vessaro
