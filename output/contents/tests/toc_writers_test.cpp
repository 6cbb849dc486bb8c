// The contents writers: WinHelp lines and levels, HTML Help sitemap items,
// the tables of the plain-HTML page, escaping, ids spelled as the structure
// holds them, items without a page, and the shipped icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/contents/toc_writer_htmlhelp.h"
#include "output/contents/toc_writer_plainhtml.h"
#include "output/contents/toc_writer_registration.h"
#include "output/contents/toc_writer_winhelp.h"
#include "output/images/decoded_image.h"
#include "output/images/gif_image.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {
namespace {

// Feeds small topic files, written inline as markup, into one contents structure and compares what
// the WinHelp, HTML Help and plain-HTML writers make of it, mostly as whole files with their line
// ends. Add builds the structure on its first call and appends a file on each; Write then runs a
// writer into a scratch file, collects the user warnings and returns the text. Some tests change
// an item between the two steps to reach states that their markup does not set. Symbol links
// resolve to empty strings throughout. Two tests without the fixture cover the registration of the
// writers and the shipped icons.
class NoLinks : public TInterfacedObject,
                public IVessaro_SymbolLinkTranslator,
                public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName&) override { return {}; }
    std::string SymbolToHyperLink(TqsSymbolName&) override { return {}; }
};

// Keeps the texts of user warnings in the order they arrive and drops other entries, so that a
// test can compare the whole list.
class Warnings : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

// Returns a fixed text when nothing is thrown, so a missing exception shows up as a failed
// comparison of messages. Exceptions of other types pass through to the test framework.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

class TocWriters : public ::testing::Test {
protected:
    // Wraps the body in the root element, parses it and adds it under the given name, which topic
    // file links and Write use to find it. The help file counts only on the first call, since the
    // structure is built once; later calls ignore it.
    void Add(const std::string& name, const std::string& body, const std::string& helpFile = "") {
        RegisterMarkupParser();
        if (!started) {
            const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
            // Built with an empty list of files: the topic files come from AddTopicFile below, not
            // from disk.
            toc.BuildTopicStructure(true, helpFile, {}, categories.get(), *reporter, nullptr, links.get(), links.get());
        }
        started = true;
        const IntfPtr<IqsQ4RMLDocument> document =
            ParseDocumentText(name, "<QSHelpSource>" + body + "</QSHelpSource>", &TheHelpSourceDTD());
        // A failed ASSERT leaves only Add, not the test that called it; it keeps the next line
        // from using a null document.
        ASSERT_TRUE(document);
        toc.AddTopicFile(name, *document->GetRootElement(), categories.get(), links.get(), links.get());
    }
    // The logger is in place only while the writer runs, so the collected warnings are those of
    // writing, not of parsing or adding. Each call writes to the same file, toc.
    std::string Write(IqsVessaro_TocWriter& writer, const std::string& file = "main.topics") {
        LoggerScope scope(warnings);
        writer.WriteTOC(&toc, file, directory.File("toc"), nullptr);
        return directory.Read("toc");
    }
    // The index counts the items at the root of the file, not only its books. Default and Contents
    // elements are not items: in the test with a linked book they stand first, and the book is
    // still item 0.
    IntfPtr<IQ4RTOC_TopicBook> Book(int index, const std::string& file = "main.topics") {
        return Supports<IQ4RTOC_TopicBook>(toc.FindTopicFileByFullName(file)->GetRootCollection()->GetItem(index).get());
    }

    testing_support::ScratchDirectory directory;
    TQ4RTOC toc;
    bool started = false;
    Warnings warnings;
    IntfPtr<TqsCategorySystem> categories{new TqsCategorySystem};
    IntfPtr<NoLinks> links{new NoLinks};
};

// The base line takes only the file name of the help file's path, C:\Out\My.hlp giving My.hlp, and
// the window Main when the topic file names none. The title line is written even when the title is
// empty.
TEST_F(TocWriters, WinHelpBaseFromTheStructuresHelpFile) {
    Add("main.topics", "<Topic ID=\"T1\" Title=\"One\"/>", "C:\\Out\\My.hlp");
    TqsVessaro_TocWriter_WinHelp writer;
    EXPECT_EQ(Write(writer), ":Base My.hlp>Main\r\n:Title \r\n1 One=T1\r\n");
}

