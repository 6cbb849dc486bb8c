#pragma once
// IqsXMLEditorSpellConfig: what an XML editor view offers the spelling data
// module, so that a changed spelling configuration reaches every open
// editor.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsXMLEditorSpellConfig : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6397F3CB-244F-481C-866C-29EFCFFB3FE2}");
    // The window's spell checker reloads its configuration and dictionaries.
    virtual void ReloadSpellConfiguration() = 0;
};

}  // namespace vessaro
