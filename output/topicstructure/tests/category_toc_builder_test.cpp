// Category contents: a book per category with content, its "Overview" link,
// entries grouped by kind when kinds mix, sub-categories nested below.

#include <gtest/gtest.h>

#include "output/topicstructure/category_toc_builder.h"
#include "output/topicstructure/tests/toc_test_support.h"
#include "output/topicstructure/topic_structure.h"

namespace vessaro {
namespace {

using namespace testing_support;
using K = TqsSymbolKind;

// Checks category contents from end to end: each test fills a category system, Build parses a
// topic file body and adds it to a table of contents, and the printed item tree is compared as
// text. Categories and entries must be in place before Build, since the tree is laid out while the
// file is added. The translators are fakes, so the expected ids and links come from them. The
// table of contents is declared last and is therefore destroyed before the objects it was given.
class CategoryContents : public ::testing::Test {
protected:
    std::string Build(const std::string& body = "<CategoryTOC/>") {
        const IntfPtr<IqsQ4RMLDocument> document = ParseTopics(body);
        toc.AddTopicFile("c.topics", *document->GetRootElement(), system.get(), combined.get(), symbols.get());
        std::string out;
        PrintItems(*toc.FindTopicFileByName("c")->GetRootCollection(), out);
        return out;
    }
    IntfPtr<IqsCategory> Category(const std::string& name, const std::string& title, IqsCategory* parent = nullptr) {
        IntfPtr<IqsCategory> category = system->CreateCategory(parent, name);
        category->SetTitle(title);
        return category;
    }

    IntfPtr<TqsCategorySystem> system{new TqsCategorySystem};
    IntfPtr<IVessaro_SymbolLinkTranslator> symbols{new FakeSymbolTranslator};
    IntfPtr<IVessaro_CombinedLinkTranslator> combined{new FakeCombinedTranslator};
    TQ4RTOC toc;
};

// The routines come first because a routine is the first entry, and the later HiddenRoutine joins
// their group instead of opening a third one. Its empty brackets show that an entry without a link
// is still listed.
TEST_F(CategoryContents, MixedKindsAreGroupedInTheOrderTheyOccur) {
    const IntfPtr<IqsCategory> streams = Category("Streams", "Stream classes");
    AddEntry(*system, *streams, K::Routine, "OpenStream");
    AddEntry(*system, *streams, K::Class, "TStream");
    AddEntry(*system, *streams, K::Routine, "HiddenRoutine");
    EXPECT_EQ(Build(),
              "book Stream classes [] -> Overview [IDH_CAT_streams]\n"
              "  book Routines [] ->  []\n"
              "    link OpenStream [OpenStream.htm]\n"
              "    link HiddenRoutine []\n"
              "  book Classes [] ->  []\n"
              "    link TStream [TStream.htm]\n");
}

// "Outer Cat" has no entries of its own but keeps its book through "Inner", and its empty title
// makes the name the caption. "Empty" and "Bare" vanish, the latter because its only child is
// empty too. Entries of a single kind stand directly in the category's book, with no group book
// between.
TEST_F(CategoryContents, NestingEmptyCategoriesAndNames) {
    const IntfPtr<IqsCategory> outer = Category("Outer Cat", "");
    const IntfPtr<IqsCategory> inner = Category("Inner", "Inner title", outer.get());
    AddEntry(*system, *inner, K::Class, "TInner");
    AddEntry(*system, *inner, K::Class, "TOther");
    Category("Empty", "Nothing here", outer.get());
    const IntfPtr<IqsCategory> bare = Category("Bare", "Bare");
    Category("EmptyChild", "x", bare.get());
    const IntfPtr<IqsCategory> last = Category("Last", "Last one");
    AddEntry(*system, *last, K::Variable, "Counter");
    EXPECT_EQ(Build("<TopicBook Title=\"All\"><CategoryTOC/></TopicBook>"),
              "book All [] ->  []\n"
              "  book Outer Cat [] -> Overview [IDH_CAT_outer_cat]\n"
              "    book Inner title [] -> Overview [IDH_CAT_inner]\n"
              "      link TInner [TInner.htm]\n"
              "      link TOther [TOther.htm]\n"
              "  book Last one [] -> Overview [IDH_CAT_last]\n"
              "    link Counter [Counter.htm]\n");
}

// The topic after the element must still appear, so an empty category tree adds nothing and does
// not end the walk.
TEST_F(CategoryContents, NoCategoriesNoBooks) {
    Category("Empty", "Empty");
    EXPECT_EQ(Build("<CategoryTOC/><Topic ID=\"T\" Title=\"After\"/>"), "topic After [T]\n");
}

}  // namespace
}  // namespace vessaro
