/*
 * Turns property values into inspector rows and runs the editors behind the row buttons. A type
 * hands out a type info; the plain types are their own type info, while file names and
 * enumerations get a fresh one per request because theirs holds parameters. ReadTypeParameters has
 * to run before rows or dialogs are made, or the file filter and the pick list come out without
 * their entries. Rows start in AddRowWithValue, and the overrides then adjust the row it returns.
 * At the end, the types are created by name and registered with the component factory.
 */
#include "framework/properties/property_types.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_PropertySystem_Imp";
constexpr int kMaxDropDownRows = 7;

// The caption and message of a button editor's dialog.
std::string DefinitionTitle(IQ4XTypedProperty& property) {
    // A property made from a bare name has no definition, so the dialog falls back to the
    // property's own title.
    const IntfPtr<IQ4XPropertyClass> definition = property.GetPropertyClass();
    return definition ? definition->GetTitle() : property.GetTitle();
}

// Empty without a definition; the folder dialog then gets an empty message.
std::string DefinitionSummary(IQ4XTypedProperty& property) {
    const IntfPtr<IQ4XPropertyClass> definition = property.GetPropertyClass();
    return definition ? definition->GetSummary() : std::string();
}

}  // namespace

// ---- Base classes ----

void TqsPropertyTypeInfoBase::ReadTypeParameters(const PropertyTypeParameters&) {}

InspectorRow& TqsPropertyTypeInfoBase::AddRowWithValue(InspectorRows* inspector, IQ4XTypedProperty* property,
                                                          InspectorRowKind kind) {
    // Both pointers are checked before a row is added, so a failed assertion leaves no half-filled
    // row behind.
    QS_ASSERT(inspector && property, kUnit);
    InspectorRow& row = inspector->AddRow(kind);
    // The text is the effective value: an empty property already shows its definition's default
    // here. The row is returned by reference so that callers can go on filling it.
    row.text = property->GetValue();
    return row;
}

InspectorRow& TqsPropertyTypeInfoBase::CreateInspectorRow(InspectorRows* inspector,
                                                             IQ4XTypedProperty* property) {
    return AddRowWithValue(inspector, property, InspectorRowKind::Text);
}

TqsPropertyTypeInfoBase2::TqsPropertyTypeInfoBase2(IntfPtr<IQ4XPropertyType> propertyType)
    : propertyType_(std::move(propertyType)) {
    // Checks the member, not the parameter, which has been moved from by now.
    QS_ASSERT(propertyType_, kUnit);
}

InspectorRow& TqsPropertyTypeInfoBase_WithButton::CreateInspectorRow(InspectorRows* inspector,
                                                                         IQ4XTypedProperty* property) {
    return AddRowWithValue(inspector, property, InspectorRowKind::TextButton);
}

// Same row as the other button base makes; the two classes share only AddRowWithValue, since this
// one is also the type itself.
InspectorRow& TqsCombinedPropertyTypeAndPropertyTypeInfo_WithButton::CreateInspectorRow(
    InspectorRows* inspector, IQ4XTypedProperty* property) {
    return AddRowWithValue(inspector, property, InspectorRowKind::TextButton);
}

// ---- Boolean ----

InspectorRow& TqsPropertyType_Boolean::CreateInspectorRow(InspectorRows* inspector,
                                                             IQ4XTypedProperty* property) {
    InspectorRow& row = AddRowWithValue(inspector, property, InspectorRowKind::TextCheck);
    row.checkedValue = "1";
    row.uncheckedValue = "0";
    // Brings the text to exactly one of the two state texts set above, so a value such as "Yes" is
    // shown as "1". Text that does not read as a boolean shows as unticked. Only the row changes,
    // not the property.
    row.text = StrToBooleanDef(row.text, false) ? "1" : "0";
    return row;
}

// ---- Directory and DirectorySet ----

