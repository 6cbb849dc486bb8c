// The "Unit" object: its name and topic, what it declares, and the
// enumerations of its declarations through the objects of their kinds.

#include "output/helpsource/objects/unit_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/objects/class_object.h"
#include "output/helpsource/objects/constant_object.h"
#include "output/helpsource/objects/declaration_links.h"
#include "output/helpsource/objects/interface_object.h"
#include "output/helpsource/objects/other_type_object.h"
#include "output/helpsource/objects/resource_string_object.h"
#include "output/helpsource/objects/routine_group_object.h"
#include "output/helpsource/objects/routine_object.h"
#include "output/helpsource/objects/variable_object.h"
#include "output/helpsource/unit_reference_texts.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/opascal_unit_references.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// Answers template queries about the unit being documented and runs item templates over what it
// declares. The constructor registers the queries once, and those that need a unit look it up when
// they run, so SetUnit can move the same object from unit to unit. Enumerations of declarations go
// through EnumerateUnitList, which makes the object of the element's kind current and sets it to
// one element after another. The uses enumerations walk the unit's references in loops of their
// own. RequireUnit asserts a unit for the queries, while the name and topic links do without one.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";

enum class TClassSort { All, Components, Standard };

// Components and Standard split the classes between them, so a class passes exactly one of the
// two; All breaks out of the switch and accepts it either way.
bool ClassSortAccepts(TClassSort sort, const TOPascal_ClassOrInterface& item) {
    switch (sort) {
        case TClassSort::Components:
            return item.IsComponent();
        case TClassSort::Standard:
            return !item.IsComponent();
        case TClassSort::All:
            break;
    }
    return true;
}

// Runs the template once per included element of the unit's list, in the
// unit's order, with the receiving object current in "BaseObject" and set
// to the element.
template <class Receiver, class Element, class Get, class Accept, class Set>
void EnumerateUnitList(TqsVessaro_TemplatoEngine& engine, Receiver& receiver, int count, Get get, Accept accept,
                       Set set, TqsCompiledTemplate& itemTemplate) {
    const TBaseObjectScope current(engine.BaseObject(), &receiver);
    int delivered = 0;
    for (int index = 0; index < count; ++index) {
        Element* element = get(index);
        // The caller's filter comes first and inclusion in the output is tested on top of it, so
        // an excluded element is skipped whatever accept says.
        if (!accept(*element) || !element->IsIncluded()) continue;
        set(*element);
        // Parity follows the delivered items, not the list index. If the second of three elements
        // is skipped, the first gets 0 % 2 and is even, and the third gets 1 % 2 and is not, so
        // rows still alternate.
        receiver.SetIsEven(delivered % 2 == 0);
        itemTemplate.Execute();
        engine.AfterEnumerationStep();
        ++delivered;
    }
}

template <class Element>
bool AcceptAll(const Element&) {
    return true;
}

}  // namespace

TQ4R_TemplatoObject_Unit::TQ4R_TemplatoObject_Unit() {
    RegisterUnitQueries();
    // Sorting follows the registrations, so that all of the unit's queries are in place when it
    // runs.
    SortMembers();
}

