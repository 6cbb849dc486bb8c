// Finding the RTF file of a WinHelp topic through the help project.

#include "browser/winhelp_topics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/owned_descriptor.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/regular_file.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

// Finds the RTF file that defines a help topic and words the answer for the user. The project is
// read whole into memory, then each [FILES] entry is resolved, checked against the permitted
// folders and scanned in chunks until one holds the footnote. The helpers that open and read
// return an empty string for success and a reason otherwise. A reason about the project ends the
// search; one about an entry is noted and the next entry is tried.
std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Dropping "\r" matters because getline leaves it on lines ending in CR LF. For " a.rtf\r" the
// first kept index is 1 and the last 5, giving 5 characters; a blank line gives an empty string.
std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Opens a regular file of at most limit bytes; the reason when it is not one.
std::string OpenBounded(const std::string& name, std::uint64_t limit, int& fd) {
    const RegularFileOpening opening = OpenRegularFile(name, O_RDONLY);
    if (!opening) return opening.Problem();
    struct stat status {};
    if (::fstat(opening.fd, &status) != 0 || static_cast<std::uint64_t>(status.st_size) > limit) {
        ::close(opening.fd);
        return "it is larger than " + Megabytes(limit);
    }
    // Set only on success; the caller then owns the descriptor, and both callers wrap it in an
    // OwnedDescriptor.
    fd = opening.fd;
    return {};
}

// Reads chunks of the open file, at most limit bytes in all, handing each
// to take until it answers true; the reason when reading fails.
template <class Take>
std::string ReadChunks(int fd, std::uint64_t limit, Take&& take) {
    char buffer[1 << 16];
    std::uint64_t read = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) return {};
        read += static_cast<std::uint64_t>(got);
        // A file that grows while it is read is read no further.
        if (read > limit) return "it is larger than " + Megabytes(limit);
        // The view points into buffer, which the next read overwrites, so take must copy what it
        // wants to keep. Stopping early counts as success.
        if (take(std::string_view(buffer, static_cast<size_t>(got)))) return {};
    }
}

// Whether the RTF file holds the topic's "#" footnote, read in chunks with
// the end of the one before kept, so a footnote across two chunks is seen.
bool FileDefinesTopic(int fd, const std::string& id, std::string& problem) {
    // Both spellings end in the closing brace, so the id "Foo" does not match a footnote for
    // "FooBar".
    const std::string footnotes[] = {"#{\\footnote # " + id + "}", "#{\\footnote " + id + "}"};
    // One less than the longer spelling, the most of a footnote that can stand before a chunk
    // border. For "Foo" the spellings have 18 and 16 characters, so 17 are kept.
    const size_t keep = footnotes[0].size() - 1;
    std::string window;
    bool found = false;
    problem = ReadChunks(fd, kMaxTopicRtfFileSize, [&](std::string_view chunk) {
        window.append(chunk);
        for (const std::string& footnote : footnotes)
            if (window.find(footnote) != std::string::npos) return found = true;
        // Trimmed only after the search, which keeps the window to one chunk plus the kept tail
        // however large the file is.
        if (window.size() > keep) window.erase(0, window.size() - keep);
        return false;
    });
    return found && problem.empty();
}

// The folders whose files the project's entries may name: its own, and its
// parent when that is a project's folder.
std::vector<std::string> ReadableFolders(const std::string& projectFolder) {
    std::vector<std::string> folders{projectFolder};
    const std::string parent = ExtractFileDir(projectFolder);
    std::error_code error;
    // At the root of the file system there is no separate parent to add.
    if (parent.empty() || parent == projectFolder) return folders;
    // With the error code, a parent that cannot be listed does not throw; it is just not added.
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error))
        if (SameText(it->path().extension().string(), ".Q4RProject") && it->is_regular_file(error)) {
            folders.push_back(parent);
            break;
        }
    return folders;
}

}  // namespace

TRtfFileOfTopic FindRtfFileOfTopic(const std::string& helpProject, const std::string& id) {
    TRtfFileOfTopic result;
    int projectFd = -1;
    if (std::string problem = OpenBounded(helpProject, kMaxHelpProjectSize, projectFd); !problem.empty()) {
        result.problem = problem;
        return result;
    }
    std::string text;
    {
        // The inner block closes the project before any RTF file is opened.
        const OwnedDescriptor project(projectFd);
        result.problem = ReadChunks(project.Get(), kMaxHelpProjectSize, [&](std::string_view chunk) {
            text.append(chunk);
            return false;
        });
    }
    if (!result.problem.empty()) return result;

    std::error_code error;
    // A bare file name has no folder part, so the current folder stands in. Normalising matters
    // for the parent: "/a/out/../help" becomes "/a/help", whose parent is "/a" and not
    // "/a/out/..".
    const std::string folder = fs::absolute(ExtractFileDir(helpProject).empty() ? "." : ExtractFileDir(helpProject),
                                            error)
                                   .lexically_normal()
                                   .string();
    const std::vector<std::string> folders = ReadableFolders(folder);
    std::istringstream lines(text);
    bool inFiles = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string entry = Trimmed(line);
        if (entry.empty() || entry[0] == ';') continue;
        if (entry[0] == '[') {
            // Any other section header switches collecting off again.
            inFiles = SameText(entry, "[FILES]");
            continue;
        }
        if (!inFiles) continue;
        std::string file = ExpandFileNameRelativeTo(folder, entry);
        // When no file is found, the expanded name stays, and opening it supplies the reason to
        // report.
        if (const std::string onDisk = FindFileIgnoringCase(file); !onDisk.empty()) file = onDisk;
        // Checked after the lookup on disk, so the name tested is the one that is opened.
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const std::string& root) { return PathLiesInside(file, root); })) {
            result.notRead.push_back(entry + " (it lies outside the output's folder)");
            continue;
        }
        int fd = -1;
        std::string problem = OpenBounded(file, kMaxTopicRtfFileSize, fd);
        if (problem.empty()) {
            const OwnedDescriptor rtf(fd);
            if (FileDefinesTopic(rtf.Get(), id, problem)) {
                result.file = file;
                return result;
            }
        }
        // An empty problem here means the file was read through without finding the topic, which
        // is not worth reporting.
        if (!problem.empty()) result.notRead.push_back(entry + " (" + problem + ")");
    }
    return result;
}

// A found file wins over any notes about unread entries, and a project problem is told before the
// general "no RTF file" answer.
std::string NoWinHelpViewerText(const std::string& id, const TRtfFileOfTopic& found, const std::string& helpProject) {
    if (!found.file.empty()) return "There is no WinHelp viewer on this system; the topic " + id + " is in " + found.file + ".";
    // The reason may bring its own full stop, so one is added only when missing.
    if (!found.problem.empty())
        return "There is no WinHelp viewer on this system, and " + ExtractFileName(helpProject) +
               " could not be read: " + found.problem + (found.problem.back() == '.' ? "" : ".");
    std::string text = "There is no WinHelp viewer on this system, and no RTF file of " + ExtractFileName(helpProject) +
                       " holds the topic " + id + ".";
    if (!found.notRead.empty()) {
        text += " Not read:";
        // Two entries come out as " Not read: a.rtf (why); b.rtf (why)."
        for (size_t i = 0; i < found.notRead.size(); ++i) text += (i == 0 ? " " : "; ") + found.notRead[i];
        text += ".";
    }
    return text;
}

}  // namespace vessaro
