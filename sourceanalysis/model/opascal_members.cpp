/*
 * Models properties by storing them, printing their declaration text and completing redeclared
 * ones from an ancestor. ReadWrite restores the specifier texts but not Owner, so whoever reads a
 * property must set Owner before asking for its unit. InheritSpecifiers rewrites the same texts
 * that GetDeclaration prints and FillInfoByte summarises, so both give fuller results once it has
 * run.
 */
#include "sourceanalysis/model/opascal_members.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/info_byte_wrappers.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSemantics";

// The keyword brings its own trailing space: "Read " with "FCount" adds " Read FCount". An empty
// value adds nothing, not even the keyword.
void AppendPart(std::string& text, std::string_view keyword, const std::string& value) {
    if (value.empty()) return;
    text += ' ';
    text += keyword;
    text += value;
}

void InheritIfEmpty(std::string& value, const std::string& ancestorValue) {
    if (value.empty() && !ancestorValue.empty()) value = ancestorValue;
}

}  // namespace

void TOPascal_Property::ReadWrite(IqsFiler& filer) {
    // Base fields come first, and the calls below fix the stored order. Moving one makes existing
    // data unreadable.
    TOPascal_NamedSemanticObject::ReadWrite(filer);
    // The texts are as long as the source writes them (a default set of
    // many names runs past 255 characters): medium strings keep them whole.
    filer.HandleString(IndexParameters);
    filer.HandleMediumString(PropertyType);
    filer.HandleBoolean(IsRedeclaration);
    filer.HandleBoolean(IsDefaultArrayProperty);
    filer.HandleBoolean(NoDefault);
    filer.HandleMediumString(IndexSpecifier);
    filer.HandleMediumString(ReadSpecifier);
    filer.HandleMediumString(WriteSpecifier);
    filer.HandleMediumString(StoredSpecifier);
    filer.HandleMediumString(DefaultValue);
    HandleByteEnum(filer, Visibility);
    filer.HandleMediumString(ImplementsList);
}

TqsDocumentedPersistentObject* TOPascal_Property::GetOwner() const { return Owner; }

TOPascal_Unit* TOPascal_Property::GetUnit() const {
    QS_ASSERT(Owner != nullptr, kUnit);
    return Owner->GetUnit();
}

std::string TOPascal_Property::GetDeclaration() const {
    std::string text = "Property " + Name;
    if (!IndexParameters.empty()) text += "[" + IndexParameters + "]";
    if (!PropertyType.empty()) text += ": " + PropertyType;
    AppendPart(text, "Index ", IndexSpecifier);
    AppendPart(text, "Read ", ReadSpecifier);
    AppendPart(text, "Write ", WriteSpecifier);
    AppendPart(text, "Stored ", StoredSpecifier);
    // The default directive of an array property takes no value, so DefaultValue is ignored here:
    // Items with index "Index: Integer", type TItem and reader GetItem gives "Property
    // Items[Index: Integer]: TItem Read GetItem Default;".
    if (IsDefaultArrayProperty)
        text += " Default";
    else
        AppendPart(text, "Default ", DefaultValue);
    if (ImplementsInterfaces()) AppendPart(text, "Implements ", ImplementsList);
    return text + ";";
}

std::string TOPascal_Property::GetVisibilityAndDeclaration() const {
    return GetVisibilityText(static_cast<std::uint8_t>(Visibility)) + "\r\n" + GetDeclaration();
}

// The property's own texts win. With an ancestor of type TColor, read FColor, write SetColor, a
// redeclaration giving only read GetColor ends as TColor, GetColor, SetColor. One level is
// consulted, so the ancestor must be completed first.
void TOPascal_Property::InheritSpecifiers(const TOPascal_Property& ancestorProperty) {
    InheritIfEmpty(IndexParameters, ancestorProperty.IndexParameters);
    InheritIfEmpty(PropertyType, ancestorProperty.PropertyType);
    InheritIfEmpty(IndexSpecifier, ancestorProperty.IndexSpecifier);
    InheritIfEmpty(ReadSpecifier, ancestorProperty.ReadSpecifier);
    InheritIfEmpty(WriteSpecifier, ancestorProperty.WriteSpecifier);
    InheritIfEmpty(StoredSpecifier, ancestorProperty.StoredSpecifier);
    InheritIfEmpty(DefaultValue, ancestorProperty.DefaultValue);
    InheritIfEmpty(ImplementsList, ancestorProperty.ImplementsList);
    // The flags can be gained from the ancestor but not switched off by the redeclaration.
    IsDefaultArrayProperty = IsDefaultArrayProperty || ancestorProperty.IsDefaultArrayProperty;
    NoDefault = NoDefault || ancestorProperty.NoDefault;
}

void TOPascal_Property::FillInfoByte(TQ4R_PropertyInfoByteWrapper& wrapper) const {
    // Clears whatever an earlier use of the wrapper left behind.
    wrapper.Byte = 0;
    wrapper.SetVisibility(Visibility);
    wrapper.SetIsRedeclaration(IsRedeclaration);
    wrapper.SetHasReadSpecifier(!ReadSpecifier.empty());
    wrapper.SetHasWriteSpecifier(!WriteSpecifier.empty());
    wrapper.SetIsDefaultArrayProperty(IsDefaultArrayProperty);
    // False while PropertyType is empty, so a redeclaration can count as read-only only after its
    // type is inherited.
    wrapper.SetIsReadOnly(IsReadOnly());
}

}  // namespace vessaro
