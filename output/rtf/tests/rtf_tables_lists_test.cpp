// Tables and lists in RTF: cell boundaries from the columns or the widest
// row, borders, header cells, nested tables; list indents, numbering,
// bullets and the Symbol font.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "output/rtf/help_color_table.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_block_writer.h"
#include "output/rtf/rtf_list_builder.h"
#include "output/rtf/rtf_table_builder.h"
#include "output/rtf/rtf_writer.h"
#include "output/styling/tests/help_source_text.h"

namespace vessaro {
namespace {

using testing_support::ParseHelpSource;

// Compares the RTF written for tables and lists byte for byte with expected strings, and checks
// the font and colour tables behind them. Blocks parses a snippet of help source, lets
// TqsRTFBlockWriter turn it into blocks and joins these into one string for the parameterised
// cases. The later tests drive the table builder, the list builder and the two tables directly.
// The server class collects trace lines, so that a test can read what the table builder reported.
class RecordingServer : public ITracepaneServer {
public:
    // Lines from here and from WriteInContext land in the same vector in the order they arrive, so
    // a test can check their sequence.
    void WriteLine(const std::string& text) override { lines.push_back(text); }
    void Operation8() override {}
    void Operation9(const std::string&, int) override {}
    void Operation10() override {}
    void WriteStamped(const std::string&) override {}
    void WriteInContext(const std::string& text) override { lines.push_back(text); }
    // Answers with the very version TL1Tracepane names as required, so the two stay matched when
    // that constant changes.
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string&) override {}
    void LeaveSection(const std::string&) override {}
    std::vector<std::string> lines;
};

// The blocks of a document whose body is the text, one "== Name" line before each.
std::string Blocks(const std::string& body) {
    auto root = ParseHelpSource("<QSHelpSource><Topic ID=\"T\">" + body + "</Topic></QSHelpSource>");
    // A snippet that does not parse gives a marker that no expected string contains, so the case
    // fails with a readable difference instead of dereferencing null.
    if (!root) return "<no document>";
    TqsRTFBlockWriter writer;
    std::string text;
    // The name line keeps neighbouring blocks apart: two UL elements in one body give two "== UL"
    // sections, and the line feed that closes a section must be in the expected string too.
    for (const TqsRTFBlock& block : writer.WriteBlocks(root.get())) text += "== " + block.ElementName + "\n" + block.RTF + "\n";
    return text;
}

// The group opened here is closed by kTableEnd, so a nested table repeats both inside the cell of
// the outer one.
const std::string kTableStart = "{\\par\\pard\\trowd\\trqc\\trgaph0";
const std::string kTableEnd = "\\trowd\\pard}";

struct TBlockCase {
    // Becomes part of the gtest name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string body;
    std::string expected;
};

class RTFBlockCases : public ::testing::TestWithParam<TBlockCase> {};

TEST_P(RTFBlockCases, WriteTheExactBytes) { EXPECT_EQ(Blocks(GetParam().body), GetParam().expected); }

// Boundaries lie 3000 apart and follow the Col elements even when a row has more cells: three Col
// give 3000, 6000 and 9000 although the first row has four cells. Without Col, rows of two and
// three cells give three boundaries. A list level adds 420 to the indent, so the inner list stands
// at 840; it counts 1, 2 while the outer one goes on from 3 to 4. Dingbat 167 is hexadecimal A7;
// 1000 does not fit in a byte and falls back to B7.
INSTANTIATE_TEST_SUITE_P(
    RTFBlocks, RTFBlockCases,
    ::testing::Values(
        TBlockCase{"ColumnsGiveTheBoundaries",
                   "<Table><Col/><Col/><Col/><TR><TD>a</TD><TD>b</TD><TD>c</TD><TD>d</TD></TR>"
                   "<TR><TD>e</TD></TR></Table>",
                   "== Table\n" + kTableStart +
                       "\\cellx3000\\cellx6000\\cellx9000\\intbl a\\cell b\\cell c\\cell d\\cell\\row\\intbl "
                       "e\\cell\\row" + kTableEnd + "\n"},
        TBlockCase{"WithoutColumnsTheWidestRowCounts",
                   "<Table Border=\"0\"><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD><TD>e</TD></TR></Table>",
                   "== Table\n" + kTableStart +
                       "\\cellx3000\\cellx6000\\cellx9000\\intbl a\\cell b\\cell\\row\\intbl c\\cell d\\cell "
                       "e\\cell\\row" + kTableEnd + "\n"},
        TBlockCase{"ABorderOtherThanZeroBoxesTheTable",
                   "<Table Border=\" 1 \"><TR><TH>h</TH><TD>x &amp; y</TD></TR></Table>",
                   "== Table\n" + kTableStart + "\\box\\cellx3000\\cellx6000\\intbl{\\b h}\\cell x & y\\cell\\row" +
                       kTableEnd + "\n"},
        // The outer table's state comes back after the inner one.
        TBlockCase{"ATableInACell",
                   "<Table><Col/><TR><TD><Table><Col/><Col/><TR><TD>i</TD></TR></Table></TD></TR>"
                   "<TR><TD>o</TD></TR></Table>",
                   "== Table\n" + kTableStart + "\\cellx3000\\intbl" + kTableStart + "\\cellx3000\\cellx6000\\intbl "
                       "i\\cell\\row" + kTableEnd + "\\cell\\row\\intbl o\\cell\\row" + kTableEnd + "\n"},
        TBlockCase{"BulletListsUseTheSymbolFont",
                   "<UL><LI>a</LI><LI>b</LI></UL><UL Dingbat=\"167\"><LI>c</LI></UL>",
                   "== UL\n{\\par\\fi-420\\li420\\tx420{\\f0\\'B7}\\tab a\\par\\pard\\sa50\\sb50\\fi-420\\li420\\tx420"
                   "{\\f0\\'B7}\\tab b\\par\\pard}\n"
                   "== UL\n{\\par\\fi-420\\li420\\tx420{\\f0\\'A7}\\tab c\\par\\pard}\n"},
        TBlockCase{"NestedListsIndentFurtherAndNumberFromTheirOwnStart",
                   "<OL SeqNum=\"3\"><LI>a<OL><LI>b</LI><LI>c</LI></OL></LI><LI>d</LI></OL>",
                   "== OL\n{\\par\\fi-420\\li420\\tx420  3.\\tab a{\\par\\fi-840\\li840\\tx840  1.\\tab b"
                   "\\par\\pard\\sa50\\sb50\\fi-840\\li840\\tx840  2.\\tab c\\par\\pard}"
                   "\\par\\pard\\sa50\\sb50\\fi-420\\li420\\tx420  4.\\tab d\\par\\pard}\n"},
        TBlockCase{"ADingbatBeyondOneByteIsTheDefaultBullet", "<UL Dingbat=\"1000\"><LI>a</LI></UL>",
                   "== UL\n{\\par\\fi-420\\li420\\tx420{\\f0\\'B7}\\tab a\\par\\pard}\n"}),
    [](const ::testing::TestParamInfo<TBlockCase>& info) { return std::string(info.param.name); });

// The builder has no handling for Caption: it traces the element, passes over it and still builds
// the rest of the table.
TEST(RTFTableBuilder, TracesGuessedColumnsAndElementsItDoesNotKnow) {
    auto root = ParseHelpSource(
        "<QSHelpSource><Topic><Table><Caption>c</Caption><TR><TD>a</TD></TR></Table></Topic></QSHelpSource>");
    ASSERT_TRUE(root);
    TSGML_element* table = root->FindSubElement("Table", 2);
    ASSERT_TRUE(table);
    // Ownership is shared with the tracepane, so the test can go on reading the lines after
    // handing the server over.
    auto server = std::make_shared<RecordingServer>();
    IntfPtr<IL1InternalTracepane> tracepane(new TL1Tracepane(server));
    // Drops whatever was recorded while the tracepane was set up, so that the count of two below
    // covers the table alone.
    server->lines.clear();
    IntfPtr<TqsRTFTableBuilder> builder(new TqsRTFTableBuilder_WinHelp(tracepane.get()));
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    int cells = 0;
    // Cell contents are left to this callback; counting instead of writing shows that it runs once
    // for the single TD.
    builder->BuildTable(table, writer.get(), [&](TSGML_element*) { ++cells; });
    EXPECT_EQ(cells, 1);
    ASSERT_EQ(server->lines.size(), 2u);
    // rfind with position 0 tests the start of the line and leaves open what follows the bracket.
    EXPECT_EQ(server->lines[0].rfind("No method for: Caption   [in: TqsRTFTableBuilder_WinHelp.ProcessElement]", 0), 0u);
    // Without a Col the number comes from the widest row, here one cell.
    EXPECT_EQ(server->lines[1], "Guessed colcount: 1");
    EXPECT_THROW(builder->BuildTable(table, nullptr, [](TSGML_element*) {}), EAssertionFailed);
    // The nullptr becomes an empty std::function, which is refused before a cell could call it.
    EXPECT_THROW(builder->BuildTable(table, writer.get(), nullptr), EAssertionFailed);
}

TEST(RTFListBuilder, RegistersTheSymbolFontOnceAndForgetsItOnReset) {
    TqsHelp_FontTable fonts;
    // Takes number 0, so the Symbol font that the bullet list adds must come out as 1.
    fonts.RegisterFont("Arial");
    TL1RTFListBuilder lists(fonts);
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    lists.BeginNumberedList(1, writer.get());
    // "x" is no character number, so the item gets the default bullet B7.
    lists.BeginBulletList("x", writer.get());
    lists.ListItem();
    // GetFontNr adds a font it does not find, so this line would pass even if the list had
    // registered nothing; the search for \f1 in the text shows that the number was in use when the
    // item was written.
    EXPECT_EQ(fonts.GetFontNr("Symbol"), 1);
    EXPECT_EQ(fonts.Count(), 2);
    EXPECT_NE(writer->GetText().find("{\\f1\\'B7}"), std::string::npos);
    // Two lists are still open here. Reset drops both without EndList, so ListItem and EndList
    // then have no list to act on and throw.
    lists.Reset();
    EXPECT_EQ(lists.Depth(), 0);
    EXPECT_THROW(lists.ListItem(), EAssertionFailed);
    EXPECT_THROW(lists.EndList(), EAssertionFailed);
    EXPECT_THROW(lists.BeginNumberedList(1, nullptr), EAssertionFailed);
}

TEST(RTFHelpTables, FontsAreNumberedInOrderAndFoundIgnoringCase) {
    TqsHelp_FontTable fonts;
    EXPECT_EQ(fonts.GetRTF(), "{\\fonttbl}");
    fonts.RegisterFont("Arial");
    // Asking for an unknown font registers it under the next free number, here 1.
    EXPECT_EQ(fonts.GetFontNr("Courier New"), 1);
    // Matches Arial despite the capitals: no third entry appears, and the spelling registered
    // first stays in the table.
    fonts.RegisterFont("ARIAL");
    EXPECT_EQ(fonts.GetFontNr("arial"), 0);
    EXPECT_EQ(fonts.GetRTF(), "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss Courier New;}}");
    try {
        fonts.GetFontNr("");
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The two blanks in a row are the ones around the empty font name.
        EXPECT_NE(e.Message().find("Fontface:  not registered"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("TqsHelp_FontTable.GetFontNr"), std::string::npos) << e.Message();
    }
    fonts.Clear();
    // Numbering starts again at 0 after Clear, so numbers handed out earlier no longer hold.
    EXPECT_EQ(fonts.GetFontNr("Symbol"), 0);
}

TEST(RTFHelpTables, FontSizesInHalfPoints) {
    // RTF counts font sizes in half points: size 3 gives 24, which is 12 points.
    const int sizes[][2] = {{0, 12}, {1, 16}, {3, 24}, {5, 36}, {7, 72}, {8, 80}};
    for (const auto& size : sizes) EXPECT_EQ(FontSizeToHalfPoints(size[0]), size[1]) << size[0];
}

TEST(RTFHelpTables, ColoursKeepTheirIndexAndNamedOnesAreFound) {
    TqsHelp_ColorTable colors;
    colors.RegisterColorDef("CommentColor", 0, 196, 0);
    // Same colour as the entry above under another name: it keeps an index of its own, 1, instead
    // of being merged.
    colors.RegisterColorDef("TopicExColor", 0, 196, 0);
    // A search by value returns the first match, 0 and not 1. A colour not yet present is
    // appended, and asking for it again finds the same index 2.
    EXPECT_EQ(colors.GetOrAddColor(0, 196, 0), 0);
    EXPECT_EQ(colors.GetOrAddColor(196, 0, 0), 2);
    EXPECT_EQ(colors.GetOrAddColor(196, 0, 0), 2);
    EXPECT_EQ(colors.GetColorIndex("topicexcolor"), 1);
    EXPECT_EQ(colors.GetColorIndex("Missing"), -1);
    ASSERT_TRUE(colors.FindColor("CommentColor"));
    EXPECT_EQ(colors.FindColor("CommentColor")->Green, 196);
    EXPECT_EQ(colors.GetRTF(), "{\\colortbl\\red0\\green196\\blue0;\\red0\\green196\\blue0;\\red196\\green0\\blue0;}");
    const struct {
        const char* name;
        const char* message;
    } refused[] = {{"commentcolor", "Color with name: commentcolor already registered"},
                   {"", "Color in color definition (<ColorDef>) must have name"}};
    // A name that differs from a registered one in case alone counts as taken. A refused
    // definition must leave the table as it was, which the count of 3 after the loop confirms.
    for (const auto& r : refused) {
        try {
            colors.RegisterColorDef(r.name, 1, 2, 3);
            ADD_FAILURE() << r.name;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(r.message), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("TqsHelp_ColorTable.RegisterColorDef"), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(colors.Count(), 3);
    colors.Clear();
    EXPECT_EQ(colors.GetRTF(), "{\\colortbl}");
}

}  // namespace
}  // namespace vessaro
