#pragma once
// Actions: described commands (captions, hint, image) that a handler carries
// out, each represented to menus and toolbars by a class-library action.
//
// Framework actions are the information objects of the registry's
// components in the category "Actions"; the component's instance is the
// handler, and every run gets fresh arguments from the service
// "Services/Q4XActionArgsFactory". Action-system actions are known by an ID
// and a name, live in the application's action system and find their
// handler at run time: in the stack of pushed handler mappings or as the
// action's default handler.

#include <functional>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponent;
class IqsGenericTreeNode;
class IqsInfoNode;
class IqsQ4XImageListImage;
class TAction;

class IQ4XActionInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{ABE8673A-4D45-41B3-A2FE-B9F2B84B6A5C}");
    virtual std::string GetHint() = 0;
    virtual std::string GetShortCaption() = 0;
    virtual std::string GetLongCaption() = 0;
    virtual int GetLocalID() = 0;
    virtual void SetHint(const std::string& hint) = 0;
    virtual void SetShortCaption(const std::string& caption) = 0;
    virtual void SetLongCaption(const std::string& caption) = 0;
    // The image's index, -1 without image.
    virtual int GetImageIndex() = 0;
    // Nil for action-system actions.
    virtual IntfPtr<IQ4XComponent> GetComponent() = 0;
};

class IQ4XVCLActionInfo : public virtual IQ4XActionInfo {
public:
    static constexpr TGUID IID = TGUID::Parse("{7CBA14A3-6EA8-4751-A268-6995FF3901E5}");
    // Made on the first call; owned by the action.
    virtual TAction* GetVCLAction() = 0;
    // Copies hint, image index and caption into the class-library action.
    virtual void UpdateVCLAction() = 0;
};

class IQ4XImageActionInfo : public virtual IQ4XActionInfo {
public:
    static constexpr TGUID IID = TGUID::Parse("{AAF12113-FE9C-4AC4-B3A2-9AD663808DC0}");
    virtual IntfPtr<IqsQ4XImageListImage> GetImage() = 0;
    virtual void SetImage(IntfPtr<IqsQ4XImageListImage> image) = 0;
};

// The arguments of one run of a framework action. A, B, C and D are values
// whose meaning belongs to the handler and the node that invokes it; C has no
// setter and stays nil.
class IQ4XActionArgs : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{11CAAF13-A088-4AC4-BDD6-5ED90D802E14}");
    virtual IntfPtr<IInterface> GetA() = 0;
    virtual void SetA(IntfPtr<IInterface> value) = 0;
    virtual int GetB() = 0;
    virtual void SetB(int value) = 0;
    virtual IntfPtr<IQ4XActionInfo> GetSource() = 0;
    virtual IntfPtr<IInterface> GetC() = 0;
    virtual IntfPtr<IqsInfoNode> GetInfoNode() = 0;
    virtual void SetInfoNode(IntfPtr<IqsInfoNode> node) = 0;
    virtual IntfPtr<IInterface> GetProject() = 0;
    virtual void SetProject(IntfPtr<IInterface> project) = 0;
    virtual IntfPtr<IInterface> GetD() = 0;
    virtual void SetD(IntfPtr<IInterface> value) = 0;
};

// The service "Services/Q4XActionArgsFactory".
class IQ4XActionArgsFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D1D7B217-87F8-48CA-A868-DF2F8A2BA896}");
    virtual IntfPtr<IQ4XActionArgs> CreateArgs(IQ4XActionInfo* actionInfo) = 0;
};

// The instance of a component in the category "Actions".
class IQ4XActionHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F557BD5D-B9DB-472B-9E5A-3346ED6C17AE}");
    virtual void Execute(IQ4XActionArgs* args) = 0;
};

class IqsActionHandler;

class IqsActionArgs : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{9D563501-A4FE-11D4-98BB-0080ADC83DCD}");
    virtual IntfPtr<IInterface> GetData() = 0;
    virtual void SetData(IntfPtr<IInterface> data) = 0;
    virtual int GetTag() = 0;
    virtual void SetTag(int tag) = 0;
};

