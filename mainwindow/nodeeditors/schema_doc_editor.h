#pragma once
// The logic of the editor of one database-schema documentation entry (node
// class "DatabaseDoc") without a window: its names and documentation file,
// the driver list ("Manual", then the registered drivers) and the driver's
// properties, whose values survive switching to another driver and back.
// Loading an entry writes nothing into it. The window is
// mainwindow/qt/schema_doc_editor_form.h.

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/explorer/node_editor_protocol.h"

namespace vessaro {

class IQ4XComponent;
class IQ4XTypedProperties;
class TQ4R_DBSchemaDoc;

inline constexpr const char* kManualDriverItem = "Manual";

class TSchemaDocEditorLogic {
public:
    // Reads the driver list; the category "Database/Drivers" must exist.
    TSchemaDocEditorLogic();

    const std::vector<std::string>& DriverItems() const { return driverItems_; }
    // The item of the driver list shown; 0 is "Manual".
    int DriverIndex() const { return driverIndex_; }
    // Nil while the node has none.
    TQ4R_DBSchemaDoc* CurrentSchemaDoc() const { return entry_; }

    // The node and its entry must exist. Selects the entry's driver and
    // shows its properties; a driver the list or the registry lacks is
    // said, "Manual" selected and no properties shown, the entry keeping
    // its driver name and properties.
    void Load(IntfPtr<IqsWriteableInfoNode> node);

    // The user chose a driver item (-1 for none).
    void DriverChosen(int index);
    void SchemaNameChanged(const std::string& text);
    void SchemaIdentifierChanged(const std::string& text);
    void DocFilenameChanged(const std::string& text);
    // The inspector changed a driver property: the project learns of it.
    void PropertiesEdited();

    void AssignDBDriverToCurrentSchemaDoc(const std::string& driverName);
    // Nil clears the inspector; otherwise the entry gets a new set of the
    // driver's properties holding every value of its old set.
    void ShowDBDriverCustomProperties(IQ4XComponent* driver);

    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder);

    // Shows a property set in the inspector; nil clears it.
    std::function<void(IntfPtr<IQ4XTypedProperties>)> ShowProperties;

private:
    TQ4R_DBSchemaDoc& RequiredEntry();
    void Show(IntfPtr<IQ4XTypedProperties> properties);

    std::vector<std::string> driverItems_;
    int driverIndex_ = 0;
    IntfPtr<IqsWriteableInfoNode> node_;
    TQ4R_DBSchemaDoc* entry_ = nullptr;
};

// The texts of a driver the editor cannot select: %s is the driver's name.
inline constexpr const char* kDriverNotInListText =
    "Unable to find DB Driver named: %s in the comboboxYou may want to check whether you accidentally have "
    "uninstalled this driver.\r\n\r\nYour driver selection switches to 'Manual', but if you later switch back to "
    "your original driver, any custom driver-specific properties will be remembered.";
inline constexpr const char* kDriverNotRegisteredText =
    "Unable to find DB Driver named: %s You may want to check whether you accidentally have uninstalled this "
    "driver.\r\n\r\nYour driver selection switches to 'Manual', but if you later switch back to your original "
    "driver, any custom driver-specific properties will be remembered.";
inline constexpr const char* kDriverMissingText =
    "Unable to find DBDriver with Name=%s, please check that you have installed this DB Driver.";

}  // namespace vessaro
