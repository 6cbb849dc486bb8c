#pragma once
// Showing topics of a compiled help file. There is no WinHelp viewer on this
// platform: the calls go to a help target, which by default only logs the
// request and reports success. A viewer installs a target of its own.

#include <cstdint>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

// WinHelp commands.
inline constexpr std::uint16_t kHelpContext = 0x0001;
inline constexpr std::uint16_t kHelpQuit = 0x0002;
inline constexpr std::uint16_t kHelpContents = 0x0003;
inline constexpr std::uint16_t kHelpForceFile = 0x0009;
inline constexpr std::uint16_t kHelpFinder = 0x000B;
inline constexpr std::uint16_t kHelpKey = 0x0101;
inline constexpr std::uint16_t kHelpCommand = 0x0102;

class IqsWinHelpTarget {
public:
    virtual ~IqsWinHelpTarget() = default;
    // One WinHelp call: macro is the text for kHelpCommand, data the number
    // other commands take. True when the call succeeded.
    virtual bool WinHelp(std::uintptr_t ownerWindow, const std::string& helpFile, std::uint16_t command,
                         std::uintptr_t data, const std::string& macro) = 0;
};

// The current target; the logging one until another is installed.
IqsWinHelpTarget& WinHelpTarget();
// Installs a target (not owned); nullptr puts the logging one back.
void SetWinHelpTarget(IqsWinHelpTarget* target);

class TL1SimpleHelpDisplayer : public TObject {
public:
    void SetHelpFile(std::uintptr_t ownerWindow, const std::string& helpFile);
    const std::string& HelpFile() const { return helpFile_; }
    std::uintptr_t OwnerWindow() const { return ownerWindow_; }
    // The secondary window topics are shown in; empty for the default one.
    const std::string& WindowName() const { return windowName_; }
    void SetWindowName(const std::string& name) { windowName_ = name; }

    bool WinHelpCommand(std::uint16_t command, std::uintptr_t data);
    // Opens the help file, then runs JumpID("","<topic>") (cut at 255
    // characters) in the default window, or ShowTopicInWindow when a window
    // name is set.
    bool ShowTopic(const std::string& topicId);
    // Opens the help file, then runs JumpID(">window","<topic>").
    bool ShowTopicInWindow(const std::string& topicId, const std::string& windowName);

private:
    bool RunMacro(const std::string& macro);

    std::string helpFile_;
    std::uintptr_t ownerWindow_ = 0;
    std::string windowName_ = "main";
};

TL1SimpleHelpDisplayer& SimpleHelpDisplayer();

// The application's help file, used by ShowHelpKeyword.
const std::string& ApplicationHelpFile();
void SetApplicationHelpFile(const std::string& helpFile);
// Runs a WinHelp macro (such as KL("keyword")) on the application's help
// file, opening the file first when forceFile is set.
bool ShowHelpKeyword(const std::string& macro, bool forceFile);

}  // namespace vessaro
