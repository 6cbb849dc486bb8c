// The property inspector's logic over its grid.

#include "framework/properties/property_inspector.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "framework/components/help_pages.h"
#include "framework/properties/directory_set_editor.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XPropertyInspector";

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
    // The flag drops to false rather than back to its earlier value, so two scopes on the same
    // flag must not nest.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

PropertyInspector::~PropertyInspector() {
    // The grid is unhooked only while it still reports here, so a listener attached later keeps
    // its events. The pointer is not owned: the grid must still exist now, or Detach must have run
    // before.
    if (grid_ && grid_->Events() == this) grid_->SetEvents(nullptr);
}

void PropertyInspector::Attach(TInspectorGrid* grid, IntfPtr<IQ4XPropertySystem> propertySystem) {
    QS_ASSERT(propertySystem, kUnit);
    grid_ = grid;
    propertySystem_ = std::move(propertySystem);
    if (grid_) grid_->SetEvents(this);
}

void PropertyInspector::Detach() {
    if (grid_) {
        // The editor closes while events are still connected and the row map is still filled, so
        // an edit posted by closing it can reach its property.
        grid_->CloseEditor();
        grid_->SetEvents(nullptr);
        grid_->RemoveAllRows();
        grid_ = nullptr;
    }
    rowProperties_.clear();
    propertySystem_ = nullptr;
}

void PropertyInspector::ShowProperties(IntfPtr<IQ4XTypedProperties> properties) {
    QS_ASSERT(grid_ && properties, kUnit);
    // The map is emptied before the rows go. updating_ holds back only RowEdited; a focus change
    // during the rebuild still reaches ShowDocumentation, which must not find a property of the
    // old set.
    rowProperties_.clear();
    {
        FlagScope updating(updating_);
        shown_ = std::move(properties);
        grid_->RemoveAllRows();
        for (int i = 0; i < shown_->GetCount(); ++i) {
            const IntfPtr<IQ4XTypedProperty> property = shown_->GetItem(i);
            const IntfPtr<IQ4XPropertyClass> definition = property->GetPropertyClass();
            // Skipped properties make row numbers differ from set positions. With three properties
            // of which the second has no type, rows 0 and 1 stand for items 0 and 2, hence the
            // map.
            if (!definition) continue;
            const IntfPtr<IQ4XPropertyTypeInfo> typeInfo = definition->GetTypeInfo();
            if (!typeInfo) continue;
            InspectorRow& row = typeInfo->CreateInspectorRow(grid_, property.get());
            row.caption = property->GetTitle();
            // Relies on the type info having appended exactly one row, so the last index is this
            // property's row.
            rowProperties_[grid_->RowCount() - 1] = property;
        }
    }
    // Runs once the map is complete, so the viewer ends up with the focused row of the new set.
    ShowDocumentation(grid_->FocusedRow());
}

void PropertyInspector::Clear() {
    QS_ASSERT(grid_, kUnit);
    rowProperties_.clear();
    shown_ = nullptr;
    FlagScope updating(updating_);
    grid_->RemoveAllRows();
}

IntfPtr<IQ4XTypedProperty> PropertyInspector::PropertyOfRow(int row) const {
    const auto found = rowProperties_.find(row);
    return found == rowProperties_.end() ? nullptr : found->second;
}

void PropertyInspector::CloseEditor() {
    if (grid_) grid_->CloseEditor();
}

bool PropertyInspector::EditDirectorySet(const std::string& caption, std::string& directories) {
    std::string result;
    // The qualifier is needed: inside the class the bare name finds this two-argument member
    // instead of the dialog function.
    if (!vessaro::EditDirectorySet(caption, directories, result)) return false;
    directories = result;
    return true;
}

void PropertyInspector::RowEdited(int row) {
    // Rows being rebuilt also count as unedited, otherwise filling them could write values back
    // into the set.
    if (updating_ || row < 0 || !shown_) return;
    ApplyRow(row);
}

void PropertyInspector::ApplyRow(int row) {
    std::string value = grid_->Row(row).text;
    const IntfPtr<IQ4XTypedProperty> property = PropertyOfRow(row);
    QS_ASSERT(property && property->GetPropertyClass() && property->GetPropertyClass()->GetTypeInfo(), kUnit);
    const IntfPtr<IQ4XPropertyTypeInfo> typeInfo = property->GetPropertyClass()->GetTypeInfo();
    // Enumeration rows show titles while the property holds values. For an item titled "High" with
    // value "2", the text "high" is stored as "2"; a text matching no title is stored unchanged.
    if (auto* enumeration = dynamic_cast<IQ4XEnumerationPropertyTypeInfo*>(typeInfo.get()))
        value = enumeration->TitleToValue(value);
    UpdateParamValue(row, value);
}

