// Finding the RTF file of a WinHelp topic through the help project.

#include "browser/winhelp_topics.h"

#include <fstream>
#include <iterator>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool FileDefinesTopic(const std::string& rtfFile, const std::string& id) {
    std::ifstream in(rtfFile, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& footnote : {"#{\\footnote # " + id + "}", "#{\\footnote " + id + "}"})
        if (text.find(footnote) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string FindRtfFileOfTopic(const std::string& helpProject, const std::string& id) {
    std::ifstream in(helpProject);
    if (!in) return {};
    const std::string folder = ExtractFileDir(helpProject);
    bool inFiles = false;
    for (std::string line; std::getline(in, line);) {
        const std::string entry = Trimmed(line);
        if (entry.empty() || entry[0] == ';') continue;
        if (entry[0] == '[') {
            inFiles = SameText(entry, "[FILES]");
            continue;
        }
        if (!inFiles) continue;
        const std::string file = entry[0] == '/' || folder.empty() ? entry : JoinPath(folder, entry);
        if (FileDefinesTopic(file, id)) return file;
    }
    return {};
}

std::string NoWinHelpViewerText(const std::string& id, const std::string& rtfFile, const std::string& helpProject) {
    if (rtfFile.empty())
        return "There is no WinHelp viewer on this system, and no RTF file of " + ExtractFileName(helpProject) +
               " holds the topic " + id + ".";
    return "There is no WinHelp viewer on this system; the topic " + id + " is in " + rtfFile + ".";
}

}  // namespace vessaro
