/*
 * Turns help requests into WinHelp calls on the current target, which is the installed one or else
 * a logging stand-by. The displayer sends its own owner window and help file, while
 * ShowHelpKeyword sends the application's help file and no owner. Topics are opened by two calls
 * in order: one to force the file open, then a JumpID macro.
 */
#include "foundation/host/help_displayer.h"

#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

class LoggingWinHelpTarget final : public IqsWinHelpTarget {
public:
    bool WinHelp(std::uintptr_t, const std::string& helpFile, std::uint16_t command, std::uintptr_t data,
                 const std::string& macro) override {
        Logger().LogHint("WinHelp (no viewer on this platform): file " + helpFile + ", command " +
                         std::to_string(command) +
                         (command == kHelpCommand ? ", macro " + macro : ", data " + std::to_string(data)));
        // Reports success so that callers carry on as if help had been shown.
        return true;
    }
};

IqsWinHelpTarget*& InstalledTarget() {
    static IqsWinHelpTarget* target = nullptr;
    return target;
}

std::string& ApplicationHelpFileVariable() {
    static std::string helpFile;
    return helpFile;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The macro buffer holds 255 characters.
constexpr size_t kMacroBufferLength = 255;

}  // namespace

IqsWinHelpTarget& WinHelpTarget() {
    static LoggingWinHelpTarget loggingTarget;
    // Looked up on every call, so a newly installed target takes effect at once. The installer
    // must keep it alive until it is replaced.
    IqsWinHelpTarget* target = InstalledTarget();
    return target ? *target : loggingTarget;
}

void SetWinHelpTarget(IqsWinHelpTarget* target) { InstalledTarget() = target; }

void TL1SimpleHelpDisplayer::SetHelpFile(std::uintptr_t ownerWindow, const std::string& helpFile) {
    ownerWindow_ = ownerWindow;
    helpFile_ = helpFile;
}

bool TL1SimpleHelpDisplayer::WinHelpCommand(std::uint16_t command, std::uintptr_t data) {
    return WinHelpTarget().WinHelp(ownerWindow_, helpFile_, command, data, {});
}

bool TL1SimpleHelpDisplayer::RunMacro(const std::string& macro) {
    return WinHelpTarget().WinHelp(ownerWindow_, helpFile_, kHelpCommand, 0, macro);
}

bool TL1SimpleHelpDisplayer::ShowTopic(const std::string& topicId) {
    // The window name starts as "main", so this branch is taken until SetWindowName is given an
    // empty name.
    if (!windowName_.empty()) return ShowTopicInWindow(topicId, windowName_);
    WinHelpCommand(kHelpForceFile, 0);
    // The limit covers the whole macro: its fixed parts take 13 characters, so a topic of up to
    // 242 fits uncut.
    return RunMacro(("JumpID(" + Quoted("") + "," + Quoted(topicId) + ")").substr(0, kMacroBufferLength));
}

bool TL1SimpleHelpDisplayer::ShowTopicInWindow(const std::string& topicId, const std::string& windowName) {
    // Goes first so that the jump runs in the right file; its result is ignored, and the macro's
    // result is what the caller gets.
    WinHelpCommand(kHelpForceFile, 0);
    return RunMacro("JumpID(" + Quoted(">" + windowName) + "," + Quoted(topicId) + ")");
}

TL1SimpleHelpDisplayer& SimpleHelpDisplayer() {
    static TL1SimpleHelpDisplayer displayer;
    return displayer;
}

const std::string& ApplicationHelpFile() { return ApplicationHelpFileVariable(); }

void SetApplicationHelpFile(const std::string& helpFile) { ApplicationHelpFileVariable() = helpFile; }

bool ShowHelpKeyword(const std::string& macro, bool forceFile) {
    // Fetched once, so both calls below reach the same target.
    IqsWinHelpTarget& target = WinHelpTarget();
    if (forceFile) target.WinHelp(0, ApplicationHelpFile(), kHelpForceFile, 0, {});
    return target.WinHelp(0, ApplicationHelpFile(), kHelpCommand, 0, macro);
}

}  // namespace vessaro
