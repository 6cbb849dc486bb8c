// The topic structure: automatic ids, topics with titles, help contexts and
// keywords, contents trees, related topics, duplicates, reuse and look-ups.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/file_io.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_places.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/silent_status_reporter.h"
#include "output/topicstructure/auto_topic_ids.h"
#include "output/topicstructure/stored_topic_files.h"
#include "output/topicstructure/tests/toc_test_support.h"
#include "output/topicstructure/toc_keywords.h"
#include "output/topicstructure/topic_structure.h"
#include "output/topics/doc_comment_places.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Exercises TQ4RTOC, which turns topic files into contents trees, topics with ids and keyword
// indexes. The first tests parse short bodies with Add and compare the tree, the look-ups and the
// warnings; later ones write files to a scratch directory and run BuildTopicStructure, where files
// that do not parse, links to later topics and repeated calls come in. The last three dump whole
// structures as text, to show that the number of threads and the use of stored forms change
// nothing in the result. The markup parser must be registered before a build, and StoreTopicFiles
// called before the build it is meant for.
class TopicStructure : public ::testing::Test {
protected:
    // Adds a topic file parsed from the body; returns it.
    IntfPtr<IQ4RTOC_TopicFile> Add(const std::string& fileName, const std::string& body,
                                   const std::function<void(TSGML_element&)>& change = {},
                                   const std::string& tail = {}) {
        // The tail is parsed as part of the same document, behind the body; it is a separate
        // parameter so that a call can show the change between the two.
        const IntfPtr<IqsQ4RMLDocument> document = ParseTopics(body + tail);
        // The ASSERT macros of gtest return without a value, so a method that returns one has to
        // use EXPECT here.
        EXPECT_TRUE(document && document->GetRootElement());
        // Runs on the parsed tree before the structure sees it, which allows trees to be tested
        // that the schema would not let through as text.
        if (change) change(*document->GetRootElement());
        toc.AddTopicFile(fileName, *document->GetRootElement(), categories.get(), combined.get(), symbols.get());
        // Looked up by the name just given, so the tests get the file as the structure holds it.
        return toc.FindTopicFileByFullName(fileName);
    }
    std::string Tree(IQ4RTOC_TopicFile& file) {
        std::string out;
        PrintItems(*file.GetRootCollection(), out);
        return out;
    }
    static std::string Ids(const TQ4RTOC_TopicList& topics) {
        std::string out;
        // Keeps the order of the list, so the comparisons check the order of topics too and not
        // just which ones are there.
        for (const auto& topic : topics) out += (out.empty() ? "" : " ") + topic->GetID();
        return out;
    }

    // Declared before the scope that refers to it, as members are built in this order and
    // destroyed in reverse.
    WarningRecorder warnings;
    LoggerScope scope{warnings};
    IntfPtr<TqsCategorySystem> categories{new TqsCategorySystem};
    IntfPtr<IVessaro_SymbolLinkTranslator> symbols{new FakeSymbolTranslator};
    IntfPtr<IVessaro_CombinedLinkTranslator> combined{new FakeCombinedTranslator};
    // Comes last and is therefore destroyed first, while the categories and translators handed to
    // it still exist.
    TQ4RTOC toc;
};

// The number counts the topics that were given an id, not all topics: the one with the id Mine
// takes no number, so the last Topic gets 3 and not 4. A TopicBook and a WT get no id and take no
// number either.
TEST_F(TopicStructure, AutomaticIdsCountTopicsWithoutIdInDocumentOrder) {
    const IntfPtr<IqsQ4RMLDocument> document =
        ParseTopics("<Topic Title=\"a\"/><TopicBook Title=\"b\"><TopicEx><Title>x</Title></TopicEx></TopicBook>"
                    "<Topic ID=\"Mine\"/><WT Form=\"f\"/><Topic/>");
    // Of the path, just the file name without its extension goes into the ids: Intro.
    AssignAutoTopicIDs("/some/dir/Intro.topics", *document->GetRootElement());
    std::vector<std::string> ids;
    for (int i = 0; i < document->GetRootElement()->GetSubItemCount(); ++i) {
        // The cast from sub item to element succeeds throughout, because the text has no
        // characters between the elements.
        auto* element = dynamic_cast<TSGML_element*>(document->GetRootElement()->GetSubItem(i));
        ids.push_back(element->GetName() + "=" + element->GetAttributeValue("ID"));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"Topic=idh_Intro_auto_1", "TopicBook=", "Topic=Mine", "WT=",
                                             "Topic=idh_Intro_auto_3"}));
    // The TopicEx inside the book is numbered between the topics before and after the book, so the
    // count goes down into nested elements as they come.
    EXPECT_EQ(document->GetRootElement()->FindSubElement("TopicEx", 2)->GetAttributeValue("ID"),
              "idh_Intro_auto_2");
}

