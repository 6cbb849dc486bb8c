// The HTML builders: the element table, links spelled as the topic
// structure holds ids, escaping, topic pages of both variants, and the
// failures of a page template.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "output/htmlconvert/html_build_errors.h"
#include "output/htmlconvert/tests/html_test_support.h"

namespace vessaro {
namespace {

using testing_support::HTMLConversionFixture;

class HTMLBuilders : public HTMLConversionFixture {};

// One row gives one test, and its name becomes part of the test's name, so googletest needs it to
// be unique and made of letters, digits or underscores.
struct PageCase {
    const char* name;
    const char* content;   // inside <Topic ID="T" Title="t">
    const char* expected;  // the page T.htm between the header and the footer
};

// The rows rely on the second topic, IDH_X, which the test adds to the file: "idh_x" is found
// there and written as "IDH_X.htm", while "other.htm" and "#here" match no topic and stay.
// Unreadable numbers have fallbacks: Points "big" gives Size 3, and in Color 255, 128 and "x"
// become FF, 80 and 00. HiddenY gets an empty link from PageLinks, so its See element writes just
// its escaped text.
const PageCase kPlainPageCases[] = {
    {"CopiedElements", "<P>a <B>b</B></P>", "<P>a <B>b</B></P>"},
    {"EmptyElementWithBlank", "<P>a<Br/>b</P>", "<P>a<Br />b</P>"},
    {"HrefOfATopicGetsItsSpelling", "<A HREF=\"idh_x#part\">x</A>", "<A HRef=\"IDH_X.htm#part\">x</A>"},
    {"HrefOfAnotherFileStays", "<A HREF=\"other.htm#part\">x</A>", "<A HRef=\"other.htm#part\">x</A>"},
    {"HrefInPage", "<A HREF=\"#here\">x</A>", "<A HRef=\"#here\">x</A>"},
    {"EmptyLinkEndsWhereTheElementEnds", "<P><A HREF=\"idh_x\"/>x</P>", "<P><A HRef=\"IDH_X.htm\"></A>x</P>"},
    {"EmptyAnchorEndsWhereTheElementEnds", "<P><A Name=\"here\"/>x</P>", "<P><A Name=\"here\"></A>x</P>"},
    {"FontPointsBecomeSize", "<Font Points=\"14\">x</Font>", "<Font Size=\"4\">x</Font>"},
    {"FontPointsNotANumber", "<Font Points=\"big\">x</Font>", "<Font Size=\"3\">x</Font>"},
    {"RelatedWritesNothing", "<Related K=\"a\"/>", ""},
    {"JumpWithoutIDWritesItsText", "<Jump Text=\"See &amp; go\" K=\"a;b\"/>", "See &amp; go"},
    {"JumpSpellsTheID", "<Jump ID=\"idh_x\" Text=\"x\"/>", "<A HREF=\"IDH_X.htm\">x</A>"},
    {"ColorInHex", "<Color R=\"255\" G=\"128\" B=\"x\">c</Color>", "<Font Color=#FF8000>c</Font>"},
    {"ColorWithoutContent", "<Color R=\"1\"/>", ""},
    {"RawEscaped", "<Raw Text=\"a &lt; b &amp; c\"/>", "a &lt; b &amp; c"},
    {"RawHTMLStaysRaw", "<RawHTML><hr class=\"a&b\"></RawHTML>", "<hr class=\"a&b\">"},
    {"Tab", "<Tab/>", "&nbsp;&nbsp;&nbsp;"},
    {"BoldHeading", "<BH>h</BH>", "<P><B>h</B><Br>"},
    {"PopupTextEscaped", "<Popup Text=\"a &lt;b&gt; &amp; 'c'\"/>", "a &lt;b&gt; &amp; 'c'"},
    {"JumpTargetAnchor", "<JumpTarget ID='a\"b'/>", "<A Name=\"a&quot;b\"></A>"},
    {"ImageAttributes", "<Img Src=\"a b.gif\" Alt='say \"hi\"'/>", "<Img Src=\"a b.gif\" alt=\"say &quot;hi&quot;\"/>"},
    {"NonScrollingRegion", "<NSR>n</NSR>", "[NnN]"},
    {"NoteThroughTheStyles", "<Note>careful</Note>", "[Note:careful]"},
    {"FilenameWithoutStyleIsQuoted", "<Filename>a.txt</Filename>", "\"a.txt\""},
    {"SeeLinksItsTopic", "<See Class=\"X\"/>", "<A HREF=\"IDH_X.htm\">X</A>"},
    {"SeeWithoutLinkWritesItsText", "<See Class=\"HiddenY\" Text=\"a &lt; b\"/>", "a &lt; b"},
    {"SkippedElements", "<IfWinHelp>w</IfWinHelp><RTF>r</RTF><Button/><IfHTML>h</IfHTML>", "h"},
    {"CodeBlockOfAnotherLanguage", "<CodeBlock Lang=\"Pascal\">x</CodeBlock>", ""},
    {"TextEscaped", "a &amp; b &lt; c", "a &amp; b &lt; c"},
};

class PlainPages : public HTMLBuilders, public ::testing::WithParamInterface<PageCase> {};

// Wraps the row's content in topic T and compares the whole page, so stray output before or after
// the element fails the row too.
TEST_P(PlainPages, WriteTheElementAsHTML) {
    const std::string file =
        Topics("t.topics", std::string("<Topic ID=\"T\" Title=\"t\">") + GetParam().content +
                               "</Topic><Topic ID=\"IDH_X\" Title=\"x\"/>");
    Convert(false, {file});
    EXPECT_EQ(Page("T.htm"), std::string("[H:t:H]") + GetParam().expected + "[F]");
}

// The generator names each test by its row instead of by its index, so a failure points to the row
// that caused it.
INSTANTIATE_TEST_SUITE_P(Elements, PlainPages, ::testing::ValuesIn(kPlainPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTMLBuilders, ClassTopicPageIsNamedByTheClass) {
    const std::string file = Topics("c.topics", "<ClassTopic Name=\"TFoo\" Title=\"TFoo\">c</ClassTopic>");
    // The topic has no ID attribute; its page name is built from the element's Name, "TFoo" giving
    // "IDH_Class_TFoo.htm".
    EXPECT_EQ(Convert(false, {file}), std::vector<std::string>{"IDH_Class_TFoo.htm"});
    EXPECT_EQ(Page("IDH_Class_TFoo.htm"), "[H:TFoo:H]c[F]");
}

TEST_F(HTMLBuilders, PagesGoIntoADirectoryNotMadeYet) {
    const std::string file = Topics("c.topics", "<ClassTopic Name=\"TFoo\" Title=\"TFoo\">c</ClassTopic>");
    // Removes the directory the fixture's SetUp made. The new output path lies two levels below
    // the scratch directory, so both "out" and "html" have to be created by the conversion.
    std::filesystem::remove_all(output);
    output = directory.File("out/html");
    EXPECT_EQ(Convert(false, {file}), std::vector<std::string>{"IDH_Class_TFoo.htm"});
    // Page reads below "out/", so the name carries the remaining "html/" part.
    EXPECT_EQ(Page("html/IDH_Class_TFoo.htm"), "[H:TFoo:H]c[F]");
}

// A converting thread's builder hands each file's pages on (to its memo
// entry) and keeps none of them through the step.
TEST_F(HTMLBuilders, SavedPagesAreTakenFromWhereTheyWereCounted) {
    const std::vector<std::string> files = {Topics("a.topics", "<Topic ID=\"A\" Title=\"a\">1</Topic>"),
                                            Topics("b.topics", "<Topic ID=\"B\" Title=\"b\">2</Topic>"
                                                               "<Topic ID=\"C\" Title=\"c\">3</Topic>")};
    // The steps of Convert are repeated by hand here, because Convert runs the whole conversion in
    // one call and the test needs to look at the saved files between two topic files.
    LoggerScope scope(warnings);
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    toc = std::make_unique<TQ4RTOC>();
    // The structure is built from both files before either is converted.
    toc->BuildTopicStructure(true, "", files, categories.get(), *reporter, nullptr, links.get(), links.get());
    TqsPlainHTMLBuilder builder(styles);
    builder.PageTemplates().PreparePageTemplates(pageTemplate);
    THTMLConversion conversion;
    conversion.TopicFiles = files;
    conversion.TopicStructure = toc.get();
    conversion.OutputDirectory = output;
    conversion.LinkTranslator = links;
    // Conversion of single files starts with this call, after the templates are prepared and the
    // conversion's fields are filled in.
    builder.BeginConversion(conversion, true);
    const auto names = [](const std::vector<std::string>& paths) {
        std::vector<std::string> result;
        for (const std::string& path : paths) result.push_back(std::filesystem::path(path).filename().string());
        return result;
    };
    builder.ConvertOneTopicFile(conversion, files[0]);
    // The count after the first file is 1 and serves as the mark from which the second file's
    // pages are taken.
    const std::size_t before = builder.SavedFiles().size();
    builder.ConvertOneTopicFile(conversion, files[1]);
    // Taking from index 1 returns B and C and removes them, so A alone is left in the list.
    EXPECT_EQ(names(builder.TakeSavedFiles(before)), (std::vector<std::string>{"B.htm", "C.htm"}));
    EXPECT_EQ(names(builder.SavedFiles()), std::vector<std::string>{"A.htm"});
    // A start beyond the end, here 5 with one entry left, gives an empty list and leaves that
    // entry in place, as the next line shows.
    EXPECT_TRUE(builder.TakeSavedFiles(5).empty());
    EXPECT_EQ(names(builder.TakeSavedFiles(0)), std::vector<std::string>{"A.htm"});
    EXPECT_TRUE(builder.SavedFiles().empty());
}

TEST_F(HTMLBuilders, HTMLHelpWritesOnePagePerTopicFile) {
    const std::string file =
        Topics("Three.topics", "<Topic ID=\"A\" Title=\"a\">1<Br/></Topic><Topic ID=\"B\" Title=\"b\">2</Topic>"
                               "<Topic ID=\"C\" Title=\"c\">3</Topic>");
    // The page takes the name of the topic file, not that of a topic, and is the one page saved
    // for the three topics.
    EXPECT_EQ(Convert(true, {file}), std::vector<std::string>{"Three.htm"});
    // This object tells the HTML Help compiler to start a new file at this point of the page. It
    // is written before each topic's content, with that topic's page name and title.
    const std::string split = "<Object type=\"application/x-oleobject\" "
                              "classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">\t<param name=\"New HTML file\" "
                              "value=\"";
    // The header and the redirect to A.htm come once, for the first topic. Each topic then has its
    // split object, its text and [HF], and the closing tags come once at the end. The empty
    // element is written as "<Br/>" here, without the blank that plain pages put in it.
    EXPECT_EQ(Page("Three.htm"), "[H:a:H]<Script Language=\"JScript\">location.href ='A.htm';</Script>" + split +
                                     "A.htm\">\t<param name=\"New HTML title\" value=\"a\"></OBJECT>1<Br/>[HF]" +
                                     split + "B.htm\">\t<param name=\"New HTML title\" value=\"b\"></OBJECT>2[HF]" +
                                     split + "C.htm\">\t<param name=\"New HTML title\" value=\"c\"></OBJECT>3[HF]" +
                                     "</Body></HTML>");
}

// A master topic file holds books and generated contents links only: it gets
// no page of its own, and no contents entry shows as text on a page.
TEST_F(HTMLBuilders, HTMLHelpMakesNoPageOfAFileWithoutTopicsNorShowsContentsEntries) {
    // The same book is used alone in one file and after a topic in another, which covers both the
    // file that must give no page and the page that must not show the entries.
    const char* const book = "<TopicBook Title=\"Lib\"><TOCLinkGenerator Name=\"Overview\"/>"
                             "<TOCLinkGenerator Name=\"UnitLinks\" Title=\"Units\"/><TopicFileLink Name=\"One\"/>"
                             "<TopicBook Title=\"Categories\"><CategoryTOC/></TopicBook></TopicBook>";
    const std::string master = Topics("Lib.topics", book);
    const std::string one = Topics("One.topics", std::string("<Topic ID=\"A\" Title=\"a\">1</Topic>") + book);
    EXPECT_EQ(Convert(true, {master, one}), std::vector<std::string>{"One.htm"});
    EXPECT_FALSE(std::filesystem::exists(output + "/Lib.htm"));
    // The topic's text "1" is followed directly by the footer, so nothing of the book that comes
    // after it in the file has been written.
    EXPECT_TRUE(Page("One.htm").ends_with("</OBJECT>1[HF]</Body></HTML>")) << Page("One.htm");
}

// The K attribute as it stands in the topic file, and the exact parameter lines expected for it.
struct KeywordCase {
    const char* k;
    const char* params;
};

class HTMLHelpKeywords : public HTMLBuilders, public ::testing::WithParamInterface<KeywordCase> {};

// An empty piece is dropped, so "a;;b" gives two keywords, but a piece holding a blank is kept
// with an empty value, so "a; ;b" gives three. The semicolons that end entities do not split: the
// third case stays one keyword.
TEST_P(HTMLHelpKeywords, SplitAtSemicolons) {
    const std::string file =
        Topics("k.topics", std::string("<Topic ID=\"A\" Title=\"a\" K=\"") + GetParam().k + "\"/>");
    Convert(true, {file});
    const std::string page = Page("k.htm");
    const std::string object = "<OBJECT type=\"application/x-oleobject\" "
                               "classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">\r\n";
    // The object's opening, the parameters and the closing tag are searched as one string, so a
    // missing, additional or reordered keyword fails the test.
    EXPECT_NE(page.find(object + GetParam().params + "</OBJECT>\r\n"), std::string::npos) << page;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, HTMLHelpKeywords,
    ::testing::Values(KeywordCase{"a;;b", "  <param name=\"Keyword\" value=\"a\">\r\n"
                                          "  <param name=\"Keyword\" value=\"b\">\r\n"},
                      KeywordCase{"a; ;b", "  <param name=\"Keyword\" value=\"a\">\r\n"
                                           "  <param name=\"Keyword\" value=\"\">\r\n"
                                           "  <param name=\"Keyword\" value=\"b\">\r\n"},
                      KeywordCase{"x &amp; &quot;y&quot;", "  <param name=\"Keyword\" value=\"x &amp; &quot;y&quot;\">\r\n"}));

// The id is a'b<script> once its entities are read. The quote would end the JScript string and a
// tag could disturb the script element, so these characters appear as \x27, \x3C and \x3E, which
// the script engine reads back as the same id.
TEST_F(HTMLBuilders, HTMLHelpRedirectCannotEndItsStringOrScript) {
    const std::string file = Topics("r.topics", "<Topic ID=\"a'b&lt;script&gt;\" Title=\"t\"/>");
    Convert(true, {file});
    EXPECT_NE(Page("r.htm").find("location.href ='a\\x27b\\x3Cscript\\x3E.htm';</Script>"), std::string::npos)
        << Page("r.htm");
}

// The ids "../evil" and "a\b" both hold a path separator, and each is refused with a warning of
// its own. The conversion goes on, so the topic after them still gets its page.
TEST_F(HTMLBuilders, IdLeadingOutsideTheOutputGetsNoPage) {
    const std::string file = Topics("o.topics", "<Topic ID=\"../evil\" Title=\"e\"/><Topic ID=\"a\\b\" Title=\"b\"/>"
                                                "<Topic ID=\"Good\" Title=\"g\"/>");
    EXPECT_EQ(Convert(false, {file}), std::vector<std::string>{"Good.htm"});
    // An ASSERT, since the next check reads the first element and must not run on an empty list.
    ASSERT_EQ(warnings.texts.size(), 2u);
    EXPECT_EQ(warnings.texts[0],
              "The topic \"../evil\" gets no page: its id would put the page outside the output directory.");
    // "../evil" taken from the output directory "out" would land in the scratch directory itself,
    // so that is where the file is looked for.
    EXPECT_FALSE(std::filesystem::exists(directory.File("evil.htm")));
}

// The two topics share the keyword "shared", which makes B a related topic of A; A is not listed
// on its own page. The titles keep their entities, escaped once, in the head, the heading and the
// link.
TEST_F(HTMLBuilders, TopicExWritesItsTitleAndRelatedTopics) {
    const std::string file = Topics(
        "x.topics", "<TopicEx ID=\"A\" K=\"shared\"><Title>First &amp; one</Title><Body>b</Body></TopicEx>"
                    "<Topic ID=\"B\" Title=\"Second &lt;2&gt;\" K=\"shared\"/>");
    Convert(false, {file});
    EXPECT_EQ(Page("A.htm"), "[H:First &amp; one:H]<H2>First &amp; one</H2>b"
                             "<h4>Related Topics</h4><a href=\"B.htm\">Second &lt;2&gt;</a><br>[F]");
}

// A has no heading and gets one from the template. B's own heading counts although a comment and
// blanks come before it, and so does C's inside the non-scrolling region. D's title is blank, so
// no heading is made, and E's TopicEx already writes its title as H2.
TEST_F(HTMLBuilders, ATopicWithoutAHeadingGetsItsTitleAsOne) {
    // The section is added to the marker template, which holds the sections a page needs. Convert
    // reads pageTemplate when it is called, so the path has to be set before that.
    pageTemplate = directory.Write("heading.tpl", std::string(testing_support::kMarkerPageTemplate) +
                                                      "<Template Name=\"TopicHeading\">[T:[%Topic.Title%]]</Template>");
    const std::string file = Topics(
        "h.topics", "<Topic ID=\"A\" Title=\"R&amp;D\"> <P>a</P></Topic>"
                    "<Topic ID=\"B\" Title=\"b\"><!-- c --> <H2>Own</H2></Topic>"
                    "<Topic ID=\"C\" Title=\"c\"><NSR><H1>Own</H1></NSR></Topic>"
                    "<Topic ID=\"D\" Title=\" \">d</Topic><TopicEx ID=\"E\"><Title>e</Title><Body>x</Body></TopicEx>");
    Convert(false, {file});
    // The blank between the topic's start and its first paragraph does not reach the page.
    EXPECT_EQ(Page("A.htm"), "[H:R&amp;D:H][T:R&amp;D]<P>a</P>[F]");
    EXPECT_EQ(Page("B.htm"), "[H:b:H]<H2>Own</H2>[F]");
    EXPECT_EQ(Page("C.htm"), "[H:c:H][N<H1>Own</H1>N][F]");
    EXPECT_EQ(Page("D.htm"), "[H: :H]d[F]");
    EXPECT_EQ(Page("E.htm"), "[H:e:H]<H2>e</H2>x[F]");
}

// The heading level follows the nesting of Section elements: "one" gets H1 and "two" inside it H2.
// The topic's own title, an H2, does not shift that count. A SimpleSection has no level and writes
// its title in bold.
TEST_F(HTMLBuilders, SectionsNumberTheirTitles) {
    const std::string file = Topics(
        "s.topics", "<TopicEx ID=\"S\"><Title>t</Title><Body><Section><Title>one</Title><Body><Section><Title>two"
                    "</Title><Body>x</Body></Section></Body></Section><SimpleSection><Title>s</Title><Body>y</Body>"
                    "</SimpleSection></Body></TopicEx>");
    Convert(false, {file});
    EXPECT_EQ(Page("S.htm"), "[H:t:H]<H2>t</H2><H1>one</H1><H2>two</H2>x<p><strong>s</strong><br>y[F]");
}

// Entities in an id are read before a file is named: "a&amp;b" is saved as "a&b.htm". "c&#47;d"
// turns into "c/d", a path with a separator, so it gets no page and causes the one warning.
TEST_F(HTMLBuilders, PageNamesAreTheIdsAsABrowserReadsThem) {
    const std::string file = Topics("e.topics", "<Topic ID=\"a&amp;b\" Title=\"t\"/><Topic ID=\"c&#47;d\" Title=\"u\"/>"
                                                "<Topic ID=\"L\" Title=\"l\"><Jump ID=\"A&amp;B\" Text=\"j\"/></Topic>");
    EXPECT_EQ(Convert(false, {file}), (std::vector<std::string>{"a&b.htm", "L.htm"}));
    // The jump asks for "A&B" and gets the spelling of the topic's id, "a&b", escaped again
    // because it stands in an attribute.
    EXPECT_EQ(Page("L.htm"), "[H:l:H]<A HREF=\"a&amp;b.htm\">j</A>[F]");
    EXPECT_EQ(warnings.texts.size(), 1u);
}

TEST_F(HTMLBuilders, TopicsWithoutIDGetTheStructuresAutomaticIDs) {
    const std::string file = Topics("Auto.topics", "<Topic Title=\"a\">x</Topic>");
    // The automatic id is made from the topic file's name and a number, here "Auto" and 1.
    EXPECT_EQ(Convert(false, {file}), std::vector<std::string>{"idh_Auto_auto_1.htm"});
}

// One stylesheet per output beside the pages, which link it; listed for the
// help compiler with the pages. A template without one writes none.
TEST_F(HTMLBuilders, TheTemplatesStylesheetIsWrittenOnceAndLinked) {
    const std::string file = Topics("s.topics", "<Topic ID=\"S\" Title=\"s\">1</Topic><Topic ID=\"T\" Title=\"t\">2</Topic>");
    // Both variants run through the same checks; they differ in which page carries the header and
    // in what is listed for the help compiler.
    for (const bool htmlHelp : {false, true}) {
        std::string styled = testing_support::kMarkerPageTemplate;
        // Puts a link into the header section by replacing the three characters of its end marker,
        // so each page header shows the stylesheet's address as the builder filled it in.
        styled.replace(styled.find(":H]"), 3, ":H<link href=\"[%Settings.StylesheetURL%]\">]");
        pageTemplate = directory.Write(
            "styled.tpl", styled + "<Template Name=\"Stylesheet\">body { background: [%Settings.BGColor_Body%]; }</Template>");
        // Clears what the round before wrote, so a stylesheet found afterwards was written by this
        // run.
        std::filesystem::remove_all(output);
        const std::vector<std::string> pages = Convert(htmlHelp, {file});
        EXPECT_EQ(Page("vessaro.css"), "body { background: #FFFFFF; }") << htmlHelp;
        // Plain output has a page for T whose header is at position 0. With HTML Help both topics
        // share s.htm, which has a header for S but none for T, so the search finds nothing.
        EXPECT_EQ(Page(htmlHelp ? "s.htm" : "T.htm").find("[H:t:H<link href=\"vessaro.css\">]"), htmlHelp ? std::string::npos : 0u);
        EXPECT_EQ(Page(htmlHelp ? "s.htm" : "S.htm").find("[H:s:H<link href=\"vessaro.css\">]"), 0u) << htmlHelp;
        // The stylesheet is not counted among the saved pages, although HTML Help lists it for the
        // compiler.
        EXPECT_EQ(std::count(pages.begin(), pages.end(), "vessaro.css"), 0) << htmlHelp;
        const std::vector<std::string> listed =
            htmlHelp ? std::vector<std::string>{output + "/vessaro.css", output + "/s.htm"} : std::vector<std::string>{};
        // The stylesheet comes before the page in the list. Plain output leaves the list empty
        // even though Convert passes one in.
        EXPECT_EQ(helpSources, listed);

        // The second run uses the template without a Stylesheet section, on an emptied directory,
        // so the stylesheet of the run above cannot be mistaken for a new one.
        pageTemplate = directory.Write("plain.tpl", testing_support::kMarkerPageTemplate);
        std::filesystem::remove_all(output);
        Convert(htmlHelp, {file});
        EXPECT_FALSE(std::filesystem::exists(directory.File("out/vessaro.css"))) << htmlHelp;
    }
}

// Both kinds of bytes stand in one text, so the choice is made for each sequence and not for the
// whole file. The lone byte 0x80 is the euro sign in Windows-1252 and comes out as its three UTF-8
// bytes.
TEST_F(HTMLBuilders, PagesAreUTF8) {
    // "\xE9" alone is no UTF-8: it is read as Windows-1252; "\xC3\xA9" stays.
    const std::string file = Topics("u.topics", "<Topic ID=\"U\" Title=\"t\">caf\xE9 caf\xC3\xA9 \x80</Topic>");
    Convert(false, {file});
    EXPECT_EQ(Page("U.htm"), "[H:t:H]caf\xC3\xA9 caf\xC3\xA9 \xE2\x82\xAC[F]");
}

// Preparing the templates is what raises the error, before a conversion begins, and the message
// names the path that was asked for.
TEST_F(HTMLBuilders, MissingPageTemplateFileFails) {
    TqsPlainHTMLBuilder builder(styles);
    const std::string missing = directory.File("none.tpl");
    try {
        builder.PageTemplates().PreparePageTemplates(missing);
        FAIL() << "no error";
    } catch (const EHTMLBuildError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Couldn't find the template file: " + missing + " which is needed during the HTML building process.");
    }
}

// The template has just the first of the needed sections. The message names one missing section,
// HTMLHeader_AfterTitle, together with the file.
TEST_F(HTMLBuilders, MissingRequiredSectionFails) {
    const std::string file = directory.Write("short.tpl", "<Template Name=\"HTMLHeader_BeforeTitle\">x</Template>");
    TqsPlainHTMLBuilder builder(styles);
    try {
        builder.PageTemplates().PreparePageTemplates(file);
        FAIL() << "no error";
    } catch (const EHTMLBuildError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Couldn't find the template section named: \"HTMLHeader_AfterTitle\" in the template file: " + file +
                      ".\r\n\r\nThis template section is needed during the HTML building process.\r\n\r\n"
                      "Please check that this template section is present in the template file.");
    }
}

// In a template the title's quotes are written as &quot;, so the value also fits into an
// attribute, while the page's own title text keeps them plain. The entity &amp; is not escaped a
// second time.
TEST_F(HTMLBuilders, TopicValuesInTemplatesAreEscapedAndClearedAfterThePage) {
    pageTemplate = directory.Write(
        "topic.tpl", std::string(testing_support::kMarkerPageTemplate) +
                         "<Template Name=\"BeforeTopicTitle\">{[%Topic.ID%]|[%Topic.URL%]|[%Topic.Title%]}</Template>");
    const std::string file = Topics("v.topics", "<TopicEx ID=\"V\"><Title>a \"q\" &amp; b</Title></TopicEx>");
    Convert(false, {file});
    // The BeforeTopicTitle section takes the place of the opening <H2>, while the closing </H2> is
    // still written because the template has no section of its own for it. The topic has no Body,
    // so the footer follows at once.
    EXPECT_EQ(Page("V.htm"), "[H:a \"q\" &amp; b:H]{V|V.htm|a &quot;q&quot; &amp; b}a \"q\" &amp; b</H2>[F]");
}

}  // namespace
}  // namespace vessaro
