/*
 * Exercises classes, interfaces, overload groups and properties of the semantic model on objects
 * built and linked by hand. Members come unattached from the support helpers, pass to an owning
 * group, class or unit, and are then changed through the raw pointers returned by the add calls.
 * Links between classes are plain pointers to other objects of the test, which must outlive the
 * checks. Results are mostly compared as short texts made by Describe and Names. The cycle tests
 * put a RecordingLogger in place first, because the number and order of warnings belong to the
 * expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/info_byte_wrappers.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

using T = TJavaDocTagType;
using V = TOPascal_Visibility;

// Keeps the texts of user warnings in the order they arrive and drops entries of other kinds, so
// unrelated log output cannot upset an exact comparison. A test declares it before the LoggerScope
// that refers to it, so that the scope ends first.
class RecordingLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

// Lists the single tags first and the grouped ones after them, so the text does not follow the
// order of adding: Summary, SeeAlso, Example, Desc comes out as Summary, Desc, SeeAlso, Example. A
// null list gives "(none)", which differs from the empty text of an empty list.
std::string Describe(const TJavaDocTags* tags) {
    if (!tags) return "(none)";
    std::string result;
    auto line = [&](const TJavaDocTag& tag) { result += JavaDocTagTypeName(tag.TagType) + "=" + tag.Content + ";"; };
    for (int i = 0; i < tags->SingleTagCount(); ++i) line(*tags->GetSingleTag(i));
    for (int i = 0; i < tags->GroupCount(); ++i)
        for (int j = 0; j < tags->GetGroup(i)->Count(); ++j) line(*tags->GetGroup(i)->GetTag(j));
    return result;
}

// Joins the names with spaces and marks entries that carry no object. This shows whether an
// ancestor was reached through a link or is known by name only.
std::string Names(const TStringList& list) {
    std::string result;
    for (int i = 0; i < list.Count(); ++i)
        result += (i ? " " : "") + list[i] + (list.Objects(i) ? "" : "(unlinked)");
    return result;
}

// ---------------------------------------------------------------- groups

TEST(OPascalGroups, SeveralOverloadsGiveTheFirstSummaryAndEverySeeAlsoAndExample) {
    TOPascal_MethodGroup group;
    TOPascal_Method* first = group.AddMethod(Method(V::Public, "A: Integer", "Integer"));
    // An overload without any tags sits between the tagged ones, so gathering has to get past a
    // missing list.
    group.AddMethod(Method(V::Public, "", "untagged"));
    TOPascal_Method* third = group.AddMethod(Method(V::Public, "A: string", "string"));
    AddTag(*first, T::Summary, "first summary");
    AddTag(*first, T::SeeAlso, "see 1");
    AddTag(*first, T::Example, "example 1");
    AddTag(*first, T::Desc, "not gathered");
    AddTag(*third, T::Summary, "third summary");
    AddTag(*third, T::Example, "example 3");
    AddTag(*third, T::SeeAlso, "see 3");
    // The group gets the first summary it meets and every see-also and example, in overload order
    // within each type. The third overload adds its example before its see-also, yet the result
    // keeps the see-also tags together ahead of the examples. Descriptions stay with their
    // overload.
    group.BuildGroupDocTags();
    EXPECT_EQ(Describe(group.DocTags()), "ttSummary=first summary;ttSeeAlso=see 1;ttSeeAlso=see 3;"
                                         "ttExample=example 1;ttExample=example 3;");
    // The overload still has all its own tags afterwards, so gathering leaves its list complete.
    EXPECT_EQ(Describe(first->DocTags()), "ttSummary=first summary;ttDesc=not gathered;ttSeeAlso=see 1;"
                                          "ttExample=example 1;");
    // Group tags may be built only once; a second call fails an assertion instead of gathering
    // everything again.
    EXPECT_THROW(group.BuildGroupDocTags(), EAssertionFailed);
}

TEST(OPascalGroups, OneOverloadSharesItsTagsWithoutGivingThemAway) {
    auto group = std::make_unique<TOPascal_RoutineGroup>();
    TOPascal_Routine* routine = group->AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", ""));
    AddTag(*routine, T::Summary, "own");
    group->BuildGroupDocTags();
    // With one overload the two pointers are equal: the group refers to the overload's list and
    // makes none of its own. The list thus has one owner, the overload, and must not be freed by
    // the group as well.
    EXPECT_EQ(group->DocTags(), routine->DocTags());
    EXPECT_THROW(group->BuildGroupDocTags(), EAssertionFailed);
    // The overload's list may be replaced; the group follows it.
    routine->SetDocTags(Tags({{T::Summary, "", "replaced"}}));
    EXPECT_EQ(Describe(group->DocTags()), "ttSummary=replaced;");
    group.reset();  // frees the overload and its tags once

    TOPascal_RoutineGroup untagged;
    TOPascal_Routine* bare = untagged.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", ""));
    untagged.BuildGroupDocTags();
    EXPECT_EQ(untagged.DocTags(), nullptr);
    EXPECT_THROW(untagged.BuildGroupDocTags(), EAssertionFailed);
    // Asking the group for a list creates it on its single overload, so tags added through either
    // of them end up in the same place.
    TJavaDocTags* created = untagged.GetOrCreateDocTags();
    EXPECT_EQ(created, bare->DocTags());

    TOPascal_RoutineGroup empty;
    EXPECT_THROW(empty.BuildGroupDocTags(), EAssertionFailed);
}

// The text may be either a signature or a parameter list, and both are compared without regard to
// case and white space. "constS:String;N:integer" therefore finds the overload declared with a
// line break between its parameters.
TEST(OPascalGroups, FindOverload) {
    TOPascal_RoutineGroup single;
    TOPascal_Routine* only = single.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "A: Integer", "Integer"));
    TOPascal_RoutineGroup pair;
    TOPascal_Routine* first = pair.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "A: Integer", "Integer"));
    TOPascal_Routine* second =
        pair.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "const S: string;\r\n  N: Integer", "string@Integer"));
    struct Case {
        TOPascal_RoutineGroup* group;
        const char* text;
        // When set, a lone overload is accepted whatever the text says, so "Double" finds the
        // Integer overload. It has no such effect on a group of two, where "string" finds nothing.
        bool allowSingle;
        TOPascal_RoutineOrMethod* expected;
    };
    const std::vector<Case> cases = {
        {&single, "Double", true, only},
        {&single, "Double", false, nullptr},
        {&single, "INTEGER", false, only},
        {&single, "a:integer", false, only},
        {&pair, "STRING@integer", true, second},
        {&pair, "constS:String;N:integer", false, second},
        {&pair, "Integer", true, first},
        {&pair, "string", true, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.group->FindOverload(c.text, c.allowSingle), c.expected) << c.text;
}

TEST(OPascalGroups, AccessorsCheckTheOverloadClass) {
    TOPascal_RoutineGroup routines;
    routines.Name = "Run";
    try {
        // An empty group raises an internal error that names the group and the accessor. FAIL
        // leaves the test at once and is reached only if the call does not throw.
        routines.GetFirstRoutine();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error: No routines in routineGroup: Run\r\n\r\n"
                               "Context: TOPascal_RoutineGroup.GetFirstRoutine\r\n\r\n"
                               "Please notice support if this message is unexpected.");
    }
    TOPascal_MethodGroup methods;
    methods.Name = "Go";
    try {
        methods.GetFirstMethod();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error: No methods in methodGroup: Go\r\n\r\n"
                               "Context: TOPascal_MethodGroup.GetFirstMethod\r\n\r\n"
                               "Please notice support if this message is unexpected.");
    }
    routines.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", ""));
    EXPECT_EQ(routines.GetFirstRoutine(), routines.GetRoutine(0));
    try {
        // Routine groups and method groups share the accessors of both kinds, so asking for the
        // wrong kind compiles and is caught only at run time by the checked cast.
        routines.GetMethod(0);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast");
    }
    EXPECT_THROW(routines.AddRoutine(nullptr), EAssertionFailed);
    // The routine's group belongs to no unit here, so there is no unit name to give and the
    // assertion fails.
    EXPECT_THROW(routines.GetRoutine(0)->GetUnitName(), EAssertionFailed);
}

TEST(OPascalGroups, HiddenWhenEveryOverloadIsHidden) {
    TOPascal_RoutineGroup empty;
    // No overload means nothing is hidden, so an empty group counts as visible although a plain
    // "all are hidden" loop would say otherwise.
    EXPECT_FALSE(empty.IsHidden());
    TOPascal_RoutineGroup group;
    AddTag(*group.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", "A")), T::Hide, "");
    TOPascal_Routine* second = group.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", "B"));
    AddTag(*second, T::Hide, "");
    EXPECT_TRUE(group.IsHidden());
    EXPECT_FALSE(group.IsIncluded());
    TOPascal_RoutineGroup mixed;
    AddTag(*mixed.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", "A")), T::Hide, "");
    // One overload without the hide tag is enough to keep the whole group visible.
    mixed.AddRoutine(Routine(TOPascal_RoutineKind::Procedure, "", "B"));
    EXPECT_FALSE(mixed.IsHidden());
}

TEST(OPascalGroups, BindingsAndTheMethodInfoByte) {
    struct Case {
        const char* name;
        std::vector<std::pair<TOPascal_Binding, bool>> overloads;  // binding, abstract
        // Runs in parallel with overloads and is read by the same index, so each case needs as
        // many visibilities as overloads.
        std::vector<V> visibilities;
        int infoByte;
    };
    using B = TOPascal_Binding;
    const std::vector<Case> cases = {
        {"empty", {}, {}, 0x20},
        {"virtual and static", {{B::Virtual, false}, {B::Static, false}}, {V::Protected, V::Public}, 0x0A},
        {"abstract virtual", {{B::Virtual, true}}, {V::Published}, 0x2B},
        {"override", {{B::Override, false}}, {V::Public}, 0x06},
        {"dynamic", {{B::Dynamic, false}}, {V::Automated}, 0x12},
        {"message", {{B::Message, false}}, {V::Private}, 0x40},
    };
    for (const Case& c : cases) {
        TOPascal_MethodGroup group;
        for (size_t i = 0; i < c.overloads.size(); ++i) {
            // The index serves as signature, which gives every overload of the group a different
            // one.
            auto method = Method(c.visibilities[i], "", std::to_string(i), c.overloads[i].first);
            method->IsAbstract = c.overloads[i].second;
            group.AddMethod(std::move(method));
        }
        TQ4R_MethodInfoByteWrapper wrapper;
        // Starting with all bits set shows that FillInfoByte also clears the bits that do not
        // apply; a fill that only set bits would leave 0xFF in every case.
        wrapper.Byte = 0xFF;
        group.FillInfoByte(wrapper);
        EXPECT_EQ(wrapper.Byte, c.infoByte) << c.name;
    }
    // One virtual overload makes the whole group virtual, even next to a static one. The group's
    // visibility is that of its most visible overload, here Public, so asking for at least Public
    // succeeds and for at least Published fails. Asking with a set needs just one overload whose
    // visibility is in it, here the Protected one.
    TOPascal_MethodGroup group;
    group.AddMethod(Method(V::Protected, "", "A", B::Virtual));
    group.AddMethod(Method(V::Public, "", "B"));
    EXPECT_TRUE(group.IsVirtual());
    EXPECT_FALSE(group.IsAbstract());
    EXPECT_FALSE(group.IsOverride());
    EXPECT_EQ(group.MaxVisibility(), V::Public);
    EXPECT_TRUE(group.HasMethodWithVisibility({V::Private, V::Protected}));
    EXPECT_FALSE(group.HasMethodWithVisibility({V::Published}));
    EXPECT_TRUE(group.HasMethodAtLeastVisible(V::Public));
    EXPECT_FALSE(group.HasMethodAtLeastVisible(V::Published));
}

TEST(OPascalRoutines, KindAndVisibilityTexts) {
    EXPECT_EQ(GetRoutineKindText(0), "function");
    EXPECT_EQ(GetRoutineKindText(3), "destructor");
    // The high bit does not get in the way of the look-up: 0x86 here and 0x84 below still give a
    // text, while the plain values 7 and 5 are out of range and fail the assertion.
    EXPECT_EQ(GetRoutineKindText(0x86), "class constructor");
    EXPECT_THROW(GetRoutineKindText(7), EAssertionFailed);
    EXPECT_EQ(GetVisibilityText(1), "Protected");
    EXPECT_EQ(GetVisibilityText(0x84), "Automated");
    EXPECT_THROW(GetVisibilityText(5), EAssertionFailed);
}

TEST(OPascalRoutines, MarkDeprecatedAddsOneTag) {
    TOPascal_Routine routine;
    routine.MarkDeprecated();
    // The repeated call must find the tag already there, so marking can be done from several
    // places without piling up tags.
    routine.MarkDeprecated();
    EXPECT_EQ(Describe(routine.DocTags()), "ttDeprecated=;");
}

// ---------------------------------------------------------------- properties

TEST(OPascalProperties, DeclarationTexts) {
    // Every case starts from a fresh property named Count and fills in only what it needs; a
    // specifier left empty must vanish from the text together with its keyword.
    struct Case {
        std::function<void(TOPascal_Property&)> fill;
        const char* declaration;
    };
    const std::vector<Case> cases = {
        {[](TOPascal_Property& p) {
             p.PropertyType = "Integer";
             p.ReadSpecifier = "FCount";
         },
         "Property Count: Integer Read FCount;"},
        {[](TOPascal_Property&) {}, "Property Count;"},
        {[](TOPascal_Property& p) {
             p.IndexParameters = "Index: Integer";
             p.PropertyType = "TItem";
             p.IndexSpecifier = "3";
             p.ReadSpecifier = "GetItem";
             p.WriteSpecifier = "SetItem";
             p.StoredSpecifier = "False";
             // For a default array property the declaration ends in a bare "Default" and this
             // value does not appear, since the same keyword cannot carry both meanings.
             p.DefaultValue = "ignored";
             p.IsDefaultArrayProperty = true;
         },
         "Property Count[Index: Integer]: TItem Index 3 Read GetItem Write SetItem Stored False Default;"},
        {[](TOPascal_Property& p) {
             p.DefaultValue = "0";
             p.ImplementsList = "IA,IB";
         },
         "Property Count Default 0 Implements IA,IB;"},
    };
    for (const Case& c : cases) {
        TOPascal_Property property;
        property.Name = "Count";
        c.fill(property);
        EXPECT_EQ(property.GetDeclaration(), c.declaration);
    }
    // Events are declared with the word Property too, and the visibility goes on a line of its own
    // in front.
    TOPascal_Event event;
    event.Name = "OnClick";
    event.Visibility = V::Published;
    EXPECT_EQ(event.GetVisibilityAndDeclaration(), "Published\r\nProperty OnClick;");
}

// Specifiers the redeclaration leaves empty come from the ancestor, while its own SetOwnCaption
// stays. The inherited default value "''" is not seen in the text because the default array flag
// is inherited as well and takes its place. Visibility is not inherited: the property remains
// Published below a Public ancestor.
TEST(OPascalProperties, RedeclarationInheritsWhatItLeavesEmpty) {
    auto ancestor = Property("Caption", V::Public, "string", "FCaption", "SetCaption");
    ancestor->IndexParameters = "I: Integer";
    ancestor->StoredSpecifier = "IsStored";
    ancestor->DefaultValue = "''";
    ancestor->IndexSpecifier = "1";
    ancestor->ImplementsList = "IA";
    ancestor->IsDefaultArrayProperty = true;
    ancestor->NoDefault = true;
    auto property = Property("Caption", V::Published, "", "", "SetOwnCaption");
    property->IsRedeclaration = true;
    property->InheritSpecifiers(*ancestor);
    EXPECT_EQ(property->GetDeclaration(),
              "Property Caption[I: Integer]: string Index 1 Read FCaption Write SetOwnCaption Stored IsStored Default "
              "Implements IA;");
    EXPECT_TRUE(property->NoDefault);
    EXPECT_EQ(property->Visibility, V::Published);
}

TEST(OPascalProperties, InfoByte) {
    struct Case {
        const char* name;
        std::function<void(TOPascal_Property&)> fill;
        int infoByte;
    };
    const std::vector<Case> cases = {
        {"private, nothing", [](TOPascal_Property&) {}, 0x00},
        {"automated read-only",
         [](TOPascal_Property& p) {
             p.Visibility = V::Automated;
             p.PropertyType = "Integer";
             p.ReadSpecifier = "F";
         },
         0x4A},
        {"published read-write",
         [](TOPascal_Property& p) {
             p.Visibility = V::Published;
             p.PropertyType = "Integer";
             p.ReadSpecifier = "F";
             p.WriteSpecifier = "F";
         },
         0x1B},
        {"protected redeclaration default array",
         [](TOPascal_Property& p) {
             p.Visibility = V::Protected;
             p.IsRedeclaration = true;
             p.IsDefaultArrayProperty = true;
         },
         0x25},
    };
    for (const Case& c : cases) {
        TOPascal_Property property;
        c.fill(property);
        TQ4R_PropertyInfoByteWrapper wrapper;
        // A bit is set beforehand that none of the cases expects, so the test fails if the fill
        // merely adds to the old value. The case without any specifiers has to bring it down to
        // 0x00.
        wrapper.Byte = 0x80;
        property.FillInfoByte(wrapper);
        EXPECT_EQ(wrapper.Byte, c.infoByte) << c.name;
    }
}

TEST(OPascalProperties, TrivialCalculatorCountsAutomatedAbovePublished) {
    TOPascal_Class owner;
    TOPascal_Property* automated = owner.AddProperty(Property("A", V::Automated));
    TOPascal_Property* isPublic = owner.AddProperty(Property("B", V::Public));
    TOPascal_Event* hidden = owner.AddEvent(Property<TOPascal_Event>("OnC", V::Published));
    AddTag(*hidden, T::Hide, "");
    TOPascal_Method* method = owner.AddMethod("M", Method(V::Published));
    owner.AddMethod("M", Method(V::Private, "", "X"));
    // Published is the threshold. The automated property passes because Automated ranks above
    // Published, the public one falls below it, and the hide tag keeps out the event in spite of
    // its visibility.
    IntfPtr<IQ4RIncludeCalculator> calculator(new TQ4RTrivialIncludeCalculator(V::Published));
    EXPECT_TRUE(calculator->IncludeProperty(automated));
    EXPECT_FALSE(calculator->IncludeProperty(isPublic));
    EXPECT_FALSE(calculator->IncludeEvent(hidden));
    EXPECT_TRUE(calculator->IncludeMethod(method));
    // The group is included because of its one published overload, though the private overload in
    // it is refused on the next line.
    EXPECT_TRUE(calculator->IncludeMethodGroup(owner.FindMethodGroup("M")));
    EXPECT_FALSE(calculator->IncludeMethod(owner.FindMethodGroup("M")->GetMethod(1)));
    EXPECT_THROW(calculator->IncludeProperty(nullptr), EAssertionFailed);
    // A hidden class hides its members too: this property would pass by its own visibility and
    // carries no hide tag.
    TOPascal_Class hiddenOwner;
    AddTag(hiddenOwner, T::Hide, "");
    EXPECT_FALSE(calculator->IncludeProperty(hiddenOwner.AddProperty(Property("A", V::Automated))));
    // This calculator ignores hide tags and accepts the very event the trivial one refused.
    IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
    EXPECT_TRUE(everything->IncludeEvent(hidden));
}

// ---------------------------------------------------------------- classes and ancestors

struct Hierarchy {
    // TC -> TB -> TA -> "TObject" (not linked)
    Hierarchy() {
        // TA keeps the ancestor name a new class starts with, "TObject", but gets no link. Walks
        // up from here thus end at a name without an object.
        a.Name = "TA";
        b.Name = "TB";
        c.Name = "TC";
        b.AncestorName = "TA";
        c.AncestorName = "TB";
        b.Ancestor = &a;
        c.Ancestor = &b;
    }
    // The links point at these members, so a Hierarchy must not be copied; the links of the copy
    // would still lead into the first one.
    TOPascal_Class a, b, c;
};

// The walk follows the Ancestor links and finally adds the declared name of the last class as an
// entry without an object. Once that name is cleared, the list ends with the last linked class.
TEST(OPascalClasses, AncestorsNearestFirstEndingWithTheUnlinkedName) {
    Hierarchy h;
    TStringList list;
    h.c.GetAncestors(&list);
    EXPECT_EQ(Names(list), "TB TA TObject(unlinked)");
    h.a.AncestorName.clear();
    TStringList toRoot;
    h.c.GetAncestors(&toRoot);
    EXPECT_EQ(Names(toRoot), "TB TA");
    EXPECT_THROW(h.c.GetAncestors(nullptr), EAssertionFailed);
}

TEST(OPascalClasses, AncestorNamesFollowTheLinksThenTheDeclaredName) {
    Hierarchy h;
    TStringList names;
    h.c.CollectAncestorNames(&names);
    EXPECT_EQ(names.Text(), "TB\r\nTA\r\nTObject\r\n");
    // Only names are collected here, so even the linked TB has no object in this list, unlike in
    // the list GetAncestors fills.
    EXPECT_EQ(names.Objects(0), nullptr);
    // Without a linked ancestor only the declared name is added, and nothing
    // when there is none.
    h.b.Ancestor = nullptr;
    TStringList fromB;
    h.b.CollectAncestorNames(&fromB);
    EXPECT_EQ(fromB.Text(), "TA\r\n");
    h.a.AncestorName.clear();
    TStringList fromA;
    h.a.CollectAncestorNames(&fromA);
    EXPECT_EQ(fromA.Count(), 0);
}

TEST(OPascalClasses, CollectingWithAncestorsListsAnOverriddenMethodOnce) {
    Hierarchy h;
    h.a.AddMethod("Paint", Method(V::Public, "", "", TOPascal_Binding::Virtual));
    h.a.AddMethod("Free", Method(V::Public));
    h.a.AddMethod("Secret", Method(V::Private));
    h.c.AddMethod("Paint", Method(V::Public, "", "", TOPascal_Binding::Override));
    IntfPtr<IQ4RIncludeCalculator> calculator(new TQ4RTrivialIncludeCalculator(V::Public));

    TStringList once;
    // Own groups come first, then those of TB and TA. The first flag drops a group whose name is
    // already listed, so TA's Paint gives way to the override in TC and two remain, Paint and
    // Free. Secret is private and is refused by the calculator.
    EXPECT_EQ(h.c.CollectMethodGroups(&once, calculator.get(), true, true), 2);
    EXPECT_EQ(Names(once), "Paint Free");
    EXPECT_EQ(once.Objects(0), h.c.FindMethodGroup("Paint"));
    TStringList all;
    // Without that flag both Paint groups are listed, which makes three. The last flag turns the
    // ancestors on, and without it below only TC's own Paint is left.
    EXPECT_EQ(h.c.CollectMethodGroups(&all, calculator.get(), false, true), 3);
    EXPECT_EQ(Names(all), "Paint Paint Free");
    TStringList own;
    EXPECT_EQ(h.c.CollectMethodGroups(&own, calculator.get(), false, false), 1);

    // TB declares no methods itself, so the answer depends wholly on whether ancestors are asked.
    EXPECT_FALSE(h.b.HasMethodsToDisplay(calculator.get(), false));
    EXPECT_TRUE(h.b.HasMethodsToDisplay(calculator.get(), true));
    EXPECT_FALSE(h.b.HasPropertiesToDisplay(calculator.get(), true));
    // Members added to TA now must be found from TC two levels down, as nothing is kept from the
    // earlier, negative answer.
    h.a.AddProperty(Property("Tag", V::Published));
    h.a.AddEvent(Property<TOPascal_Event>("OnX", V::Published));
    EXPECT_TRUE(h.c.HasPropertiesToDisplay(calculator.get(), true));
    EXPECT_TRUE(h.c.HasEventsToDisplay(calculator.get(), true));
    EXPECT_FALSE(h.c.HasEventsToDisplay(calculator.get(), false));
    TStringList properties;
    EXPECT_EQ(h.c.CollectProperties(&properties, calculator.get(), true, true), 1);
    TStringList events;
    EXPECT_EQ(h.c.CollectEvents(&events, calculator.get(), true, true), 1);
    EXPECT_THROW(h.c.CollectEvents(nullptr, calculator.get(), true, true), EAssertionFailed);
    EXPECT_THROW(h.c.HasEventsToDisplay(nullptr, true), EAssertionFailed);
}

TEST(OPascalClasses, MatchingMethodIsFoundInTheNearestAncestor) {
    Hierarchy h;
    TOPascal_Method* paint = h.a.AddMethod("Paint", Method(V::Public, "C: TCanvas", "TCanvas"));
    h.a.AddMethod("Paint", Method(V::Public, "", "other"));
    TOPascal_Method* bPaint = h.b.AddMethod("Paint", Method(V::Public, "X: Integer", "Integer"));
    TOPascal_Method* override = h.c.AddMethod("Paint", Method(V::Public, "C: TCanvas", "TCanvas"));
    EXPECT_EQ(h.c.FindMatchingMethod(override), override);
    EXPECT_EQ(h.b.FindMatchingMethod(override), bPaint);  // one overload matches any signature
    // With TB emptied the search goes on to TA. There are two overloads there, so the signature
    // "TCanvas" has to pick the right one.
    h.b.ReleaseMethodGroups();
    EXPECT_EQ(h.b.MethodGroupCount(), 0);
    EXPECT_EQ(h.b.FindMatchingMethod(override), paint);
    TOPascal_Method stray;
    TOPascal_MethodGroup strayGroup;
    strayGroup.Name = "Stray";
    // The name to look for comes from the method's group, so even a method outside any class needs
    // one. No class has a group named Stray, and the result is null.
    stray.Group = &strayGroup;
    EXPECT_EQ(h.c.FindMatchingMethod(&stray), nullptr);
    EXPECT_THROW(h.c.FindMatchingMethod(nullptr), EAssertionFailed);
}

TEST(OPascalClasses, AnAncestorCycleEndsTheWalkWithAWarning) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    Hierarchy h;
    // This closes the ring. TA still has "TObject" as its declared name, but a linked ancestor
    // takes precedence, so that name is missing from the list below.
    h.a.Ancestor = &h.c;  // TC -> TB -> TA -> TC
    TStringList list;
    h.c.GetAncestors(&list);
    EXPECT_EQ(Names(list), "TB TA");
    IntfPtr<IQ4RIncludeCalculator> calculator(new TQ4RIncludeCalculator_IncludeEverything);
    // Nothing is found, so the walk goes TB, TA, TC and gives the second warning on meeting TB
    // again.
    EXPECT_FALSE(h.b.HasPropertiesToDisplay(calculator.get(), true));
    h.c.AddProperty(Property("P", V::Public));
    TStringList collected;
    // The property of TC is collected before the ring closes, and the result stays valid. The walk
    // still runs on to TB and logs the third warning.
    EXPECT_EQ(h.b.CollectProperties(&collected, calculator.get(), false, true), 1);
    TOPascal_Method* lonely = h.b.AddMethod("Lonely", Method(V::Public));
    auto unrelated = std::make_unique<TOPascal_MethodGroup>();
    unrelated->Name = "Other";
    TOPascal_Method* other = unrelated->AddMethod(Method(V::Public));
    // Found in TB after TA and TC, before the walk is back at its start, so this call logs
    // nothing. The next one finds no group named Other, goes all the way round and gives the
    // fourth warning.
    EXPECT_EQ(h.a.FindMatchingMethod(lonely), lonely);
    EXPECT_EQ(h.a.FindMatchingMethod(other), nullptr);
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{
                                   "The ancestors of TC form a cycle at TC; the walk up the ancestors stops there.",
                                   "The ancestors of TB form a cycle at TB; the walk up the ancestors stops there.",
                                   "The ancestors of TB form a cycle at TB; the walk up the ancestors stops there.",
                                   "The ancestors of TA form a cycle at TA; the walk up the ancestors stops there."}));

    // Cleared so that the warning of the smallest cycle, a class that is its own ancestor, is
    // counted by itself. Such a class has no ancestors to list.
    logger.warnings.clear();
    TOPascal_Class self;
    self.Name = "TSelf";
    self.Ancestor = &self;
    TStringList selfList;
    self.GetAncestors(&selfList);
    EXPECT_EQ(selfList.Count(), 0);
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{
                                   "The ancestors of TSelf form a cycle at TSelf; the walk up the ancestors stops there."}));
}

TEST(OPascalClasses, AWalkByNameWithinAUnitStopsAtACycle) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    TOPascal_Unit unit;
    // TA, TB and TC form a ring by name, and TD hangs below it. Only the first pair spells out its
    // type; the others take theirs from it.
    for (auto [name, ancestor] : {std::pair{"TA", "TC"}, {"TB", "TA"}, {"TC", "TB"}, {"TD", "TC"}}) {
        auto c = std::make_unique<TOPascal_Class>();
        c->Name = name;
        c->AncestorName = ancestor;
        unit.AddClass(name, std::move(c));
    }
    auto i = std::make_unique<TOPascal_Interface>();
    i->Name = "IA";
    i->AncestorName = "IA";
    TOPascal_Interface* ia = unit.AddInterface("IA", std::move(i));

    std::string visited;
    // The test sets no Ancestor links; the function passed in finds each next ancestor by its name
    // in the unit. The walk starts in front of the first ancestor, so Next has to succeed before
    // Current is read.
    TOPascal_AncestorWalk walk(*unit.FindClass("TD"), AncestorInUnit);
    while (walk.Next()) visited += walk.Current().Name + " ";
    // TD is not part of the ring, so the walk never returns to its start. It has to remember every
    // class visited and stops when TC would come up a second time, which is why the warning names
    // both TD and TC.
    EXPECT_EQ(visited, "TC TB TA ");
    EXPECT_TRUE(walk.StoppedAtCycle());
    // Once stopped, the walk stays at its end, and asking again adds no further warning.
    EXPECT_FALSE(walk.Next());
    TOPascal_AncestorWalk interfaceWalk(*ia, AncestorInUnit);
    EXPECT_FALSE(interfaceWalk.Next());
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{
                                   "The ancestors of TD form a cycle at TC; the walk up the ancestors stops there.",
                                   "The ancestors of IA form a cycle at IA; the walk up the ancestors stops there."}));
}

TEST(OPascalClasses, LinksOfClassesAndInterfaces) {
    TOPascal_Class owner;
    owner.Name = "TA";
    EXPECT_EQ(owner.AncestorName, "TObject");
    EXPECT_EQ(TOPascal_Interface().AncestorName, "IUnknown");
    EXPECT_FALSE(owner.ImplementsInterfaces());
    owner.AddImplementedInterfaceName("IZ");
    owner.AddImplementedInterfaceName("IA");
    TOPascal_Interface ia;
    ia.Name = "IA";
    // The index refers to the order of adding, where IA is second. Sorting then moves IA to index
    // 0 together with its link, so links have to be set by index before SortLinks, or with the new
    // index after it.
    owner.LinkImplementedInterface(1, &ia);
    owner.SortLinks();
    EXPECT_EQ(owner.GetImplementedInterfaceName(0), "IA");
    EXPECT_EQ(owner.GetImplementedInterface(0), &ia);
    EXPECT_EQ(owner.GetImplementedInterface(1), nullptr);

    EXPECT_EQ(owner.SubclassCount(), 0);
    EXPECT_THROW(owner.GetSubclass(0), EAssertionFailed);
    TOPascal_Class sub, hidden;
    sub.Name = "TSub";
    hidden.Name = "THidden";
    AddTag(hidden, T::Hide, "");
    owner.AddSubclass(&sub);
    owner.AddSubclass(&hidden);
    owner.SortLinks();
    // Hidden subclasses remain in the list, and THidden sorts before TSub. Only
    // HasIncludedSubclasses looks at the hide tag, and it is satisfied by TSub.
    EXPECT_EQ(owner.GetSubclass(0), &hidden);
    EXPECT_TRUE(owner.HasIncludedSubclasses());
    EXPECT_THROW(owner.AddSubclass(nullptr), EAssertionFailed);

    EXPECT_FALSE(ia.HasImplementations());
    ia.AddImplementation(&sub);
    ia.AddImplementation(&owner);
    ia.SortLinks();
    EXPECT_EQ(ia.GetImplementation(0), &owner);
    EXPECT_EQ(ia.SubInterfaceCount(), 0);
    EXPECT_FALSE(ia.HasIncludedSubInterfaces());
    TOPascal_Interface ib;
    AddTag(ib, T::Hide, "");
    ia.AddSubInterface(&ib);
    EXPECT_EQ(ia.GetSubInterface(0), &ib);
    // The only sub-interface is hidden, so it is there to be read by index and yet none counts as
    // included.
    EXPECT_FALSE(ia.HasIncludedSubInterfaces());
}

TEST(OPascalClasses, MemberLookUps) {
    TOPascal_Class owner;
    TOPascal_Property* size = owner.AddProperty(Property("Size", V::Protected));
    TOPascal_Event* onSize = owner.AddEvent(Property<TOPascal_Event>("OnSize", V::Published));
    owner.AddMethod("Go", Method(V::Private));
    // Starts as true so that the next check proves the look-up sets it to false for a property,
    // and not just to true for an event.
    bool isEvent = true;
    EXPECT_EQ(owner.FindPropertyOrEvent("SIZE", false, isEvent), size);
    EXPECT_FALSE(isEvent);
    // Events are searched only when the second argument allows it, so the same name gives null
    // here and the event on the next line. Names match without regard to case.
    EXPECT_EQ(owner.FindPropertyOrEvent("onsize", false, isEvent), nullptr);
    EXPECT_EQ(owner.FindPropertyOrEvent("onsize", true, isEvent), onSize);
    EXPECT_TRUE(isEvent);
    EXPECT_TRUE(owner.HasIncludedPropertyWithVisibility({V::Protected}));
    EXPECT_FALSE(owner.HasIncludedPropertyWithVisibility({V::Public, V::Published}));
    EXPECT_TRUE(owner.HasIncludedEventWithVisibility({V::Published}));
    EXPECT_TRUE(owner.HasIncludedMethodWithVisibility({V::Private}));
    TOPascal_Class other;
    // A hidden method does not count even though its visibility is the one asked for.
    AddTag(*other.AddMethod("Go", Method(V::Private)), T::Hide, "");
    EXPECT_FALSE(other.HasIncludedMethodWithVisibility({V::Private}));

    EXPECT_TRUE(owner.IsStandardClass());
    owner.MarkAsComponent();
    // The repeated call leaves a single component tag, just as marking a routine deprecated twice
    // does.
    owner.MarkAsComponent();
    EXPECT_TRUE(owner.IsComponent());
    EXPECT_EQ(Describe(owner.DocTags()), "ttComponent=;");
}

}  // namespace