// The arguments of a run from the explorer: the object the action was
// invoked for (the node's context) as an interface and as an object
// reference (the node's data object), and the tree node it was started from.
class IqsActionArgsEx : public virtual IqsActionArgs {
public:
    static constexpr TGUID IID = TGUID::Parse("{16F33B92-88F5-11D4-9885-0080ADC83DCD}");
    virtual IntfPtr<IInterface> GetContext() = 0;
    virtual void SetContext(IntfPtr<IInterface> context) = 0;
    // Not owned; nil when there is none.
    virtual TObject* GetDataObject() = 0;
    virtual void SetDataObject(TObject* object) = 0;
    // Nil when the action was not started from a tree node.
    virtual IntfPtr<IqsGenericTreeNode> GetSourceNode() = 0;
    virtual void SetSourceNode(IntfPtr<IqsGenericTreeNode> node) = 0;
};

// An action of the action system.
class IqsAction : public virtual IQ4XActionInfo {
public:
    static constexpr TGUID IID = TGUID::Parse("{42BA4780-85CD-11D4-987F-0080ADC83DCD}");
    virtual IntfPtr<IqsQ4XImageListImage> GetImage() = 0;
    virtual std::string GetID() = 0;
    virtual void SetImage(IntfPtr<IqsQ4XImageListImage> image) = 0;
    virtual std::string GetName() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual TAction* GetVCLAction() = 0;
    // The default handler lives in the class-library action, which is made
    // on first need.
    virtual IntfPtr<IqsActionHandler> GetDefaultHandler() = 0;
    virtual void SetDefaultHandler(IntfPtr<IqsActionHandler> handler) = 0;
    // Does nothing.
    virtual void Reserved18() = 0;
};

class IqsActions : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{42BA4782-85CD-11D4-987F-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsAction> GetItem(int index) = 0;
    virtual IntfPtr<IqsAction> Add(const std::string& id) = 0;
    // Nil when no action has that ID.
    virtual IntfPtr<IqsAction> Find(const std::string& id) = 0;
    virtual IntfPtr<IqsAction> FindOrAdd(const std::string& id) = 0;
    // The first action in list order whose name equals name ignoring ASCII case.
    virtual IntfPtr<IqsAction> FindByName(const std::string& name) = 0;
    // FindOrAdd, then the action's SetDefaultHandler. Returns true.
    virtual bool SetDefaultHandler(const std::string& id, IntfPtr<IqsActionHandler> handler) = 0;
};

class IqsActionHandlerMappingManager;

class IqsActionSystem : public virtual IqsActions {
public:
    static constexpr TGUID IID = TGUID::Parse("{9D563506-A4FE-11D4-98BB-0080ADC83DCD}");
    virtual IntfPtr<IqsActionHandlerMappingManager> GetHandlerMappingManager() = 0;
    // Runs the named action with its default handler, else the mapped one,
    // when its handler's Update leaves it enabled. False when nothing ran.
    virtual bool ExecuteByName(const std::string& name, int tag, IntfPtr<IInterface> data,
                               IntfPtr<IInterface> context) = 0;
};

class IqsActionHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{16F33B91-88F5-11D4-9885-0080ADC83DCD}");
    // The arguments are nil when a menu or toolbar runs the action.
    virtual void Execute(IqsAction* action, IqsActionArgs* args) = 0;
    virtual void Update(IqsAction* action, IqsActionArgs* args, bool& disabled) = 0;
};

class IqsActionHandlerMapping : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{9D563503-A4FE-11D4-98BB-0080ADC83DCD}");
    // Nil when the mapping has no handler for the action.
    virtual IntfPtr<IqsActionHandler> FindHandler(IqsAction* action) = 0;
};

// A stack of mappings; the one pushed last is asked first.
class IqsActionHandlerMappingManager : public virtual IqsActionHandlerMapping {
public:
    static constexpr TGUID IID = TGUID::Parse("{9D563502-A4FE-11D4-98BB-0080ADC83DCD}");
    virtual void PushMapping(IntfPtr<IqsActionHandlerMapping> mapping) = 0;
    virtual IntfPtr<IqsActionHandlerMapping> PopMapping() = 0;
};

// The handler's code, as the owner of a mapping gives it.
using ActionExecuteEvent = std::function<void(IqsAction* action, IqsActionArgs* args)>;
using ActionUpdateEvent = std::function<void(IqsAction* action, IqsActionArgs* args, bool& disabled)>;

class IqsActionHandlerMapping_Builder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{9D563509-A4FE-11D4-98BB-0080ADC83DCD}");
    // onUpdate may be empty: the action is then always enabled.
    virtual void AddHandler(const std::string& id, ActionExecuteEvent onExecute, ActionUpdateEvent onUpdate) = 0;
    virtual int GetCount() = 0;
    // Drops every handler.
    virtual void Clear() = 0;
};

}  // namespace vessaro
