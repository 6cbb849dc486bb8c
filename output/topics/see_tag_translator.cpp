// See elements to symbols and link texts.

#include "output/topics/see_tag_translator.h"

#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Reads the attributes of a See element into the translator's text fields, picks the one that
// names the target by a fixed precedence, and sets the caller's symbol and its link text from it.
// The fields are shared state: ReadAttributes refills them for each element, SetMember may rewrite
// the owner texts, and DisplayTextFor reads them afterwards, so these steps must run in that order
// on one translator. An element that names nothing is reported in the trace and keeps the symbol's
// kind and names. The variant with its own symbol reuses that symbol from one element to the next.
constexpr const char* kUnit = "L1Vessaro_SeeTagTranslator";
}

// Assigns every field in the table, so no text of the previous element survives into the next one.
// Two passes look for a specified attribute, first by definition and then by name, before the
// definition's default is used.
void TqsSeeTagToSymbolTranslator::ReadAttributes(const TSGML_element& element) {
    // Every link of every page comes here. Each value is found as
    // GetAttributeValue finds it (the attribute of the schema's definition,
    // else one of that name, else the definition's default), with the
    // definitions looked up by constant names and each specified attribute's
    // name made once.
    struct Slot {
        // The spelling compared with specified attributes and passed to GetAttributeValue;
        // upperName is the same name as the definition look-up wants it.
        const char* name;
        std::string upperName;
        std::string TqsSeeTagToSymbolTranslator::*text;
    };
    using T = TqsSeeTagToSymbolTranslator;
    static const Slot kSlots[] = {{"Unit", "UNIT", &T::UnitText},
                                  {"Class", "CLASS", &T::ClassText},
                                  {"Interface", "INTERFACE", &T::InterfaceText},
                                  {"Property", "PROPERTY", &T::PropertyText},
                                  {"Method", "METHOD", &T::MethodText},
                                  {"Event", "EVENT", &T::EventText},
                                  {"Routine", "ROUTINE", &T::RoutineText},
                                  {"Type", "TYPE", &T::TypeText},
                                  {"Var", "VAR", &T::VarText},
                                  {"Const", "CONST", &T::ConstText},
                                  {"Text", "TEXT", &T::Text}};
    const TSGML_DTD_Element* type = element.GetDTDElement();
    const int count = element.GetAttributeCount();
    // Parallel to the element's attributes: names[i] belongs to GetAttribute(i). It stays empty
    // when each slot is settled by its definition, which spares making the strings.
    std::vector<std::string> names;  // of the specified attributes, made when first needed
    for (const Slot& slot : kSlots) {
        const TSGML_DTD_ElementAttribute* definition =
            type ? type->FindAttributeDefByUpperName(slot.upperName) : nullptr;
        if (!definition) {
            // Nothing to go by: the element's own look-up, with its warning
            // when the element's type lacks the name.
            this->*slot.text = element.GetAttributeValue(slot.name);
            continue;
        }
        const TSGML_Attribute* found = nullptr;
        // Compares definition pointers, not names, so an attribute matches here only when it
        // carries the very definition found for the slot.
        for (int i = 0; i < count && !found; ++i)
            if (element.GetAttribute(i)->GetAttributeDef() == definition) found = element.GetAttribute(i);
        if (!found && count > 0) {
            if (names.empty())
                for (int i = 0; i < count; ++i) names.push_back(element.GetAttribute(i)->GetName());
            // Catches an attribute whose definition is another object or absent but whose name
            // matches, ignoring case. Without this pass such an attribute would be passed over for
            // the default.
            for (int i = 0; i < count && !found; ++i)
                if (AnsiSameText(names[static_cast<std::size_t>(i)], slot.name)) found = element.GetAttribute(i);
        }
        this->*slot.text = found ? found->GetValue() : definition->DefaultValue;
    }
}

// The kinds travel as int because the header only forward-declares the symbol's class. The member
// argument refers to the property, method or event text, so assigning the class and interface
// texts below does not change it.
void TqsSeeTagToSymbolTranslator::SetMember(TqsSymbolName& symbol, int classKind, int interfaceKind,
                                            const std::string& member) {
    // The interface wins when both owners are given: Class="TFoo" Interface="IFoo" Method="Bar"
    // becomes the interface method IFoo.Bar.
    if (!InterfaceText.empty()) {
        symbol.SetSymbol(static_cast<TqsSymbolKind>(interfaceKind), UnitText, InterfaceText, member);
        return;
    }
    const auto kind = static_cast<TqsSymbolKind>(classKind);
    // With an explicit class the member is passed whole, so a dot inside it is not taken as the
    // end of an owner.
    if (!ClassText.empty()) {
        symbol.SetSymbol(kind, UnitText, ClassText, member);
        return;
    }
    const std::string::size_type dot = member.find('.');
    if (dot == std::string::npos) {
        symbol.SetSymbol(kind, UnitText, {}, member);
        return;
    }
    // Only the first dot splits: "TFoo.Bar" gives owner TFoo and member Bar, and "A.B.C" gives A
    // and "B.C". The kind stays the class one, since the text cannot tell a class from an
    // interface. The member's own field keeps "TFoo.Bar", which is what the link then shows.
    ClassText = InterfaceText = member.substr(0, dot);
    symbol.SetSymbol(kind, UnitText, ClassText, member.substr(dot + 1));
}

