/*
 * Moves the tags of unit-doc items onto the declarations of a TOPascal_Unit and checks what the
 * model holds afterwards. A test loads a unit doc from the Shapes fixture or from ReadText, hands
 * it to TransferUnitDocTags together with the sample unit, and compares the tags as text. The
 * model may already have tags from source comments, so the expectations also fix how both sides
 * merge. Overloads are matched by Params, and those that fit nothing or fit twice end up as
 * warnings in the logger. Further tests cover the searches for tags and overloads, and the model's
 * own TakeUnitDocTags.
 */
#include <gtest/gtest.h>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/tests/model_test_support.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;
using T = TJavaDocTagType;

namespace {

class TransferTags : public UnitDocTest {
protected:
    std::unique_ptr<TqsBinaryUnitDoc> ReadText(const std::string& content) {
        // ExplicitSummary is set so that loading does not split descriptions and the tags reach
        // the transfer as written.
        return TqsBinaryUnitDoc::Create(scratch.Write("Unit.UnitDoc", "<!DOCTYPE QSUnitDoc>\r\n<QSUnitDoc "
                                                                      "ExplicitSummary=\"true\">" +
                                                                          content + "</QSUnitDoc>\r\n"));
    }

    // This and the two helpers below use the look-up result directly, so the class, group and
    // signature asked for must exist in the sample unit.
    TOPascal_Class& Shape() { return *unit->FindClass("TShape"); }
    TOPascal_RoutineOrMethod& DrawOverload(const char* signature) {
        return *Shape().FindMethodGroup("Draw")->FindOverload(signature, false);
    }
    TOPascal_RoutineOrMethod& MaxOverload(const char* signature) {
        return *unit->FindRoutineGroup("Max")->FindOverload(signature, false);
    }

