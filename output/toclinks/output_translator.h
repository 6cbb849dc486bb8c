#pragma once
// The current output of a build task as the generators need it: its engine
// settings and its symbol-link translator (assertions when missing).

#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4ROutputEngineSettings;
class IVessaro_SymbolLinkTranslator;

IntfPtr<IQ4ROutputEngineSettings> CurrentOutputSettings(IQ4RBuildProcess_ExecuteTaskArgs& args);
IntfPtr<IVessaro_SymbolLinkTranslator> CurrentSymbolLinkTranslator(IQ4RBuildProcess_ExecuteTaskArgs& args);

}  // namespace vessaro
