#pragma once
// The info-node system as all code sees it: node classes with their runtime
// attachments, the tree definitions (schemas) that node sets declare, the
// info nodes a built tree holds, the handlers that code attaches to classes
// by ID, and the one system that owns them. The main window's explorer reads
// the node sets, builds the trees and shows them (mainwindow/explorer).

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/properties/gui_item_documentation.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

class IQ4XTypedProperties;
class IqsActionbar;
class IqsGenericTreeNode;
class IqsInfoNodeAdder;
class IqsInfoNodeClasses;
class IqsInfoNodeSystem;
class IqsInfoNodeTreeBuilder;
class IqsQ4XImageListImage;
class IqsWriteableInfoNode;
class IqsWriteableInfoNodeClass;

// The editor of the nodes of one class; the node editors implement it.
class IqsInfoNodeEditorAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0F2D5C61-8E47-4B8C-9A3E-5E1B2C7D4A90}");
    // A new editor form, without parent; it answers the explorer's
    // IqsInfoNodeEditor (mainwindow/explorer/node_editor_protocol.h).
    virtual IntfPtr<IInterface> CreateEditor() = 0;
};

// Fills in a new node of a class of cardinality 1 (its data object and context).
class IqsInfoNodes_StaticCustomInfoSetter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FE471634-711F-11D4-9841-0080ADC83DCD}");
    // reserved is always 0.
    virtual void SetCustomInfo(IqsWriteableInfoNode* parent, IqsWriteableInfoNode* node, int reserved) = 0;
};

// Adds the nodes of a class of cardinality -1 below a parent, one adder call each.
class IqsInfoNodes_DynamicCardinalityHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FE471635-711F-11D4-9841-0080ADC83DCD}");
    virtual void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                                   IqsInfoNodeAdder* adder) = 0;
};

// The text of a node whose class has no Text.
class IqsInfoNodes_DynamicNodeTextProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FE471636-711F-11D4-9841-0080ADC83DCD}");
    virtual std::string GetNodeText(IqsWriteableInfoNode* node) = 0;
};

// What a class gets from code and from the node set's images and action bars.
class IqsInfoNodeClassRuntimeInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FE471630-711F-11D4-9841-0080ADC83DCD}");
    // The image's index in the node image list; -1 without an image.
    virtual int GetImageIndex() = 0;
    // The image of the class's nodes; nil for none.
    virtual IntfPtr<IqsQ4XImageListImage> GetImage() = 0;
    virtual void SetImage(IntfPtr<IqsQ4XImageListImage> image) = 0;
    // The image of a selected node: the display index when it is not -1,
    // else GetImageIndex.
    virtual int GetDisplayImageIndex() = 0;
    virtual void SetDisplayImageIndex(int index) = 0;
    // The action bars of the class's popup menu and toolbar; nil for none.
    virtual IntfPtr<IqsActionbar> GetPopupMenu() = 0;
    virtual void SetPopupMenu(IntfPtr<IqsActionbar> menu) = 0;
    virtual IntfPtr<IqsActionbar> GetToolbar() = 0;
    virtual void SetToolbar(IntfPtr<IqsActionbar> toolbar) = 0;
    virtual IntfPtr<IqsInfoNodes_StaticCustomInfoSetter> GetStaticCustomInfoSetter() = 0;
    virtual IntfPtr<IqsInfoNodes_DynamicCardinalityHandler> GetDynamicCardinalityHandler() = 0;
    virtual IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> GetDynamicNodeTextProvider() = 0;
    virtual void SetStaticCustomInfoSetter(IntfPtr<IqsInfoNodes_StaticCustomInfoSetter> setter) = 0;
    virtual void SetDynamicCardinalityHandler(IntfPtr<IqsInfoNodes_DynamicCardinalityHandler> handler) = 0;
    virtual void SetDynamicNodeTextProvider(IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> provider) = 0;
    // The add-in set, else the component named by the class ID in the
    // registry's category "InfoNodeEditors" (asked once per class); nil when none.
    virtual IntfPtr<IqsInfoNodeEditorAddIn> GetNodeEditorAddIn() = 0;
    virtual void SetNodeEditorAddIn(IntfPtr<IqsInfoNodeEditorAddIn> addIn) = 0;
};

