#pragma once
// Running the HTML Help compiler on a help project (HHP). The author's file
// stays as the build wrote it: the compiler gets a temporary copy beside it
// that names the help file to write and lists the pages relative to the
// project's directory.

#include <string>
#include <vector>

namespace vessaro {

// What compiles when the settings name no compiler (Debian package fp-utils).
inline constexpr const char* kDefaultHTMLHelpCompiler = "chmcmd";

// Compiles project into helpFile with program (a path or a name looked up
// in PATH), started from an argument vector in the project's directory,
// waited for, its output logged. It succeeds only with exit code 0 and a
// non-empty help file; otherwise the empty file is removed and the error
// names the exit code and the output's last lines. A user break while
// waiting ends the compiler and is passed on.
void CompileHTMLHelp(const std::string& program, const std::string& project, const std::string& helpFile);

// The files the copy needs besides itself, removed after the compile.
struct TCompilerProjectCopy {
    std::vector<std::string> TemporaryFiles;
};

// Writes the copy of the project that the compiler reads, making up for
// what the compiler lacks: "Compiled file" set to helpFile and a "Language"
// unless one is set; the [FILES] entries relative to the project's
// directory; each topic of a page split at "New HTML file" objects written
// as a page of its own and listed; unless the project names an index file,
// an index of the pages' "Keyword" objects; and for the [MAP] one header of
// the defines whose name has a page, each given an [ALIAS] (the user is
// warned once with the number left out).
TCompilerProjectCopy WriteCompilerProjectCopy(const std::string& project, const std::string& copy,
                                              const std::string& helpFile);

}  // namespace vessaro
