/*
 * Tests the text generator, which expands markers in a text line by line and collects the result,
 * together with its string map and the schema of its templates. A marker is a lookup, a fill-in
 * callback or a query on the current element. Expanded text is appended to the current line; ended
 * lines gather in a result that can be read or saved to a file. Lookups, fill-ins, indentation and
 * the current line are state of the generator, and the tests fix which of it a reset or a new file
 * clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "output/markers/string_map.h"
#include "output/markers/templates_schema.h"
#include "output/markers/text_generator.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Keeps the problems it is told of instead of showing them.
class RecordingGenerator : public TL1TextGenerator {
public:
    std::vector<std::string> problems;

protected:
    void ShowProblem(const std::string& text) override { problems.push_back(text); }
};

// Expand appends to the current line, so the result is the expansion of this text alone only if
// the line was empty before.
std::string Expanded(RecordingGenerator& generator, const std::string& text) {
    generator.Expand(text);
    return generator.GetCurrentLine();
}

}  // namespace

TEST(StringMap, NamesIgnoreCaseAndAnAddedNameIsFoundAfterSorting) {
    TL1StringMap map;
    // True means that the name was new, false that the value of an existing name was replaced. The
    // map therefore holds two names at the end, and alpha comes first although Zeta was added
    // before it.
    EXPECT_TRUE(map.SetValue("Zeta", "z"));
    EXPECT_TRUE(map.SetValue("alpha", "a"));
    EXPECT_FALSE(map.SetValue("ZETA", "Z"));
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.IndexOf("Alpha"), 0);
    EXPECT_EQ(map.IndexOf("beta"), -1);
    ASSERT_TRUE(map.Lookup("zeta"));
    // Reads the entry found by the Lookup just before, so the two calls belong together.
    EXPECT_EQ(map.FoundValue(), "Z");
    EXPECT_FALSE(map.Lookup("gamma"));
}

TEST(TextGenerator, MarkersExpand) {
    struct Case {
        const char* text;
        const char* expanded;
    };
    // Company expands to A followed by the marker for X, and that marker to b, which gives Ab. An
    // end marker without a start is plain text. A marker that cannot be resolved leaves a message
    // in the output instead of stopping the expansion.
    for (const Case& c : {
             // A lookup's value is expanded again.
             Case{"[#Company] Inc", "Ab Inc"},
             Case{"[#company]", "Ab"},
             // A lookup start marker without end marker takes the rest.
             Case{"x [#X", "x b"},
             Case{"plain", "plain"},
             Case{"[#Missing]!", "!!!!!!!Undefined template/lookup: Missing!!!!!"},
             Case{"[@Date]", "2026"},
             Case{"[@None]", "!!!!!!!Unregistered FillIn: None!!!!"},
             Case{"[$@Name]", "!!!!!!!CurrentSGMLElement=Nil on SGMLEval: @Name!!!!"},
             Case{"a]b[#X][#X]", "a]bbb"},
         }) {
        RecordingGenerator generator;
        generator.SetLookup("Company", "A[#X]");
        generator.SetLookup("X", "b");
        // A fill-in returns nothing; it writes its text into the generator it is handed. Its name
        // is matched ignoring case.
        generator.RegisterFillIn("date", [](TL1TextGenerator& g, const std::string&) { g.AppendRaw("2026"); });
        EXPECT_EQ(Expanded(generator, c.text), c.expanded) << c.text;
    }
    RecordingGenerator generator;
    Expanded(generator, "[#Missing][@None][$x]");
    EXPECT_EQ(generator.problems,
              (std::vector<std::string>{
                  "TL1TextGenerator stumbled upon an unregistered template/lookup named: Missing",
                  "TL1TextGenerator stumbled upon an unregistered fillIn named: None",
                  "TL1TextGenerator should evalute SGML-expression: x when CurrentSGMLElement=Nil!"}));
}

TEST(TextGenerator, DisabledMarkersAndOtherMarkersAreCopied) {
    RecordingGenerator generator;
    generator.EnableFillIns = false;
    generator.EnableSGMLEvals = false;
    EXPECT_EQ(Expanded(generator, "[@Date] [$@Name]"), "[@Date] [$@Name]");
    EXPECT_TRUE(generator.problems.empty());

    RecordingGenerator custom;
    // Only the lookup markers change, and the usual ones then count as ordinary text.
    custom.Lookup_Startmarker = "<%";
    custom.Lookup_EndMarker = "%>";
    custom.SetLookup("Name", "Vessaro");
    EXPECT_EQ(Expanded(custom, "[#Name] <%Name%>"), "[#Name] Vessaro");
}

TEST(TextGenerator, ALookupHoldingItsOwnMarkerStopsAfterThirtyTwoLevels) {
    RecordingGenerator generator;
    generator.SetLookup("Loop", "x[#Loop]");
    // Each level adds one x and meets the marker again. After 32 levels the marker is copied
    // unexpanded, and the dot behind it still follows, so one problem is reported and the
    // expansion ends.
    const std::string line = Expanded(generator, "[#Loop].");
    EXPECT_EQ(line, std::string(32, 'x') + "[#Loop].");
    EXPECT_EQ(generator.problems,
              std::vector<std::string>{"TL1TextGenerator stumbled upon a template/lookup nested too deeply: Loop"});
    // The limit counts nesting, not markers one after the other.
    RecordingGenerator wide;
    wide.SetLookup("X", "y");
    std::string many;
    for (int i = 0; i < 100; ++i) many += "[#X]";
    EXPECT_EQ(Expanded(wide, many), std::string(100, 'y'));
    EXPECT_TRUE(wide.problems.empty());
}

TEST(TextGenerator, ElementQueriesReadTheCurrentElement) {
    RegisterMarkupParser();
    IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromString(
        "<!DOCTYPE QSHelpSource><QSHelpSource><Topic ID=\"IDH_A\"><p>[#Who]'s page</p></Topic>"
        "</QSHelpSource>",
        &TheHelpSourceDTD());
    RecordingGenerator generator;
    generator.SetLookup("Who", "Ann");
    // Points into the document, which must stay alive while the generator expands.
    generator.CurrentSGMLElement = document->GetRootElement()->FindSubElement("Topic", 1);
    // The first query reads an attribute and the second the text of a sub-element. The lookup
    // marker inside that text is expanded in turn, which puts Ann in it.
    EXPECT_EQ(Expanded(generator, "[$@ID]: [$p]"), "IDH_A: Ann's page");
    EXPECT_TRUE(generator.problems.empty());
}

TEST(TextGenerator, LinesResultsAndIndentation) {
    RecordingGenerator generator;
    generator.SetCurrentLine("a\r\n");
    // Setting a line first ends the one before it, and what follows a line break within the new
    // text is dropped.
    generator.SetCurrentLine("b\nlost");
    generator.SetCurrentLine("x");
    // While a line is open, the text is the ended lines, each with its break, then one more break
    // and the open line; hence the empty line before x.
    EXPECT_EQ(generator.ResultText(), "a\r\nb\r\n\r\nx");
    EXPECT_FALSE(generator.CurrentLineIsEmpty());
    // Asking for the lines ends the open one, so x becomes the third line and the current line is
    // empty afterwards.
    EXPECT_EQ(generator.ResultLines().Count(), 3);
    EXPECT_EQ(generator.GetCurrentLine(), "");
    EXPECT_EQ(generator.ResultText(), "a\r\nb\r\nx\r\n");

    generator.Reset();
    EXPECT_EQ(generator.ResultText(), "");
    generator.SetCurrentLine("only");
    EXPECT_EQ(generator.ResultText(), "only");

    generator.SetIndentLevel(2);
    generator.SetCurrentLine("\n");
    // The indentation is put in front when the line is set: level 2 gives the atom twice. A new
    // atom applies from the next line set.
    EXPECT_EQ(generator.GetCurrentLine(), "\t\t\n");
    generator.SetIndentAtom("  ");
    generator.SetCurrentLine("y");
    EXPECT_EQ(generator.GetCurrentLine(), "    y");
    generator.SetIndentLevel(-1);
    EXPECT_EQ(generator.GetIndentLevel(), 0);
    EXPECT_EQ(generator.problems, std::vector<std::string>{"TL1TextGenerator stumbled upon a negative tabLevel: -1"});
}

TEST(TextGenerator, TheCurrentLineMayBeExpandedOntoItself) {
    RecordingGenerator generator;
    // The argument below may be the generator's own line. At this length, doubling it from 101 to
    // 202 characters is likely to move the buffer, so the text must not be read from the old
    // place.
    generator.SetLookup("X", std::string(100, 'x'));
    generator.Expand("[#X]:");
    generator.Expand(generator.GetCurrentLine());
    EXPECT_EQ(generator.GetCurrentLine(), std::string(100, 'x') + ":" + std::string(100, 'x') + ":");
    generator.SetCurrentLine(generator.GetCurrentLine());
    EXPECT_EQ(generator.GetCurrentLine(), std::string(100, 'x') + ":" + std::string(100, 'x') + ":");
}

// Text kept up to a limit: the line grows by doubling only up to the limit,
// so its last bytes never take twice the limit; beyond it, to what it needs.
TEST(TextGenerator, RawTextUpToALimitHoldsNoMoreThanTheLimit) {
    const struct {
        std::size_t most;
        std::size_t chunk;
        std::size_t chunks;
        std::size_t held;  // at most
    } cases[] = {
        {1000, 10, 100, 1000},
        {100000, 7, 14000, 100000},
        {100, 30, 5, 150},  // past the limit: what it needs
    };
    for (const auto& c : cases) {
        TL1TextGenerator generator;
        std::string expected;
        // The first two cases append 1000 and 98000 bytes and stay within their limits; the third
        // appends 150 against a limit of 100. The size is asked for before each append, so every
        // step of the growth is checked and not just the last.
        for (std::size_t i = 0; i < c.chunks; ++i) {
            const std::string text(c.chunk, static_cast<char>('a' + i % 26));
            EXPECT_LE(generator.HeldAfterAppending(text.size(), c.most), c.held) << c.most << " after " << i;
            generator.AppendRaw(text, c.most);
            expected += text;
        }
        EXPECT_EQ(generator.GetCurrentLine(), expected);
        EXPECT_LE(generator.HeldAfterAppending(0, c.most), c.held) << c.most;
    }
}

TEST(TextGenerator, ResetForgetsFillInsOnlyWhenAsked) {
    RecordingGenerator generator;
    generator.RegisterFillIn("F", [](TL1TextGenerator& g, const std::string& name) { g.AppendRaw("<" + name + ">"); });
    generator.Reset();
    // The callback receives the name as the marker spells it, so f is printed although F was
    // registered.
    EXPECT_EQ(Expanded(generator, "[@f]"), "<f>");
    generator.UnregisterOnReset = true;
    generator.Reset();
    EXPECT_EQ(Expanded(generator, "[@F]"), "!!!!!!!Unregistered FillIn: F!!!!");
}

TEST(TextGenerator, GenerateToFileCreatesTheDirectoryAndEndsWithALineBreak) {
    ScratchDirectory scratch;
    const std::string tpl = scratch.Write("unit.tpl", "unit [#Name];\n\ninterface\n");
    RecordingGenerator generator;
    generator.SetLookup("Name", "Shapes");
    const std::string target = scratch.File("out/deeper/Shapes.pas");
    generator.GenerateToFile(tpl, target);
    EXPECT_EQ(scratch.Read("out/deeper/Shapes.pas"), "unit Shapes;\r\n\r\ninterface\r\n");

    // Nothing collected gives an empty file in place of the old one.
    generator.Reset();
    generator.SaveResultToFile(target);
    EXPECT_EQ(scratch.Read("out/deeper/Shapes.pas"), "");
}

TEST(TextGenerator, EachGenerateToFileStartsAfreshButKeepsLookupsAndFillIns) {
    ScratchDirectory scratch;
    const std::string tpl = scratch.Write("unit.tpl", "unit [#Name]; [@Mark]\n");
    RecordingGenerator generator;
    generator.SetLookup("Name", "Shapes");
    generator.RegisterFillIn("Mark", [](TL1TextGenerator& g, const std::string&) { g.AppendRaw("{m}"); });
    // Neither this indentation nor the left-over line may reach a.pas, so generating to a file has
    // to clear both first.
    generator.SetIndentLevel(1);
    generator.Expand("left over");
    generator.GenerateToFile(tpl, scratch.File("a.pas"));
    generator.SetLookup("Name", "Lines");
    generator.GenerateToFile(tpl, scratch.File("b.pas"));
    EXPECT_EQ(scratch.Read("a.pas"), "unit Shapes; {m}\r\n");
    EXPECT_EQ(scratch.Read("b.pas"), "unit Lines; {m}\r\n");
}

TEST(TemplatesSchema, TemplatesKeepTheirTextAndNeedAName) {
    RegisterMarkupParser();
    TSGML_DTD& schema = TheTemplatesDTD();
    EXPECT_EQ(schema.Name, "QSTemplates");
    EXPECT_EQ(schema.Name, kTemplatesSchemaName);
    // The content of a Template is kept as character data, so the tags inside it stay text and do
    // not become elements.
    IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromString(
        "<!DOCTYPE QSTemplates><QSTemplates><Template Name=\"Unit\">unit <b>[#Name]</b>;\n</Template>"
        "<template Name=\"Other\"></template></QSTemplates>",
        &schema);
    TSGML_element* root = document->GetRootElement();
    ASSERT_NE(root, nullptr);
    TSGML_element* first = root->FindSubElement("Template", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttributeValue("Name"), "Unit");
    EXPECT_EQ(first->GetTextContent(), "unit <b>[#Name]</b>;\n");
    const TSGML_DTD_Element* type = schema.FindElementType("Template");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->ContentKind, kContentCData);
    EXPECT_EQ(type->BreakBeforeStartTag + type->BreakAfterStartTag + type->BreakBeforeEndTag + type->BreakAfterEndTag,
              4);
    ASSERT_NE(type->FindAttributeDef("Name"), nullptr);
    // Only the declaration is checked; no template without a name is loaded here.
    EXPECT_EQ(type->FindAttributeDef("Name")->State, kAttributeRequired);
}
