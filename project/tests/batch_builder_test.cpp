// The batch builder: the project from the command line, the log it writes
// around the window's load and build, and the earlier log it keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "project/batch/batch_builder.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Notes each call as text, then runs the hook set for it. A test uses the hooks to raise from
// inside a load or build, or to reach BatchBuilder() while it exists.
class TFakeWindow final : public IBatchBuildWindow {
public:
    bool OpenProject(const std::string& fileName) override {
        // Noted before the hook runs, so a load that raises still shows up in the list.
        opened.push_back(fileName);
        if (open) open();
        return true;
    }
    void Build(std::uint8_t depth, IQ4ROutput* output, bool allOutputs) override {
        // to_string turns the depth into digits, not a character: depth 0 with no output and
        // allOutputs true gives "0 none all".
        builds.push_back(std::to_string(depth) + (output ? " one" : " none") + (allOutputs ? " all" : ""));
        if (build) build();
    }
    // An empty hook is skipped, and the call then simply succeeds.
    std::function<void()> open;
    std::function<void()> build;
    std::vector<std::string> opened;
    std::vector<std::string> builds;
};

// Runs the action and gives the text of the Exception it raised. An exception of another kind
// passes through and fails the test. The fixed text for no exception keeps that case apart from an
// exception with an empty message.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// Holds a scratch project, the fake window and a counting clock. Run goes through the command line
// entry point, while some tests make a TQ4RBatchBuilder themselves to reach its counts and
// callbacks.
class BatchBuild : public ::testing::Test {
protected:
    // The log of this project is expected beside it, as Lib.log.
    void SetUp() override { project = scratch.Write("Lib.Q4RProject", "<VessaroProject/>"); }
    // Each stamp counts up, so the test sees which came when.
    TBatchLogClock Clock() {
        // Counts in the fixture's own field, so the stamps run on over several runs in one test: a
        // first run that ends at T3 makes the next one start at T4.
        return [this] { return "T" + std::to_string(++ticks); };
    }
    void Run() { RunBatchBuild(window, {project, "-batch"}, nullptr, Clock()); }

    ScratchDirectory scratch;
    std::string project;
    TFakeWindow window;
    int ticks = 0;
};

