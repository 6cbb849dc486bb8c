#pragma once
// Named entities: a table of entity names and their replacement texts, and the
// expander that replaces entity references ("&name;") inside a string.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/documents/markup_escaping.h"

namespace vessaro {

class IqsEntityRegister : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1102A333-81FD-11D2-950D-0080ADC83DCD}");
    // Ignores letter case. When the name is unknown, text is left as it was.
    virtual bool Lookup(std::string_view name, std::string& text) = 0;
    virtual void Add(const std::string& name, const std::string& text) = 0;
};

class IqsEntityExpander : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1102A334-81FD-11D2-950D-0080ADC83DCD}");
    // Unknown references and character references ("&#...;") stay as
    // written; replacement texts are not expanded again.
    virtual std::string Expand(std::string_view text, IqsEntityRegister* entityRegister) = 0;
};

class TqsEntityRegister : public TInterfacedObject, public IqsEntityRegister {
public:
    // Empty.
    TqsEntityRegister() = default;
    // amp, lt, gt, apos and quot.
    static IntfPtr<TqsEntityRegister> CreateWithPredefined();

    bool Lookup(std::string_view name, std::string& text) override;
    // A name added twice keeps both entries; Lookup finds the one added first.
    void Add(const std::string& name, const std::string& text) override;

private:
    // Sorted by name ignoring case; equal names in the order added.
    std::vector<std::pair<std::string, std::string>> entries_;
};

class TqsEntityExpander : public TInterfacedObject, public IqsEntityExpander {
public:
    std::string Expand(std::string_view text, IqsEntityRegister* entityRegister) override;
};

// The process-wide register (the predefined entities) and expander, made on
// first use.
IqsEntityRegister& GlobalEntityRegister();
IqsEntityExpander& GlobalEntityExpander();

}  // namespace vessaro
