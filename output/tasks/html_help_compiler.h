#pragma once
// Running the HTML Help compiler on a help project (HHP). The author's file
// and directory stay as the build wrote them: the compiler reads an input
// directory of its own beside the project (html_help_input.h), made afresh
// and removed after the compile.

#include <string>

namespace vessaro {

class IQ4XStatusReporter;

// What compiles when the settings name no compiler (Debian package fp-utils).
inline constexpr const char* kDefaultHTMLHelpCompiler = "chmcmd";
// In the output's cache folder.
inline constexpr const char* kHTMLHelpCompileInput = "HelpCompileInput";
inline constexpr const char* kHTMLHelpCompileStamp = "HelpCompile.txt";

// Compiles project into helpFile with program (a path or a name looked up
// in PATH), started from an argument vector in its input directory,
// waited for, its output logged. Temporary files that killed writers left in
// the project's directory and an input directory left by a killed compile
// are removed first. It succeeds only with exit code 0 and a
// non-empty help file, which then replaces helpFile once its directory names
// the chunk its listing starts at (chm_listing_start.h); otherwise helpFile is
// left as it was and the error names the exit code and the output's last
// lines. A user break while waiting ends the compiler and is passed on,
// helpFile again untouched. The help file and everything
// the project names lie inside folder (the project's folder), else an
// Exception names what does not, before a file is removed or read.
// With a cacheFolder (the output's), the input directory is kept there
// (kHTMLHelpCompileInput) from one compile to the next, its files rewritten
// only where they changed, and a help file that the last compile made from
// the same input is left as it is, the compiler not run (the stamp
// kHTMLHelpCompileStamp, html_help_compile_stamp.h). While the compiler
// runs, the reporter (when given) shows that it runs (compile_wait_report.h).
void CompileHTMLHelp(const std::string& program, const std::string& project, const std::string& helpFile,
                     const std::string& folder, const std::string& cacheFolder = {},
                     IQ4XStatusReporter* reporter = nullptr);

}  // namespace vessaro
