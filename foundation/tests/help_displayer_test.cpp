/*
 * Checks which WinHelp calls a help request turns into, by recording them in a fake target instead
 * of opening a viewer. The fixture installs the fake before each test and removes it afterwards;
 * the displayer and the free function ShowHelpKeyword both reach it that way. A topic request
 * arrives as two calls, first kHelpForceFile and then kHelpCommand with a JumpID macro. The last
 * test runs outside the fixture, with no target installed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/host/help_displayer.h"

using namespace vessaro;

namespace {

struct Call {
    std::uintptr_t owner;
    std::string file;
    std::uint16_t command;
    std::uintptr_t data;
    std::string macro;
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Call's namespace;
// failures then show the fields instead of raw bytes.
void PrintTo(const Call& c, std::ostream* os) {
    *os << "{" << c.owner << ", " << c.file << ", " << c.command << ", " << c.data << ", " << c.macro << "}";
}

class FakeTarget : public IqsWinHelpTarget {
public:
    bool WinHelp(std::uintptr_t owner, const std::string& file, std::uint16_t command, std::uintptr_t data,
                 const std::string& macro) override {
        calls.push_back({owner, file, command, data, macro});
        // The call is recorded before the result is returned, so a test can set result to false
        // and still see what was sent.
        return result;
    }
    std::vector<Call> calls;
    bool result = true;
};

class HelpDisplayer : public testing::Test {
protected:
    void SetUp() override {
        SetWinHelpTarget(&target_);
        displayer_.SetHelpFile(77, "/help/qs.hlp");
    }
    // The target is a member of the fixture, so a pointer left installed would dangle once the
    // test ends.
    void TearDown() override { SetWinHelpTarget(nullptr); }

    FakeTarget target_;
    TL1SimpleHelpDisplayer displayer_;
};

TEST_F(HelpDisplayer, ShowTopicJumpsInTheNamedWindow) {
    EXPECT_EQ(displayer_.WindowName(), "main");
    EXPECT_TRUE(displayer_.ShowTopic("IDH_Start"));
    EXPECT_THAT(target_.calls, testing::ElementsAre(Call{77, "/help/qs.hlp", kHelpForceFile, 0, ""},
                                                    Call{77, "/help/qs.hlp", kHelpCommand, 0,
                                                         "JumpID(\">main\",\"IDH_Start\")"}));
}

TEST_F(HelpDisplayer, ShowTopicWithoutAWindowNameJumpsInTheDefaultWindow) {
    displayer_.SetWindowName("");
    target_.result = false;
    EXPECT_FALSE(displayer_.ShowTopic("IDH_Start"));
    // The macro is still sent although the fake refused the kHelpForceFile call before it.
    ASSERT_EQ(target_.calls.size(), 2u);
    EXPECT_EQ(target_.calls[0].command, kHelpForceFile);
    EXPECT_EQ(target_.calls[1].macro, "JumpID(\"\",\"IDH_Start\")");
}

TEST_F(HelpDisplayer, TheDefaultWindowMacroIsCutAt255Characters) {
    displayer_.SetWindowName("");
    const std::string topic(300, 'x');
    displayer_.ShowTopic(topic);
    // The text before the topic takes 11 characters, so 244 of the 300 x's fit and the closing
    // quote and bracket are cut off.
    EXPECT_EQ(target_.calls.back().macro, ("JumpID(\"\",\"" + topic).substr(0, 255));
}

TEST_F(HelpDisplayer, ShowTopicInWindowAndPlainCommands) {
    EXPECT_TRUE(displayer_.ShowTopicInWindow("T1", "proc4"));
    EXPECT_EQ(target_.calls.back().macro, "JumpID(\">proc4\",\"T1\")");
    displayer_.WinHelpCommand(kHelpContext, 1234);
    EXPECT_EQ(target_.calls.back(), (Call{77, "/help/qs.hlp", kHelpContext, 1234, ""}));
}

TEST_F(HelpDisplayer, ShowHelpKeywordRunsTheMacroOnTheApplicationsHelpFile) {
    SetApplicationHelpFile("/app/vessaro.hlp");
    ShowHelpKeyword("KL(\"TList\")", true);
    // With false no kHelpForceFile call comes first, so the two requests give three calls in all.
    ShowHelpKeyword("KL(\"Add\")", false);
    EXPECT_THAT(target_.calls, testing::ElementsAre(Call{0, "/app/vessaro.hlp", kHelpForceFile, 0, ""},
                                                    Call{0, "/app/vessaro.hlp", kHelpCommand, 0, "KL(\"TList\")"},
                                                    Call{0, "/app/vessaro.hlp", kHelpCommand, 0, "KL(\"Add\")"}));
    // The name is set through a free function and outlives the fixture, so it is reset for later
    // tests.
    SetApplicationHelpFile("");
}

TEST(HelpDisplayerDefault, WithoutAViewerTheRequestIsOnlyLogged) {
    EXPECT_TRUE(TL1SimpleHelpDisplayer().ShowTopic("IDH_X"));
}

}  // namespace
