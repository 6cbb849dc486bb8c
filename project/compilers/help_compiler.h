#pragma once
// The runner of the WinHelp compiler. No such compiler exists for Linux: the
// program is whatever the user names in the settings (a wrapper of their
// choice). It is started from an argument vector in the help project's
// directory, waited for, its output logged, and judged by its exit code and
// by the help file it was to write.

#include <string>

#include "foundation/base/errors.h"

namespace vessaro {

class IQ4XStatusReporter;

// The configured compiler program is not there.
class E_QSHelpCompilerNotFound : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

// The compiler ran but failed: an exit code other than 0, or no help file.
class E_QSHelpCompilerFailed : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

class Tqs_HelpCompiler {
public:
    // The compiler program itself (a path or a name found in PATH); empty
    // when none is set.
    const std::string& GetProgram() const { return program_; }
    void SetProgram(const std::string& program) { program_ = program; }

    // Compiles the help project file with the switches "-x", "-xh" when
    // interactive. helpFile is the file the compiler is to write (empty: the
    // project's name with ".hlp"; a relative name lies beside the project);
    // a stale one is removed first. Without a
    // program the user warning "Path to help compiler is empty." is logged
    // and false returned; a missing program raises E_QSHelpCompilerNotFound,
    // a failed run E_QSHelpCompilerFailed with its exit code and last output
    // lines. A user break while waiting ends the compiler and is passed on.
    // While it runs, the reporter (when given) shows that it runs.
    bool CompileFile(const std::string& fileName, bool interactive, const std::string& helpFile = {},
                     IQ4XStatusReporter* reporter = nullptr);

private:
    std::string program_;
};

// The one runner of the program.
Tqs_HelpCompiler& HelpCompiler();

}  // namespace vessaro