// The registered lambdas keep only this and their own settings, and fetch the unit when a template
// asks. They can therefore be registered before a unit is set, but RequireUnit asserts when one of
// them needs a unit and has none.
void TQ4R_TemplatoObject_Unit::RegisterUnitQueries() {
    RegisterTextQuery("DependenciesLink", [this] { Output("DependenciesLink!"); });
    // The units it uses as See links: linked wherever the output documents them.
    RegisterTextQuery("UsesList", [this] { Output(UnitLinksText(RequireUnit().UsesReferences(), false)); });
    RegisterTextQuery("InterfaceUsesList", [this] { Output(UnitLinksText(RequireUnit().UsesReferences(), true)); });
    // Counts the references of both sections together, so a unit that uses others only in its
    // implementation still answers true here and false to HasInterfaceUses.
    RegisterBooleanQuery("HasUses", [this] { return RequireUnit().UsesReferences().Count() > 0; });
    // Binds a query to a member function of the unit. The pointer is captured by value because the
    // parameter is gone once this helper returns, before the query runs.
    auto has = [this](const char* name, bool (TOPascal_Unit::*predicate)() const) {
        RegisterBooleanQuery(name, [this, predicate] { return (RequireUnit().*predicate)(); });
    };
    has("HasClasses", &TOPascal_Unit::HasIncludedClasses);
    has("HasInterfaces", &TOPascal_Unit::HasIncludedInterfaces);
    has("HasRoutineGroups", &TOPascal_Unit::HasIncludedRoutines);
    // Same test as for the groups, because EnumRoutines and EnumRoutineGroups walk the same list
    // of routine groups.
    has("HasRoutines", &TOPascal_Unit::HasIncludedRoutines);
    has("HasOtherTypes", &TOPascal_Unit::HasIncludedOtherTypes);
    has("HasGlobalVariables", &TOPascal_Unit::HasIncludedVariables);
    has("HasGlobalConstants", &TOPascal_Unit::HasIncludedConstants);
    has("HasResourceStrings", &TOPascal_Unit::HasIncludedResourceStrings);
    has("HasComponents", &TOPascal_Unit::HasIncludedComponents);
    has("HasStandardClasses", &TOPascal_Unit::HasIncludedStandardClasses);

    // The units of one section's uses clause, through "Unit_NameOnly", in
    // name order: a used unit of the build spelt as it declares itself.
    auto hasUses = [this](const char* name, bool inInterface) {
        RegisterBooleanQuery(name, [this, inInterface] {
            TOPascal_UnitReferences& references = RequireUnit().UsesReferences();
            for (int i = 0; i < references.Count(); ++i)
                if (references.GetReference(i)->InInterface == inInterface) return true;
            // Reached with no references at all, or when they all belong to the other section.
            return false;
        });
    };
    hasUses("HasInterfaceUses", true);
    hasUses("HasImplementationUses", false);
    auto uses = [this](const char* name, bool inInterface) {
        RegisterEnumerator(name, [this, inInterface](TqsCompiledTemplate& itemTemplate) {
            TOPascal_UnitReferences& references = RequireUnit().UsesReferences();
            // Set directly, without a TBaseObjectScope, so unlike the enumerations of declarations
            // this one does not switch BaseObject.
            TqsTemplatoLanguage_NameOnlyObject_Unit& receiver = HelpSourceEngine().UnitNameOnly();
            // Counts only this section's references and drives both the separator and the parity.
            // With A and C used in the interface and B in the implementation, the interface run
            // writes A, a comma, then C, with A even and C not.
            int delivered = 0;
            for (int i = 0; i < references.Count(); ++i) {
                const TOPascal_UnitReference& reference = *references.GetReference(i);
                if (reference.InInterface != inInterface) continue;
                // Written ahead of the items after the first, so the list has no trailing
                // separator.
                if (delivered > 0) Output(", ");
                receiver.SetName(reference.GetUnitName());
                receiver.SetIsEven(delivered++ % 2 == 0);
                itemTemplate.Execute();
            }
        });
    };
    uses("EnumInterfaceUses_NameOnly_CommaSeparated", true);
    uses("EnumImplementationUses_NameOnly_CommaSeparated", false);

    auto classes = [this](const char* name, TClassSort sort) {
        RegisterEnumerator(name, [this, sort](TqsCompiledTemplate& itemTemplate) {
            TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
            TOPascal_Unit& unit = RequireUnit();
            EnumerateUnitList<TQ4R_TemplatoObject_Class, TOPascal_Class>(
                engine, engine.Class(), unit.ClassCount(), [&](int i) { return unit.GetClass(i); },
                [sort](const TOPascal_Class& item) { return ClassSortAccepts(sort, item); },
                [&](TOPascal_Class& item) { engine.Class().SetClass(&item); }, itemTemplate);
        });
    };
    classes("EnumComponents", TClassSort::Components);
    classes("EnumStandardClasses", TClassSort::Standard);
    classes("EnumClasses", TClassSort::All);
    RegisterEnumerator("EnumInterfaces", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        EnumerateUnitList<TQ4R_TemplatoObject_Interface, TOPascal_Interface>(
            engine, engine.Interface(), unit.InterfaceCount(), [&](int i) { return unit.GetInterface(i); },
            AcceptAll<TOPascal_Interface>, [&](TOPascal_Interface& item) { engine.Interface().SetInterface(&item); },
            itemTemplate);
    });
    // One item per routine group, the group's first overload standing for it.
    RegisterEnumerator("EnumRoutines", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        // The elements are groups while the receiver is the object of a single routine, so
        // inclusion is decided by the group and not by its first overload.
        EnumerateUnitList<TQ4R_TemplatoObject_Routine, TOPascal_RoutineGroup>(
            engine, engine.Routine(), unit.RoutineGroupCount(), [&](int i) { return unit.GetRoutineGroup(i); },
            AcceptAll<TOPascal_RoutineGroup>,
            [&](TOPascal_RoutineGroup& item) { engine.Routine().SetRoutine(item.GetFirstRoutine()); }, itemTemplate);
    });
    RegisterEnumerator("EnumRoutineGroups", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        // Walks the same list as EnumRoutines but hands over the whole group, which lets the
        // template see whether the name is overloaded.
        EnumerateUnitList<TQ4R_TemplatoObject_RoutineGroup, TOPascal_RoutineGroup>(
            engine, engine.RoutineGroup(), unit.RoutineGroupCount(), [&](int i) { return unit.GetRoutineGroup(i); },
            AcceptAll<TOPascal_RoutineGroup>,
            [&](TOPascal_RoutineGroup& item) { engine.RoutineGroup().SetGroup(&item); }, itemTemplate);
    });
    RegisterEnumerator("EnumOtherTypes", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        EnumerateUnitList<TQ4R_TemplatoObject_OtherType, TOPascal_OtherType>(
            engine, engine.OtherType(), unit.OtherTypeCount(), [&](int i) { return unit.GetOtherType(i); },
            AcceptAll<TOPascal_OtherType>, [&](TOPascal_OtherType& item) { engine.OtherType().SetOtherType(&item); },
            itemTemplate);
    });
    RegisterEnumerator("EnumGlobalVariables", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        EnumerateUnitList<TQ4R_TemplatoObject_VariableDeclaration, TOPascal_VariableDeclaration>(
            engine, engine.Variable(), unit.VariableCount(), [&](int i) { return unit.GetVariable(i); },
            AcceptAll<TOPascal_VariableDeclaration>,
            [&](TOPascal_VariableDeclaration& item) { engine.Variable().SetVariable(&item); }, itemTemplate);
    });
    RegisterEnumerator("EnumGlobalConstants", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        EnumerateUnitList<TQ4R_TemplatoObject_Constant, TOPascal_Constant>(
            engine, engine.Constant(), unit.ConstantCount(), [&](int i) { return unit.GetConstant(i); },
            AcceptAll<TOPascal_Constant>, [&](TOPascal_Constant& item) { engine.Constant().SetConstant(&item); },
            itemTemplate);
    });
    RegisterEnumerator("EnumResourceStrings", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TOPascal_Unit& unit = RequireUnit();
        EnumerateUnitList<TQ4R_TemplatoObject_ResourceString, TOPascal_ResourceString>(
            engine, engine.ResourceString(), unit.ResourceStringCount(),
            [&](int i) { return unit.GetResourceString(i); }, AcceptAll<TOPascal_ResourceString>,
            [&](TOPascal_ResourceString& item) { engine.ResourceString().SetResourceString(&item); }, itemTemplate);
    });
}

