// The help-source converter element by element: what each piece of help
// source becomes in RTF, to the byte.

#include <regex>

#include "foundation/base/errors.h"
#include "output/rtfconvert/tests/rtf_converter_fixture.h"

namespace vessaro {
namespace {

using testing_support::kRTFEnd;
using testing_support::kRTFStart;
using testing_support::RTFConverterTest;

// The smallest complete topic, compared from the first byte to the last. The footnotes come in the
// order ID, title, keywords, and the \par stands before the paragraph's text, not after it.
TEST_F(RTFConverterTest, ASmallTopicBecomesExactlyThisFile) {
    EXPECT_EQ(Convert("<Topic ID=\"T1\" Title=\"Hello\" K=\"k1\"><P>Hi</P></Topic>"),
              kRTFStart + "#{\\footnote # T1}${\\footnote $ Hello}K{\\footnote K k1}\\sa50\\sb50\\par Hi\\par\\page" +
                  kRTFEnd);
}

// Footnotes carry Windows-1252 characters as raw bytes, while the paragraph writes them as hex
// escapes: the euro sign is byte 80 in the title and \'80 in the text. A character outside the
// code page becomes a decimal Unicode escape with a question mark as its substitute: U+4E2D is
// 20013.
TEST_F(RTFConverterTest, TheTextOfAUTF8TopicIsWrittenInWindows1252) {
    EXPECT_EQ(Convert("<Topic ID=\"T1\" Title=\"Caf\xC3\xA9 \xE2\x82\xAC\" K=\"caf\xC3\xA9\">"
                      "<P>caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD</P></Topic>"),
              kRTFStart + "#{\\footnote # T1}${\\footnote $ Caf\xE9 \x80}K{\\footnote K caf\xE9}" +
                  "\\sa50\\sb50\\par caf\\'E9 \\'80 \\u20013?\\par\\page" + kRTFEnd);
}

struct ElementCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    const char* content;  // inside <Topic ID="T">
    const char* rtf;      // between the topic's opening and its "\par\page"
};

class ElementCases : public RTFConverterTest, public ::testing::WithParamInterface<ElementCase> {};

// The content is wrapped in a topic with the ID T, which is why the anchor cases below expect
// targets starting with T.
TEST_P(ElementCases, WritesExactly) { EXPECT_EQ(TopicBody(GetParam().content), GetParam().rtf); }

// One row per behaviour, with the exact bytes expected. Some rows depend on state inside a topic:
// the list starting at 3 numbers its second item 4, and the colour with red 196 finds entry 2, the
// one the Warning row uses, instead of adding a third. In the row RelatedWithKAndText a quote gets
// a backslash for the macro, which RTF doubles; the C++ literal doubles backslashes once more. To
// add a case, add a row; the suite below picks it up.
const ElementCase kElementCases[] = {
    {"Paragraph", "<P>Hi</P>", "\\par Hi"},
    {"TextWithoutParagraph", "a<Tab/>b<Br/>c", " a\\tab b\\line c"},
    {"Group", "<Group>g</Group>", "{g}"},
    {"NonScrollingRegion", "<NSR>n</NSR>", "{\\keepn n\\par\\pard}"},
    {"HeadingOneIsBold", "<H1>h</H1>", "{\\f0\\fs16\\par\\fs50\\b h\\par}"},
    {"HeadingSixIsNotBold", "<H6>h</H6>", "{\\f0\\fs5\\par\\fs16 h\\par}"},
    {"HeadingAfterTextStartsALine", "x<H2>h</H2>", " x{\\line\\f0\\fs13\\par\\fs40\\b h\\par}"},
    {"TitleOfASecondLevelSectionIsLevelTwo",
     "<Section><Title>a</Title><Body><Section><Title>b</Title></Section></Body></Section>",
     "{\\f0\\fs16\\par\\fs50\\b a\\par}{\\f0\\fs13\\par\\fs40\\b b\\par}"},
    {"TitleOfASimpleSectionIsLevelFour", "<SimpleSection><Title>s</Title></SimpleSection>",
     "{\\f0\\fs7\\par\\fs24\\b s\\par}"},
    {"SingleRule", "<HR/>", "{\\sa0\\sb0\\fs1\\par\\brdrt\\brdrs\\fs1\\par}"},
    {"DoubleRuleInAnyCase", "<HR Type=\"double\"/>", "{\\sa0\\sb0\\fs1\\par\\brdrt\\brdrdb\\fs1\\par}"},
    {"DottedRule", "<HR Type=\"Dotted\"/>", "{\\sa0\\sb0\\fs1\\par\\brdrt\\brdrdot\\fs1\\par}"},
    {"NoteWithParagraph", "<Note><P>x</P></Note>", "{\\ri100\\box\\b Note\\b0\\line{\\fs16\\line\\line}x\\par\\pard}"},
    {"WarningInTheWarningColour", "<Warning>w</Warning>", "{\\ri100\\box{\\b\\cf2 Warning\\b0}\\line w\\par\\pard}"},
    {"TipAfterText", "t<Tip>p</Tip>", " t{\\par\\ri100\\box\\b Tip\\b0\\line p\\par\\pard}"},
    {"BoldHeadBeforeAList", "<BH>h</BH><UL><LI>i</LI></UL>",
     "\\b h\\b0{\\par\\fi-420\\li420\\tx420{\\f4\\'B7}\\tab i\\par\\pard}"},
    {"BoldHeadBeforeText", "<BH>h</BH>x", "\\b h\\b0\\line x"},
    {"NumberedListFromItsStart", "<OL SeqNum=\"3\"><LI>a</LI><LI>b</LI></OL>",
     "{\\par\\fi-420\\li420\\tx420  3.\\tab a\\par\\pard\\sa50\\sb50\\fi-420\\li420\\tx420  4.\\tab b\\par\\pard}"},
    {"Preformatted", "<Pre>a\n  b</Pre>x", "{\\f2 a\\line   b}\\par x"},
    {"FontFaceSizeAndColour", "<Font Face=\"Tahoma\" Size=\"4\" Color=\"#FF0000\">f</Font>",
     "{\\f4\\fs28\\cf3 f}"},
    {"FontPointsThatAreNoNumber", "<Font Points=\"big\">f</Font>", "{\\fs24 f}"},
    {"FontFaceCannotBreakTheFontTable", "<Font Face=\"Odd;}{\\f9\">f</Font>", "{\\f4 f}"},
    {"ColourFromANamedOneWithAComponent", "<Color Name=\"TopicExColor\" B=\"7\">c</Color>", "{\\cf3 c}"},
    {"ColourFoundAgain", "<Color R=\"196\"/>x", "\\cf2 x"},
    {"ColourComponentsOutOfRange", "<Color R=\"999\" G=\"-4\" B=\"x\"/>x", "\\cf3 x"},
    {"RawText", "<Raw Text=\"a{b}\"/>", " a\\{b\\}"},
    {"RawRTF", "<RawRTF>{\\b x}</RawRTF>", "{\\b x}"},
    {"RawData", "<RawData>a{\nb</RawData>", " a\\{\\line b"},
    {"CodeOfUTF8InWindows1252", "<InlineCode>s := 'caf\xC3\xA9'; { \xE2\x82\xAC \xE4\xB8\xAD }</InlineCode>",
     "{\\f2 s := 'caf\xE9'; {\\cf0\\b\\fs16 \\{ \x80 \\u20013? \\}}}"},
    {"PascalCodeBlockWritesNothing", "<CodeBlock Lang=\"Pascal\"><![CDATA[x := 1;]]></CodeBlock>", ""},
    {"IgnoredElements", "<IfHTML>h</IfHTML><RawHTML>r</RawHTML><IfWinHelp>w</IfWinHelp>", " w"},
    {"CharacterReferences", "&#233;&#x20AC;&#x4E00;", " \\'E9\\'80\\u19968?"},
    {"PredefinedEntities", "a&lt;b&amp;c", " a<b&c"},
    {"Button", "<Button Caption=\"Go\" Macro=\"Exit()\"/>", "\\{button &Go, Exit()\\}"},
    {"ButtonWithBracesAndBackslashes", "<Button Caption=\"Step 2 } C:\\Temp\" Macro=\"Exit()\"/>",
     "\\{button &Step 2 \\} C:\\\\Temp, Exit()\\}"},
    {"RelatedWithAKeywordsBeforeK", "<Related A=\"a\" K=\"k\"/>",
     "\\par{\\brdrt\\brdrs\\{button , ALink(\"a\")\\} Related Topics\\par}"},
    {"RelatedWithKAndText", "<Related K=\"say &quot;hi&quot;\" Text=\"More\"/>",
     "\\par{\\brdrt\\brdrs\\{button , KLink(\"say \\\\\"hi\\\\\"\")\\} More\\par}"},
    {"JumpTarget", "<JumpTarget ID=\"J\"/>", "{#{\\footnote # J}}"},
    {"JumpWithoutID", "<Jump Text=\"t\"/>", "{\\uldb t\\v !!!Missing ID in jump!!!}"},
    {"JumpIntoAWindow", "<Jump ID=\"X\" Window=\"w\"/>", "{\\uldb click here\\v X>w}"},
    {"JumpToAnotherFile", "<Jump ID=\"X\" File=\"other\" Text=\"o\"/>", "{\\uldb o\\v X@other.hlp}"},
    {"JumpToKeywords", "<Jump K=\"a;b\" Text=\"t\"/>", "{\\uldb t\\v !KL(\"a;b\",1)}"},
    {"Popup", "<Popup ID=\"P1\" Text=\"p\"/>", "{\\ul p\\v P1}"},
    {"PopupWithoutID", "<Popup ID=\"\"/>", "{\\ul click here\\v !!!Missing ID in Popup!!!}"},
    {"AnchorName", "<A Name=\"#here\"/>", "{#{\\footnote # T_\xA4&._here}}"},
    {"AnchorToASection", "<A HRef=\"#sec\">go</A>", "{\\uldb go\\v T_\\'A4&._sec}"},
    {"AnchorToAWebPage", "<A HRef=\"http://example.org/a\">w</A>", "{\\uldb w\\v !ExecFile(http://example.org/a)}"},
    {"AnchorToADocument", "<A HRef=\"doc.pdf\">d</A>", "{\\uldb d\\v !ExecFile(doc.pdf)}"},
    {"AnchorToAPage", "<A HRef=\"other.html\">p</A>", "{\\uldb p\\v other.html}"},
    {"AnchorToAPlaceOfAPage", "<A HRef=\"other.html#part\">p</A>", "{\\uldb p\\v other.html_\\'A4&._part}"},
    {"Picture", "<Img Src=\"pic.bmp\"/>", "\\{bmc pic.bmp\\}"},
    {"PictureWithMacro", "<Img Src=\"a\\b.bmp\" Align=\"Left\" Macro=\"Exit()\"/>",
     "{\\uldb\\{bml a\\\\b.bmp\\}\\v !Exit()}"},
    {"PictureOnTheRight", "<Img Src=\"p\" Align=\"Right\"/>", "\\{bmr p\\}"},
    {"SeeLinked", "<See Class=\"TFoo\"/>", "{\\uldb TFoo\\v IDH_TFoo}"},
    {"SeeIntoAWindow", "<See Class=\"TFoo\" Window=\"w\" Text=\"foo\"/>", "{\\uldb foo\\v IDH_TFoo>w}"},
    {"SeeWithoutLink", "<See Class=\"HiddenThing\"/>", " HiddenThing"},
    {"SeeInAnotherFile", "<See Class=\"TFoo\" File=\"other\" Window=\"w\"/>",
     "{\\uldb TFoo\\v IDH_Class_TFoo>w@other.hlp}"},
    {"SeeNamingNothingAfterALink", "<See Class=\"TFoo\"/><See Text=\"plain\"/>", "{\\uldb TFoo\\v IDH_TFoo}plain"},
};

// Names the tests after the rows, so a failure shows the element instead of an index.
INSTANTIATE_TEST_SUITE_P(RTFConverter, ElementCases, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The raw text ends in a blank, a tab and a line break, all trimmed by WriteTopicHeader, so the
// build tag's footnote directly follows the x. The topic sits inside a Font element, hence the
// brace that closes after its \page. The build tag comes first although the ID is the usual
// opening.
TEST_F(RTFConverterTest, TopicsWriteTheirFootnotesAfterThePreviousTextWithoutItsTrailingBlanks) {
    const std::string rtf =
        Convert("<Font><RawRTF>x \t\r\n</RawRTF><Topic BuildTag=\"web\" ID=\"T2\" Title=\"Two\" K=\"k\"/></Font>");
    EXPECT_EQ(rtf, kRTFStart + "{x*{\\footnote * web}#{\\footnote # T2}${\\footnote $ Two}K{\\footnote K k}" +
                       "\\sa50\\sb50\\par\\page}" + kRTFEnd);
}

// Fixes the order of the footnotes after the ID and title: K, B, A, macro, window, browse
// sequence. The BrowseSequence element is empty, yet its name reaches both topics after it. The WT
// topic shows the shorter opening, with no paragraph spacing. The entity in the title is written
// as a plain ampersand.
TEST_F(RTFConverterTest, FootnotesOfEveryKindAndTheBrowseSequence) {
    const std::string rtf = Convert(
        "<BrowseSequence Name=\"seq\"/>"
        "<PropertyTopic ID=\"P\" Title=\"A &amp; B\" K=\"k\" B=\"b\" A=\"a\" Macro=\"m()\" Window=\"w\"/>"
        "<WT ID=\"W1\"><P>w</P></WT>");
    EXPECT_EQ(rtf, kRTFStart +
                       "#{\\footnote # P}${\\footnote $ A & B}K{\\footnote K k}B{\\footnote B b}A{\\footnote A a}"
                       "!{\\footnote ! m()}>{\\footnote > w}+{\\footnote + seq}\\sa50\\sb50\\par\\page"
                       "#{\\footnote # W1}+{\\footnote + seq}\\par w\\par\\page" +
                       kRTFEnd);
}

// Both element kinds that create an ID draw from the same count, so the second topic gets _2. The
// name Auto passed to Convert is part of the ID. The TopicEx has no title, so its spacing words
// appear twice and no title group is written.
TEST_F(RTFConverterTest, ATopicWithoutIDGetsTheIdOfTheTopicStructure) {
    EXPECT_EQ(Convert("<Topic Title=\"x\"/><TopicEx/>", "Auto"),
              kRTFStart + "#{\\footnote # idh_Auto_auto_1}${\\footnote $ x}\\sa50\\sb50\\par\\page"
                          "#{\\footnote # idh_Auto_auto_2}\\sa50\\sb50\\sa50\\sb50\\par\\page" +
                  kRTFEnd);
}

TEST_F(RTFConverterTest, HostileValuesReadAsWrittenAndStayInsideTheirGroups) {
    const std::string rtf = Convert(
        R"(<Topic ID="Id 'q'" Title="a &quot;b&quot; {c} \d &amp; &lt;e&gt;" K="k{1}\2"><P>t{}\</P>)"
        R"(<Jump ID="Id 'q'" Text="j {x} \y"/><Related K="r&quot;{}\"/></Topic>)");
    EXPECT_EQ(rtf, kRTFStart + R"(#{\footnote # Id 'q'}${\footnote $ a "b" \{c\} \\d & <e>}K{\footnote K k\{1\}\\2})" +
                       R"(\sa50\sb50\par t\{\}\\{\uldb j \{x\} \\y\v Id 'q'})" +
                       R"(\par{\brdrt\brdrs\{button , KLink("r\\"\{\}\\\\")\} Related Topics\par}\par\page)" +
                       kRTFEnd);
}

