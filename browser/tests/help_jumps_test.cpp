/*
 * Tests how help requests for symbols turn into WinHelp macros and how those macros turn into HTML
 * pages. The first fixture puts a recorder in the place of WinHelp and compares the exact calls a
 * displayer makes from the symbol table of a small database. The second puts a page target there
 * instead, so the same kind of jump ends in a page being opened or a message. Between them, plain
 * tests cover the parsing of a jump macro and the check on topic ids. A scripted host takes the
 * expected messages, which each test announces before the jump that causes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/help_displayer.h"
#include "browser/help_pages.h"
#include "browser/tests/recording_win_help.h"
#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;


// Joins a displayer to a real symbol table and a recording WinHelp, so a test sees the lookup and
// the resulting macro without any viewer.
class HelpJumps : public ::testing::Test {
protected:
    void SetUp() override {
        // The database has to exist before Connect, and Connect has to come before GetSymbolTable
        // below, as the table handed to the displayer belongs to the connected browser.
        WriteSmallLibrary(scratch_.File("Small.Q4R"));
        browser_.Connect(scratch_.File("Small.Q4R"));
        help_.SetHelpFile(0, scratch_.File("Small.HLP"));
        help_.SetSymbolTable(browser_.GetSymbolTable());
    }

    ScratchDirectory scratch_;
    TqsVessaroBrowser browser_;
    TL1HelpDisplayer help_;
    RecordingWinHelp winHelp_;
    // Declared after winHelp_, so it is built after the recorder it refers to and destroyed before
    // it; hostScope_ and host_ follow the same rule.
    ScopedWinHelpTarget target_{winHelp_};
    ScriptedUserInterfaceHost host_;
    ScopedUIHost hostScope_{host_};
};

TEST_F(HelpJumps, EachSymbolJumpsToItsContextInTheMainWindow) {
    struct Case {
        std::function<void(TL1HelpDisplayer&)> jump;
        std::string context;
    };
    const Case cases[] = {
        {[](auto& h) { h.ShowUnit("UnitA"); }, "IDH_Unit_UnitA"},
        // A unit is not looked up.
        {[](auto& h) { h.ShowUnit("Elsewhere"); }, "IDH_Unit_Elsewhere"},
        {[](auto& h) { h.ShowClass("TBase"); }, "IDH_Class_TBase"},
        {[](auto& h) { h.ShowInterface("IShape"); }, "IDH_Interface_IShape"},
        {[](auto& h) { h.ShowType("TKind"); }, "IDH_Type_TKind"},
        {[](auto& h) { h.ShowVariable("Current"); }, "IDH_Var_Current"},
        {[](auto& h) { h.ShowConstant("MaxCount"); }, "IDH_Const_MaxCount"},
        {[](auto& h) { h.ShowResourceString("SNoShape"); }, "IDH_RString_SNoShape"},
        // The class flag does not change the context.
        {[](auto& h) { h.ShowProperty(true, "IControl", "Caption"); }, "IDH_IControl_Caption"},
        {[](auto& h) { h.ShowProperty(false, "IControl", "Caption"); }, "IDH_IControl_Caption"},
        {[](auto& h) { h.ShowMethod(false, "IShape", "Draw"); }, "IDH_IShape_Draw"},
        {[](auto& h) { h.ShowEvent(true, "TBase", "OnPaint"); }, "IDH_TBase_OnPaint"},
        // Routines: the unit given when it declares the routine, else the
        // first unit that does (also for no unit).
        {[](auto& h) { h.ShowRoutine("UnitA", "Build"); }, "IDH_UnitA_Build"},
        {[](auto& h) { h.ShowRoutine("UnitB", "Build"); }, "IDH_UnitB_Build"},
        {[](auto& h) { h.ShowRoutine("", "Count"); }, "IDH_UnitB_Count"},
        {[](auto& h) { h.ShowRoutine("UnitA", "Count"); }, "IDH_UnitB_Count"},
        {[](auto& h) { h.ShowRoutine("Elsewhere", "Apply"); }, "IDH_UnitA_Apply"},
    };
    // Each case must make exactly two calls: the help file is forced first, then the jump runs.
    // ShowUnit("UnitA") gives "force .../Small.HLP" and then JumpID(">main","IDH_Unit_UnitA").
    for (const Case& c : cases) {
        // Without this the calls of earlier cases would stay in the list and the whole-vector
        // comparison would fail from the second case on.
        winHelp_.calls.clear();
        c.jump(help_);
        EXPECT_EQ(winHelp_.calls, (std::vector<std::string>{"force " + scratch_.File("Small.HLP"),
                                                            "JumpID(\">main\",\"" + c.context + "\")"}))
            << c.context;
    }
    EXPECT_TRUE(host_.Problems().empty());
}

TEST_F(HelpJumps, ADefaultWindowWithoutANameJumpsWithAnEmptyFileArgument) {
    // The first argument of JumpID carries the window as ">main"; with an empty name the ">" goes
    // too, leaving "" rather than ">".
    help_.SetWindowName("");
    help_.ShowClass("TDerived");
    EXPECT_EQ(winHelp_.calls.back(), "JumpID(\"\",\"IDH_Class_TDerived\")");
}

TEST_F(HelpJumps, SymbolsMissingFromTheTableGetTheirMessageAndNoCall) {
    struct Case {
        std::function<void(TL1HelpDisplayer&)> jump;
        std::string message;
    };
    const Case cases[] = {
        {[](auto& h) { h.ShowClass("TGone"); }, kNoClassHelpText},
        {[](auto& h) { h.ShowInterface("IGone"); }, kNoInterfaceHelpText},
        {[](auto& h) { h.ShowType("TGone"); }, kNoTypeHelpText},
        {[](auto& h) { h.ShowVariable("Gone"); }, kNoVariableHelpText},
        {[](auto& h) { h.ShowConstant("Gone"); }, kNoConstantHelpText},
        {[](auto& h) { h.ShowResourceString("SGone"); }, kNoResourceStringHelpText},
        // A class is not an interface.
        {[](auto& h) { h.ShowInterface("TBase"); }, kNoInterfaceHelpText},
        {[](auto& h) { h.ShowRoutine("UnitA", "Gone"); },
         "Couldn't find unit containing the routine: Gone in this help file."},
    };
    for (const Case& c : cases) {
        host_.ExpectMessage(c.message);
        c.jump(help_);
    }
    // The calls are not cleared between cases, so one check here covers every jump of the loop.
    EXPECT_TRUE(winHelp_.calls.empty());
    // front() is evaluated only when the expectation fails, that is when the list has an entry, so
    // an empty list is not read.
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}

TEST_F(HelpJumps, WithoutATableNothingIsLookedUp) {
    // Replaces the table from SetUp. TBase and Build are both found with it, so the messages below
    // come from the missing table and not from unknown names.
    help_.SetSymbolTable(nullptr);
    host_.ExpectMessage(kNoClassHelpText);
    host_.ExpectMessage("Couldn't find unit containing the routine: Build in this help file.");
    help_.ShowClass("TBase");
    help_.ShowRoutine("UnitA", "Build");
    EXPECT_TRUE(winHelp_.calls.empty());
    EXPECT_TRUE(host_.Problems().empty());
}

TEST(HelpPages, TheTopicComesOutOfAJumpMacro) {
    // An empty topic stands for every macro that yields none: an empty id, another macro such as
    // KL, a missing closing parenthesis and a missing second argument.
    const std::pair<const char*, const char*> cases[] = {
        {"JumpID(\">main\",\"IDH_UnitB_Build\")", "IDH_UnitB_Build"},
        {"JumpID(\"\",\"IDH_Class_TBase\")", "IDH_Class_TBase"},
        {"JumpID(\">main\",\"\")", ""},
        {"KL(\"Build\")", ""},
        {"JumpID(\">main\",\"IDH_A\"", ""},
        {"JumpID(\">main\"", ""},
    };
    for (const auto& [macro, topic] : cases) EXPECT_EQ(TopicOfJumpMacro(macro), topic) << macro;
}

TEST(HelpPages, IdsThatLeaveTheFolderAreRefused) {
    // A dot inside an id is allowed; it is separators, the bare ".." and the empty id that are
    // refused below.
    for (const char* id : {"IDH_Class_TBase", "IDH_A.B"}) EXPECT_TRUE(IsSafeTopicId(id)) << id;
    for (const std::string& id :
         {std::string(), std::string("../secret"), std::string("a/b"), std::string("a\\b"), std::string("..")})
        EXPECT_FALSE(IsSafeTopicId(id)) << id;
    // The length 7 keeps the NUL and the "x" after it. Built from the literal alone, the string
    // would end at the NUL and be just "IDH_A".
    EXPECT_FALSE(IsSafeTopicId(std::string("IDH_A\0x", 7)));
}

// Sends the displayer's jumps to the page target, which looks for pages around the database file;
// the opener only notes the paths in opened_, so no browser starts.
class HelpPageTarget : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(scratch_.File("html"));
        // Only the path is given and no database is written: its folder tells where to look, and
        // its name appears in the messages.
        target_.SetDatabaseFile(scratch_.File("Small.q4r"));
        target_.SetPageOpener([this](const std::string& page) { opened_.push_back(page); });
        help_.SetHelpFile(0, scratch_.File("Small.HLP"));
    }

    ScratchDirectory scratch_;
    TBrowserHelpPageTarget target_;
    ScopedWinHelpTarget scope_{target_};
    TL1HelpDisplayer help_;
    ScriptedUserInterfaceHost host_;
    ScopedUIHost hostScope_{host_};
    std::vector<std::string> opened_;
};

TEST_F(HelpPageTarget, TheHtmlFolderComesFirstAndNamesMatchInAnyCase) {
    // UnitB has a page in both places and the one in html must win, although its stem and
    // extension differ in case from the topic IDH_Unit_UnitB. UnitA has a page only beside the
    // database, which shows the fallback.
    scratch_.Write("html/idh_unit_unitb.HTM", "b");
    scratch_.Write("IDH_Unit_UnitB.htm", "beside");
    scratch_.Write("IDH_Unit_UnitA.htm", "a");
    help_.ShowUnit("UnitB");
    help_.ShowUnit("UnitA");
    EXPECT_EQ(opened_, (std::vector<std::string>{scratch_.File("html/idh_unit_unitb.HTM"),
                                                 scratch_.File("IDH_Unit_UnitA.htm")}));
    EXPECT_TRUE(host_.Problems().empty());
}

TEST_F(HelpPageTarget, NoPageGivesTheInformationBox) {
    host_.ExpectMessage(
        "There is no help page for IDH_Unit_UnitC beside Small.q4r. Build a plain HTML output of the project to "
        "jump to its topics.");
    help_.ShowUnit("UnitC");
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(host_.Problems().empty());
}

TEST_F(HelpPageTarget, HostileIdsAndLinksOutOfTheFolderOpenNothing) {
    // A page outside, reachable by the id or through a link in the folder.
    ScratchDirectory outside;
    outside.Write("IDH_Secret.htm", "secret");
    // Makes html/out/IDH_Secret.htm reach the outside page through a linked folder, while the next
    // link does so through the file itself.
    std::filesystem::create_directory_symlink(outside.Path(), scratch_.File("html/out"));
    std::filesystem::create_symlink(outside.File("IDH_Secret.htm"), scratch_.File("html/IDH_Linked.htm"));
    // Climbs one level and enters the other scratch directory by name, giving
    // "../<name>/IDH_Secret".
    const std::string relative = "../" + std::filesystem::path(outside.Path()).filename().string() + "/IDH_Secret";
    for (const std::string& unit : {relative, std::string("out/IDH_Secret"), std::string("Linked")}) {
        // Only the linked file needs its prefix added; the two paths serve as ids unchanged.
        const std::string id = unit == "Linked" ? "IDH_Linked" : unit;
        host_.ExpectMessage(NoHelpPageText(id, scratch_.File("Small.q4r")));
        // Calls the target directly, since ShowUnit would put "IDH_Unit_" before the id and so
        // change the path. The result is false when no page opens.
        EXPECT_FALSE(target_.WinHelp(0, help_.HelpFile(), kHelpCommand, 0, "JumpID(\">main\",\"" + id + "\")"));
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
}