TEST_F(TopicStructure, TopicsReadTitleHelpContextAndKeywords) {
    struct Case {
        std::string element;
        std::string title;
        int helpContext;
        std::string aKeywords;
        std::string kKeywords;
        std::string warning;
    };
    // Keywords are split at semicolons, trimmed, and dropped when empty: " one;; two ;" gives one
    // and two, " ; " gives none. A help context that is no number becomes 0 with a warning,
    // whereas a written 0 gives none. The title of a TopicEx comes from its Title element and
    // stays markup, so &amp; is not decoded.
    const std::vector<Case> cases = {
        {"<Topic ID=\"T\" Title=\"Plain\" HelpContext=\"42\" A=\" one;; two ;\" K=\"k\"/>", "Plain", 42, "one|two",
         "k", ""},
        {"<Topic ID=\"T\" Title=\"Letters\" HelpContext=\"abc\"/>", "Letters", 0, "", "",
         "Invalid HelpContext nr: abc in topic: T (Letters)"},
        {"<Topic ID=\"T\" Title=\"Zero\" HelpContext=\"0\"/>", "Zero", 0, "", "", ""},
        {"<TopicEx ID=\"T\" HelpContext=\"7\"><Title>Rich &amp; title</Title><Body/></TopicEx>", "Rich &amp; title",
         7, "", "", ""},
        {"<TopicEx ID=\"T\"/>", "", 0, "", "", ""},
        {"<WT ID=\"T\" HelpContext=\"9\"/>", "", 9, "", "", ""},
        {"<ClassTopic ID=\"T\" Title=\"Old\" K=\" ; \"/>", "Old", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The cases share the id T, so in one common structure the second would already be
        // reported as a duplicate.
        TQ4RTOC fresh;
        // The recorder belongs to the fixture and would otherwise still hold the warnings of the
        // case before.
        warnings.warnings.clear();
        const IntfPtr<IqsQ4RMLDocument> document = ParseTopics(c.element);
        fresh.AddTopicFile("f.topics", *document->GetRootElement(), categories.get(), combined.get(), symbols.get());
        // The id was written as T; looking for t also shows that case does not matter.
        const IntfPtr<IQ4RTOC_Topic> topic = fresh.FindTopic("t");
        ASSERT_TRUE(topic);
        EXPECT_EQ(topic->GetTitle(), c.title);
        EXPECT_EQ(topic->GetHelpContext(), c.helpContext);
        for (const auto& [name, expected] : {std::pair{"A", c.aKeywords}, std::pair{"K", c.kKeywords}}) {
            std::string seen;
            // Used without a check for null: the A and K indexes are there even when the topic has
            // no keywords.
            const IntfPtr<IQ4RTOC_Index> index = fresh.FindIndex(name);
            for (int i = 0; i < index->GetKeywordCount(); ++i)
                seen += (i ? "|" : "") + index->GetKeyword(i)->GetText();
            EXPECT_EQ(seen, expected) << name;
        }
        // Compares the whole list, so a warning too many fails the case as much as a missing one.
        EXPECT_EQ(warnings.warnings, c.warning.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.warning});
    }
}

TEST_F(TopicStructure, ContentsTreeOfBooksLinksFilesGeneratorsAndLines) {
    // A TopicLink with an ID keeps it; one that names a symbol gets its link from the combined
    // translator and, without a Title of its own, the symbol's name as title. Where both Class and
    // Interface are given, Class decides. HiddenUnit has no link in the fake translator, so its
    // item stays in the tree with an empty id.
    const IntfPtr<IQ4RTOC_TopicFile> file =
        Add("/p/Main.topics",
            "<Default HelpFile=\"main.hlp\" Title=\"Main\" Window=\"w\"/>"
            "<Contents Comment=\"note\" Include=\"other.cnt\" Link=\"x.hlp\"/><Contents Link=\"y.hlp\"/>"
            "<TopicBook Title=\"Book\"><Topic ID=\"T1\" Title=\"One\"/>"
            "<TopicLink ID=\"T9\" Title=\"Nine\"/><TopicLink Class=\"TFoo\"/><TopicLink Unit=\"HiddenUnit\" "
            "Title=\"Named\"/><TopicLink Interface=\"IBar\" Class=\"TFoo\"/><TopicLink Interface=\"IBar\"/><TopicLink/>"
            "<TopicFileLink Name=\"Other\"/><TOCLinkGenerator Name=\"Gen\" Title=\"Generated\"/></TopicBook>"
            "<Topic ID=\"T2\" Title=\"Two\"/>",
            // A book inside an element that is no contents element counts where that element stands.
            [](TSGML_element& root) {
                // The new P lands behind the book, which was the last element until now.
                TSGML_element* section = root.CreateSubElement("P");
                // With the P at the end, the book is the last but one, hence count - 2. Taking it
                // out of the root before adding it to the P leaves it with one parent.
                section->AddSubItem(root.RemoveSubItem(root.GetSubItemCount() - 2));
            },
            "<TopicBook Title=\"In a section\"><Topic ID=\"T3\" Title=\"Three\"/></TopicBook>");
    // Stops the test here if the file was not added, since the lines below use the pointer.
    ASSERT_TRUE(file);
    // The P itself leaves no trace: its book stands at the level of the root, after Two, where the
    // P was.
    EXPECT_EQ(Tree(*file),
              "book Book [] ->  []\n"
              "  topic One [T1]\n"
              "  link Nine [T9]\n"
              "  link TFoo [TFoo.htm]\n"
              "  link Named []\n"
              "  link TFoo [TFoo.htm]\n"
              "  link IBar [IBar.htm]\n"
              "  link  []\n"
              "  file  [] Other\n"
              "  gen Generated [Gen]\n"
              "topic Two [T2]\n"
              "book In a section [] ->  []\n"
              "  topic Three [T3]\n");
    // One Contents element can give several lines, in the order comment, include, link: the first
    // gives three here, the second one.
    EXPECT_EQ(file->GetContentsLines(),
              (std::vector<std::string>{"; note", ":Include other.cnt", ":Link x.hlp", ":Link y.hlp"}));
    EXPECT_EQ(file->GetDefaultHelpFile() + "|" + file->GetDefaultTitle() + "|" + file->GetDefaultWindow(),
              "main.hlp|Main|w");
    // Topics inside books count as well, T3 in the moved book included; the links do not, though
    // one has an ID.
    EXPECT_EQ(file->GetTopicCount(), 3);
    EXPECT_EQ(file->GetTopic(2)->GetParent(), file->GetRootCollection().get());
}

// Whether a book has a link depends on the id of that link. GetLink gives an object even while
// HasLink says no, and it is the book's own: setting the id on it is enough to change the answer.
TEST_F(TopicStructure, BookLinksHaveNoTitleUntilTheOverviewHasOne) {
    const IntfPtr<IQ4RTOC_TopicFile> file = Add("b.topics", "<TopicBook Title=\"B\"/>");
    const IntfPtr<IQ4RTOC_TopicBook> book = Supports<IQ4RTOC_TopicBook>(file->GetRootCollection()->GetItem(0).get());
    ASSERT_TRUE(book);
    EXPECT_FALSE(book->HasLink());
    book->GetLink()->SetID("x");
    EXPECT_TRUE(book->HasLink());
}

