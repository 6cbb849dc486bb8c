// See elements to symbols and link texts.

#include "output/topics/see_tag_translator.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_SeeTagTranslator";
}

void TqsSeeTagToSymbolTranslator::ReadAttributes(const TSGML_element& element) {
    UnitText = element.GetAttributeValue("Unit");
    ClassText = element.GetAttributeValue("Class");
    InterfaceText = element.GetAttributeValue("Interface");
    PropertyText = element.GetAttributeValue("Property");
    MethodText = element.GetAttributeValue("Method");
    EventText = element.GetAttributeValue("Event");
    RoutineText = element.GetAttributeValue("Routine");
    TypeText = element.GetAttributeValue("Type");
    VarText = element.GetAttributeValue("Var");
    ConstText = element.GetAttributeValue("Const");
    Text = element.GetAttributeValue("Text");
}

void TqsSeeTagToSymbolTranslator::SetMember(TqsSymbolName& symbol, int classKind, int interfaceKind,
                                            const std::string& member) {
    if (!InterfaceText.empty()) {
        symbol.SetSymbol(static_cast<TqsSymbolKind>(interfaceKind), UnitText, InterfaceText, member);
        return;
    }
    const auto kind = static_cast<TqsSymbolKind>(classKind);
    if (!ClassText.empty()) {
        symbol.SetSymbol(kind, UnitText, ClassText, member);
        return;
    }
    const std::string::size_type dot = member.find('.');
    if (dot == std::string::npos) {
        symbol.SetSymbol(kind, UnitText, {}, member);
        return;
    }
    ClassText = InterfaceText = member.substr(0, dot);
    symbol.SetSymbol(kind, UnitText, ClassText, member.substr(dot + 1));
}

void TqsSeeTagToSymbolTranslator::Translate(const TSGML_element* element, TqsSymbolName* symbol) {
    QS_ASSERT(element != nullptr, kUnit);
    QS_ASSERT(symbol != nullptr, kUnit);
    ReadAttributes(*element);
    using K = TqsSymbolKind;
    auto code = [](K kind) { return static_cast<int>(kind); };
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
        if (!Text.empty()) symbol->LinkText = Text;
        return;
    }
    symbol->LinkText = Text.empty() ? DisplayTextFor(*symbol) : Text;
}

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
        case TqsSymbolKind::ResourceString:
            return "?";
        default:
            RaiseAssertionFailed(kUnit, __LINE__, "TqsSeeTagToSymbolTranslator, unknown symbol type");
    }
}

TqsSeeTagToSymbolTranslatorWithSymbol::TqsSeeTagToSymbolTranslatorWithSymbol()
    : symbol_(std::make_unique<TqsSymbolName>()) {}

TqsSeeTagToSymbolTranslatorWithSymbol::~TqsSeeTagToSymbolTranslatorWithSymbol() = default;

}  // namespace vessaro
