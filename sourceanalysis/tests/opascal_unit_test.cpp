/*
 * Checks the Pascal unit model in memory: adding and finding declarations, what counts as hidden
 * or included, attaching and releasing implementation bodies, handing doc tags to objects, and
 * telling which routines are overloaded. The tests build a TOPascal_Unit by hand; it takes over
 * what is added and hands back plain pointers, which stay valid only while the unit keeps the
 * object. Two test classes act as partners of the unit: one records the calls made while tags are
 * visited, the other serves doc items by name. The name lookups tested here ignore case.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/see_tag_completer.h"
#include "sourceanalysis/doctags/unit_doc_item.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit_references.h"
#include "sourceanalysis/model/overload_info_provider.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

using T = TJavaDocTagType;
using V = TOPascal_Visibility;

std::string Names(int count, const std::function<std::string(int)>& name) {
    std::string result;
    for (int i = 0; i < count; ++i) result += (i ? " " : "") + name(i);
    return result;
}

std::unique_ptr<TOPascal_Class> NewClass(const std::string& name) {
    auto c = std::make_unique<TOPascal_Class>();
    c->Name = name;
    return c;
}

std::unique_ptr<TOPascal_Interface> NewInterface(const std::string& name) {
    auto i = std::make_unique<TOPascal_Interface>();
    i->Name = name;
    return i;
}

// ---------------------------------------------------------------- adding and finding

TEST(OPascalUnit, AddingKeepsClassesInterfacesAndEventTypesSorted) {
    TOPascal_Unit unit;
    // Sorting ignores case: "ta" comes first, although plain character codes would put it after
    // "TB" and "TC". These three lists stay sorted with each addition, with no write needed first,
    // so a lookup by bisection can rely on the order.
    for (const char* name : {"TC", "ta", "TB"}) {
        unit.AddClass(name, NewClass(name));
        unit.AddInterface(name, NewInterface(name));
        unit.AddEventType(EventType(name, ""));
    }
    EXPECT_EQ(Names(unit.ClassCount(), [&](int i) { return unit.GetClass(i)->Name; }), "ta TB TC");
    EXPECT_EQ(Names(unit.InterfaceCount(), [&](int i) { return unit.GetInterface(i)->Name; }), "ta TB TC");
    EXPECT_EQ(Names(unit.EventTypeCount(), [&](int i) { return unit.GetEventType(i)->Name; }), "ta TB TC");
    EXPECT_EQ(unit.GetClass(0)->Unit, &unit);
    EXPECT_EQ(unit.FindClass("TB"), unit.GetClass(1));
    EXPECT_EQ(unit.FindInterface("tc"), unit.GetInterface(2));
    EXPECT_TRUE(unit.HasEventType("TA"));
    EXPECT_EQ(unit.FindClass("TD"), nullptr);
}

TEST(OPascalUnit, AddingAClassOfAKnownNameReplacesAndFreesTheOldOne) {
    TOPascal_Unit unit;
    unit.AddClass("TA", NewClass("TA"));
    unit.AddClass("TFoo", NewClass("TFoo"));
    // Fills the cache under "TFoo" before the class is replaced. Without this call the later
    // cached lookup could not notice an entry left pointing at the freed class.
    TOPascal_Class* old = unit.FindClassCached("TFoo");
    TOPascal_Class* added = unit.AddClass("TFOO", NewClass("TFOO"));
    // The old pointer is only compared here, not followed, as AddClass has already freed its
    // object. The new class was created while the old one still lived, so their addresses are sure
    // to differ.
    EXPECT_NE(added, old);
    EXPECT_EQ(unit.ClassCount(), 2);
    EXPECT_EQ(unit.FindClass("tfoo"), added);
    EXPECT_EQ(unit.FindClassCached("TFoo"), added);  // the cache forgot the freed class

    TOPascal_Interface* first = unit.AddInterface("IA", NewInterface("IA"));
    TOPascal_Interface* second = unit.AddInterface("ia", NewInterface("ia"));
    EXPECT_NE(first, second);
    EXPECT_EQ(unit.InterfaceCount(), 1);
    EXPECT_EQ(unit.FindInterface("IA"), second);
}

TEST(OPascalUnit, CachedClassLookupFindsOtherCaseByBisection) {
    TOPascal_Unit unit;
    TOPascal_Class* foo = unit.AddClass("TFoo", NewClass("TFoo"));
    EXPECT_EQ(unit.FindClassCached("TFoo"), foo);
    EXPECT_EQ(unit.FindClassCached("TFOO"), foo);
    EXPECT_EQ(unit.FindClassCached("TBar"), nullptr);
    EXPECT_EQ(unit.FindClassCached("tfoo"), foo);
}

TEST(OPascalUnit, DeclarationsKeepTheirValuesAndOrder) {
    TOPascal_Unit unit;
    unit.AddConstant("B", "B = 2", Tags({{T::Summary, "", "Two."}}));
    unit.AddConstant("A", "A = 1", nullptr);
    TOPascal_OtherType* type = unit.AddOtherType("TR", "TR = record end", TOPascal_OtherType::kRecordType, nullptr);
    TOPascal_ResourceString* text = unit.AddResourceString("SText", "'x'", nullptr);
    // Unlike classes, constants stay in the order of adding until the unit is written, so "B" is
    // still first here.
    EXPECT_EQ(Names(unit.ConstantCount(), [&](int i) { return unit.GetConstant(i)->Name; }), "B A");
    EXPECT_EQ(unit.GetConstant(0)->GetDeclarationText(), "B = 2");
    EXPECT_EQ(unit.GetConstant(0)->DocTags()->GetFirstTag(T::Summary)->Content, "Two.");
    EXPECT_EQ(unit.GetConstant(1)->DocTags(), nullptr);
    EXPECT_EQ(type->KindFlag, TOPascal_OtherType::kRecordType);
    EXPECT_EQ(type->Unit, &unit);
    EXPECT_EQ(text->GetDeclarationText(), "'x'");
}

TEST(OPascalUnit, RoutinesOfOneNameShareAGroup) {
    TOPascal_Unit unit;
    unit.AddRoutine("Max", Routine(TOPascal_RoutineKind::Function, "A, B: Integer", "Integer@Integer"));
    unit.AddRoutine("Beep", Routine(TOPascal_RoutineKind::Procedure, "", ""));
    // "MAX" joins the group made for "Max", and the group keeps the first spelling, which is what
    // GetRoutineName returns. Overload indexes count from zero, so the second routine has 1.
    TOPascal_Routine* second =
        unit.AddRoutine("MAX", Routine(TOPascal_RoutineKind::Function, "A, B: Double", "Double@Double"));
    ASSERT_EQ(unit.RoutineGroupCount(), 2);
    EXPECT_EQ(unit.GetRoutineGroup(0)->Name, "Max");
    EXPECT_EQ(unit.GetRoutineGroup(0)->Count(), 2);
    EXPECT_EQ(second->OverloadIndex, 1);
    EXPECT_EQ(second->GetRoutineName(), "Max");
    EXPECT_EQ(unit.FindRoutine("max", "Double@Double", false), second);
    // The text may be the stored signature, "Double@Double", or the parameter list, here
    // "A,B:double" against the declared "A, B: Double": spaces and case do not matter.
    EXPECT_EQ(unit.FindRoutine("Max", "A,B:double", false), second);
    // With true as the last argument, a group's only routine is accepted although the text does
    // not match; with false the same question gives null.
    EXPECT_EQ(unit.FindRoutine("Beep", "anything", true), unit.GetRoutineGroup(1)->GetRoutine(0));
    EXPECT_EQ(unit.FindRoutine("Beep", "anything", false), nullptr);
    EXPECT_THROW(unit.AddRoutine("X", nullptr), EAssertionFailed);
}

TEST(OPascalUnit, FindMethodLooksInTheNamedClass) {
    TOPascal_Unit unit;
    TOPascal_Class* a = unit.AddClass("TA", NewClass("TA"));
    TOPascal_Method* go = a->AddMethod("Go", Method(V::Public, "X: Integer", "Integer"));
    EXPECT_EQ(unit.FindMethod("ta", "GO", "Integer", false), go);
    EXPECT_EQ(unit.FindMethod("TA", "Go", "String", true), go);
    EXPECT_EQ(unit.FindMethod("TA", "Go", "String", false), nullptr);
    EXPECT_EQ(unit.FindMethod("TB", "Go", "Integer", true), nullptr);
}

// ---------------------------------------------------------------- hidden and included

TEST(OPascalUnit, MembersOfAHiddenClassAreNotIncluded) {
    TOPascal_Unit unit;
    TOPascal_Class* hidden = unit.AddClass("TA", NewClass("TA"));
    AddTag(*hidden, T::Hide, "");
    TOPascal_Property* property = hidden->AddProperty(Property("P", V::Published));
    TOPascal_Method* method = hidden->AddMethod("M", Method(V::Public));
    // IsHidden asks about the object itself, while IsIncluded also depends on the owner. P has no
    // Hide tag, so it is not hidden, yet it is left out together with its class. Code that chooses
    // what to show has to ask IsIncluded.
    EXPECT_FALSE(property->IsHidden());
    EXPECT_FALSE(property->IsIncluded());
    EXPECT_FALSE(method->IsIncluded());
    EXPECT_FALSE(unit.HasIncludedClasses());
    EXPECT_TRUE(unit.IsIncluded());
}

TEST(OPascalUnit, HasIncludedAsksEachList) {
    TOPascal_Unit unit;
    EXPECT_FALSE(unit.HasIncludedClasses());
    unit.AddClass("TShown", NewClass("TShown"));
    AddTag(*unit.AddClass("THidden", NewClass("THidden")), T::Hide, "");
    unit.AddConstant("C", "", Tags({{T::Hide, "", ""}}));
    unit.AddVariable("V", "", nullptr);
    EXPECT_TRUE(unit.HasIncludedClasses());
    EXPECT_TRUE(unit.HasIncludedStandardClasses());
    EXPECT_FALSE(unit.HasIncludedComponents());
    // Marking moves TShown from the standard classes to the components, and the two answers swap
    // because it is the only class that is not hidden. THidden counts for neither.
    unit.FindClass("TShown")->MarkAsComponent();
    EXPECT_TRUE(unit.HasIncludedComponents());
    EXPECT_FALSE(unit.HasIncludedStandardClasses());
    EXPECT_FALSE(unit.HasIncludedConstants());
    EXPECT_TRUE(unit.HasIncludedVariables());
    EXPECT_FALSE(unit.HasIncludedRoutines());

    // The caller now owns both classes, the hidden one too. Afterwards the count is zero and the
    // checks for components and standard classes say false, but HasIncludedClasses asserts, so it
    // has to be asked before the classes are taken.
    TOwnedNameList classes = unit.TakeClasses();
    EXPECT_EQ(classes->Count(), 2);
    EXPECT_EQ(unit.ClassCount(), 0);
    EXPECT_FALSE(unit.HasIncludedComponents());
    EXPECT_FALSE(unit.HasIncludedStandardClasses());
    EXPECT_THROW(unit.HasIncludedClasses(), EAssertionFailed);
}

TEST(OPascalUnit, TakenUseListsLeaveTheirNames) {
    TOPascal_Unit unit;
    unit.AddInterfaceUse("SysUtils");
    unit.AddInterfaceUse("Classes");
    unit.AddImplementationUse("Math");
    unit.AddInterface("IA", NewInterface("IA"));
    // Taking hands over the names alone, in the order of adding and with no object attached to the
    // entry, and leaves the unit without that list: InterfaceUses is null from then on.
    std::unique_ptr<TStringList> names = unit.TakeInterfaceUseNames();
    EXPECT_EQ(names->Text(), "SysUtils\r\nClasses\r\n");
    EXPECT_EQ(names->Objects(0), nullptr);
    EXPECT_EQ(unit.InterfaceUses(), nullptr);
    EXPECT_EQ(unit.TakeImplementationUseNames()->Text(), "Math\r\n");
    EXPECT_EQ(unit.TakeInterfaces()->Count(), 1);
    EXPECT_EQ(unit.InterfaceCount(), 0);
    EXPECT_EQ(unit.TakeEventTypes()->Count(), 0);
    // A unit without its lists is still written, as empty lists.
    EXPECT_EQ(Stored(unit), Stored(*std::make_unique<TOPascal_Unit>()));
}

// ---------------------------------------------------------------- implementation

TEST(OPascalImplementation, TheFirstRoutineBodyPerSignatureWins) {
    TOPascal_UnitImplementation implementation;
    implementation.AddRoutineImplementation("Run", "Integer", "first");
    // Differs from the first entry only in case, so it counts as the same signature and its body
    // is dropped; "String" below is a new signature in the same group.
    implementation.AddRoutineImplementation("RUN", "integer", "second");
    implementation.AddRoutineImplementation("Run", "String", "third");
    implementation.AddMethodImplementation("TA", "Go", "Integer", "one");
    // Methods do not follow that rule: the entry for "ta" goes to the same class as "TA", and both
    // bodies are kept even though their signatures are equal.
    implementation.AddMethodImplementation("ta", "Go", "Integer", "two");
    const auto* run = ItemAt<TOPascal_RoutineImplementationGroup>(implementation.RoutineImplementationGroups(), 0);
    EXPECT_EQ(implementation.RoutineImplementationGroups().Count(), 1);
    EXPECT_EQ(Names(run->Count(), [&](int i) { return run->GetImplementation(i)->Body; }), "first third");
    ASSERT_EQ(implementation.ClassImplementations().Count(), 1);
    const auto* type = ItemAt<TOPascal_ClassImplementation>(implementation.ClassImplementations(), 0);
    const auto* go = ItemAt<TOPascal_MethodImplementationGroup>(type->MethodImplementationGroups(), 0);
    // A later entry of an equal key goes before the earlier ones.
    EXPECT_EQ(Names(go->Count(), [&](int i) { return go->GetImplementation(i)->Body; }), "two one");
}

TEST(OPascalImplementation, SignaturesMatchIgnoringWhiteSpaceAndCase) {
    TOPascal_UnitImplementation implementation;
    // The line break and the spaces do not count when comparing, so this text and
    // "constA:INTEGER;B:String" are the same signature. A shorter parameter list that merely
    // begins the same way is not accepted.
    implementation.AddRoutineImplementation("Run", "const A: Integer;\r\n  B: string", "body");
    const auto* run = ItemAt<TOPascal_RoutineImplementationGroup>(implementation.RoutineImplementationGroups(), 0);
    ASSERT_NE(run->FindBySignature("constA:INTEGER;B:String"), nullptr);
    EXPECT_EQ(run->FindBySignature("constA:INTEGER;B:String")->Body, "body");
    EXPECT_EQ(run->FindBySignature("const A: Integer"), nullptr);
}

// A unit as it comes back from the cache: sorted lists.
std::unique_ptr<TOPascal_Unit> UnitWithOverloads() {
    TOPascal_Unit unit;
    unit.AddRoutine("Single", Routine(TOPascal_RoutineKind::Procedure, "X: Integer", "Integer"));
    unit.AddRoutine("Pair", Routine(TOPascal_RoutineKind::Procedure, "X: Integer", "Integer"));
    unit.AddRoutine("Pair", Routine(TOPascal_RoutineKind::Procedure, "X: string", "string"));
    TOPascal_Class* a = unit.AddClass("TA", NewClass("TA"));
    a->AddMethod("Go", Method(V::Public, "", ""));
    a->AddMethod("Stop", Method(V::Public, "", ""));
    // Writing sorts the groups, so "Pair" comes before "Single" after reading, and the tests look
    // groups up by name. Inside "Pair" the overloads keep their order, with the Integer one at 0.
    // The local unit dies here; the reloaded one stands alone.
    return Reloaded<TOPascal_Unit>(Stored(unit));
}

TEST(OPascalImplementation, AttachingGivesBodiesBySignature) {
    std::unique_ptr<TOPascal_Unit> unit = UnitWithOverloads();
    auto implementation = std::make_unique<TOPascal_UnitImplementation>();
    implementation->AddRoutineImplementation("Single", "Double", "no match, but the only one");
    implementation->AddRoutineImplementation("Pair", "STRING", "string body");
    implementation->AddMethodImplementation("TA", "Stop", "", "stop body");
    implementation->AddMethodImplementation("TB", "Go", "", "other class");
    // Bodies are matched by signature, ignoring case, so "STRING" reaches the second "Pair". Among
    // several overloads an unmatched one stays empty, as the first "Pair" does, while a lone
    // routine takes the lone body despite its signature. The entry for TB finds no class in the
    // unit and is passed over.
    unit->AttachImplementation(std::move(implementation));

    const TOPascal_RoutineGroup* pair = unit->FindRoutineGroup("Pair");
    EXPECT_EQ(unit->FindRoutineGroup("Single")->GetRoutine(0)->Body, "no match, but the only one");
    EXPECT_EQ(pair->GetRoutine(0)->Body, "");
    EXPECT_EQ(pair->GetRoutine(1)->Body, "string body");
    EXPECT_EQ(unit->FindMethod("TA", "Stop", "", false)->Body, "stop body");
    EXPECT_EQ(unit->FindMethod("TA", "Go", "", false)->Body, "");
    EXPECT_NE(unit->Implementation(), nullptr);

    unit->ReleaseImplementation();
    EXPECT_EQ(unit->Implementation(), nullptr);
    EXPECT_EQ(pair->GetRoutine(1)->Body, "");
    EXPECT_EQ(unit->FindMethod("TA", "Stop", "", false)->Body, "");
}

TEST(OPascalImplementation, ReleasingGivesTheBodiesMemoryBack) {
    std::unique_ptr<TOPascal_Unit> unit = UnitWithOverloads();
    // Long enough that the string needs a heap buffer; a short text could sit inside the string
    // object itself, and the capacity checks would then prove nothing.
    const std::string body(4096, 'x');
    auto implementation = std::make_unique<TOPascal_UnitImplementation>();
    implementation->AddRoutineImplementation("Single", "Integer", body);
    implementation->AddMethodImplementation("TA", "Stop", "", body);
    unit->AttachImplementation(std::move(implementation));
    unit->ReleaseImplementation();
    // Emptied with their buffers: the units stay for the rest of the build.
    EXPECT_EQ(unit->FindRoutineGroup("Single")->GetRoutine(0)->Body.capacity(), std::string().capacity());
    EXPECT_EQ(unit->FindMethod("TA", "Stop", "", false)->Body.capacity(), std::string().capacity());
}

TEST(OPascalImplementation, OneOverloadPrefersTheMatchingOfSeveralBodies) {
    std::unique_ptr<TOPascal_Unit> unit = UnitWithOverloads();
    auto implementation = std::make_unique<TOPascal_UnitImplementation>();
    // The body that does not fit is added first, so taking the first one blindly would fail; the
    // fallback for a lone routine applies only when no signature matches.
    implementation->AddRoutineImplementation("Single", "Double", "double");
    implementation->AddRoutineImplementation("Single", "Integer", "integer");
    unit->AttachImplementation(std::move(implementation));
    EXPECT_EQ(unit->FindRoutineGroup("Single")->GetRoutine(0)->Body, "integer");
}

TEST(OPascalImplementation, ReleasingWithoutImplementationEmptiesTheBodies) {
    std::unique_ptr<TOPascal_Unit> unit = UnitWithOverloads();
    // Bodies are set by hand here, with nothing attached, so releasing has to walk the unit's own
    // routines and methods, not the entries of an implementation.
    unit->FindRoutineGroup("Single")->GetRoutine(0)->Body = "x";
    unit->FindMethod("TA", "Go", "", true)->Body = "y";
    unit->ReleaseImplementation();
    EXPECT_EQ(unit->FindRoutineGroup("Single")->GetRoutine(0)->Body, "");
    EXPECT_EQ(unit->FindMethod("TA", "Go", "", true)->Body, "");
    EXPECT_THROW(unit->AttachImplementation(nullptr), EAssertionFailed);
}

// ---------------------------------------------------------------- tags

class RecordingCompleter : public TInterfacedObject, public IqsSeeTagCompleter {
public:
    std::string Complete(const std::string& text) override {
        calls.push_back("complete " + text);
        return text + "+";
    }
    void SetContextText(const std::string& text) override { calls.push_back("context " + text); }
    void SetCurrentTypeName(const std::string& name) override { calls.push_back("type " + name); }
    void SetCurrentTypeIsInterface(bool value) override { calls.push_back(value ? "interfaces" : "classes"); }

    std::vector<std::string> calls;
};

TEST(OPascalTags, VisitingGoesThroughClassesThenInterfaces) {
    TOPascal_Unit unit;
    unit.Name = "U";
    AddTag(unit, T::Summary, "unit tag");
    TOPascal_Class* a = unit.AddClass("TA", NewClass("TA"));
    AddTag(*a, T::Summary, "class");
    AddTag(*a, T::SeeAlso, "see");
    // An empty tag text is passed over: the expected calls have one "complete see" and nothing for
    // this tag.
    AddTag(*a, T::SeeAlso, "");
    AddTag(*a->AddProperty(Property("P", V::Public)), T::Desc, "property");
    TOPascal_Method* m = a->AddMethod("M", Method(V::Public));
    AddTag(*m, T::Desc, "method");
    // Builds tags for the group as well, yet the method's text must be completed just once; a
    // second pass would turn it into "method++".
    a->FindMethodGroup("M")->BuildGroupDocTags();
    AddTag(*a->AddEvent(Property<TOPascal_Event>("E", V::Public)), T::Desc, "event");
    AddTag(*unit.AddInterface("IA", NewInterface("IA")), T::Summary, "interface");
    AddTag(*unit.AddConstant("C", "", nullptr), T::Summary, "constant");
    unit.AddRoutine("R", Routine(TOPascal_RoutineKind::Procedure, "", ""));
    AddTag(*unit.GetRoutineGroup(0)->GetRoutine(0), T::Summary, "routine");

    IntfPtr<RecordingCompleter> completer(new RecordingCompleter);
    unit.VisitDocTags(*completer);
    // The context and the type name come before the texts they apply to. Within a class its own
    // tags go first, then those of properties, methods and events. The tags of the unit, the
    // constant and the routine do not appear, as visiting covers only classes and interfaces with
    // their members.
    EXPECT_EQ(completer->calls, (std::vector<std::string>{
                                    "context U", "classes", "type TA", "complete class", "complete see",
                                    "complete property", "complete method", "complete event", "interfaces",
                                    "type IA", "complete interface"}));
    EXPECT_EQ(a->DocTags()->GetFirstTag(T::SeeAlso)->Content, "see+");
    EXPECT_EQ(m->DocTags()->GetFirstTag(T::Desc)->Content, "method+");
    EXPECT_EQ(unit.DocTags()->GetFirstTag(T::Summary)->Content, "unit tag");
}

TEST(OPascalTags, TagsAnywhereBelowAnObject) {
    TOPascal_Unit unit;
    TOPascal_Class* a = unit.AddClass("TA", NewClass("TA"));
    TOPascal_Method* m = a->AddMethod("M", Method(V::Public));
    EXPECT_FALSE(unit.HasTagInTree(T::Bug));
    AddTag(*m, T::Bug, "b");
    EXPECT_TRUE(unit.HasTagInTree(T::Bug));
    EXPECT_TRUE(a->HasTagInTree(T::Bug));
    EXPECT_FALSE(a->HasTagInTree(T::Todo));
    unit.AddResourceString("S", "", Tags({{T::Todo, "", "t"}}));
    EXPECT_TRUE(unit.HasTagInTree(T::Todo));
}

// A unit-doc item with named sub-items and overload items keyed by params.
class FakeUnitDocItem : public UnitDocItem {
public:
    explicit FakeUnitDocItem(std::string summary, std::string params = {})
        : summary_(std::move(summary)), params(std::move(params)) {}

    std::unique_ptr<TJavaDocTags> TakeTags() override {
        if (taken_) return nullptr;
        taken_ = true;
        return Tags({{T::Summary, "", summary_}});
    }
    UnitDocItem* FindItem(UnitDocItemList list, std::string_view name) override {
        auto found = items.find({list, AnsiUpperCase(name)});
        return found == items.end() ? nullptr : found->second.get();
    }
    int OverloadItemCount() const override { return static_cast<int>(overloads.size()); }
    UnitDocItem* GetOverloadItem(int index) override { return overloads[static_cast<size_t>(index)].get(); }
    // Without byParams the first overload is returned whatever the text, which serves as the
    // fallback for a lone method; with it, only an equal text, case ignored, finds an item.
    UnitDocItem* FindOverloadItem(std::string_view text, bool byParams) override {
        if (overloads.empty()) return nullptr;
        if (!byParams) return overloads[0].get();
        for (auto& item : overloads)
            if (AnsiSameText(item->params, text)) return item.get();
        return nullptr;
    }

    // Items are held by unique_ptr, so returned references stay valid while the containers grow.
    // Adding the same name to the same list again replaces the item, and references to the old one
    // are then invalid.
    FakeUnitDocItem& Add(UnitDocItemList list, const std::string& name, std::string summary) {
        auto& item = items[{list, AnsiUpperCase(name)}];
        item = std::make_unique<FakeUnitDocItem>(std::move(summary));
        return *item;
    }
    FakeUnitDocItem& AddOverload(std::string summary, std::string itemParams) {
        overloads.push_back(std::make_unique<FakeUnitDocItem>(std::move(summary), std::move(itemParams)));
        return *overloads.back();
    }

    std::map<std::pair<UnitDocItemList, std::string>, std::unique_ptr<FakeUnitDocItem>> items;
    std::vector<std::unique_ptr<FakeUnitDocItem>> overloads;

private:
    std::string summary_;
    bool taken_ = false;

public:
    std::string params;
};

// The result "-" covers both an object with no tag list and a list without a summary, so tests can
// compare plain strings with no null checks.
std::string SummaryOf(const TqsDocumentedPersistentObject& object) {
    const TJavaDocTags* tags = object.DocTags();
    const TJavaDocTag* summary = tags ? tags->GetFirstTag(T::Summary) : nullptr;
    return summary ? summary->Content : "-";
}

TEST(OPascalTags, UnitDocTagsGoToTheObjectsOfTheSameName) {
    TOPascal_Unit unit;
    TOPascal_Class* a = unit.AddClass("TA", NewClass("TA"));
    TOPascal_Property* p = a->AddProperty(Property("Size", V::Public));
    TOPascal_Event* e = a->AddEvent(Property<TOPascal_Event>("OnGo", V::Public));
    TOPascal_Method* single = a->AddMethod("Go", Method(V::Public, "X: Integer", "Integer"));
    single->IsOverload = true;
    TOPascal_Interface* i = unit.AddInterface("IA", NewInterface("IA"));
    TOPascal_Constant* c = unit.AddConstant("C", "", nullptr);
    TOPascal_OtherType* t = unit.AddOtherType("TR", "", 0, nullptr);
    TOPascal_VariableDeclaration* v = unit.AddVariable("V", "", nullptr);
    TOPascal_ResourceString* s = unit.AddResourceString("S", "", nullptr);
    TOPascal_EventType* et = unit.AddEventType(EventType("TEv", ""));
    unit.AddRoutine("R", Routine(TOPascal_RoutineKind::Procedure, "A: Integer", "Integer"))->IsOverload = true;
    unit.AddRoutine("R", Routine(TOPascal_RoutineKind::Procedure, "A: string", "string"))->IsOverload = true;
    TOPascal_RoutineGroup* r = unit.GetRoutineGroup(0);

    FakeUnitDocItem doc("unit");
    FakeUnitDocItem& classItem = doc.Add(UnitDocItemList::Classes, "ta", "class");
    classItem.Add(UnitDocItemList::Properties, "SIZE", "property");
    classItem.Add(UnitDocItemList::Events, "OnGo", "event");
    FakeUnitDocItem& goItem = classItem.Add(UnitDocItemList::MethodGroups, "Go", "group");
    goItem.AddOverload("first go", "String");
    goItem.AddOverload("second go", "Double");
    doc.Add(UnitDocItemList::Interfaces, "IA", "interface");
    doc.Add(UnitDocItemList::Constants, "C", "constant");
    doc.Add(UnitDocItemList::Types, "TR", "type");
    doc.Add(UnitDocItemList::Variables, "V", "variable");
    doc.Add(UnitDocItemList::ResourceStrings, "S", "resource string");
    doc.Add(UnitDocItemList::Types, "TEv", "event type");
    FakeUnitDocItem& routineItem = doc.Add(UnitDocItemList::RoutineGroups, "R", "routines");
    // Items are matched by signature, "Integer", not by the parameter text "A: Integer". The
    // second routine, with "string", finds no item and, being one of two overloads, gets no
    // fallback either, so it stays without tags.
    routineItem.AddOverload("integer routine", "Integer");
    routineItem.AddOverload("double routine", "Double");

    unit.TakeUnitDocTags(&doc);
    EXPECT_EQ(SummaryOf(unit), "unit");
    EXPECT_EQ(SummaryOf(*a), "class");
    EXPECT_EQ(SummaryOf(*p), "property");
    EXPECT_EQ(SummaryOf(*e), "event");
    // One overload and no matching item: the first item's tags.
    EXPECT_EQ(SummaryOf(*single), "first go");
    EXPECT_EQ(SummaryOf(*i), "interface");
    EXPECT_EQ(SummaryOf(*c), "constant");
    EXPECT_EQ(SummaryOf(*t), "type");
    EXPECT_EQ(SummaryOf(*v), "variable");
    EXPECT_EQ(SummaryOf(*s), "resource string");
    // The event type stays without tags although "TEv" is among the Types items; TR, the other
    // type here, does take its tags from that list.
    EXPECT_EQ(SummaryOf(*et), "-");
    EXPECT_EQ(SummaryOf(*r->GetRoutine(0)), "integer routine");
    EXPECT_EQ(SummaryOf(*r->GetRoutine(1)), "-");

    FakeUnitDocItem again("again");
    EXPECT_THROW(c->TakeUnitDocTags(&again), EAssertionFailed);
    EXPECT_THROW(unit.AddVariable("W", "", nullptr)->TakeUnitDocTags(nullptr), EAssertionFailed);
}

// ---------------------------------------------------------------- references and overload information

TEST(OPascalUnitReferences, ReferencesAreSortedAndKeepTheirNames) {
    TOPascal_Unit used;
    used.Name = "Math";
    TOPascal_UnitReferences references;
    references.Add("SysUtils", nullptr);
    // With a unit given, the reference takes the name "Math" from it and the name passed in is not
    // used; sorting goes by the unit's name as well. The unit is declared before the references,
    // so it is destroyed after them.
    TOPascal_UnitReference* math = references.Add("ignored", &used);
    references.Add("classes", nullptr);
    EXPECT_EQ(Names(references.Count(), [&](int i) { return references.GetReference(i)->GetUnitName(); }),
              "classes Math SysUtils");
    // Setting the name is allowed when it equals the unit's exactly; "MATH" differs in case alone
    // and raises.
    math->SetName("Math");
    try {
        math->SetName("MATH");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error: \"cached\" name differs from object's name.\r\n\r\n"
                               "Context: TOPascal_UnitReference.SetName\r\n\r\n"
                               "Please notice support if this message is unexpected.");
    }
    TOPascal_UnitReference* sysUtils = references.GetReference(2);
    sysUtils->SetName("SysUtils2");
    EXPECT_EQ(sysUtils->GetUnitName(), "SysUtils2");
    // A reference without a unit can be renamed freely, but attaching a unit drops the reference's
    // own name: once the unit is removed again, the name is empty, not "SysUtils2".
    sysUtils->SetUnit(&used);
    sysUtils->SetUnit(nullptr);
    EXPECT_EQ(sysUtils->GetUnitName(), "");
}

TEST(OPascalOverloadInfo, CountsTheOverloadsOfTheUnitBeingParsed) {
    TOPascal_Unit unit;
    TOPascal_Class* a = unit.AddClass("TA", NewClass("TA"));
    a->AddMethod("Go", Method(V::Public, "", "A"));
    a->AddMethod("Go", Method(V::Public, "", "B"));
    a->AddMethod("Stop", Method(V::Public));
    unit.AddInterface("IA", NewInterface("IA"))->AddMethod("Go", Method(V::Public));
    unit.AddRoutine("R", Routine(TOPascal_RoutineKind::Procedure, "", "A"));
    unit.AddRoutine("R", Routine(TOPascal_RoutineKind::Procedure, "", "B"));
    unit.AddRoutine("S", Routine(TOPascal_RoutineKind::Procedure, "", ""));

    IntfPtr<IqsMethodIsOverloadedInfoprovider> info(new TqsMethodIsOverloadedInfoprovider(&unit));
    EXPECT_TRUE(info->IsMethodOverloaded("TA", "go", true));
    EXPECT_FALSE(info->IsMethodOverloaded("TA", "Stop", true));
    EXPECT_FALSE(info->IsMethodOverloaded("IA", "Go", false));
    // The last argument matters as much as the names: "Go" of "TA" is overloaded when asked with
    // true, and with false no overload is found.
    EXPECT_FALSE(info->IsMethodOverloaded("TA", "Go", false));
    EXPECT_TRUE(info->IsRoutineOverloaded("r"));
    EXPECT_FALSE(info->IsRoutineOverloaded("S"));
    EXPECT_TRUE(info->GetConnected());
    try {
        // Only disconnecting is a legal call, so true raises. After SetConnected(false) the
        // provider no longer answers from the unit: "Go" of "TA", overloaded a moment ago, is
        // reported as not overloaded.
        info->SetConnected(true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error: Called with value=True. This doesn't make sense.\r\n\r\n"
                               "Context: TqsMethodIsOverloadedInfoproviderSetConnected\r\n\r\n"
                               "Please notice support if this message is unexpected.");
    }
    info->SetConnected(false);
    EXPECT_FALSE(info->GetConnected());
    EXPECT_FALSE(info->IsMethodOverloaded("TA", "Go", true));
    EXPECT_THROW(TqsMethodIsOverloadedInfoprovider(nullptr), EAssertionFailed);
}

}  // namespace
