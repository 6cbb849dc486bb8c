#pragma once
// The See-tag completer of the help-output subsystem, as the semantic model
// calls it when it visits its @-tags: it gives See and xJump links to a
// member of the current type the type's name.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsSeeTagCompleter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{AE923202-588E-11D3-9657-000000000000}");

    // The tag content (unit-doc markup) with its See and xJump links that
    // name a Property, Method or Event but no Class or Interface completed
    // with the current type; markup errors surface as the parser's
    // exceptions.
    virtual std::string Complete(const std::string& text) = 0;
    // The unit name; kept for context only.
    virtual void SetContextText(const std::string& text) = 0;
    virtual void SetCurrentTypeName(const std::string& name) = 0;
    virtual void SetCurrentTypeIsInterface(bool value) = 0;
};

}  // namespace vessaro
