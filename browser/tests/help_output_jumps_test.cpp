// Help jumps for the databases of HTML Help and WinHelp outputs: the help
// file beside the database unpacked into the cache, the reader bounded and
// stand-ins for it that never end or grow without end, hostile names of
// the help file, the cache and the topic, and the RTF file named for a
// WinHelp topic with a help project naming files it should not. The real
// help file is compiled at test time and needs chmcmd and chmls (fp-utils).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/help_displayer.h"
#include "browser/help_file_pages.h"
#include "browser/help_objects.h"
#include "browser/help_pages.h"
#include "browser/winhelp_topics.h"
#include "foundation/files/path_containment.h"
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

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int RunIn(const std::string& directory, const std::vector<std::string>& arguments) {
    int error = 0;
    const pid_t child = StartTiedProgram(arguments, directory, -1, -1, error);
    if (child < 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The Python of the stand-in that grows: the system's, which starts at once,
// else the first in PATH.
std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// A stand-in for the reader that lists the one page IDH_Unit_UnitA.htm and
// unpacks it, noting each run in the file "runs" beside it.
constexpr const char* kGoodReader =
    "echo \"$1\" >> \"$(dirname \"$0\")/runs\"\n"
    "case \"$1\" in\n"
    "  list) echo ' 1 0 5  /IDH_Unit_UnitA.htm' ;;\n"
    "  extractall) mkdir -p \"$3\" && echo page > \"$3/IDH_Unit_UnitA.htm\" ;;\n"
    "esac\n";

// Counts the waits and stops the reader after stopAfter of them (0: never).
class CountingWait final : public IHelpFileReaderWait {
public:
    bool KeepWaiting(const std::string& what) override {
        texts.push_back(what);
        return stopAfter == 0 || static_cast<int>(texts.size()) < stopAfter;
    }
    void Done() override {}

    int stopAfter = 0;
    std::vector<std::string> texts;
};

class HelpOutputJumps : public ::testing::Test {
protected:
    void SetUp() override {
        target_.SetDatabaseFile(scratch_.File("out/Small.q4r"));
        target_.SetPageCache(scratch_.File("cache"));
        target_.SetPageOpener([this](const std::string& page) { opened_.push_back(page); });
        target_.SetReaderWait(&wait_);
        help_.SetHelpFile(0, scratch_.File("out/Small.HLP"));
        for (const char* folder : {"out", "out/html", "out/rtf", "rtf", "input", "input/images", "bin"})
            fs::create_directory(scratch_.File(folder));
    }

    // Makes bin/chmls run the shell script and the jumps use it.
    void UseReader(const std::string& script, std::chrono::milliseconds time = std::chrono::seconds(60)) {
        const std::string program = scratch_.Write("bin/chmls", "#!/bin/sh\n" + script);
        fs::permissions(program, fs::perms::owner_all);
        THelpFileReaderLimits limits;
        limits.program = program;
        limits.time = time;
        target_.SetReaderLimits(limits);
    }
    std::string Runs() const { return scratch_.Read("bin/runs"); }
    std::string JumpMacro(const std::string& id) const { return "JumpID(\">main\",\"" + id + "\")"; }

    ScratchDirectory scratch_;
    TBrowserHelpPageTarget target_;
    ScopedWinHelpTarget scope_{target_};
    TL1HelpDisplayer help_;
    ScriptedUserInterfaceHost host_;
    ScopedUIHost hostScope_{host_};
    CountingWait wait_;
    std::vector<std::string> opened_;
};

TEST_F(HelpOutputJumps, AnHtmlHelpTopicOpensAmongTheHelpFilesPagesUnpackedOnce) {
    if (!HaveProgram("chmcmd") || !HaveProgram("chmls")) GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
    // Compiled elsewhere, as the output keeps no pages beside its help file.
    scratch_.Write("input/IDH_Unit_UnitA.htm",
                   "<html><head><link rel=\"stylesheet\" href=\"vessaro.css\"></head><body>Unit A "
                   "<OBJECT type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">"
                   "<param name=\"Keyword\" value=\"UnitA\"></OBJECT><img src=\"images/unit.png\">"
                   "<a href=\"IDH_Class_TBase.htm\">TBase</a></body></html>");
    scratch_.Write("input/IDH_Class_TBase.htm", "<html><body>TBase</body></html>");
    scratch_.Write("input/vessaro.css", "body { color: black }");
    scratch_.Write("input/images/unit.png", "PNG");
    scratch_.Write("input/Small.hhp", "[OPTIONS]\r\nCompiled file=Small.chm\r\nTitle=Small\r\nDefault topic=IDH_Unit_UnitA.htm\r\n"
                                      "[FILES]\r\nIDH_Unit_UnitA.htm\r\nIDH_Class_TBase.htm\r\nvessaro.css\r\nimages/unit.png\r\n");
    ASSERT_EQ(RunIn(scratch_.File("input"), {"chmcmd", "Small.hhp"}), 0);
    fs::copy_file(scratch_.File("input/Small.chm"), scratch_.File("out/Small.chm"));

    help_.ShowUnit("UnitA");
    ASSERT_EQ(opened_.size(), 1u);
    const fs::path pages = fs::path(opened_[0]).parent_path();
    EXPECT_EQ(pages.parent_path(), fs::path(scratch_.File("cache")) / HelpFilePagesFolderName(scratch_.File("out/Small.chm")));
    EXPECT_EQ(ReadFile(opened_[0]),
              "<html><head><link rel=\"stylesheet\" href=\"vessaro.css\"></head><body>Unit A "
              "<img src=\"images/unit.png\"><a href=\"IDH_Class_TBase.htm\">TBase</a></body></html>");
    // What the page refers to lies beside it.
    EXPECT_EQ(ReadFile((pages / "vessaro.css").string()), "body { color: black }");
    EXPECT_EQ(ReadFile((pages / "images/unit.png").string()), "PNG");
    EXPECT_TRUE(fs::is_regular_file(pages / "IDH_Class_TBase.htm"));

    // The next jump finds the pages unpacked: the reader is not run again.
    UseReader("echo \"$1\" >> \"$(dirname \"$0\")/runs\"\nexit 1\n");
    EXPECT_TRUE(target_.WinHelp(0, help_.HelpFile(), kHelpCommand, 0, JumpMacro("IDH_Class_TBase")));
    host_.ExpectMessage("The help file Small.chm holds no page for the topic IDH_Unit_UnitC.");
    help_.ShowUnit("UnitC");
    EXPECT_EQ(opened_.back(), (pages / "IDH_Class_TBase.htm").string());
    EXPECT_EQ(Runs(), "");

    // A help file built again is unpacked again.
    fs::last_write_time(scratch_.File("out/Small.chm"),
                        fs::last_write_time(scratch_.File("out/Small.chm")) + std::chrono::seconds(2));
    host_.ExpectMessage("The page IDH_Unit_UnitA.htm could not be read out of Small.chm: chmls failed with the exit "
                        "code 1.");
    help_.ShowUnit("UnitA");
    EXPECT_EQ(Runs(), "list\n");
    EXPECT_EQ(opened_.size(), 2u);

    // Pages kept beside the database come first.
    scratch_.Write("out/html/IDH_Unit_UnitA.htm", "kept");
    help_.ShowUnit("UnitA");
    EXPECT_EQ(opened_.back(), scratch_.File("out/html/IDH_Unit_UnitA.htm"));
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

TEST_F(HelpOutputJumps, AReaderThatRunsOnOrGrowsIsStoppedWithTheMessage) {
    scratch_.Write("out/Small.chm", "not read by the stand-ins");
    const std::string grows =
        "exec " + Python() + " -c '\n"
        "import mmap, os, sys\n"
        "try:\n"
        "    kept = [mmap.mmap(-1, 64 << 20) for i in range(64)]\n"
        "except (MemoryError, OSError):\n"
        "    sys.exit(3)\n"
        "if sys.argv[1] == \"list\": print(\" 1 0 5  /IDH_Unit_UnitA.htm\")\n"
        "else:\n"
        "    os.makedirs(sys.argv[3])\n"
        "    open(sys.argv[3] + \"/IDH_Unit_UnitA.htm\", \"w\").write(\"grew\")\n"
        "' \"$@\"\n";
    struct Case {
        const char* name;
        std::string script;
        std::chrono::milliseconds time;
        std::string reason;
    };
    const Case cases[] = {
        // A damaged file can keep the reader busy for ever.
        {"runs on", "exec sleep 20\n", std::chrono::milliseconds(300), "chmls ran longer than 0.3 seconds and was stopped"},
        // ... or let it grow without end; 4 GB is past the address space it gets.
        {"grows", grows, std::chrono::seconds(60), "chmls failed with the exit code 3"},
    };
    for (const Case& c : cases) {
        UseReader(c.script, c.time);
        wait_.texts.clear();
        host_.ExpectMessage("The page IDH_Unit_UnitA.htm could not be read out of Small.chm: " + c.reason + ".");
        help_.ShowUnit("UnitA");
        EXPECT_TRUE(opened_.empty()) << c.name;
    }
    // Cancel stops it without a message.
    UseReader("exec sleep 20\n");
    wait_.stopAfter = 3;
    wait_.texts.clear();
    help_.ShowUnit("UnitA");
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(wait_.texts, std::vector<std::string>(3, "Reading the pages of Small.chm..."));
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

TEST_F(HelpOutputJumps, HostileNamesNeitherLeaveTheCacheNorFollowLinks) {
    UseReader(kGoodReader);
    ScratchDirectory outside;
    outside.Write("precious.htm", "precious");

    // A topic id that climbs out of the pages' folder is not looked for.
    scratch_.Write("out/Small.chm", "help file");
    host_.ExpectMessage(NoHelpPageText("../../precious", scratch_.File("out/Small.q4r")));
    EXPECT_FALSE(target_.WinHelp(0, help_.HelpFile(), kHelpCommand, 0, JumpMacro("../../precious")));
    EXPECT_EQ(Runs(), "");

    // A help file whose name is all dots unpacks into a folder of the cache.
    for (const std::string name : {"...", "..", "."}) {
        scratch_.Write("out/" + name + ".chm", "help file");
        target_.SetDatabaseFile(scratch_.File("out/" + name + ".q4r"));
        const size_t before = opened_.size();
        help_.ShowUnit("UnitA");
        ASSERT_EQ(opened_.size(), before + 1) << name << ": " << testing::PrintToString(host_.Problems());
        const fs::path pages = fs::path(opened_.back()).parent_path();
        EXPECT_TRUE(PathLiesInside(pages.parent_path().string(), scratch_.File("cache"))) << opened_.back();
        EXPECT_NE(pages.parent_path(), fs::path(scratch_.File("cache"))) << opened_.back();
        EXPECT_EQ(pages.parent_path().parent_path(), fs::path(scratch_.File("cache"))) << opened_.back();
    }

    // A link planted where the pages of Small.chm go is not followed.
    target_.SetDatabaseFile(scratch_.File("out/Small.q4r"));
    const std::string folder = scratch_.File("cache/" + HelpFilePagesFolderName(scratch_.File("out/Small.chm")));
    fs::create_directory_symlink(outside.Path(), folder);
    host_.ExpectMessage("The page IDH_Unit_UnitA.htm could not be read out of Small.chm: the folder " + folder +
                        " for its pages is a symbolic link.");
    help_.ShowUnit("UnitA");
    EXPECT_EQ(opened_.size(), 3u);
    EXPECT_EQ(outside.Read("precious.htm"), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);

    // ... nor is one in the place of the cache.
    fs::remove(folder);
    fs::rename(scratch_.File("cache"), scratch_.File("cache.old"));
    fs::create_directory_symlink(outside.Path(), scratch_.File("cache"));
    host_.ExpectMessage("The page IDH_Unit_UnitA.htm could not be read out of Small.chm: the folder " +
                        scratch_.File("cache") + " for the pages of help files is a symbolic link.");
    help_.ShowUnit("UnitA");
    EXPECT_EQ(opened_.size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

TEST_F(HelpOutputJumps, AHelpFileNamingFilesOutsideItsFolderIsNotUnpacked) {
    scratch_.Write("out/Small.chm", "help file");
    for (const char* name : {"/../escaped.htm", "/a/../../escaped.htm", "/..\\escaped.htm"}) {
        UseReader(std::string("echo \"$1\" >> \"$(dirname \"$0\")/runs\"\nprintf '%s\\n' ' 1 0 5  ") + name + "'\n");
        host_.ExpectMessage(std::string("The page IDH_Unit_UnitA.htm could not be read out of Small.chm: it names a "
                                        "file outside its folder, ") +
                            name + ".");
        help_.ShowUnit("UnitA");
    }
    // Only listed, never unpacked.
    EXPECT_EQ(Runs(), "list\nlist\nlist\n");
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

TEST(HelpFilePages, TheFolderNameIsASafeFormOfTheHelpFilesName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/out/SampleLib.chm", "SampleLib-"}, {"/out/....chm", "___-"}, {"/out/My Lib (2).chm", "My_Lib__2_-"},
        {"/out/.chm", "_-"},
    };
    for (const auto& [file, start] : cases) {
        const std::string name = HelpFilePagesFolderName(file);
        EXPECT_EQ(name.rfind(start, 0), 0u) << name;
        EXPECT_EQ(name.size(), std::string(start).size() + 16) << name;
    }
    // Two projects' help files of one name keep apart.
    EXPECT_NE(HelpFilePagesFolderName("/a/SampleLib.chm"), HelpFilePagesFolderName("/b/SampleLib.chm"));
}

TEST(HelpFilePages, TheHelpObjectsAreCutOutOfAPage) {
    const std::pair<std::string, std::string> cases[] = {
        {"a<OBJECT id=hhctrl width=100><PARAM name=\"Command\"></OBJECT>b", "ab"},
        {"a<object type=x><object><param></object></Object >b<objects>c</objects>", "ab<objects>c</objects>"},
        {"a<Object\r\ntype=x>b", "a<Object\r\ntype=x>b"},
        {"a<object>b</object", "a"},
        {"<p>no objects</p>", "<p>no objects</p>"},
    };
    for (const auto& [page, shown] : cases) EXPECT_EQ(WithoutHelpObjects(page), shown) << page;
}

TEST_F(HelpOutputJumps, AWinHelpTopicNamesItsRtfFile) {
    // The RTF files of the project's own folder, above the output's, count.
    scratch_.Write("Small.Q4RProject", "<VessaroProject_1_0/>");
    scratch_.Write("out/Small.hpj", "; the project\n[OPTIONS]\nTitle=Small\n\n[FILES]\nrtf\\UnitA.rtf\n" +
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

TEST_F(HelpOutputJumps, AWinHelpProjectIsReadOnlyInItsFoldersAndRegularFilesUpToASize) {
    // Each defines the topic, but none is read: a device, a FIFO in the
    // output's folder, a file outside it (no project beside the output) and
    // one past the size.
    ASSERT_EQ(::mkfifo(scratch_.File("out/rtf/Fifo.rtf").c_str(), 0600), 0);
    scratch_.Write("rtf/Outside.rtf", "{\\rtf1 #{\\footnote # IDH_Unit_UnitA}}");
    scratch_.Write("out/rtf/Large.rtf", "{\\rtf1 #{\\footnote # IDH_Unit_UnitA}}");
    fs::resize_file(scratch_.File("out/rtf/Large.rtf"), kMaxTopicRtfFileSize + 1);
    // A footnote across the chunks a file is read in is found.
    // (the footnote starts 10 bytes before the first chunk's end)
    const std::string split = "{\\rtf1 " + std::string(65519, ' ') + "#{\\footnote # IDH_Unit_UnitB}}";
    scratch_.Write("out/rtf/Split.rtf", split);
    scratch_.Write("out/Small.hpj", "[FILES]\n/dev/zero\nrtf/Fifo.rtf\n../rtf/Outside.rtf\nrtf/Large.rtf\nrtf/Split.rtf\n");
    host_.ExpectMessage(
        "There is no WinHelp viewer on this system, and no RTF file of Small.hpj holds the topic IDH_Unit_UnitA. Not "
        "read: /dev/zero (it lies outside the output's folder); rtf/Fifo.rtf (It is a FIFO, not a regular file.); "
        "../rtf/Outside.rtf (it lies outside the output's folder); rtf/Large.rtf (it is larger than 256 MB).");
    help_.ShowUnit("UnitA");
    host_.ExpectMessage("There is no WinHelp viewer on this system; the topic IDH_Unit_UnitB is in " +
                        scratch_.File("out/rtf/Split.rtf") + ".");
    help_.ShowUnit("UnitB");
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

}  // namespace
