/*
 * Declares a service that owns namespaces, which in turn own their types. Ownership runs downward
 * through counted pointers, while a namespace points back to the service with a plain pointer, so
 * the two do not keep each other alive. The service answers questions by name through registry
 * paths and questions by index or count through its own list. CompleteModels belongs after
 * loading, when the supertypes and properties it gathers are in place.
 */
#pragma once
// The object-models service ("Services/ObjectModels") and its namespaces.
// Namespaces and types are mirrored as registry components under
// "ObjectModels/Namespaces/..."; the service tears the models down (every
// instance deleted, every cycle broken) when its registry releases it.

#include <string>
#include <vector>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TQ4X_ObjectModelNamespace;
class TQ4X_ObjectTypeList;

inline constexpr const char* kObjectModelsService = "Services/ObjectModels";
// Joined with a slash to a relation type's name, as in "ObjectModels/RelationTypes/Association".
inline constexpr const char* kRelationTypesCategory = "ObjectModels/RelationTypes";

class TQ4X_ObjectModels final : public TInterfacedObject, public virtual IQ4X_ObjectModels_Internal {
public:
    ~TQ4X_ObjectModels() override;

    int GetNamespaceCount() override { return static_cast<int>(namespaces_.size()); }
    IntfPtr<IQ4X_ObjectModelNamespace> GetNamespace(int index) override;
    int GetUniversePopulation() override;
    void DeleteAllInstances() override;
    IntfPtr<IQ4X_ObjectModelNamespace> FindOrAddNamespace(const std::string& name) override;
    IntfPtr<IQ4X_ObjectModelNamespace> FindNamespace(const std::string& name, bool mustFind) override;
    IntfPtr<IQ4X_ObjectType> FindObjectType(const std::string& nameSpace, const std::string& typeName,
                                            bool mustFind) override;
    IntfPtr<IQ4X_PropertyType> FindRelationType(const std::string& name, bool mustFind) override;
    bool GetCompleted() override { return completed_; }
    void CompleteModels() override;

private:
    // Grows only in FindOrAddNamespace, in the order in which names are first asked for. Nothing
    // is removed while the service lives, so an index stays valid.
    std::vector<IntfPtr<IQ4X_ObjectModelNamespace>> namespaces_;
    // Turns true as CompleteModels begins, not when it ends, and is not set back.
    bool completed_ = false;
};

// Shared by namespaces and types. The name has no setter: registry paths are built from it, and a
// changed name would no longer lead to the component.
class TQ4X_ObjectModelElement : public virtual IQ4X_ObjectModelElement {
public:
    explicit TQ4X_ObjectModelElement(std::string name) : name_(std::move(name)) {}
    std::string GetName() override { return name_; }
    std::string GetSummary() override { return summary_; }
    std::string GetDescription() override { return description_; }
    void SetSummary(const std::string& text) override { summary_ = text; }
    void SetDescription(const std::string& text) override { description_ = text; }

private:
    std::string name_;
    std::string summary_;
    std::string description_;
};

class TQ4X_ObjectModelNamespace final : public TInterfacedObject,
                                        public TQ4X_ObjectModelElement,
                                        public virtual IQ4X_ObjectModelNamespace {
public:
    TQ4X_ObjectModelNamespace(std::string name, IQ4X_ObjectModels* models);

    IntfPtr<IQ4X_ObjectModels> GetObjectModels() override { return IntfPtr<IQ4X_ObjectModels>(models_); }
    int GetObjectTypeCount() override;
    IntfPtr<IQ4X_ObjectType> GetObjectType(int index) override;
    int GetInstanceCount() override;
    IntfPtr<IQ4X_ObjectType> FindObjectType(const std::string& name, bool mustFind) override;
    IntfPtr<IQ4X_ObjectType> FindOrAddObjectType(const std::string& name) override;
    IntfPtr<IQ4X_ObjectType> CreateObjectType(const std::string& name) override;
    IntfPtr<IQ4X_ObjectType> FindOrAddQualifiedObjectType(const std::string& name) override;
    void DeleteAllInstances() override;
    IntfPtr<IQ4X_ObjectTypeToInterfaceMap> CreateTypeToInterfaceMap() override;

    // Breaks the links of every type; the namespace is unusable afterwards.
    void Teardown();

private:
    // Not counted, and null after Teardown, so users of GetObjectModels must allow for null.
    IQ4X_ObjectModels* models_;
    // A type's position here is the index it was given when created.
    IntfPtr<TQ4X_ObjectTypeList> types_;
};

// "ObjectModels/Namespaces/<namespace>"
std::string NamespacePath(const std::string& nameSpace);
// "ObjectModels/Namespaces/<namespace>/Types/<type>"
std::string TypePath(const std::string& nameSpace, const std::string& type);

}  // namespace vessaro
