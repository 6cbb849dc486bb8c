#pragma once
// The topic id and the link of a declaration: the engine's scratch symbol
// name is filled with the declaration's symbol and handed to the output's
// link translators.

#include <functional>
#include <string>

namespace vessaro {

class TqsSymbolName;
class TqsVessaro_TemplatoEngine;

using TSymbolFiller = std::function<void(TqsSymbolName&)>;

// The symbol-link translator's topic id of the symbol the filler sets.
std::string ScratchSymbolTopicID(TqsVessaro_TemplatoEngine& engine, const TSymbolFiller& fill);
// The combined link translator's hyperlink of the symbol the filler sets.
std::string ScratchSymbolTopicURL(TqsVessaro_TemplatoEngine& engine, const TSymbolFiller& fill);

}  // namespace vessaro