// A book line carries no id, so the book's own page becomes the first entry one level below it: "1
// Book", then "2 Own=BookPage", before the book's other items. A link without an id keeps its
// equals sign with nothing after it.
TEST_F(TocWriters, WinHelpBookWithLinkAndEmptyIDs) {
    Add("main.topics",
        "<Default HelpFile=\"h.hlp\" Title=\"Main &amp; more\" Window=\"w\"/><Contents Link=\"x.hlp\"/>"
        "<TopicBook Title=\"Book\"><Topic ID=\"T1\" Title=\"One\"/><TopicLink Title=\"Empty\"/></TopicBook>"
        "<Topic ID=\"T2\" Title=\"Two\"/>");
    // The markup gives the book only a title, so its page is set on the structure after Add and
    // before Write.
    Book(0)->GetLink()->SetID("BookPage");
    Book(0)->GetLink()->SetTitle("Own");
    TqsVessaro_TocWriter_WinHelp writer;
    EXPECT_EQ(Write(writer), ":Base h.hlp>w\r\n:Title Main & more\r\n1 Book\r\n2 Own=BookPage\r\n2 One=T1\r\n"
                             "2 Empty=\r\n1 Two=T2\r\n:Link x.hlp\r\n\r\n");
}

// The two UTF-8 bytes C3 A9 become the single byte E9, and E2 82 AC, the euro sign, becomes 80. A
// lone E9 is not valid UTF-8 and passes through as it is. The character E4 B8 AD has no place in
// Windows-1252 and turns into a question mark.
TEST_F(TocWriters, WinHelpContentsOfUTF8TopicsAreWindows1252) {
    Add("main.topics",
        "<Default Title=\"Caf\xC3\xA9 \xE9\"/><TopicBook Title=\"\xE2\x82\xAC\">"
        "<Topic ID=\"T1\" Title=\"\xE4\xB8\xAD \xE9\"/></TopicBook>");
    TqsVessaro_TocWriter_WinHelp writer;
    // No base line is expected here, as neither the structure nor the topic file names a help
    // file.
    EXPECT_EQ(Write(writer), ":Title Caf\xE9 \xE9\r\n1 \x80\r\n2 ? \xE9=T1\r\n");
}

// A contents file holds one entry per line, so a break inside a value would start a line of its
// own, here an :Include. The writer throws instead, and the message names the kind of value. The
// cases cover CR LF as well as a lone LF.
TEST_F(TocWriters, WinHelpRefusesAValueWithALineBreak) {
    const struct {
        std::string body;
        std::string named;
    } cases[] = {
        {"<Topic ID=\"T1\" Title=\"One\r\n:Include secret.cnt\"/>", "The title of the topic T1"},
        {"<Default Title=\"Main\n:Include secret.cnt\"/><Topic ID=\"T1\" Title=\"One\"/>", "The title"},
        {"<Default HelpFile=\"h.hlp\" Window=\"w\n:Include secret.cnt\"/>", "The window"},
        {"<TopicBook Title=\"Book\n:Include secret.cnt\"><Topic ID=\"T1\" Title=\"One\"/></TopicBook>",
         "The title of a book"},
    };
    int file = 0;
    for (const auto& c : cases) {
        // All cases share one structure, so each gets a file name of its own and Write starts from
        // that file; the values of earlier cases then do not take part.
        const std::string name = "hostile" + std::to_string(++file) + ".topics";
        Add(name, c.body);
        TqsVessaro_TocWriter_WinHelp writer;
        const std::string message = MessageOf([&] { Write(writer, name); });
        // rfind with position 0 matches only at the start of the message, so the result 0 means
        // that the message begins with this text.
        EXPECT_EQ(message.rfind(c.named + " written to the contents file " + directory.File("toc") +
                                    " holds a line break: \"",
                                0),
                  0u)
            << message;
        // The message quotes the value to its end, including what follows the break.
        EXPECT_NE(message.find(":Include secret.cnt\"."), std::string::npos) << message;
        // The refusal must leave no file behind, not even a partly written one. It also means that
        // no case can find the toc of the one before.
        EXPECT_FALSE(std::filesystem::exists(directory.File("toc"))) << c.named << ": " << directory.Read("toc");
    }
}