TEST_F(TopicStructure, LookUpsIgnoreCaseAndDuplicatesKeepTheFirst) {
    // The order of these two calls decides who wins: the topic of b.topics is there first, so both
    // spellings in A.topics are the duplicates.
    Add("/p/b.topics", "<Topic ID=\"Shared\" Title=\"In b\"/><Topic ID=\"OnlyB\"/>");
    Add("/p/A.topics", "<Topic ID=\"shared\" Title=\"In a\"/><Topic ID=\"SHARED\" Title=\"Again in a\"/>");
    // Each warning quotes the id as its own topic spells it, and a second occurrence within one
    // file is reported like one in another file.
    EXPECT_EQ(warnings.warnings,
              (std::vector<std::string>{
                  "Multiple occurences of topic named: shared. Ignored occurence in topic file: /p/A.topics",
                  "Multiple occurences of topic named: SHARED. Ignored occurence in topic file: /p/A.topics"}));
    EXPECT_EQ(toc.FindTopic("sHaReD")->GetTitle(), "In b");
    EXPECT_TRUE(toc.HasTopic("ONLYb"));
    EXPECT_FALSE(toc.HasTopic("Nothing"));
    // An empty id is a valid question with the answer no, not an error.
    EXPECT_FALSE(toc.HasTopic(""));
    ASSERT_EQ(toc.GetTopicFileCount(), 2);
    // A.topics was added second and yet comes first, so the position of a file does not follow
    // from the order of adding.
    EXPECT_EQ(toc.GetTopicFile(0)->GetFileName(), "/p/A.topics");
    // Topics ignored by the look-up of the structure still belong to their file, both of them.
    EXPECT_EQ(toc.GetTopicFile(0)->GetTopicCount(), 2);
    // This look-up takes the file name without directory and extension, the next one the full
    // path; both ignore case.
    EXPECT_EQ(toc.FindTopicFileByName("B")->GetFileName(), "/p/b.topics");
    EXPECT_EQ(toc.FindTopicFileByFullName("/P/B.TOPICS")->GetFileName(), "/p/b.topics");
    EXPECT_FALSE(toc.FindTopicFileByName("c"));
    // Asked directly, a file answers from its own topics. There too the first wins, so the title
    // is "In a" and not "Again in a".
    EXPECT_EQ(toc.FindTopicFileByName("a")->FindTopic("Shared")->GetTitle(), "In a");
    try {
        toc.MustFindTopicFileByFullName("/p/c.topics");
        // Reached if nothing was raised. FAIL returns from the test, so the handler below does not
        // swallow the failure.
        FAIL();
    } catch (const Exception& e) {
        // Searches instead of comparing, because the message also carries the name of the method
        // that raised it.
        EXPECT_NE(std::string(e.what()).find("Couldn't find topic file representation with name: /p/c.topics"),
                  std::string::npos);
        EXPECT_NE(std::string(e.what()).find("TQ4RTOC.MustFindTopicFileByFullName"), std::string::npos);
    }
}

TEST_F(TopicStructure, RelatedTopicsShareAKeyword) {
    Add("r.topics",
        "<Topic ID=\"T1\" K=\"shared;own\"/><Topic ID=\"T2\" K=\"SHARED\" A=\"anchor\"/>"
        "<Topic ID=\"T3\" A=\"anchor\"/><Topic ID=\"Twice\" K=\"twice\"/><Topic ID=\"Alone\"/>");
    // The same topic listed twice under one keyword is not its own relation.
    toc.FindTopic("Twice")->AddKeyword("K", "twice");
    struct Case {
        const char* id;
        bool has;
        const char* related;
    };
    // T1 and T2 share a K keyword that differs in case, T2 and T3 an A keyword. T1 and T3 are both
    // related to T2 but not to each other, so relations are not followed any further.
    for (const Case& c : {Case{"T1", true, "T2"}, Case{"T2", true, "T3 T1"}, Case{"T3", true, "T2"},
                          Case{"Twice", false, ""}, Case{"Alone", false, ""}}) {
        SCOPED_TRACE(c.id);
        const IntfPtr<IQ4RTOC_Topic> topic = toc.FindTopic(c.id);
        EXPECT_EQ(topic->HasRelatedTopics(), c.has);
        // A new list for each topic, because CollectRelatedTopics adds to what is there and skips
        // topics already listed.
        TQ4RTOC_TopicList related;
        topic->CollectRelatedTopics(related);
        EXPECT_EQ(Ids(related), c.related);
    }
    // Topics already listed are not added again.
    TQ4RTOC_TopicList list{toc.FindTopic("T3")};
    // The relations of T2 are T3 and T1. T3 is in the list from the start, so just T1 is appended;
    // without the check the result would be T3 T3 T1.
    toc.FindTopic("T2")->CollectRelatedTopics(list);
    EXPECT_EQ(Ids(list), "T3 T1");
    // The own A index of T2 was made before its K index: its topics come first.
    EXPECT_EQ(toc.GetKIndex()->FindKeyword("shared")->GetTopicCount(), 2);
}

TEST(TopicStructureIndex, KeywordsAreFoundIgnoringCaseAtEverySize) {
    // A small index is searched in order, a larger one through its map.
    for (const int count : {1, 8, 9, 30}) {
        const IntfPtr<IQ4RTOC_Index> index(new TQ4RTOC_Index("K"));
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(index->AddKeyword(index->CreateKeyword("Word" + std::to_string(i)))) << count;
        // Keywords that differ in case alone are the same keyword: the second is refused with
        // false, and the count below stays as it was.
        EXPECT_FALSE(index->AddKeyword(index->CreateKeyword("WORD0"))) << count;
        EXPECT_EQ(index->GetKeywordCount(), count);
        for (int i = 0; i < count; ++i) {
            const IntfPtr<IQ4RTOC_Keyword> found = index->FindKeyword("word" + std::to_string(i));
            ASSERT_TRUE(found) << count << " " << i;
            // Found by the lower-case spelling, the keyword still gives its text as it was first
            // written.
            EXPECT_EQ(found->GetText(), "Word" + std::to_string(i));
        }
        // The numbers run from 0 to count - 1, so this is the first word that was not added.
        EXPECT_FALSE(index->FindKeyword("Word" + std::to_string(count)));
        // Creating puts the keyword into the index at once: it is found afterwards as the same
        // object, and the count goes up by one.
        const IntfPtr<IQ4RTOC_Keyword> made = index->FindOrCreateKeyword("NEW");
        EXPECT_EQ(index->FindKeyword("new").get(), made.get());
        EXPECT_EQ(index->GetKeywordCount(), count + 1);
    }
}

