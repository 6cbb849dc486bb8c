// The standard controller's commands.

#include "editors/text/standard_controller.h"

#include "editors/text/memo_search.h"

namespace vessaro {

namespace {

// Holds one opener for the find window and one for the replace window, both function-local statics
// that start empty. The setters assign through the returned reference, and the command dispatch
// tests an opener before calling it, because calling an empty std::function throws
// std::bad_function_call.
MemoWindowOpener& FindOpener() {
    static MemoWindowOpener opener;
    return opener;
}

MemoWindowOpener& ReplaceOpener() {
    static MemoWindowOpener opener;
    return opener;
}

}  // namespace

void SetFindWindowOpener(MemoWindowOpener opener) { FindOpener() = std::move(opener); }

void SetReplaceWindowOpener(MemoWindowOpener opener) { ReplaceOpener() = std::move(opener); }

void TqsStandardSyntaxMemoController::DoHandleCommand(TqsSyntaxMemo& memo, int& command) {
    switch (command) {
        case kMemoCommandFind:
            if (FindOpener()) FindOpener()(memo);
            break;
        case kMemoCommandReplace:
            if (ReplaceOpener()) ReplaceOpener()(memo);
            break;
        case kMemoCommandFindNext: MemoFindNext(memo); break;
        // Other commands fall through with the command value unchanged.
        default: break;
    }
}

}  // namespace vessaro
