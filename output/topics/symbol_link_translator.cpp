// Topic ids of symbols, kind by kind.

#include "output/topics/symbol_link_translator.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "output/topics/topic_ids.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Turns a symbol into a topic id by choosing a prefix or id function from its kind and feeding it
// the names that kind uses. Units and schemas are named by OuterName, unit-level declarations and
// tables by MiddleName, and members and columns by InnerName within their MiddleName. The
// translator keeps no state, so an id depends on the symbol alone.
constexpr const char* kUnit = "L1Vessaro_LinkTranslators";
}

// Replaces byte by byte, so the length is kept: "Order Items" becomes "Order_Items".
std::string DatabaseTopicIDPart(std::string_view text) {
    std::string part(text);
    for (char& c : part)
        if (c == ' ' || c == '%' || c == '.') c = '_';
    return part;
}

std::string TVessaro_StandardSymbolLinkTranslator::SymbolToTopicID(const TqsSymbolName& symbol) {
    switch (symbol.Kind) {
        case TqsSymbolKind::Unit:
            return UnitTopicID(symbol.OuterName);
        case TqsSymbolKind::Class:
            return ClassTopicID(symbol.MiddleName);
        case TqsSymbolKind::Interface:
            return InterfaceTopicID(symbol.MiddleName);
        case TqsSymbolKind::UnresolvedType:
            TracepaneClient().WriteInContext(
                "Found 'Type' symboltype. Should have been \"finalized\". Name=" + symbol.MiddleName,
                "TVessaro_HTMLHelp_HyperLinkTranslator.TranslateHyperLink");
            // An empty id means there is no topic, and callers have to test for it.
            return {};
        case TqsSymbolKind::OtherType:
            return TypeTopicID(symbol.MiddleName);
        case TqsSymbolKind::Routine:
            // The unit goes into the id, so routines of one name in two units get different
            // arguments here.
            return RoutineTopicID(symbol.OuterName, symbol.MiddleName);
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::ClassEvent:
        case TqsSymbolKind::InterfaceProperty:
        case TqsSymbolKind::InterfaceMethod:
        case TqsSymbolKind::InterfaceEvent:
            // The kind is not passed on, so a class member and an interface member with equal
            // owner and member names get the same id.
            return MemberTopicID(symbol.MiddleName, symbol.InnerName);
        case TqsSymbolKind::Variable:
            // The unit is left out here, as for the other unit-level kinds except routines, so
            // equal names in two units give equal ids.
            return "IDH_Var_" + symbol.MiddleName;
        case TqsSymbolKind::Constant:
            return "IDH_Const_" + symbol.MiddleName;
        case TqsSymbolKind::ResourceString:
            return "IDH_RString_" + symbol.MiddleName;
        case TqsSymbolKind::Category:
            return "idh_cat_" + symbol.MiddleName;
        case TqsSymbolKind::DBSchema:
            return "IDH_DBSchema_" + DatabaseTopicIDPart(symbol.OuterName);
        case TqsSymbolKind::DBTable:
            return "IDH_DBTable_" + DatabaseTopicIDPart(symbol.OuterName) + "_" +
                   DatabaseTopicIDPart(symbol.MiddleName);
        case TqsSymbolKind::DBColumn:
            // A column has no topic of its own: the part before "#" is exactly its table's id.
            // Schema "dbo", table "Order Items" and column "Id" give
            // "IDH_DBTable_dbo_Order_Items#Id", with the column name appended unchanged.
            return "IDH_DBTable_" + DatabaseTopicIDPart(symbol.OuterName) + "_" +
                   DatabaseTopicIDPart(symbol.MiddleName) + "#" + symbol.InnerName;
    }
    // Reached only by a kind without a case above; a new kind needs its own case.
    RaiseAssertionFailed(kUnit, __LINE__, "SymbolToTopicID, unknown symbol type");
}

}  // namespace vessaro