TEST_F(TopicStructure, KeywordsOfOtherIndexesGoToTheirOwnIndex) {
    Add("i.topics", "<Topic ID=\"T1\"/><Topic ID=\"T2\"/>");
    const IntfPtr<IQ4RTOC_Keyword> keyword = toc.FindTopic("T1")->AddKeyword("Extra", "word");
    // The second topic gets the keyword the first one made, in spite of the different case, so one
    // keyword holds both topics.
    EXPECT_EQ(toc.FindTopic("T2")->AddKeyword("Extra", "WORD").get(), keyword.get());
    EXPECT_EQ(keyword->GetTopicCount(), 2);
    EXPECT_EQ(toc.FindIndex("Extra")->GetKeywordCount(), 1);
    // Names of indexes, unlike keywords and topic ids, are compared with their case.
    EXPECT_FALSE(toc.FindIndex("extra"));
    EXPECT_FALSE(toc.FindIndex("Extra")->IsStandard());
    // Only the standard indexes relate topics.
    EXPECT_FALSE(toc.FindTopic("T1")->HasRelatedTopics());
}

TEST_F(TopicStructure, BuildingFromFilesAndReuse) {
    ScratchDirectory scratch;
    const std::string first = scratch.Write("First.topics", "<QSHelpSource><Topic Title=\"x\"/></QSHelpSource>");
    const std::string second = scratch.Write("Second.topics", "<QSHelpSource><Topic ID=\"S\"/></QSHelpSource>");
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    RegisterMarkupParser();
    // The first argument marks the first call of a build. That call sets the name of the help
    // file, and it may be made once per structure.
    toc.BuildTopicStructure(true, "help.hlp", {first}, categories.get(), *reporter, nullptr, combined.get(),
                            symbols.get());
    // With false, the files are added to what is there and the help file name passed in is not
    // taken over.
    toc.BuildTopicStructure(false, "ignored.hlp", {second}, categories.get(), *reporter, nullptr, combined.get(),
                            symbols.get());
    EXPECT_EQ(toc.GetHelpFileName(), "help.hlp");
    // The file gives this topic no id, so the build has assigned the automatic one itself.
    EXPECT_TRUE(toc.HasTopic("idh_First_auto_1"));
    EXPECT_TRUE(toc.HasTopic("S"));
    // The status names the file being worked on, without directory and extension; after the last
    // call that is still Second.
    EXPECT_EQ(reporter->GetStatusText(), "Second");
    try {
        // The list of files is empty, so the exception can come from nothing but the repeated
        // first call.
        toc.BuildTopicStructure(true, "again.hlp", {}, categories.get(), *reporter, nullptr, combined.get(),
                                symbols.get());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "TOC instance cannot be reused, please release and create a new TOC object"),
                  std::string::npos);
    }
}

// Links only to the topics the structure holds, as a build's translator.
class TopicsHeldTranslator : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    explicit TopicsHeldTranslator(TQ4RTOC& toc) : toc_(toc) {}
    // The answer depends on when the question is asked: the same symbol has no link until its
    // topic has been added, and has one from then on.
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        const std::string id = "idh_" + symbol.GetSimpleName();
        return toc_.HasTopic(id) ? id + ".htm" : std::string();
    }

private:
    // Refers to the structure and does not own it, so the structure has to live longer; in the
    // test below it is a member of the fixture.
    TQ4RTOC& toc_;
};

// The contents of a master topic file name symbols whose topics come in
// the files read after it: those links are made once the topics are there.
TEST_F(TopicStructure, ContentsLinksToTopicsOfLaterFilesAreMadeAtTheEnd) {
    ScratchDirectory scratch;
    const IntfPtr<IqsCategory> drawing = categories->CreateCategory(nullptr, "Drawing");
    // The two entries are not added in alphabetical order, so the tree expected below also shows
    // that the book of a category keeps the order of adding.
    AddEntry(*categories, *drawing, TqsSymbolKind::Class, "TLater");
    AddEntry(*categories, *drawing, TqsSymbolKind::Class, "TLast");
    // TLater has its topic in the second file of the first call, TNever nowhere, and the
    // CategoryTOC becomes a book with the two entries of the category.
    const std::string master = scratch.Write(
        "Master.topics",
        "<QSHelpSource><TopicLink Class=\"TLater\"/><TopicLink Class=\"TNever\"/><CategoryTOC/></QSHelpSource>");
    const std::string later = scratch.Write("Later.topics", "<QSHelpSource><Topic ID=\"idh_TLater\"/></QSHelpSource>");
    const std::string last = scratch.Write("Last.topics", "<QSHelpSource><Topic ID=\"idh_TLast\"/></QSHelpSource>");
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    const IntfPtr<IVessaro_CombinedLinkTranslator> held(new TopicsHeldTranslator(toc));
    RegisterMarkupParser();
    // The master comes first, so at the time its contents are read neither of the topics it names
    // exists.
    toc.BuildTopicStructure(true, "help.chm", {master, later}, categories.get(), *reporter, nullptr, held.get(),
                            symbols.get());
    // The link to TNever stays in the tree without an id. The overview of the category gets its id
    // from the symbol translator, not from the combined one, and so has it at once.
    const std::string afterFirst = "link TLater [idh_TLater.htm]\n"
                                   "link TNever []\n"
                                   "book Drawing [] -> Overview [IDH_CAT_drawing]\n"
                                   "  link TLater [idh_TLater.htm]\n";
    EXPECT_EQ(Tree(*toc.FindTopicFileByFullName(master)), afterFirst + "  link TLast []\n");
    // A later call (a build's second phase) links what its files hold.
    toc.BuildTopicStructure(false, {}, {last}, categories.get(), *reporter, nullptr, held.get(), symbols.get());
    // The second call reached back into the tree of a file that an earlier call had added.
    EXPECT_EQ(Tree(*toc.FindTopicFileByFullName(master)), afterFirst + "  link TLast [idh_TLast.htm]\n");
}

