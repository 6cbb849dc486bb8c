#pragma once
// Running an external compiler of the build: started from an argument
// vector (never a shell) in a working directory, with an empty standard
// input, waited for, its standard output and error captured together.

#include <functional>
#include <string>
#include <vector>

namespace vessaro {

struct TCompilerRun {
    int ExitCode = 0;  // 128 + the signal number when a signal ended it
    std::string Output;
};

// arguments[0] is the program (a path, or a name looked up in PATH). While
// waiting, whileWaiting (when set) is called now and then; an exception from
// it ends the program and is passed on. A program that cannot be started
// raises an error naming it and the system's reason.
TCompilerRun RunCompilerProcess(const std::vector<std::string>& arguments, const std::string& directory,
                                const std::function<void()>& whileWaiting);

}  // namespace vessaro
