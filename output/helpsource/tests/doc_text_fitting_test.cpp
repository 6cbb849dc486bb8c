// A doc comment's own blocks after any tag end the paragraph or inline
// element a shipped template opens around the tag's text, so the unit's
// topic file parses with every word; the file notes where the comments are.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "output/helpsource/open_elements.h"
#include "output/helpsource/tests/helpsource_fixture.h"
#include "output/topics/doc_comment_places.h"
#include "sourceanalysis/tests/parser_test_support.h"

namespace vessaro {
namespace {

using testing_support::HelpSourceTest;

std::string ReadText(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FitIntoOpenElements, TheAuthorsBlockEndsTheElementsThatCannotHoldIt) {
    const TSGML_DTD& schema = TheHelpSourceDTD();
    const std::vector<OpenElement> inParagraph = {{"Topic", "<Topic ID=\"x\">"}, {"P", "<P Class=\"c\">"}};
    const std::vector<OpenElement> inBold = {{"Topic", "<Topic>"}, {"P", "<P>"}, {"B", "<B>"}};
    const std::vector<OpenElement> inNote = {{"Topic", "<Topic>"}, {"Note", "<Note>"}};
    const std::vector<OpenElement> inItem = {{"Topic", "<Topic>"}, {"UL", "<UL>"}, {"LI", "<LI>"}};
    const std::vector<OpenElement> inList = {{"Topic", "<Topic>"}, {"UL", "<UL>"}};
    const struct {
        const std::vector<OpenElement>& open;
        const char* text;
        const char* expected;
    } cases[] = {
        // A list item and a topic hold every block; text without markup
        // and inline markup stay as they are.
        {inItem, "a <PRE>b</PRE> c", "a <PRE>b</PRE> c"},
        {inParagraph, "plain", "plain"},
        {inParagraph, "a <B>b</B> <Table><TR><TD>t</TD></TR></Table>", "a <B>b</B> <Table><TR><TD>t</TD></TR></Table>"},
        // The paragraph ends before the block and starts again after it.
        {inParagraph, "One of: <PRE>0 a\n1 b</PRE> end",
         "One of: </P><PRE>0 a\n1 b</PRE><P Class=\"c\"> end"},
        {inParagraph, "<UL><LI>x</LI></UL>", "</P><UL><LI>x</LI></UL><P Class=\"c\">"},
        {inParagraph, "a<H2>h</H2>b<Note>n</Note>", "a</P><H2>h</H2><P Class=\"c\">b</P><Note>n</Note><P Class=\"c\">"},
        // An element the text leaves open: started again after the text.
        {inParagraph, "a\n<P>b", "a\n</P><P>b<P Class=\"c\">"},
        // Nested in the author's own element, a block is the author's.
        {inParagraph, "<Div><PRE>x</PRE></Div>", "<Div><PRE>x</PRE></Div>"},
        // A code element's content holds no markup.
        {inParagraph, "<Code><PRE></Code><PRE>y</PRE>", "<Code><PRE></Code></P><PRE>y</PRE><P Class=\"c\">"},
        // Every element up to one that holds the block ends.
        {inBold, "t<B>b</B>", "t</B><B>b</B><B>"},
        {inNote, "n<Note>m</Note>", "n</Note><Note>m</Note><Note>"},
        // A list's parts are never split: the text stays as written.
        {inList, "<PRE>x</PRE>", "<PRE>x</PRE>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FitIntoOpenElements(c.text, c.open, schema), c.expected);
    }
}

TEST(OpenElementTracker, FollowsTheTextAsTheParserReadsIt) {
    OpenElementTracker tracker(TheHelpSourceDTD());
    std::string text = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"a>b\"><!-- <P> -->\r<P>x<B>";
    tracker.Follow(text);
    ASSERT_EQ(tracker.Elements().size(), 4u);
    EXPECT_EQ(tracker.Elements()[1].startTag, "<Topic ID=\"a>b\">");
    EXPECT_EQ(tracker.Line(), 3);
    EXPECT_FALSE(tracker.InsideMarkup());
    // A block ends the paragraph it cannot be in; an end tag the elements
    // inside it.
    text += "</B><UL><LI>i\n<Br/><LI>j</UL>";
    tracker.Follow(text);
    ASSERT_EQ(tracker.Elements().size(), 2u);
    EXPECT_EQ(tracker.Elements()[1].name, "Topic");
    EXPECT_EQ(tracker.Line(), 4);
    // A tag cut short, and a code element's content, are no place for text
    // that holds markup.
    text += "<Jump Text=\"";
    tracker.Follow(text);
    EXPECT_TRUE(tracker.InsideMarkup());
    text += "t\"/><DelphiCode><P>";
    tracker.Follow(text);
    EXPECT_TRUE(tracker.InsideMarkup());
    text += "</DelphiCode><Div>";
    tracker.Follow(text);
    EXPECT_FALSE(tracker.InsideMarkup());
    EXPECT_EQ(tracker.Elements().back().name, "Div");
}

TEST(DocCommentPlaces, AreWrittenAndReadBack) {
    const std::vector<DocCommentLines> lines = {{3, 3, "/src/a-b%c.pas:4:3"}, {5, 9, "/src/Unit.pas:12:1"},
                                                {7, 7, "/src/inc.inc:2:5"}};
    const std::string comment = DocCommentPlacesComment(lines);
    EXPECT_EQ(comment.find("--", 4), comment.size() - 3) << comment;
    const std::vector<DocCommentLines> read = ReadDocCommentPlaces("<QSHelpSource/>\r\n" + comment + "\r\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].place, "/src/a-b%c.pas:4:3");
    EXPECT_EQ(read[1].lastLine, 9);
    const struct {
        int line;
        const char* place;
    } cases[] = {{2, ""}, {3, "/src/a-b%c.pas:4:3"}, {6, "/src/Unit.pas:12:1"}, {7, "/src/inc.inc:2:5"}, {10, ""}};
    for (const auto& c : cases) EXPECT_EQ(DocCommentPlaceOfLine(read, c.line), c.place) << c.line;
    EXPECT_TRUE(DocCommentPlacesComment({}).empty());
    std::string file;
    int line = 0;
    int column = 0;
    ASSERT_TRUE(SplitDocCommentPlace("C:/a:b.pas:12:3", file, line, column));
    EXPECT_EQ(file + " " + std::to_string(line) + " " + std::to_string(column), "C:/a:b.pas 12 3");
    for (const char* bad : {"a.pas:12", "a.pas:x:3", ":1:1", "a.pas:0:1", "a.pas:1:2x"})
        EXPECT_FALSE(SplitDocCommentPlace(bad, file, line, column)) << bad;
    EXPECT_TRUE(ReadDocCommentPlaces("<QSHelpSource/>").empty());
}

struct ShippedTemplates : HelpSourceTest {
    ShippedTemplates() { RegisterMarkupParser(); }
    ~ShippedTemplates() override { engine.ClearTemplates(); }

    // The unit topic file the format's shipped templates make of a unit
    // with one function documented by the comment.
    std::string TopicFileOf(const std::string& format, const std::string& comment) {
        const std::string source = "unit Docs;\n\ninterface\n\ntype EFoo = class end;\n\n" + comment +
                                   "\nfunction Answer(X: Integer): Integer;\n\nimplementation\n\n"
                                   "function Answer(X: Integer): Integer;\nbegin\n  Result := X;\nend;\n\nend.\n";
        testing_support::ParseResult parsed = testing_support::ParseFile(scratch.Write("Docs.pas", source));
        EXPECT_TRUE(parsed.unit) << comment;
        if (!parsed.unit) return {};
        TOPascal_Unit* unit = parsed.unit.get();
        structure = IntfPtr<TQ4RUnitStructure>(new TQ4RUnitStructure);
        structure->AddUnit(std::move(parsed.unit));
        structure->Link();
        engine.Prepare(Binding("../../../resources/Templates/Delphi/" + format + "/Standard.tpl"));
        const std::string file = scratch.File("Docs.topics");
        engine.BuildUnitFile(unit, file);
        return file;
    }
};

// Each tag whose text a template wraps, with each kind of block the
// help-source schema has.
TEST_F(ShippedTemplates, EveryTagsTextWithItsOwnBlocksGivesATopicFileThatParses) {
    const char* const tags[] = {"@return",     "@param X",   "@exception EFoo", "@deprecated", "@bug",
                                "@todo",       "@author",    "@pre",            "@post",       "@see",
                                "@desc"};
    const char* const blocks[] = {
        "<P>Inner words.</P>", "<PRE>Inner words.</PRE>", "<UL><LI>Inner words.</LI></UL>",
        "<OL><LI>Inner words.</LI></OL>", "<TABLE><TR><TD>Inner words.</TD></TR></TABLE>", "<H2>Inner words.</H2>",
        "<Note>Inner words.</Note>", "<HR/>Inner words."};
    for (const char* format : {"HTML", "WinHelp"}) {
        for (const char* tag : tags) {
            for (const char* block : blocks) {
                const std::string comment =
                    std::string("{** Answers it.\n  ") + tag + " Words before " + block + " words after. }";
                SCOPED_TRACE(std::string(format) + ": " + comment);
                const std::string file = TopicFileOf(format, comment);
                try {
                    LoadDocumentFromFile(file, &TheHelpSourceDTD());
                } catch (const EQSParsingError& e) {
                    ADD_FAILURE() << e.Message() << "\n" << ReadText(file);
                    continue;
                }
                const std::string text = ReadText(file);
                for (const char* words : {"Words before", "Inner words.", "words after."})
                    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
            }
        }
    }
}

// The lines of a text with markup name its comment's place in the unit.
TEST_F(ShippedTemplates, TheFileClosesWithThePlacesOfTheCommentsWithMarkup) {
    const std::string file = TopicFileOf("HTML", "  {** Answers it.\n  @return One of: <PRE>0</PRE> }");
    const std::string text = ReadText(file);
    const std::vector<DocCommentLines> places = ReadDocCommentPlaces(text);
    ASSERT_EQ(places.size(), 1u) << text;
    EXPECT_EQ(places[0].place, scratch.File("Docs.pas") + ":7:3");
    // The line the result's text stands on.
    std::istringstream lines(text);
    std::string line;
    for (int i = 1; i <= places[0].firstLine && std::getline(lines, line); ++i) {
    }
    EXPECT_NE(line.find("One of: "), std::string::npos) << line;
}

}  // namespace
}  // namespace vessaro