// Ampersands and double quotes are escaped in the values, while single quotes stay. An id becomes
// a page name by adding .htm; page.htm#mark already names a page and is kept. The link to t1 gives
// T1.htm, the spelling of the topic itself. An item without an id gets no Local line.
TEST_F(TocWriters, HTMLHelpItemsAndLocalNames) {
    Add("main.topics",
        "<TopicBook Title=\"B &amp; \'q\'\"><Topic ID=\"T1\" Title=\'say \"x\"\'/>"
        "<TopicLink ID=\"page.htm#mark\" Title=\"Marked\"/><TopicLink ID=\"t1\" Title=\"Again\"/>"
        "<TopicLink Title=\"NoPage\"/></TopicBook>");
    // With an id set, the book gets a Local line of its own, unlike in WinHelp, where its page
    // becomes a separate entry.
    Book(0)->GetLink()->SetID("T1");
    TqsVessaro_TocWriter_HTMLHelp writer;
    EXPECT_EQ(Write(writer),
              "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
              "<meta name=\"GENERATOR\" content=\"Orvikdata AS; Vessaro 1.0\">\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
              "<!-- Sitemap 1.0 -->\r\n</HEAD><BODY>\r\n<UL>"
              "   <LI> <OBJECT type=\"text/sitemap\">\r\n"
              "      <param name=\"Name\" value=\"B &amp; 'q'\">\r\n"
              "      <param name=\"Local\" value=\"T1.htm\">\r\n"
              "      <param name=\"ImageNumber\" value=\"21\">\r\n"
              "   </OBJECT>\r\n   <UL>\r\n"
              "      <LI> <OBJECT type=\"text/sitemap\">\r\n"
              "      <param name=\"Name\" value=\"say &quot;x&quot;\">\r\n"
              "      <param name=\"Local\" value=\"T1.htm\">\r\n      </OBJECT>\r\n"
              "      <LI> <OBJECT type=\"text/sitemap\">\r\n"
              "      <param name=\"Name\" value=\"Marked\">\r\n"
              "      <param name=\"Local\" value=\"page.htm#mark\">\r\n      </OBJECT>\r\n"
              "      <LI> <OBJECT type=\"text/sitemap\">\r\n"
              "      <param name=\"Name\" value=\"Again\">\r\n"
              "      <param name=\"Local\" value=\"T1.htm\">\r\n      </OBJECT>\r\n"
              "      <LI> <OBJECT type=\"text/sitemap\">\r\n"
              "      <param name=\"Name\" value=\"NoPage\">\r\n      </OBJECT>\r\n"
              "   </UL>\r\n</UL>\r\n</BODY></HTML>");
}

// A new table starts whenever the level changes. The levels here are 1, 1, 2, 1, which makes three
// tables: a and b share the first, c has the second and none the third. Only the first row of a
// table sets the width of the icon column, 16 for each level, so c gets 32. Items without a page
// are plain text.
TEST_F(TocWriters, PlainHTMLTablesPerRunOfOneLevel) {
    Add("main.topics",
        "<Topic ID=\"A\" Title=\"a\"/><TopicBook Title=\"b &lt;\"><Topic ID=\"C\" Title=\"c\"/></TopicBook>"
        "<TopicLink Title=\"none\"/>");
    TqsVessaro_TocWriter_PlainHTML writer;
    EXPECT_EQ(Write(writer),
              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
              "<style>TD {font-family: Arial, sans-serif;font-size: 10pt;}</style></head><body>"
              "<table border=\"0\">\r\n"
              "   <tr><td width=\"16\" align=\"right\" valign=\"top\"><img src=\"images/_topic.gif\"></td>\r\n"
              "   <td><a href=\"A.htm\" target=\"main\">a</a></td></tr>\r\n"
              "   <tr><td align=\"right\" valign=\"top\"><img src=\"images/_topicbook.gif\"></td>\r\n"
              "   <td>b &lt;</td></tr>\r\n"
              "</table>\r\n<table border=\"0\">\r\n"
              "   <tr><td width=\"32\" align=\"right\" valign=\"top\"><img src=\"images/_topic.gif\"></td>\r\n"
              "   <td><a href=\"C.htm\" target=\"main\">c</a></td></tr>\r\n"
              "</table>\r\n<table border=\"0\">\r\n"
              "   <tr><td width=\"16\" align=\"right\" valign=\"top\"><img src=\"images/_topic.gif\"></td>\r\n"
              "   <td>none</td></tr>\r\n"
              "</table>\r\n</body></html>");
}

