/*
 * Small packages of Task declarations are loaded, and the components and declarations that come
 * out of them are checked. Most tests pass task text to LoadTasks, which wraps it in a one-file
 * package, then look up the component by name with Task and its declaration with Info. The
 * registry is the shared state: loading must come before lookup, and a second load in the same
 * test works on the components left by the first. The remaining tests cover the loader's
 * registration, a broken file, entries built without any package, and the listing of all tasks.
 */
#include "project/build_tasks_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "foundation/tests/tree_builder.h"
#include "framework/components/q4x_strings.h"
#include "project/all_build_tasks.h"
#include "project/build_task_info.h"
#include "project/tests/build_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class BuildTasksLoader : public BuildFixture {
protected:
    // Loads a package with one build-tasks file of these Task elements.
    IntfPtr<IQ4XComponentPackage> LoadTasks(const std::string& tasks, const std::string& package = "Tasks") {
        // The package name also names the file inside it, Tasks.BuildTasks by default. Tests that
        // load twice give the two packages different names.
        return LoadPackage(MakePackage(package, {{package + ".BuildTasks", TasksFile(tasks)}}));
    }
    IntfPtr<IQ4XComponent> Task(const std::string& name) {
        return Registry().FindComponent("BuildProcess/Tasks", name);
    }
    // Gives null when no component has the name, so a test that uses the result directly relies on
    // the task having been declared.
    IntfPtr<IQ4RBuildProcess_TaskInfo> Info(const std::string& name) {
        const IntfPtr<IQ4XComponent> task = Task(name);
        return task ? Supports<IQ4RBuildProcess_TaskInfo>(task->GetInfo().get()) : nullptr;
    }
};

// Keeps the order of the components, so comparing the result checks the order of registration as
// well as the names.
std::vector<std::string> Names(const std::vector<IntfPtr<IQ4XComponent>>& components) {
    std::vector<std::string> names;
    for (const IntfPtr<IQ4XComponent>& component : components) names.push_back(component->GetName());
    return names;
}

TEST_F(BuildTasksLoader, IsRegisteredUnderItsKindWithPriorityAndDescription) {
    // Asks for the concrete loader class, so a different loader registered under the same kind
    // would fail here.
    EXPECT_TRUE(Supports<TqsQ4XResourceLoader_BuildTasks>(
        RegisteredLoader("BuildTasks", 50, "Handles loading of .BuildTasks").get()));
}

TEST_F(BuildTasksLoader, InvokeForEachBuildInAnyCaseIsPerBuildAndEverythingElsePerOutput) {
    struct Case {
        const char* attribute;  // nullptr: no attribute
        std::uint8_t kind;
    };
    // Kind 0 is once per build and kind 1 once per output. Case is ignored but blanks are not
    // trimmed, so " build" falls to 1. An empty attribute and an absent one are separate cases
    // with the same result.
    const Case cases[] = {{"build", 0}, {"BUILD", 0}, {"Build", 0}, {"Output", 1},
                          {"", 1},      {" build", 1}, {nullptr, 1}};
    std::string tasks;
    // The index ties each case to its task: cases 0 to 6 become T0 to T6, all loaded from one file
    // and looked up by the same number below.
    for (size_t i = 0; i < std::size(cases); ++i)
        tasks += "<Task Name=\"T" + std::to_string(i) + "\"" +
                 (cases[i].attribute ? std::string(" InvokeForEach=\"") + cases[i].attribute + "\"" : "") + "/>\n";
    LoadTasks(tasks);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attribute ? cases[i].attribute : "(absent)");
        const IntfPtr<IQ4RBuildProcess_TaskInfo> info = Info("T" + std::to_string(i));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetInvokeKind(), cases[i].kind);
    }
}

TEST_F(BuildTasksLoader, SuccessRequirementIsStoredAsWrittenOrFifty) {
    LoadTasks(R"(<Task Name="Last"><ExecutePosition>
                   <ExecuteAfter Task="A" SuccessRequirement="abc"/>
                   <ExecuteAfter Task="B"/>
                   <ExecuteAfter Task="C" SuccessRequirement="-5"/>
                   <ExecuteAfter Task="D" SuccessRequirement="100"/>
                 </ExecutePosition></Task>)");
    const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> after = Info("Last")->GetExecuteAfterTasks();
    ASSERT_EQ(after->GetCount(), 4);
    // Text that is no number and a missing attribute both give 50. Numbers are kept without
    // clamping, so -5 stays -5.
    const std::pair<const char*, std::int32_t> expected[] = {{"A", 50}, {"B", 50}, {"C", -5}, {"D", 100}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].first);
        // A to D are declared nowhere, yet each entry refers to the very component that the
        // registry finds under that name.
        EXPECT_EQ(after->GetItem(i)->GetTask(), Task(expected[i].first));
        EXPECT_EQ(after->GetItem(i)->GetSuccessRequirement(), expected[i].second);
    }
}

