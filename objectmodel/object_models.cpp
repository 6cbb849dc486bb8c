/*
 * Implements the models service and its namespaces. Lookups by name go through the component
 * registry, where a component's info holds the namespace or type, while counts and walks by index
 * use the lists kept here; the FindOrAdd methods fill both. Loading adds namespaces and types in
 * any order, then CompleteModels gathers inherited properties and prepares display names. On
 * destruction the service deletes the instances first and then tears down each namespace, since
 * the types refer to one another.
 */
#include "objectmodel/object_models.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_type.h"
#include "objectmodel/object_type_lists.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/ocl/parser/ocl_parser.h"
#include "objectmodel/type_to_interface_map.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_ObjectModel_Imp";

IQ4XApplication& Registry() {
    QS_ASSERT(TheComponentRegistry(), kUnit);
    return *TheComponentRegistry();
}

// Teardown is not reached through the interface, so the concrete class is needed. Another
// implementation of the interface trips the assertion.
TQ4X_ObjectModelNamespace& Internal(IQ4X_ObjectModelNamespace* nameSpace) {
    auto* internal = dynamic_cast<TQ4X_ObjectModelNamespace*>(nameSpace);
    QS_ASSERT(internal, kUnit);
    return *internal;
}

}  // namespace

std::string NamespacePath(const std::string& nameSpace) { return "ObjectModels/Namespaces/" + nameSpace; }

std::string TypePath(const std::string& nameSpace, const std::string& type) {
    return NamespacePath(nameSpace) + "/Types/" + type;
}

// ---- the service

TQ4X_ObjectModels::~TQ4X_ObjectModels() {
    // Instances first, while the links that cascades follow are whole.
    try {
        DeleteAllInstances();
    } catch (const std::exception&) {
        // Deletion unlinks every instance even when a cascade fails.
    }
    // Supertypes and subtypes hold counted references to each other, so their counts would never
    // reach zero if the links were not cut here.
    for (IntfPtr<IQ4X_ObjectModelNamespace>& nameSpace : namespaces_) Internal(nameSpace.get()).Teardown();
}

