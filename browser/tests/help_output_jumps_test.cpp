// Help jumps for the databases of HTML Help and WinHelp outputs: the page
// read out of the compiled help file beside the database, and the RTF file
// named for a WinHelp topic. The help file is compiled at test time and
// needs chmcmd and chmls (fp-utils).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "browser/help_displayer.h"
#include "browser/help_pages.h"
#include "foundation/files/processes.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

namespace fs = std::filesystem;

bool HaveProgram(const std::string& name) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string directory; std::getline(path, directory, ':');)
        if (!directory.empty() && fs::exists(fs::path(directory) / name)) return true;
    return false;
}

int RunIn(const std::string& directory, const std::vector<std::string>& arguments) {
    int error = 0;
    const pid_t child = StartTiedProgram(arguments, directory, -1, -1, error);
    if (child < 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HelpOutputJumps : public ::testing::Test {
protected:
    void SetUp() override {
        target_.SetDatabaseFile(scratch_.File("out/Small.q4r"));
        target_.SetPageCache(scratch_.File("cache"));
        target_.SetPageOpener([this](const std::string& page) { opened_.push_back(page); });
        help_.SetHelpFile(0, scratch_.File("out/Small.HLP"));
        for (const char* folder : {"out", "out/html", "out/rtf", "rtf", "input", "cache", "cache/Small"})
            fs::create_directory(scratch_.File(folder));
    }

    ScratchDirectory scratch_;
    TBrowserHelpPageTarget target_;
    ScopedWinHelpTarget scope_{target_};
    TL1HelpDisplayer help_;
    ScriptedUserInterfaceHost host_;
    ScopedUIHost hostScope_{host_};
    std::vector<std::string> opened_;
};

TEST_F(HelpOutputJumps, AnHtmlHelpTopicIsReadOutOfTheHelpFileBesideTheDatabase) {
    if (!HaveProgram("chmcmd") || !HaveProgram("chmls")) GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
    // Compiled elsewhere, as the output keeps no pages beside its help file.
    scratch_.Write("input/IDH_Unit_UnitA.htm", "<html><body>Unit A</body></html>");
    scratch_.Write("input/Small.hhp", "[OPTIONS]\r\nCompiled file=Small.chm\r\nTitle=Small\r\nDefault topic=IDH_Unit_UnitA.htm\r\n"
                                      "[FILES]\r\nIDH_Unit_UnitA.htm\r\n");
    ASSERT_EQ(RunIn(scratch_.File("input"), {"chmcmd", "Small.hhp"}), 0);
    fs::copy_file(scratch_.File("input/Small.chm"), scratch_.File("out/Small.chm"));
    // A copy left by an earlier jump stands for nothing.
    scratch_.Write("cache/Small/IDH_Unit_UnitC.htm", "stale");

    help_.ShowUnit("UnitA");
    ASSERT_EQ(opened_, (std::vector<std::string>{scratch_.File("cache/Small/IDH_Unit_UnitA.htm")}));
    EXPECT_EQ(scratch_.Read("cache/Small/IDH_Unit_UnitA.htm"), "<html><body>Unit A</body></html>");

    host_.ExpectMessage("The help file Small.chm holds no page for the topic IDH_Unit_UnitC.");
    help_.ShowUnit("UnitC");
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_FALSE(fs::exists(scratch_.File("cache/Small/IDH_Unit_UnitC.htm")));

    // Pages kept beside the database come first.
    scratch_.Write("out/html/IDH_Unit_UnitA.htm", "kept");
    help_.ShowUnit("UnitA");
    EXPECT_EQ(opened_.back(), scratch_.File("out/html/IDH_Unit_UnitA.htm"));
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

TEST_F(HelpOutputJumps, AWinHelpTopicNamesItsRtfFile) {
    scratch_.Write("out/Small.hpj", "; the project\n[OPTIONS]\nTitle=Small\n\n[FILES]\nrtf/UnitA.rtf\n" +
                                        scratch_.File("rtf/UnitB.rtf") + "\n[MAP]\nrtf/Map.rtf\n");
    scratch_.Write("out/rtf/UnitA.rtf", "{\\rtf1 #{\\footnote # IDH_Unit_UnitA}\\par {\\uldb B\\v IDH_Unit_UnitB}}");
    scratch_.Write("rtf/UnitB.rtf", "{\\rtf1 #{\\footnote # IDH_Unit_UnitB}}");
    scratch_.Write("out/rtf/Map.rtf", "{\\rtf1 #{\\footnote # IDH_Unit_UnitC}}");
    const std::pair<const char*, std::string> cases[] = {
        {"UnitA", "the topic IDH_Unit_UnitA is in " + scratch_.File("out/rtf/UnitA.rtf") + "."},
        // A link to the topic is not the topic.
        {"UnitB", "the topic IDH_Unit_UnitB is in " + scratch_.File("rtf/UnitB.rtf") + "."},
        // Only the files of [FILES] are topics of the project.
        {"UnitC", "and no RTF file of Small.hpj holds the topic IDH_Unit_UnitC."},
    };
    for (const auto& [unit, text] : cases) {
        host_.ExpectMessage(std::string("There is no WinHelp viewer on this system") +
                            (std::string(unit) == "UnitC" ? ", " : "; ") + text);
        help_.ShowUnit(unit);
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

}  // namespace
