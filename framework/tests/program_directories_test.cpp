// Finding the running program's file when /proc is there and when it is not.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "framework/components/program_directories.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace fs = std::filesystem;

// The link is tried first, and the name the program was started by counts only when the link
// cannot be read. A name with a slash is taken from the given folder, while a bare name is also
// looked for in the folders of PATH. Links are followed, so "linked" gives bin/tool. When nothing
// fits, the problem text tells why both ways failed.
TEST(ProgramFile, FoundThroughTheLinkElseThroughTheNameItWasStartedBy) {
    ScratchDirectory scratch;
    // Results are compared as text, so links within the scratch path itself must be resolved
    // beforehand.
    const std::string root = fs::canonical(scratch.Path()).string();
    fs::create_directory(root + "/bin");
    const std::string tool = scratch.Write("bin/tool", "#!/bin/sh\n");
    // The tool needs the execute permission to count as a program. The notes file is not given it
    // here and serves as the file that is refused.
    fs::permissions(tool, fs::perms::owner_all);
    scratch.Write("bin/notes", "text");
    fs::create_symlink(root + "/bin/tool", root + "/exe");
    fs::create_symlink("bin/tool", root + "/linked");
    const std::string program = root + "/bin/tool";
    // Never created, so reading it fails with "No such file or directory", as on a system without
    // /proc.
    const std::string noProc = root + "/proc/self/exe";
    const struct {
        // Each case expects either a file or a problem, with the other left empty.
        std::string link, argumentZero, path, file, problem;
    } cases[] = {
        {root + "/exe", "whatever", "", program, ""},
        {noProc, program, "", program, ""},
        {noProc, "bin/tool", "", program, ""},
        {noProc, "./bin/../bin/tool", "", program, ""},
        {noProc, "linked", "/nowhere:" + root, program, ""},
        {noProc, root + "/linked", "", program, ""},
        {noProc, "tool", "/nowhere::bin", program, ""},
        {noProc, "tool", "/nowhere", "",
         "The program's folder could not be found: " + noProc +
             " cannot be read (No such file or directory), and the program's name tool is found in no folder of "
             "PATH."},
        {noProc, "bin/notes", root + "/bin", "",
         "The program's folder could not be found: " + noProc +
             " cannot be read (No such file or directory), and the program's name bin/notes leads to no program "
             "file (" + root + "/bin/notes: no executable file)."},
        {noProc, "", root + "/bin", "",
         "The program's folder could not be found: " + noProc +
             " cannot be read (No such file or directory), and the program was started without a name."},
    };
    for (const auto& c : cases) {
        // The third argument is the folder that relative names and relative PATH entries start
        // from: "bin/tool" and the PATH entry "bin" both lead to the tool below root.
        const ProgramFileSearch found = FindProgramFile(c.link, c.argumentZero, root, c.path);
        EXPECT_EQ(found.file, c.file) << c.argumentZero;
        EXPECT_EQ(found.problem, c.problem) << c.argumentZero;
    }
}

TEST(ProgramFile, TheRunningProgramIsFound) {
    // Compares with the real link of the test process, so this test needs a system with /proc.
    EXPECT_EQ(ProgramFile(), fs::read_symlink("/proc/self/exe").string());
    // The folder is given with a trailing slash, so a file name can be appended directly.
    EXPECT_EQ(ProgramDirectory(), fs::read_symlink("/proc/self/exe").parent_path().string() + "/");
}
