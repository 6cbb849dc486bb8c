#pragma once
// Registers the standard link translators, and finds those of an output
// format in a registry.

#include <string>

#include "output/topics/link_translators.h"

namespace vessaro {

class IQ4XApplication;
class IQ4XStandardComponentFactory;

// "Standard" under "BuildProcess/Symbollinktranslators" and under
// "BuildProcess/Hyperlinktranslators/" + WinHelp, PlainHTML, HTMLHelp
// (one instance for both) and PlainRTF.
void RegisterLinkTranslators(IQ4XStandardComponentFactory& factory);

// The registered "Standard" translators; a format without one raises the
// registry's error naming the component.
IntfPtr<IVessaro_SymbolLinkTranslator> GetStandardSymbolLinkTranslator(IQ4XApplication& registry);
IntfPtr<IVessaro_HyperLinkTranslator> GetHyperLinkTranslatorOfFormat(IQ4XApplication& registry,
                                                                   const std::string& format);

}  // namespace vessaro