// A build goes on past a topic file that does not parse: the file is an
// error in the messages naming it and the place, and is left out.
TEST_F(TopicStructure, AnUnreadableTopicFileIsAnErrorAndLeftOut) {
    ScratchDirectory scratch;
    const std::string good = scratch.Write("Good.topics", "<QSHelpSource><Topic ID=\"G\"/></QSHelpSource>");
    // The Pre is not allowed in a P and ends it, so the error is not found until the closing tag
    // of the P.
    const std::string bad =
        scratch.Write("Bad.topics", "<QSHelpSource><Topic ID=\"B\"><P>a <Pre>b</Pre></P></Topic></QSHelpSource>");
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
    RegisterMarkupParser();
    // The bad file comes first, so finding the topic of the good one proves that the build went
    // on.
    toc.BuildTopicStructure(true, "help.hlp", {bad, good}, categories.get(), *reporter, nullptr, combined.get(),
                            symbols.get(), messages.get());
    EXPECT_TRUE(toc.HasTopic("G"));
    EXPECT_FALSE(toc.HasTopic("B"));
    // A file that does not parse is not counted among the files; it is known through
    // IsUnreadableTopicFile instead.
    EXPECT_EQ(toc.GetTopicFileCount(), 1);
    EXPECT_TRUE(toc.IsUnreadableTopicFile(bad));
    EXPECT_FALSE(toc.IsUnreadableTopicFile(good));
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->ErrorCount(), 1);
    const std::string text = messages->GetMessage(0)->GetText();
    // A position of 0 means that the message starts with this text, not merely that it contains
    // it.
    EXPECT_EQ(text.find("Problem during processing of file: " + bad + ": "), 0u) << text;
    // Lines and columns count from 0 here. The text before the closing tag is 45 characters long,
    // so its < and / are at 45 and 46 and column 47 is the P.
    EXPECT_NE(text.find("At line: 0 column: 47: 'EndTag: </P> not allowed"), std::string::npos) << text;
    // As a message the error has to fit on one line, while the exception raised without messages
    // has line breaks between place and reason.
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), bad);
}

// A generated topic file that does not parse where a doc comment's text
// stands: the error names the comment's place in the source first, and the
// generated file's place after the reason; elsewhere, the generated file.
TEST_F(TopicStructure, AnErrorOfAGeneratedTopicFileNamesTheDocCommentsPlace) {
    ScratchDirectory scratch;
    const std::string places =
        DocCommentPlacesComment({{2, 2, "/src/Other.pas:3:1"}, {3, 4, "/src/Bad-Doc.pas:5:3"}});
    const struct {
        const char* body;
        const char* start;
    } cases[] = {
        // The noted lines 3 and 4: the comment at 5:3 of the unit.
        {"<QSHelpSource><Topic ID=\"B\">\r\n<P>Result</P>\r\n<Note>Deprecated.\r\n<Note>x</Note></Note>",
         "/src/Bad-Doc.pas:5:3: The text of this doc comment does not fit where the template puts it: "},
        // Line 5 holds no comment's text.
        {"<QSHelpSource><Topic ID=\"B\">\r\n<P>Result</P>\r\n<P>a</P>\r\n\r\n<Nonsense/>",
         "Problem during processing of file: "},
    };
    RegisterMarkupParser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The closing tags go on the last line of the body, and the noted places follow after the
        // root element, so neither moves the lines that the places refer to.
        const std::string bad = scratch.Write("Bad.topics", std::string(c.body) + "</Topic></QSHelpSource>\r\n" + places);
        const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
        const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
        // A structure accepts one first call, so each case needs its own.
        TQ4RTOC structure;
        structure.BuildTopicStructure(true, "help.hlp", {bad}, categories.get(), *reporter, nullptr, combined.get(),
                                      symbols.get(), messages.get());
        EXPECT_TRUE(structure.IsUnreadableTopicFile(bad));
        ASSERT_EQ(messages->ErrorCount(), 1);
        const std::string said = DescribeProcessingMessage(*messages->GetMessage(0));
        EXPECT_EQ(said.find(c.start), 0u) << said;
        // Both cases name the generated file, wherever in the message it stands, so it can be
        // opened even when the source comes first.
        EXPECT_NE(said.find(bad + ":"), std::string::npos) << said;
    }
}

// Without messages to report to, the file at fault stops the structure.
TEST_F(TopicStructure, AnUnreadableTopicFileRaisesWithoutMessages) {
    ScratchDirectory scratch;
    const std::string bad = scratch.Write("Bad.topics", "<QSHelpSource><Topic ID=\"B\"><Nonsense/></Topic></QSHelpSource>");
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    RegisterMarkupParser();
    try {
        // No messages are passed here, and that is what turns the error into an exception.
        toc.BuildTopicStructure(true, "help.hlp", {bad}, categories.get(), *reporter, nullptr, combined.get(),
                                symbols.get());
        FAIL();
    } catch (const EQSParsingError& e) {
        EXPECT_NE(e.Message().find("Problem during processing of file: " + bad), std::string::npos);
    }
    // The file is not noted as unreadable when the error is raised, so the question is useful only
    // after a build with messages.
    EXPECT_FALSE(toc.IsUnreadableTopicFile(bad));
}

TEST_F(TopicStructure, ATopicFileCutAtALineEndIsRefusedNamingTheOpenElement) {
    ScratchDirectory scratch;
    // The text ends cleanly after a complete start tag, so no single tag is broken and just the
    // missing end tags give the cut away.
    const std::string cut = scratch.Write("Cut.topics", "<QSHelpSource>\n<Topic ID=\"C\">\n");
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    RegisterMarkupParser();
    try {
        toc.BuildTopicStructure(true, "help.hlp", {cut}, categories.get(), *reporter, nullptr, combined.get(),
                                symbols.get());
        FAIL();
    } catch (const EQSParsingError& e) {
        EXPECT_EQ(e.Message().find("Problem during processing of file: " + cut), 0u) << e.Message();
        EXPECT_NE(e.Message().find("At line: 1 column: 1\r\n\r\n'The text ends before the element <Topic> is closed"),
                  std::string::npos)
            << e.Message();
    }
    // The start tag of C had been read when the text ended, but nothing of the file reaches the
    // structure.
    EXPECT_FALSE(toc.HasTopic("C"));
}

