#pragma once
// The memo's exchangeable command controller and its colouring parser slot.

#include <string>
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
};

}  // namespace vessaro
