// The page memo: its text form, the digest of what pages take from the rest
// of the output, and the conversion that keeps the pages of the topic files
// that stand as they were converted.

#include "output/htmlconvert/page_memo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/work_threads.h"
#include "foundation/files/background_file_writer.h"
#include "output/htmlconvert/parallel_html_conversion.h"
#include "output/htmlconvert/tests/html_test_support.h"

namespace vessaro {
namespace {

using testing_support::HTMLConversionFixture;
using Kind = RecordedImageRequests::Kind;

TopicFilePages SamplePages() {
    TopicFilePages pages;
    pages.topicFile = {true, 1700000000, 123456789, 42, 7, 99};
    pages.pages = {"/out/IDH_A.htm", "/out/IDH_B.htm"};
    pages.pageIDs = {"IDH_A", "IDH_B"};
    pages.savedFiles = {"/out/IDH_A.htm"};
    pages.helpCompilerFiles = {"/out/a.htm"};
    pages.images = {{Kind::Reference, "logo", "images/logo.png"}, {Kind::Known, "gone", "0"},
                    {Kind::OutputName, "pic", ""}};
    pages.notes = {{BuildFileUse::Probed, "/app/Templates/styles.tpl"}, {BuildFileUse::Read, "/app/x.tpl"}};
    pages.questions = {{0, 2, 3}};
    pages.pageRecords = {"0123abcd\t0,2\tIDH_A", "ffff\t\tIDH_B"};
    return pages;
}

void ExpectSamePages(TopicFilePages read, const TopicFilePages& written) {
    EXPECT_EQ(read.topicFile, written.topicFile);
    // A memo read leaves each file's pages and notes unread.
    ASSERT_TRUE(ReadEntryLines(read));
    EXPECT_EQ(read.pages, written.pages);
    EXPECT_EQ(read.pageIDs, written.pageIDs);
    EXPECT_EQ(read.savedFiles, written.savedFiles);
    EXPECT_EQ(read.helpCompilerFiles, written.helpCompilerFiles);
    ASSERT_EQ(read.images.size(), written.images.size());
    for (size_t i = 0; i < read.images.size(); ++i) {
        EXPECT_EQ(read.images[i].kind, written.images[i].kind);
        EXPECT_EQ(read.images[i].name, written.images[i].name);
        EXPECT_EQ(read.images[i].answer, written.images[i].answer);
    }
    EXPECT_EQ(read.notes, written.notes);
    EXPECT_EQ(read.pageRecords, written.pageRecords);
    EXPECT_EQ(read.questions, written.questions);
}

TEST(PageMemo, TextReadsBackAsTheMemo) {
    PageMemo memo;
    memo.digest = "0123456789abcdef0123456789abcdef";
    memo.frame = "fedcba9876543210fedcba9876543210";
    memo.questions = {"t\tanswer\tIDH_C", "k\t1\tIDH_A", "s\tanswer\t1\tUnitA\tTFoo\t\tthe\tlink text",
                      "r\tanswer\tIDH_A"};
    memo.files["/topics/a.topics"] = SamplePages();
    memo.files["/topics/b.topics"] = TopicFilePages{{true, 1, 2, 3, 4, 5}};
    memo.files["/topics/c.topics"] = TopicFilePages{{true, 1, 2, 3, 4, 6}};
    memo.files["/topics/c.topics"].questions.emplace();  // none asked, and that is known
    const std::optional<PageMemo> read = ParsePageMemo(PageMemoText(memo));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->digest, memo.digest);
    EXPECT_EQ(read->frame, memo.frame);
    EXPECT_EQ(read->questions, memo.questions);
    ASSERT_EQ(read->files.size(), 3u);
    for (const auto& [name, pages] : memo.files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(read->files.count(name));
        ExpectSamePages(read->files.at(name), pages);
    }
}

TEST(PageMemo, AFileWithATabOrALineBreakInANameIsLeftOut) {
    PageMemo memo;
    memo.digest = "d";
    memo.files["/topics/a.topics"] = SamplePages();
    memo.files["/topics/tab\tin.topics"] = SamplePages();
    memo.files["/topics/b.topics"] = SamplePages();
    memo.files["/topics/b.topics"].pages.push_back("/out/line\nbreak.htm");
    const std::optional<PageMemo> read = ParsePageMemo(PageMemoText(memo));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->files.size(), 1u);
    EXPECT_TRUE(read->files.count("/topics/a.topics"));
}

