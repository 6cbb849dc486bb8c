#pragma once
// Topic ids and links of members: the engine's scratch symbol name filled
// as a member of its owner, then handed to the output's translators.

#include <string>

namespace vessaro {

class TOPascal_ClassOrInterface;
class TqsVessaro_TemplatoEngine;

enum class TMemberSymbolKind { Property, Method, Event };

// The owner (and its unit) must be set.
std::string MemberTopicID(TqsVessaro_TemplatoEngine& engine, TMemberSymbolKind kind,
                          const TOPascal_ClassOrInterface& owner, const std::string& memberName);
std::string MemberTopicURL(TqsVessaro_TemplatoEngine& engine, TMemberSymbolKind kind,
                           const TOPascal_ClassOrInterface& owner, const std::string& memberName);

}  // namespace vessaro