void PropertyInspector::UpdateParamValue(int row, const std::string& value) {
    QS_ASSERT(row >= 0, kUnit);
    if (!shown_) return;
    const IntfPtr<IQ4XTypedProperty> property = PropertyOfRow(row);
    if (!property) {
        Logger().LogDevWarning("Property not found in TqsPropertyInspector.UpdateParamValue");
        return;
    }
    // GetValue returns the default for an empty value. With default "8" and nothing set, entering
    // "8" therefore stores nothing and notifies nobody, and the property keeps following its
    // default.
    if (property->GetValue() == value) return;
    property->AssignValue(value);
    NotifyModified();
}

void PropertyInspector::ButtonClicked(int) {
    QS_ASSERT(grid_ && folderDialog_, kUnit);
    // Closing first posts what the user has typed, so the text read below is current. The row
    // comes from the grid's focus, not from the argument.
    grid_->CloseEditor();
    const int row = grid_->FocusedRow();
    if (row < 0) RaiseInternalError("Inspector.FocusedNode=nil", "TqsPropertyInspector.HandleButtonClick");
    QS_ASSERT(grid_->Row(row).kind == InspectorRowKind::TextButton, kUnit);
    const std::string text = grid_->Row(row).text;
    const IntfPtr<IQ4XTypedProperty> property = PropertyOfRow(row);
    if (!property) {
        Logger().LogDevWarning("Property not found in TqsPropertyInspector.HandleButtonClick");
        return;
    }
    QS_ASSERT(property->GetPropertyClass() && property->GetPropertyClass()->GetTypeInfo(), kUnit);
    const IntfPtr<IQ4XPropertyTypeInfo> typeInfo = property->GetPropertyClass()->GetTypeInfo();
    auto* button = dynamic_cast<IQ4XButtonPropertyTypeInfo*>(typeInfo.get());
    if (!button) return;
    std::string newText = text;
    // A cancelled dialog and an accepted but unchanged text both leave the property alone and send
    // no notification.
    if (!button->EditWithButton(this, property.get(), text, newText) || newText == text) return;
    // The row must be updated first, because ApplyRow takes the new value from the grid.
    grid_->SetRowText(row, newText);
    ApplyRow(row);
}

// Reached after a stored change and also from KeyPressed, so listeners may be told before the
// typed text has been stored in the property.
void PropertyInspector::NotifyModified() {
    if (onModified_) onModified_(nullptr);
    // Tested after the callback, which may itself have cleared the inspector.
    if (!shown_) return;
    if (const TQ4XPropertiesChangedEvent changed = shown_->GetOnChanged()) changed(nullptr);
}

// A row without a property, such as -1, hands the viewer nil documentation instead of leaving it
// uncalled.
void PropertyInspector::ShowDocumentation(int row) {
    IntfPtr<IQ4XGUIItemDocumentation> documentation;
    if (const IntfPtr<IQ4XTypedProperty> property = PropertyOfRow(row)) {
        QS_ASSERT(property->GetPropertyClass(), kUnit);
        documentation = property->GetPropertyClass()->GetDocumentation();
    }
    const IntfPtr<IQ4XGUIItemDocumentationViewer> viewer = viewer_ ? viewer_ : TheGUIItemDocumentationViewer();
    if (viewer) viewer->ShowDocumentation(documentation.get());
}

bool PropertyInspector::ShowContextHelp() {
    QS_ASSERT(grid_, kUnit);
    const IntfPtr<IQ4XTypedProperty> property = PropertyOfRow(grid_->FocusedRow());
    if (!property) return false;
    THelpItem item;
    item.title = property->GetTitle();
    if (const IntfPtr<IQ4XPropertyClass> propertyClass = property->GetPropertyClass())
        if (const IntfPtr<IQ4XGUIItemDocumentation> documentation = propertyClass->GetDocumentation()) {
            item.summary = documentation->GetSummary();
            item.description = documentation->GetDescription();
        }
    item.manualPage = manualPage_;
    // The page is named after the title, so properties with equal titles share a page name.
    // Without documentation it still opens, with summary and description left unset.
    OpenHelpItemPage("property-" + property->GetTitle(), item);
    return true;
}

}  // namespace vessaro
