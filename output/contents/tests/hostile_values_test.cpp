// Topic files whose titles, ids and keywords hold quotes, "<", "&", blanks
// and ids in another letter case: the pages and contents files of both
// HTML outputs read back through the markup tokenizer with the values as
// written, and the plain-HTML output has no dead link.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/contents/toc_writer_htmlhelp.h"
#include "output/contents/toc_writer_plainhtml.h"
#include "output/htmlconvert/dead_links.h"
#include "output/htmlconvert/html_builder.h"
#include "output/htmlconvert/html_tag_reader.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"

namespace vessaro {
namespace {

// The tests run in this folder.
const std::string kTemplates = "../../../resources/Templates/";

// Resolves no symbol: both calls return an empty string. It implements both translator interfaces,
// so one object can fill both link arguments of BuildTopicStructure and serve the conversion too.
class NoSymbolLinks : public TInterfacedObject,
                      public IVessaro_SymbolLinkTranslator,
                      public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName&) override { return {}; }
    std::string SymbolToHyperLink(TqsSymbolName&) override { return {}; }
};

class Silent : public TqsBaseLogger {
public:
    void AddEntry(const std::string&, LogEntryKind, LogLevel) override {}
};

// Each test gets its own scratch directory and structure, so the pages of one output never mix
// with those of the other. A test calls Convert once, then reads the written files back.
class HostileValues : public ::testing::Test {
protected:
    // Builds the structure from the topic files, converts them to pages and then writes the
    // contents file into the same directory, since its links name the pages without a folder.
    void Convert(bool htmlHelp) {
        // Has to come before the structure is built, which reads the topic files.
        RegisterMarkupParser();
        LoggerScope scope(silent);
        const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
        toc.BuildTopicStructure(true, "", files, categories.get(), *reporter, nullptr, links.get(), links.get());
        std::unique_ptr<TqsHTMLBuilder> builder;
        if (htmlHelp)
            builder = std::make_unique<TqsHTMLHelpBuilder>(kTemplates + "elementstyles/DefaultHTMLStyles.tpl");
        else
            builder = std::make_unique<TqsPlainHTMLBuilder>(kTemplates + "elementstyles/DefaultHTMLStyles.tpl");
        // The page templates are loaded before ConvertTopicFiles, which writes the pages with
        // them.
        builder->PageTemplates().PreparePageTemplates(kTemplates + "Delphi/HTML/Standard_HTMLPageDef.tpl");
        THTMLConversion conversion;
        conversion.TopicFiles = files;
        conversion.TopicStructure = &toc;
        conversion.OutputDirectory = directory.Path();
        conversion.LinkTranslator = links;
        builder->ConvertTopicFiles(conversion);
        if (htmlHelp) {
            TqsVessaro_TocWriter_HTMLHelp writer;
            // The first topic file is the one the contents start from; the order in files
            // therefore matters.
            writer.WriteTOC(&toc, files[0], directory.File("Hostile.hhc"), nullptr);
        } else {
            TqsVessaro_TocWriter_PlainHTML writer;
            writer.WriteTOC(&toc, files[0], directory.File("_toc.htm"), nullptr);
            // The contents page shows its icons from an images folder beside it. copy_file does
            // not create folders, so this one is made first.
            std::filesystem::create_directories(directory.File("images"));
            for (const char* icon : {"_topic.gif", "_topicbook.gif"})
                std::filesystem::copy_file(kTemplates + "Delphi/HTML/images/" + icon,
                                           directory.File(std::string("images/") + icon));
        }
    }

    // A problem in the markup fails the test but does not stop it, so the later comparisons still
    // show what was read.
    THTMLReading Read(const std::string& name) {
        THTMLReading reading = ReadHTMLText(directory.Read(name), name);
        EXPECT_EQ(reading.Problems, std::vector<std::string>{}) << name;
        return reading;
    }

    // The expanded values of the attribute in tags of that name.
    static std::vector<std::string> Values(const THTMLReading& reading, const std::string& tag,
                                           const std::string& attribute) {
        // Values stay in document order and duplicates are kept, because the tests compare whole
        // lists: two links to one page must give two entries.
        std::vector<std::string> values;
        for (const THTMLTag& each : reading.Tags)
            if (SameText(each.Name, tag) && each.Has(attribute))
                values.push_back(ExpandHTMLReferences(each.Value(attribute)));
        return values;
    }

