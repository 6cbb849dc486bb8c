#pragma once
// One parsed Object Pascal unit: what its interface section declares, the
// units it uses, and (kept apart) the bodies of its implementation section.
// The unit owns every object in its lists.

#include <memory>
#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_named_object.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TOPascal_Class;
class TOPascal_Constant;
class TOPascal_EventType;
class TOPascal_Interface;
class TOPascal_Method;
class TOPascal_OtherType;
class TOPascal_ResourceString;
class TOPascal_Routine;
class TOPascal_RoutineGroup;
class TOPascal_UnitImplementation;
class TOPascal_UnitName;
class TOPascal_UnitReferences;
class TOPascal_VariableDeclaration;

class TOPascal_Unit : public TOPascal_NamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_Unit";

    TOPascal_Unit();
    ~TOPascal_Unit() override;

    std::string_view ClassName() const override { return kClassName; }
    // Writing sorts the lists kept in declaration order first; reading sets
    // the unit of every declaration.
    void ReadWrite(IqsFiler& filer) override;
    TqsDocumentedPersistentObject* GetOwner() const override { return nullptr; }
    TOPascal_Unit* GetUnit() const override { return const_cast<TOPascal_Unit*>(this); }
    // Own tags, then those of the matching items: classes, interfaces,
    // routine groups, constants, other types, variables, resource strings.
    void TakeUnitDocTags(UnitDocItem* item) override;
    bool HasTagInTree(TJavaDocTagType type) const override;
    // Visits the classes, then the interfaces.
    void VisitDocTags(IqsSeeTagCompleter& completer) override;

    // A class of a name already held (in any case) replaces the old one,
    // which is freed.
    TOPascal_Class* AddClass(const std::string& name, std::unique_ptr<TOPascal_Class> added);
    TOPascal_Interface* AddInterface(const std::string& name, std::unique_ptr<TOPascal_Interface> added);
    // Into the routine group of that name (ignoring case), made when missing.
    TOPascal_Routine* AddRoutine(const std::string& name, std::unique_ptr<TOPascal_Routine> routine);
    TOPascal_EventType* AddEventType(std::unique_ptr<TOPascal_EventType> eventType);
    TOPascal_Constant* AddConstant(const std::string& name, const std::string& declaration,
                                   std::unique_ptr<TJavaDocTags> tags);
    TOPascal_VariableDeclaration* AddVariable(const std::string& name, const std::string& declaration,
                                              std::unique_ptr<TJavaDocTags> tags);
    TOPascal_OtherType* AddOtherType(const std::string& name, const std::string& declaration, std::uint8_t kindFlag,
                                     std::unique_ptr<TJavaDocTags> tags);
    TOPascal_ResourceString* AddResourceString(const std::string& name, const std::string& value,
                                               std::unique_ptr<TJavaDocTags> tags);
    void AddInterfaceUse(const std::string& unitName);
    void AddImplementationUse(const std::string& unitName);

    // 0 once the list has been taken.
    int ClassCount() const { return ListCount(classes_.get()); }
    TOPascal_Class* GetClass(int index) const;
    int InterfaceCount() const { return ListCount(interfaces_.get()); }
    TOPascal_Interface* GetInterface(int index) const;
    int RoutineGroupCount() const { return routineGroups_->Count(); }
    TOPascal_RoutineGroup* GetRoutineGroup(int index) const;
    int EventTypeCount() const { return ListCount(eventTypes_.get()); }
    TOPascal_EventType* GetEventType(int index) const;
    int OtherTypeCount() const { return otherTypes_->Count(); }
    TOPascal_OtherType* GetOtherType(int index) const;
    int VariableCount() const { return variables_->Count(); }
    TOPascal_VariableDeclaration* GetVariable(int index) const;
    int ConstantCount() const { return constants_->Count(); }
    TOPascal_Constant* GetConstant(int index) const;
    int ResourceStringCount() const { return resourceStrings_->Count(); }
    TOPascal_ResourceString* GetResourceString(int index) const;
    // Null once taken.
    const TStringList* InterfaceUses() const { return interfaceUses_.get(); }
    const TStringList* ImplementationUses() const { return implementationUses_.get(); }
    // Sorts a uses list by name (the parser does so after each uses clause).
    void SortInterfaceUses();
    void SortImplementationUses();

    // Binary searches; null when absent.
    TOPascal_Class* FindClass(std::string_view name) const;
    TOPascal_Interface* FindInterface(std::string_view name) const;
    TOPascal_EventType* FindEventType(std::string_view name) const;
    bool HasEventType(std::string_view name) const { return FindEventType(name) != nullptr; }
    // The last class found, when the name is the same case for case;
    // otherwise FindClass, remembering a hit.
    TOPascal_Class* FindClassCached(std::string_view name);
    // Ignoring case, in any order of the list.
    TOPascal_RoutineGroup* FindRoutineGroup(std::string_view name) const;
    TOPascal_Method* FindMethod(std::string_view className, std::string_view methodName, std::string_view signature,
                                bool allowSingle) const;
    TOPascal_Routine* FindRoutine(std::string_view name, std::string_view signature, bool allowSingle) const;

    // Some object of the list is included. The class and interface
    // predicates need their list; components and standard classes count a
    // taken list as empty.
    bool HasIncludedClasses() const;
    bool HasIncludedComponents() const;
    bool HasIncludedStandardClasses() const;
    bool HasIncludedInterfaces() const;
    bool HasIncludedRoutines() const;
    bool HasIncludedOtherTypes() const;
    bool HasIncludedVariables() const;
    bool HasIncludedConstants() const;
    bool HasIncludedResourceStrings() const;

    // Hand the list with its objects to the caller and leave the unit
    // without it.
    TOwnedNameList TakeClasses();
    TOwnedNameList TakeInterfaces();
    TOwnedNameList TakeEventTypes();
    // The names alone; the unit is left without the list.
    std::unique_ptr<TStringList> TakeInterfaceUseNames();
    std::unique_ptr<TStringList> TakeImplementationUseNames();

    // Keeps the implementation and gives its bodies to the routines and
    // methods of the same names. The routine groups and the method groups
    // must be sorted, as they are in a unit that has been written or read.
    void AttachImplementation(std::unique_ptr<TOPascal_UnitImplementation> implementation);
    // Gives the bodies of the implementation the unit keeps (as a load from
    // the cache leaves it) to its routines and methods; nothing without one.
    void AttachKeptImplementation();
    // Keeps the implementation as the parser made it, attaching no body.
    void SetImplementation(std::unique_ptr<TOPascal_UnitImplementation> implementation);
    // Frees the implementation and empties every attached body.
    void ReleaseImplementation();
    const TOPascal_UnitImplementation* Implementation() const { return implementation_.get(); }

    // Routine groups, then the method groups of every interface and of every
    // class.
    void BuildGroupDocTags();

    TOPascal_UnitReferences& UsesReferences() { return *usesReferences_; }
    TOPascal_UnitReferences& UsedByReferences() { return *usedByReferences_; }

    // The full source file name.
    std::string FileName;

private:
    std::unique_ptr<TOPascal_UnitReferences> usesReferences_;
    std::unique_ptr<TOPascal_UnitReferences> usedByReferences_;
    TOwnedNameList classes_;
    TOwnedNameList interfaces_;
    TOwnedNameList routineGroups_;
    TOwnedNameList constants_;
    TOwnedNameList otherTypes_;
    TOwnedNameList variables_;
    TOwnedNameList resourceStrings_;
    TOwnedNameList eventTypes_;
    TOwnedNameList interfaceUses_;
    TOwnedNameList implementationUses_;
    std::unique_ptr<TOPascal_UnitImplementation> implementation_;
    std::string cachedClassName_;
    TOPascal_Class* cachedClass_ = nullptr;
};

}  // namespace vessaro