TEST(PageMemo, AnythingElseIsNoMemo) {
    const std::string head = "VessaroPageMemo 4\ndigest\td\n";
    const std::string question = "question\tq\n";
    const auto file = [](const std::string& lines) {
        return "file\t1\t2\t3\t4\t5\t" + std::to_string(lines.size()) + "\t/t/a.topics\n" + lines;
    };
    const std::string page = "page\t/out/a.htm\n";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"another format", "VessaroPageMemo 5\ndigest\td\n"},
        {"the form before", "VessaroPageMemo 3\ndigest\td\n"},
        {"a form before that", "VessaroPageMemo 2\ndigest\td\nfile\t1\t2\t3\t4\t5\t/t/a.topics\n"},
        {"a question after the files", head + file("") + "question\tt\ta\tIDH_A\n"},
        {"asks twice", head + question + file("").insert(file("").find('\n') + 1, "asks\t0\nasks\t0\n")},
        {"a question beyond the questions", head + question + file("").insert(file("").find('\n') + 1, "asks\t0,1\n")},
        {"a question twice", head + question + "question\tr\n" +
                                 file("").insert(file("").find('\n') + 1, "asks\t0,0\n")},
        {"a frame twice", head + "frame\tf\nframe\tf\n"},
        {"no digest", "VessaroPageMemo 4\n"},
        {"cut short", head + "file\t1\t2\t3\t4\t5\t0\t/t/a.topics"},
        {"a page before any file", head + page},
        {"a stamp that is no number", head + "file\t1\tx\t3\t4\t5\t0\t/t/a.topics\n"},
        {"no length of its lines", head + "file\t1\t2\t3\t4\t5\t/t/a.topics\n"},
        {"lines beyond the end", head + "file\t1\t2\t3\t4\t5\t99\t/t/a.topics\n" + page},
        {"lines ending inside a line", head + "file\t1\t2\t3\t4\t5\t9\t/t/a.topics\n" + page},
        {"a page after the lines", head + file(page) + page},
        {"a file twice", head + file("") + file("")},
        {"an unknown picture question", head + file("").insert(file("").find('\n') + 1, "image\tz\tanswer\tname\n")},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(ParsePageMemo(text)) << what;
}

// A file's pages and notes are read when they are used: lines that are not
// what the writer writes make that file's entry stand no more (its pages
// are made again), with a warning; the other files stand.
TEST(PageMemo, AFileWhoseLinesCannotBeReadDoesNotStand) {
    const std::string head = "VessaroPageMemo 4\ndigest\td\n";
    const auto file = [](const std::string& name, const std::string& lines) {
        return "file\t1\t2\t3\t4\t5\t" + std::to_string(lines.size()) + "\t" + name + "\n" + lines;
    };
    const std::string good = "page\t/out/a.htm\nid\tIDH_A\nnote\t1\t/t/x.tpl\n";
    const std::pair<const char*, std::string> damaged[] = {
        {"an unknown line", "pages\t/out/a.htm\n"},
        {"a note of a write", "note\t3\t/out/a.htm\n"},
        {"a note without a path", "note\t1\t\n"},
        {"a line of a tag alone", "page\n"},
        {"a page record without an id", "topic\tab\t0\t\n"},
        {"a page record with a step of none", "topic\tab\t1,0\tIDH_A\n"},
        {"a page record ending in a comma", "topic\tab\t1,\tIDH_A\n"},
    };
    const TFileStamp stamp{true, 2, 3, 1, 4, 5};  // as the file lines give it
    for (const auto& [what, lines] : damaged) {
        SCOPED_TRACE(what);
        std::optional<PageMemo> memo = ParsePageMemo(head + file("/t/a.topics", good) + file("/t/b.topics", lines));
        ASSERT_TRUE(memo);
        TopicFilePages b = memo->files.at("/t/b.topics");
        EXPECT_FALSE(ReadEntryLines(b));
        testing_support::RecordedWarnings warnings;
        LoggerScope scope(warnings);
        IntfPtr<RecordedImageRequests> images;
        EXPECT_FALSE(StandingEntry(*memo, "/t/b.topics", stamp, nullptr, images));
        EXPECT_EQ(warnings.texts.size(), 1u);
        TopicFilePages* a = StandingEntry(*memo, "/t/a.topics", stamp, nullptr, images);
        ASSERT_TRUE(a);
        ASSERT_TRUE(ReadEntryLines(*a));
        EXPECT_EQ(a->pages, std::vector<std::string>{"/out/a.htm"});
        EXPECT_EQ(a->pageIDs, std::vector<std::string>{"IDH_A"});
        EXPECT_EQ(a->notes, (std::vector<std::pair<BuildFileUse, std::string>>{{BuildFileUse::Probed, "/t/x.tpl"}}));
        // Written back as it was read, damaged lines and all.
        EXPECT_EQ(PageMemoText(*memo), head + file("/t/a.topics", good) + file("/t/b.topics", lines));
    }
}