void TQ4R_TemplatoObject_Unit::SetUnit(TOPascal_Unit* unit) {
    // GetImplementation of the routine objects compares this unit with a routine's owner and
    // returns no body for another unit's routine, so it must be the unit whose file is being
    // written. With nil that comparison is skipped.
    unit_ = unit;
    SetDocObject(unit);
    // Taken once here, so a nil unit clears it too and no section of the previous unit remains.
    implementation_ = unit ? unit->Implementation() : nullptr;
}

TOPascal_Unit& TQ4R_TemplatoObject_Unit::RequireUnit() const {
    QS_ASSERT(unit_ != nullptr, kUnit);
    return *unit_;
}

std::string TQ4R_TemplatoObject_Unit::GetName() const { return unit_ ? unit_->Name : std::string(); }

std::string TQ4R_TemplatoObject_Unit::GetTopicID() {
    // GetName gives an empty text without a unit, so filling the symbol does not assert, unlike
    // the queries that go through RequireUnit.
    return ScratchSymbolTopicID(HelpSourceEngine(), [this](TqsSymbolName& symbol) { symbol.SetAsUnit(GetName()); });
}

std::string TQ4R_TemplatoObject_Unit::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(), [this](TqsSymbolName& symbol) { symbol.SetAsUnit(GetName()); });
}

}  // namespace vessaro
