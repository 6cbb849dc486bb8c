// The link translators' registrations.

#include "output/topics/link_translator_registration.h"

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/symbol_link_translator.h"

namespace vessaro {

namespace {

// Registers the symbol link translator and the hyperlink translators of four output formats, and
// fetches them again by category. The entries share the name kStandard, so the category alone
// tells them apart. Both getters go through InstanceOf, which finds the component, takes its
// active instance and casts it to the interface wanted.
constexpr const char* kStandard = "Standard";

// Registration and lookup both build the category here, which keeps the two in step; "WinHelp"
// gives the base category followed by "/WinHelp".
std::string FormatCategory(const std::string& format) {
    return std::string(kHyperlinkTranslatorsCategory) + "/" + format;
}

template <class I>
IntfPtr<I> InstanceOf(IQ4XApplication& registry, const std::string& category) {
    IntfPtr<IInterface> instance = registry.MustFindComponent(category, kStandard)->GetActiveInstance();
    // The cast gives null for a missing instance as well as for one of another type, so both end
    // in the error below. The local instance keeps the object held until the returned pointer has
    // been made.
    I* translator = dynamic_cast<I*>(instance.get());
    if (!translator)
        RaiseInternalError("The component " + category + "/" + kStandard + " is no link translator",
                           "GetHyperLinkTranslatorOfFormat");
    return IntfPtr<I>(translator);
}

}  // namespace

void RegisterLinkTranslators(IQ4XStandardComponentFactory& factory) {
    auto add = [&factory](const std::string& category, IntfPtr<IInterface> instance, const std::string& text) {
        factory.RegisterInstanceWithInfo(category, kStandard, std::move(instance), text, "", nullptr);
    };
    add(kSymbolLinkTranslatorsCategory, IntfPtr<IInterface>(new TVessaro_StandardSymbolLinkTranslator),
        "Translates symbols into topic ids");
    add(FormatCategory("WinHelp"), IntfPtr<IInterface>(new TVessaro_WinHelp_HyperLinkTranslator),
        "Translates topic ids into WinHelp links");
    // One object serves both HTML formats; it has no fields of its own, so the two entries share
    // no changing state through it.
    const IntfPtr<IInterface> html(new TVessaro_HTMLHelp_HyperLinkTranslator);
    add(FormatCategory("PlainHTML"), html, "Translates topic ids into links between HTML pages");
    add(FormatCategory("HTMLHelp"), html, "Translates topic ids into links between HTML pages");
    add(FormatCategory("PlainRTF"), IntfPtr<IInterface>(new TVessaro_PlainRTF_HyperLinkTranslator),
        "Plain RTF has no links");
}

IntfPtr<IVessaro_SymbolLinkTranslator> GetStandardSymbolLinkTranslator(IQ4XApplication& registry) {
    return InstanceOf<IVessaro_SymbolLinkTranslator>(registry, kSymbolLinkTranslatorsCategory);
}

// The format goes into the category unchanged, so pass it as spelled in RegisterLinkTranslators,
// for example "PlainHTML".
IntfPtr<IVessaro_HyperLinkTranslator> GetHyperLinkTranslatorOfFormat(IQ4XApplication& registry,
                                                                   const std::string& format) {
    return InstanceOf<IVessaro_HyperLinkTranslator>(registry, FormatCategory(format));
}

}  // namespace vessaro
