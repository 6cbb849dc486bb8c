/*
 * Tests starting programs, opening documents and splitting dropped file names, using the test
 * binary itself as the started program. The fixture puts a file name in an environment variable
 * that children inherit; a child that finds it set writes its working directory and arguments
 * there and exits with 3 before running tests. The parent then compares the record with what it
 * asked for. Waiting calls allow the record to be read at once, while detached starts need
 * polling. The opener and the starter are global settings, so tests put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/base/errors.h"
#include "foundation/files/processes.h"
#include "foundation/logging/logger.h"
#include "scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;
using Lines = std::vector<std::string>;

namespace {

const char kRecordTo[] = "VESSARO_TEST_RECORD_ARGUMENTS";

// Started as a child of these tests, this binary records its working
// directory and arguments in the file the variable names and ends with 3,
// before any test runs.
[[maybe_unused]] const bool kRecorder = [] {
    // In the parent the variable is not yet set when this initializer runs, so it returns and the
    // tests go ahead. The fixture sets it later, for children.
    const char* target = std::getenv(kRecordTo);
    if (!target) return false;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    const std::string partial = std::string(target) + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << std::filesystem::current_path().string() << '\n';
        // The kernel ends each argument with a NUL. Skipping past the first one drops the program
        // name, so "prog\0a b\0c\0" records "a b" and "c".
        size_t start = all.find('\0') + 1;
        while (start < all.size()) {
            const size_t end = all.find('\0', start);
            out << all.substr(start, end - start) << '\n';
            start = end + 1;
        }
    }
    // The stream is closed by the end of the block above, so the text is complete before the
    // rename. A waiting parent looks only for the final name and so cannot read a half-written
    // record.
    std::filesystem::rename(partial, target);
    // Leaves without returning to start-up code, so the child never reaches the tests and cannot
    // start children of its own.
    std::_Exit(3);
}();

std::string SelfExe() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// A file that cannot be opened gives an empty list, so a missing record shows up as a failed
// comparison.
Lines ReadLines(const std::string& fileName) {
    std::ifstream in(fileName);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Processes : public testing::Test {
protected:
    void SetUp() override { setenv(kRecordTo, Record().c_str(), 1); }
    void TearDown() override {
        unsetenv(kRecordTo);
        SetDocumentOpener("xdg-open");
    }
    std::string Record() const { return dir_.File("record.txt"); }

    // The detached opener writes its record on its own time.
    Lines WaitForRecord() const {
        // Polls for up to 2000 times 10 ms, about 20 seconds, then reads whatever is there; a
        // record that never came gives no lines.
        for (int i = 0; i < 2000 && !std::filesystem::exists(Record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadLines(Record());
    }

    // The test framework builds a new fixture object for each test, so a record from an earlier
    // test cannot satisfy a later wait.
    ScratchDirectory dir_;
};

struct RunCase {
    bool programGiven;
    std::string commandLine;
    Lines arguments;
};

TEST_F(Processes, RunProcessAndWaitStartsTheArgumentVectorAndReturnsTheExitCode) {
    // With no program given, the first word of the command line names it and is not passed on as
    // an argument. Otherwise the whole line is arguments. Quotes group words, but $HOME,
    // backquotes, semicolons and pipes arrive as plain text because no shell reads them.
    const RunCase cases[] = {
        {false, "\"" + SelfExe() + "\" \"a b\" c", {"a b", "c"}},
        {true, "x \"y z\"", {"x", "y z"}},
        {true, "$HOME `id` ; echo|cat", {"$HOME", "`id`", ";", "echo|cat"}},
        {true, "", {}},
    };
    for (const RunCase& c : cases) {
        // Removes the previous case's record, so a child that failed to write one cannot pass on
        // old lines.
        std::filesystem::remove(Record());
        EXPECT_EQ(RunProcessAndWait(c.programGiven ? SelfExe() : "", c.commandLine, kSwShowNormal), 3);
        Lines expected = {std::filesystem::current_path().string()};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(ReadLines(Record()), expected) << c.commandLine;
    }
}

TEST_F(Processes, RunProcessAndWaitReportsAFailedStart) {
    try {
        RunProcessAndWait("/nonexistent/tool", "-x a.hpj", kSwHide);
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Error code 2 is ENOENT, whose system text forms the last line of the message.
        EXPECT_EQ(e.Message(),
                  "Failed to execute program /nonexistent/tool -x a.hpj.  Error Code 2.\r\n\r\nNo such file or directory");
    }
}

// Keeps the order of task calls as text, so a test can tell a task that succeeded and ended from
// one that merely ended.
class RecordingLogger : public TqsLogger {
public:
    void BeginTask(const std::string& name, int) override { events.push_back("begin " + name); }
    void TaskSucceeded() override { events.push_back("succeeded"); }
    TqsLogEntry_Task* EndTask() override {
        events.push_back("end");
        return nullptr;
    }
    Lines events;
};

TEST_F(Processes, ExecuteShellCommandOpensTheDocumentWithItsParametersInTheDirectory) {
    SetDocumentOpener(SelfExe());
    dir_.Write("help.chm", "x");
    RecordingLogger logger;
    LoggerScope scope(logger);

    // By the ShellExecute convention, a result above 32 means success.
    EXPECT_GT(ExecuteShellCommand("help.chm", "-page \"a b\"", dir_.Path(), kSwShowNormal), 32);

    // The child reports its working directory with links resolved, so the expected path has to be
    // resolved as well.
    const std::string canonical = std::filesystem::canonical(dir_.Path()).string();
    EXPECT_EQ(WaitForRecord(), (Lines{canonical, "help.chm", "-page", "a b"}));
    EXPECT_EQ(logger.events, (Lines{"begin ShellExecute: help.chm Params: -page \"a b\"", "succeeded", "end"}));
}

TEST_F(Processes, ExecuteShellCommandPassesUrlsAsTheyAre) {
    SetDocumentOpener(SelfExe());
    ExecuteShellCommand("https://example.org/a b?x=1", "", " ", kSwShowNormal);
    const Lines record = WaitForRecord();
    // Two lines are the directory and the URL. Empty parameters add no argument, and the space in
    // the URL does not split it.
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1], "https://example.org/a b?x=1");
}

TEST_F(Processes, ExecuteShellCommandFailuresRaiseAndEndTheTask) {
    struct Case {
        std::string opener;
        std::string file;
    };
    const std::string existing = dir_.Write("a.html", "x");
    // One case has a working opener but no document, the other a document but no opener. Both must
    // give the same form of message.
    const Case cases[] = {{SelfExe(), dir_.File("missing.html")}, {"vessaro-no-such-opener", existing}};
    for (const Case& c : cases) {
        SetDocumentOpener(c.opener);
        RecordingLogger logger;
        LoggerScope scope(logger);
        try {
            ExecuteShellCommand(c.file, "-x", "", kSwShowNormal);
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      "ShellExecute: " + c.file + " Params: -x failed.\r\n\r\nNo such file or directory");
        }
        // The task is ended on failure too, but without "succeeded" in between.
        EXPECT_EQ(logger.events, (Lines{"begin ShellExecute: " + c.file + " Params: -x", "end"}));
    }
    EXPECT_FALSE(std::filesystem::exists(Record()));
}

TEST(DroppedFiles, EntriesAreBuiltFromTheAskedParts) {
    struct Case {
        bool directory, name, extension;
        Lines entries;
    };
    // The second name has no extension, so asking for the extension alone gives an empty entry for
    // it rather than dropping it.
    const std::vector<std::string> dropped = {"/docs/help/Unit1.pas", "/docs/README"};
    const Case cases[] = {
        {true, true, true, {"/docs/help/Unit1.pas", "/docs/README"}},
        {false, true, true, {"Unit1.pas", "README"}},
        {false, true, false, {"Unit1", "README"}},
        {true, true, false, {"/docs/help/Unit1", "/docs/README"}},
        {false, false, true, {".pas", ""}},
    };
    for (const Case& c : cases) {
        TStringList list;
        // The old entry must be gone afterwards, which shows that the list is replaced and not
        // extended.
        list.Add("old");
        EXPECT_EQ(GetDroppedFileNames(dropped, c.directory, c.name, c.extension, &list), 2);
        Lines entries;
        for (const auto& item : list.Items()) entries.push_back(item.text);
        EXPECT_EQ(entries, c.entries) << c.directory << c.name << c.extension;
    }
    EXPECT_THROW(GetDroppedFileNames(dropped, true, true, true, nullptr), EAssertionFailed);
}

}  // namespace

TEST_F(Processes, StartProgramPassesTheArgumentsAsTheyAre) {
    struct Case {
        std::string starter;
        Lines arguments;
        Lines recorded;
    };
    const std::string quoted = dir_.File("a \"b\" c.Q4R");
    // Without a starter the program runs directly. With one, the starter runs instead and gets the
    // program as its first argument, so /bin/true appears in the record and is not itself run
    // here.
    const Case cases[] = {
        {"", {quoted, "$HOME `id`"}, {quoted, "$HOME `id`"}},
        {SelfExe(), {"x y"}, {"/bin/true", "x y"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Record());
        SetProgramStarter(c.starter);
        StartProgram(c.starter.empty() ? SelfExe() : "/bin/true", c.arguments);
        SetProgramStarter("");
        Lines expected = {std::filesystem::current_path().string()};
        expected.insert(expected.end(), c.recorded.begin(), c.recorded.end());
        EXPECT_EQ(WaitForRecord(), expected) << c.starter;
    }
}

TEST_F(Processes, StartProgramReportsAMissingProgram) {
    try {
        StartProgram(dir_.File("NoBrowser"), {"x"});
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The message names the program but not its arguments.
        EXPECT_EQ(e.Message(), "Unable to start the program " + dir_.File("NoBrowser") +
                                   ".\r\n\r\nNo such file or directory");
    }
}