// The start page opens the first item that has a page, in document order and inside books too: the
// link titled none is passed over, and A&1 within the book comes before B.
TEST_F(TocWriters, PlainHTMLStartPageShowsTheContentsBesideTheFirstPage) {
    Add("main.topics",
        "<TopicBook Title=\"b\"><TopicLink Title=\"none\"/><Topic ID=\"A&amp;1\" Title=\"a &lt;\"/></TopicBook>"
        "<Topic ID=\"B\" Title=\"b\"/>");
    TqsVessaro_TocWriter_PlainHTML writer;
    // Without a page template, a frameset.
    Write(writer);
    // The frame is named main because the links of the contents page have that target. The
    // ampersand of the id is escaped in the src attribute.
    EXPECT_EQ(directory.Read("index.html"),
              "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title></title></head>\r\n"
              "<frameset cols=\"280,*\"><frame name=\"contents\" src=\"toc\"><frame name=\"main\" "
              "src=\"A&amp;1.htm\"></frameset>\r\n</html>\r\n");
    // The page template's sections, with the help's title and the first page.
    const std::string pageTemplate = directory.Write(
        "page.tpl",
        "<Template Name=HTMLHeader_BeforeTitle></Template><Template Name=HTMLHeader_AfterTitle></Template>"
        "<Template Name=HTMLFooter></Template><Template Name=HTMLHelpFooter></Template>"
        "<Template Name=NonScrollingRegion_Begin></Template><Template Name=NonScrollingRegion_End></Template>"
        "<Template Name=ContentsPageHead>[head [%Contents.URL%]]</Template>"
        "<Template Name=StartPage>[[%Contents.Title%]|[%Contents.URL%]|[%Topic.URL%]|[%Topic.Title%]]</Template>");
    // Here the title comes from the last argument, not from the topic file.
    writer.WritePages(&toc, "main.topics", directory.File("html/Help_toc.htm"), pageTemplate, "R&D <help>");
    // The 111 characters are 79 up to the end of the meta tag, 19 for the filled ContentsPageHead
    // and 13 for the closing head and opening body tags. The template's head thus stands where the
    // built-in style element would be.
    EXPECT_EQ(directory.Read("html/Help_toc.htm").substr(0, 111),
              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
              "[head Help_toc.htm]</head><body>");
    // The outer brackets are plain template text; only the [%...%] parts are replaced. Titles and
    // page names arrive escaped, and the contents address is the bare file name, since both pages
    // lie in the same folder.
    EXPECT_EQ(directory.Read("html/index.html"), "[R&amp;D &lt;help&gt;|Help_toc.htm|A&amp;1.htm|a &lt;]");
}

// The generator writes no line itself: its links appear at the level where it stands, so both have
// level 1 and not 2.
TEST_F(TocWriters, GeneratorLinksStandInItsPlace) {
    Add("main.topics", "<TOCLinkGenerator Name=\"Gen\"/>");
    // The generator's links are added by hand through its collection interface, as the markup
    // gives only its name.
    const IntfPtr<IQ4RTOC_ItemCollection> generator =
        Supports<IQ4RTOC_ItemCollection>(toc.FindTopicFileByFullName("main.topics")->GetRootCollection()->GetItem(0).get());
    generator->AddTopicLink("First", "F1");
    generator->AddTopicLink("Second", "F2");
    TqsVessaro_TocWriter_WinHelp writer;
    EXPECT_EQ(Write(writer), ":Title \r\n1 First=F1\r\n1 Second=F2\r\n");
}

