// The HTML Help compiler run on a copy of the help project: split pages,
// the index of keyword objects and aliased map ids in the compiled file; a
// failed compile leaves no help file. The compiles need chmcmd and chmls
// (Debian package fp-utils) and are skipped without them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "output/tasks/help_page_objects.h"
#include "output/tasks/html_help_compiler.h"
#include "project/compilers/compiler_process.h"

using namespace vessaro;

namespace {

namespace fs = std::filesystem;

bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    std::size_t at = 0;
    while (at <= directories.size()) {
        const std::size_t end = directories.find(':', at);
        const std::string directory = directories.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!directory.empty() && fs::exists(fs::path(directory) / name)) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

std::string SplitObject(const std::string& file, const std::string& title) {
    return "<OBJECT type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">\n"
           "<param name=\"New HTML file\" value=\"" + file + "\">\n<param name=\"New HTML title\" value=\"" + title +
           "\">\n</OBJECT>\n";
}

std::string KeywordObject(const std::string& keyword) {
    return "<Object type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">"
           "<PARAM NAME='Keyword' VALUE='" + keyword + "'></Object>\n";
}

const std::string kPage = "<html><head><title>Sample</title></head><body>\n<p>Start</p>\n" +
                          SplitObject("topic_one.htm", "One") + KeywordObject("Alpha") + "<p>First</p>\n" +
                          SplitObject("topic_two.htm", "Two") + KeywordObject("Beta") + "<p>Second</p>\n" +
                          SplitObject("topic_three.htm", "Three") + KeywordObject("Gamma") + "<p>Third</p>\n" +
                          "</body></html>\n";

class CompileWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

TEST(HelpPageObjects, APageSplitsAtItsObjectsWithTheirKeywords) {
    const std::vector<THelpPagePart> parts = SplitHelpPage(kPage);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].FileName, "");
    EXPECT_NE(parts[0].Text.find("Start"), std::string::npos);
    EXPECT_EQ(parts[1].FileName, "topic_one.htm");
    EXPECT_EQ(parts[1].Title, "One");
    EXPECT_EQ(parts[1].Keywords, std::vector<std::string>{"Alpha"});
    EXPECT_NE(parts[1].Text.find("First"), std::string::npos);
    EXPECT_EQ(parts[1].Text.find("Second"), std::string::npos);
    EXPECT_EQ(parts[3].Keywords, std::vector<std::string>{"Gamma"});
    // The last part ends where the body does.
    EXPECT_EQ(parts[3].Text.find("</body>"), std::string::npos);
    const std::string page = StandAlonePage(parts[2]);
    EXPECT_NE(page.find("<title>Two</title>"), std::string::npos);
    EXPECT_NE(page.find("Second"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

TEST(HelpPageObjects, APageWithoutObjectsIsOnePart) {
    const std::vector<THelpPagePart> parts = SplitHelpPage("<html><body>Text</body></html>");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].Text, "<html><body>Text</body></html>");
    EXPECT_TRUE(parts[0].Keywords.empty());
}

class HtmlHelpCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveProgram(kDefaultHTMLHelpCompiler) || !HaveProgram("chmls"))
            GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
        scratch.Write("page.htm", kPage);
        scratch.Write("map.h", "#define topic_one 1001\n#define topic_two 1002\n#define topic_three 1003\n"
                               "#define no_page 1004\n");
    }
    std::string WriteProject(const std::string& files) {
        return scratch.Write("Lib.hhp", "[OPTIONS]\r\nTitle=Fixture\r\nDefault topic=topic_one.htm\r\n[FILES]\r\n" +
                                            files + "[MAP]\r\n#include map.h\r\n");
    }
    testing_support::ScratchDirectory scratch;
    CompileWarnings warnings;
    LoggerScope logging{warnings};
};

TEST_F(HtmlHelpCompiler, CompilesSplitPagesIndexAndAliasedMap) {
    const std::string project = WriteProject("page.htm\r\n");
    const std::string before = scratch.Read("Lib.hhp");
    CompileHTMLHelp(kDefaultHTMLHelpCompiler, project, scratch.File("Lib.chm"));
    ASSERT_GT(fs::file_size(scratch.File("Lib.chm")), 0u);
    const TCompilerRun list = RunCompilerProcess({"chmls", "-n", "list", scratch.File("Lib.chm")}, scratch.Path(), {});
    ASSERT_EQ(list.ExitCode, 0) << list.Output;
    for (const char* name : {"/page.htm", "/topic_one.htm", "/topic_two.htm", "/topic_three.htm", ".hhk"})
        EXPECT_NE(list.Output.find(name), std::string::npos) << name << " not in\n" << list.Output;
    // The author's project is untouched and nothing of the compile is left.
    EXPECT_EQ(scratch.Read("Lib.hhp"), before);
    for (const auto& entry : fs::directory_iterator(scratch.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    EXPECT_FALSE(fs::exists(scratch.File("topic_one.htm")));
    EXPECT_EQ(warnings.texts,
              std::vector<std::string>{"1 help context ids of the map have no page and are left out of the compiled help file."});
}

TEST_F(HtmlHelpCompiler, AMissingPageFailsAndLeavesNoHelpFile) {
    const std::string project = WriteProject("page.htm\r\nmissing.htm\r\n");
    try {
        CompileHTMLHelp(kDefaultHTMLHelpCompiler, project, scratch.File("Lib.chm"));
        FAIL() << "the compile succeeded";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("failed on " + fs::absolute(project).lexically_normal().string()), std::string::npos)
            << e.Message();
    }
    EXPECT_FALSE(fs::exists(scratch.File("Lib.chm")));
}

TEST_F(HtmlHelpCompiler, AMissingCompilerIsNamed) {
    const std::string project = WriteProject("page.htm\r\n");
    try {
        CompileHTMLHelp(scratch.File("no-such-compiler"), project, scratch.File("Lib.chm"));
        FAIL() << "the compile succeeded";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("no-such-compiler"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(fs::exists(scratch.File("Lib.chm")));
}

}  // namespace
