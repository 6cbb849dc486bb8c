#pragma once
// The topic-id scheme every output shares: the ids of units, types and
// members, fresh ids for topics without one, qualified names of symbols and
// the See markup of a method.

#include <string>
#include <string_view>

namespace vessaro {

class TSGML_element;
class TqsSymbolName;

// "IDH_" and a new GUID without its braces.
std::string NewGUIDTopicID();
// Gives an element without an "ID" attribute one made by NewGUIDTopicID.
void EnsureElementID(TSGML_element* element);

std::string UnitTopicID(std::string_view name);
std::string InterfaceTopicID(std::string_view name);
std::string ClassTopicID(std::string_view name);
std::string TypeTopicID(std::string_view name);
// "IDH_" + owner + "_" + member: properties, methods, events, and routines
// with their unit as owner.
std::string MemberTopicID(std::string_view owner, std::string_view member);
std::string PropertyTopicID(std::string_view owner, std::string_view member);
std::string MethodTopicID(std::string_view owner, std::string_view member);
std::string EventTopicID(std::string_view owner, std::string_view member);
std::string RoutineTopicID(std::string_view unit, std::string_view routine);

// The unit, the unit-level name, or "Owner.Member"; categories and database
// symbols have none (assertion).
std::string SymbolQualifiedName(const TqsSymbolName& symbol);
// <See Class="Owner" Method="Name"/>, or Interface= for an interface.
std::string MethodSeeTag(bool isClass, std::string_view owner, std::string_view method);
// The text of a topic that has none.
const std::string& EmptyTopicText();

}  // namespace vessaro
