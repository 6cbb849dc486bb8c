// The queries and enumerators of "Library" over the build's unit structure
// and project.

#include "output/helpsource/objects/library_object.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/logging/logger.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/objects/class_object.h"
#include "output/helpsource/objects/constant_object.h"
#include "output/helpsource/objects/db_schema_object.h"
#include "output/helpsource/objects/interface_object.h"
#include "output/helpsource/objects/other_type_object.h"
#include "output/helpsource/objects/resource_string_object.h"
#include "output/helpsource/objects/routine_group_object.h"
#include "output/helpsource/objects/unit_object.h"
#include "output/helpsource/objects/variable_object.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/templato/template_parts.h"
#include "project/database/db_schema_docs.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

// Answers template questions about the whole library, taking declarations from the engine's unit
// structure and the name and title from its project. The constructor registers text and Boolean
// queries, then RegisterEnumerators adds the loops. Most loops run through EnumerateMergedList,
// which loads shared engine objects with one element and then executes the item template, so a
// template sees that element's values until the next round overwrites them. Units and database
// schemas have loops of their own. Engine, structure and project are looked up when a member is
// called, not when it is registered.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";

// Selects which classes an enumerator delivers: all of them, those that are not components, or
// those that are.
enum class TLibraryClassSort { All, Plain, Components };

// One pass over a merged list of the unit structure: for each included
// element the unit's name goes to "Unit_NameOnly", the element's name to
// its name-only object (when the kind has one), the element to the
// receiving object, all with the element's IsEven; then the template runs.
template <class Element, class Receiver, class Accept, class Set>
void EnumerateMergedList(TqsVessaro_TemplatoEngine& engine, Receiver& receiver, int count,
                         Element* (IQ4RUnitStructure::*get)(int) const, TqsTemplatoLanguage_NameOnlyObject* nameOnly,
                         Accept accept, Set set, TqsCompiledTemplate& itemTemplate) {
    IQ4RUnitStructure& structure = engine.GetUnitStructure();
    // Stands before the loop, so the read is noted even when the list is empty or no element is
    // accepted.
    NoteAllDeclarationsRead();
    // Must be a named local: it then lives until the function returns and covers every template
    // run, whereas an unnamed temporary would be destroyed before the loop starts.
    const TBaseObjectScope current(engine.BaseObject(), &receiver);
    int delivered = 0;
    for (int index = 0; index < count; ++index) {
        // The getter comes in as a member pointer, which lets one loop serve all the element
        // kinds. Entries are dereferenced at once, so the getter must give a non-null element for
        // every index below count.
        Element* element = (structure.*get)(index);
        // Inclusion is tested first, so accept sees included elements only.
        if (!element->IsIncluded() || !accept(*element)) continue;
        // Counts delivered elements, not list positions: for included, excluded, included,
        // included the three deliveries get true, false, true.
        const bool isEven = delivered % 2 == 0;
        // The unit's name is read through this pointer on the next line, so an included element
        // must belong to a unit.
        QS_ASSERT(element->GetUnit() != nullptr, kUnit);
        engine.UnitNameOnly().SetName(element->GetUnit()->Name);
        // Null for kinds without a name-only object, as EnumResourceStrings passes it.
        if (nameOnly) {
            nameOnly->SetName(element->Name);
            nameOnly->SetIsEven(isEven);
        }
        set(*element);
        // All receivers must be loaded before the template runs, because the template reads its
        // values from them.
        receiver.SetIsEven(isEven);
        itemTemplate.Execute();
        ++delivered;
    }
}

// The filter for lists where being included is the sole condition.
template <class Element>
bool AcceptAny(const Element&) {
    return true;
}

}  // namespace

// For example, "My Lib 1.0" becomes "My_Lib_1_0".
std::string LibraryInternalName(const std::string& name) { return StripControlAndReplaceSpacePercentDot(name); }