// A node class that resources and code fill in.
class IqsWriteableInfoNodeClass : public virtual IqsInfoNodeClass {
public:
    static constexpr TGUID IID = TGUID::Parse("{25C27BB3-6DE6-11D4-9838-0080ADC83DCD}");
    virtual void SetID(const std::string& id) = 0;
    // The display text of static nodes.
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    // The text of the editor header: the Header, or the Text when it is empty.
    virtual std::string GetHeader() = 0;
    virtual void SetHeader(const std::string& header) = 0;
    // Three texts kept for add-ins; nothing here reads them.
    virtual std::string GetExtraText1() = 0;
    virtual std::string GetExtraText2() = 0;
    virtual std::string GetExtraText3() = 0;
    virtual void SetExtraText1(const std::string& text) = 0;
    virtual void SetExtraText2(const std::string& text) = 0;
    virtual void SetExtraText3(const std::string& text) = 0;
    // 1: exactly one node per parent node; -1: the nodes the class's dynamic
    // cardinality handler adds. Other values are an error of the definition.
    virtual int GetCardinality() = 0;
    virtual void SetCardinality(int cardinality) = 0;
    virtual IntfPtr<IqsInfoNodeClasses> GetChildClasses() = 0;
    virtual IntfPtr<IqsInfoNodeClassRuntimeInfo> GetRuntimeInfo() = 0;
    // The owning system; asserted present.
    virtual IqsInfoNodeSystem* GetInfoNodeSystem() = 0;
    virtual IntfPtr<IQ4XGUIItemDocumentation> GetDocumentation() = 0;
    virtual bool GetDynamic() = 0;
    // Setting the flag gives the class the system's default editor add-in.
    virtual void SetDynamic(bool dynamic) = 0;
    // The ID of the action a double click runs; empty for none.
    virtual std::string GetDefaultAction() = 0;
    virtual void SetDefaultAction(const std::string& action) = 0;
    // The typed properties of the class's nodes; nil when they carry none.
    virtual IntfPtr<IInterface> GetPropertyDefinition() = 0;
    virtual void SetPropertyDefinition(IntfPtr<IInterface> definition) = 0;
    // An object kept with the class for the code that shows its nodes (the
    // mini tool's component).
    virtual IntfPtr<IInterface> GetAssociatedObject() = 0;
    virtual void SetAssociatedObject(IntfPtr<IInterface> object) = 0;
};

class IqsInfoNodeClasses : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D937B73-6ECF-11D4-983B-000000000000}");
    // Adds the class under its ID (asserted present).
    virtual void Add(IntfPtr<IqsWriteableInfoNodeClass> nodeClass) = 0;
    // A new class with that ID, owned by the program's system, added.
    virtual IntfPtr<IqsWriteableInfoNodeClass> AddNew(const std::string& id) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetItem(int index) = 0;
    // The class with that ID (ignoring case); nil when there is none.
    virtual IntfPtr<IqsWriteableInfoNodeClass> Find(const std::string& id) = 0;
    // As Find, but a missing class raises "Unable to find nodeclass with nodeID=<id>".
    virtual IntfPtr<IqsWriteableInfoNodeClass> FindRequired(const std::string& id) = 0;
};

// A named tree: a root class with no ID whose child classes are the tree's
// top-level classes.
class IqsInfoNodeTreeSchema : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3DFF71A1-6F11-11D4-983B-000000000000}");
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetRootClass() = 0;
    virtual std::string GetName() = 0;
    // The caption, or the name when the caption is empty.
    virtual std::string GetCaption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