// An ID written as empty leaves a class topic anonymous, where a Topic element would be given a
// new ID.
TEST_F(RTFConverterTest, AnAnonymousTopicHasAFootnoteIdOfItsOwnAndItsAnchorsNone) {
    const std::string rtf = Convert("<ClassTopic ID=\"\"><A Name=\"n\"/><P>x</P></ClassTopic>");
    // The generated part differs between runs, so a pattern checks its form. The pattern also runs
    // from the footnote straight to the paragraph, which shows that the anchor wrote no footnote
    // of its own.
    EXPECT_TRUE(std::regex_search(rtf, std::regex(R"(\\fs20#\{\\footnote # IDH_Anym_[0-9A-Z]+_1\}\\sa50\\sb50\\par x)")))
        << rtf;
    EXPECT_TRUE(log.Has(LogEntryKind::Bug,
                        "CurrentTopicID is empty, and we have a <A Name=n>!  (TqsHelp_SGMLHelpSource.EP_A)"));
}

// With no topic structure there is nothing to check the related topics against, so the button is
// written on the keywords alone. The title appears twice, in the footnote and as visible text,
// both without the em markup. The spacing is repeated after \pard for the body.
TEST_F(RTFConverterTest, TopicExWritesItsTitleAndRelatedTopicsButtonWithoutAStructure) {
    EXPECT_EQ(Convert("<TopicEx ID=\"X\" K=\"k\"><Title>Ex <em>it</em></Title><Body><P>b</P></Body></TopicEx>"),
              kRTFStart + "#{\\footnote # X}${\\footnote $ Ex it}K{\\footnote K k}\\sa50\\sb50"
                          "\\keepn{\\fs32\\cf1\\f0\\b Ex it}\\par{\\brdrt\\brdrs\\{button , KLink(\"k\")\\} Related Topics}"
                          "\\par\\pard\\sa50\\sb50\\par b\\par\\page" +
                  kRTFEnd);
}