bool TqsPropertyType_Directory::EditWithButton(IQ4XPropertyInspector* propertyInspector,
                                               IQ4XTypedProperty* property, const std::string& currentText,
                                               std::string& newText) {
    QS_ASSERT(propertyInspector && property, kUnit);
    FolderBrowseDialog* dialog = propertyInspector->GetFolderDialog();
    // The inspector may have no folder dialog, so it must be present before a button can be used.
    QS_ASSERT(dialog, kUnit);
    dialog->SetCaption(DefinitionTitle(*property));
    dialog->SetMessage(DefinitionSummary(*property));
    dialog->SetFolder(currentText);
    const bool accepted = dialog->Execute();
    // The folder is copied out after a cancel too, so only the result tells the caller whether to
    // use newText.
    newText = dialog->GetFolder();
    return accepted;
}

bool TqsPropertyType_DirectorySet::EditWithButton(IQ4XPropertyInspector* propertyInspector,
                                                  IQ4XTypedProperty* property, const std::string& currentText,
                                                  std::string& newText) {
    // Unlike the folder editor, this one needs a definition, because the caption is taken straight
    // from it.
    QS_ASSERT(propertyInspector && property && property->GetPropertyClass(), kUnit);
    // The inspector edits a copy, so after a cancel newText is still what the caller passed in.
    std::string directories = currentText;
    if (!propertyInspector->EditDirectorySet(property->GetPropertyClass()->GetTitle(), directories)) return false;
    newText = directories;
    return true;
}

// ---- Filename ----

IntfPtr<IQ4XPropertyTypeInfo> TqsPropertyType_Filename::GetTypeInfo() {
    // The type info holds a reference to this type, but the type keeps none to the type info, so
    // the two form no reference cycle.
    return IntfPtr<IQ4XPropertyTypeInfo>(new TqsPropertyTypeInfo_Filename(IntfPtr<IQ4XPropertyType>(this)));
}

void TqsPropertyTypeInfo_Filename::ReadTypeParameters(const PropertyTypeParameters& parameters) {
    for (const PropertyTypeParameters::FileType& source : parameters.fileTypes) {
        TqsFileType fileType{source.title, {}};
        // Blanks around a pattern would otherwise end up in the filter string: " *.log" is kept as
        // "*.log".
        for (const std::string& pattern : source.patterns) fileType.Patterns.push_back(TrimText(pattern));
        fileTypes_.push_back(std::move(fileType));
    }
}

// Joins titles and patterns in the order they were read. "Text" with *.txt and *.log, then "All"
// with *.*, gives "Text|*.txt;*.log|All|*.*".
std::string TqsPropertyTypeInfo_Filename::GetFileFilter() const {
    if (fileTypes_.empty()) return "*.*";
    std::string filter;
    for (const TqsFileType& fileType : fileTypes_) {
        if (!filter.empty()) filter += '|';
        filter += fileType.Title + '|';
        for (size_t i = 0; i < fileType.Patterns.size(); ++i) filter += (i ? ";" : "") + fileType.Patterns[i];
    }
    return filter;
}

bool TqsPropertyTypeInfo_Filename::EditWithButton(IQ4XPropertyInspector* propertyInspector,
                                                  IQ4XTypedProperty* property, const std::string& currentText,
                                                  std::string& newText) {
    QS_ASSERT(propertyInspector && property, kUnit);
    FileOpenDialog* dialog = propertyInspector->GetFileDialog();
    QS_ASSERT(dialog, kUnit);
    dialog->SetFilter(GetFileFilter());
    // The index counts from 1, so the first file type is preselected each time the dialog opens.
    dialog->SetFilterIndex(1);
    dialog->SetTitle(DefinitionTitle(*property));
    dialog->SetFileName(currentText);
    // Returns before newText is touched, so a cancel leaves it as it was.
    if (!dialog->Execute()) return false;
    newText = dialog->GetFileName();
    return true;
}

// ---- Enumeration ----

IntfPtr<IQ4XPropertyTypeInfo> TqsPropertyType_Enumeration::GetTypeInfo() {
    return IntfPtr<IQ4XPropertyTypeInfo>(new TqsPropertyTypeInfo_Enumeration(IntfPtr<IQ4XPropertyType>(this)));
}

