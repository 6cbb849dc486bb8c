// Reading node sets into the info-node system.

#include "mainwindow/explorer/node_set_reader.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/document_loading.h"
#include "framework/actions/action_bars.h"
#include "framework/actions/action_bars_loading.h"
#include "framework/actions/actions.h"
#include "framework/components/q4x_objects.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

namespace {
// Turns node-set XML into node classes of the info-node system. Text or a file is parsed against
// the node-set schema, each named Tree element selects a tree schema, and its Nodes are walked
// recursively, so that each element becomes a registered class attached to its parent. The reader
// keeps no state of its own: results go into the system passed in. Image and action names are
// resolved while reading, so images and actions must be loaded before a node set that uses them.
const char* const kUnit = "QS_Q4XInfoNodeSystem_Imp";
const char* const kSchemaName = "QSNodeSet";

// The first child element of that name (ignoring case); nil when none.
TSGML_element* FirstChild(const TSGML_element* element, const std::string& name) {
    return element->FindSubElement(name, 1);
}

// The application's list of 16 by 16 images: that size, else the first
// larger one; nil when there is none.
IntfPtr<IqsQ4XImageList> NodeImageList() {
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IqsQ4XImageLists> lists = TheQ4XApp()->GetImageListSystem();
    QS_ASSERT(lists, kUnit);
    return lists->FindBySize(16, 16);
}
}  // namespace

int ReadNodeSetCardinality(const std::string& text) {
    const std::string trimmed = TrimText(text);
    // Trimming comes first, so a text of blanks counts as empty and " * " still matches the star
    // below.
    if (trimmed.empty()) return 1;
    if (trimmed == "*") return -1;
    int value = 0;
    // The whole text must convert: "12" gives 12, while "3x" gives 1 and not 3.
    return TryStrToInt(trimmed, value) ? value : 1;
}

TSGML_DTD* GetNodeSetSchema() {
    if (TSGML_DTD* schema = FindDTDByName(kSchemaName)) return schema;
    // The directory serves only the message; without an application object it is empty and the
    // message names the relative path.
    const std::string directory = TheQ4XApp() ? TheQ4XApp()->GetApplicationDirectory() : std::string();
    throw Exception(std::string("Unable to get/load XML schema: ") + kSchemaName +
                    ".Please make sure that the file: " + directory + "schemas\\qsnodeset.schema exists");
}

void TqsNodeSetReader::ReadFile(IqsInfoNodeSystem& system, const std::string& fileName) {
    // The schema is fetched before the file is opened, so a missing schema is reported as such and
    // not as a bad file.
    TSGML_DTD* schema = GetNodeSetSchema();
    const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromFile(fileName, schema);
    if (!document) throw Exception("Unable to load nodeset file: " + fileName);
    ReadDocument(system, document.get());
}

void TqsNodeSetReader::ReadText(IqsInfoNodeSystem& system, const std::string& text) {
    TSGML_DTD* schema = GetNodeSetSchema();
    const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromString(text, schema);
    // A nil document is passed over in silence here, whereas ReadFile raises for it.
    if (document) ReadDocument(system, document.get());
}

void TqsNodeSetReader::ReadDocument(IqsInfoNodeSystem& system, IqsQ4RMLDocument* document) {
    QS_ASSERT(document, kUnit);
    TSGML_element* root = document->GetRootElement();
    if (!root) return;
    root->IterateSubElementsNamed("Tree", [&](TSGML_element* tree, bool&) { ReadTree(system, tree); });
    // The hook runs once per document, after its last tree, so it sees the finished classes. An
    // exception from a tree skips it.
    if (AfterNodeSetLoadHook()) AfterNodeSetLoadHook()(system);
}

void TqsNodeSetReader::ReadTree(IqsInfoNodeSystem& system, TSGML_element* tree) {
    QS_ASSERT(tree, kUnit);
    const std::string name = TrimText(tree->GetAttributeValue("Name"));
    // A tree without a name is skipped together with all the nodes below it.
    if (name.empty()) return;
    const IntfPtr<IqsInfoNodeTreeSchemas> schemas = system.GetTreeSchemas();
    QS_ASSERT(schemas, kUnit);
    // FindOrAdd lets several node sets contribute to one tree: a second set with the same Name
    // adds its classes under the same root. ProjectExplorer::MakeTree asks for its schemas by name
    // in the same way.
    const IntfPtr<IqsWriteableInfoNodeClass> root = schemas->FindOrAdd(name)->GetRootClass();
    QS_ASSERT(root, kUnit);
    ReadNodes(system, tree, *root->GetChildClasses());
}

