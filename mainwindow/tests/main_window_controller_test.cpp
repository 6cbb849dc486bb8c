// The main window's controller without a window: the batch build with its
// log, the build entry and opening a project, over build tasks the tests
// register themselves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "mainwindow/reporting/batch_console_logger.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/tests/main_window_fixture.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// The three tasks end in three ways: "Parse" succeeds although it reports errors, "Write" raises
// one, and "Half" stops midway. The summary counts one of each.
TEST_F(MainWindow, ABatchBuildLogsEveryErrorMessageAndEveryFailedTask) {
    const std::string file = Prepare({
        {"Parse", [](auto& args) {
             AddMessage(args, "a hint", kMessageHint);
             AddMessage(args, "a warning", kMessageWarning);
             AddMessage(args, "an error", kMessageError);
             AddMessage(args, "a fatal error", kMessageFatalError);
         }},
        {"Write", [](auto&) { throw Exception("disk full"); }},
        {"Half", [](auto& args) {
             IQ4RBuildProcess_TaskForOutput& task = *args.GetCurrentTask();
             // The maximum is raised four times and only two steps are taken, so the task ends at
             // half its progress. It counts as partial, not as failed.
             for (int i = 0; i < 4; ++i) task.IncProgressMax();
             task.StepProgress();
             task.StepProgress();
         }},
    });
    std::ostringstream err;
    BatchConsoleLogger logger(err, false);
    const LoggerScope logging(logger);
    // Lets the controller ask the logger why a task failed, so that the log line can join the
    // task's name to its reason, as in "Failed: Write: disk full".
    batch.failureText = [&logger](const std::string& task) { return logger.FailureText(task); };
    batch.BatchBuild({file, "-batch"});

    const std::string log = Log();
    // The warnings standard error shows are in the log too, as warnings;
    // the hint is in neither.
    for (const char* expected : {"\">an error</Error>", "\">a fatal error</Error>", "\">Failed: Write: disk full</Error>",
                                 "\">Failed: disk full</Warning>", "\">a warning</Warning>"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << '\n' << log;
    // The name "Half" must not appear, since a partly finished task is not reported as an error. A
    // warning must not be raised to an error either.
    for (const char* absent : {"a hint", "Half", "Failure", ">a warning</Error>"})
        EXPECT_EQ(log.find(absent), std::string::npos) << absent << '\n' << log;
    // The comparison is exact, so it also shows that the error messages and the hint do not reach
    // standard error.
    EXPECT_EQ(err.str(), "warning: Failed: disk full\nwarning: a warning\n");
    const BuildSummary& summary = batch.LastBuild();
    EXPECT_EQ(summary.tasks, 3);
    EXPECT_EQ(summary.succeeded, 1);
    EXPECT_EQ(summary.partial, 1);
    EXPECT_EQ(summary.failed, 1);
}

TEST_F(MainWindow, ATaskThatCannotRunIsLoggedWithItsReason) {
    // "After" runs only when "First" fully succeeded.
    factory->RegisterInstanceWithInfo(kBuildTasksCategory, "First",
                                      IntfPtr<IInterface>(new TBodyTask([](auto&) { throw Exception("no"); })), "",
                                      "", nullptr);
    factory->RegisterInstanceWithInfo(kBuildTasksCategory, "After", IntfPtr<IInterface>(new TBodyTask([](auto&) {})),
                                      "", "", nullptr);
    // The definitions are written out by hand because the condition between the two tasks has to
    // be stated. "After" asks for a success of 100 from "First", which always raises an error and
    // so never reaches it.
    LoadPackage(MakePackage(
        "Chain", {{"Chain.BuildTasks",
                   TasksFile("<Task Name=\"First\" InvokeForEach=\"Build\"/>\n<Task Name=\"After\" "
                             "InvokeForEach=\"Build\"><ExecutePosition><ExecuteAfter Task=\"First\" "
                             "SuccessRequirement=\"100\"/></ExecutePosition></Task>\n")},
                  {"Chain.BuildVariables", VariablesFile("<Variable Name=\"Pages\" Type=\"Integer\"/>\n")}}));
    // No further tasks are needed; the call only supplies the project file for the build.
    const std::string file = Prepare({});
    batch.BatchBuild({file, "-batch"});
    const std::string log = Log();
    EXPECT_NE(log.find(">Failed: After: not run, because a task it runs after did not succeed</Error>"),
              std::string::npos)
        << log;
    // Without a logger that knows why, the task's own reason is told.
    EXPECT_NE(log.find(">Failed: First: no</Error>"), std::string::npos) << log;
}

// An output whose folder is refused says why once, and its tasks, which do
// not run, are told in one line, not each as a failure without a reason.
TEST_F(MainWindow, TheTasksOfARefusedOutputAreToldOnceAsSkipped) {
    // Each body adds its own name and the output it runs for, such as "Pages Good", so the list
    // shows the pairs that really ran.
    std::vector<std::string> ran;
    const auto body = [&ran](const char* name) {
        return [&ran, name](IQ4RBuildProcess_ExecuteTaskArgs& args) {
            ran.push_back(std::string(name) + " " + args.GetCurrentTask()->GetOutput()->GetName());
        };
    };
    const std::string file = Prepare({{"Pages", body("Pages")}, {"Index", body("Index")}, {"Compile", body("Compile")}},
                                     {{"Good", "PlainHTML"}, {"Linked", "PlainHTML"}}, "Output");
    std::filesystem::create_directories(scratch.File("victim"));
    // The folder of the output "Linked" is a symbolic link to a directory elsewhere, and that is
    // what gets the output refused.
    std::filesystem::create_symlink(scratch.File("victim"), ProjectDirectory() + "Linked");
    batch.BatchBuild({file, "-batch"});
    // Three tasks for two outputs would make six runs. Only the three for "Good" take place, and
    // the other three are counted as skipped below.
    EXPECT_EQ(ran, (std::vector<std::string>{"Pages Good", "Index Good", "Compile Good"}));
    const std::string log = Log();
    EXPECT_NE(log.find("\">The output Linked is not built: \""), std::string::npos) << log;
    EXPECT_NE(log.find("\">Skipped: 3 tasks of the output Linked, because the output was refused</Error>"),
              std::string::npos)
        << log;
    // The refusal is reported in the log, but none of the skipped tasks may appear there as a
    // failure.
    EXPECT_EQ(log.find("Failed:"), std::string::npos) << log;
    // Counted as skipped, not as failed.
    EXPECT_EQ(batch.LastBuild().failed, 0);
    EXPECT_EQ(batch.LastBuild().skipped, 3);
    EXPECT_EQ(batch.LastBuild().succeeded, 3);
}

TEST_F(MainWindow, ACleanBatchBuildLeavesTheProjectAsItWas) {
    const std::string source = ProjectDirectory() + "Src/";
    std::filesystem::create_directories(source);
    const IntfPtr<TQ4RSourceDirectory> directory = project->Delphi().SourceDirectories().AddNew();
    directory->GetSourceDir()->SetName("Src");
    // The folder exists but this file is never written, so the build meets a unit that is missing
    // on disk.
    directory->AddFile("Gone.pas");
    const std::string file = Prepare({{"Only", [](auto&) {}}});
    // Read after the project has been prepared, so the later comparison covers only what the batch
    // build itself does to the file.
    const std::string saved = scratch.Read("P/Lib.Q4RProject");
    std::ostringstream err;
    BatchConsoleLogger logger(err, false);
    const LoggerScope logging(logger);
    batch.BatchBuild({file, "-batch"});
    const std::string log = Log();
    EXPECT_EQ(log.find("<Error"), std::string::npos) << log;
    // The loading section has to be empty, which shows that the missing unit is not logged as a
    // loading error.
    EXPECT_NE(log.find("<LoadingProject>\r\n      </LoadingProject>"), std::string::npos) << log;
    // The missing unit was taken out for the build, named on standard
    // error; the project file stays as it was and the project unchanged.
    EXPECT_NE(err.str().find("warning: The source file " + source + "Gone.pas"), std::string::npos) << err.str();
    EXPECT_EQ(scratch.Read("P/Lib.Q4RProject"), saved);
    ASSERT_TRUE(batch.Project());
    // Taking the unit out changes the project in memory, yet it must not count as modified, or the
    // user could be asked to save a change he never made.
    EXPECT_FALSE(batch.Project()->GetModified());
}

// A clean batch build is not run again while nothing changed; one with a
// failed task keeps no record, so the next one runs in full and fails again.
TEST_F(MainWindow, OnlyACleanBatchBuildIsSkippedTheNextTime) {
    bool fail = false;
    int runs = 0;
    const std::string file = Prepare({{"Write", [&](auto&) {
                                           ++runs;
                                           if (fail) throw Exception("disk full");
                                       }}});
    const std::string record = ProjectDirectory() + "LocalCache/BuildRecord.txt";
    // Each case builds twice. A clean build runs its task once, because the second build finds the
    // record and skips it. A failing one runs it twice, leaves no record and reports one failure
    // each time.
    const struct {
        bool fail;
        int runs;
        bool recorded;
        int failed;
    } cases[] = {{false, 1, true, 0}, {true, 2, false, 1}};
    for (const auto& c : cases) {
        fail = c.fail;
        runs = 0;
        // Without this the failing case would find the record of the clean case and be skipped.
        std::filesystem::remove(record);
        for (int build = 0; build < 2; ++build) {
            // A new controller for each build means that nothing is remembered in memory, so the
            // skip can only come from the record on disk.
            MainWindowController again{false};
            again.BatchBuild({file, "-batch"});
            EXPECT_EQ(again.LastBuild().failed, c.failed) << "failing " << c.fail << ", build " << build;
        }
        EXPECT_EQ(runs, c.runs) << "failing " << c.fail;
        EXPECT_EQ(std::filesystem::exists(record), c.recorded) << "failing " << c.fail;
    }
}

TEST_F(MainWindow, TheBuildEntryNeedsASavedProject) {
    Prepare({{"Only", [](auto&) {}}});
    MainWindowController window(true);
    window.Build(kBuildDepthDeep, nullptr, false);  // no project: nothing happens
    window.NewUntitledProject();
    // The new project has never been saved, and the build stops with this message before any task
    // runs.
    EXPECT_EQ(MessageOf([&] { window.Build(kBuildDepthDeep, nullptr, true); }),
              "Please save the project before building output.");
}

TEST_F(MainWindow, AProjectThatFailsToLoadLeavesTheOpenOneOpen) {
    const std::string file = Prepare({});
    MainWindowController window(true);
    window.OpenProject(file);
    ASSERT_TRUE(window.HasProject());
    // Kept to compare identity: the same object has to be open afterwards, not an equal one loaded
    // again.
    TVessaroProject* open = window.Project();
    scratch.Write("P/Broken.Q4RProject", "<Nonsense/>");
    const std::string message = MessageOf([&] { window.OpenProject(ProjectDirectory() + "Broken.Q4RProject"); });
    // The message names the element that was not understood, so the failure is shown to come from
    // reading the file.
    EXPECT_NE(message.find("'Unknown element: <Nonsense>'"), std::string::npos) << message;
    ASSERT_TRUE(window.HasProject());
    EXPECT_EQ(window.Project(), open);
    // The global current project has to stay in step with the window even when the opening fails
    // halfway.
    EXPECT_EQ(CurrentProject().get(), open);
    EXPECT_EQ(window.Project()->GetProjectFileName()->GetName(), file);
}

TEST_F(MainWindow, TheCurrentProjectFollowsTheProjectsOpenedMadeAndClosed) {
    const std::string file = Prepare({});
    MainWindowController window(true);
    EXPECT_FALSE(CurrentProject());
    window.OpenProject(file);
    EXPECT_EQ(CurrentProject().get(), window.Project());
    // Replaces the open project without a separate close, and the current project has to move on
    // to the new one.
    window.NewUntitledProject();
    ASSERT_TRUE(window.HasProject());
    EXPECT_EQ(CurrentProject().get(), window.Project());
    window.CloseProject();
    EXPECT_FALSE(CurrentProject());
}

TEST_F(MainWindow, AnOlderProjectIsConvertedWhenTheUserAgrees) {
    Registry();
    // The environment has to define VESSARO_TEST_DATA for this test to find the old project.
    const std::filesystem::path data =
        std::filesystem::path(std::getenv("VESSARO_TEST_DATA")) / "convert" / "Guide.USERHPJ";
    std::filesystem::create_directories(ProjectDirectory());
    // The copy is spelled with another case in its extension than the original, so recognising it
    // as an old project must not depend on the case.
    const std::string old = ProjectDirectory() + "Guide.UserHPJ";
    std::filesystem::copy_file(data, old);
    MainWindowController window(true);

    // The host gives this answer to whatever it is asked, here the question whether to convert.
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    // Declined: the opening stops silently.
    EXPECT_THROW(window.OpenProject(old), EAbort);
    // Set back at once, both for the second opening below and so that the refusal does not stay
    // with the host.
    HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    EXPECT_TRUE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(ProjectDirectory() + "Guide.Q4RProject"));

    // Agreeing converts and opens in one call. The result gets the new extension, and the old file
    // is no longer under its name but kept as "Guide.~USERHPJ".
    EXPECT_TRUE(window.OpenProject(old));
    ASSERT_TRUE(window.HasProject());
    EXPECT_EQ(window.Project()->GetName(), "Guide");
    EXPECT_EQ(window.Project()->GetProjectFileName()->GetName(), ProjectDirectory() + "Guide.Q4RProject");
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(ProjectDirectory() + "Guide.~USERHPJ"));
    // A file of an unrelated kind gives false and raises nothing, unlike the declined conversion
    // above.
    EXPECT_FALSE(window.OpenProject(ProjectDirectory() + "notes.txt"));
}

}  // namespace