// What a build sees of the structure being made, in order: the log's
// warnings and the status reporter's texts and steps.
class BuildEvents : public TqsBaseLogger, public TInterfacedObject, public IQ4XStatusReporter {
public:
    // Writes to the same list as the reporter methods below, so a warning that moves to the other
    // side of a step is noticed, not just a missing one.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) events.push_back("warning " + text);
    }
    void SetPosition(int position) override { events.push_back("position " + std::to_string(position)); }
    int GetPosition() override { return 0; }
    // The maximum is not recorded, so the comparisons say nothing about it; positions, steps and
    // texts are.
    void SetMax(int) override {}
    int GetMax() override { return 0; }
    void SetStatusText(const std::string& text) override { events.push_back("status " + text); }
    std::string GetStatusText() override { return {}; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override { events.push_back("step"); }
    std::vector<std::string> events;
};

// Everything a structure holds, as text.
std::string Dump(TQ4RTOC& toc, const std::vector<std::string>& files) {
    std::string out;
    for (int f = 0; f < toc.GetTopicFileCount(); ++f) {
        const IntfPtr<IQ4RTOC_TopicFile> file = toc.GetTopicFile(f);
        out += "file " + file->GetFileName() + "\n";
        // Starts one level in, so that the items stand below the line of their file.
        PrintItems(*file->GetRootCollection(), out, 1);
        for (int t = 0; t < file->GetTopicCount(); ++t) {
            const IntfPtr<IQ4RTOC_Topic> topic = file->GetTopic(t);
            TQ4RTOC_TopicList related;
            topic->CollectRelatedTopics(related);
            std::string relatedIds;
            for (const auto& other : related) relatedIds += " " + other->GetID();
            // A duplicate id leads the look-up to another topic than the one listed, so this word
            // shows which occurrence won.
            out += "  topic " + topic->GetID() + " " + topic->GetTitle() + " " +
                   std::to_string(topic->GetHelpContext()) + " found " +
                   (toc.FindTopic(topic->GetID()) == topic ? "itself" : "another") + " related" + relatedIds + "\n";
        }
    }
    // Indexes, keywords and topics are written in the order they are held, without sorting, so a
    // build that adds the files in another order gives another text.
    for (int i = 0; i < toc.GetIndexCount(); ++i) {
        const IntfPtr<IQ4RTOC_Index> index = toc.GetIndex(i);
        for (int k = 0; k < index->GetKeywordCount(); ++k) {
            const IntfPtr<IQ4RTOC_Keyword> keyword = index->GetKeyword(k);
            out += index->GetName() + " " + keyword->GetText() + ":";
            for (int t = 0; t < keyword->GetTopicCount(); ++t) out += " " + keyword->GetTopic(t)->GetID();
            out += "\n";
        }
    }
    // Files that do not parse are missing from the loop over the files above, so they are asked
    // for by name.
    for (const std::string& file : files)
        if (toc.IsUnreadableTopicFile(file)) out += "unreadable " + file + "\n";
    return out;
}

// The files are parsed on the work threads, their own structure read there
// too, and added in order: with one thread or several the structure, the
// messages, the warnings and the progress come out the same, files that do
// not parse (reported where they stand), names the schema does not know and
// files that need the shared structure (category contents, a link to a
// symbol: built on the calling thread) included.
TEST_F(TopicStructure, OneThreadAndManyBuildTheSameStructure) {
    ScratchDirectory scratch;
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        // The keyword "all" ties the topics of the files together, k and the number belong to one
        // file, and the A keyword to every third, so the related topics depend on the order in
        // which files are added.
        std::string body = "<Topic ID=\"T" + n + "\" Title=\"Topic " + n + "\" K=\"all;k" + n + "\" A=\"a" +
                           std::to_string(i % 3) + "\"><P>Text</P></Topic><Topic Title=\"Auto " + n +
                           "\"/><TopicBook Title=\"Book " + n + "\"><TopicLink ID=\"T" + n + "\" Title=\"Link\"/></TopicBook>";
        // Files 1, 5 and 9 carry the duplicate, but 5 and 9 do not parse, so the one from file 1
        // is reported.
        if (i % 4 == 1) body += "<Topic ID=\"t0\" Title=\"Duplicate in " + n + "\"/>";
        if (i % 4 == 2) body += "<Topic ID=\"H" + n + "\" HelpContext=\"x" + n + "\"/>";
        // A name the schema does not know, interned as the file is parsed.
        if (i % 4 == 3) body += "<Topic ID=\"L" + n + "\" xml:lang" + n + "=\"en\"/>";
        // File 5 fails on an element the schema does not know and file 9 on a wrong nesting, so
        // the two messages have different reasons.
        if (i == 5) body += "<Topic ID=\"Bad\"><Unknown" + n + "/></Topic>";
        if (i == 9) body += "<Topic ID=\"Worse\"><P>a <Pre>b</Pre></P></Topic>";
        // Here k5 is also the keyword of the unreadable file 5. If keywords of that file got
        // through, the topic T5 would turn up beside S6.
        if (i == 6) body += "<TopicLink Class=\"TFoo\"/><Topic ID=\"S6\" K=\"k5;all\" A=\"a0\"/>";
        if (i == 10) body += "<CategoryTOC/><Topic ID=\"C10\" A=\"a1\" K=\"k1\"/>";
        // The leading zero makes the order of the names that of the numbers: F02 comes before F10.
        files.push_back(scratch.Write("F" + std::string(i < 10 ? "0" : "") + n + ".topics",
                                      "<QSHelpSource>" + body + "</QSHelpSource>"));
    }
    RegisterMarkupParser();
    struct Result {
        std::string structure;
        std::vector<std::string> messages;
        std::vector<std::string> events;
    };
    auto build = [&](int threads) {
        // The count is a setting outside the structure: it is set before the build and set to 0
        // after it, so the number under test covers the build alone.
        SetWorkThreadCount(threads);
        Result result;
        const IntfPtr<BuildEvents> events(new BuildEvents);
        // Takes the warnings of this build away from the recorder of the fixture; it refers to the
        // events and is declared after them.
        const LoggerScope logTo(*events);
        const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
        TQ4RTOC built;
        built.BuildTopicStructure(true, "help.hlp", files, categories.get(), *events, nullptr, combined.get(),
                                  symbols.get(), messages.get());
        SetWorkThreadCount(0);
        // Taken while the structure still exists, since it goes when the lambda returns; what is
        // compared later are texts.
        result.structure = Dump(built, files);
        for (int i = 0; i < messages->Count(); ++i)
            result.messages.push_back(messages->GetMessage(i)->GetSourceInfo()->GetName() + " " +
                                      messages->GetMessage(i)->GetText());
        result.events = events->events;
        return result;
    };
    // The build with one thread is the measure for the others and is itself checked first, so that
    // several equal but wrong results do not pass.
    const Result one = build(1);
    ASSERT_EQ(one.messages.size(), 2u);
    EXPECT_EQ(one.messages[0].find(files[5] + " Problem during processing of file: " + files[5]), 0u)
        << one.messages[0];
    EXPECT_EQ(one.messages[1].find(files[9] + " Problem during processing of file: " + files[9]), 0u)
        << one.messages[1];
    // An attribute the schema does not know leaves the file readable, while an unknown element, as
    // in file 5, does not.
    EXPECT_NE(one.structure.find("topic L3 "), std::string::npos) << one.structure;
    EXPECT_NE(one.structure.find("unreadable " + files[5]), std::string::npos);
    EXPECT_NE(std::find(one.events.begin(), one.events.end(),
                        "warning Multiple occurences of topic named: t0. Ignored occurence in topic file: " + files[1]),
              one.events.end());
    for (const int threads : {2, 4, 8}) {
        const Result many = build(threads);
        // Messages and events are compared apart from the structure, because a structure can come
        // out right and still be reported in the wrong order.
        EXPECT_EQ(many.structure, one.structure) << threads << " threads";
        EXPECT_EQ(many.messages, one.messages) << threads << " threads";
        EXPECT_EQ(many.events, one.events) << threads << " threads";
    }
}

