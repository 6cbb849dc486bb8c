#pragma once
// The memo's exchangeable command controller and its colouring parser slot.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TqsSyntaxMemo;

// Command numbers the memo's key table and the editors' actions deliver.
enum MemoCommand : int {
    kMemoCommandFind = 150,
    kMemoCommandReplace = 151,
    kMemoCommandFindNext = 152,
    kMemoCommandInspectElement = 200,
    kMemoCommandElementPickList = 201,
};

// Handles the commands of the memos it is set on. A controller that takes
// a command for good may set it to 0.
class IqsSyntaxMemoController : public virtual IInterface {
public:
    virtual void HandleCommand(TqsSyntaxMemo& memo, int& command) = 0;
};

// The colouring parser: the token code of every byte of a text, as the
// colouring script assigns them.
class IqsSyntaxMemoParser : public virtual IInterface {
public:
    virtual std::vector<int> TokenCodes(const std::string& text) = 0;
    // Line by line: the codes of one line (without its line end) from the
    // state numbered `state` (0: where a text starts), the code of its
    // line-end bytes, and the number of the state the next line starts in.
    // -1 from a parser that colours only whole texts.
    virtual int LineTokenCodes(std::string_view line, int state, std::vector<int>& codes, int& lineEndCode) {
        (void)line, (void)state, (void)codes, (void)lineEndCode;
        return -1;
    }
};

}  // namespace vessaro
