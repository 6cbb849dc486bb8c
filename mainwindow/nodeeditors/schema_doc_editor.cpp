// The editor of one database-schema documentation entry.

#include "mainwindow/nodeeditors/schema_doc_editor.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/host/dialogs.h"
#include "framework/actions/generic_trees.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_system.h"
#include "mainwindow/nodeeditors/schema_doc_commands.h"
#include "output/database/db_driver.h"
#include "output/database/db_driver_lookup.h"
#include "project/database/db_schema_docs.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {
// Keeps the driver list and the property inspector in step with one entry and writes the user's
// changes into it. Load takes the entry from the node and must come first, because the change
// handlers write through entry_. When a driver is found, Load and DriverChosen both end in
// ShowDBDriverCustomProperties, which builds the driver's property set, carries the old values
// over, stores the set in the entry and hands it to the ShowProperties callback. Item 0 of the
// driver list stands for no driver and is stored as an empty name.
const char* const kUnit = "F_InfoNodeEditor_DatabaseDoc";
const char* const kClassName = "TfrmInfoNodeEditor_DatabaseDoc";

// Fills the first "%s" only and returns a format without one unchanged. With "named: %s in" and
// the name "Foo", find gives 7 and the two characters there are replaced, which makes "named: Foo
// in". The name is not scanned again, so a "%s" inside it stays as text.
std::string WithName(const std::string& format, const std::string& name) {
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

IQ4XApplication& Registry() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    return *registry;
}

// The project above an entry's node in the project tree; nil when none.
TVessaroProject* ProjectAbove(IqsWriteableInfoNode* node) {
    // The walk begins at the entry's own tree node and climbs until a node's context is a project;
    // tree nodes without an info node are passed over.
    for (IntfPtr<IqsGenericTreeNode> tree = node ? node->GetTreeNode() : nullptr; tree; tree = tree->GetParent())
        if (const IntfPtr<IqsWriteableInfoNode> info = tree->GetInfoNode())
            if (auto* project = dynamic_cast<TVessaroProject*>(info->GetContext().get())) return project;
    return nullptr;
}
}  // namespace

TSchemaDocEditorLogic::TSchemaDocEditorLogic() {
    Registry().MustFindCategory(kDatabaseDriversCategory);
    // "Manual" must be item 0: Load searches from 1, and DriverChosen reads 0 as no driver. The
    // names are read once, here, so a driver registered later is missing from the list.
    driverItems_.push_back(kManualDriverItem);
    for (const std::string& name : DatabaseDriverNames(Registry())) driverItems_.push_back(name);
}

TQ4R_DBSchemaDoc& TSchemaDocEditorLogic::RequiredEntry() {
    QS_ASSERT(entry_, kUnit);
    return *entry_;
}

void TSchemaDocEditorLogic::Show(IntfPtr<IQ4XTypedProperties> properties) {
    if (ShowProperties) ShowProperties(std::move(properties));
}

void TSchemaDocEditorLogic::Load(IntfPtr<IqsWriteableInfoNode> node) {
    QS_ASSERT(node, kUnit);
    node_ = std::move(node);
    entry_ = dynamic_cast<TQ4R_DBSchemaDoc*>(node_->GetDataObject());
    QS_ASSERT(entry_, kUnit);
    // Reset first, so that each early return below leaves "Manual" selected.
    driverIndex_ = 0;
    const std::string driverName = entry_->GetDriverName();
    if (driverName.empty()) {
        Show(nullptr);
        return;
    }
    const IntfPtr<IQ4XComponent> driver = Registry().FindComponent(kDatabaseDriversCategory, driverName);
    if (!driver) {
        ShowInformation(WithName(kDriverNotRegisteredText, driverName));
        Show(nullptr);
        return;
    }
    for (std::size_t i = 1; i < driverItems_.size(); ++i)
        if (SameText(driverItems_[i], driverName)) driverIndex_ = static_cast<int>(i);
    if (driverIndex_ == 0) {
        // Registered after the list was made: the list cannot show it, so
        // the editor does what the message says.
        ShowInformation(WithName(kDriverNotInListText, driverName));
        Show(nullptr);
        return;
    }
    ShowDBDriverCustomProperties(driver.get());
}