// A memo read goes back as it stands, entry by entry, while its entries are
// as read; one whose questions were numbered again gets its asks line made
// again.
TEST(PageMemo, EntriesAsReadGoBackAsTheyStand) {
    const std::string text =
        "VessaroPageMemo 4\ndigest\td\nquestion\tq0\nquestion\tq1\nquestion\tq2\n"
        "file\t1\t2\t3\t4\t5\t10\t/t/a.topics\nimage\tk\t0\tlogo\nasks\t0,002\npage\t/o/a\n"
        "file\t1\t2\t3\t4\t6\t0\t/t/b.topics\nasks\t2\n";
    std::optional<PageMemo> memo = ParsePageMemo(text);
    ASSERT_TRUE(memo);
    EXPECT_EQ(PageMemoText(*memo), text);
    DropUnaskedQuestions(*memo);  // no file asks q1
    const std::optional<PageMemo> again = ParsePageMemo(PageMemoText(*memo));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->questions, (std::vector<std::string_view>{"q0", "q2"}));
    EXPECT_EQ(again->files.at("/t/a.topics").questions, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(again->files.at("/t/b.topics").questions, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(again->files.at("/t/a.topics").lines, "page\t/o/a\n");
}

// A memo of a large library is written in pieces that make its text, none
// of them the whole: as made in this build, and as read back (whose entries
// and questions go back as the byte ranges they were read from).
TEST(PageMemo, ALargeMemoIsWrittenInPiecesThatMakeItsText) {
    PageMemo made;
    made.digest = "d";
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        AddQuestion(made, "s\tanswer\t1\tUnit" + n + "\tTFoo" + n + "\t\tthe\tlink text");
        TopicFilePages pages = SamplePages();
        for (int p = 0; p < 20; ++p) pages.pages.push_back("/out/Unit" + n + "_page" + std::to_string(p) + ".htm");
        made.files["/topics/unit" + n + ".topics"] = std::move(pages);
    }
    const std::string text = PageMemoText(made);
    ASSERT_GT(text.size(), 2u << 20);
    const std::optional<PageMemo> read = ParsePageMemo(text);
    ASSERT_TRUE(read);
    for (const PageMemo* memo : {static_cast<const PageMemo*>(&made), &*read}) {
        SCOPED_TRACE(memo == &made ? "made" : "read");
        std::vector<std::string> pieces;
        WritePageMemoText(*memo, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        std::string joined;
        size_t largest = 0;
        for (const std::string& piece : pieces) {
            joined += piece;
            largest = std::max(largest, piece.size());
        }
        EXPECT_EQ(joined, text);
        EXPECT_LT(largest, text.size() / 2);
    }
}

// Each question gets one number, the one it had, however many are added.
TEST(PageMemo, EachQuestionIsNumberedOnce) {
    PageMemoUse memo;
    AddQuestion(memo.next, "q7");
    AddQuestion(memo.next, "x");
    std::vector<std::string> asked;
    for (int i = 0; i < 600; ++i) asked.push_back("q" + std::to_string(i % 300));
    const std::vector<std::uint32_t> numbers = NumberQuestions(memo, asked);
    ASSERT_EQ(memo.next.questions.size(), 301u);
    std::vector<std::uint32_t> expected{0};  // q7, then the 299 others
    for (std::uint32_t n = 2; n <= 300; ++n) expected.push_back(n);
    EXPECT_EQ(numbers, expected);
    for (int i : {0, 7, 150, 299}) {
        const std::string question = "q" + std::to_string(i);
        const std::vector<std::uint32_t> number = NumberQuestions(memo, {question});
        ASSERT_EQ(number.size(), 1u);
        EXPECT_EQ(memo.next.questions.at(number[0]), question);
    }
    EXPECT_EQ(NumberQuestions(memo, {"q7", "x"}), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(memo.next.questions.size(), 301u);
}

// A page's record names its questions by their places among the file's:
// numbered again (in order), the file's questions keep them.
TEST(PageMemo, APageRecordNamesItsQuestionsByTheirPlaceAmongTheFiles) {
    const std::string record = FormPageRecord("ab12", {7, 40}, {3, 7, 9, 40}, "IDH_A");
    EXPECT_EQ(record, "ab12\t1,2\tIDH_A");
    PageRecord read;
    ASSERT_TRUE(ReadPageRecord(record, read));
    EXPECT_EQ(read.digest, "ab12");
    EXPECT_EQ(read.places, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(read.id, "IDH_A");
    EXPECT_EQ(FormPageRecord("ab12", {8}, {3, 7}, "IDH_A"), "");  // not one of the file's
    EXPECT_EQ(FormPageRecord("ab12", {}, {3, 7}, "IDH\tA"), "");
}

class PageMemoConversion : public HTMLConversionFixture {
protected:
    void SetUp() override {
        HTMLConversionFixture::SetUp();
        SetWorkThreadCount(4);
        files = {Topics("first.topics", Topic("IDH_First", "First")),
                 Topics("a.topics", Topic("IDH_A", "A") + Topic("IDH_A2", "A two")),
                 Topics("b.topics", Topic("IDH_B", "B")), Topics("c.topics", Topic("IDH_C", "C"))};
    }
    void TearDown() override { SetWorkThreadCount(0); }

    static std::string Topic(const std::string& id, const std::string& title, const std::string& text = "Text.") {
        return "<Topic ID=\"" + id + "\" Title=\"" + title + "\"><P>" + text + " <Jump ID=\"IDH_C\" Text=\"C\"/></P></Topic>";
    }

    // Builds the structure and converts the files on the work threads with
    // the memo, as a build does; returns the digest.
    std::string ConvertWith(PageMemoUse& memo) {
        LoggerScope scope(warnings);
        const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
        toc = std::make_unique<TQ4RTOC>();
        toc->BuildTopicStructure(true, "", files, categories.get(), *reporter, nullptr, links.get(), links.get());
        auto makeBuilder = [&] {
            auto builder = std::make_unique<TqsPlainHTMLBuilder>(styles);
            builder->PageTemplates().PreparePageTemplates(pageTemplate);
            return std::unique_ptr<TqsHTMLBuilder>(std::move(builder));
        };
        const std::unique_ptr<TqsHTMLBuilder> builder = makeBuilder();
        BackgroundFileWriter pages;
        THTMLConversion conversion;
        conversion.TopicFiles = files;
        conversion.TopicStructure = toc.get();
        conversion.OutputDirectory = output;
        conversion.LinkTranslator = links;
        conversion.PageWriter = &pages;
        const std::string digest = ConversionDigest(*toc, nullptr, 1, output);
        memo.next.digest = digest;
        memo.next.frame = ConversionFrameDigest(*toc, 1, output);
        ConvertTopicFilesInParallel(*builder, conversion, nullptr, makeBuilder, &memo);
        pages.Finish();
        return digest;
    }

    bool PageThere(const std::string& id) { return std::filesystem::exists(output + "/" + id + ".htm"); }

    std::vector<std::string> files;
};

// Kept pages are not written again: the test removes them to see which
// files were converted.
// One thread keeps them too, converting on a work thread of its own.
TEST_F(PageMemoConversion, AFileThatStandsKeepsItsPagesAndAChangedOneIsConverted) {
    for (const int threads : {4, 1}) {
        SCOPED_TRACE(threads);
        SetWorkThreadCount(threads);
        Topics("b.topics", Topic("IDH_B", "B"));
        PageMemoUse first;
        ConvertWith(first);
        // The first file is always converted on the calling thread; the others
        // are kept for the next time.
        EXPECT_EQ(first.next.files.size(), 3u);
        ASSERT_TRUE(first.next.files.count(files[1]));
        size_t pageIDs = 0;
        EXPECT_TRUE(ForEachEntryItem(first.next.files.at(files[1]),
                                     [&](char kind, BuildFileUse, std::string_view) { pageIDs += kind == 'i'; }));
        EXPECT_EQ(pageIDs, 2u);
        for (const char* id : {"IDH_First", "IDH_A", "IDH_A2", "IDH_B", "IDH_C"}) ASSERT_TRUE(PageThere(id)) << id;

        for (const char* id : {"IDH_A", "IDH_A2", "IDH_B", "IDH_C"}) std::filesystem::remove(output + "/" + id + ".htm");
        Topics("b.topics", Topic("IDH_B", "B", "Other text."));
        PageMemoUse second;
        second.previous = &first.next;
        ConvertWith(second);
        EXPECT_EQ(second.keptFiles, 2);
        EXPECT_FALSE(PageThere("IDH_A"));
        EXPECT_FALSE(PageThere("IDH_A2"));
        EXPECT_FALSE(PageThere("IDH_C"));
        ASSERT_TRUE(PageThere("IDH_B"));
        EXPECT_NE(Page("IDH_B.htm").find("Other text."), std::string::npos);
        // The memo goes on with what was kept and what was converted.
        EXPECT_EQ(second.next.files.size(), 3u);
    }
}

// The memo is the same however many threads converted: what a builder reads
// once (its element styles) is not told as the first file's it converted.
TEST_F(PageMemoConversion, TheMemoIsTheSameWithAnyNumberOfThreads) {
    std::vector<std::string> texts;
    for (const int threads : {1, 4}) {
        SetWorkThreadCount(threads);
        PageMemoUse memo;
        ConvertWith(memo);
        texts.push_back(PageMemoText(memo.next));
    }
    EXPECT_EQ(texts[0], texts[1]);
}

// The structure keeps no tree: each file is parsed by the work thread that
// converts it, and the memo keeps only what work threads converted.
TEST_F(PageMemoConversion, AFileWhoseTreeWasNotKeptIsParsedOnItsWorkThread) {
    PageMemoUse memo;
    ConvertWith(memo);
    EXPECT_EQ(memo.next.files.size(), 3u);
    for (const char* id : {"IDH_First", "IDH_A", "IDH_A2", "IDH_B", "IDH_C"}) EXPECT_TRUE(PageThere(id)) << id;
    EXPECT_TRUE(warnings.texts.empty());
}

// What a page takes from other topic files is in the digest: a title a
// link may show, a topic more or less. Text inside a topic is not.
TEST_F(PageMemoConversion, TheDigestFollowsWhatPagesTakeFromOtherFiles) {
    PageMemoUse memo;
    const std::string digest = ConvertWith(memo);
    EXPECT_EQ(ConvertWith(memo), digest);
    Topics("c.topics", Topic("IDH_C", "C", "Other text."));
    EXPECT_EQ(ConvertWith(memo), digest);
    Topics("c.topics", Topic("IDH_C", "C renamed"));
    EXPECT_NE(ConvertWith(memo), digest);
    Topics("c.topics", Topic("IDH_C", "C") + Topic("IDH_C2", "C two"));
    EXPECT_NE(ConvertWith(memo), digest);
}

// The structure sorts its topic files when first asked for one: the digest's
// threads are handed them sorted, however many there are.
TEST_F(PageMemoConversion, TheDigestOfAStructureNotYetAskedForItsFilesIsTheSameOnThreads) {
    files.clear();
    for (int i = 400; i > 0; --i) {
        const std::string name = std::to_string(i);
        files.push_back(Topics("f" + name + ".topics", Topic("IDH_F" + name, "F" + name)));
    }
    auto digestWith = [&](int threads) {
        SetWorkThreadCount(threads);
        const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
        TQ4RTOC fresh;
        fresh.BuildTopicStructure(true, "", files, categories.get(), *reporter, nullptr, links.get(), links.get());
        return ConversionDigest(fresh, nullptr, 1, "out");
    };
    const std::string digest = digestWith(1);
    ASSERT_FALSE(digest.empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(digestWith(4), digest);
}

// The digest is made in parts on the work threads, a run of files to a
// part: it is the same with any number of threads and follows a file past
// the first run.
TEST_F(PageMemoConversion, TheDigestFollowsEveryFileWithAnyNumberOfThreads) {
    files.clear();
    for (int i = 0; i < 70; ++i) {
        const std::string name = std::to_string(i);
        files.push_back(Topics("f" + name + ".topics", Topic("IDH_F" + name, "F" + name)));
    }
    auto digestWith = [&](int threads) {
        SetWorkThreadCount(threads);
        PageMemoUse memo;
        return ConvertWith(memo);
    };
    const std::string digest = digestWith(1);
    EXPECT_EQ(digestWith(4), digest);
    Topics("f66.topics", Topic("IDH_F66", "F66 renamed"));
    EXPECT_NE(digestWith(1), digest);
    EXPECT_NE(digestWith(4), digest);
}

// After a topic was added to another file (the digest changed, the topic
// files are the same), a file stands when its pages' questions get the
// answers they got: one whose link now names a topic of the output is
// converted again, as is the file that changed.
TEST_F(PageMemoConversion, AfterATopicWasAddedAFileStandsWhenItsPagesGetTheAnswersTheyGot) {
    files[2] = Topics("b.topics", "<Topic ID=\"IDH_B\" Title=\"B\"><P>See <Jump ID=\"idh_d\" Text=\"D\"/>.</P></Topic>");
    PageMemoUse first;
    const std::string digest = ConvertWith(first);
    EXPECT_NE(Page("IDH_B.htm").find("idh_d.htm"), std::string::npos);
    const auto asked = [](const PageMemo& memo, const std::string& file) {
        std::vector<std::string> texts;
        for (const std::uint32_t number : *memo.files.at(file).questions) texts.emplace_back(memo.questions.at(number));
        return texts;
    };
    const std::vector<std::string> before = asked(first.next, files[1]);
    std::string oldAnswer;
    for (const std::string& question : asked(first.next, files[2]))
        if (question.ends_with("\tidh_d")) oldAnswer = question;
    ASSERT_FALSE(oldAnswer.empty());
    for (const char* id : {"IDH_A", "IDH_A2", "IDH_B", "IDH_C"}) std::filesystem::remove(output + "/" + id + ".htm");
    Topics("c.topics", Topic("IDH_C", "C") + Topic("IDH_D", "D"));
    PageMemoUse second;
    second.previous = &first.next;
    second.askAgain = true;
    EXPECT_NE(ConvertWith(second), digest);
    EXPECT_EQ(second.next.frame, first.next.frame);
    EXPECT_EQ(second.keptFiles, 1);
    EXPECT_FALSE(PageThere("IDH_A"));
    ASSERT_TRUE(PageThere("IDH_B"));
    EXPECT_NE(Page("IDH_B.htm").find("IDH_D.htm"), std::string::npos);
    EXPECT_TRUE(PageThere("IDH_D"));
    // Kept or converted, each file's questions go on to the next memo; the
    // kept file's by the numbers they had, the answer b's page no longer
    // gets is dropped with the questions no file asks.
    for (size_t f = 1; f < files.size(); ++f) EXPECT_TRUE(second.next.files.at(files[f]).questions) << files[f];
    DropUnaskedQuestions(second.next);
    EXPECT_EQ(asked(second.next, files[1]), before);
    EXPECT_EQ(std::count(second.next.questions.begin(), second.next.questions.end(), oldAnswer), 0);
    const std::optional<PageMemo> read = ParsePageMemo(PageMemoText(second.next));
    ASSERT_TRUE(read);
    EXPECT_EQ(asked(*read, files[1]), before);
}

// A file whose conversion warned is converted again, so that the warning
// is given again.
TEST_F(PageMemoConversion, AFileThatWarnedIsNotKept) {
    files.push_back(Topics("bad.topics", Topic("IDH_Bad/Slash", "Bad")));
    PageMemoUse memo;
    ConvertWith(memo);
    EXPECT_FALSE(memo.next.files.count(files.back()));
    EXPECT_TRUE(memo.next.files.count(files[1]));
    EXPECT_FALSE(warnings.texts.empty());
}

// A changed topic file makes only the pages whose topics changed again:
// each page of a file the last build converted on a work thread stands
// alone when its topic is what it was and its questions get the answers
// they got. Kept pages are told to the memo, so the file stands whole next
// time.
TEST_F(PageMemoConversion, AChangedFileMakesOnlyItsChangedPagesAgain) {
    for (const int threads : {4, 1}) {
        SCOPED_TRACE(threads);
        SetWorkThreadCount(threads);
        files[1] = Topics("a.topics", Topic("IDH_A", "A") + Topic("IDH_A2", "A two"));
        PageMemoUse first;
        ConvertWith(first);
        for (const char* id : {"IDH_A", "IDH_A2"}) std::filesystem::remove(output + "/" + id + ".htm");
        Topics("a.topics", Topic("IDH_A", "A") + Topic("IDH_A2", "A two", "Other text."));
        PageMemoUse second;
        second.previous = &first.next;
        ConvertWith(second);
        EXPECT_FALSE(PageThere("IDH_A"));
        ASSERT_TRUE(PageThere("IDH_A2"));
        EXPECT_NE(Page("IDH_A2.htm").find("Other text."), std::string::npos);
        // The file's entry names both pages, and both may stand alone again.
        ASSERT_TRUE(second.next.files.count(files[1]));
        std::vector<std::string> pages, records;
        ForEachEntryItem(second.next.files.at(files[1]), [&](char kind, BuildFileUse, std::string_view name) {
            if (kind == 'p') pages.emplace_back(name);
            if (kind == 't') records.emplace_back(name);
        });
        EXPECT_EQ(pages.size(), 2u);
        EXPECT_EQ(records.size(), 2u);
        PageMemoUse third;
        third.previous = &second.next;
        ConvertWith(third);
        EXPECT_EQ(third.keptFiles, 3);
        EXPECT_FALSE(PageThere("IDH_A"));
    }
}

// What a page takes from outside its topic decides too: a page whose link
// now names a topic of the output is made again though its text stayed;
// the other pages of the changed file stand.
TEST_F(PageMemoConversion, APageWhoseLinkChangedIsMadeAgain) {
    const std::string linking = "<Topic ID=\"IDH_A\" Title=\"A\"><P>See <Jump ID=\"idh_d\" Text=\"D\"/>.</P></Topic>";
    files[1] = Topics("a.topics", linking + Topic("IDH_A2", "A two") + Topic("IDH_A3", "A three"));
    PageMemoUse first;
    ConvertWith(first);
    EXPECT_NE(Page("IDH_A.htm").find("idh_d.htm"), std::string::npos);
    for (const char* id : {"IDH_A", "IDH_A2", "IDH_A3"}) std::filesystem::remove(output + "/" + id + ".htm");
    Topics("a.topics", linking + Topic("IDH_A2", "A two", "Other text.") + Topic("IDH_A3", "A three"));
    Topics("c.topics", Topic("IDH_C", "C") + Topic("IDH_D", "D"));
    PageMemoUse second;
    second.previous = &first.next;
    second.askAgain = true;
    ConvertWith(second);
    ASSERT_TRUE(PageThere("IDH_A"));
    EXPECT_NE(Page("IDH_A.htm").find("IDH_D.htm"), std::string::npos);
    EXPECT_TRUE(PageThere("IDH_A2"));
    EXPECT_FALSE(PageThere("IDH_A3"));
}

// Two topics of a file whose pages are one file ("X" and "X.htm"): the
// page holds the last one's, so a change to the first makes both again.
TEST_F(PageMemoConversion, TwoTopicsWritingOnePageAreBothMadeAgain) {
    files[1] = Topics("a.topics", Topic("X.htm", "One") + Topic("X", "Two", "Text two."));
    PageMemoUse first;
    ConvertWith(first);
    ASSERT_NE(Page("X.htm").find("Text two."), std::string::npos);
    Topics("a.topics", Topic("X.htm", "One", "Text one changed.") + Topic("X", "Two", "Text two."));
    PageMemoUse second;
    second.previous = &first.next;
    ConvertWith(second);
    EXPECT_NE(Page("X.htm").find("Text two."), std::string::npos);
    EXPECT_EQ(Page("X.htm").find("Text one changed."), std::string::npos);
}

// A page id a file kept as it stands took is taken for the files after it
// too: "A&#66;" is another topic than "AB", but its page is AB's.
TEST_F(PageMemoConversion, APageAKeptFileWroteIsNotWrittenAgainByALaterFile) {
    files[1] = Topics("a.topics", Topic("AB", "A", "Text of A."));
    files[2] = Topics("b.topics", Topic("A&#66;", "B", "Text of B."));
    PageMemoUse first;
    ConvertWith(first);
    ASSERT_NE(Page("AB.htm").find("Text of A."), std::string::npos);
    PageMemoUse second;
    second.previous = &first.next;
    ConvertWith(second);
    EXPECT_TRUE(second.next.files.count(files[1]));
    EXPECT_NE(Page("AB.htm").find("Text of A."), std::string::npos);
    EXPECT_EQ(Page("AB.htm").find("Text of B."), std::string::npos);
}

// Every page showing a See link, in any file, asks its question: each is
// made again once the link names a topic the output now holds. A2 changed,
// so A's and A3's pages are judged one by one.
TEST_F(PageMemoConversion, EveryPageOfASeeLinkMadeOnceIsMadeAgainWhenItsLinkChanged) {
    SetWorkThreadCount(1);
    const std::string see = "<See Class=\"d\"/>";
    files[1] =
        Topics("a.topics", Topic("IDH_A", "A", see) + Topic("IDH_A2", "A two") + Topic("IDH_A3", "A three", see));
    files[2] = Topics("b.topics", Topic("IDH_B", "B", see));
    PageMemoUse first;
    ConvertWith(first);
    for (const char* id : {"IDH_A", "IDH_A3", "IDH_B"}) {
        EXPECT_NE(Page(std::string(id) + ".htm").find("IDH_d.htm"), std::string::npos) << id;
        std::filesystem::remove(output + "/" + id + ".htm");
    }
    Topics("a.topics",
           Topic("IDH_A", "A", see) + Topic("IDH_A2", "A two", "Other text.") + Topic("IDH_A3", "A three", see));
    Topics("c.topics", Topic("IDH_C", "C") + Topic("IDH_D", "D"));
    PageMemoUse second;
    second.previous = &first.next;
    second.askAgain = true;
    ConvertWith(second);
    for (const char* id : {"IDH_A", "IDH_A3", "IDH_B"}) {
        ASSERT_TRUE(PageThere(id)) << id;
        EXPECT_NE(Page(std::string(id) + ".htm").find("IDH_D.htm"), std::string::npos) << id;
    }
}

// A See naming nothing links the symbol the See before it named, also when
// that one was written as a builder wrote it before (its link is made once
// a builder, each page asking its question).
TEST_F(PageMemoConversion, ASeeNamingNothingLinksTheSymbolOfTheSeeBeforeIt) {
    files[1] = Topics("a.topics", Topic("IDH_A", "A", "<See Class=\"d\"/> <See Class=\"e\"/>") +
                                      Topic("IDH_A2", "A two", "<See Class=\"d\"/> <See Text=\"x\"/>"));
    PageMemoUse memo;
    ConvertWith(memo);
    const std::string page = Page("IDH_A2.htm");
    EXPECT_NE(page.find("IDH_d.htm\">x</A>"), std::string::npos) << page;
}

// A topic file's first See naming nothing links nothing, whichever file
// the builder converted before it: a rebuild converting that file alone
// writes its page as a build of every file does.
TEST_F(PageMemoConversion, ATopicFilesFirstSeeNamingNothingTakesNoSymbolOfAnotherFile) {
    SetWorkThreadCount(1);
    files[2] = Topics("b.topics", Topic("IDH_B", "B", "<See Class=\"d\"/>"));
    files[3] = Topics("c.topics", Topic("IDH_C", "C", "<See Text=\"x\"/>"));
    PageMemoUse memo;
    ConvertWith(memo);
    EXPECT_NE(Page("IDH_B.htm").find("IDH_d.htm"), std::string::npos);
    const std::string page = Page("IDH_C.htm");
    EXPECT_EQ(page.find("IDH_d.htm"), std::string::npos) << page;
    files = {files[0], files[3]};
    PageMemoUse alone;
    ConvertWith(alone);
    EXPECT_EQ(Page("IDH_C.htm"), page);
}

}  // namespace
}  // namespace vessaro
