// Help jumps to the pages of an HTML output beside the database.

#include "browser/help_pages.h"

#include <filesystem>
#include <system_error>

#include "browser/help_file_pages.h"
#include "browser/winhelp_topics.h"
#include "foundation/base/ansi_text.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/processes.h"
#include "foundation/host/dialogs.h"
#include "framework/components/program_directories.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

// The regular file of the folder whose name is name ignoring case and that
// lies inside root; the exact name wins over others. Empty when there is
// none.
std::string FileInFolder(const std::string& folder, const std::string& name, const std::string& root) {
    // The error_code overloads turn a missing or unreadable folder into "not found" instead of an
    // exception.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return {};
    std::string found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // is_regular_file follows symbolic links, so a link to a file passes here; whether it
        // stays inside root is the next line's question.
        if (!SameText(entry, name) || !fs::is_regular_file(it->path(), error)) continue;
        if (!PathLiesInside(it->path().string(), root)) continue;
        if (entry == name) return it->path().string();
        // Only remembered, because the exact name may still follow: looking for "A.htm", an
        // "a.htm" met first must not win. Among several inexact matches the first in directory
        // order is taken, and that order is not specified.
        if (found.empty()) found = it->path().string();
    }
    return found;
}

}  // namespace

// Cuts the second argument out by position. In JumpID(">main","IDH_X"), 23 characters long, the
// first argument closes at 13, so the id starts at 16 and ends before 21.
std::string TopicOfJumpMacro(const std::string& macro) {
    static const std::string kHead = "JumpID(\"";
    static const std::string kTail = "\")";
    if (macro.size() < kHead.size() + kTail.size() || macro.compare(0, kHead.size(), kHead) != 0 ||
        macro.compare(macro.size() - kTail.size(), kTail.size(), kTail) != 0)
        return {};
    const size_t close = macro.find('"', kHead.size());
    if (close == std::string::npos || macro.compare(close, 3, "\",\"") != 0) return {};
    const size_t start = close + 3;
    const size_t end = macro.size() - kTail.size();
    // The closing quote may be the same one that ended the separator: JumpID("",") passes the
    // checks above with start 11 and end 10. Without the comparison the length would wrap around
    // and the rest of the macro be returned.
    return end > start ? macro.substr(start, end - start) : std::string();
}

bool IsSafeTopicId(const std::string& id) {
    // The explicit length 3 brings the NUL into the set; a plain literal would end before it. Two
    // dots are refused anywhere, so "a..b" fails too.
    return !id.empty() && id.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           id.find("..") == std::string::npos;
}

std::string FindHelpPage(const std::string& databaseFile, const std::string& id) {
    if (!IsSafeTopicId(id)) return {};
    std::string folder = ExtractFileDir(databaseFile);
    // A database given by its bare name lies in the current folder.
    if (folder.empty()) folder = ".";
    const std::string page = id + ".htm";
    // The root is the database's folder in both searches, so a page found through html must still
    // lie inside that folder.
    std::string found = FileInFolder(JoinPath(folder, "html"), page, folder);
    if (found.empty()) found = FileInFolder(folder, page, folder);
    return found;
}

std::string NoHelpPageText(const std::string& id, const std::string& databaseFile) {
    return "There is no help page for " + id + " beside " + ExtractFileName(databaseFile) +
           ". Build a plain HTML output of the project to jump to its topics.";
}

THelpTopicPlace PlaceHelpTopic(const std::string& databaseFile, const std::string& id, const std::string& pageCache,
                               const THelpFileReaderLimits& limits, IHelpFileReaderWait* wait) {
    // Checked before the id becomes part of a file name; an unsafe id gets the same answer as a
    // topic without a page.
    if (!IsSafeTopicId(id)) return {{}, NoHelpPageText(id, databaseFile)};
    if (std::string page = FindHelpPage(databaseFile, id); !page.empty()) return {page, {}};
    std::string folder = ExtractFileDir(databaseFile);
    if (folder.empty()) folder = ".";
    // Only the file name is passed on, since FileInFolder compares it with single directory
    // entries.
    const std::string helpFile = FileInFolder(folder, ExtractFileName(ChangeFileExt(databaseFile, ".chm")), folder);
    if (!helpFile.empty()) {
        const THelpFilePages pages = UnpackHelpFilePages(helpFile, pageCache, limits, wait);
        // Page and problem both empty is the sign of a cancelled read, on which WinHelp stays
        // silent.
        if (pages.cancelled) return {};
        const std::string page = id + ".htm";
        if (!pages.problem.empty())
            return {{}, "The page " + page + " could not be read out of " + ExtractFileName(helpFile) + ": " +
                            pages.problem + "."};
        // The same search as beside the database, html first, but now confined to the unpacked
        // folder.
        std::string found = FileInFolder(JoinPath(pages.folder, "html"), page, pages.folder);
        if (found.empty()) found = FileInFolder(pages.folder, page, pages.folder);
        // Once a help file exists the search ends with it; the help project is not consulted, even
        // if the page is missing.
        if (found.empty())
            return {{}, "The help file " + ExtractFileName(helpFile) + " holds no page for the topic " + id + "."};
        return {found, {}};
    }
    const std::string project = FileInFolder(folder, ExtractFileName(ChangeFileExt(databaseFile, ".hpj")), folder);
    if (!project.empty()) return {{}, NoWinHelpViewerText(id, FindRtfFileOfTopic(project, id), project)};
    return {{}, NoHelpPageText(id, databaseFile)};
}

std::string HelpPageCache() { return JoinPath(UserCacheDirectory(), "help-pages"); }

bool TBrowserHelpPageTarget::WinHelp(std::uintptr_t, const std::string& helpFile, std::uint16_t command,
                                     std::uintptr_t, const std::string& macro) {
    // Other commands, such as opening the file, do nothing but count as handled.
    if (command != kHelpCommand) return true;
    // Either name will do for finding files: only its folder and its name without extension are
    // used, so Lib.HLP leads to Lib.chm just as the database would.
    const std::string database = databaseFile_.empty() ? helpFile : databaseFile_;
    const std::string id = TopicOfJumpMacro(macro);
    const THelpTopicPlace place =
        PlaceHelpTopic(database, id, pageCache_.empty() ? HelpPageCache() : pageCache_, limits_, wait_);
    if (place.page.empty()) {
        // Nothing to say when the user stopped it.
        if (!place.problem.empty()) ShowInformation(place.problem);
        return false;
    }
    if (opener_)
        opener_(place.page);
    else
        ExecuteShellCommand(place.page, "", ExtractFileDir(place.page), kSwShowNormal);
    // Says that a page was found and handed over, not that it was displayed.
    return true;
}

}  // namespace vessaro
