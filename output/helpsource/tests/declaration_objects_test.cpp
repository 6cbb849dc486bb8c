// The objects that receive a unit's declarations: their names, units,
// topic ids and the kinds of their example topic ids.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/objects/class_object.h"
#include "output/helpsource/objects/constant_object.h"
#include "output/helpsource/objects/interface_object.h"
#include "output/helpsource/objects/other_type_object.h"
#include "output/helpsource/objects/resource_string_object.h"
#include "output/helpsource/objects/routine_group_object.h"
#include "output/helpsource/objects/routine_object.h"
#include "output/helpsource/objects/unit_object.h"
#include "output/helpsource/objects/variable_object.h"
#include "output/helpsource/tests/declarations_fixture.h"

namespace vessaro {
namespace {

using testing_support::DeclarationsTest;

// The unit is built by a member initializer, so it exists before SetUp runs; AddShapes needs only
// the unit structure of the base fixture, which is constructed by then. The structure owns the
// unit and the pointer here only refers to it.
struct DeclarationObjects : DeclarationsTest {
    TOPascal_Unit* unit = AddShapes();

    // Each object set to its declaration of the unit.
    void SetAll() {
        // Index 0 is the class TBox, the one with a summary. Call this after Prepare, as Run does
        // with its set-up function, because Prepare forgets the current items.
        engine.Class().SetClass(unit->GetClass(0));
        engine.Interface().SetInterface(unit->GetInterface(0));
        engine.RoutineGroup().SetGroup(unit->GetRoutineGroup(0));
        // The group gets both overloads, but the routine object gets the second one, the function,
        // which has no doc comment of its own. Tests that print Routine.Type or Routine.Index rely
        // on that choice.
        engine.Routine().SetRoutine(unit->GetRoutineGroup(0)->GetRoutine(1));
        engine.OtherType().SetOtherType(unit->GetOtherType(0));
        engine.Variable().SetVariable(unit->GetVariable(0));
        engine.Constant().SetConstant(unit->GetConstant(0));
        engine.ResourceString().SetResourceString(unit->GetResourceString(0));
    }
};

// Each expected text is name, topic id, example topic id and summary, joined by single blanks, so
// a declaration without a summary leaves a blank at the end. The ids of Draw carry the unit name,
// as in IDH_Shapes_Draw, while the others carry a word for their kind. Group and routine share one
// id, yet only the group shows "Draws a box.", since the second overload has no summary.
TEST_F(DeclarationObjects, NamesTopicIdsAndExampleKinds) {
    struct Case {
        const char* object;
        const char* expected;
    } const cases[] = {
        {"Class", "TBox IDH_Class_TBox ex_c_TBox A box."},
        {"Interface", "IShape IDH_Interface_IShape ex_i_IShape "},
        {"RoutineGroup", "Draw IDH_Shapes_Draw ex_r_Shapes_Draw Draws a box."},
        {"Routine", "Draw IDH_Shapes_Draw ex_r_Shapes_Draw "},
        {"OtherType", "TKind IDH_Type_TKind ex_t_TKind Kinds."},
        {"Variable", "GCount IDH_Var_GCount ex_var_GCount "},
        {"Constant", "CMax IDH_Const_CMax ex_const_CMax "},
        {"ResourceString", "SHello IDH_RString_SHello ex_rs_SHello "},
    };
    for (const Case& c : cases) {
        const std::string o = c.object;
        // "BaseObject" points at the object, as the enumerators leave it.
        EXPECT_EQ(
            Run("[%" + o + ".Name%] [%" + o + ".TopicID%] [%" + o + ".ExampleTopicID%] [%BaseObject.Summary%]", {},
                [&] {
                    SetAll();
                    // This has to follow Prepare too, as Prepare leaves "BaseObject" without a
                    // current object. The static_cast checks nothing at run time; it relies on the
                    // names belonging to TQ4R_TemplatoObject_Base objects, which
                    // TheEngineKnowsThemByName tests with a dynamic_cast.
                    engine.BaseObject().SetCurrent(static_cast<TQ4R_TemplatoObject_Base*>(engine.FindObject(o)));
                }),
            c.expected)
            << o;
    }
}

TEST_F(DeclarationObjects, OverloadingAndRoutineQueries) {
    const std::string text =
        "[%If RoutineGroup.IsOverloaded%]overloaded[%Endif%] [%Routine.Type%][%Routine.Parameters%]: "
        "[%Routine.ResultType%] #[%Routine.Index%] [%If Routine.IsFunction%]f[%Endif%]"
        "[%If Routine.IsOverloaded%]o[%Endif%][%If Routine.HasImplementation%]i[%Endif%]";
    // Routine.Index counts from 0, so the second overload prints #1. Neither "o" nor "i" follows
    // the "f": the routine does not count as overloaded just because its group does, and it has no
    // body yet.
    EXPECT_EQ(Run(text, {}, [&] { SetAll(); }), "overloaded function(Circle: TCircle; Scale: Integer): Integer #1 f");
    TOPascal_Routine* first = unit->GetRoutineGroup(0)->GetRoutine(0);
    first->Body = "begin end;";
    // The procedure has no result type and prints no "f". No unit is made current in this run, and
    // the body is shown all the same.
    EXPECT_EQ(Run("[%Routine.Type%][%Routine.Parameters%] [%If Routine.IsFunction%]f[%Endif%]"
                  "[%If Routine.HasImplementation%][%Routine.Implementation%][%Endif%]",
                  {}, [&] { engine.Routine().SetRoutine(first); }),
              "procedure(Box: TBox) begin end;");
}

// While one unit's topic file is written, other units' files may be written
// on other threads, each attaching its own bodies: a routine shows its body
// in its own unit's file only.
TEST_F(DeclarationObjects, ARoutineShowsItsBodyOnlyInItsOwnUnitsFile) {
    TOPascal_Routine* routine = unit->GetRoutineGroup(0)->GetRoutine(0);
    routine->Body = "begin end;";
    TOPascal_Unit* other = AddUnit("Other");
    const std::string text = "[%If Routine.HasImplementation%]i[%Endif%][%Routine.Implementation%]";
    EXPECT_EQ(Run(text, {}, [&] {
                  engine.Unit().SetUnit(unit);
                  engine.Routine().SetRoutine(routine);
              }),
              "ibegin end;");
    // The body is still attached to the routine, and only the current unit differs from the run
    // before. Both the query and the text itself must then come out empty, so a template that
    // prints the body without asking first shows nothing either.
    EXPECT_EQ(Run(text, {}, [&] {
                  engine.Unit().SetUnit(other);
                  engine.Routine().SetRoutine(routine);
              }),
              "");
}

// The first enum value counts as even, so kBox gets the "+" and kCircle does not. In the
// constant's declaration "<" becomes "&lt;" while ">" stays, whereas the resource string's text
// comes back with its "&" and "<" unchanged.
TEST_F(DeclarationObjects, DeclarationsAndTextsOfTypesVariablesConstantsAndResourceStrings) {
    TJavaDocTags& tags = *unit->GetOtherType(0)->GetOrCreateDocTags();
    tags.AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Enum, "kBox", "a box"));
    tags.AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Enum, "kCircle", "a circle"));
    const std::string extra =
        "<Template Name=V>[%DocumentedEnumValue.Name%]=[%DocumentedEnumValue.Description%]"
        "[%If DocumentedEnumValue.IsEven%]+[%Endif%];</Template>";
    EXPECT_EQ(Run("[%OtherType.Declaration%]|[%If OtherType.HasDocumentedEnumValues%]enum [%Endif%]"
                  "[%OtherType.EnumDocumentedEnumValues >> V%]|[%Variable.Declaration%]|[%Constant.Declaration%]|"
                  "[%ResourceString.Text%]",
                  extra, [&] { SetAll(); }),
              "TKind = (kBox, kCircle);|enum kBox=a box+;kCircle=a circle;|GCount: Integer;|"
              "CMax = '&lt;max>' + #0;|'Hello & <welcome>'");
}

