#pragma once
// The project explorer's tree definitions as the framework's loaders build
// them: a tree definition has a root node class, node classes have child
// classes and runtime information that keeps their toolbar. The main window
// implements these and installs its list of mini-tool tree definitions.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

class IqsActionbar;
class IqsInfoNodeClasses;
class IqsQ4XImageListImage;

class IqsInfoNodeClassRuntimeInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FE471630-711F-11D4-9841-0080ADC83DCD}");
    // The action bar of the class's toolbar; nil for none.
    virtual IntfPtr<IqsActionbar> GetToolbar() = 0;
    virtual void SetToolbar(IntfPtr<IqsActionbar> toolbar) = 0;
    // The image of the class's nodes; nil for none.
    virtual IntfPtr<IqsQ4XImageListImage> GetImage() = 0;
    virtual void SetImage(IntfPtr<IqsQ4XImageListImage> image) = 0;
};

// A node class that resources and code fill in.
class IqsWriteableInfoNodeClass : public virtual IqsInfoNodeClass {
public:
    static constexpr TGUID IID = TGUID::Parse("{25C27BB3-6DE6-11D4-9838-0080ADC83DCD}");
    virtual IntfPtr<IqsInfoNodeClasses> GetChildClasses() = 0;
    virtual IntfPtr<IqsInfoNodeClassRuntimeInfo> GetRuntimeInfo() = 0;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    // The text of the editor header: the Header, or the Text when it is empty.
    virtual std::string GetHeader() = 0;
    virtual void SetHeader(const std::string& header) = 0;
    virtual bool GetDynamic() = 0;
    virtual void SetDynamic(bool dynamic) = 0;
    // 1: exactly one node per parent node.
    virtual void SetCardinality(int cardinality) = 0;
    // An object kept with the class for the code that shows its nodes.
    virtual IntfPtr<IInterface> GetAssociatedObject() = 0;
    virtual void SetAssociatedObject(IntfPtr<IInterface> object) = 0;
};

class IqsInfoNodeClasses : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D937B73-6ECF-11D4-983B-000000000000}");
    // A new class with that ID, appended.
    virtual IntfPtr<IqsWriteableInfoNodeClass> AddNew(const std::string& id) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetItem(int index) = 0;
    // The class with that ID (ignoring case); nil when there is none.
    virtual IntfPtr<IqsWriteableInfoNodeClass> Find(const std::string& id) = 0;
    // As Find, but a missing class raises "Unable to find nodeclass with nodeID=<id>".
    virtual IntfPtr<IqsWriteableInfoNodeClass> FindRequired(const std::string& id) = 0;
};

class IqsInfoNodeTreeSchema : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3DFF71A1-6F11-11D4-983B-000000000000}");
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetRootClass() = 0;
    virtual std::string GetName() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

class IqsInfoNodeTreeSchemas : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D60875B1-6FA0-11D4-983D-0080ADC83DCD}");
    // A new tree definition with that name and a new root class, appended.
    virtual IntfPtr<IqsInfoNodeTreeSchema> AddNew(const std::string& name) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsInfoNodeTreeSchema> GetItem(int index) = 0;
};

// The info-node system: every node class of every tree, sorted by ID.
class IqsInfoNodeSystem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D937B72-6ECF-11D4-983B-000000000000}");
    virtual IntfPtr<IqsInfoNodeClasses> GetNodeClasses() = 0;
};

// The program's info-node system; nil until InstallInfoNodeSystem runs at
// start-up (tests install their own).
IntfPtr<IqsInfoNodeSystem>& TheInfoNodeSystem();
// Makes the system when there is none yet.
void InstallInfoNodeSystem();

// The program's mini-tool tree definitions; nil until the main window
// installs its list at start-up.
IntfPtr<IqsInfoNodeTreeSchemas>& MiniToolTreeSchemas();

}  // namespace vessaro
