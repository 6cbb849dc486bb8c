// The member objects: properties with their specifiers, methods with their
// ancestor method, method groups, events with their types, and the texts
// and assertions of objects without an item.

#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/errors.h"
#include "output/helpsource/members/event_objects.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/method_group_object.h"
#include "output/helpsource/members/method_objects.h"
#include "output/helpsource/members/property_object.h"
#include "output/helpsource/tests/member_model_fixture.h"
#include "output/templato/template_parts.h"

namespace vessaro {
namespace {

// Adds template runs and member lookups to the linked model. Most checks pass Run a template and a
// callback that sets the current item, then compare the collected text.
struct MemberObjects : testing_support::MemberModelTest {
    THelpSourceMemberObjects& members() { return engine.Members(); }

    // Loads the templates, lets the setting run (Prepare forgets current
    // items) and returns what the template "Run" writes.
    std::string Run(const std::string& run, const std::function<void()>& set, const std::string& more = {}) {
        // The text in more follows as further templates, such as the Each template that
        // EnumMethods calls for each method.
        PrepareWith("<Template Name=Run>" + run + "</Template>" + more);
        set();
        // Drops what earlier runs wrote, since several tests call Run more than once and compare
        // the whole text.
        engine.ClearOutput();
        engine.RequireTemplate("Run").Execute();
        return engine.CollectedText();
    }
    // Gives null when the owner has no such member, which PropertyQueries uses to move on from TB
    // to IFoo.
    TOPascal_Property* PropertyOf(TOPascal_ClassOrInterface& owner, const std::string& name) {
        // The lookup covers events too and reports which kind it found. The flag is dropped here,
        // so callers have to pass the names of properties.
        bool isEvent = false;
        return owner.FindPropertyOrEvent(name, false, isEvent);
    }
};

TEST_F(MemberObjects, PropertyQueries) {
    // The expected text has seven parts between bars: parameters, type, specifiers, default value
    // with the override mark, read-only and visibility marks, type knowledge with the implements
    // list, and topic ID. Color has neither a read nor a write specifier and does not count as
    // read-only, while Outer and Size have a read specifier alone and do.
    struct Case {
        const char* property;
        const char* expected;
    } const cases[] = {
        {"Items",
         "[Index: Integer]|<See Type=\"string\"/>|<b>read</b> <See Class=\"TB\" Method=\"GetItem\"/> "
         "<b>write</b> <See Class=\"TB\" Method=\"SetItem\"/>; <b>default</b>|||type|IDH_TB_Items"},
        {"Color", "|<See Type=\"\"/>||override|||IDH_TB_Color"},
        {"Outer",
         "|<See Type=\"IFoo\"/>|<b>read</b> <See Class=\"TB\" Method=\"FOuter\"/> <b>implements</b> "
         "<See Interface=\"IFoo\">, <See Interface=\"IBar\">||read-only protected|type implements IFoo,IBar|"
         "IDH_TB_Outer"},
        {"Size", "|<See Type=\"Integer\"/>|<b>read</b> <See Interface=\"IFoo\" Method=\"GetSize\"/>||"
                          "read-only|type|IDH_IFoo_Size"},
    };
    // The marks for protected, private and implements bring their own leading space, so an absent
    // one leaves no gap: Outer gives "read-only protected", Size just "read-only".
    const std::string run =
        "[%Property.Parameters%]|[%Property.Type%]|[%Property.Specifiers%]|[%Property.DefaultValue%]"
        "[%If Property.IsOverride%]override[%Endif%]|[%If Property.IsReadOnly%]read-only[%Endif%]"
        "[%If Property.IsProtected%] protected[%Endif%][%If Property.IsPrivate%] private[%Endif%]|"
        "[%If Property.KnowsType%]type[%Endif%][%If Property.ImplementsInterfaces%] implements "
        "[%Property.ImplementedInterfaces%][%Endif%]|[%Property.TopicID%]";
    for (const Case& c : cases) {
        TOPascal_Property* property = PropertyOf(*tb, c.property);
        // Size is declared in IFoo, so the lookup in TB gives null and the interface is tried
        // next.
        if (!property) property = PropertyOf(*ifoo, c.property);
        ASSERT_NE(property, nullptr) << c.property;
        EXPECT_EQ(Run(run, [&] { members().Property().SetProperty(property); }), c.expected) << c.property;
    }
    // A stored default value is written with the value, as in "default 0". The bare default of
    // Items above, after a semicolon, marks the default array property instead.
    EXPECT_EQ(Run("[%Property.Specifiers%]|[%If Property.HasDefaultValue%]default[%Endif%]",
                  [&] { members().Property().SetProperty(PropertyOf(*ta, "Color")); }),
              "<b>read</b> <See Class=\"TA\" Method=\"FColor\"/> <b>write</b> <See Class=\"TA\" Method=\"SetColor\"/> "
              "<b>default</b> 0|default");
    // nodefault before implements, as a declaration has them.
    TOPascal_Property* outer = PropertyOf(*tb, "Outer");
    // Changes the model itself, which does not reach other tests because SetUp builds a new unit
    // for each.
    outer->NoDefault = true;
    EXPECT_EQ(Run("[%Property.Specifiers%]", [&] { members().Property().SetProperty(outer); }),
              "<b>read</b> <See Class=\"TB\" Method=\"FOuter\"/> <b>nodefault</b> <b>implements</b> "
              "<See Interface=\"IFoo\">, <See Interface=\"IBar\">");
}

TEST_F(MemberObjects, MethodGroupOverloadsAndTheirAncestorMethods) {
    // Runs once per method of the group. The index counts from 0, and 0 is even, so the first Draw
    // gives "0:procedure Draw even;" and the second "1:function Draw(Count: Integer): Boolean;".
    const std::string each =
        "<Template Name=Each>[%Method.Index%]:[%Method.Type%] [%Method.Name%][%Method.Parameters%]"
        "[%If Method.IsFunction%]: [%Method.ResultType%][%Endif%]"
        "[%If Method.IsEven%] even[%Endif%][%If AncestorMethod.Exists%] after [%AncestorMethod.TopicID%][%Endif%]"
        "[%If Method.IsOverride%] override[%Endif%][%If Method.IsNonStatic%] nonstatic[%Endif%];</Template>";
    // The visibility marks describe the group as a whole and come in the template's order: Draw is
    // declared protected first and public second, yet its text ends in "public protected".
    const std::string run = "[%If MethodGroup.IsOverloaded%]overloaded [%Endif%][%MethodGroup.TopicID%] "
                            "[%MethodGroup.EnumMethods >> Each%][%If MethodGroup.HasPublicMethod%] public[%Endif%]"
                            "[%If MethodGroup.HasProtectedMethod%] protected[%Endif%]"
                            "[%If MethodGroup.HasPrivateMethod%] private[%Endif%]";
    EXPECT_EQ(Run(run, [&] { members().MethodGroup().SetGroup(tb->FindMethodGroup("Draw")); }, each),
              "overloaded IDH_TB_Draw 0:procedure Draw even;1:function Draw(Count: Integer): Boolean; public protected");
    // TB.Paint overrides the virtual TA.Paint, so the ancestor's topic ID appears and the method
    // counts as non-static. With a single method in the group the overloaded mark is absent.
    EXPECT_EQ(Run(run, [&] { members().MethodGroup().SetGroup(tb->FindMethodGroup("Paint")); }, each),
              "IDH_TB_Paint 0:procedure Paint even after IDH_TA_Paint override nonstatic; public");
    // Enumerating the methods must not leave one of them behind as the current base object.
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
}

TEST_F(MemberObjects, AnInterfaceMethodKeepsNoAncestorMethodOfAClassMethodBefore) {
    const std::string each =
        "<Template Name=Each>[%Method.Name%][%If AncestorMethod.Exists%] after [%AncestorMethod.TopicID%][%Endif%];"
        "</Template>";
    EXPECT_EQ(Run("[%MethodGroup.EnumMethods >> Each%]",
                  [&] {
                      members().MethodGroup().SetGroup(tb->FindMethodGroup("Paint"));
                      // Replaces the group of TB, so the enumeration runs over IFoo.Paint.
                      members().MethodGroup().SetGroup(ifoo->FindMethodGroup("Paint"));
                      // Puts TA.Paint in place by hand, as a leftover of an earlier class method.
                      // IBase declares no Paint, so IFoo.Paint has no ancestor method and the
                      // enumeration has to clear this one; otherwise "after IDH_TA_Paint" would
                      // follow the name.
                      members().AncestorMethod().SetMethod(ta->FindMethodGroup("Paint")->GetFirstMethod());
                  },
                  each),
              "Paint;");
}

TEST_F(MemberObjects, AnEventFindsItsTypeThroughTheEnginesProvider) {
    const std::string run = "[%Event.Name%] [%Event.TopicID%][%If Event.HasEventTypeInfo%] "
                            "[%EventType.Name%][%EventType.Parameters%] [%EventType.TopicID%][%Endif%]";
    TOPascal_Event* onClick = ta->GetEvent(0);
    TOPascal_Event* onMissing = tb->GetEvent(0);
    // No provider is set yet, so the event has just the name of its type and HasEventTypeInfo is
    // false.
    EXPECT_EQ(Run(run, [&] { members().Event().SetEvent(onClick); }), "OnClick IDH_TA_OnClick");
    // Run prepares the engine again after this call, so the next check also relies on Prepare
    // keeping the provider.
    engine.SetEventTypeProvider(structure);
    EXPECT_EQ(Run(run, [&] { members().Event().SetEvent(onClick); }),
              "OnClick IDH_TA_OnClick TNotifyEvent(Sender: TObject) IDH_Type_TNotifyEvent");
    // The provider does not know TUnknownEvent, so the part about the event type stays out, just
    // as it does without a provider.
    EXPECT_EQ(Run(run, [&] { members().Event().SetEvent(onMissing); }), "OnMissing IDH_TB_OnMissing");
    // Leaves the engine without a reference to this test's structure.
    engine.SetEventTypeProvider(nullptr);
}

TEST_F(MemberObjects, ExampleTopicIdsOfMembersNameTheirOwner) {
    const std::string run = "[%BaseObject.ExampleTopicID%]";
    // Each setter makes its item current and returns the wrapper object that holds it, which the
    // loop then sets as the current base object.
    struct Case {
        std::function<TQ4R_TemplatoObject_Base*(MemberObjects&)> set;
        const char* expected;
    } const cases[] = {
        {[](MemberObjects& t) {
             // The expected text stops before the property name, so it does not matter which
             // property comes first.
             t.members().Property().SetProperty(t.tb->GetProperty(0));
             return &t.members().Property();
         },
         "ex_p_TB_"},
        {[](MemberObjects& t) {
             t.members().Method().SetMethod(t.tb->FindMethodGroup("Draw")->GetFirstMethod());
             return &t.members().Method();
         },
         "ex_m_TB_Draw"},
        {[](MemberObjects& t) {
             // A method group shares the ex_m_ prefix with a single method, and an interface is
             // named as owner in the same way as a class.
             t.members().MethodGroup().SetGroup(t.ifoo->FindMethodGroup("Paint"));
             return &t.members().MethodGroup();
         },
         "ex_m_IFoo_Paint"},
        {[](MemberObjects& t) {
             t.members().Event().SetEvent(t.ta->GetEvent(0));
             return &t.members().Event();
         },
         "ex_e_TA_OnClick"},
    };
    for (const Case& c : cases) {
        // The setter runs inside the callback, after Prepare, which would otherwise forget the
        // item again.
        const std::string text = Run(run, [&] { engine.BaseObject().SetCurrent(c.set(*this)); });
        // Compares just as many characters as the expected text has; the rest of the ID is left
        // open.
        EXPECT_EQ(text.substr(0, std::string(c.expected).size()), c.expected);
    }
    // Takes back the pointer to the member object that the last case set.
    engine.BaseObject().SetCurrent(nullptr);
}

TEST_F(MemberObjects, WithoutAnItemTopicQueriesAnswerBugTextsAndOthersAssert) {
    PrepareWith("<Template Name=T>x</Template>");
    // AncestorMethod answers with the same text as Method, class name included. The last row joins
    // five names, so its empty result means that each of them is empty.
    struct TextCase {
        std::function<std::string()> query;
        const char* expected;
    } const texts[] = {
        {[&] { return members().Method().GetTopicID(); }, "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicID"},
        {[&] { return members().Method().GetTopicURL(); }, "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicURL"},
        {[&] { return members().AncestorMethod().GetTopicID(); }, "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicID"},
        {[&] { return members().Property().GetTopicID(); }, "Q4R_Bug in TQ4R_TemplatoObject_Property.GetTopicID"},
        {[&] { return members().Property().GetTopicURL(); }, "Q4R_Bug in TQ4R_TemplatoObject_Property.GetTopicURL"},
        {[&] { return members().Event().GetTopicID(); }, "Q4R_Bug in TQ4R_TemplatoObject_Event.GetTopicID"},
        {[&] { return members().Event().GetTopicURL(); }, "Q4R_Bug in TQ4R_TemplatoObject_Event.GetTopicURL"},
        {[&] { return members().Method().GetName() + members().Property().GetName() + members().Event().GetName() +
                      members().MethodGroup().GetName() + members().EventType().GetName(); },
         ""},
    };
    for (const TextCase& c : texts) EXPECT_EQ(c.query(), c.expected);

    // MethodGroup asserts even for its topic ID, where Method, Property and Event answer with a
    // text.
    const std::function<void()> asserting[] = {
        [&] { members().Property().GetSpecifiers(); },
        [&] { members().Property().GetUnitName(); },
        [&] { members().Method().GetUnitName(); },
        [&] { members().MethodGroup().GetTopicID(); },
        [&] { members().MethodGroup().GetUnitName(); },
        [&] { members().Event().GetUnitName(); },
        [&] { members().EventType().GetUnitName(); },
    };
    for (const auto& query : asserting) EXPECT_THROW(query(), EAssertionFailed);
    // Asked from a template without an item, the queries marked true raise the assertion and the
    // others count as false. The two ways can meet in one object: Method.IsAbstract asserts,
    // Method.IsPrivate does not.
    struct BooleanCase {
        const char* query;
        bool asserts;
    } const booleans[] = {{"Property.KnowsType", true},     {"Property.ImplementsInterfaces", true},
                          {"Method.IsAbstract", true},       {"Method.IsReintroduced", true},
                          {"Method.IsPrivate", false},       {"MethodGroup.IsVirtual", false},
                          {"MethodGroup.HasPublicMethod", false}, {"EventType.IsFunction", false},
                          {"Event.HasEventTypeInfo", false}, {"AncestorMethod.Exists", false}};
    for (const BooleanCase& c : booleans) {
        const std::string run = std::string("[%If ") + c.query + "%]yes[%Else%]no[%Endif%]";
        // The empty callback sets no item. The exception has to travel out of the running template
        // and through Run, so nothing on that way may swallow it.
        if (c.asserts)
            EXPECT_THROW(Run(run, [] {}), EAssertionFailed) << c.query;
        else
            EXPECT_EQ(Run(run, [] {}), "no") << c.query;
    }
}

}  // namespace
}  // namespace vessaro
