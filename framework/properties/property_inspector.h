#pragma once
// The property inspector's logic: shows a typed property set as rows of an
// inspector grid, one row per property made by its type info, writes the
// user's edits back into the properties, runs the row buttons' dialogs,
// hands the focused row's documentation to the documentation viewer and
// jumps to the focused property in the help file. The Qt inspector draws
// the grid; a node editor owns one inspector.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "framework/components/component_interfaces.h"
#include "framework/properties/inspector_grid.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

// Called with a nil sender after an edit.
using TInspectorModifiedEvent = std::function<void(void* sender)>;

class PropertyInspector final : public TInterfacedObject,
                                public virtual IQ4XPropertyInspector,
                                public virtual IQ4XContextHelpProvider,
                                private InspectorGridEvents {
public:
    ~PropertyInspector() override;

    // Holds both (the property system is asserted) and listens to the grid.
    void Attach(TInspectorGrid* grid, IntfPtr<IQ4XPropertySystem> propertySystem);
    // Closes the grid's editor, stops listening, removes its rows.
    void Detach();
    TInspectorGrid* Grid() const { return grid_; }

    TInspectorModifiedEvent GetOnModified() const { return onModified_; }
    void SetOnModified(TInspectorModifiedEvent event) { onModified_ = std::move(event); }

    // One row per property whose definition names a registered type, in set
    // order, captioned with the property's title. Needs a grid and a set.
    void ShowProperties(IntfPtr<IQ4XTypedProperties> properties);
    void Clear();
    IntfPtr<IQ4XTypedProperties> ShownProperties() const { return shown_; }
    // The property of a row; nil for none.
    IntfPtr<IQ4XTypedProperty> PropertyOfRow(int row) const;
    // Posts the grid's editor; nothing without a grid.
    void CloseEditor();

    void SetFolderDialog(FolderBrowseDialog* dialog) { folderDialog_ = dialog; }
    void SetFileDialog(FileOpenDialog* dialog) { fileDialog_ = dialog; }
    FolderBrowseDialog* GetFolderDialog() override { return folderDialog_; }
    FileOpenDialog* GetFileDialog() override { return fileDialog_; }
    // Through the directory-set dialog; directories changes only when accepted.
    bool EditDirectorySet(const std::string& caption, std::string& directories) override;

    // Where the focused row's documentation goes; the program's viewer
    // (TheGUIItemDocumentationViewer) when none is set.
    void SetDocumentationViewer(IntfPtr<IQ4XGUIItemDocumentationViewer> viewer) { viewer_ = std::move(viewer); }

    // Opens the help page of the focused row's property (its title and
    // documentation, help_pages.h) linking to the manual page set; false
    // when no row with a property has the focus.
    bool ShowContextHelp() override;
    // The manual page a property's help leads to; "settings.html" unless set.
    void SetManualPage(std::string page) { manualPage_ = std::move(page); }

private:
    void RowEdited(int row) override;
    void KeyPressed() override { NotifyModified(); }
    void FocusChanged(int row) override { ShowDocumentation(row); }
    void ButtonClicked(int row) override;

    void ApplyRow(int row);
    void UpdateParamValue(int row, const std::string& value);
    void NotifyModified();
    void ShowDocumentation(int row);

    TInspectorGrid* grid_ = nullptr;
    TInspectorModifiedEvent onModified_;
    FolderBrowseDialog* folderDialog_ = nullptr;
    FileOpenDialog* fileDialog_ = nullptr;
    // Row index to property.
    std::map<int, IntfPtr<IQ4XTypedProperty>> rowProperties_;
    bool updating_ = false;
    IntfPtr<IQ4XTypedProperties> shown_;
    IntfPtr<IQ4XPropertySystem> propertySystem_;
    IntfPtr<IQ4XGUIItemDocumentationViewer> viewer_;
    std::string manualPage_ = "settings.html";  // kManualSettingsPage
};

}  // namespace vessaro
