/*
 * Builds, compares and copies names of documented things, each held as a kind plus up to three
 * nested names. The named setters all go through SetSymbol, choosing the kind and the slots to
 * fill. GetSimpleName must mirror that choice: it maps a kind back to the slot holding its
 * innermost name, so a new kind needs both a setter and a case there.
 */
#include "sourceanalysis/model/symbol_name.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"

namespace vessaro {

// "Data Access" and "data-access" both give "data_access". Characters are replaced one for one, so
// two spaces give two underscores and a different key from one space.
std::string MakeCategoryKey(std::string_view name) { return LowerCase(NonAlphaNumToUnderscore(name)); }

void TqsSymbolName::SetSymbol(TqsSymbolKind kind, std::string_view outer, std::string_view middle,
                              std::string_view inner) {
    // The names are overwritten one after another, so the views passed in must not point into this
    // object's own names.
    Kind = kind;
    OuterName.assign(outer);
    MiddleName.assign(middle);
    InnerName.assign(inner);
}

void TqsSymbolName::SetAsUnit(std::string_view unit) { SetSymbol(TqsSymbolKind::Unit, unit); }

void TqsSymbolName::SetAsClass(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::Class, unit, name);
}

void TqsSymbolName::SetAsInterface(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::Interface, unit, name);
}

void TqsSymbolName::SetAsUnresolvedType(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::UnresolvedType, unit, name);
}

void TqsSymbolName::SetAsOtherType(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::OtherType, unit, name);
}

void TqsSymbolName::SetAsRoutine(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::Routine, unit, name);
}

void TqsSymbolName::SetAsVariable(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::Variable, unit, name);
}

void TqsSymbolName::SetAsConstant(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::Constant, unit, name);
}

void TqsSymbolName::SetAsResourceString(std::string_view unit, std::string_view name) {
    SetSymbol(TqsSymbolKind::ResourceString, unit, name);
}

void TqsSymbolName::SetAsProperty(std::string_view unit, std::string_view owner, std::string_view member,
                                  bool ownerIsClass) {
    // The kind records what the owner is, so the same unit, owner and member give two different
    // symbols depending on ownerIsClass. Methods and events follow the same rule.
    SetSymbol(ownerIsClass ? TqsSymbolKind::ClassProperty : TqsSymbolKind::InterfaceProperty, unit, owner, member);
}

void TqsSymbolName::SetAsMethod(std::string_view unit, std::string_view owner, std::string_view member,
                                bool ownerIsClass) {
    SetSymbol(ownerIsClass ? TqsSymbolKind::ClassMethod : TqsSymbolKind::InterfaceMethod, unit, owner, member);
}

void TqsSymbolName::SetAsEvent(std::string_view unit, std::string_view owner, std::string_view member,
                               bool ownerIsClass) {
    SetSymbol(ownerIsClass ? TqsSymbolKind::ClassEvent : TqsSymbolKind::InterfaceEvent, unit, owner, member);
}

void TqsSymbolName::SetAsDBSchema(std::string_view schema) { SetSymbol(TqsSymbolKind::DBSchema, schema); }

void TqsSymbolName::SetAsDBTable(std::string_view schema, std::string_view table) {
    SetSymbol(TqsSymbolKind::DBTable, schema, table);
}

void TqsSymbolName::SetAsDBColumn(std::string_view schema, std::string_view table, std::string_view column) {
    SetSymbol(TqsSymbolKind::DBColumn, schema, table, column);
}

void TqsSymbolName::SetAsCategory(std::string_view name, bool nameIsKey) {
    // The key goes into the middle slot and the outer one stays empty, as a category belongs to no
    // unit. A name passed as a key is stored unchanged, so "Data Access" would not match the
    // stored key "data_access": SameSymbol forgives case but not punctuation.
    SetSymbol(TqsSymbolKind::Category, {}, nameIsKey ? std::string(name) : MakeCategoryKey(name));
}

bool TqsSymbolName::SameSymbol(const TqsSymbolName& other) const {
    // Class "Forms", "TForm" equals class "forms", "tform", but not an UnresolvedType with the
    // same names, because the kind must match too.
    return Kind == other.Kind && SameText(OuterName, other.OuterName) && SameText(MiddleName, other.MiddleName) &&
           SameText(InnerName, other.InnerName);
}

std::unique_ptr<TqsSymbolName> TqsSymbolName::Clone() const {
    auto copy = std::make_unique<TqsSymbolName>();
    copy->SetSymbol(Kind, OuterName, MiddleName, InnerName);
    // SetSymbol does not touch the link text, so it has to be copied separately.
    copy->LinkText = LinkText;
    return copy;
}

// The result refers to a field of this object, so it changes with the next setter call and must
// not outlive the object.
const std::string& TqsSymbolName::GetSimpleName() const {
    switch (Kind) {
        case TqsSymbolKind::Unit:
        case TqsSymbolKind::DBSchema:
            return OuterName;
        case TqsSymbolKind::Class:
        case TqsSymbolKind::Interface:
        case TqsSymbolKind::UnresolvedType:
        case TqsSymbolKind::OtherType:
        case TqsSymbolKind::Routine:
        case TqsSymbolKind::Variable:
        case TqsSymbolKind::Constant:
        case TqsSymbolKind::ResourceString:
        case TqsSymbolKind::Category:
        case TqsSymbolKind::DBTable:
            return MiddleName;
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::ClassEvent:
        case TqsSymbolKind::InterfaceProperty:
        case TqsSymbolKind::InterfaceMethod:
        case TqsSymbolKind::InterfaceEvent:
        case TqsSymbolKind::DBColumn:
            return InnerName;
    }
    RaiseAssertionFailed("L1Vessaro_Symbols", __LINE__, "Unknown symboltype");
}

}  // namespace vessaro