IntfPtr<IQ4X_ObjectModelNamespace> TQ4X_ObjectModels::GetNamespace(int index) {
    if (index < 0 || index >= GetNamespaceCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return namespaces_[static_cast<size_t>(index)];
}

int TQ4X_ObjectModels::GetUniversePopulation() {
    int population = 0;
    for (const IntfPtr<IQ4X_ObjectModelNamespace>& nameSpace : namespaces_) population += nameSpace->GetInstanceCount();
    return population;
}

void TQ4X_ObjectModels::DeleteAllInstances() {
    // The size is read again on each pass and access is by index, so a namespace added during
    // deletion does not upset the loop.
    for (size_t i = 0; i < namespaces_.size(); ++i) namespaces_[i]->DeleteAllInstances();
}

IntfPtr<IQ4X_ObjectModelNamespace> TQ4X_ObjectModels::FindOrAddNamespace(const std::string& name) {
    // The registry decides whether the namespace exists. Its info slot and namespaces_ must be
    // filled together, or the namespace would be found by name yet missing from counts and
    // completion.
    const IntfPtr<IQ4XComponent> component = Registry().FindOrAddComponentByPath(NamespacePath(name) + "/Component");
    if (IntfPtr<IQ4X_ObjectModelNamespace> found = Supports<IQ4X_ObjectModelNamespace>(component->GetInfo().get()))
        return found;
    IntfPtr<IQ4X_ObjectModelNamespace> made(new TQ4X_ObjectModelNamespace(name, this));
    namespaces_.push_back(made);
    component->SetInfo(IntfPtr<IInterface>(made.get()));
    component->SetDescription("\"Dummy\" component to hold the IQ4X_ObjectModelNamespace instance (in CustomInfo).");
    return made;
}

IntfPtr<IQ4X_ObjectModelNamespace> TQ4X_ObjectModels::FindNamespace(const std::string& name, bool mustFind) {
    IntfPtr<IQ4X_ObjectModelNamespace> found;
    // Asked without mustFind so that a missing component and a component without a namespace both
    // end in the error below.
    if (const IntfPtr<IQ4XComponent> component = Registry().FindComponentByPath(NamespacePath(name) + "/Component", false))
        found = Supports<IQ4X_ObjectModelNamespace>(component->GetInfo().get());
    if (!found && mustFind) throw Exception("ObjectModel namespace: " + name + " not found");
    return found;
}

IntfPtr<IQ4X_ObjectType> TQ4X_ObjectModels::FindObjectType(const std::string& nameSpace, const std::string& typeName,
                                                           bool mustFind) {
    const IntfPtr<IQ4X_ObjectModelNamespace> found = FindNamespace(nameSpace, mustFind);
    // Reached only when mustFind is false, as FindNamespace throws otherwise.
    if (!found) return nullptr;
    IntfPtr<IQ4X_ObjectType> type = found->FindObjectType(typeName, mustFind);
    if (mustFind) QS_ASSERT(type, kUnit);
    return type;
}

// The mustFind flag covers the component alone. If its active instance is not a property type the
// result is null, so callers check it.
IntfPtr<IQ4X_PropertyType> TQ4X_ObjectModels::FindRelationType(const std::string& name, bool mustFind) {
    const IntfPtr<IQ4XComponent> component =
        Registry().FindComponentByPath(std::string(kRelationTypesCategory) + "/" + name, mustFind);
    if (!component) return nullptr;
    return Supports<IQ4X_PropertyType>(component->GetActiveInstance().get());
}

void TQ4X_ObjectModels::CompleteModels() {
    // Set before the work starts: from here on FindProperty relies on the gathered lists and no
    // longer walks the hierarchy.
    completed_ = true;
    // Completion may add System::Object: the counts are read before each loop.
    const size_t namespaceCount = namespaces_.size();
    for (size_t n = 0; n < namespaceCount; ++n) {
        const IntfPtr<IQ4X_ObjectModelNamespace> nameSpace = namespaces_[n];
        const int typeCount = nameSpace->GetObjectTypeCount();
        // Complete calls itself on supertypes, so later types may be done already and return at
        // once. A System::Object added on the way may miss this loop, but the type that pulls it
        // in completes it.
        for (int t = 0; t < typeCount; ++t) nameSpace->GetObjectType(t)->Complete();
    }
    // One parser serves every type.
    const IntfPtr<IQ4X_OCLParser> parser = CreateOCLParser(IntfPtr<IQ4X_ObjectModels>(this));
    // A second pass, because finding a display property needs the full property lists that the
    // first pass builds.
    for (size_t n = 0; n < namespaceCount; ++n) {
        const IntfPtr<IQ4X_ObjectModelNamespace> nameSpace = namespaces_[n];
        const int typeCount = nameSpace->GetObjectTypeCount();
        for (int t = 0; t < typeCount; ++t) nameSpace->GetObjectType(t)->PrepareDisplayName(parser.get());
    }
}

// ---- namespaces

TQ4X_ObjectModelNamespace::TQ4X_ObjectModelNamespace(std::string name, IQ4X_ObjectModels* models)
    : TQ4X_ObjectModelElement(std::move(name)), models_(models), types_(new TQ4X_ObjectTypeList) {}

int TQ4X_ObjectModelNamespace::GetObjectTypeCount() { return types_->GetCount(); }

IntfPtr<IQ4X_ObjectType> TQ4X_ObjectModelNamespace::GetObjectType(int index) { return types_->GetItem(index); }

int TQ4X_ObjectModelNamespace::GetInstanceCount() {
    int count = 0;
    // Counts each type without its subtypes, or instances would be counted twice. With 2 direct
    // instances of a type and 3 of its subtype the sum is 5; counting subtypes as well would give
    // 5 + 3 = 8.
    for (int i = 0; i < types_->GetCount(); ++i) count += types_->GetItem(i)->GetInstanceCount(false);
    return count;
}

IntfPtr<IQ4X_ObjectType> TQ4X_ObjectModelNamespace::FindObjectType(const std::string& name, bool mustFind) {
    const IntfPtr<IQ4XComponent> component =
        Registry().FindComponentByPath(TypePath(GetName(), name) + "/Component", mustFind);
    IntfPtr<IQ4X_ObjectType> found;
    if (component) found = Supports<IQ4X_ObjectType>(component->GetInfo().get());
    if (!found && mustFind)
        throw Exception("ObjectType: " + name + " in namespace: " + GetName() + " not found");
    return found;
}

IntfPtr<IQ4X_ObjectType> TQ4X_ObjectModelNamespace::FindOrAddObjectType(const std::string& name) {
    const IntfPtr<IQ4XComponent> component =
        Registry().FindOrAddComponentByPath(TypePath(GetName(), name) + "/Component");
    if (IntfPtr<IQ4X_ObjectType> found = Supports<IQ4X_ObjectType>(component->GetInfo().get())) return found;
    IntfPtr<IQ4X_ObjectType> made = CreateObjectType(name);
    component->SetInfo(IntfPtr<IInterface>(made.get()));
    component->SetDescription("\"Dummy\" component to hold the IQ4X_ObjectType instance (in CustomInfo).");
    return made;
}

// The count before adding becomes the type's index, so the first type gets 0. No component is
// registered and no duplicate is looked for here; a type made by calling this directly is not
// found by FindObjectType. FindOrAddObjectType does both.
IntfPtr<IQ4X_ObjectType> TQ4X_ObjectModelNamespace::CreateObjectType(const std::string& name) {
    IntfPtr<IQ4X_ObjectType> made(new TQ4X_ObjectType(name, this, types_->GetCount()));
    types_->Add(made);
    return made;
}

IntfPtr<IQ4X_ObjectType> TQ4X_ObjectModelNamespace::FindOrAddQualifiedObjectType(const std::string& name) {
    std::string nameSpace;
    std::string typeName;
    SplitOCLQualifiedName(name, nameSpace, typeName);
    // A name without a colon belongs to this namespace. "Sales::Order" goes to the namespace
    // "Sales" instead, which is added if it does not exist, as is the type.
    if (name.find(':') == std::string::npos) return FindOrAddObjectType(name);
    QS_ASSERT(models_, kUnit);
    return models_->FindOrAddNamespace(nameSpace)->FindOrAddObjectType(typeName);
}

void TQ4X_ObjectModelNamespace::DeleteAllInstances() {
    for (int i = 0; i < types_->GetCount(); ++i) types_->GetItem(i)->DeleteAllInstances(false);
}

IntfPtr<IQ4X_ObjectTypeToInterfaceMap> TQ4X_ObjectModelNamespace::CreateTypeToInterfaceMap() {
    return IntfPtr<IQ4X_ObjectTypeToInterfaceMap>(
        new TQ4X_ObjectTypeToInterfaceMap(IntfPtr<IQ4X_ObjectModelNamespace>(this), GetObjectTypeCount()));
}

void TQ4X_ObjectModelNamespace::Teardown() {
    for (int i = 0; i < types_->GetCount(); ++i) {
        if (auto* type = dynamic_cast<TQ4X_ObjectType*>(types_->GetItem(i).get())) type->Teardown();
    }
    // The service is going away and this pointer does not keep it alive; GetObjectModels gives
    // null from now on.
    models_ = nullptr;
}

}  // namespace vessaro
