// Property-documentation inheritance: what a redeclared member and an event
// take from an ancestor's member or an event type, and the walk from the
// root classes down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "output/docs/doc_inheritance_logic.h"
#include "output/docs/simple_property_doc_inheritance_handler.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/tests/model_test_support.h"

namespace vessaro {
namespace {

using namespace model_testing;
using T = TJavaDocTagType;
using V = TOPascal_Visibility;
using TagList = std::initializer_list<std::tuple<TJavaDocTagType, std::string, std::string>>;

// "ttSummary=text ttParam[name]=text ...": single tags, then the groups.
std::string TagText(const TJavaDocTags* tags) {
    // A null tag list reads "(none)" while an empty one gives an empty string, so the tests can
    // tell whether a list was created at all.
    if (!tags) return "(none)";
    std::string text;
    auto add = [&text](const TJavaDocTag& tag) {
        if (!text.empty()) text += ' ';
        text += JavaDocTagTypeName(tag.TagType) + (tag.Name.empty() ? "" : "[" + tag.Name + "]") + "=" + tag.Content;
    };
    // The tags are written in stored order, so an expected text also fixes that a member's own
    // tags stay ahead of the inherited ones in a group.
    for (int i = 0; i < tags->SingleTagCount(); ++i) add(*tags->GetSingleTag(i));
    for (int i = 0; i < tags->GroupCount(); ++i)
        for (int j = 0; j < tags->GetGroup(i)->Count(); ++j) add(*tags->GetGroup(i)->GetTag(j));
    return text;
}

// With withTags false the member keeps a null tag list; with true and no tags it gets an empty
// one. The handler treats these alike for the receiver, but only the null list prints as "(none)".
template <class Member>
std::unique_ptr<Member> Documented(const std::string& name, const TagList& tags, bool withTags = true) {
    auto member = Property<Member>(name, V::Published);
    if (withTags) member->SetDocTags(Tags(tags));
    return member;
}

// One row of the ancestor table. The two flags separate a null tag list from an empty one, and the
// TagList beside a false flag is ignored. The expected text is in the format of TagText.
struct AncestorCase {
    const char* what;
    bool ancestorHasTags;
    TagList ancestor;
    bool memberHasTags;
    TagList member;
    const char* expected;
};

// A TagList only refers to its array; the braces written here keep the arrays alive as long as the
// table, which would not hold for a list assigned from a temporary. In the third row the ancestor
// has parameters a and B and the member has b: names match regardless of case, so b keeps its own
// text and only a is appended. In the fourth the member has no parameter group to merge into, so
// it gains nothing.
const AncestorCase kAncestorCases[] = {
    {"ancestor without tags", false, {}, false, {}, "(none)"},
    {"undocumented member takes all but hide and custom id", true,
     {{T::Summary, "", "S"}, {T::Hide, "", ""}, {T::CustomID, "", "ID"}, {T::SeeAlso, "", "A"}, {T::Param, "p", "P"}},
     false, {}, "ttSummary=S ttSeeAlso=A ttParam[p]=P"},
    {"own summary: only the missing parameters", true,
     {{T::Summary, "", "S"}, {T::Desc, "", "D"}, {T::Param, "a", "A"}, {T::Param, "B", "inherited"}}, true,
     {{T::Summary, "", "mine"}, {T::Param, "b", "own"}}, "ttSummary=mine ttParam[b]=own ttParam[a]=A"},
    {"own summary, no parameters of its own: nothing", true, {{T::Summary, "", "S"}, {T::Param, "a", "A"}}, true,
     {{T::Summary, "", "mine"}}, "ttSummary=mine"},
    {"only a hide tag of its own: takes the rest", true, {{T::Summary, "", "S"}, {T::Hide, "", ""}}, true,
     {{T::Hide, "", ""}}, "ttHide= ttSummary=S"},
    {"an empty tag list of its own: takes everything", true, {{T::Desc, "", "D"}}, true, {}, "ttDesc=D"},
};

// Every row builds a fresh pair of properties, because the handler writes into the member it is
// given. One handler can serve all rows, as it keeps no state between calls.
TEST(PropertyDocInheritance, AMemberTakesFromItsAncestorsMember) {
    const IntfPtr<TSimple_PropertyDocInheritanceHandler> handler(new TSimple_PropertyDocInheritanceHandler);
    for (const AncestorCase& c : kAncestorCases) {
        auto ancestor = Documented<TOPascal_Property>("Width", c.ancestor, c.ancestorHasTags);
        auto member = Documented<TOPascal_Property>("Width", c.member, c.memberHasTags);
        handler->InheritFromAncestorMember(ancestor.get(), member.get());
        EXPECT_EQ(TagText(member->DocTags()), c.expected) << c.what;
    }
}

// One row of the event type table, with the same meaning of flags, tag lists and expected text as
// in AncestorCase.
struct EventTypeCase {
    const char* what;
    bool typeHasTags;
    TagList type;
    bool eventHasTags;
    TagList event;
    const char* expected;
};

// Only parameter tags cross over, so the type's summary never shows up in an expected text. In the
// second row the event must still read "(none)": the handler returns before it creates a tag list.
// In the fourth the event's x matches the type's X and keeps its text, and Sender is appended
// after it.
const EventTypeCase kEventTypeCases[] = {
    {"event type without tags", false, {}, false, {}, "(none)"},
    {"event type without parameters", true, {{T::Summary, "", "S"}}, false, {}, "(none)"},
    {"undocumented event takes every parameter", true,
     {{T::Summary, "", "S"}, {T::Param, "Sender", "who"}, {T::Param, "X", "x"}}, false, {},
     "ttParam[Sender]=who ttParam[X]=x"},
    {"a documented parameter stays, the other joins", true, {{T::Param, "Sender", "who"}, {T::Param, "X", "x"}}, true,
     {{T::Summary, "", "mine"}, {T::Param, "x", "own"}}, "ttSummary=mine ttParam[x]=own ttParam[Sender]=who"},
    {"an event with other tags gains the parameters", true, {{T::Param, "Sender", "who"}}, true,
     {{T::Summary, "", "mine"}}, "ttSummary=mine ttParam[Sender]=who"},
};

TEST(PropertyDocInheritance, AnEventTakesTheParametersOfItsEventType) {
    const IntfPtr<TSimple_PropertyDocInheritanceHandler> handler(new TSimple_PropertyDocInheritanceHandler);
    for (const EventTypeCase& c : kEventTypeCases) {
        // The declared parameter list has no influence on the result; the handler reads the type's
        // Param tags alone, which the next line sets.
        auto type = EventType("TChange", "Sender: TObject; X: Integer");
        if (c.typeHasTags) type->SetDocTags(Tags(c.type));
        auto event = Documented<TOPascal_Event>("OnChange", c.event, c.eventHasTags);
        handler->InheritFromEventType(type.get(), event.get());
        EXPECT_EQ(TagText(event->DocTags()), c.expected) << c.what;
    }
}

TEST(PropertyDocInheritance, NullsAreRefused) {
    const IntfPtr<TSimple_PropertyDocInheritanceHandler> handler(new TSimple_PropertyDocInheritanceHandler);
    auto property = Property("Width", V::Published);
    EXPECT_THROW(handler->InheritFromAncestorMember(nullptr, property.get()), EAssertionFailed);
    EXPECT_THROW(handler->InheritFromEventType(nullptr, nullptr), EAssertionFailed);
    // The assertion comes from the constructor, so a missing provider shows up when the logic is
    // made and not in the middle of a walk.
    EXPECT_THROW(TQ4RDocInheritanceLogic(handler, nullptr), EAssertionFailed);
}

// TBase (its ancestor outside the build) > TMid > TLeaf, each redeclaring
// Width and TMid OnChange; TOwn documents its own Width; TOutside's
// ancestor is outside the build.
class DocInheritanceWalk : public ::testing::Test {
protected:
    // Builds the unit by hand instead of parsing source. Classes name their ancestors as text
    // only, so Link has to come last, after which the tests rely on the Ancestor pointers.
    void SetUp() override {
        auto unit = std::make_unique<TOPascal_Unit>();
        unit->Name = "UShapes";
        unit->FileName = "/src/UShapes.pas";
        auto eventType = EventType("TChangeEvent", "Sender: TObject; Value: Integer");
        eventType->SetDocTags(Tags({{T::Param, "Sender", "the shape"}, {T::Param, "Value", "the new value"}}));
        unit->AddEventType(std::move(eventType));
        TOPascal_Class* base = AddClass(*unit, "TBase", "TPersistent");
        // The custom ID and the hide tag are there to prove that they stay behind: the classes
        // below may receive the summary alone.
        base->AddProperty(Documented<TOPascal_Property>(
            "Width", {{T::Summary, "", "The width."}, {T::CustomID, "", "W"}, {T::Hide, "", ""}}));
        // The lower-case name must match the type's Value, so the walk may add only Sender to this
        // event.
        auto change = Documented<TOPascal_Event>("OnChange", {{T::Param, "value", "own"}});
        // Ties the event to the event type by name. TMid's OnChange is given no type here and gets
        // its parameters from TBase's event instead.
        change->PropertyType = "TChangeEvent";
        base->AddEvent(std::move(change));
        // Spelled in capitals on purpose: the redeclaration has to find TBase's Width regardless
        // of case.
        AddClass(*unit, "TMid", "TBase")->AddProperty(Redeclared<TOPascal_Property>("WIDTH"));
        // The class added last is TMid, so this line must directly follow the one that adds it.
        unit->GetClass(unit->ClassCount() - 1)->AddEvent(Redeclared<TOPascal_Event>("OnChange"));
        AddClass(*unit, "TLeaf", "TMid")->AddProperty(Redeclared<TOPascal_Property>("Width"));
        auto own = Redeclared<TOPascal_Property>("Width");
        // The summary of its own makes the handler merge parameters only, and as TMid's Width has
        // none, nothing is added.
        own->SetDocTags(Tags({{T::Summary, "", "Mine."}}));
        AddClass(*unit, "TOwn", "TMid")->AddProperty(std::move(own));
        // TForeign is not in the structure, so after linking this class has no Ancestor and counts
        // as a root.
        AddClass(*unit, "TOutside", "TForeign")->AddProperty(Redeclared<TOPascal_Property>("Width"));
        structure->AddUnit(std::move(unit));
        structure->Link();
    }
    // The unit owns the class; the returned pointer is for filling it further and stays valid
    // while the unit lives.
    static TOPascal_Class* AddClass(TOPascal_Unit& unit, const std::string& name, const std::string& ancestor) {
        auto type = std::make_unique<TOPascal_Class>();
        type->Name = name;
        type->AncestorName = ancestor;
        return unit.AddClass(name, std::move(type));
    }
    // Sets the flag that marks a redeclaration and adds no tags, so whatever documentation turns
    // up later was inherited unless the test set it.
    template <class Member>
    static std::unique_ptr<Member> Redeclared(const std::string& name) {
        auto member = Property<Member>(name, V::Published);
        member->IsRedeclaration = true;
        return member;
    }
    // Compares names exactly, so TMid's property has to be asked for as WIDTH. A wrong name gives
    // "(no such member)", which differs from "(none)" and therefore cannot pass for a member
    // without documentation.
    std::string MemberTags(const std::string& type, const std::string& member) {
        TOPascal_Unit* unit = structure->GetUnit(0);
        for (int i = 0; i < unit->ClassCount(); ++i) {
            const TOPascal_Class* c = unit->GetClass(i);
            if (c->Name != type) continue;
            for (int k = 0; k < c->PropertyCount(); ++k)
                if (c->GetProperty(k)->Name == member) return TagText(c->GetProperty(k)->DocTags());
            for (int k = 0; k < c->EventCount(); ++k)
                if (c->GetEvent(k)->Name == member) return TagText(c->GetEvent(k)->DocTags());
        }
        return "(no such member)";
    }
    // Runs the logic once for each class without a linked ancestor, here TBase and TOutside; the
    // others are reached from TBase. The structure itself serves as the provider of event types.
    void RunFromRoots() {
        const IntfPtr<TQ4RDocInheritanceLogic> logic(new TQ4RDocInheritanceLogic(
            IntfPtr<IPropertyDocInheritanceHandler>(new TSimple_PropertyDocInheritanceHandler),
            IntfPtr<IqsEventTypeProvider>(structure.get())));
        for (int i = 0; i < structure->ClassCount(); ++i)
            if (!structure->GetClass(i)->Ancestor) logic->Run(structure->GetClass(i));
    }