// The first argument other than the switch decides alone: after "notes.txt" a proper project name
// is not tried, and the result is empty. Names that are given with the extension need not exist,
// and "sub/.." is folded away.
TEST(BatchCommandLine, TakesTheFirstArgumentThatIsNotTheSwitch) {
    ScratchDirectory scratch;
    const std::string lib = scratch.Write("Lib.Q4RProject", "");
    // Names the project without its extension; on disk there is just Lib.Q4RProject, so the lookup
    // has to add the extension to find it.
    const std::string bare = scratch.File("Lib");
    const struct {
        std::vector<std::string> args;
        std::string project;
    } cases[] = {
        {{}, ""},
        {{"-batch"}, ""},
        // A relative name is taken from the working directory.
        {{"-BATCH", "x.q4rproject"}, std::filesystem::current_path().string() + "/x.q4rproject"},
        {{"Some.Q4RProject", "-Batch"}, std::filesystem::current_path().string() + "/Some.Q4RProject"},
        {{"sub/../Some.Q4RProject"}, std::filesystem::current_path().string() + "/Some.Q4RProject"},
        {{bare, "-batch"}, lib},
        {{"notes.txt", "-batch"}, ""},
        {{"notes.txt", "Some.Q4RProject"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetProjectFileFromCommandLine(c.args), c.project) << c.args.size();
}

// A name without extension is tried with ".Q4RProject" added, and the message gives the name that
// was tried. That differs from a wrong extension such as .txt, which yields an empty result and no
// exception.
TEST(BatchCommandLine, AMissingProjectWithoutExtensionIsNamedWithIt) {
    ScratchDirectory scratch;
    EXPECT_EQ(Message([&] { GetProjectFileFromCommandLine({scratch.File("Gone"), "-batch"}); }),
              "Unable to find project: " + scratch.File("Gone") + ".Q4RProject");
    // A slash does not make the switch: the word is the project.
    EXPECT_EQ(Message([] { GetProjectFileFromCommandLine({"/batch"}); }), "Unable to find project: /batch.Q4RProject");
}

TEST(BatchCommandLine, OnlyAMinusWithTheWordInAnyCaseIsTheSwitch) {
    for (const char* yes : {"-batch", "-BATCH", "-Batch"}) EXPECT_TRUE(HasBatchSwitch({"x", yes})) << yes;
    for (const char* no : {"/batch", "--batch", "batch", "-batchx"}) EXPECT_FALSE(HasBatchSwitch({no})) << no;
}

TEST_F(BatchBuild, CommandLineErrorsComeBeforeAnyLog) {
    // notes.txt was not written either, yet the complaint is about its extension: that is judged
    // before the file is looked for.
    EXPECT_EQ(Message([&] { RunBatchBuild(window, {scratch.File("notes.txt"), "-batch"}); }),
              "Expected command line parameter 1 to be a Q4RProject");
    EXPECT_EQ(Message([&] { RunBatchBuild(window, {scratch.File("Gone.Q4RProject")}); }),
              "Unable to find project: " + scratch.File("Gone.Q4RProject"));
    EXPECT_TRUE(window.opened.empty());
    // A log would take the project's name with the extension .log, so these are the two places
    // where one could have appeared.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("notes.log")));
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Gone.log")));
}

TEST_F(BatchBuild, ACleanBuildLogsAnEmptyLoadingAndNoError) {
    Run();
    EXPECT_EQ(window.opened, std::vector<std::string>{project});
    // Deep, no single output, all outputs.
    EXPECT_EQ(window.builds, std::vector<std::string>{"0 none all"});
    // The clock is read three times: T1 for the start, T2 for the project and T3 for the end.
    // Loading takes no stamp of its own, so the first message of a build gets T3.
    EXPECT_EQ(scratch.Read("Lib.log"),
              "<!DOCTYPE VessaroLog>\r\n<VessaroLog Started=\"T1\">\r\n   <BuildingProject Name=\"" + project +
                  "\" Time=\"T2\">\r\n      <LoadingProject>\r\n      </LoadingProject>\r\n   </BuildingProject>\r\n"
                  "   <LogFinished Time=\"T3\"/>\r\n</VessaroLog>");
    // The global builder is there just for the length of a run; afterwards it is null again.
    EXPECT_EQ(BatchBuilder(), nullptr);
}

TEST_F(BatchBuild, ErrorsOfTheBuildAreEscapedInTheLog) {
    int counted = 0;
    window.build = [&] {
        ASSERT_NE(BatchBuilder(), nullptr);
        // In the log "<" and "&" are escaped, while ">" and the quotes stay as they are, since
        // this is element text and not an attribute.
        BatchBuilder()->LogError("Unit <A> & \"B\"");
        BatchBuilder()->LogError("second");
        // Read inside the hook because BatchBuilder() is null once Run returns.
        counted = BatchBuilder()->ErrorCount();
    };
    Run();
    EXPECT_EQ(counted, 2);
    const std::string log = scratch.Read("Lib.log");
    EXPECT_NE(log.find("      </LoadingProject>\r\n      <Error Time=\"T3\">Unit &lt;A> &amp; \"B\"</Error>\r\n"
                       "      <Error Time=\"T4\">second</Error>\r\n   </BuildingProject>"),
              std::string::npos)
        << log;
}

// A warning is logged in its place among the errors, as a kind of its own
// that no reader takes for an error.
TEST_F(BatchBuild, WarningsAreLoggedBesideErrorsWithoutCountingAsErrors) {
    std::vector<std::string> told;
    // Starts at -1 so that a hook that did not run cannot pass for a count.
    int errors = -1;
    window.build = [&] {
        // Has to be set inside the build hook: Run makes the builder itself, so there is none to
        // set it on before.
        BatchBuilder()->OnLogged = [&told](const std::string& kind, const std::string& text) {
            told.push_back(kind + " " + text);
        };
        BatchBuilder()->LogWarning("a.pas:3:1: Unable to find <X>");
        BatchBuilder()->LogError("broken");
        BatchBuilder()->LogWarning("late");
        // Adds both counts, so a warning that slipped into either would show: two warnings and one
        // error must give 1.
        errors = BatchBuilder()->ErrorCount() + BatchBuilder()->FailureCount();
    };
    Run();
    EXPECT_EQ(errors, 1);
    // The callback gets the plain text, "<X>", where the log below holds "&lt;X>".
    EXPECT_EQ(told, (std::vector<std::string>{"Warning a.pas:3:1: Unable to find <X>", "Error broken", "Warning late"}));
    const std::string log = scratch.Read("Lib.log");
    EXPECT_NE(log.find("      </LoadingProject>\r\n      <Warning Time=\"T3\">a.pas:3:1: Unable to find &lt;X></Warning>\r\n"
                       "      <Error Time=\"T4\">broken</Error>\r\n      <Warning Time=\"T5\">late</Warning>\r\n"
                       "   </BuildingProject>"),
              std::string::npos)
        << log;
}

TEST_F(BatchBuild, AProjectThatFailsToLoadLogsItsFailureAndTheLogEnds) {
    window.open = [] { throw Exception("bad <file>"); };
    // The failure is logged and the exception still reaches the caller of Run.
    EXPECT_EQ(Message([&] { Run(); }), "bad <file>");
    EXPECT_TRUE(window.builds.empty());
    const std::string log = scratch.Read("Lib.log");
    // The failure sits inside LoadingProject, and the elements opened before it are closed again,
    // so the log stays well formed although the load raised.
    EXPECT_NE(log.find("<LoadingProject>\r\n         <Failure Time=\"T3\">Unable to load project. Problem: bad &lt;file>"
                       "</Failure>\r\n      </LoadingProject>\r\n   </BuildingProject>\r\n   <LogFinished Time=\"T4\"/>"),
              std::string::npos)
        << log;
}

// Ordinary exceptions, a user's break and silent aborts all end as one Failure with a text, and
// each still leaves Run as an exception.
TEST_F(BatchBuild, ABuildThatRaisesOrBreaksLogsAFailure) {
    const struct {
        std::function<void()> raise;
        std::string failure;
    } cases[] = {
        {[] { throw Exception("Unable to find component category named: BuildProcess/Tasks"); },
         "Unable to build project. Problem: Unable to find component category named: BuildProcess/Tasks"},
        {[] { RaiseBreak(); }, "Unable to build project. Problem: The build was broken off by the user."},
        {[] { AbortSilently(); }, "Unable to build project. Problem: The build was stopped."},
        {[] { throw EAbort("Aborting build process"); }, "Unable to build project. Problem: Aborting build process"},
    };
    for (const auto& c : cases) {
        window.build = c.raise;
        EXPECT_NE(Message([&] { Run(); }), "(no exception)");
        const std::string log = scratch.Read("Lib.log");
        // Each failing run reads the clock four times: start, project, failure, end. The failure
        // is therefore one before the last stamp: T3 of T4 in the first case, T7 of T8 in the
        // second, as ticks is not reset between cases.
        EXPECT_NE(log.find("</LoadingProject>\r\n      <Failure Time=\"T" + std::to_string(ticks - 1) + "\">" +
                           c.failure + "</Failure>"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(log.ends_with("<LogFinished Time=\"T" + std::to_string(ticks) + "\"/>\r\n</VessaroLog>"));
    }
}

TEST_F(BatchBuild, ASecondBuildKeepsTheFirstLog) {
    Run();
    const std::string first = scratch.Read("Lib.log");
    window.build = [] { BatchBuilder()->LogError("now broken"); };
    Run();
    // The earlier log is kept whole under the extension .~log, while Lib.log holds the new one.
    EXPECT_EQ(scratch.Read("Lib.~log"), first);
    EXPECT_NE(scratch.Read("Lib.log").find("now broken"), std::string::npos);
}

TEST_F(BatchBuild, AProjectGoneBeforeTheBuildIsAFailureOfTheLog) {
    TQ4RBatchBuilder builder(window, Clock());
    // Calling the builder directly skips the command line's own check for a missing project. The
    // builder then finds the file gone by itself, logs that and returns without raising.
    builder.Run(scratch.File("Gone.Q4RProject"), scratch.File("Gone.log"));
    EXPECT_EQ(builder.FailureCount(), 1);
    // The failure stands directly in BuildingProject, not in LoadingProject, as loading had not
    // begun.
    EXPECT_NE(scratch.Read("Gone.log").find("<Failure Time=\"T3\">Project file not found: " +
                                            scratch.File("Gone.Q4RProject") + "</Failure>\r\n   </BuildingProject>"),
              std::string::npos);
    EXPECT_TRUE(window.opened.empty());
}

TEST_F(BatchBuild, ALogThatCannotBeSavedSaysWhyAndRaisesNothing) {
    // A folder where the log goes: its write fails as on a full disk.
    std::filesystem::create_directory(scratch.File("Lib.log"));
    TQ4RBatchBuilder builder(window, Clock());
    std::vector<std::string> told;
    builder.OnLogNotSaved = [&told](const std::string& why) { told.push_back(why); };
    // Not wrapped in Message: an exception from the unsaved log would fail the test here.
    builder.Run(project, scratch.File("Lib.log"));
    // An ASSERT, because the lines below read told[0].
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(builder.LogNotSaved(), told[0]);
    EXPECT_NE(told[0].find(scratch.File("Lib.log")), std::string::npos) << told[0];
    // The folder in the log's place is left standing, neither replaced nor moved away.
    EXPECT_TRUE(std::filesystem::is_directory(scratch.File("Lib.log")));
}

TEST_F(BatchBuild, ASavedLogLeavesNothingToTell) {
    TQ4RBatchBuilder builder(window, Clock());
    bool told = false;
    builder.OnLogNotSaved = [&told](const std::string&) { told = true; };
    builder.Run(project, scratch.File("Lib.log"));
    EXPECT_FALSE(told);
    // An empty text means that the log was saved.
    EXPECT_EQ(builder.LogNotSaved(), "");
}

TEST(BatchLogTime, IsDateAndTimeOfDay) {
    const std::string now = BatchLogTimeNow();
    // The form is date, space, time: 4+1+2+1+2 characters, a space, then 2+1+2+1+2, which makes
    // 19.
    ASSERT_EQ(now.size(), 19u) << now;
    for (size_t i = 0; i < now.size(); ++i) {
        // Gives the separator due at this index, or '0' to stand for a digit of any value: '-' at
        // 4 and 7, a space at 10, ':' at 13 and 16.
        const char expected = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0')
            EXPECT_TRUE(now[i] >= '0' && now[i] <= '9') << now;
        else
            EXPECT_EQ(now[i], expected) << now;
    }
}

}  // namespace
