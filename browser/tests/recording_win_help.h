#pragma once
// A WinHelp target for the browser's tests: it records every call, the
// opening of the help file as "force <file>", a macro as its text.

#include <string>
#include <vector>

#include "foundation/host/help_displayer.h"

namespace vessaro::browser_tests {

class RecordingWinHelp final : public IqsWinHelpTarget {
public:
    bool WinHelp(std::uintptr_t, const std::string& helpFile, std::uint16_t command, std::uintptr_t,
                 const std::string& macro) override {
        calls.push_back(command == kHelpForceFile ? "force " + helpFile : macro);
        return true;
    }
    // The calls without the openings of the file.
    std::vector<std::string> Macros() const {
        std::vector<std::string> macros;
        for (const std::string& call : calls)
            if (call.rfind("force ", 0) != 0) macros.push_back(call);
        return macros;
    }
    std::vector<std::string> calls;
};

// Installs a target for the life of the scope.
class ScopedWinHelpTarget {
public:
    explicit ScopedWinHelpTarget(IqsWinHelpTarget& target) { SetWinHelpTarget(&target); }
    ~ScopedWinHelpTarget() { SetWinHelpTarget(nullptr); }
    ScopedWinHelpTarget(const ScopedWinHelpTarget&) = delete;
    ScopedWinHelpTarget& operator=(const ScopedWinHelpTarget&) = delete;
};

}  // namespace vessaro::browser_tests