// A structure built with the stored forms of the files that are as they
// were equals one built by parsing every file: contents trees, topics,
// keywords, related topics, the warnings of help contexts and duplicate ids
// and the progress. A file changed since, one that needs the shared
// structure and one with a tab in a title are parsed; no file leaves
// its tree behind (the pages parse their files again).
TEST_F(TopicStructure, StoredFormsOfUnchangedFilesBuildTheSameStructure) {
    ScratchDirectory scratch;
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        std::string body = "<Contents Comment=\"c" + n + "\"/><Default HelpFile=\"h" + n + ".hlp\" Title=\"T" + n +
                           "\"/><Topic ID=\"T" + n + "\" Title=\"Topic " + n + "\" K=\"all;k" + n + "\" A=\"a" +
                           std::to_string(i % 2) + "\" HelpContext=\"" + n + "\"/><Topic Title=\"Auto " + n +
                           "\"/><TopicBook Title=\"Book " + n + "\"><TopicLink ID=\"T" + n +
                           "\" Title=\"Link\"/><TopicBook Title=\"Inner\"><TopicEx ID=\"X" + n +
                           "\"><Title>Ex &amp; " + n + "</Title></TopicEx></TopicBook><TopicFileLink Name=\"f" + n +
                           "\"/></TopicBook><TOCLinkGenerator Name=\"Gen\" Title=\"G\"/><Topic ID=\"After" + n + "\"/>";
        // Both warnings have to come again when file 1 is read back from its stored form, so the
        // form must keep the help context that is no number.
        if (i == 1) body += "<Topic ID=\"t0\" Title=\"Duplicate\"/><Topic ID=\"H1\" HelpContext=\"x1\"/>";
        // The link names a symbol, and what it leads to depends on more than this file, so the
        // file gets no stored form.
        if (i == 2) body += "<TopicLink Class=\"TFoo\"/>";
        // A tab separates the fields of a form, so a title that contains one cannot be stored.
        if (i == 3) body += "<Topic ID=\"Tab\" Title=\"a\tb\"/>";
        files.push_back(scratch.Write("S" + n + ".topics", "<QSHelpSource>" + body + "</QSHelpSource>"));
    }
    RegisterMarkupParser();
    struct Result {
        std::string structure;
        std::vector<std::string> events;
        std::string stored;
    };
    // Null stands for a first build: there is nothing to read back, but the forms for the next
    // build are still collected.
    auto build = [&](std::shared_ptr<const StoredTopicFiles> before) {
        SetWorkThreadCount(4);
        Result result;
        const IntfPtr<BuildEvents> events(new BuildEvents);
        const LoggerScope logTo(*events);
        TQ4RTOC built;
        // Has to come before the build, which reads the forms of the last build and gathers the
        // new ones.
        built.StoreTopicFiles(std::move(before));
        built.BuildTopicStructure(true, "help.hlp", files, categories.get(), *events, nullptr, combined.get(),
                                  symbols.get());
        SetWorkThreadCount(0);
        result.structure = Dump(built, files);
        result.events = events->events;
        result.stored = built.StoredTopicFilesText();
        return result;
    };
    const Result parsed = build(nullptr);
    const std::optional<StoredTopicFiles> stored = ParseStoredTopicFiles(parsed.stored);
    ASSERT_TRUE(stored);
    // Not the file that links to a symbol, nor the one with a tab.
    EXPECT_EQ(stored->size(), 4u);
    EXPECT_FALSE(stored->count(files[2]));
    EXPECT_FALSE(stored->count(files[3]));
    // The title is "Ex &amp; 1" and the 0 after it is the help context, so titles are still markup
    // in the dump.
    EXPECT_NE(parsed.structure.find("topic X1 Ex &amp; 1 0"), std::string::npos) << parsed.structure;

    const Result again = build(std::make_shared<const StoredTopicFiles>(*stored));
    EXPECT_EQ(again.structure, parsed.structure);
    EXPECT_EQ(again.events, parsed.events);
    // Forms that were read back are stored again in full, so a file can stay unchanged over
    // several builds without being parsed in between.
    EXPECT_EQ(again.stored, parsed.stored);

    // Once written, the stored forms go, the last build's too; the
    // structure stays as built.
    {
        // Kept in a variable of its own, so that the number of owners can be asked for after the
        // drop.
        const auto before = std::make_shared<const StoredTopicFiles>(*stored);
        SetWorkThreadCount(4);
        const IntfPtr<BuildEvents> events(new BuildEvents);
        const LoggerScope logTo(*events);
        TQ4RTOC built;
        built.StoreTopicFiles(before);
        built.BuildTopicStructure(true, "help.hlp", files, categories.get(), *events, nullptr, combined.get(),
                                  symbols.get());
        SetWorkThreadCount(0);
        built.DropStoredTopicFiles();
        EXPECT_FALSE(built.StoresTopicFiles());
        EXPECT_EQ(built.StoredTopicFilesText(), StoredTopicFilesText({}));
        // One owner is left, the variable here: the structure has let go of the last build's forms
        // and does not keep them in memory.
        EXPECT_EQ(before.use_count(), 1);
        // The forms are gone, yet the trees, topics and keywords still read as before, so they do
        // not view the dropped text.
        EXPECT_EQ(Dump(built, files), parsed.structure);
    }

    // A file changed since is parsed again, whatever its stored form says.
    const std::string before = ReadFileBytes(files[4]);
    // The path is the same and the content shorter, so the stored version no longer fits the file.
    scratch.Write("S4.topics", "<QSHelpSource><Topic ID=\"T4\" Title=\"Changed\"/></QSHelpSource>");
    // Still passes the forms from before the change; the old one of this file must not win over
    // its new content.
    const Result changed = build(std::make_shared<const StoredTopicFiles>(*stored));
    EXPECT_NE(changed.structure.find("topic T4 Changed"), std::string::npos) << changed.structure;
    scratch.Write("S4.topics", before);
    // With the old bytes back the first result returns, so the change had no effect beyond its own
    // build.
    EXPECT_EQ(build(nullptr).structure, parsed.structure);
}

