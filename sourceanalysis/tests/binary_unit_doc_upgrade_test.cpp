/*
 * Loads a unit doc that lacks the ExplicitSummary attribute and checks that the first sentence of
 * each description has become a summary. The split happens inside Create, so the test compares
 * just the finished tags and the logged task. The markup has descriptions on the unit, on its
 * declarations and on the members of a class, which shows that the split reaches nested items.
 */
#include <gtest/gtest.h>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;

namespace {

class UpgradeSummaries : public UnitDocTest {
protected:
    testing_support::ScratchDirectory scratch;
};

// A file of the old form: no ExplicitSummary, descriptions only.
const char* const kOldUnitDoc =
    "<!DOCTYPE QSUnitDoc>\r\n<QSUnitDoc>\r\n"
    "<Desc>Shapes. To draw.</Desc>\r\n"
    "<Classes><Class Name=\"TShape\"><Desc>A <b>shape</b>. It draws itself.</Desc>\r\n"
    "<Methods><Method Name=\"Draw\" Params=\"TCanvas\"><Desc>Draws. Then returns.</Desc></Method></Methods>\r\n"
    "<Properties><Property Name=\"Width\"><Desc>The width.</Desc></Property></Properties>\r\n"
    "<Events><Event Name=\"OnChange\"><Desc>Changed. Often.</Desc></Event></Events></Class></Classes>\r\n"
    "<Interfaces><Interface Name=\"IShape\"><Desc>One sentence only</Desc></Interface></Interfaces>\r\n"
    "<Routines><Routine Name=\"Max\" Params=\"A\"><Summary>Kept.</Summary><Desc>Not split. At all.</Desc>"
    "</Routine></Routines>\r\n"
    "<Types><Type Name=\"TSize\"><Desc>Sizes. Two of them.</Desc></Type></Types>\r\n"
    "<Variables><Var Name=\"V\"><Desc>A variable.</Desc></Var></Variables>\r\n"
    "<Constants><Const Name=\"C\"><Desc>A constant. Fixed.</Desc></Const></Constants>\r\n"
    "</QSUnitDoc>\r\n";

TEST_F(UpgradeSummaries, FirstSentencesOfDescriptionsBecomeSummaries) {
    auto doc = TqsBinaryUnitDoc::Create(scratch.Write("Old.UnitDoc", kOldUnitDoc), "Old");
    // There is one task for the whole unit doc, not one for each item, and it carries the name
    // passed to Create.
    EXPECT_EQ(logger.tasks, "begin Splitting <Summary> from <Desc> for unitdoc: Old;succeeded;end;");
    // "Shapes. To draw." is cut after the first period and the blank between the sentences is
    // dropped. The summary is added behind the shortened description.
    EXPECT_EQ(Describe(doc->Tags()), "ttDesc=To draw.;ttSummary=Shapes.;");
    auto& shape = Item<TqsUnitDoc_Class>(doc->Classes(), "TShape");
    // The closing tag after the period stays with the summary.
    EXPECT_EQ(Describe(shape.Tags()), "ttDesc=It draws itself.;ttSummary=A <B>shape</B>.;");
    EXPECT_EQ(Describe(shape.FindMethodGroup("Draw")->GetItem(0)->Tags()), "ttDesc=Then returns.;ttSummary=Draws.;");
    // One sentence: the description becomes the summary.
    EXPECT_EQ(Describe(Item(shape.Properties(), "Width").Tags()), "ttSummary=The width.;");
    EXPECT_EQ(Describe(Item(shape.Events(), "OnChange").Tags()), "ttDesc=Often.;ttSummary=Changed.;");
    // Text without a period counts as one sentence, so here too no description is left.
    EXPECT_EQ(Describe(Item(doc->Interfaces(), "IShape").Tags()), "ttSummary=One sentence only;");
    // A summary that is there already keeps the description whole.
    EXPECT_EQ(Describe(doc->FindRoutineGroup("Max")->GetItem(0)->Tags()),
              "ttSummary=Kept.;ttDesc=Not split. At all.;");
    EXPECT_EQ(Describe(Item(doc->Types(), "TSize").Tags()), "ttDesc=Two of them.;ttSummary=Sizes.;");
    EXPECT_EQ(Describe(Item(doc->Variables(), "V").Tags()), "ttSummary=A variable.;");
    EXPECT_EQ(Describe(Item(doc->Constants(), "C").Tags()), "ttDesc=Fixed.;ttSummary=A constant.;");
}

}  // namespace