TEST_F(DeclarationObjects, RoutineGroupOverloadsAndItsFirstRoutine) {
    TOPascal_RoutineGroup* group = unit->GetRoutineGroup(0);
    // The new routine has the same name, so it joins the group as its third overload, at index 2.
    // Its Hide tag must keep it out of the enumeration.
    AddRoutine(*unit, "Draw", TOPascal_RoutineKind::Function, "Hidden: Boolean", "Boolean");
    Hide(*group->GetRoutine(2));
    const std::string extra =
        "<Template Name=R>[%Routine.Index%]:[%Routine.Type%][%If BaseObject.IsEven%]+[%Endif%];</Template>";
    // The rows are index 0, which is even and gets "+", and index 1, which does not; the hidden
    // index 2 gives no row. The last field is empty because the enumeration leaves "BaseObject" as
    // it found it, here without a current object.
    EXPECT_EQ(Run("[%RoutineGroup.EnumRoutines >> R%]|[%If RoutineGroup.FirstRoutineIsFunction%]f[%Else%]p[%Endif%]"
                  "|[%BaseObject.Name%]",
                  extra, [&] { engine.RoutineGroup().SetGroup(group); }),
              "0:procedure+;1:function;|p|");
}

// A fresh Prepare leaves the objects without items. Asking for a name is then harmless and gives
// an empty text, but asking for the unit name, or setting a null class or interface, raises an
// assertion.
TEST_F(DeclarationObjects, WithoutAnItemNamesAreEmptyAndUnitNamesAsserted) {
    PrepareWith("<Template Name=T>x</Template>");
    EXPECT_EQ(engine.Class().GetName(), "");
    EXPECT_EQ(engine.Routine().GetName(), "");
    EXPECT_FALSE(engine.RoutineGroup().IsOverloaded());
    EXPECT_THROW(engine.Variable().GetUnitName(), EAssertionFailed);
    EXPECT_THROW(engine.Interface().GetUnitName(), EAssertionFailed);
    EXPECT_THROW(engine.Class().SetClassOrInterface(nullptr), EAssertionFailed);
}

TEST_F(DeclarationObjects, TheEngineKnowsThemByName) {
    for (const char* name :
         {"Class", "Interface", "Routine", "RoutineGroup", "OtherType", "Variable", "Constant", "ResourceString"})
        EXPECT_NE(dynamic_cast<TQ4R_TemplatoObject_Base*>(engine.FindObject(name)), nullptr) << name;
}

}  // namespace
}  // namespace vessaro
