// See-also entries and a unit's uses lists as See elements, which the
// outputs link through their link translators.

#include <gtest/gtest.h>

#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/objects/unit_object.h"
#include "output/helpsource/see_also_links.h"
#include "output/helpsource/tests/declarations_fixture.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit_references.h"

namespace vessaro {
namespace {

using testing_support::DeclarationsTest;

struct SeeAlsoLinks : DeclarationsTest {
    // Units "Shapes" (see declarations_fixture.h; TBox has a property
    // Color, an event OnDraw and a method Paint) and "Canvas".
    TOPascal_Unit* shapes = nullptr;
    TOPascal_Unit* canvas = nullptr;

    void SetUp() override {
        DeclarationsTest::SetUp();
        shapes = AddShapes();
        // Relies on AddShapes declaring TBox, which receives one member of each kind below.
        TOPascal_Class* box = shapes->FindClass("TBox");
        auto color = std::make_unique<TOPascal_Property>();
        // The name is enough, because a See element refers to a member by name and uses neither
        // its type nor its specifiers.
        color->Name = "Color";
        box->AddProperty(std::move(color));
        auto onDraw = std::make_unique<TOPascal_Event>();
        onDraw->Name = "OnDraw";
        box->AddEvent(std::move(onDraw));
        box->AddMethod("Paint", std::make_unique<TOPascal_Method>());
        canvas = AddUnit("Canvas");
        AddClass(*canvas, "TCanvas");
    }
};

TEST_F(SeeAlsoLinks, NamesOfTheLibraryBecomeSeeElements) {
    // A single name gives one attribute for its kind and keeps its spelling, so "  tbox " loses
    // its spaces but not its lower case. A dotted name gives one attribute per part, plus Text
    // with the full name. List entries are looked up one by one and joined with a comma and a
    // space, even if written without the space. Canvas.TBox stays text because TBox belongs to
    // Shapes.
    struct Case {
        const char* content;
        const char* expected;
    } const cases[] = {
        {"TCanvas", "<See Class=\"TCanvas\"/>"},
        {"  tbox ", "<See Class=\"tbox\"/>"},
        {"Shapes", "<See Unit=\"Shapes\"/>"},
        {"IShape", "<See Interface=\"IShape\"/>"},
        {"TKind", "<See Type=\"TKind\"/>"},
        {"Draw", "<See Routine=\"Draw\"/>"},
        {"GCount", "<See Var=\"GCount\"/>"},
        {"CMax", "<See Const=\"CMax\"/>"},
        {"TBox.Color", "<See Class=\"TBox\" Property=\"Color\" Text=\"TBox.Color\"/>"},
        {"TBox.OnDraw", "<See Class=\"TBox\" Event=\"OnDraw\" Text=\"TBox.OnDraw\"/>"},
        {"TBox.Paint", "<See Class=\"TBox\" Method=\"Paint\" Text=\"TBox.Paint\"/>"},
        {"Shapes.TBox", "<See Unit=\"Shapes\" Class=\"TBox\" Text=\"Shapes.TBox\"/>"},
        {"Shapes.TBox.Paint", "<See Unit=\"Shapes\" Class=\"TBox\" Method=\"Paint\" Text=\"Shapes.TBox.Paint\"/>"},
        {"TCanvas, Shapes", "<See Class=\"TCanvas\"/>, <See Unit=\"Shapes\"/>"},
        // Names the units do not declare stay as written.
        {"TCanvas,TGone", "<See Class=\"TCanvas\"/>, TGone"},
        {"TBox.Gone", "TBox.Gone"},
        {"Canvas.TBox", "Canvas.TBox"},
        // Any other text is left alone.
        {"TCanvas does the drawing", "TCanvas does the drawing"},
        {"<B>TCanvas</B>", "<B>TCanvas</B>"},
        {"TCanvas.", "TCanvas."},
        {"", ""},
    };
    // Calls the conversion directly with the structure to look names up in, without a template.
    for (const Case& c : cases) EXPECT_EQ(SeeAlsoHelpSource(c.content, *structure), c.expected) << c.content;
}

TEST_F(SeeAlsoLinks, TheSeeAlsoDescriptionOfATemplateIsLinked) {
    auto tags = std::make_unique<TJavaDocTags>();
    // One entry names a class and the next is free text, so a single run shows both the linked and
    // the unchanged result.
    tags->AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::SeeAlso, "", "TCanvas"));
    tags->AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::SeeAlso, "", "the manual"));
    canvas->SetDocTags(std::move(tags));
    // S runs once per tag, and its brackets show where one description ends and the next begins.
    EXPECT_EQ(Run("[%Unit.EnumSeeAlso >> S%]", "<Template Name=S>[[%SeeAlso.Description%]]</Template>",
                  [this] {
                      engine.Unit().SetUnit(canvas);
                      engine.BaseObject().SetCurrent(&engine.Unit());
                  }),
              "[<See Class=\"TCanvas\"/>][the manual]");
}

TEST_F(SeeAlsoLinks, AUnitTopicListsItsUsesAsSeeElements) {
    // InInterface brings Shapes into InterfaceUsesList as well; SysUtils, added next without it,
    // appears in UsesList alone.
    canvas->UsesReferences().Add("Shapes", shapes)->InInterface = true;
    // No unit of the model stands behind this name, and the entry still becomes a See element,
    // made from the name.
    canvas->UsesReferences().Add("SysUtils", nullptr);
    const auto onCanvas = [this] { engine.Unit().SetUnit(canvas); };
    EXPECT_EQ(Run("[%If Unit.HasUses%]uses [%Unit.UsesList%] | [%Unit.InterfaceUsesList%][%Endif%]", {}, onCanvas),
              "uses <See Unit=\"Shapes\"/>, <See Unit=\"SysUtils\"/> | <See Unit=\"Shapes\"/>");
    // Shapes is used by Canvas but uses nothing itself, so HasUses is false and the Else branch
    // runs.
    EXPECT_EQ(Run("[%If Unit.HasUses%]uses[%Else%]none[%Endif%]", {}, [this] { engine.Unit().SetUnit(shapes); }),
              "none");
}

}  // namespace
}  // namespace vessaro
