/*
 * Turns each MiniTool element into a registry component and a node class under the root of one
 * shared tree definition. ProcessElement fetches that definition and keeps it in TreeSchema while
 * HandleMiniToolElement runs for each element. The two objects are linked both ways: the
 * component's information returns the node class, and the class's associated object is the
 * component. The list in MiniToolTreeSchemas must be installed and CurrentPackage set before an
 * element is processed.
 */
#include "framework/actions/mini_tools_loader.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "framework/actions/action_bars.h"
#include "framework/actions/action_bars_loading.h"
#include "framework/actions/mini_tool_info.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ResourceLoader_MiniTools";

IntfPtr<IqsInfoNodeTreeSchema> MiniToolsTreeSchema() {
    const IntfPtr<IqsInfoNodeTreeSchemas>& schemas = MiniToolTreeSchemas();
    QS_ASSERT(schemas, kUnit);
    // The first definition is taken whatever its name, so later files add their tools to the same
    // tree instead of starting another.
    if (schemas->GetCount() > 0) return schemas->GetItem(0);
    IntfPtr<IqsInfoNodeTreeSchema> schema = schemas->AddNew(TQ4XResourceLoader_MiniTools::kTreeSchemaName);
    schema->SetCaption("MiniTools");
    return schema;
}
}  // namespace

void TQ4XResourceLoader_MiniTools::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    // The destructor clears TreeSchema when ProcessElement ends, also when an element raises an
    // exception, so no reference to the tree outlives the read.
    struct ForgetSchema {
        IntfPtr<IqsInfoNodeTreeSchema>& schema;
        ~ForgetSchema() { schema.reset(); }
    } forget{TreeSchema};
    TreeSchema = MiniToolsTreeSchema();
    element->IterateSubElementsNamed("MiniTool",
                                     [this](TSGML_element* miniTool, bool&) { HandleMiniToolElement(miniTool); });
}

void TQ4XResourceLoader_MiniTools::HandleMiniToolElement(TSGML_element* element) {
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IQ4XComponent> component = CurrentPackage->GetApplication()->FindOrAddComponent(
        "MiniTools", element->GetAttributeValue("Name"), CurrentPackage.get());
    // Must come before the caption is read for the node class below.
    FillComponentFromElement(component.get(), element);
    QS_ASSERT(TreeSchema, kUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> root = TreeSchema->GetRootClass();
    QS_ASSERT(root && root->GetChildClasses(), kUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass =
        root->GetChildClasses()->AddNew("_MiniTool_" + component->GetName());
    QS_ASSERT(nodeClass, kUnit);
    component->SetInfo(IntfPtr<IInterface>(new TQ4XMiniToolInfo(nodeClass)));
    nodeClass->SetText(component->GetCaption());
    // Marking the class dynamic gives it the system's default editor add-in. Cardinality 1 still
    // yields exactly one node per parent, so no cardinality handler is needed.
    nodeClass->SetDynamic(true);
    nodeClass->SetCardinality(1);
    nodeClass->SetAssociatedObject(IntfPtr<IInterface>(component.get()));

    const TSGML_element* toolbar = element->FindSubElement("ToolBar", 1);
    // The toolbar is optional; without the element the class is already complete.
    if (!toolbar) return;
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo = nodeClass->GetRuntimeInfo();
    QS_ASSERT(runtimeInfo, kUnit);
    runtimeInfo->SetToolbar(LoadActionbarByActionNames(TheQ4XApp()->GetActionbars().get(), toolbar));
}

}  // namespace vessaro