TQ4R_TemplatoObject_Library::TQ4R_TemplatoObject_Library() {
    // The project's name and title are plain text: escaped for the markup.
    RegisterTextQuery("Name", [this] { Output(EscapeMarkupText(GetName())); });
    RegisterTextQuery("Title", [this] { Output(EscapeMarkupText(GetTitle())); });
    RegisterTextQuery("InternalName", [this] { Output(EscapeMarkupText(GetInternalName())); });
    // Registers a query that forwards to a predicate of the unit structure. The member pointer is
    // captured by value, and the structure is fetched when the query runs, so the constructor
    // needs none yet.
    auto has = [this](const char* name, bool (IQ4RUnitStructure::*predicate)() const) {
        RegisterBooleanQuery(name, [this, predicate] {
            NoteAllDeclarationsRead();
            // The parentheses around the .* expression are required, as the call operator binds
            // more tightly.
            return (HelpSourceEngine().GetUnitStructure().*predicate)();
        });
    };
    has("HasPlainClasses", &IQ4RUnitStructure::HasIncludedStandardClasses);
    has("HasClasses", &IQ4RUnitStructure::HasIncludedClasses);
    has("HasComponents", &IQ4RUnitStructure::HasIncludedComponents);
    has("HasInterfaces", &IQ4RUnitStructure::HasIncludedInterfaces);
    has("HasRoutines", &IQ4RUnitStructure::HasIncludedRoutines);
    has("HasGlobalVariables", &IQ4RUnitStructure::HasIncludedVariables);
    has("HasGlobalConstants", &IQ4RUnitStructure::HasIncludedConstants);
    has("HasOtherTypes", &IQ4RUnitStructure::HasIncludedOtherTypes);
    has("HasResourceStrings", &IQ4RUnitStructure::HasIncludedResourceStrings);
    // Not registered through the helper above, since the answer comes from the project and not
    // from the unit structure.
    RegisterBooleanQuery("HasDatabaseSchemas", [this] { return HasDatabaseSchemas(); });
    RegisterEnumerators();
    SortMembers();
}

