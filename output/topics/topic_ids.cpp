// The topic-id scheme and its small helpers.

#include "output/topics/topic_ids.h"

#include "foundation/base/errors.h"
#include "foundation/base/guid.h"
#include "foundation/documents/document_element.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Builds the strings by which topics are addressed: ids that start with "IDH_", readable symbol
// names and the markup that points to a method. Named ids join a fixed prefix with the given
// names, so the same names give the same id on each call, while NewGUIDTopicID makes a fresh one.
// The property, method, event and routine variants all end in MemberTopicID and so share one form.
constexpr const char* kUnit = "L1Vessaro_Utils";

std::string Join(std::string_view a, std::string_view b) { return std::string(a).append(b); }
}  // namespace

std::string NewGUIDTopicID() {
    TGUID guid;
    NewGUID(guid);
    const std::string text = GUIDToText(guid);
    // Cuts the first and last character: a text of 38 characters gives substr(1, 36).
    return "IDH_" + text.substr(1, text.size() - 2);
}

void EnsureElementID(TSGML_element* element) {
    QS_ASSERT(element != nullptr, kUnit);
    // An ID that the look-up finds is kept, so existing references to the element stay valid.
    if (!element->FindSpecifiedAttributeQuiet("ID")) element->AddAttribute("ID", NewGUIDTopicID());
}

std::string UnitTopicID(std::string_view name) { return Join("IDH_Unit_", name); }
std::string InterfaceTopicID(std::string_view name) { return Join("IDH_Interface_", name); }
std::string ClassTopicID(std::string_view name) { return Join("IDH_Class_", name); }
std::string TypeTopicID(std::string_view name) { return Join("IDH_Type_", name); }

std::string MemberTopicID(std::string_view owner, std::string_view member) {
    // "TList" and "Add" give "IDH_TList_Add". The kind of member is not part of the id, so a
    // property and a method of one owner with equal names get equal ids.
    return Join(Join("IDH_", owner) + "_", member);
}
std::string PropertyTopicID(std::string_view owner, std::string_view member) { return MemberTopicID(owner, member); }
std::string MethodTopicID(std::string_view owner, std::string_view member) { return MemberTopicID(owner, member); }
std::string EventTopicID(std::string_view owner, std::string_view member) { return MemberTopicID(owner, member); }
std::string RoutineTopicID(std::string_view unit, std::string_view routine) { return MemberTopicID(unit, routine); }

std::string SymbolQualifiedName(const TqsSymbolName& symbol) {
    switch (symbol.Kind) {
        case TqsSymbolKind::Unit:
            return symbol.OuterName;
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::ClassEvent:
        case TqsSymbolKind::InterfaceProperty:
        case TqsSymbolKind::InterfaceMethod:
        case TqsSymbolKind::InterfaceEvent:
            return symbol.MiddleName + "." + symbol.InnerName;
        case TqsSymbolKind::Category:
        case TqsSymbolKind::DBSchema:
        case TqsSymbolKind::DBTable:
        case TqsSymbolKind::DBColumn:
            RaiseAssertionFailed(kUnit, __LINE__, "SymbolQualifiedName, no qualified name for this symbol type");
        default:
            // Relies on the numeric order of the enumeration: a kind placed after DBColumn raises
            // here, while one placed before it without a case of its own returns MiddleName.
            if (static_cast<int>(symbol.Kind) > static_cast<int>(TqsSymbolKind::DBColumn))
                RaiseAssertionFailed(kUnit, __LINE__, "SymbolQualifiedName, unknown symbol type");
            return symbol.MiddleName;
    }
}

std::string MethodSeeTag(bool isClass, std::string_view owner, std::string_view method) {
    std::string tag = isClass ? "<See Class=" : "<See Interface=";
    tag += "\"" + std::string(owner) + "\" Method=\"" + std::string(method) + "\"/>";
    return tag;
}

const std::string& EmptyTopicText() {
    // Static because callers get a reference, which must outlive the call.
    static const std::string empty;
    return empty;
}

}  // namespace vessaro