TEST_F(BuildTasksLoader, FormatsLimitTheTaskIgnoringCaseAndNoFormatsServeEveryFormat) {
    LoadTasks(R"(<Task Name="Any"/>
                 <Task Name="Rtf"><Formats><Format>WinHelp</Format><Format>HTMLHelp</Format></Formats></Task>)");
    struct Case {
        const char* task;
        const char* format;
        bool supported;
    };
    // Without a format list even an unknown format is accepted. With one, the name must match an
    // entry apart from case, so the empty format is refused.
    const Case cases[] = {{"Any", "WinHelp", true},   {"Any", "Anything", true},     {"Rtf", "WinHelp", true},
                          {"Rtf", "winhelp", true},   {"Rtf", "HTMLHELP", true},     {"Rtf", "PlainHTML", false},
                          {"Rtf", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " " + c.format);
        EXPECT_EQ(Info(c.task)->SupportsFormat(c.format), c.supported);
    }
    const IntfPtr<IQ4XStrings> formats = Info("Rtf")->GetFormats();
    ASSERT_EQ(formats->GetCount(), 2);
    // Matching ignores case, but the list keeps the spelling and order of the file.
    EXPECT_EQ(formats->GetString(0), "WinHelp");
    EXPECT_EQ(formats->GetString(1), "HTMLHelp");
}

TEST_F(BuildTasksLoader, BeforeAndAfterNameTasksDeclaredLaterOrNowhere) {
    const IntfPtr<IQ4XComponentPackage> package = LoadTasks(R"(
        <Task Name="Topics" InvokeForEach="Output">
          <Doc><Title>Write topic files</Title><Summary>One file a unit</Summary></Doc>
          <ExecutePosition>
            <ExecuteBefore Task="Compile"/>
            <ExecuteAfter Task="Parse" SuccessRequirement="100"/>
            <ExecuteBefore Task="Index"/>
          </ExecutePosition>
        </Task>
        <Task Name="Parse" InvokeForEach="Build"/>)");

    const IntfPtr<IQ4XComponent> topics = Task("Topics");
    EXPECT_EQ(topics->GetCaption(), "Write topic files");
    EXPECT_EQ(topics->GetSummary(), "One file a unit");
    EXPECT_EQ(topics->GetSource(), package);
    // Every after entry comes before the before entries, each in document order.
    EXPECT_EQ(Names(GetAllBuildTasks()), (std::vector<std::string>{"Topics", "Parse", "Compile", "Index"}));
    const IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> before = Info("Topics")->GetExecuteBeforeTasks();
    ASSERT_EQ(before->GetCount(), 2);
    EXPECT_EQ(before->GetItem(0)->GetTask(), Task("Compile"));
    EXPECT_EQ(before->GetItem(1)->GetTask(), Task("Index"));
    const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> after = Info("Topics")->GetExecuteAfterTasks();
    ASSERT_EQ(after->GetCount(), 1);
    // Parse is declared below Topics, so the entry cannot have captured the declaration when it
    // was read; it gets it through the component when asked.
    EXPECT_EQ(after->GetItem(0)->GetTaskInfo(), Info("Parse"));

    // A task named but declared nowhere has no source and no declaration; asking
    // an entry for its declaration is a broken contract.
    EXPECT_FALSE(Task("Compile")->GetSource());
    EXPECT_FALSE(Task("Compile")->GetInfo());
    EXPECT_THROW(before->GetItem(0)->GetTaskInfo(), EAssertionFailed);
    // A declaration in a later package gives the named component its source.
    const IntfPtr<IQ4XComponentPackage> later = LoadTasks("<Task Name=\"Compile\"/>", "Later");
    EXPECT_EQ(Task("Compile")->GetSource(), later);
    // This is the same entry that threw above. It now finds a declaration because the component it
    // refers to has received one, so entries need no update when a later package is loaded.
    EXPECT_TRUE(before->GetItem(0)->GetTaskInfo());
}