void TSchemaDocEditorLogic::DriverChosen(int index) {
    // With three items only 1 and 2 name a driver; -1, 0 and 3 all give the empty name and so
    // select "Manual".
    const std::string name =
        index > 0 && index < static_cast<int>(driverItems_.size()) ? driverItems_[static_cast<std::size_t>(index)] : "";
    driverIndex_ = name.empty() ? 0 : index;
    if (name.empty()) {
        Show(nullptr);
        // Only the driver name is cleared. The entry's property set is left alone, and a later
        // driver choice takes the old values from it.
        AssignDBDriverToCurrentSchemaDoc("");
        return;
    }
    const IntfPtr<IQ4XComponent> driver = Registry().FindComponent(kDatabaseDriversCategory, name);
    if (!driver) throw Exception(WithName(kDriverMissingText, name));
    // The entry gets the name as the registered component gives it, not the text of the list item.
    AssignDBDriverToCurrentSchemaDoc(driver->GetName());
    ShowDBDriverCustomProperties(driver.get());
}

void TSchemaDocEditorLogic::AssignDBDriverToCurrentSchemaDoc(const std::string& driverName) {
    if (!entry_) RaiseInternalError("CurrentSchemaDoc=nil", std::string(kClassName) + ".AssignDBDriverToCurrentSchemaDoc");
    entry_->SetDriverName(driverName);
}

void TSchemaDocEditorLogic::ShowDBDriverCustomProperties(IQ4XComponent* driver) {
    if (!driver) {
        Show(nullptr);
        return;
    }
    if (!entry_) RaiseInternalError("CurrentSchemaDoc=nil", std::string(kClassName) + ".ShowDBDriverCustomProperties");
    QS_ASSERT(ThePropertySystem(), kUnit);
    const IntfPtr<IQ4XTypedProperties> properties = CreateDatabaseDriverProperties(*driver);
    // Another driver's values ride along unseen, for a switch back.
    if (const IntfPtr<IQ4XTypedProperties> old = entry_->GetProperties())
        for (int i = 0; i < old->GetCount(); ++i) {
            const IntfPtr<IQ4XTypedProperty> property = old->GetItem(i);
            properties->SetValueByName(property->GetName(), property->GetValue(), true);
        }
    // Replaced only after the loop, which reads from the old set. The next switch copies from this
    // merged set in turn: after going from driver A to B and back to A, the values set for A have
    // passed through B's set.
    entry_->SetProperties(properties);
    Show(properties);
}

void TSchemaDocEditorLogic::SchemaNameChanged(const std::string& text) { RequiredEntry().SetSchemaName(text); }

void TSchemaDocEditorLogic::SchemaIdentifierChanged(const std::string& text) {
    RequiredEntry().SetSchemaIdentifier(text);
}

void TSchemaDocEditorLogic::DocFilenameChanged(const std::string& text) { RequiredEntry().SetDocFilename(text); }

void TSchemaDocEditorLogic::PropertiesEdited() {
    // An entry whose node has no project above it is edited without marking anything.
    if (TVessaroProject* project = ProjectAbove(node_.get())) project->SetModified(true);
}

void TSchemaDocEditorLogic::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    QS_ASSERT(builder, kUnit);
    // The handlers capture this, so the editor must outlive the mapping built here. They test
    // entry_ themselves because it is null until Load has run.
    builder->AddHandler(
        kOpenSchemaDocActionID,
        [this](IqsAction*, IqsActionArgs*) {
            if (entry_)
                OpenSchemaDocFile(*entry_);
            else
                ShowInformation(kNoSchemaDocText);
        },
        [this](IqsAction*, IqsActionArgs*, bool& disabled) { disabled = !entry_ || entry_->GetDocFilename().empty(); });
    // No update handler: this command does not disable itself, and the checks of the
    // synchronisation tell the user what is missing.
    builder->AddHandler(
        kSyncSchemaDocActionID,
        [this](IqsAction*, IqsActionArgs*) {
            if (entry_)
                SynchronizeSchemaDocWithDatabase(*entry_);
            else
                ShowInformation(kNoSchemaDocText);
        },
        nullptr);
}

}  // namespace vessaro