void TqsPropertyTypeInfo_Enumeration::ReadTypeParameters(const PropertyTypeParameters& parameters) {
    for (const PropertyTypeParameters::EnumItem& source : parameters.enumItems) {
        TqsEnumItem item{source.title, source.value};
        // Title and value stand in for each other: title "Debug" with an empty value stores
        // "Debug" as both. If both are empty, both stay empty.
        if (item.Title.empty()) item.Title = item.Value;
        if (item.Value.empty()) item.Value = item.Title;
        items_.push_back(std::move(item));
    }
}

InspectorRow& TqsPropertyTypeInfo_Enumeration::CreateInspectorRow(InspectorRows* inspector,
                                                                     IQ4XTypedProperty* property) {
    InspectorRow& row = AddRowWithValue(inspector, property, InspectorRowKind::TextPick);
    // The property stores an item's value but the row shows its title, so the value is set aside
    // and the text cleared until a matching item is found.
    const std::string value = row.text;
    row.text.clear();
    for (const TqsEnumItem& item : items_) row.pickItems.push_back(item.Title);
    // Three items give three rows; ten items give seven, and the list has to scroll.
    row.dropDownRows = MinInt2(static_cast<int>(items_.size()), kMaxDropDownRows);
    for (const TqsEnumItem& item : items_) {
        // Letter case is ignored, and the first matching item wins when values repeat.
        if (SameText(item.Value, value)) {
            row.text = item.Title;
            return row;
        }
    }
    // An unknown value leaves the row blank with the pick list still filled. The stored value is
    // not changed, only logged.
    Logger().LogDevWarning("Unable to find property value: " + value + " for property: " + property->GetTitle());
    return row;
}

// The way back from CreateInspectorRow: for an item titled "Fast build" with value "fast", the row
// shows "Fast build" and this returns "fast". Text that matches no title is returned unchanged.
std::string TqsPropertyTypeInfo_Enumeration::TitleToValue(const std::string& text) {
    for (const TqsEnumItem& item : items_)
        if (SameText(item.Title, text)) return item.Value;
    return text;
}

// ---- Registration ----

namespace {

struct StandardType {
    const char* name;
    const char* description;
};

// Each name here needs a branch with the same spelling in CreateStandardPropertyType, or
// registration would pass on a nil instance.
constexpr StandardType kStandardTypes[] = {
    {"String", "Handles editing string types"},
    {"Boolean", "Handles editing boolean types"},
    {"Filename", "Handles editing filenames"},
    {"Directory", "Handles editing a directory name (select directory)"},
    {"DirectorySet", "Handles editing a set of directory names (selecting a set of directories)"},
    {"Enumeration", "Enumerated type"},
};

}  // namespace

IntfPtr<IQ4XPropertyType> CreateStandardPropertyType(std::string_view name) {
    if (name == "String") return IntfPtr<IQ4XPropertyType>(new TqsPropertyType_String);
    if (name == "Boolean") return IntfPtr<IQ4XPropertyType>(new TqsPropertyType_Boolean);
    if (name == "Filename") return IntfPtr<IQ4XPropertyType>(new TqsPropertyType_Filename);
    if (name == "Directory") return IntfPtr<IQ4XPropertyType>(new TqsPropertyType_Directory);
    if (name == "DirectorySet") return IntfPtr<IQ4XPropertyType>(new TqsPropertyType_DirectorySet);
    if (name == "Enumeration") return IntfPtr<IQ4XPropertyType>(new TqsPropertyType_Enumeration);
    return nullptr;
}

void RegisterPropertyTypes(IQ4XStandardComponentFactory& factory) {
    for (const StandardType& type : kStandardTypes) {
        // One object is registered per type. For the types that are their own type info,
        // GetTypeInfo returns this same object, so it must not hold anything that belongs to a
        // single definition.
        const IntfPtr<IQ4XPropertyType> instance = CreateStandardPropertyType(type.name);
        factory.RegisterInstanceWithInfo("PropertyTypes", type.name, instance, type.description, "", instance);
    }
}

}  // namespace vessaro