void TQ4R_TemplatoObject_Library::RegisterEnumerators() {
    using S = IQ4RUnitStructure;
    // Registers one method under two names, such as "EnumUnits" and "EnumUnits_NameOnly". Either
    // name therefore fills the full object as well as the name-only one, and the templates differ
    // only in which they read.
    auto both = [this](const char* name, const TemplatoEnumeratorMethod& method) {
        RegisterEnumerator(name, method);
        RegisterEnumerator(std::string(name) + "_NameOnly", method);
    };
    // Has its own loop because the unit is itself the element: EnumerateMergedList would ask it
    // for an owning unit. Unlike there, the unit's name-only object also receives the parity.
    both("EnumUnits", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TQ4R_TemplatoObject_Unit& receiver = engine.Unit();
        const TBaseObjectScope current(engine.BaseObject(), &receiver);
        IQ4RUnitStructure& structure = engine.GetUnitStructure();
        NoteAllDeclarationsRead();
        int delivered = 0;
        for (int index = 0; index < structure.UnitCount(); ++index) {
            TOPascal_Unit* unit = structure.GetUnit(index);
            if (!unit->IsIncluded()) continue;
            // Parity again follows the delivered units, so an excluded unit does not disturb the
            // alternation.
            const bool isEven = delivered % 2 == 0;
            engine.UnitNameOnly().SetName(unit->Name);
            engine.UnitNameOnly().SetIsEven(isEven);
            receiver.SetUnit(unit);
            receiver.SetIsEven(isEven);
            itemTemplate.Execute();
            ++delivered;
        }
    });
    // Builds an enumerator for the given sort. The inner lambda copies sort, because the parameter
    // is gone by the time a template calls the enumerator.
    auto classes = [this](TLibraryClassSort sort) {
        return [this, sort](TqsCompiledTemplate& itemTemplate) {
            TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
            EnumerateMergedList(
                engine, engine.Class(), engine.GetUnitStructure().ClassCount(), &S::GetClass, &engine.ClassNameOnly(),
                [sort](const TOPascal_Class& item) {
                    // All accepts at once. Otherwise the comparison yields true for Components and
                    // false for Plain, so Components keeps items whose IsComponent is true and
                    // Plain keeps those where it is false.
                    return sort == TLibraryClassSort::All ||
                           (sort == TLibraryClassSort::Components) == item.IsComponent();
                },
                [&](TOPascal_Class& item) { engine.Class().SetClass(&item); }, itemTemplate);
        };
    };
    both("EnumClasses", classes(TLibraryClassSort::All));
    // The two filtered lists are registered under a single name each, without a "_NameOnly" twin.
    RegisterEnumerator("EnumPlainClasses", classes(TLibraryClassSort::Plain));
    RegisterEnumerator("EnumComponents", classes(TLibraryClassSort::Components));
    both("EnumInterfaces", [this](TqsCompiledTemplate& itemTemplate) {
        // The engine is fetched inside the call, and the setter lambda may hold it by reference
        // because EnumerateMergedList finishes before this body returns.
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        EnumerateMergedList(
            engine, engine.Interface(), engine.GetUnitStructure().InterfaceCount(), &S::GetInterface,
            &engine.InterfaceNameOnly(), AcceptAny<TOPascal_Interface>,
            [&](TOPascal_Interface& item) { engine.Interface().SetInterface(&item); }, itemTemplate);
    });
    // Routine groups go to "RoutineGroup", not "Routine".
    both("EnumRoutines", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        EnumerateMergedList(
            engine, engine.RoutineGroup(), engine.GetUnitStructure().RoutineGroupCount(), &S::GetRoutineGroup,
            &engine.RoutineNameOnly(), AcceptAny<TOPascal_RoutineGroup>,
            [&](TOPascal_RoutineGroup& item) { engine.RoutineGroup().SetGroup(&item); }, itemTemplate);
    });
    both("EnumGlobalVariables", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        EnumerateMergedList(
            engine, engine.Variable(), engine.GetUnitStructure().VariableCount(), &S::GetVariable,
            &engine.VariableNameOnly(), AcceptAny<TOPascal_VariableDeclaration>,
            [&](TOPascal_VariableDeclaration& item) { engine.Variable().SetVariable(&item); }, itemTemplate);
    });
    both("EnumGlobalConstants", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        EnumerateMergedList(
            engine, engine.Constant(), engine.GetUnitStructure().ConstantCount(), &S::GetConstant,
            &engine.ConstantNameOnly(), AcceptAny<TOPascal_Constant>,
            [&](TOPascal_Constant& item) { engine.Constant().SetConstant(&item); }, itemTemplate);
    });
    both("EnumOtherTypes", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        EnumerateMergedList(
            engine, engine.OtherType(), engine.GetUnitStructure().OtherTypeCount(), &S::GetOtherType,
            &engine.OtherTypeNameOnly(), AcceptAny<TOPascal_OtherType>,
            [&](TOPascal_OtherType& item) { engine.OtherType().SetOtherType(&item); }, itemTemplate);
    });
    RegisterEnumerator("EnumResourceStrings", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        // Passes nullptr for the name-only object, so just the unit's name and the full object are
        // loaded.
        EnumerateMergedList(
            engine, engine.ResourceString(), engine.GetUnitStructure().ResourceStringCount(), &S::GetResourceString,
            nullptr, AcceptAny<TOPascal_ResourceString>,
            [&](TOPascal_ResourceString& item) { engine.ResourceString().SetResourceString(&item); }, itemTemplate);
    });
    RegisterEnumerator("EnumDatabaseSchemas", [this](TqsCompiledTemplate& itemTemplate) {
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TqsDBSchemaDoc_Schemas* schemas = engine.GetDBSchemaDocs();
        // Without schema docs the enumerator logs a bug and delivers nothing, leaving the rest of
        // the template to go on.
        if (!schemas) {
            Logger().LogBug("m_DBSchemaDocs=nil", ClassName() + ".EnumDatabaseSchemas");
            return;
        }
        TQ4R_TemplatoObject_DBSchema& receiver = engine.DatabaseSchema();
        for (int index = 0; index < schemas->GetCount(); ++index) {
            receiver.SetSchema(schemas->GetSchema(index));
            // No schema is skipped here, so the index itself gives the parity: 0 true, 1 false, 2
            // true.
            receiver.SetIsEven(index % 2 == 0);
            itemTemplate.Execute();
        }
    });
}

// Gives null when the engine has no project or one of another type, so callers must test the
// result, as the three below do.
TVessaroProject* TQ4R_TemplatoObject_Library::Project() const {
    return dynamic_cast<TVessaroProject*>(HelpSourceEngine().GetProject());
}

std::string TQ4R_TemplatoObject_Library::GetName() const {
    TVessaroProject* project = Project();
    return project ? project->GetName() : std::string();
}

// Returns plain text; escaping happens in the "Title" query, so other callers must escape it
// themselves before writing markup.
std::string TQ4R_TemplatoObject_Library::GetTitle() const {
    TVessaroProject* project = Project();
    return project ? project->GetTitleOrName() : std::string();
}

std::string TQ4R_TemplatoObject_Library::GetInternalName() const { return LibraryInternalName(GetName()); }

// Counts the schema identifiers of the project, whereas EnumDatabaseSchemas walks the engine's
// schema docs, so query and enumerator draw on different objects.
bool TQ4R_TemplatoObject_Library::HasDatabaseSchemas() const {
    TVessaroProject* project = Project();
    return project && project->GetDBSchemaDocs().GetSchemaIdentifierCount() > 0;
}

}  // namespace vessaro