TEST_F(BuildTasksLoader, ALaterDeclarationReplacesTheEarlierOneOnTheSameComponent) {
    LoadTasks(R"(<Task Name="Pages" InvokeForEach="Build"><Formats><Format>WinHelp</Format></Formats>
                 <ExecutePosition><ExecuteAfter Task="Parse"/></ExecutePosition></Task>)",
              "First");
    const IntfPtr<IQ4XComponent> component = Task("Pages");
    // Holding the first declaration keeps it alive, so the comparison below cannot be confused by
    // a new object at the same address.
    const IntfPtr<IQ4RBuildProcess_TaskInfo> first = Info("Pages");
    // The name differs only in case and still finds the existing component, which keeps its first
    // spelling, "Pages".
    LoadTasks("<Task Name=\"pages\"/>", "Second");

    EXPECT_EQ(Task("Pages"), component);
    const IntfPtr<IQ4RBuildProcess_TaskInfo> second = Info("Pages");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // Nothing is merged from the first declaration: the kind returns to per output, the after list
    // is empty and the format limit is gone.
    EXPECT_EQ(second->GetInvokeKind(), 1);
    EXPECT_EQ(second->GetExecuteAfterTasks()->GetCount(), 0);
    EXPECT_TRUE(second->SupportsFormat("PlainHTML"));
    // Parse stays registered although no current declaration refers to it any more.
    EXPECT_EQ(Names(GetAllBuildTasks()), (std::vector<std::string>{"Pages", "Parse"}));
}

TEST_F(BuildTasksLoader, AnEntryWithoutTaskIsSkippedWithAUserWarning) {
    TRecordingLogger logger;
    // Must be in place before the load, since the warnings are given while the file is read.
    LoggerScope scope(logger);
    LoadTasks(R"(<Task Name="Pages"><Doc><Title>Write pages</Title></Doc><ExecutePosition>
                   <ExecuteAfter SuccessRequirement="80"/><ExecuteBefore Task=""/><ExecuteAfter Task="Parse"/>
                 </ExecutePosition></Task>)");

    EXPECT_EQ(Info("Pages")->GetExecuteAfterTasks()->GetCount(), 1);
    EXPECT_EQ(Info("Pages")->GetExecuteBeforeTasks()->GetCount(), 0);
    // One entry lacks the Task attribute and one has it empty; both are dropped with the same
    // warning. The third entry is kept, so a bad entry does not stop the rest.
    ASSERT_EQ(logger.entries.size(), 2u);
    for (const TRecordingLogger::Entry& entry : logger.entries) {
        EXPECT_EQ(entry.kind, LogEntryKind::UserWarning);
        // The warning shows the title from Doc, "Write pages", and not the task name "Pages".
        EXPECT_EQ(entry.text, "BuildTask (Write pages) without Task name in before/after");
    }
}

TEST_F(BuildTasksLoader, ABrokenFileFailsItsPackageNamingTheFile) {
    // The opening Task tag is 15 characters long, so the unknown element starts at column 16, the
    // position the error reports.
    const std::string path = MakePackage("Broken", {{"Broken.BuildTasks", TasksFile("<Task Name=\"A\"><Oops/></Task>")}});
    EXPECT_EQ(MessageOf([&] { LoadPackage(path); }),
              "Problem during processing of file: " + path +
                  "/Broken.BuildTasks\r\n\r\nParsing error (no errorviewer active): \r\nAt line: 3 column: 16\r\n\r\n"
                  "'Unknown element: <Oops>'");
}

TEST(BuildTaskInfo, EntriesRefuseANilComponent) {
    const IntfPtr<IQ4RBuildProcess_TaskInfo> info(new TQ4RBuildProcess_TaskInfo(kInvokeForEachOutput));
    EXPECT_THROW(info->GetExecuteAfterTasks()->Add(nullptr, 50), EAssertionFailed);
    EXPECT_THROW(info->GetExecuteBeforeTasks()->Add(nullptr), EAssertionFailed);
    // The refused Add leaves no half-made entry behind.
    EXPECT_EQ(info->GetExecuteAfterTasks()->GetCount(), 0);
}

TEST_F(BuildTasksLoader, AllBuildTasksComeInRegistrationOrder) {
    // Registers a task from code before any file is loaded. The file then declares "compiled",
    // which attaches to this component, so it keeps its place ahead of Declared and its own
    // spelling, although the file names Declared first.
    factory->RegisterInstanceWithInfo("BuildProcess/Tasks", "Compiled", IntfPtr<IInterface>(new TQ4XStrings), "", "",
                                      nullptr);
    LoadTasks("<Task Name=\"Declared\"/><Task Name=\"compiled\"/>");
    EXPECT_EQ(Names(GetAllBuildTasks()), (std::vector<std::string>{"Compiled", "Declared"}));
    EXPECT_TRUE(Info("Compiled"));
}

TEST_F(BuildTasksLoader, AllBuildTasksNeedTheirCategory) {
    // The registry is set up but no task is loaded, so the category does not exist. Listing the
    // tasks is then an error and not an empty result.
    Registry();
    EXPECT_EQ(MessageOf([] { GetAllBuildTasks(); }),
              "Internal error: Unable to find component category named: BuildProcess/Tasks");
}

}  // namespace