// The hotspot stays in the main text and the content comes after its end, in a group of its own at
// the end of the file.
TEST_F(RTFConverterTest, PopupTopicsFollowTheMainText) {
    // The ID is new in each run, so the pattern captures it in both places: 36 characters, which
    // are 32 hexadecimal digits and 4 hyphens.
    const std::string rtf = Convert("<Topic ID=\"T\"><PopupTopic Text=\"more\"><P>inside</P></PopupTopic></Topic>");
    const std::regex expected(
        R"(\\sb50\{\\ul more\\v (IDH_[0-9A-F-]{36})\}\\par\\page\}\}\{\\f3\\fs20#\{\\footnote # (IDH_[0-9A-F-]{36})\}\\sa50\\sb50\\par inside\\par\\page\}$)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(rtf, match, expected)) << rtf;
    // The hotspot opens the popup only if its hidden text and the popup's footnote carry the same
    // ID.
    EXPECT_EQ(match[1], match[2]);
}

// Code is written through the popup's writer too, and the paragraph after the popup element goes
// back to the main text.
TEST_F(RTFConverterTest, CodeInAPopupTopicGoesIntoThePopup) {
    const std::string rtf =
        Convert("<Topic ID=\"T\"><PopupTopic><InlineCode>begin end</InlineCode></PopupTopic><P>after</P></Topic>");
    // Marks the border: the main text closes here and the popup text begins.
    const std::size_t popup = rtf.find("}}{\\f3\\fs20#");
    ASSERT_NE(popup, std::string::npos) << rtf;
    // Searching from the start and from the border gives the same position, so no highlighted
    // keyword stands in the main text.
    EXPECT_EQ(rtf.find("{\\b begin}"), rtf.find("{\\b begin}", popup)) << rtf;
    EXPECT_NE(rtf.find("\\par after\\par\\page}}"), std::string::npos) << rtf;
}

// Two mistakes an author can make without ending the conversion: an empty jump target is a user
// warning, an unreadable colour a developer warning that quotes the value.
TEST_F(RTFConverterTest, ProblemsOfTheAuthorAreLogged) {
    Convert("<Topic ID=\"T\"><JumpTarget ID=\"\"/><Font Color=\"nope\"/></Topic>");
    EXPECT_TRUE(log.Has(LogEntryKind::UserWarning, "ID missing in JumpTarget"));
    EXPECT_TRUE(log.Has(LogEntryKind::DevWarning,
                        "Problem with Font.Color element in TqsHelp_SGMLHelpSource.EP_Font: Color = nope"));
}

// The first file adds a font and a colour to its tables. The doubled brace after Tahoma shows that
// it is the last entry of the font table.
TEST_F(RTFConverterTest, EachFileHasTablesOfItsOwn) {
    const std::string first = Convert("<Topic ID=\"A\"><Font Face=\"Tahoma\" Color=\"navy\">x</Font></Topic>", "A");
    EXPECT_NE(first.find("{\\f4\\fswiss Tahoma;}}"), std::string::npos) << first;
    EXPECT_NE(first.find("\\red0\\green0\\blue128;}"), std::string::npos) << first;
    // The second file must start with the unchanged header, so neither Tahoma nor navy may remain
    // from the first.
    const std::string second = Convert("<Topic ID=\"B\"/>", "B");
    EXPECT_EQ(second, kRTFStart + "#{\\footnote # B}\\sa50\\sb50\\par\\page" + kRTFEnd);
}

// An element the parser does not know raises an exception out of Convert, and no target file is
// left behind, not even an empty one.
TEST_F(RTFConverterTest, ATopicFileThatDoesNotParseWritesNothing) {
    EXPECT_THROW(Convert("<Topic ID=\"T\"><Nonsense/></Topic>"), Exception);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("T.rtf")));
}

}  // namespace
}  // namespace vessaro
