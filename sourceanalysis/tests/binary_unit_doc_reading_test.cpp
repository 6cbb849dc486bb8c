/*
 * Parses unit-doc markup into TqsBinaryUnitDoc objects and checks the resulting lists, tags and
 * logged tasks. The input is the Shapes fixture or text handed to ReadText, which writes it to a
 * scratch file and loads that through Create; one test builds the element tree itself and calls
 * ReadFromElement. Tags and item names are compared as text through Describe and Keys, so their
 * order is part of each expectation. The logger inherited from UnitDocTest shows whether loading
 * also ran the summary split.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;

namespace {

class ReadUnitDoc : public UnitDocTest {
protected:
    // A unit-doc file named Unit of the given root attributes and content.
    std::unique_ptr<TqsBinaryUnitDoc> ReadText(const std::string& rootAttributes, const std::string& content) {
        // The attributes are glued straight onto the tag name, so a non-empty value must begin
        // with a blank. The content is markup: angle brackets meant as text have to be passed as
        // entities.
        const std::string file = scratch.Write("Unit.UnitDoc", "<!DOCTYPE QSUnitDoc>\r\n<QSUnitDoc" + rootAttributes +
                                                                   ">" + content + "</QSUnitDoc>\r\n");
        return TqsBinaryUnitDoc::Create(file, "Unit");
    }

    testing_support::ScratchDirectory scratch;
};

TEST_F(ReadUnitDoc, DeclarationsBecomeSortedItemListsWithTheTagsOfTheirElements) {
    auto doc = TqsBinaryUnitDoc::Create(UnitDocFile("Shapes.UnitDoc"));
    // The blank description gives no tag.
    EXPECT_EQ(Describe(doc->Tags()), "ttSummary=Shapes to draw.;");
    // Create got no name here, and the file name does not take its place: Name stays empty
    // although the file is Shapes.UnitDoc.
    EXPECT_EQ(doc->Name(), "");
    EXPECT_TRUE(doc->ExplicitSummary);
    EXPECT_EQ(Keys(doc->Classes()), "TCircle|TShape");
    EXPECT_EQ(Keys(doc->Interfaces()), "IShape");
    EXPECT_EQ(Keys(doc->RoutineGroups()), "Beep|Max");
    EXPECT_EQ(Keys(doc->Types()), "TSize");
    EXPECT_EQ(Keys(doc->Variables()), "DefaultShape");
    EXPECT_EQ(Keys(doc->Constants()), "MaxShapes");
    EXPECT_EQ(doc->ResourceStrings().Count(), 0);

    // Item casts the list's object without a check, so the type asked for must be the one that
    // list stores. A name that is not in the list throws and ends the test.
    auto& shape = Item<TqsUnitDoc_Class>(doc->Classes(), "TShape");
    // The example without a body and the blank category give no tag.
    EXPECT_EQ(Describe(shape.Tags()),
              "ttSummary=A shape.;ttDesc=Draws <B>itself</B>.;ttExample(Drawing)=Shape.Draw;;"
              "ttSeeAlso=<See Class=\"TCircle\"/>;ttCategory=Graphics;");
    // The see-also text keeps the surrounding Group and Font markup, while the ttSeeAlso tag above
    // holds just the See element.
    EXPECT_EQ(shape.SeeAlsoText, "<Group><Font Points=10><See Class=\"TCircle\"/></Font></Group>");
    EXPECT_EQ(shape.Image, "shape.bmp");
    EXPECT_TRUE(shape.IsComponent);
    EXPECT_EQ(Describe(Item(shape.Properties(), "Width").Tags()), "ttSummary=The width.;");
    EXPECT_EQ(Describe(Item(shape.Events(), "OnChange").Tags()), "ttSummary=Changed.;");

    EXPECT_EQ(Keys(shape.MethodGroups()), "Draw|Paint");
    auto& draw = Item<TqsUnitDoc_MethodGroup>(shape.MethodGroups(), "Draw");
    // Tags sit on the overloads; the group's own list is null, not merely empty.
    EXPECT_EQ(draw.Tags(), nullptr);
    // Overloads are keyed by their Params, so "Integer@Integer" sorts before "TCanvas" and the
    // canvas overload has index 1.
    EXPECT_EQ(Keys(draw.Overloads()), "Integer@Integer|TCanvas");
    EXPECT_EQ(draw.GetItem(1)->Name(), "Draw");
    EXPECT_EQ(Describe(draw.GetItem(1)->Tags()), "ttSummary=Draws on a canvas.;ttParam(Canvas)=Where to draw.;");

    auto& circle = Item<TqsUnitDoc_Class>(doc->Classes(), "TCircle");
    EXPECT_EQ(Describe(circle.Tags()), "ttHide=;ttSummary=A circle.;");
    EXPECT_FALSE(circle.IsComponent);
    EXPECT_EQ(circle.SeeAlsoText, "");

    auto& max = Item<TqsUnitDoc_RoutineGroup>(doc->RoutineGroups(), "Max");
    EXPECT_EQ(Keys(max.Overloads()), "Double@Double|Integer@Integer");
    EXPECT_EQ(Describe(max.GetItem(1)->Tags()),
              "ttSummary=Larger integer.;ttResult=The larger.;ttException(ERange)=Out of range.;");
    EXPECT_EQ(Describe(Item(doc->Types(), "TSize").Tags()), "ttSummary=Sizes.;ttEnum(szSmall)=Small.;");
    EXPECT_EQ(Describe(Item(doc->Variables(), "DefaultShape").Tags()), "ttSummary=The default.;");
    // ExplicitSummary is true after an upgrade as well, so it is the empty task log that shows the
    // fixture was not split.
    EXPECT_EQ(logger.tasks, "");
}

TEST_F(ReadUnitDoc, ParamsHaveTheirEntityReferencesExpanded) {
    auto doc = ReadText(" ExplicitSummary=\"true\"",
                        "<Routines><Routine Name=\"Add\" Params=\"TList&lt;T&gt;\"></Routine></Routines>");
    auto& add = Item<TqsUnitDoc_RoutineGroup>(doc->RoutineGroups(), "Add");
    // The key is expanded along with the field; otherwise a look-up for "TList<T>" would miss the
    // item.
    EXPECT_EQ(Keys(add.Overloads()), "TList<T>");
    EXPECT_EQ(add.GetItem(0)->Params, "TList<T>");
}

TEST_F(ReadUnitDoc, FilesNotSayingExplicitSummaryAreUpgraded) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {" ExplicitSummary=\"false\"", true},
        {" ExplicitSummary=\"no\"", true},
        {" ExplicitSummary=\"true\"", false},
        {" ExplicitSummary=\"TRUE\"", false},
        {" ExplicitSummary=\"yes\"", false},
        {" ExplicitSummary=\"1\"", false},
    };
    for (const auto& [attributes, upgraded] : cases) {
        SCOPED_TRACE(attributes);
        // One logger serves all rounds, so the previous case's tasks have to go first.
        logger.tasks.clear();
        auto doc = ReadText(attributes, "<Desc>First one. Second one.</Desc>");
        // The split shortens the description in place and adds the summary behind it, hence ttDesc
        // before ttSummary.
        EXPECT_EQ(Describe(doc->Tags()), upgraded ? "ttDesc=Second one.;ttSummary=First one.;"
                                                  : "ttDesc=First one. Second one.;");
        EXPECT_EQ(logger.tasks, upgraded ? "begin Splitting <Summary> from <Desc> for unitdoc: Unit;succeeded;end;" : "");
        EXPECT_TRUE(doc->ExplicitSummary);
    }
}

TEST_F(ReadUnitDoc, AMemberContainerDirectlyUnderTheRootIsAnError) {
    // The parser refuses such a file against the schema, so the tree is
    // built by hand.
    for (const char* container : {"Properties", "Methods", "Events"}) {
        SCOPED_TRACE(container);
        std::unique_ptr<TSGML_element> root = TSGML_element::CreateFrom(TheUnitDocDTD(), "QSUnitDoc", true, {}, {});
        root->CreateSubElement(container);
        TqsBinaryUnitDoc doc;
        try {
            doc.ReadFromElement(*root);
            // Reached only if no error was raised. ADD_FAILURE records the failure and goes on, so
            // the remaining containers are still tried.
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(),
                         "Internal error: Unhandled case.\r\n\r\nContext: TqsBinaryUnitDoc.E_UnitDocElement\r\n\r\n"
                         "Please notice support if this message is unexpected.");
        }
    }
}

}  // namespace
