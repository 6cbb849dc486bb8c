#pragma once
// Topic ids and links of members: the engine's scratch symbol name filled
// as a member of its owner, then handed to the output's translators.

#include <string>

namespace vessaro {

class TOPascal_ClassOrInterface;
class TqsSymbolName;
class TqsVessaro_TemplatoEngine;

enum class TMemberSymbolKind { Property, Method, Event };

// The scratch symbol name of the engine, filled for the member of the owner.
TqsSymbolName& FillMemberSymbol(TqsVessaro_TemplatoEngine& engine, TMemberSymbolKind kind,
                                const TOPascal_ClassOrInterface& owner, const std::string& memberName);
std::string SymbolTopicID(TqsVessaro_TemplatoEngine& engine, const TqsSymbolName& symbol);
std::string SymbolTopicURL(TqsVessaro_TemplatoEngine& engine, TqsSymbolName& symbol);

}  // namespace vessaro