    // The transfer changes the model, so each test needs its own; GoogleTest builds a new fixture
    // object for each one.
    std::unique_ptr<TOPascal_Unit> unit = model_testing::SampleUnit();
    testing_support::ScratchDirectory scratch;
};

TEST_F(TransferTags, EveryItemGivesItsTagsToTheModelObjectOfItsName) {
    auto doc = TqsBinaryUnitDoc::Create(UnitDocFile("Shapes.UnitDoc"));
    TransferUnitDocTags(doc.get(), unit.get());

    // The unit doc's summary wins over the comment's.
    EXPECT_EQ(Describe(unit->DocTags()), "ttSummary=Shapes to draw.;");
    EXPECT_EQ(Describe(Shape().DocTags()),
              "ttSummary=A shape.;ttDesc=Draws <B>itself</B>.;ttExample(Drawing)=Shape.Draw;;"
              "ttSeeAlso=<See Class=\"TCircle\"/>;ttCategory=Graphics;");
    EXPECT_EQ(Describe(unit->FindClass("TCircle")->DocTags()), "ttHide=;ttSummary=A circle.;");
    EXPECT_EQ(Describe(unit->FindInterface("IShape")->DocTags()), "ttSummary=Shape interface.;");
    // One look-up serves both properties and events. The call needs isEvent, but its value is not
    // checked here.
    bool isEvent = false;
    EXPECT_EQ(Describe(Shape().FindPropertyOrEvent("Width", true, isEvent)->DocTags()), "ttSummary=The width.;");
    EXPECT_EQ(Describe(Shape().FindPropertyOrEvent("OnChange", true, isEvent)->DocTags()), "ttSummary=Changed.;");

    // Overloads are matched by Params; the parameter tags of both sides are
    // kept, the unit doc's first.
    EXPECT_EQ(Describe(DrawOverload("TCanvas").DocTags()),
              "ttSummary=Draws on a canvas.;ttParam(Canvas)=Where to draw.;ttParam(Canvas)=Where.;");
    EXPECT_EQ(Describe(DrawOverload("Integer@Integer").DocTags()), "ttSummary=Draws at a place.;");
    EXPECT_EQ(Describe(Shape().FindMethodGroup("Paint")->GetRoutineOrMethod(0)->DocTags()), "ttDesc=Paints.;");
    EXPECT_EQ(Describe(MaxOverload("Integer@Integer").DocTags()),
              "ttSummary=Larger integer.;ttResult=The larger.;ttException(ERange)=Out of range.;");
    EXPECT_EQ(Describe(MaxOverload("Double@Double").DocTags()), "ttSummary=Larger double.;");
    EXPECT_EQ(Describe(unit->FindRoutineGroup("Beep")->GetRoutineOrMethod(0)->DocTags()), "ttSummary=Beeps.;");

    EXPECT_EQ(Describe(unit->GetOtherType(0)->DocTags()), "ttSummary=Sizes.;ttEnum(szSmall)=Small.;");
    // Declarations the unit doc does not mention keep what they had.
    EXPECT_EQ(Describe(unit->GetOtherType(1)->DocTags()), "ttSummary=A point.;");
    // Describe gives "(none)" for a null list, so the transfer did not even create an empty one
    // here.
    EXPECT_EQ(Describe(unit->GetResourceString(0)->DocTags()), "(none)");
    EXPECT_EQ(Describe(unit->GetVariable(0)->DocTags()), "ttSummary=The default.;");
    // The comment's hide tag stays beside the unit doc's summary.
    EXPECT_EQ(Describe(unit->GetConstant(0)->DocTags()), "ttSummary=At most.;ttHide=;");

    // The tags are moved, not copied: the unit doc has no list of its own afterwards. Code that
    // needs the doc's tags has to read them before the transfer.
    EXPECT_EQ(doc->Tags(), nullptr);
    EXPECT_TRUE(logger.warnings.empty());
}

TEST_F(TransferTags, AnItemWithoutTagsLeavesTheModelTagsAlone) {
    // The blank description gives no tag and the class has none, so there is nothing to hand over.
    // The model's tags must survive this, and TCircle, which is not mentioned, stays without a
    // list.
    auto doc = ReadText("<Desc> </Desc><Classes><Class Name=\"TShape\"></Class></Classes>");
    TransferUnitDocTags(doc.get(), unit.get());
    EXPECT_EQ(Describe(unit->DocTags()), "ttSummary=Shapes.;");
    EXPECT_EQ(Describe(Shape().DocTags()), "ttDesc=A \"shape\".\r\nSecond line.;");
    EXPECT_EQ(Describe(unit->FindClass("TCircle")->DocTags()), "(none)");
}

TEST_F(TransferTags, OverloadsThatMatchNothingOrTwiceAreReported) {
    auto doc = ReadText(
        "<Classes><Class Name=\"TShape\"><Methods>"
        "<Method Name=\"Paint\" Params=\"A\"><Summary>First.</Summary></Method>"
        "<Method Name=\"Paint\" Params=\"B\"><Summary>Second.</Summary></Method>"
        "</Methods></Class></Classes>"
        "<Routines>"
        "<Routine Name=\"Max\" Params=\"A, B : Double\"><Summary>By parameters.</Summary></Routine>"
        "<Routine Name=\"Max\" Params=\"String\"><Summary>Gone.</Summary></Routine>"
        "</Routines>");
    TransferUnitDocTags(doc.get(), unit.get());
    // Items "A" and "B" both land on the same Paint method. The first one gives its tags; the
    // second only causes the warning below.
    EXPECT_EQ(Describe(Shape().FindMethodGroup("Paint")->GetRoutineOrMethod(0)->DocTags()), "ttSummary=First.;");
    // The parameter text matches once blanks are ignored.
    EXPECT_EQ(Describe(MaxOverload("Double@Double").DocTags()), "ttSummary=By parameters.;");
    // "String" fits neither overload of Max, so its summary goes nowhere and this overload still
    // has no tags.
    EXPECT_EQ(Describe(MaxOverload("Integer@Integer").DocTags()), "(none)");
    const std::vector<std::string> expected = {
        "(overloaded) Method/Routine named: Paint in unit: SmplShapes is matched by more than one UnitDoc "
        "method/routine",
        "(overloaded) Method/Routine named: Max with params (in unitdoc): String doesn't match any method/routine "
        "signature in the current source code",
    };
    // The whole list is compared, so the order counts too: the class's methods are reported before
    // the unit's routines. The warnings name the unit as the model does, SmplShapes, not after the
    // scratch file.
    EXPECT_EQ(logger.warnings, expected);
}

TEST_F(TransferTags, TagsBelowAnItemAreFound) {
    auto doc = TqsBinaryUnitDoc::Create(UnitDocFile("Shapes.UnitDoc"));
    // The parameter tag lies several levels down, on an overload in a method group of a class, and
    // is still found from the root.
    EXPECT_TRUE(doc->HasTagInTree(T::Param));
    EXPECT_TRUE(doc->HasTagInTree(T::Enum));
    EXPECT_TRUE(doc->HasTagInTree(T::Hide));
    EXPECT_FALSE(doc->HasTagInTree(T::Author));
    auto& shape = Item<TqsUnitDoc_Class>(doc->Classes(), "TShape");
    EXPECT_TRUE(shape.HasTagInTree(T::Param));
    // TShape does have an example tag, but the search covers only the items below it, not the item
    // itself. In the same way TSize answers false for its own enum tag, while the root finds that
    // tag.
    EXPECT_FALSE(shape.HasTagInTree(T::Example));
    EXPECT_FALSE(Item(doc->Types(), "TSize").HasTagInTree(T::Enum));
}

TEST_F(TransferTags, FindingOverloadItems) {
    auto doc = ReadText(
        "<Routines><Routine Name=\"R\" Params=\"Integer@String\"></Routine>"
        "<Routine Name=\"R\" Params=\"A: Integer; B: String\"></Routine></Routines>");
    // Items are sorted by Params, so "A: Integer; B: String" has index 0 and "Integer@String"
    // index 1, the reverse of their order in the markup.
    TqsUnitDoc_RoutineGroup& group = *doc->FindRoutineGroup("r");
    struct Case {
        const char* text;
        bool byParams;
        int expected;  // index, -1 for none
    };
    // Without byParams the text is ignored and the first item answers. With it, case and blanks do
    // not matter, so "a:integer;b:STRING" finds item 0. "A: Integer" is only the beginning of that
    // item's Params and finds nothing.
    const Case cases[] = {
        {"whatever", false, 0},
        {"integer@string", true, 1},
        {"a:integer;b:STRING", true, 0},
        {"A: Integer", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(group.FindOverload(c.text, c.byParams), c.expected < 0 ? nullptr : group.GetItem(c.expected));
    }
    EXPECT_EQ(doc->FindItem(UnitDocItemList::RoutineGroups, "R"), &group);
    // A unit doc answers null when asked for a kind of item that belongs to classes; it raises no
    // error.
    EXPECT_EQ(doc->FindItem(UnitDocItemList::Properties, "R"), nullptr);
}

TEST_F(TransferTags, TheModelCanTakeTheTagsOfTheItemsItself) {
    auto doc = TqsBinaryUnitDoc::Create(UnitDocFile("Shapes.UnitDoc"));
    TOPascal_Unit fresh;
    fresh.Name = "SmplShapes";
    auto cls = std::make_unique<TOPascal_Class>();
    cls->Name = "TShape";
    // The doc's first Draw item is "Integer@Integer". The tags must nevertheless come from its
    // "TCanvas" item, the one that fits this method's signature.
    cls->AddMethod("Draw", model_testing::Method(TOPascal_Visibility::Public, "Canvas: TCanvas", "TCanvas"))
        ->IsOverload = true;
    fresh.AddClass("TShape", std::move(cls));
    // This unit declares only a fraction of what the doc mentions, with no TCircle and no Max; the
    // tags for what it does declare still arrive.
    fresh.TakeUnitDocTags(doc.get());
    EXPECT_EQ(Describe(fresh.DocTags()), "ttSummary=Shapes to draw.;");
    EXPECT_EQ(Describe(fresh.FindClass("TShape")->FindMethodGroup("Draw")->GetRoutineOrMethod(0)->DocTags()),
              "ttSummary=Draws on a canvas.;ttParam(Canvas)=Where to draw.;");
}

}  // namespace