// With the stored forms of the last build, the threads take the files in
// runs: a file of a run that does not parse (read again here, in its place)
// or that needs the shared structure leaves the others of its run read back,
// and the structure, the messages and the progress are those of one thread
// parsing every file.
TEST_F(TopicStructure, StoredFormsReadBackInRunsBuildTheSameStructure) {
    ScratchDirectory scratch;
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        std::string body = "<Topic ID=\"T" + n + "\" Title=\"Topic " + n + "\" K=\"all;k" + n + "\" A=\"a" +
                           std::to_string(i % 3) + "\"/><Topic Title=\"Auto " + n + "\"/>";
        // Files 7, 13 and 22 are the exceptions among 40, each with ordinary files around it: one
        // does not parse, one needs the shared structure, and one repeats an id but can still be
        // stored.
        if (i == 7) body += "<Topic ID=\"Bad\"><Unknown/></Topic>";
        if (i == 13) body += "<TopicLink Class=\"TFoo\"/>";
        if (i == 22) body += "<Topic ID=\"t0\" Title=\"Duplicate\"/>";
        files.push_back(scratch.Write("R" + std::string(i < 10 ? "0" : "") + n + ".topics",
                                      "<QSHelpSource>" + body + "</QSHelpSource>"));
    }
    RegisterMarkupParser();
    struct Result {
        std::string structure;
        std::vector<std::string> messages;
        std::vector<std::string> events;
        std::string stored;
    };
    // The flag tells two kinds of null apart: no storing at all, and storing with nothing to read
    // back yet.
    auto build = [&](int threads, bool store, std::shared_ptr<const StoredTopicFiles> before) {
        SetWorkThreadCount(threads);
        Result result;
        const IntfPtr<BuildEvents> events(new BuildEvents);
        const LoggerScope logTo(*events);
        const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
        TQ4RTOC built;
        if (store) built.StoreTopicFiles(std::move(before));
        built.BuildTopicStructure(true, "help.hlp", files, categories.get(), *events, nullptr, combined.get(),
                                  symbols.get(), messages.get());
        SetWorkThreadCount(0);
        result.structure = Dump(built, files);
        for (int i = 0; i < messages->Count(); ++i) result.messages.push_back(messages->GetMessage(i)->GetText());
        result.events = events->events;
        result.stored = built.StoredTopicFilesText();
        return result;
    };
    // Neither threads nor stored forms take part in this build, so it serves as the measure for
    // the ones below.
    const Result one = build(1, false, nullptr);
    ASSERT_EQ(one.messages.size(), 1u);
    EXPECT_NE(one.structure.find("unreadable " + files[7]), std::string::npos);
    const Result parsed = build(2, true, nullptr);
    const std::optional<StoredTopicFiles> stored = ParseStoredTopicFiles(parsed.stored);
    ASSERT_TRUE(stored);
    // All but file 7, which does not parse, and file 13 with its symbol link. File 22 is stored
    // although it causes a warning.
    EXPECT_EQ(stored->size(), 38u);
    for (const int threads : {2, 3}) {
        const Result again = build(threads, true, std::make_shared<const StoredTopicFiles>(*stored));
        EXPECT_EQ(again.structure, one.structure) << threads << " threads";
        // The stored forms do not contain file 7, so its error has to be found anew in each build,
        // with the same text.
        EXPECT_EQ(again.messages, one.messages) << threads << " threads";
        EXPECT_EQ(again.events, one.events) << threads << " threads";
        // Compared with the second build, because the first one stored nothing.
        EXPECT_EQ(again.stored, parsed.stored) << threads << " threads";
    }
}

}  // namespace
}  // namespace vessaro
