// The digest of an HTML Help compile's input: which files the pages bring in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "output/tasks/html_help_compile_stamp.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

// A file a page names, in whatever form the page writes the name, is part
// of the input: changing it changes the digest; a file no page names is not.
TEST(HtmlHelpCompileStamp, AFileAPageNamesCountsAndAnUnnamedOneDoesNot) {
    const struct {
        const char* file;
        bool named;
    } cases[] = {{"images/pic.png", true}, {"images/a&b.png", true}, {"vessaro.css", true}, {"Maps/map.h", false}};
    for (const auto& c : cases) {
        ScratchDirectory scratch;
        scratch.Write("Help.hhp", "[FILES]\npage.htm\n");
        scratch.Write("page.htm",
                      "<link rel=stylesheet href=\"vessaro.css\"><img src='images/pic.png'>"
                      "<IMG SRC=\"images/a&amp;b.png\"><a href=\"http://x/y.htm\">x</a><a href=\"#top\">t</a>");
        std::filesystem::create_directories(scratch.File("images"));
        std::filesystem::create_directories(scratch.File("Maps"));
        scratch.Write(c.file, "one");
        const std::string before = CompilerInputDigest("chmcmd", scratch.Path(), {"Help.hhp", "page.htm"});
        ASSERT_FALSE(before.empty());
        scratch.Write(c.file, "two");
        const std::string after = CompilerInputDigest("chmcmd", scratch.Path(), {"Help.hhp", "page.htm"});
        EXPECT_EQ(before != after, c.named) << c.file;
    }
}
