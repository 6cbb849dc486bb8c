// Tests of the page memo read ahead of the page step: the step gets the memo
// its file holds when it takes it.

#include "output/htmlconvert/page_memo_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/base/work_threads.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

// The form line and a digest, with no file entries, already parse as a memo, so the digest alone
// shows which text was read.
std::string MemoText(const std::string& digest) { return "VessaroPageMemo 4\ndigest\t" + digest + "\n"; }

// The parameter is the work thread count, so each test runs once with 1 thread and once with 4.
class PageMemoAhead : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { SetWorkThreadCount(GetParam()); }
    // Drops what was read ahead before the thread count goes back to 0, so nothing carries over
    // into the next test.
    void TearDown() override {
        DropPageMemoReadAhead();
        SetWorkThreadCount(0);
    }
    testing_support::ScratchDirectory directory;
};

TEST_P(PageMemoAhead, TheStepGetsWhatTheFileHoldsWhenItTakesTheMemo) {
    const std::string memo = directory.Write("PageMemo.txt", MemoText("first"));
    const std::string other = directory.Write("Other.txt", MemoText("other"));
    struct Case {
        const char* what;
        std::string readAhead;    // empty: nothing read ahead
        std::string rewrittenTo;  // empty: left as it was
        std::string digest;       // of the memo taken
    };
    // The rewritten digest is 12 characters longer than "first", so the file's size differs even
    // if both writes get the same time.
    const Case cases[] = {
        {"read ahead", memo, "", "first"},
        {"rewritten after it was read ahead", memo, MemoText("second-and-longer"), "second-and-longer"},
        {"another file read ahead", other, "", "first"},
        {"nothing read ahead", "", "", "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew each round, because the rewritten case leaves its longer text behind.
        directory.Write("PageMemo.txt", MemoText("first"));
        if (!c.readAhead.empty()) StartReadingPageMemoAhead(c.readAhead);
        PageMemoReading reading(memo);
        // The rewrite falls between making the reading and Take, so text read earlier must not be
        // returned.
        if (!c.rewrittenTo.empty()) directory.Write("PageMemo.txt", c.rewrittenTo);
        const PageMemoRead read = reading.Take();
        ASSERT_TRUE(read.memo);
        EXPECT_EQ(read.memo->digest, c.digest);
        EXPECT_TRUE(read.ofThisForm);
    }
}

TEST_P(PageMemoAhead, AMissingOrDamagedMemoReadsAsNone) {
    const std::string memo = directory.File("PageMemo.txt");
    for (const bool damaged : {false, true}) {
        if (damaged) directory.Write("PageMemo.txt", "VessaroPageMemo 4\nunknown\tline\n");
        StartReadingPageMemoAhead(memo);
        const PageMemoRead read = PageMemoReading(memo).Take();
        EXPECT_FALSE(read.memo);
        // Without a file this is false; with the right form line above an unreadable line it is
        // true, though neither gives a memo.
        EXPECT_EQ(read.ofThisForm, damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, PageMemoAhead, ::testing::Values(1, 4));

}  // namespace
}  // namespace vessaro
