#pragma once
// The text a mini tool's inspector holds for its entry field, as an action
// handler of a mini tool reads it from its action arguments: the arguments'
// current item (A) is the inspector item's component, whose active instance
// offers the text.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XActionArgs;

class IQ4XMiniToolEntryText : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FC2B0087-1B1E-4A1E-B37C-2B2BC73CC731}");
    virtual std::string GetText() = 0;
};

// Empty when there are no arguments, no current item, or the item (or its
// component's instance) offers no text.
std::string MiniToolEntryText(IQ4XActionArgs* args);

}  // namespace vessaro