void TqsNodeSetReader::ReadNodes(IqsInfoNodeSystem& system, TSGML_element* element, IqsInfoNodeClasses& target) {
    QS_ASSERT(element, kUnit);
    TSGML_element* nodes = FirstChild(element, "Nodes");
    if (!nodes) return;
    for (int i = 0; i < nodes->GetSubItemCount(); ++i) {
        // Sub-items that are not elements are passed over. The element's own name is not checked,
        // so any element inside Nodes is read as a node class.
        auto* child = dynamic_cast<TSGML_element*>(nodes->GetSubItem(i));
        if (!child) continue;
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = ReadNodeClass(system, child);
        if (!nodeClass) continue;
        // The class joins its parent before its own children are read, which keeps document order.
        // For A containing B, followed by C: A is added to the target, B to A, then C to the
        // target. The recursion ends at elements without a Nodes child.
        target.Add(nodeClass);
        ReadNodes(system, child, *nodeClass->GetChildClasses());
    }
}

IntfPtr<IqsWriteableInfoNodeClass> TqsNodeSetReader::ReadNodeClass(IqsInfoNodeSystem& system,
                                                                    TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    // The ID goes in untrimmed, and it is the key by which ProjectExplorer::FindProjectTreeNode
    // later looks the class up.
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = system.GetNodeClasses()->AddNew(element->GetAttributeValue("ID"));
    nodeClass->SetText(element->GetAttributeValue("Text"));
    nodeClass->SetHeader(element->GetAttributeValue("Header"));
    // Stored as text only; ProjectExplorer::ExecuteDefaultAction resolves it when the node is
    // double-clicked.
    nodeClass->SetDefaultAction(element->GetAttributeValue("DefaultAction"));
    const std::string imageName = TrimText(element->GetAttributeValue("Image"));
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo = nodeClass->GetRuntimeInfo();
    QS_ASSERT(runtimeInfo, kUnit);
    // Case is ignored. Any other Type, a missing one included, makes the class static, and no
    // editor add-in is set for it here.
    if (UpperCase(element->GetAttributeValue("Type")) == "DYNAMIC") {
        nodeClass->SetDynamic(true);
        runtimeInfo->SetNodeEditorAddIn(system.GetDefaultNodeEditorAddIn());
    } else {
        nodeClass->SetDynamic(false);
    }
    if (!imageName.empty()) {
        // Without an image list the image stays unset and the class is still read.
        if (const IntfPtr<IqsQ4XImageList> images = NodeImageList()) runtimeInfo->SetImage(images->FindImage(imageName));
    }
    nodeClass->SetCardinality(ReadNodeSetCardinality(element->GetAttributeValue("Cardinality")));
    ReadActionBars(element, *runtimeInfo);
    return nodeClass;
}

void TqsNodeSetReader::ReadActionBars(TSGML_element* element, IqsInfoNodeClassRuntimeInfo& runtimeInfo) {
    QS_ASSERT(element, kUnit);
    const TSGML_element* toolbar = FirstChild(element, "Toolbar");
    const TSGML_element* popup = FirstChild(element, "PopupMenu");
    // An element with neither bar leaves before the action system is needed.
    if (!toolbar && !popup) return;
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IqsActionSystem> actions = TheQ4XApp()->GetActionSystem();
    const IntfPtr<IqsActionbars> bars = TheQ4XApp()->GetActionbars();
    if (toolbar) runtimeInfo.SetToolbar(LoadActionbarByActionIDs(actions.get(), bars.get(), toolbar));
    if (popup) runtimeInfo.SetPopupMenu(LoadActionbar(actions.get(), bars.get(), popup));
}

void TqsNodeSetLoader::LoadResource(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    // The headless tools load packages without an application object, and so
    // without the images and actions a node set names: no trees then.
    if (!TheQ4XApp()) return;
    const IntfPtr<IqsInfoNodeSystem> system = TheInfoNodeSystem();
    QS_ASSERT(system, kUnit);
    // Each package file gets a fresh reader, released by the counted pointer when the load ends or
    // throws.
    IntfPtr<TqsNodeSetReader> reader(new TqsNodeSetReader);
    reader->ReadText(*system, file->ReadAsString());
}

}  // namespace vessaro
