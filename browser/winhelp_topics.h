#pragma once
// Where a topic of a WinHelp output is written: there is no WinHelp viewer
// on this system, so a jump can only name the RTF file that holds the topic
// (its "#" footnote), found through the [FILES] of the output's help project.
// The project may come with a downloaded output: only regular files inside
// the output's folder (or its project's) are read, streamed, up to a size.

#include <cstdint>
#include <string>
#include <vector>

namespace vessaro {

// The largest help project and RTF file read.
inline constexpr std::uint64_t kMaxHelpProjectSize = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kMaxTopicRtfFileSize = std::uint64_t{256} << 20;

// What the search for a topic's RTF file found.
struct TRtfFileOfTopic {
    // The RTF file that defines the topic; empty when none does.
    std::string file;
    // Why the help project could not be read; empty when it was.
    std::string problem;
    // "<entry> (<why>)" for each [FILES] entry that was not read.
    std::vector<std::string> notRead;
};

// The RTF file of helpProject's [FILES] (names relative to the project's
// folder, either separator, letter case as on Windows) that defines the
// topic id. An entry is read only when it is a regular file of at most
// kMaxTopicRtfFileSize bytes inside the project's folder (the output's), or
// inside its parent folder when that holds a project file (.Q4RProject).
TRtfFileOfTopic FindRtfFileOfTopic(const std::string& helpProject, const std::string& id);

// "There is no WinHelp viewer on this system; the topic <id> is in <rtf>."
// or, without an RTF file, "... and no RTF file of <project name> holds the
// topic <id>." followed by " Not read: <entries>." when some were not read,
// or "... and <project name> could not be read: <why>."
std::string NoWinHelpViewerText(const std::string& id, const TRtfFileOfTopic& found, const std::string& helpProject);

}  // namespace vessaro