    testing_support::ScratchDirectory directory;
    std::vector<std::string> files{"data/Hostile.topics", "data/Second.topics"};
    TQ4RTOC toc;
    Silent silent;
    IntfPtr<TqsCategorySystem> categories{new TqsCategorySystem};
    IntfPtr<NoSymbolLinks> links{new NoSymbolLinks};
};

TEST_F(HostileValues, PlainHTMLReadsBackWithoutDeadLinks) {
    Convert(false);
    const THTMLReading intro = Read("Intro Page.htm");
    const std::string text = ExpandHTMLReferences(intro.Text);
    // The search runs over the expanded text, so a value matches only if its references turn back
    // into exactly the characters written here, for example &lt;fine&gt; into <fine>.
    for (const char* value : {"Say \"hi\" & it's <fine>", "the <second> one", "pop \"up\" & <out>", "no id & all"})
        EXPECT_NE(text.find(value), std::string::npos) << value << " in " << text;
    // The third link stays within the page: without its # it must equal the anchor name expected
    // below, character for character.
    EXPECT_EQ(Values(intro, "A", "HREF"), (std::vector<std::string>{"Second.htm", "Second.htm#mark", "#top & 'x'"}));
    EXPECT_EQ(Values(intro, "A", "Name"), std::vector<std::string>{"top & 'x'"});

    const THTMLReading second = Read("Second.htm");
    EXPECT_EQ(Values(second, "a", "href"), (std::vector<std::string>{"Intro Page.htm", "Intro Page.htm"}));
    EXPECT_NE(ExpandHTMLReferences(second.Text).find("Second <page> \"two\""), std::string::npos);
    // Checks one folder above the output directory, where a page of that name must not turn up.
    EXPECT_FALSE(std::filesystem::exists(directory.File("../escape.htm")));

    const THTMLReading contents = Read("_toc.htm");
    EXPECT_NE(ExpandHTMLReferences(contents.Text).find("Book & \"quotes\" <b>"), std::string::npos);
    EXPECT_EQ(Values(contents, "a", "href"), (std::vector<std::string>{"Intro Page.htm", "Second.htm", "Second.htm"}));

    const TDeadLinkReport report = FindDeadLinks(directory.Path());
    // An unreadable page would have its links go unseen, so the empty list below counts only
    // together with this one.
    EXPECT_EQ(report.Unreadable, std::vector<std::string>{});
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(report.DeadLinks.empty()) << report.DeadLinks.front().Page << ": " << report.DeadLinks.front().Href;
    // The pages' and contents' eight links, and each page's stylesheet link.
    EXPECT_EQ(report.LinkCount, 10);
}

TEST_F(HostileValues, HTMLHelpPageAndSitemapReadBack) {
    Convert(true);
    const THTMLReading page = Read("Hostile.htm");
    // Each keyword is a param tag of its own, with the text in its value attribute; the list keeps
    // their order on the page.
    std::vector<std::string> keywords;
    for (const THTMLTag& tag : page.Tags)
        if (SameText(tag.Name, "param") && tag.Value("name") == "Keyword")
            keywords.push_back(ExpandHTMLReferences(tag.Value("value")));
    EXPECT_EQ(keywords, (std::vector<std::string>{"a & b", "\"q\"", "it's"}));

    const THTMLReading sitemap = Read("Hostile.hhc");
    // Names and locals go into separate lists, so the test checks the order within each but not
    // which local belongs to which name.
    std::vector<std::string> names, locals;
    for (const THTMLTag& tag : sitemap.Tags) {
        if (!SameText(tag.Name, "param")) continue;
        if (tag.Value("name") == "Name") names.push_back(ExpandHTMLReferences(tag.Value("value")));
        if (tag.Value("name") == "Local") locals.push_back(ExpandHTMLReferences(tag.Value("value")));
    }
    // Six names stand against three locals: books and links without a page are listed by name
    // alone.
    EXPECT_EQ(names, (std::vector<std::string>{"Book & \"quotes\" <b>", "Say \"hi\" & it's <fine>",
                                               "Link & \"case\"", "No id", "Second <page> \"two\"", "outside"}));
    // Second.htm appears twice because two of the items lead to the same page.
    EXPECT_EQ(locals, (std::vector<std::string>{"Intro Page.htm", "Second.htm", "Second.htm"}));
}

}  // namespace
}  // namespace vessaro