class IqsInfoNodeTreeSchemas : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D60875B1-6FA0-11D4-983D-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsInfoNodeTreeSchema> schema) = 0;
    // A new tree definition with that name and a new root class, appended.
    virtual IntfPtr<IqsInfoNodeTreeSchema> AddNew(const std::string& name) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsInfoNodeTreeSchema> GetItem(int index) = 0;
    // By name ignoring case; nil when none.
    virtual IntfPtr<IqsInfoNodeTreeSchema> Find(const std::string& name) = 0;
    virtual IntfPtr<IqsInfoNodeTreeSchema> FindOrAdd(const std::string& name) = 0;
};

// One node of a built tree. The node and its visual node hold each other;
// the visual node's DeepRelease breaks the cycle when it is destroyed.
class IqsWriteableInfoNode : public virtual IqsInfoNode {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D937B71-6ECF-11D4-983B-000000000000}");
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetClass() = 0;
    // What the builder and the handlers make of it (a project entry); not counted.
    virtual TObject* GetDataObject() = 0;
    virtual void SetDataObject(TObject* object) = 0;
    // The project at the root of the project tree, a source directory or a
    // file name below it; nil by default.
    virtual IntfPtr<IInterface> GetContext() = 0;
    virtual void SetContext(IntfPtr<IInterface> context) = 0;
    virtual IntfPtr<IqsGenericTreeNode> GetTreeNode() = 0;
    virtual void SetTreeNode(IntfPtr<IqsGenericTreeNode> node) = 0;
    // The first node below this one whose data object (context) is the key:
    // the children first, then each child's subtree in order. Depth 1 looks
    // at the children only; 0 or less has no limit.
    virtual IntfPtr<IqsWriteableInfoNode> FindChildByDataObject(TObject* object, int depth) = 0;
    virtual IntfPtr<IqsWriteableInfoNode> FindChildByContext(IInterface* context, int depth) = 0;
    virtual IntfPtr<IQ4XTypedProperties> GetProperties() = 0;
    virtual void SetProperties(IntfPtr<IQ4XTypedProperties> properties) = 0;
    // Rebuilds the node's subtree with the system's tree builder.
    virtual void Rebuild() = 0;
};

class IqsInfoNodeSystem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D937B72-6ECF-11D4-983B-000000000000}");
    // Reads one node-set file; needs the node-set reader of the explorer.
    virtual void LoadNodeSetFile(const std::string& fileName) = 0;
    // Every class of every tree, sorted by ID.
    virtual IntfPtr<IqsInfoNodeClasses> GetNodeClasses() = 0;
    virtual IntfPtr<IqsInfoNodeTreeSchemas> GetTreeSchemas() = 0;
    virtual IntfPtr<IqsInfoNodeTreeBuilder> GetTreeBuilder() = 0;
    virtual IntfPtr<IqsInfoNodeEditorAddIn> GetDefaultNodeEditorAddIn() = 0;
    // Stores the add-in and gives it to every dynamic class.
    virtual void SetDefaultNodeEditorAddIn(IntfPtr<IqsInfoNodeEditorAddIn> addIn) = 0;
};

// Reads node-set documents into a system; the explorer supplies it.
class IqsNodeSetReader : public virtual IInterface {
public:
    virtual void ReadFile(IqsInfoNodeSystem& system, const std::string& fileName) = 0;
};

// The program's info-node system; nil until InstallInfoNodeSystem runs at
// start-up (tests install their own).
IntfPtr<IqsInfoNodeSystem>& TheInfoNodeSystem();
// Makes the system when there is none yet, with the tree builder and the
// node-set reader given (either may be nil for code that only adds classes).
void InstallInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder> builder = nullptr,
                           IntfPtr<IqsNodeSetReader> reader = nullptr);

// Called with the system after every node set is read; empty at start. The
// project tree's handlers are attached here, so it must be safe to run again.
using AfterNodeSetLoadProc = void (*)(IqsInfoNodeSystem& system);
AfterNodeSetLoadProc& AfterNodeSetLoadHook();

// The program's mini-tool tree definitions; nil until the main window
// installs its list at start-up.
IntfPtr<IqsInfoNodeTreeSchemas>& MiniToolTreeSchemas();

}  // namespace vessaro
