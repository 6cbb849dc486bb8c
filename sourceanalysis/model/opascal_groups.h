#pragma once
// Overload groups: all routines or methods of one name. A group's tags are
// built from its overloads; with one overload the group shows that
// overload's own list, so the list has exactly one owner.

#include <memory>
#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TOPascal_ClassOrInterface;
class TOPascal_MethodOrRoutineImplementationGroup;
class TQ4R_MethodInfoByteWrapper;

class TOPascal_RoutineOrMethodGroup : public TOPascal_NamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_RoutineOrMethodGroup";

    TOPascal_RoutineOrMethodGroup();
    ~TOPascal_RoutineOrMethodGroup() override;

    std::string_view ClassName() const override { return kClassName; }
    // The named record without tags, then the overloads.
    void ReadWrite(IqsFiler& filer) override;
    bool IsGroup() const override { return true; }
    bool OwnsDocTags() const override { return false; }
    // At least one overload, and every overload hidden; cached.
    bool IsHidden() const override;
    void TakeUnitDocTags(UnitDocItem* item) override;
    // Asks the overloads.
    bool HasTagInTree(TJavaDocTagType type) const override;
    // Visits the overloads, not the group's tags.
    void VisitDocTags(IqsSeeTagCompleter& completer) override;
    TJavaDocTags* DocTags() const override;
    TJavaDocTags* GetOrCreateDocTags() override;

    int Count() const { return overloads_->Count(); }
    TOPascal_RoutineOrMethod* GetRoutineOrMethod(int index) const;
    // Raise "Invalid class typecast" for an overload of the other class.
    TOPascal_Routine* GetRoutine(int index) const;
    TOPascal_Method* GetMethod(int index) const;
    // Raise for an empty group.
    TOPascal_Routine* GetFirstRoutine() const;
    TOPascal_Method* GetFirstMethod() const;
    const TStringList& Overloads() const { return *overloads_; }

    // With allowSingle the only overload of a one-overload group; else the
    // overload of that signature, else the first whose parameters equal the
    // text once white space is ignored; null when none.
    TOPascal_RoutineOrMethod* FindOverload(std::string_view signature, bool allowSingle) const;
    // Takes the bodies of the matching implementations. The group must hold
    // at least one implementation.
    void AttachImplementations(const TOPascal_MethodOrRoutineImplementationGroup* group);
    void ClearImplementationTexts();
    // Once, on a group with overloads: one overload's tags are shown as the
    // group's; several give a new list with the first summary and every
    // see-also and example tag of the overloads, in overload order.
    virtual void BuildGroupDocTags();

protected:
    TOPascal_RoutineOrMethod* AddOverload(std::unique_ptr<TOPascal_RoutineOrMethod> overload);
    virtual const PersistentClass& OverloadClass() const = 0;

private:
    TOwnedNameList overloads_;
    bool groupTagsBuilt_ = false;
    bool sharesOverloadTags_ = false;
};

class TOPascal_RoutineGroup : public TOPascal_RoutineOrMethodGroup {
public:
    static constexpr std::string_view kClassName = "TOPascal_RoutineGroup";

    std::string_view ClassName() const override { return kClassName; }
    TqsDocumentedPersistentObject* GetOwner() const override;
    TOPascal_Unit* GetUnit() const override { return Unit; }

    int RoutineCount() const { return Count(); }
    TOPascal_Routine* AddRoutine(std::unique_ptr<TOPascal_Routine> routine);

    // The owner; not stored.
    TOPascal_Unit* Unit = nullptr;

protected:
    const PersistentClass& OverloadClass() const override;
};

class TOPascal_MethodGroup : public TOPascal_RoutineOrMethodGroup {
public:
    static constexpr std::string_view kClassName = "TOPascal_MethodGroup";

    std::string_view ClassName() const override { return kClassName; }
    TqsDocumentedPersistentObject* GetOwner() const override;
    TOPascal_Unit* GetUnit() const override;

    int MethodCount() const { return Count(); }
    TOPascal_Method* AddMethod(std::unique_ptr<TOPascal_Method> method);

    bool HasMethodWithVisibility(TOPascal_Visibilities visibilities) const;
    bool HasMethodAtLeastVisible(TOPascal_Visibility minimum) const;
    // Every overload abstract; true for an empty group.
    bool IsAbstract() const;
    // Some overload has that binding.
    bool IsDynamic() const;
    bool IsMessage() const;
    bool IsOverride() const;
    bool IsVirtual() const;
    // The highest visibility of the overloads; private for an empty group.
    TOPascal_Visibility MaxVisibility() const;
    void FillInfoByte(TQ4R_MethodInfoByteWrapper& wrapper) const;

    // The class or interface; not stored.
    TOPascal_ClassOrInterface* Owner = nullptr;

protected:
    const PersistentClass& OverloadClass() const override;

private:
    template <class Predicate>
    bool AnyMethod(Predicate predicate) const;
};

}  // namespace vessaro
