/*
 * Tests the structure that joins the units of a build. Small units are made in memory, handed over
 * with AddUnit and joined by Link, after which cross-references, merged lists, lookups and the
 * queries for included objects are examined. Linking has to follow the last AddUnit, since names
 * are resolved and the merged lists filled only then. The structure owns the units it is given, so
 * the raw pointers the tests keep are valid only while it lives. Most results are rendered as
 * short strings, so that order and missing links show up in one comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/opascal_unit_references.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

using T = TJavaDocTagType;

// Records what linking and ancestor walks report, so that tests can compare it afterwards. Success
// and end of a task are separate events: a task that is closed without success would leave "end"
// with no "ok" before it.
class RecordingLogger : public TqsBaseLogger {
public:
    void BeginTaskEx(const std::string& name, int, LogLevel level, int) override {
        events.push_back("begin " + name + " @" + std::to_string(level));
    }
    void TaskSucceeded() override { events.push_back("ok"); }
    TqsLogEntry_Task* EndTask() override {
        events.push_back("end");
        // No task entry is created here, so there is none to return.
        return nullptr;
    }
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        // Entries of other kinds are dropped, which keeps the comparison of warnings free of
        // unrelated messages.
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> events;
    std::vector<std::string> warnings;
};

// Uses are entered as plain names, which need not belong to a unit of the build. The file name is
// derived from the unit name, so "Beta" gets "/src/Beta.pas"; a test that needs another one must
// set it before handing the unit over.
std::unique_ptr<TOPascal_Unit> NewUnit(const std::string& name, std::vector<std::string> interfaceUses = {},
                                       std::vector<std::string> implementationUses = {}) {
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = name;
    unit->FileName = "/src/" + name + ".pas";
    for (const auto& used : interfaceUses) unit->AddInterfaceUse(used);
    for (const auto& used : implementationUses) unit->AddImplementationUse(used);
    return unit;
}

// The unit takes ownership of the class and the returned pointer is only borrowed. The ancestor
// and the interfaces are names at this point; the pointers to them are set by Link.
TOPascal_Class* AddClass(TOPascal_Unit& unit, const std::string& name, const std::string& ancestor,
                         std::vector<std::string> implemented = {}) {
    auto c = std::make_unique<TOPascal_Class>();
    c->Name = name;
    c->AncestorName = ancestor;
    for (const auto& i : implemented) c->AddImplementedInterfaceName(i);
    return unit.AddClass(name, std::move(c));
}

// Ownership is as in AddClass: the unit keeps the interface, and the caller gets a pointer for
// later comparison.
TOPascal_Interface* AddInterface(TOPascal_Unit& unit, const std::string& name, const std::string& ancestor) {
    auto i = std::make_unique<TOPascal_Interface>();
    i->Name = name;
    i->AncestorName = ancestor;
    return unit.AddInterface(name, std::move(i));
}

// "Name" for a linked reference, "Name?" for one without unit; "/i" for the
// interface section, "/m" for the implementation; "!" when not made by linking.
std::string Describe(TOPascal_UnitReferences& references) {
    std::string result;
    for (int i = 0; i < references.Count(); ++i) {
        const TOPascal_UnitReference& r = *references.GetReference(i);
        result += (i ? " " : "") + r.GetUnitName() + (r.GetUnit() ? "" : "?") + (r.InInterface ? "/i" : "/m") +
                  (r.Linked ? "" : "!");
    }
    return result;
}

// Takes the count and get methods as member pointers, so that one loop serves every kind of merged
// list. Appending the owning unit, as in "TAnt@Second", tells apart equal names from different
// units and shows that each object still knows its unit.
template <class Count, class Get>
std::string MergedNames(const TQ4RUnitStructure& structure, Count count, Get get) {
    std::string result;
    for (int i = 0; i < (structure.*count)(); ++i) {
        const auto* object = (structure.*get)(i);
        result += (i ? " " : "") + object->Name + "@" + object->GetUnit()->Name;
    }
    return result;
}

// A "?" marks an entry with no object attached, which for ancestors means that only the name is
// known.
std::string Names(const TStringList& list) {
    std::string result;
    for (int i = 0; i < list.Count(); ++i) result += (i ? " " : "") + list[i] + (list.Objects(i) ? "" : "?");
    return result;
}

}  // namespace

TEST(UnitStructure, UsesAreLinkedBothWaysAndUnitsOutsideTheBuildKeepTheirNames) {
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    // Beta and Alpha use each other, so linking must cope with units that refer to one another in
    // a circle. Beta is also added first, so the order of adding cannot produce the sorted order
    // checked at the end.
    structure->AddUnit(NewUnit("Beta", {"Alpha"}, {"Gamma"}));
    structure->AddUnit(NewUnit("Alpha", {"Beta", "SysUtils"}));
    structure->AddUnit(NewUnit("Gamma"));
    structure->Link();

    struct Case {
        const char* unit;
        const char* uses;
        const char* usedBy;
    };
    // Each link appears on both sides with the section of the using unit: Beta uses Gamma in its
    // implementation, so Gamma is used by "Beta/m". SysUtils was not added and therefore stays a
    // name with no unit.
    for (const Case& c : {Case{"Alpha", "Beta/i SysUtils?/i", "Beta/i"},
                          Case{"Beta", "Alpha/i Gamma/m", "Alpha/i"},
                          Case{"Gamma", "", "Beta/m"}}) {
        TOPascal_Unit* unit = structure->GetUnitByShortName(c.unit);
        EXPECT_EQ(Describe(unit->UsesReferences()), c.uses) << c.unit;
        EXPECT_EQ(Describe(unit->UsedByReferences()), c.usedBy) << c.unit;
    }
    EXPECT_EQ(structure->GetUnit(0)->Name, "Alpha");  // sorted by name
}

TEST(UnitStructure, MergedListsHoldEveryUnitsDeclarationsSorted) {
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    // Second is added before First and declares TZebra before TAnt, so neither the order of adding
    // nor that of declaring gives the expected lists.
    auto second = NewUnit("Second");
    AddClass(*second, "TZebra", "TObject");
    AddClass(*second, "TAnt", "TObject");
    AddInterface(*second, "IThing", "IUnknown");
    second->AddRoutine("Run", Routine(TOPascal_RoutineKind::Procedure, "", ""));
    second->AddVariable("Zed", "Zed: Integer", nullptr);
    second->AddConstant("MaxCount", "MaxCount = 1", nullptr);
    second->AddOtherType("TSize", "TSize = Integer", TOPascal_OtherType::kOtherKind, nullptr);
    second->AddResourceString("SOops", "'Oops'", nullptr);
    structure->AddUnit(std::move(second));
    auto first = NewUnit("First");
    AddClass(*first, "TMole", "TObject");
    AddInterface(*first, "IAny", "IUnknown");
    // Differs from the "Run" of the other unit only in case. Merging must keep both as separate
    // groups, with the one from First ahead, although a plain byte order would put the capital
    // letter first.
    first->AddRoutine("run", Routine(TOPascal_RoutineKind::Procedure, "", ""));
    first->AddRoutine("Halt", Routine(TOPascal_RoutineKind::Procedure, "", ""));
    first->AddVariable("Alpha", "Alpha: Integer", nullptr);
    first->AddConstant("MinCount", "MinCount = 0", nullptr);
    first->AddOtherType("TColor", "TColor = Integer", TOPascal_OtherType::kOtherKind, nullptr);
    first->AddResourceString("SAbort", "'Abort'", nullptr);
    structure->AddUnit(std::move(first));
    using S = TQ4RUnitStructure;
    EXPECT_EQ(MergedNames(*structure, &S::ClassCount, &S::GetClass), "");  // filled only by linking
    structure->Link();

    EXPECT_EQ(MergedNames(*structure, &S::ClassCount, &S::GetClass), "TAnt@Second TMole@First TZebra@Second");
    EXPECT_EQ(MergedNames(*structure, &S::InterfaceCount, &S::GetInterface), "IAny@First IThing@Second");
    EXPECT_EQ(MergedNames(*structure, &S::RoutineGroupCount, &S::GetRoutineGroup),
              "Halt@First run@First Run@Second");
    EXPECT_EQ(MergedNames(*structure, &S::VariableCount, &S::GetVariable), "Alpha@First Zed@Second");
    EXPECT_EQ(MergedNames(*structure, &S::ConstantCount, &S::GetConstant), "MaxCount@Second MinCount@First");
    EXPECT_EQ(MergedNames(*structure, &S::OtherTypeCount, &S::GetOtherType), "TColor@First TSize@Second");
    EXPECT_EQ(MergedNames(*structure, &S::ResourceStringCount, &S::GetResourceString),
              "SAbort@First SOops@Second");
}

TEST(UnitStructure, ClassesAndInterfacesAreLinkedAcrossUnits) {
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    auto base = NewUnit("Base");
    TOPascal_Class* control = AddClass(*base, "TControl", "TComponent");
    TOPascal_Interface* root = AddInterface(*base, "IRoot", "IUnknown");
    auto derived = NewUnit("Derived");
    TOPascal_Class* button = AddClass(*derived, "TButton", "TControl", {"IClickable", "IExternal"});
    // The lower-case spelling must still lead to TControl, because names are matched without
    // regard to case.
    TOPascal_Class* label = AddClass(*derived, "TLabel", "tcontrol", {"IClickable"});
    // A class that names itself as its ancestor gets no link at all: it has neither an ancestor
    // nor itself as a subclass.
    TOPascal_Class* self = AddClass(*derived, "TSelf", "TSelf");
    TOPascal_Interface* clickable = AddInterface(*derived, "IClickable", "IRoot");
    // The unit with the descendants is added before the one with their ancestors, so linking may
    // not rely on ancestors arriving first.
    structure->AddUnit(std::move(derived));
    structure->AddUnit(std::move(base));
    structure->Link();

    EXPECT_EQ(button->Ancestor, control);
    EXPECT_EQ(label->Ancestor, control);
    ASSERT_EQ(control->SubclassCount(), 2);
    EXPECT_EQ(control->GetSubclass(0), button);
    EXPECT_EQ(control->GetSubclass(1), label);
    EXPECT_EQ(control->Ancestor, nullptr);  // TComponent is not in the build
    TStringList ancestors;
    button->GetAncestors(&ancestors);
    // The walk lists TControl with its object and then TComponent by name alone, since the chain
    // of objects ends where the build does.
    EXPECT_EQ(Names(ancestors), "TControl TComponent?");
    EXPECT_EQ(self->Ancestor, nullptr);
    EXPECT_EQ(self->SubclassCount(), 0);

    EXPECT_EQ(button->GetImplementedInterface(0), clickable);
    // An interface outside the build keeps its position with a null link, so the indexes still
    // match the declared names and callers must check for null.
    EXPECT_EQ(button->GetImplementedInterface(1), nullptr);
    ASSERT_EQ(clickable->ImplementationCount(), 2);
    EXPECT_EQ(clickable->GetImplementation(0), button);
    EXPECT_EQ(clickable->GetImplementation(1), label);
    EXPECT_EQ(clickable->Ancestor, root);
    ASSERT_EQ(root->SubInterfaceCount(), 1);
    EXPECT_EQ(root->GetSubInterface(0), clickable);
    EXPECT_EQ(root->Ancestor, nullptr);
}

TEST(UnitStructure, AnAncestorCycleAcrossUnitsIsLinkedAndItsWalkEndsWithAWarning) {
    // Declared before the scope that refers to it, so that it is destroyed after that scope.
    RecordingLogger logger;
    LoggerScope scope(logger);
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    auto first = NewUnit("First");
    TOPascal_Class* a = AddClass(*first, "TA", "TB");
    auto second = NewUnit("Second");
    TOPascal_Class* b = AddClass(*second, "TB", "TA");
    structure->AddUnit(std::move(first));
    structure->AddUnit(std::move(second));
    structure->Link();

    // Linking leaves the cycle in place: TA leads to TB, and TB back to TA. Any code that follows
    // Ancestor on its own therefore needs a stop condition.
    EXPECT_EQ(a->Ancestor, b);
    EXPECT_EQ(b->Ancestor, a);
    TStringList ancestors;
    a->GetAncestors(&ancestors);
    // Starting at TA, the walk adds TB and next meets TA again. It stops there without adding TA,
    // and warns once.
    EXPECT_EQ(Names(ancestors), "TB");
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{
                                   "The ancestors of TA form a cycle at TA; the walk up the ancestors stops there."}));
}

TEST(UnitStructure, LinkingRunsInThreeLoggedTasks) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    structure->AddUnit(NewUnit("Only"));
    structure->Link();
    // The sequence is fixed: event types are collected first, then the class and interface lists
    // are built, and ancestors are linked last. Each task ends before the next begins, so none is
    // nested in another.
    EXPECT_EQ(logger.events,
              (std::vector<std::string>{"begin Building list of all event types @1", "ok", "end",
                                        "begin Building lists of all classes and interfaces @1", "ok", "end",
                                        "begin Linking classes and interfaces with their ancestors @1", "ok",
                                        "end"}));
}

TEST(UnitStructure, AnEventTypeWithoutTagsTakesACopyOfTheTagsOfTheSameNamedType) {
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    auto unit = NewUnit("Events");
    // Has no tags of its own, so linking should find the type "tnotify" below, whose name differs
    // only in case, and take over its summary.
    TOPascal_EventType* untagged = unit->AddEventType(EventType("TNotify", "Sender: TObject"));
    TOPascal_EventType* tagged = unit->AddEventType(EventType("TChange", "Sender: TObject"));
    // With a summary of its own, this event type must keep it even though a tagged type named
    // TChange exists too.
    AddTag(*tagged, T::Summary, "Own summary.");
    // No other type has this name, so there is nothing to copy and the tags must remain null.
    TOPascal_EventType* alone = unit->AddEventType(EventType("TAlone", ""));
    // In declaration order, as the parser leaves them: a bisection would miss TNotify.
    TOPascal_OtherType* notify = unit->AddOtherType("tnotify", "TNotify = procedure of object",
                                                    TOPascal_OtherType::kOtherKind,
                                                    Tags({{T::Summary, "", "Notify summary."}}));
    unit->AddOtherType("TAlpha", "TAlpha = Integer", TOPascal_OtherType::kOtherKind, nullptr);
    unit->AddOtherType("TBeta", "TBeta = Integer", TOPascal_OtherType::kOtherKind, nullptr);
    unit->AddOtherType("TChange", "TChange = procedure of object", TOPascal_OtherType::kOtherKind,
                       Tags({{T::Summary, "", "Type summary."}}));
    auto other = NewUnit("Other");
    TOPascal_EventType* elsewhere = other->AddEventType(EventType("TElsewhere", ""));
    structure->AddUnit(std::move(unit));
    structure->AddUnit(std::move(other));
    structure->Link();

    ASSERT_NE(untagged->DocTags(), nullptr);
    EXPECT_NE(untagged->DocTags(), notify->DocTags());  // a copy, not shared
    EXPECT_EQ(untagged->DocTags()->GetFirstTag(T::Summary)->Content, "Notify summary.");
    EXPECT_EQ(tagged->DocTags()->GetFirstTag(T::Summary)->Content, "Own summary.");
    EXPECT_EQ(alone->DocTags(), nullptr);

    // The lookup covers the event types of all added units and ignores case; an unknown name gives
    // null and no exception.
    EXPECT_EQ(structure->FindEventType("telsewhere"), elsewhere);
    EXPECT_EQ(structure->FindEventType("TNotify"), untagged);
    EXPECT_EQ(structure->FindEventType("TMissing"), nullptr);
    // Reaches the same object through its provider interface, where the lookup must give the same
    // answer.
    IntfPtr<IqsEventTypeProvider> provider(structure.get());
    EXPECT_EQ(provider->FindEventType("TAlone"), alone);
}

TEST(UnitStructure, UnitsAreFoundByFileNameIgnoringCaseAndByShortName) {
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    auto unit = NewUnit("Widgets");
    unit->FileName = "/Src/Lib/Widgets.pas";
    // Taken before the move, because the local pointer no longer owns the unit after it is handed
    // over.
    TOPascal_Unit* widgets = unit.get();
    structure->AddUnit(std::move(unit));
    auto accented = NewUnit("Cafe");
    // Byte E9 is a small e with acute accent in Windows-1252, and C9 is its capital. Finding this
    // unit by the upper-case name needs case folding beyond ASCII.
    accented->FileName = "/src/Caf\xE9.pas";
    TOPascal_Unit* cafe = accented.get();
    structure->AddUnit(std::move(accented));
    // Both units get the same file name and Zeta is added first, so finding Alpha shows that the
    // unit name decides and not the order of adding.
    for (const char* name : {"Zeta", "Alpha"}) {
        auto shared = NewUnit(name);
        shared->FileName = "/src/Shared.pas";
        structure->AddUnit(std::move(shared));
    }
    structure->Link();

    EXPECT_EQ(structure->FindUnitByFileName("/src/lib/WIDGETS.PAS"), widgets);
    EXPECT_EQ(structure->FindUnitByFileName("Widgets.pas"), nullptr);  // the full name only
    // Letter case as Windows-1252 has it; a file name two units share finds
    // the first by unit name.
    EXPECT_EQ(structure->FindUnitByFileName("/SRC/CAF\xC9.PAS"), cafe);
    ASSERT_NE(structure->FindUnitByFileName("/src/shared.pas"), nullptr);
    EXPECT_EQ(structure->FindUnitByFileName("/src/shared.pas")->Name, "Alpha");
    EXPECT_EQ(structure->GetUnitByShortName("widgets"), widgets);
    try {
        // An unknown short name raises an exception, whereas an unknown file name gives null.
        // Callers of the two lookups have to handle a miss differently.
        structure->GetUnitByShortName("Gadgets");
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Internal error: Unable to find unit: Gadgets\r\n\r\n"
                     "Context: TQ4RUnitStructure.GetUnitByShortName\r\n\r\n"
                     "Please notice support if this message is unexpected.");
    }
    // A null unit is refused on adding, so later loops over the units need not expect one.
    EXPECT_THROW(structure->AddUnit(nullptr), EAssertionFailed);
}

TEST(UnitStructure, IncludedQueriesLookAtEveryUnitsObjects) {
    // Each unit holds one object of every kind; in the hidden build they all
    // carry a hide tag. The component is the only visible class of the mixed
    // build.
    auto build = [](bool hidden) {
        IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
        auto unit = NewUnit(hidden ? "Hidden" : "Visible");
        // Adds a Hide tag with empty content, since its presence is what counts. For the visible
        // build it does nothing, so the two builds differ only in the tags and the unit name.
        auto hide = [hidden](TqsDocumentedPersistentObject& object) {
            if (hidden) AddTag(object, T::Hide, "");
        };
        hide(*AddClass(*unit, "TPlain", "TObject"));
        hide(*AddInterface(*unit, "IPlain", "IUnknown"));
        hide(*unit->AddRoutine("Run", Routine(TOPascal_RoutineKind::Procedure, "", "")));
        hide(*unit->AddVariable("V", "V: Integer", nullptr));
        hide(*unit->AddConstant("C", "C = 1", nullptr));
        hide(*unit->AddOtherType("TO", "TO = Integer", TOPascal_OtherType::kOtherKind, nullptr));
        hide(*unit->AddResourceString("S", "'s'", nullptr));
        structure->AddUnit(std::move(unit));
        structure->Link();
        return structure;
    };
    for (bool hidden : {false, true}) {
        IntfPtr<TQ4RUnitStructure> s = build(hidden);
        // With a single object of each kind, one tag decides each answer: true for the visible
        // build and false for the hidden one.
        EXPECT_EQ(s->HasIncludedClasses(), !hidden);
        EXPECT_EQ(s->HasIncludedStandardClasses(), !hidden);
        // False in both builds, because TPlain is never marked as a component.
        EXPECT_FALSE(s->HasIncludedComponents());
        EXPECT_EQ(s->HasIncludedInterfaces(), !hidden);
        EXPECT_EQ(s->HasIncludedRoutines(), !hidden);
        EXPECT_EQ(s->HasIncludedVariables(), !hidden);
        EXPECT_EQ(s->HasIncludedConstants(), !hidden);
        EXPECT_EQ(s->HasIncludedOtherTypes(), !hidden);
        EXPECT_EQ(s->HasIncludedResourceStrings(), !hidden);
    }

    IntfPtr<TQ4RUnitStructure> mixed(new TQ4RUnitStructure);
    auto unit = NewUnit("Mixed");
    // The mark alone makes this class a component; its ancestor is TObject, just like that of the
    // plain class.
    AddClass(*unit, "TComponentLike", "TObject")->MarkAsComponent();
    AddTag(*AddClass(*unit, "THiddenPlain", "TObject"), T::Hide, "");
    mixed->AddUnit(std::move(unit));
    mixed->Link();
    EXPECT_TRUE(mixed->HasIncludedComponents());
    // The visible class is a component and the plain one is hidden, so no standard class remains.
    // If components counted as standard classes, this would be true.
    EXPECT_FALSE(mixed->HasIncludedStandardClasses());
}
