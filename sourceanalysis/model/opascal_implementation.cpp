/*
 * Builds and stores a tree of bodies: a unit holds classes and routine groups, a class holds
 * method groups, and a group holds implementations keyed by signature. Lookups bisect these lists,
 * so additions go through InsertSorted to keep the order they depend on. Entries for classes,
 * methods and routines are created the first time a body is added under their name. Each ReadWrite
 * handles the inherited record before its own lists or strings, and that order is the stored
 * layout.
 */
#include "sourceanalysis/model/opascal_implementation.h"

#include "sourceanalysis/model/name_search.h"

namespace vessaro {

namespace {

// The object of that name in the sorted list, inserted when missing.
template <class T>
T* FindOrInsert(TStringList& list, const std::string& name) {
    // A negative index means the name is missing; only then is an object created.
    const int index = BisectNameList(&list, name);
    if (index >= 0) return ItemAt<T>(list, index);
    auto object = std::make_unique<T>();
    object->Name = name;
    InsertSorted(list, name, object.get());
    // Ownership is given up only after the insertion, so an exception in InsertSorted still frees
    // the object.
    return object.release();
}

}  // namespace

void TOPascal_RoutineOrMethodImplementation::ReadWrite(IqsFiler& filer) {
    TOPascal_ImplementationObject::ReadWrite(filer);
    filer.HandleMediumString(Signature);
    filer.HandleString(Body);
}

TOPascal_MethodOrRoutineImplementationGroup::TOPascal_MethodOrRoutineImplementationGroup()
    : implementations_(NewOwnedNameList()) {}

void TOPascal_MethodOrRoutineImplementationGroup::ReadWrite(IqsFiler& filer) {
    TOPascal_ImplementationObject::ReadWrite(filer);
    filer.HandleMediumKeyedObjectList(implementations_.get(), ImplementationClass());
}

TOPascal_RoutineOrMethodImplementation* TOPascal_MethodOrRoutineImplementationGroup::GetImplementation(
    int index) const {
    return ItemAt<TOPascal_RoutineOrMethodImplementation>(*implementations_, index);
}

TOPascal_RoutineOrMethodImplementation* TOPascal_MethodOrRoutineImplementationGroup::FindBySignature(
    std::string_view signature) const {
    const int index = BisectNameList(implementations_.get(), signature);
    if (index >= 0) return GetImplementation(index);
    // Texts that differ in white space can sort to different places, so bisection may miss them
    // and a linear pass is needed. For example, "(A:Integer)" is found here when "(A: Integer)"
    // was stored.
    for (int i = 0; i < Count(); ++i)
        if (SameSignatureIgnoringWhiteSpace(GetImplementation(i)->Signature, signature)) return GetImplementation(i);
    return nullptr;
}

TOPascal_RoutineOrMethodImplementation* TOPascal_MethodOrRoutineImplementationGroup::Add(std::string signature,
                                                                                          std::string body) {
    // The subclass chooses the concrete class, and the cast below relies on that class deriving
    // from TOPascal_RoutineOrMethodImplementation.
    std::unique_ptr<TqsPersistentObject> created = ImplementationClass().Create();
    auto* implementation = static_cast<TOPascal_RoutineOrMethodImplementation*>(created.get());
    // The implementation takes the group's name, so the group must be named before anything is
    // added; FindOrInsert sees to that.
    implementation->Name = Name;
    implementation->Signature = std::move(signature);
    implementation->Body = std::move(body);
    // The key is read from the object because the signature parameter has already been moved from.
    InsertSorted(*implementations_, implementation->Signature, implementation);
    created.release();
    return implementation;
}

const PersistentClass& TOPascal_RoutineImplementationGroup::ImplementationClass() const {
    return PersistentClassOf<TOPascal_RoutineImplementation>;
}

const PersistentClass& TOPascal_MethodImplementationGroup::ImplementationClass() const {
    return PersistentClassOf<TOPascal_MethodImplementation>;
}

TOPascal_ClassImplementation::TOPascal_ClassImplementation() : methodGroups_(NewOwnedNameList()) {}

void TOPascal_ClassImplementation::ReadWrite(IqsFiler& filer) {
    TOPascal_ImplementationObject::ReadWrite(filer);
    filer.HandleKeyedObjectList(methodGroups_.get(), PersistentClassOf<TOPascal_MethodImplementationGroup>);
}

TOPascal_MethodImplementationGroup* TOPascal_ClassImplementation::GetOrAddMethodGroup(const std::string& methodName) {
    return FindOrInsert<TOPascal_MethodImplementationGroup>(*methodGroups_, methodName);
}

TOPascal_UnitImplementation::TOPascal_UnitImplementation()
    : classImplementations_(NewOwnedNameList()), routineGroups_(NewOwnedNameList()) {}

void TOPascal_UnitImplementation::ReadWrite(IqsFiler& filer) {
    TOPascal_ImplementationObject::ReadWrite(filer);
    filer.HandleKeyedObjectList(classImplementations_.get(), PersistentClassOf<TOPascal_ClassImplementation>);
    filer.HandleKeyedObjectList(routineGroups_.get(), PersistentClassOf<TOPascal_RoutineImplementationGroup>);
}

void TOPascal_UnitImplementation::AddRoutineImplementation(const std::string& name, const std::string& signature,
                                                           const std::string& body) {
    auto* group = FindOrInsert<TOPascal_RoutineImplementationGroup>(*routineGroups_, name);
    // FindBySignature also ignores white space, so a second body whose signature differs only in
    // spacing is dropped too.
    if (!group->FindBySignature(signature)) group->Add(signature, body);
}

void TOPascal_UnitImplementation::AddMethodImplementation(const std::string& className,
                                                          const std::string& methodName,
                                                          const std::string& signature, const std::string& body) {
    auto* classImplementation = FindOrInsert<TOPascal_ClassImplementation>(*classImplementations_, className);
    // No lookup comes before Add, unlike for routines, so bodies with equal signatures stay side
    // by side in the group.
    classImplementation->GetOrAddMethodGroup(methodName)->Add(signature, body);
}

}  // namespace vessaro
