/*
 * Runs Tqs_HelpCompiler on small shell scripts that play the part of the help compiler, so each
 * test decides what the child process writes and with which code it exits. A script gets the
 * switches as its first argument and the project path as its second, and what it leaves in the
 * scratch directory is read back after the run. Log lines are collected by a recorder that a
 * LoggerScope puts in place, while failures arrive as two exception types, one for a program that
 * isn't found and one for a compile that went wrong.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "project/compilers/help_compiler.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Declared ahead of the LoggerScope in the tests, so that it is destroyed after the scope that
// refers to it.
class CompilerLogRecorder : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
    void LogDetail(const std::string& text) override { details.push_back(text); }
    std::vector<std::string> warnings;
    std::vector<std::string> details;
};

// A stand-in compiler: a shell script with the body given, made executable.
std::string StandIn(const ScratchDirectory& scratch, const std::string& name, const std::string& body) {
    const std::string file = scratch.Write(name, "#!/bin/sh\n" + body);
    // By default permissions() replaces the whole mode, which leaves read, write and execute for
    // the owner; without the execute bit the script could not be started.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

// Records its arguments and directory, reads its input, writes the help file.
const char* const kGoodCompiler =
    "printf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\ncat > input.txt\necho \"compiling $2\"\necho done >&2\n"
    "touch \"${2%.*}.hlp\"\n";

}  // namespace

TEST(HelpCompiler, WithoutAProgramOnlyAWarningIsLogged) {
    CompilerLogRecorder logger;
    LoggerScope scope(logger);
    Tqs_HelpCompiler compiler;
    // An unset program gives false and a warning instead of an exception, and the check comes
    // before the project file matters.
    EXPECT_FALSE(compiler.CompileFile("/nowhere/Help.hpj", false));
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Path to help compiler is empty."});
}

TEST(HelpCompiler, AMissingProgramIsNamed) {
    ScratchDirectory scratch;
    Tqs_HelpCompiler compiler;
    // File only forms the path and nothing is written there, so the program is really absent.
    compiler.SetProgram(scratch.File("hcrtf"));
    try {
        compiler.CompileFile(scratch.Write("Help.hpj", "[OPTIONS]\n"), false);
        FAIL() << "no error";
    } catch (const E_QSHelpCompilerNotFound& e) {
        EXPECT_EQ(std::string(e.what()), "Couldn't find the help compiler at this location: " + scratch.File("hcrtf"));
    }
}

TEST(HelpCompiler, RunsFromAnArgumentVectorInTheProjectDirectory) {
    struct Case {
        bool interactive;
        const char* switches;
    };
    // The interactive flag changes nothing but the switches: -x becomes -xh.
    for (const Case& c : {Case{false, "-x"}, Case{true, "-xh"}}) {
        ScratchDirectory scratch;
        std::filesystem::create_directory(scratch.File("out"));
        // A name a shell would split and expand.
        const std::string project = scratch.Write("out/my help; $(touch x).hpj", "[OPTIONS]\n");
        CompilerLogRecorder logger;
        LoggerScope scope(logger);
        Tqs_HelpCompiler compiler;
        compiler.SetProgram(StandIn(scratch, "hc", kGoodCompiler));
        EXPECT_TRUE(compiler.CompileFile(project, c.interactive));
        // The script prints one argument per line, so exactly two lines prove that the path with
        // its space, semicolon and $() arrived as a single argument.
        EXPECT_EQ(scratch.Read("out/args.txt"), std::string(c.switches) + "\n" + project + "\n");
        EXPECT_EQ(scratch.Read("out/cwd.txt"), scratch.File("out") + "\n");
        // The script's cat ends only at end of input, so the child must get an empty input; one
        // left open would hang the compile.
        EXPECT_EQ(scratch.Read("out/input.txt"), "");
        // The child runs in out, so that is where an expanded $(touch x) would have left its file.
        EXPECT_FALSE(std::filesystem::exists(scratch.File("out/x")));
        // The script sends "done" to standard error, so this shows that both streams end up in the
        // detail log.
        EXPECT_EQ(logger.details, (std::vector<std::string>{"compiling " + project, "done"}));
    }
}

TEST(HelpCompiler, FailsOnAnExitCodeOrAMissingHelpFile) {
    struct Case {
        const char* body;
        const char* helpFile;
        std::vector<std::string> inMessage;
    };
    ScratchDirectory scratch;
    const std::string project = scratch.Write("Help.hpj", "[OPTIONS]\n");
    // A help file of an earlier build does not count, and a failed compile
    // leaves it as it was.
    scratch.Write("Help.hlp", "old");
    // The first script exits with 3, the second exits with 0 but writes nothing, and the third
    // writes Help.hlp although Other.hlp was asked for. An empty helpFile means the project's own
    // name with the extension .hlp, as the second message shows.
    for (const Case& c : {
             Case{"echo 'Error HC1001: no topics'\nexit 3\n", "", {"exit code 3", "Error HC1001: no topics"}},
             Case{"echo ok\n", "", {"did not write the help file " + scratch.File("Help.hlp")}},
             Case{kGoodCompiler, "Other.hlp", {"did not write the help file " + scratch.File("Other.hlp")}},
         }) {
        Tqs_HelpCompiler compiler;
        compiler.SetProgram(StandIn(scratch, "hc", c.body));
        try {
            compiler.CompileFile(project, false, c.helpFile);
            // Unlike FAIL, this doesn't return from the test, so the remaining cases still run.
            ADD_FAILURE() << c.body;
        } catch (const E_QSHelpCompilerFailed& e) {
            for (const std::string& part : c.inMessage)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_EQ(scratch.Read("Help.hlp"), "old") << c.body;
        EXPECT_FALSE(std::filesystem::exists(scratch.File(".Help.hlp.previous")));
    }
}

TEST(HelpCompiler, ANewHelpFileReplacesTheOldOne) {
    ScratchDirectory scratch;
    const std::string project = scratch.Write("Help.hpj", "[OPTIONS]\n");
    scratch.Write("Help.hlp", "old");
    Tqs_HelpCompiler compiler;
    // The shell's ${2%.*} cuts the last extension from the project path, so .../Help.hpj becomes
    // .../Help.hlp.
    compiler.SetProgram(StandIn(scratch, "hc", "echo new > \"${2%.*}.hlp\"\n"));
    EXPECT_TRUE(compiler.CompileFile(project, false));
    EXPECT_EQ(scratch.Read("Help.hlp"), "new\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.File(".Help.hlp.previous")));
}

// A compile killed while the compiler wrote leaves the last good file aside
// and a half-written one in its place: the next compile puts the good one
// back first, so when that compile fails too the good file is still there.
TEST(HelpCompiler, TheLastGoodFileAKilledCompileLeftAsideIsPutBackFirst) {
    ScratchDirectory scratch;
    const std::string project = scratch.Write("Help.hpj", "[OPTIONS]\n");
    scratch.Write("Help.hlp", "half");
    scratch.Write(".Help.hlp.previous", "good");
    Tqs_HelpCompiler compiler;
    // The script appends before it fails, so a result of "half", "more" or a mixture of them would
    // show that the good file was not restored.
    compiler.SetProgram(StandIn(scratch, "hc", "echo more >> \"${2%.*}.hlp\"\nexit 2\n"));
    EXPECT_THROW(compiler.CompileFile(project, false), E_QSHelpCompilerFailed);
    EXPECT_EQ(scratch.Read("Help.hlp"), "good");
    EXPECT_FALSE(std::filesystem::exists(scratch.File(".Help.hlp.previous")));

    // The same leftovers again, now with a compile that succeeds: its output wins over both files
    // and the one set aside goes away.
    scratch.Write("Help.hlp", "half");
    scratch.Write(".Help.hlp.previous", "good");
    compiler.SetProgram(StandIn(scratch, "hc", "echo new > \"${2%.*}.hlp\"\n"));
    EXPECT_TRUE(compiler.CompileFile(project, false));
    EXPECT_EQ(scratch.Read("Help.hlp"), "new\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.File(".Help.hlp.previous")));
}

// Without PATH the check looks where the start of the program will look.
TEST(HelpCompiler, WithoutPathABareNameIsLookedForInTheSystemFolders) {
    ScratchDirectory scratch;
    const std::string project = scratch.Write("Help.hpj", "[OPTIONS]\n");
    const char* saved = std::getenv("PATH");
    // Copied because the pointer from getenv may no longer be valid once the environment is
    // changed.
    const std::string path = saved ? saved : "";
    ::unsetenv("PATH");
    Tqs_HelpCompiler compiler;
    // "true" lies in /usr/bin or /bin; it writes no help file.
    compiler.SetProgram("true");
    // The Failed type, not NotFound, proves that the program was found and started. EXPECT_THROW
    // carries on after a failure, so PATH is set again in either case.
    EXPECT_THROW(compiler.CompileFile(project, false), E_QSHelpCompilerFailed);
    ::setenv("PATH", path.c_str(), 1);
}