// A link finds its file without regard to folder and letter case, C:\dir\Other.topics matching
// other.topics, and the extension may be missing, as in main. The items of the linked file take
// the link's place at its level.
TEST_F(TocWriters, TopicFileLinksPullInOtherFilesAndStopAtCycles) {
    Add("main.topics", "<TopicFileLink Name=\"C:\\dir\\Other.topics\"/><TopicFileLink Name=\"Gone\"/>");
    Add("other.topics", "<Topic ID=\"O\" Title=\"o\"/><TopicFileLink Name=\"main\"/>");
    TqsVessaro_TocWriter_WinHelp writer;
    EXPECT_EQ(Write(writer), ":Title \r\n1 o=O\r\n");
    // The warnings follow the order of the walk: other.topics is finished, with its link back to
    // main, before the next link, Gone, is looked up. Neither problem stops the writing.
    EXPECT_EQ(warnings.texts, (std::vector<std::string>{
                                  "The topicfilelink main leads back to a topic file it is part of",
                                  "Unable to resolve topicfilelink: Gone"}));
}

// A WinHelp output writes its generated topic files with a prefix; the
// master topic file links them by their plain name, as for every output.
TEST_F(TocWriters, TopicFileLinksFindAGeneratedFileWithItsWinHelpPrefix) {
    Add("main.topics", "<TopicFileLink Name=\"UnitDependencies\"/>");
    Add("_#UnitDependencies.topics", "<Topic ID=\"D\" Title=\"d\"/>");
    TqsVessaro_TocWriter_WinHelp writer;
    // The link names the file without the prefix _#, and the topic still appears at the link's
    // level.
    EXPECT_EQ(Write(writer), ":Title \r\n1 d=D\r\n");
    EXPECT_TRUE(warnings.texts.empty());
}

TEST(TocWriterRegistration, OneStandardWriterPerFormat) {
    const IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    RegisterTocWriters(*factory);
    const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication(*factory);
    struct Cleanup {
        // The registry is global, so it is cleared however the test ends, also when a lookup
        // throws; later tests then start without it.
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;
    for (const char* format : {"WinHelp", "PlainHTML", "HTMLHelp"}) {
        // Each format has its own path in the registry, and the component is called Standard in
        // all three.
        const IntfPtr<IInterface> instance =
            registry->MustFindComponent(std::string("BuildProcess/TOCWriters/") + format, "Standard")->GetActiveInstance();
        EXPECT_TRUE(Supports<IqsVessaro_TocWriter>(instance.get())) << format;
    }
    // The interface check above would also accept a different writer; this one pins the class for
    // plain HTML.
    EXPECT_TRUE(dynamic_cast<TqsVessaro_TocWriter_PlainHTML*>(
        registry->MustFindComponent("BuildProcess/TOCWriters/PlainHTML", "Standard")->GetActiveInstance().get()));
}

TEST(ContentsIcons, ShippedIconsAreGIFs) {
    for (const char* name : {"_topic.gif", "_topicbook.gif"}) {
        // The tests run in this folder.
        const std::string file = std::string("../../../resources/Templates/Delphi/HTML/images/") + name;
        TqsDecodedImage image;
        // The later checks read the decoded bitmap, so a file that fails to decode ends the test
        // here.
        ASSERT_TRUE(DecodeGIF(ReadFileBytes(file), file, image)) << name;
        // The contents page gives the icon column 16 for each level, so an icon of this width
        // fills the column at level 1. The size is also settled before the pixel at 3, 1 is read.
        ASSERT_EQ(image.Bitmap.Width, 16) << name;
        ASSERT_EQ(image.Bitmap.Height, 16) << name;
        // Something is drawn on the background.
        EXPECT_NE(image.Bitmap.At(0, 0), image.Bitmap.At(3, 1)) << name;
    }
}

}  // namespace
}  // namespace vessaro