void TqsSeeTagToSymbolTranslator::Translate(const TSGML_element* element, TqsSymbolName* symbol) {
    QS_ASSERT(element != nullptr, kUnit);
    QS_ASSERT(symbol != nullptr, kUnit);
    ReadAttributes(*element);
    using K = TqsSymbolKind;
    auto code = [](K kind) { return static_cast<int>(kind); };
    // Members come first because Class and Interface beside them only name the owner, and Unit
    // comes last because it qualifies all the others. Unit="U" Class="TFoo" Property="Size" is
    // thus the property, without Property it is the class, and with Unit alone it is the unit.
    // NamesSomething tests these same ten texts, so a new rule here needs a term there.
    if (!PropertyText.empty())
        SetMember(*symbol, code(K::ClassProperty), code(K::InterfaceProperty), PropertyText);
    else if (!MethodText.empty())
        SetMember(*symbol, code(K::ClassMethod), code(K::InterfaceMethod), MethodText);
    else if (!EventText.empty())
        SetMember(*symbol, code(K::ClassEvent), code(K::InterfaceEvent), EventText);
    else if (!ClassText.empty())
        symbol->SetAsClass(UnitText, ClassText);
    else if (!RoutineText.empty())
        symbol->SetAsRoutine(UnitText, RoutineText);
    else if (!TypeText.empty())
        symbol->SetAsUnresolvedType(UnitText, TypeText);
    else if (!InterfaceText.empty())
        symbol->SetAsInterface(UnitText, InterfaceText);
    else if (!VarText.empty())
        symbol->SetAsVariable(UnitText, VarText);
    else if (!ConstText.empty())
        symbol->SetAsConstant(UnitText, ConstText);
    else if (!UnitText.empty())
        symbol->SetAsUnit(UnitText);
    else {
        TracepaneClient().WriteLine("User mistake: Empty see tag");
        // Only a nonempty Text replaces the link text; otherwise the symbol keeps the one it had.
        if (!Text.empty()) symbol->LinkText = Text;
        return;
    }
    // Has to follow the branches above, since the fallback text is chosen by the kind they have
    // just set.
    symbol->LinkText = Text.empty() ? DisplayTextFor(*symbol) : Text;
}

// Answers with the raw attribute text rather than the symbol's names, so a member written with its
// owner is shown with its owner.
std::string TqsSeeTagToSymbolTranslator::DisplayTextFor(const TqsSymbolName& symbol) const {
    switch (symbol.Kind) {
        case TqsSymbolKind::Unit:
            return UnitText;
        case TqsSymbolKind::Class:
            return ClassText;
        case TqsSymbolKind::Interface:
            return InterfaceText;
        case TqsSymbolKind::UnresolvedType:
        case TqsSymbolKind::OtherType:
            return TypeText;
        case TqsSymbolKind::Routine:
            return RoutineText;
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::InterfaceProperty:
            return PropertyText;
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::InterfaceMethod:
            return MethodText;
        case TqsSymbolKind::ClassEvent:
        case TqsSymbolKind::InterfaceEvent:
            return EventText;
        case TqsSymbolKind::Variable:
            return VarText;
        case TqsSymbolKind::Constant:
            return ConstText;
        // No See attribute names a resource string, so there is no text to show for one.
        case TqsSymbolKind::ResourceString:
            return "?";
        default:
            RaiseAssertionFailed(kUnit, __LINE__, "TqsSeeTagToSymbolTranslator, unknown symbol type");
    }
}

// A See naming nothing leaves the previous element's target in this symbol; a caller that reuses
// the translator can ask NamesSomething to tell the two apart.
TqsSeeTagToSymbolTranslatorWithSymbol::TqsSeeTagToSymbolTranslatorWithSymbol()
    : symbol_(std::make_unique<TqsSymbolName>()) {}

// Defined here, where TqsSymbolName is complete, because the unique_ptr has to delete it; the
// header sees only a forward declaration.
TqsSeeTagToSymbolTranslatorWithSymbol::~TqsSeeTagToSymbolTranslatorWithSymbol() = default;

}  // namespace vessaro
