#pragma once
// Opening documents and starting programs. A program is always started from
// an argument vector, never through a shell.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"

namespace vessaro {

// Show-window states, kept for callers; nothing on this platform uses them.
inline constexpr int kSwHide = 0;
inline constexpr int kSwShowNormal = 1;

// What ExecuteShellCommand gives back when the opener started (above 32, as
// callers test).
inline constexpr int kShellExecuteStarted = 42;

// Opens a document or URL with its desktop application: runs the document
// opener ("xdg-open" unless changed) with the file and the parameters split
// by the Windows quoting rules, in directory when it is not blank, without
// waiting for it. A file name that is not a URL must exist. The attempt is a
// logged task; a failure raises "ShellExecute: <file> Params: <parameters>
// failed." followed by the system's message.
int ExecuteShellCommand(const std::string& file, const std::string& parameters, const std::string& directory,
                        int showCommand);
// The program that opens documents; tests point it elsewhere.
void SetDocumentOpener(const std::string& program);
const std::string& DocumentOpener();

// Starts the program (a path, or a name searched in PATH) with exactly these
// arguments, in the current directory, without waiting for it. While a
// starter is set (tests), the starter runs instead with the program's name
// before the arguments. A failed start raises "Unable to start the program
// <program>." and the system's message.
void StartProgram(const std::string& program, const std::vector<std::string>& arguments);
// The program that StartProgram runs in place of the one asked for; empty
// (the default) starts the program itself.
void SetProgramStarter(const std::string& starter);
const std::string& ProgramStarter();

// Starts program with the arguments split from commandLine (an empty program
// takes its name from the first of them), waits for its end and returns its
// exit code (128 + the signal number when a signal ended it); the program
// is tied to the calling thread as StartTiedProgram says. A failed start
// raises "Failed to execute program <program> <commandLine>.  Error Code <n>."
// and the system's message.
int RunProcessAndWait(const std::string& program, const std::string& commandLine, int showWindowState);

// The first regular, executable file named program (a name without '/') in
// the folders of searchPath (':'-separated, an empty entry the current
// folder); a relative folder is taken below currentDirectory when that is
// given. Empty when there is none.
std::string FindInSearchPath(const std::string& program, const std::string& searchPath,
                             const std::string& currentDirectory = {});

// The folders a program named without a '/' is started from: PATH, or the
// system's usual folders when PATH is unset or empty.
std::string ProgramSearchPath();

// What a started program may take of the system, in bytes; 0 leaves the
// limit as the system has it.
struct TProgramLimits {
    // Its address space: an allocation past it fails.
    std::uint64_t addressSpace = 0;
    // The largest file it may write: a write past it ends the program
    // (SIGXFSZ).
    std::uint64_t fileSize = 0;
};

// Starts the program (arguments[0]: a path, or a name searched in PATH) with
// exactly these arguments as a child tied to the calling thread: the system
// kills it (SIGKILL) when that thread ends, so a build that is killed leaves
// no compiler running. input and output, when not -1, become its standard
// input and its standard output and error; directory, when not empty, its
// working directory; it runs under limits. Returns the child's id to wait
// for, or -1 with error set to the reason of a failed start.
pid_t StartTiedProgram(const std::vector<std::string>& arguments, const std::string& directory, int input,
                       int output, int& error, const TProgramLimits& limits = {});

// Always empty: executables carry no version resources on this platform.
std::string GetFileVersionString(const std::string& fileName);

// Clears list and adds one entry per dropped file, built from the parts that
// are asked for as ListFileNamesByMask builds them; returns the number of
// dropped files.
int GetDroppedFileNames(const std::vector<std::string>& droppedFiles, bool withDirectory, bool withName,
                        bool withExtension, TStringList* list);

}  // namespace vessaro
