#pragma once
// What the implementation section of a unit holds: the bodies of its
// routines and methods, grouped by name and keyed by signature. Kept apart
// from the declarations, to which a unit attaches the bodies on request.

#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_named_object.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TOPascal_ImplementationObject : public TqsPersistentNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_ImplementationObject";

    std::string_view ClassName() const override { return kClassName; }
    TqsDocumentedPersistentObject* GetOwner() const override { return nullptr; }
};

// Name is the routine or method name.
class TOPascal_RoutineOrMethodImplementation : public TOPascal_ImplementationObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_RoutineOrMethodImplementation";

    std::string_view ClassName() const override { return kClassName; }
    std::string GetName() const override { return Signature; }
    void ReadWrite(IqsFiler& filer) override;

    std::string Signature;
    std::string Body;
};

class TOPascal_RoutineImplementation : public TOPascal_RoutineOrMethodImplementation {
public:
    static constexpr std::string_view kClassName = "TOPascal_RoutineImplementation";
    std::string_view ClassName() const override { return kClassName; }
};

class TOPascal_MethodImplementation : public TOPascal_RoutineOrMethodImplementation {
public:
    static constexpr std::string_view kClassName = "TOPascal_MethodImplementation";
    std::string_view ClassName() const override { return kClassName; }
};

// The implementations of one name, sorted by signature.
class TOPascal_MethodOrRoutineImplementationGroup : public TOPascal_ImplementationObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_MethodOrRoutineImplementationGroup";

    TOPascal_MethodOrRoutineImplementationGroup();

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    int Count() const { return implementations_->Count(); }
    TOPascal_RoutineOrMethodImplementation* GetImplementation(int index) const;
    // The implementation of that signature (ignoring case), else the first
    // whose signature equals it once white space is ignored; null if none.
    TOPascal_RoutineOrMethodImplementation* FindBySignature(std::string_view signature) const;
    // Inserted at its sorted place; returns it.
    TOPascal_RoutineOrMethodImplementation* Add(std::string signature, std::string body);

protected:
    virtual const PersistentClass& ImplementationClass() const = 0;

private:
    TOwnedNameList implementations_;
};

class TOPascal_RoutineImplementationGroup : public TOPascal_MethodOrRoutineImplementationGroup {
public:
    static constexpr std::string_view kClassName = "TOPascal_RoutineImplementationGroup";
    std::string_view ClassName() const override { return kClassName; }

protected:
    const PersistentClass& ImplementationClass() const override;
};

class TOPascal_MethodImplementationGroup : public TOPascal_MethodOrRoutineImplementationGroup {
public:
    static constexpr std::string_view kClassName = "TOPascal_MethodImplementationGroup";
    std::string_view ClassName() const override { return kClassName; }

protected:
    const PersistentClass& ImplementationClass() const override;
};

// Name is the class name.
class TOPascal_ClassImplementation : public TOPascal_ImplementationObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_ClassImplementation";

    TOPascal_ClassImplementation();

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    const TStringList& MethodImplementationGroups() const { return *methodGroups_; }
    // Finds or inserts (sorted) the group of the method name.
    TOPascal_MethodImplementationGroup* GetOrAddMethodGroup(const std::string& methodName);

private:
    TOwnedNameList methodGroups_;
};

class TOPascal_UnitImplementation : public TOPascal_ImplementationObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_UnitImplementation";

    TOPascal_UnitImplementation();

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;

    // The first body per signature wins.
    void AddRoutineImplementation(const std::string& name, const std::string& signature, const std::string& body);
    // Always added, also beside one of the same signature.
    void AddMethodImplementation(const std::string& className, const std::string& methodName,
                                 const std::string& signature, const std::string& body);

    const TStringList& ClassImplementations() const { return *classImplementations_; }
    const TStringList& RoutineImplementationGroups() const { return *routineGroups_; }

private:
    TOwnedNameList classImplementations_;
    TOwnedNameList routineGroups_;
};

}  // namespace vessaro