    IntfPtr<TQ4RUnitStructure> structure{new TQ4RUnitStructure};
};

// TLeaf gets the summary only because TMid was filled before its own subclasses were run. The
// event type is applied to TBase's OnChange before TMid takes from it, which is why TMid shows
// both value and Sender.
TEST_F(DocInheritanceWalk, DocumentationFlowsFromTheRootsDown) {
    RunFromRoots();
    const struct {
        const char* type;
        const char* member;
        const char* tags;
    } expected[] = {
        {"TBase", "OnChange", "ttParam[value]=own ttParam[Sender]=the shape"},
        {"TMid", "WIDTH", "ttSummary=The width."},
        {"TMid", "OnChange", "ttParam[value]=own ttParam[Sender]=the shape"},
        // Two levels down, through the redeclaration in between.
        {"TLeaf", "Width", "ttSummary=The width."},
        {"TOwn", "Width", "ttSummary=Mine."},
        {"TOutside", "Width", "(none)"},
    };
    for (const auto& e : expected) EXPECT_EQ(MemberTags(e.type, e.member), e.tags) << e.type << "." << e.member;
}

TEST_F(DocInheritanceWalk, ARunStartsAtItsClassAndGoesDownOnly) {
    const IntfPtr<TQ4RDocInheritanceLogic> logic(new TQ4RDocInheritanceLogic(
        IntfPtr<IPropertyDocInheritanceHandler>(new TSimple_PropertyDocInheritanceHandler),
        IntfPtr<IqsEventTypeProvider>(structure.get())));
    TOPascal_Unit* unit = structure->GetUnit(0);
    TOPascal_Class* mid = nullptr;
    for (int i = 0; i < unit->ClassCount(); ++i)
        if (unit->GetClass(i)->Name == "TMid") mid = unit->GetClass(i);
    // Stops the test if the class was not found, since a null root would only raise the assertion
    // tested at the end.
    ASSERT_TRUE(mid);
    logic->Run(mid);
    // TMid itself takes nothing; its subclass takes TMid's (still empty) Width.
    EXPECT_EQ(MemberTags("TMid", "WIDTH"), "(none)");
    EXPECT_EQ(MemberTags("TLeaf", "Width"), "(none)");
    // TBase lies above the starting class, so its event has not even received Sender from its own
    // event type.
    EXPECT_EQ(MemberTags("TBase", "OnChange"), "ttParam[value]=own");
    EXPECT_THROW(logic->Run(nullptr), EAssertionFailed);
}

// Bad source can declare a cycle of ancestors: each class is run once and
// the search for an ancestor's member stops at the cycle.
TEST(DocInheritanceCycle, EachClassOfACycleIsRunOnce) {
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = "UCycle";
    // Each class names the other as its ancestor, and both redeclare Width, so a search for an
    // ancestor's Width can go round the cycle as well as the walk down.
    for (const auto& [name, ancestor] : {std::pair{"TA", "TB"}, std::pair{"TB", "TA"}}) {
        auto type = std::make_unique<TOPascal_Class>();
        type->Name = name;
        type->AncestorName = ancestor;
        auto width = Property("Width", V::Published);
        width->IsRedeclaration = true;
        type->AddProperty(std::move(width));
        unit->AddClass(name, std::move(type));
    }
    // Taken before the unit is moved into the structure. The move hands over ownership and does
    // not relocate the unit or its classes, so the pointer stays good.
    TOPascal_Class* a = unit->GetClass(0);
    const IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    structure->AddUnit(std::move(unit));
    structure->Link();
    // Makes sure that linking really closed the cycle; without it the run below would prove
    // nothing.
    ASSERT_TRUE(a->Ancestor && a->Ancestor->Ancestor == a);
    const IntfPtr<TQ4RDocInheritanceLogic> logic(new TQ4RDocInheritanceLogic(
        IntfPtr<IPropertyDocInheritanceHandler>(new TSimple_PropertyDocInheritanceHandler),
        IntfPtr<IqsEventTypeProvider>(structure.get())));
    // Returning at all is the main result here, as an unguarded walk would go from TA to TB and
    // back without end.
    logic->Run(a);
    // Neither class has any documentation, so the handler leaves before creating a tag list and
    // the pointer stays null.
    EXPECT_EQ(a->GetProperty(0)->DocTags(), nullptr);
}

}  // namespace
}  // namespace vessaro
