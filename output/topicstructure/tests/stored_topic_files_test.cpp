// The stored topic-file structures: the text of the files, and a file's
// stored form read back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/topicstructure/stored_topic_files.h"
#include "output/topicstructure/topic_file.h"
#include "output/topicstructure/topic_structure.h"

namespace vessaro {
namespace {

// Checks how the stored structures of topic files are written as text and read back, and how one
// stored form rebuilds its file. A form is a run of lines with tab-separated fields, each line
// ended by a newline. StoredTopicFilesText joins several forms, with the name and version of their
// files, into one text that ParseStoredTopicFiles takes apart again. ReadStoredForm fills a
// TQ4RTOC_TopicFile from one form, and AddKeywordsRead must follow before the indexes of the
// structure know its keywords. The form here nests items down to depth 2.
const std::string kForm =
    "default\thelp.hlp\tTitle\tmain\n"
    "line\t:Base help.hlp\n"
    "topic\t0\t7\tT1\tFirst\n"
    "badcontext\tx7\n"
    "a\tal\n"
    "k\tone\n"
    "k\ttwo words\n"
    "book\t0\tBook\n"
    "link\t1\tT1\tLink\n"
    "book\t1\tInner\n"
    "topic\t2\t0\tT2\t\n"
    "filelink\t1\tother.topics\n"
    "generator\t0\tGen\tGenerated\n"
    "topic\t0\t0\tT3\tLast\n";

TEST(StoredTopicFiles, TextReadsBackAsTheFiles) {
    std::vector<std::pair<std::string, StoredTopicFile>> files;
    files.emplace_back("/p/a.topics", StoredTopicFile{{1, 2, 30, 4000000000123}, kForm});
    files.emplace_back("/p/b c.topics", StoredTopicFile{{5, 6, 0, 7}, ""});
    // Tabs separate the fields of a line, so a file with a tab in its name is left out of the
    // text: three files go in, two come back.
    files.emplace_back("/p/tab\there.topics", StoredTopicFile{{5, 6, 0, 7}, kForm});
    const std::string text = StoredTopicFilesText(files);
    const std::optional<StoredTopicFiles> read = ParseStoredTopicFiles(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at("/p/a.topics").form, kForm);
    // The last number does not fit in 32 bits, so a version narrowed on the way would show here.
    EXPECT_EQ(read->at("/p/a.topics").version, (MarkupFileVersion{1, 2, 30, 4000000000123}));
    EXPECT_EQ(read->at("/p/b c.topics").form, "");
}

// The forms read view the text they were read from, which they keep: a
// file taken out of what was read outlives the text it was read from.
TEST(StoredTopicFiles, AFormReadOutlivesTheTextAndTheFilesRead) {
    std::vector<std::pair<std::string, StoredTopicFile>> files;
    files.emplace_back("/p/a.topics", StoredTopicFileOf({1, 2, 30, 4}, kForm));
    // Stands outside the block, because the files read must be gone before the form is compared.
    std::optional<StoredTopicFile> kept;
    {
        std::optional<StoredTopicFiles> read = ParseStoredTopicFilesKeepingText(StoredTopicFilesText(files));
        ASSERT_TRUE(read);
        kept = read->at("/p/a.topics");
    }
    files.clear();
    EXPECT_EQ(kept->form, kForm);
}

TEST(StoredTopicFiles, AnythingElseIsNoText) {
    const std::string head = "VessaroTopicStructures 1\n";
    const std::string file = "file\t1\t2\t3\t4\t/p/a.topics\n";
    // One bad line refuses the whole text and not just the file it belongs to: with a file listed
    // twice, not even the first entry is given.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"another format", "VessaroTopicStructures 2\n"},
        {"a line of no file", head + "topic\t0\t0\tT\tt\n"},
        {"cut short", head + file + "default\t\t\t"},
        {"a file twice", head + file + file},
        {"a file without name", head + "file\t1\t2\t3\t4\t\n"},
        {"a size that is no number", head + "file\tx\t2\t3\t4\t/p/a.topics\n"},
        {"a negative size", head + "file\t-1\t2\t3\t4\t/p/a.topics\n"},
        {"too few fields", head + "file\t1\t2\t/p/a.topics\n"},
        {"a tab in a name", head + "file\t1\t2\t3\t4\t/p/a\tb.topics\n"},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(ParseStoredTopicFiles(text)) << what;
    EXPECT_TRUE(ParseStoredTopicFiles(head));
    // Differs from the "cut short" case by the last newline alone, so a text that lost its end is
    // told from a complete one.
    EXPECT_TRUE(ParseStoredTopicFiles(head + file + "default\t\t\t\n"));
}

// A form read into a file gives the same form again, through the structure
// the file holds.
TEST(StoredTopicFiles, AFormReadsBackIntoItsFile) {
    // Declared before the file, which points to it, so that it is destroyed after the file.
    TQ4RTOC toc;
    const IntfPtr<TQ4RTOC_TopicFile> file(new TQ4RTOC_TopicFile(&toc, "/p/a.topics"));
    ASSERT_TRUE(file->ReadStoredForm(kForm));
    EXPECT_EQ(file->StoredForm(), kForm);
    EXPECT_EQ(file->GetDefaultWindow(), "main");
    EXPECT_EQ(file->GetContentsLines(), std::vector<std::string>{":Base help.hlp"});
    // T1, T2 and T3 count at whatever depth they stand; the root collection below has T1, Book,
    // Gen and T3.
    ASSERT_EQ(file->GetTopicCount(), 3);
    EXPECT_EQ(file->FindTopic("t1")->GetHelpContext(), 7);
    const IntfPtr<IQ4RTOC_ItemCollection> root = file->GetRootCollection();
    ASSERT_EQ(root->GetCount(), 4);
    EXPECT_EQ(root->GetKey(2), "Gen");
    const IntfPtr<IQ4RTOC_TopicBook> book = Supports<IQ4RTOC_TopicBook>(root->GetItem(1).get());
    ASSERT_TRUE(book);
    // The items of depth 1 after the book's line are its children: Link, Inner and the file link.
    // T2, at depth 2, went into Inner.
    ASSERT_EQ(book->GetCount(), 3);
    const IntfPtr<IQ4RTOC_TopicBook> inner = Supports<IQ4RTOC_TopicBook>(book->GetItem(1).get());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetItem(0)->GetID(), "T2");
    // The keywords wait for the structure.
    EXPECT_EQ(toc.GetKIndex()->GetKeywordCount(), 0);
    file->AddKeywordsRead();
    EXPECT_EQ(toc.GetKIndex()->GetKeywordCount(), 2);
    EXPECT_EQ(toc.GetAIndex()->GetKeywordCount(), 1);
}

TEST(StoredTopicFiles, AFormOutOfOrderOrIncompleteDoesNotRead) {
    // Apart from the first, these forms begin with a default line that reads, so what follows it
    // is the reason for the refusal. A topic at depth 1 needs a book open at depth 0; a tab in a
    // title makes six fields where a topic line has five.
    const std::pair<const char*, std::string> cases[] = {
        {"no defaults", "topic\t0\t0\tT\tt\n"},
        {"defaults twice", "default\t\t\t\ndefault\t\t\t\n"},
        {"a line after an item", "default\t\t\t\ntopic\t0\t0\tT\tt\nline\tx\n"},
        {"a depth not open", "default\t\t\t\ntopic\t1\t0\tT\tt\n"},
        {"a depth that is no number", "default\t\t\t\nbook\tx\tB\n"},
        {"a help context that is no number", "default\t\t\t\ntopic\t0\tseven\tT\tt\n"},
        {"a keyword of no topic", "default\t\t\t\nk\tkey\n"},
        {"an A keyword after a K one", "default\t\t\t\ntopic\t0\t0\tT\tt\nk\tk\na\ta\n"},
        {"an empty keyword", "default\t\t\t\ntopic\t0\t0\tT\tt\nk\t\n"},
        {"an unknown item", "default\t\t\t\nchapter\t0\tC\n"},
        {"cut short", "default\t\t\t\ntopic\t0\t0\tT\tt"},
        {"a tab in a title", "default\t\t\t\ntopic\t0\t0\tT\ta\tb\n"},
        {"a CR in a field", "default\t\t\t\nbook\t0\ta\rb\n"},
    };
    for (const auto& [what, form] : cases) {
        // A new structure and file for each form, so that nothing a refused form left behind
        // reaches the next case.
        TQ4RTOC toc;
        const IntfPtr<TQ4RTOC_TopicFile> file(new TQ4RTOC_TopicFile(&toc, "/p/a.topics"));
        EXPECT_FALSE(file->ReadStoredForm(form)) << what;
    }
}

}  // namespace
}  // namespace vessaro
