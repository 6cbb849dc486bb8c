/*
 * Runs SplitCommandLine over a table of command lines and compares the arguments it yields. Blank
 * input gives no arguments, while an empty pair of quotes gives one empty argument.
 */
#include <gtest/gtest.h>

#include "foundation/base/command_line.h"

using namespace vessaro;
using Args = std::vector<std::string>;

namespace {

struct Case {
    const char* line;
    Args args;
};

// GoogleTest finds this by argument lookup and names a case by its line.
void PrintTo(const Case& c, std::ostream* os) { *os << c.line; }

class SplitCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(SplitCommandLineTest, FollowsWindowsQuoting) {
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().args) << GetParam().line;
}

// Backslashes are special only before a quote: three of them and a quote give one backslash and a
// literal quote, while a\\b keeps both.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, SplitCommandLineTest,
    ::testing::Values(Case{"", {}}, Case{"  \t ", {}}, Case{"hcrtf  -x  a.hpj", {"hcrtf", "-x", "a.hpj"}},
                      Case{R"("C:\Program Files\x.exe" "a b")", {R"(C:\Program Files\x.exe)", "a b"}},
                      Case{R"(a"b c"d)", {"ab cd"}}, Case{R"(a\\b c\d)", {R"(a\\b)", R"(c\d)"}},
                      Case{R"(a\"b)", {R"(a"b)"}}, Case{R"(a\\"b c")", {R"(a\b c)"}},
                      Case{R"(a\\\"b)", {R"(a\"b)"}}, Case{R"("a""b")", {R"(a"b)"}}, Case{R"("")", {""}},
                      Case{R"(x "unterminated arg)", {"x", "unterminated arg"}},
                      Case{"; rm -rf / | cat", {";", "rm", "-rf", "/", "|", "cat"}}));

}  // namespace
