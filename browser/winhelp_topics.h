#pragma once
// Where a topic of a WinHelp output is written: there is no WinHelp viewer
// on this system, so a jump can only name the RTF file that holds the topic
// (its "#" footnote), found through the [FILES] of the output's help project.

#include <string>

namespace vessaro {

// The RTF file of helpProject's [FILES] (relative names from the project's
// folder) that defines the topic id; empty when none does or the project
// cannot be read.
std::string FindRtfFileOfTopic(const std::string& helpProject, const std::string& id);

// "There is no WinHelp viewer on this system; the topic <id> is in <rtf>."
// or, without an RTF file, "... and no RTF file of <project name> holds the
// topic <id>."
std::string NoWinHelpViewerText(const std::string& id, const std::string& rtfFile, const std::string& helpProject);

}  // namespace vessaro
