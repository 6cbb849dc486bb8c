#pragma once
// An object type: its supertypes and subtypes, own and inherited properties,
// display-name rule, the chain of its instances (newest first) and its OCL
// faces (as a value, as the type of its instances, and its meta type).

#include <cstdint>
#include <string>
#include <vector>

#include "objectmodel/object_models.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

class TQ4X_PropertyList;
class TQ4X_ObjectTypeList;

// The OCL type face: the type's name there is its qualified name.
class ObjectTypeOCLTypeFace : public virtual IOCLModelElementInstanceType {
public:
    std::string GetName() final { return GetOCLTypeName(); }
    virtual std::string GetOCLTypeName() = 0;
};

// The model face: the type's name there is its own name.
class ObjectTypeElementFace : public virtual IQ4X_ObjectType_Internal, public TQ4X_ObjectModelElement {
public:
    using TQ4X_ObjectModelElement::TQ4X_ObjectModelElement;
};

class TQ4X_ObjectType final : public TInterfacedObject,
                              public ObjectTypeElementFace,
                              public ObjectTypeOCLTypeFace,
                              public virtual IOCLValue,
                              public virtual IQ4X_LinkTextProvider {
public:
    TQ4X_ObjectType(const std::string& name, IQ4X_ObjectModelNamespace* nameSpace, std::int32_t indexInNamespace);

    // IQ4X_ObjectType
    IntfPtr<IQ4X_ObjectTypeList> GetSuperTypes() override;
    IntfPtr<IQ4X_ObjectTypeList> GetSubTypes() override;
    // With subtypes, each type of the subtype closure counts once.
    int GetInstanceCount(bool withSubTypes) override;
    std::string GetQualifiedName() override;
    std::int32_t GetTypeNumber() override { return typeNumber_; }
    std::int32_t GetIndexInNamespace() override { return indexInNamespace_; }
    bool GetIsAbstract() override { return abstract_; }
    IntfPtr<IQ4X_ObjectModelNamespace> GetNamespace() override;
    IntfPtr<IQ4X_Object> CreateInstance() override;
    void DeleteAllInstances(bool withSubTypes) override;
    IntfPtr<IQ4X_Object> GetFirstInstance() override { return firstInstance_; }
    IntfPtr<IOCLValue> GetAllInstances() override;
    bool InheritsFrom(IQ4X_ObjectType* type) override;
    bool ConformsTo(IQ4X_ObjectType* type) override;
    IntfPtr<IOCLObjectEnumerator> GetInstanceEnumerator(bool withSubTypes) override;
    IntfPtr<IQ4X_PropertyList> GetProperties() override;
    IntfPtr<IQ4X_PropertyList> GetAllProperties() override;
    IntfPtr<IQ4X_Property> FindProperty(const std::string& name, bool mustFind) override;
    IntfPtr<IQ4X_Property> FindPropertyInHierarchy(const std::string& name) override;
    void AddSuperType(const std::string& name, bool linkBack) override;
    void AddSubType(const std::string& name, bool linkBack) override;
    void SetIsAbstract(bool isAbstract) override { abstract_ = isAbstract; }
    void Complete() override;
    void RemoveInstance(IQ4X_Object* object) override;
    std::string GetDisplayName(IQ4X_Object* object) override;
    void SetDisplayNameProperty(const std::string& text) override { displayNameText_ = text; }
    void PrepareDisplayName(IInterface* parser) override;

    // IOCLType (as the type of the instances)
    std::string GetOCLTypeName() override { return GetQualifiedName(); }
    std::uint8_t GetTypeKind() override { return kOCLModelElementInstanceTypeKind; }
    // OCLAny's functions.
    IntfPtr<IOCLFunctionProvider> GetFunctionProvider() override { return functionProvider_.Get("OCLAny"); }
    bool ConformsTo(IOCLType* type) override;
    IntfPtr<IQ4X_ObjectType> GetObjectType() override { return IntfPtr<IQ4X_ObjectType>(this); }

    // IOCLValue (the type seen as a value)
    bool IsVoid() override { return false; }
    IntfPtr<IOCLType> GetType() override { return metaType_; }
    std::string AsString() override { return GetQualifiedName(); }
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;

    std::string GetLinkText(IOCLValue* value) override;

    // The types of the subtype closure, depth first, this type first, each
    // once whatever cycles or shared subtypes the links hold.
    std::vector<IntfPtr<IQ4X_ObjectType>> SubTypeClosure();
    // Drops the links, lists and instance chain head: used once at teardown.
    void Teardown();

private:
    IntfPtr<IQ4X_ObjectType> Resolve(const std::string& name);
    void AddComponent(const std::string& group, const std::string& name);
    IntfPtr<IOCLValue> Compare(IOCLValue* other, bool equal);

    IntfPtr<IQ4X_Object> firstInstance_;
    std::uint8_t completionState_ = 0;
    std::int32_t instanceCount_ = 0;
    IntfPtr<IQ4X_Property_String> displayProperty_;
    std::string displayNameText_;
    std::int32_t typeNumber_;
    std::int32_t indexInNamespace_;
    bool abstract_ = false;
    IQ4X_ObjectModelNamespace* namespace_;
    IntfPtr<TQ4X_PropertyList> properties_;
    IntfPtr<TQ4X_PropertyList> allProperties_;
    IntfPtr<TQ4X_ObjectTypeList> superTypes_;
    IntfPtr<TQ4X_ObjectTypeList> subTypes_;
    IntfPtr<IOCLType> metaType_;
    TKeptFunctionProvider functionProvider_;
};

// The meta type: the type of an object type seen as a value.
class TQ4X_ObjectTypeType final : public TInterfacedObject, public virtual IOCLModelElementType {
public:
    explicit TQ4X_ObjectTypeType(TQ4X_ObjectType* type) : type_(type) {}
    std::uint8_t GetTypeKind() override { return kOCLMetaTypeKind; }
    std::string GetName() override { return "MetaType(" + type_->GetQualifiedName() + ")"; }
    // The functions of "MetaType".
    IntfPtr<IOCLFunctionProvider> GetFunctionProvider() override { return functionProvider_.Get("MetaType"); }
    bool ConformsTo(IOCLType* other) override;
    IntfPtr<IOCLModelElementInstanceType> GetInstanceType() override {
        return IntfPtr<IOCLModelElementInstanceType>(type_);
    }

private:
    TQ4X_ObjectType* type_;  // the type holds its meta type
    TKeptFunctionProvider functionProvider_;
};

}  // namespace vessaro
