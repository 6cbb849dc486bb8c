#pragma once
// The documented units of a help build, linked to each other: which unit
// uses which, which class descends from which and which class implements
// which interface; with merged, sorted lists of every kind of declaration of
// all units. A build creates one structure, adds its units, links it once,
// and hands it to the templates through IQ4RUnitStructure.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TOPascal_Class;
class TOPascal_Constant;
class TOPascal_Interface;
class TOPascal_OtherType;
class TOPascal_ResourceString;
class TOPascal_RoutineGroup;
class TOPascal_Unit;
class TOPascal_VariableDeclaration;

class IQ4RUnitStructureBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{960D71BE-3CB6-4081-8FB7-F04CF859E6C4}");

    // The structure owns the unit from now on; returns its index. Null is an
    // assertion failure.
    virtual int AddUnit(std::unique_ptr<TOPascal_Unit> unit) = 0;
    // Once, after the last AddUnit.
    virtual void Link() = 0;
    // A project file whose unit another file declares too, or whose parse
    // failed, and which the build goes on without (said once when the units
    // were parsed).
    virtual void AddLeftOutFile(const std::string& fileName) = 0;
};

// The read side. Counts and getters read the merged lists, which are
// complete only after Link; a getter returns the object at that index of
// the sorted list.
class IQ4RUnitStructure : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{C45D8A98-93DD-4C52-8814-E77BEAE0847A}");

    virtual int UnitCount() const = 0;
    virtual TOPascal_Unit* GetUnit(int index) const = 0;
    // Raises "Unable to find unit: <name>" for a name not in the build.
    virtual TOPascal_Unit* GetUnitByShortName(std::string_view name) const = 0;
    // The first unit whose full file name equals the text ignoring case;
    // null if none.
    virtual TOPascal_Unit* FindUnitByFileName(std::string_view fileName) const = 0;
    // The file was left out (see IQ4RUnitStructureBuilder.AddLeftOutFile):
    // steps that go over the project's files pass it by without a word.
    virtual bool IsLeftOutFile(std::string_view fileName) const = 0;

    virtual int ClassCount() const = 0;
    virtual int InterfaceCount() const = 0;
    virtual int RoutineGroupCount() const = 0;
    virtual int VariableCount() const = 0;
    virtual int ConstantCount() const = 0;
    virtual int OtherTypeCount() const = 0;
    virtual int ResourceStringCount() const = 0;
    virtual TOPascal_Class* GetClass(int index) const = 0;
    virtual TOPascal_Interface* GetInterface(int index) const = 0;
    virtual TOPascal_RoutineGroup* GetRoutineGroup(int index) const = 0;
    virtual TOPascal_VariableDeclaration* GetVariable(int index) const = 0;
    virtual TOPascal_Constant* GetConstant(int index) const = 0;
    virtual TOPascal_OtherType* GetOtherType(int index) const = 0;
    virtual TOPascal_ResourceString* GetResourceString(int index) const = 0;

    // Some object of the merged list is included (components and standard
    // classes: some class of that sort).
    virtual bool HasIncludedComponents() const = 0;
    virtual bool HasIncludedStandardClasses() const = 0;
    virtual bool HasIncludedClasses() const = 0;
    virtual bool HasIncludedInterfaces() const = 0;
    virtual bool HasIncludedRoutines() const = 0;
    virtual bool HasIncludedVariables() const = 0;
    virtual bool HasIncludedConstants() const = 0;
    virtual bool HasIncludedOtherTypes() const = 0;
    virtual bool HasIncludedResourceStrings() const = 0;
};

class TQ4RUnitStructure : public TInterfacedObject,
                          public IqsEventTypeProvider,
                          public IQ4RUnitStructureBuilder,
                          public IQ4RUnitStructure {
public:
    static constexpr std::string_view kClassName = "TQ4RUnitStructure";

    TQ4RUnitStructure();
    ~TQ4RUnitStructure() override;

    // Binary search of the merged event types.
    TOPascal_EventType* FindEventType(std::string_view name) const override;

    int AddUnit(std::unique_ptr<TOPascal_Unit> unit) override;
    // Sorts the units, links their uses both ways, builds the merged lists
    // (event types taking the tags of a same-named other type when they have
    // none) and links classes and interfaces with their ancestors, the
    // classes with the interfaces they implement. A second call rebuilds the
    // merged lists but adds every link again.
    void Link() override;

    int UnitCount() const override;
    TOPascal_Unit* GetUnit(int index) const override;
    TOPascal_Unit* GetUnitByShortName(std::string_view name) const override;
    TOPascal_Unit* FindUnitByFileName(std::string_view fileName) const override;
    void AddLeftOutFile(const std::string& fileName) override;
    bool IsLeftOutFile(std::string_view fileName) const override;

    int ClassCount() const override;
    int InterfaceCount() const override;
    int RoutineGroupCount() const override;
    int VariableCount() const override;
    int ConstantCount() const override;
    int OtherTypeCount() const override;
    int ResourceStringCount() const override;
    TOPascal_Class* GetClass(int index) const override;
    TOPascal_Interface* GetInterface(int index) const override;
    TOPascal_RoutineGroup* GetRoutineGroup(int index) const override;
    TOPascal_VariableDeclaration* GetVariable(int index) const override;
    TOPascal_Constant* GetConstant(int index) const override;
    TOPascal_OtherType* GetOtherType(int index) const override;
    TOPascal_ResourceString* GetResourceString(int index) const override;

    bool HasIncludedComponents() const override;
    bool HasIncludedStandardClasses() const override;
    bool HasIncludedClasses() const override;
    bool HasIncludedInterfaces() const override;
    bool HasIncludedRoutines() const override;
    bool HasIncludedVariables() const override;
    bool HasIncludedConstants() const override;
    bool HasIncludedOtherTypes() const override;
    bool HasIncludedResourceStrings() const override;

private:
    void LinkUnitReferences();
    void BuildEventTypeList();
    void BuildMergedLists();
    void LinkAncestors();

    // Owned, by unit name.
    TOwnedNameList units_;
    // The units by file name in ANSI upper case, so that looking each
    // source file up is not a walk over all units; nil for a name several
    // units share (found in the list's order).
    std::unordered_map<std::string, TOPascal_Unit*> unitsByFileName_;
    std::vector<std::string> leftOutFiles_;
    // Refer to objects the units own; several entries may share a name.
    TStringList classes_;
    TStringList interfaces_;
    TStringList eventTypes_;
    TStringList routineGroups_;
    TStringList constants_;
    TStringList variables_;
    TStringList otherTypes_;
    TStringList resourceStrings_;
};

}  // namespace vessaro
