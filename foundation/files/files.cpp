/*
 * Loads and saves text, makes folders, lists directories by mask and copies files. The listing
 * functions and CopyFilesByMask get their names from EntryNames, which filters and sorts them. A
 * copy runs through CopyFileEx, which checks the write boundary and makes the target's folder, to
 * CopyReplacing, which fills a ReplacementFile and commits it. Failures inside a copy travel as
 * SystemError until CopyFileEx turns them into an Exception naming both files.
 */
#include "foundation/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/regular_file.h"
#include "foundation/files/write_boundary.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

// A failed system call, by its errno; or a file refused, by the reason.
struct SystemError {
    int code;
    std::string reason = {};
    std::string Text() const { return reason.empty() ? std::string(std::strerror(code)) : reason; }
};

// The errno is copied into the exception at once, so the close calls made on the way out cannot
// change the reason reported.
[[noreturn]] void ThrowErrno() { throw SystemError{errno}; }

std::string HexCode(int code) {
    char buffer[16];
    // Eight digits at least, in capitals: code 2 gives "00000002".
    std::snprintf(buffer, sizeof buffer, "%.8X", static_cast<unsigned>(code));
    return buffer;
}

// Whether the two open files hold the same bytes (read from the start; a
// read that fails counts as a difference).
bool SameContent(int a, int b) {
    char left[65536], right[65536];
    for (off_t at = 0;;) {
        // pread leaves the descriptor's own position alone. CopyReplacing relies on this: after
        // the comparison it reads the same source descriptor from the start.
        const ssize_t n = ::pread(a, left, sizeof left, at);
        if (n < 0) return false;
        ssize_t m = 0;
        // A read may give fewer bytes than asked for, so b is read until it has matched the n
        // bytes of a. Getting none before that means b is shorter.
        while (m < n) {
            const ssize_t got = ::pread(b, right + m, static_cast<size_t>(n - m), at + m);
            if (got <= 0) return false;
            m += got;
        }
        if (n == 0) {
            char extra;
            // The first file has ended; the second is equal only if it has no byte left at this
            // place either.
            return ::pread(b, &extra, 1, at) == 0;
        }
        if (std::memcmp(left, right, static_cast<size_t>(n)) != 0) return false;
        at += n;
    }
}

// Whether the target is already a copy of the open source: a regular file
// with its size, mode, time and bytes.
bool AlreadyCopied(int in, const struct stat& source, const std::string& target) {
    struct stat current {};
    // The cheap checks come first, and bytes are read only when size, mode and time agree. lstat
    // does not follow a link, so a link in the target's place is never taken for the copy.
    if (::lstat(target.c_str(), &current) != 0 || !S_ISREG(current.st_mode) || current.st_size != source.st_size ||
        (current.st_mode & 07777) != (source.st_mode & 07777) || current.st_mtim.tv_sec != source.st_mtim.tv_sec ||
        current.st_mtim.tv_nsec != source.st_mtim.tv_nsec)
        return false;
    // The entry may have changed since lstat, so the opening again insists on a regular file that
    // is no link. If it fails, the answer is no and the file is copied in the ordinary way.
    const int out = OpenRegularFile(target, O_RDONLY | O_NOFOLLOW).fd;
    if (out < 0) return false;
    const bool same = SameContent(in, out);
    ::close(out);
    return same;
}

// Copies the bytes, mode and times of source through a replacement file. A
// target that is that copy already is left as it is (a rebuild copies its
// images again).
void CopyReplacing(const std::string& source, const std::string& target, bool failIfExists) {
    NoteBuildFile(BuildFileUse::Read, source);
    NoteBuildFile(BuildFileUse::Written, target);
    // As in ReplaceFile: a look-up kept between the note and the copy is
    // dropped once the copy is on the disk, or has failed.
    struct NotedAgain {
        const std::string& target;
        // Runs on each way out, by return or by exception, and after the ReplacementFile of the
        // inner block is gone.
        ~NotedAgain() { DirectoryListingCache::NoteWritten(target); }
    } notedAgain{target};
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0) ThrowErrno();
    if (S_ISDIR(st.st_mode)) throw SystemError{EISDIR};
    struct stat existing {};
    // lstat finds the entry itself, so even a link that leads nowhere counts as an existing
    // target.
    if (failIfExists && ::lstat(target.c_str(), &existing) == 0) throw SystemError{EEXIST};
    const RegularFileOpening opening = OpenRegularFile(source, O_RDONLY);
    if (!opening) throw SystemError{opening.error, opening.Problem()};
    const int in = opening.fd;
    if (AlreadyCopied(in, st, target)) {
        ::close(in);
        return;
    }
    try {
        ReplacementFile out(target);
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                ThrowErrno();
            }
            out.Write(std::string_view(buffer, static_cast<size_t>(n)));
        }
        out.SetMode(st.st_mode & 07777);
        // The times are set after the last write, since writing moves the modification time. They
        // must equal the source's for AlreadyCopied to recognise the copy next time.
        out.SetTimes(st.st_atim, st.st_mtim);
        out.Commit();
    } catch (const std::system_error& e) {
        ::close(in);
        // ReplacementFile reports its failures as std::system_error; they become SystemError here,
        // the one type CopyFileEx translates. A failed read throws SystemError already and passes
        // through the handler below.
        throw SystemError{e.code().value()};
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
}

// Names in the directory that match the mask and the filter, in byte order.
template <class Filter>
std::vector<std::string> EntryNames(std::string_view directory, std::string_view mask, Filter filter) {
    std::vector<std::string> names;
    NoteBuildFile(BuildFileUse::Listed, directory.empty() ? std::string_view(".") : directory);
    std::error_code ec;
    fs::directory_iterator it(directory.empty() ? std::string(".") : NativePath(directory), ec);
    // A directory that cannot be opened gives no names and raises nothing; an error on the way
    // ends the loop with the names found so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (MatchesFileMask(name, mask) && filter(*it)) names.push_back(std::move(name));
    }
    // The system hands out entries in no fixed order; sorting makes listings and copies run the
    // same way each time.
    std::sort(names.begin(), names.end());
    return names;
}

bool AnyEntry(const fs::directory_entry&) { return true; }

bool IsDirectoryEntry(const fs::directory_entry& entry) {
    std::error_code ec;
    // A link to a directory counts as a directory, and an entry that cannot be examined does not.
    return entry.is_directory(ec);
}

const char* const kCreateDirectory = "L1CreateDirectoryIfNotExists";
const char* const kUnit = "L1String";

}  // namespace

void SaveStringToFile(std::string_view text, std::string_view fileName) {
    // An empty text writes nothing: an existing file keeps its contents, and a missing one is not
    // made.
    if (text.empty()) return;
    WriteFileAtomically(std::string(fileName), text);
}

// Gives the text with each line end as "\r\n", whichever kind the file uses, and one added after
// an unfinished last line: "a\nb\rc" becomes "a\r\nb\r\nc\r\n". An empty file stays empty.
std::string LoadStringFromFile(std::string_view fileName) {
    const std::string data = ReadFileBytes(fileName);
    std::string result;
    // Room for one more byte in every 32 and for a last line end. This is only a guess that saves
    // regrowing; a text of shorter lines still fits, as the string grows.
    result.reserve(data.size() + data.size() / 32 + 2);
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            // The '\n' of a pair is skipped, or "\r\n" would come out as two line ends.
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
            result += "\r\n";
        } else {
            result += c;
        }
    }
    if (!data.empty() && data.back() != '\r' && data.back() != '\n') result += "\r\n";
    return result;
}

// Makes the missing parents first, by calling itself on the parent until it meets a folder that
// exists, then the folder itself. The boundary is checked before the disk is looked at or the user
// asked. A blank name does nothing, which is what CreateDirectoryForFile passes for a file name
// without a directory.
void L1CreateDirectoryIfNotExists(std::string_view directory, bool ask, std::string_view reason) {
    if (IsEmptyTrimmed(directory)) return;
    CheckFolderInsideWriteBoundary(directory);
    if (IsDirectory(directory)) return;
    // A relative name counts from the current directory; made absolute, its
    // parents end at the root like any other's.
    if (NativePath(directory).front() != '/') {
        L1CreateDirectoryIfNotExists(ExpandFileNameRelativeTo(".", directory), ask, reason);
        return;
    }
    const std::string d = RemoveTrailingBackslash(directory);
    if (ask) {
        std::string question = "Do you want to create the directory:\r\n" + d + "?";
        if (!reason.empty()) question += "\r\n\r\n" + std::string(reason);
        // No and Cancel have the same effect: only Yes goes on.
        if (UIHost().MessageBox(DialogKind::Confirmation, question, DialogButtons::YesNoCancel) !=
            DialogResult::Yes)
            AbortSilently();
    }
    if (directory.size() < 4)
        RaiseUnknownError(kCreateDirectory, "Can't create directory with name: " + std::string(directory) + ".");
    // The parent of "/x" is the root, which exists and ends the recursion.
    const size_t sep = d.find_last_of("\\/");
    const std::string parent = sep == std::string::npos ? d : d.substr(0, sep == 0 ? 1 : sep);
    // A path that is its own parent would make the call below repeat without end.
    if (parent == d) RaiseUnknownError(kCreateDirectory, "prePath=i_path (=" + parent + ").");
    // The question named the whole path, so the parents are made without asking again.
    L1CreateDirectoryIfNotExists(parent, false, "");
    if (::mkdir(NativePath(d).c_str(), 0777) != 0) {
        // Kept at once, because the IsDirectory call below may change errno.
        const int code = errno;
        // Another thread or process may have made the folder since the check above; that is as
        // good as making it here. A file of that name still fails.
        if (code == EEXIST && IsDirectory(d)) return;
        // The folder and the system's own reason: a read-only or full disk
        // is the user's to mend, no fault to report.
        throw Exception("Couldn't create the directory " + d + ": " + std::strerror(code) + ".");
    }
    // Reached only for a folder this call made; parents made on the way were noted by their own
    // calls.
    NoteBuildFile(BuildFileUse::Written, d);
}

void CreateDirectoryForFile(std::string_view fileName, bool ask, std::string_view reason) {
    L1CreateDirectoryIfNotExists(ExtractFilePath(fileName), ask, reason);
}

int ListSubdirectories(std::string_view directory, bool withPath, TStringList* list) {
    QS_ASSERT(list, kUnit);
    int added = 0;
    for (const std::string& name : EntryNames(directory, "*", IsDirectoryEntry)) {
        std::string entry = withPath ? IncludeBackslashAndJoin(directory, name) : name;
        // A folder the list already holds is neither added again nor counted in the answer.
        if (list->IndexOf(entry) >= 0) continue;
        list->Add(std::move(entry));
        ++added;
    }
    return added;
}

// Matches without regard to letter case, '?' standing for one character and '*' for any number,
// none included. On a mismatch it goes back to the last '*' and lets it take one character more:
// for "abcb" and "a*b" the star first takes nothing, fails at "c", then grows to "bc" and matches.
bool MatchesFileMask(std::string_view name, std::string_view mask) {
    // Taken literally, "*.*" would miss names without a dot, such as "Makefile".
    if (mask == "*.*") mask = "*";
    constexpr size_t none = std::string_view::npos;
    size_t n = 0, m = 0, starMask = none, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || UpCaseChar(mask[m]) == UpCaseChar(name[n]))) {
            ++n;
            ++m;
        } else if (starMask != none) {
            // Going back to the latest star is enough: what an earlier one took never needs to
            // change once the text between them has matched.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // What is left of the mask must be stars alone, so "a?" does not match "a".
    return m == mask.size();
}

int ListFilesByMask(std::string_view directory, std::string_view mask, TStringList* list) {
    QS_ASSERT(list, kUnit);
    // Directories that match the mask are listed along with files.
    const std::vector<std::string> names = EntryNames(directory, mask, AnyEntry);
    for (const std::string& name : names) list->Add(name);
    return static_cast<int>(names.size());
}

int ListFileNamesByMask(std::string_view directory, std::string_view mask, bool withDirectory, bool withName,
                        bool withExtension, TStringList* list) {
    QS_ASSERT(list, kUnit);
    const std::vector<std::string> names = EntryNames(directory, mask, AnyEntry);
    for (const std::string& name : names) {
        std::string entry;
        if (withDirectory && withName && withExtension) {
            entry = IncludeBackslashAndJoin(directory, name);
        } else {
            if (withDirectory) entry = AddTrailingBackslash(directory);
            // With no directory wanted entry is still empty, and JoinPath then gives the bare
            // name. For "a.txt" in "d", directory and name give "d/a", and the extension alone
            // gives ".txt".
            if (withName) entry = JoinPath(entry, ExtractFileNameOnly(name));
            const std::string extension = ExtractFileExtWithoutDot(name);
            if (withExtension && !extension.empty()) entry += "." + extension;
        }
        list->Add(std::move(entry));
    }
    return static_cast<int>(names.size());
}

int ListFileNamesByMaskSorted(std::string_view directory, std::string_view mask, bool withDirectory,
                              bool withName, bool withExtension, TStringList* list) {
    // Sorted in a list of its own, so that entries the caller's list already holds keep their
    // places and the new ones follow them.
    TStringList found;
    const int count = ListFileNamesByMask(directory, mask, withDirectory, withName, withExtension, &found);
    found.Sort();
    for (const TStringList::Item& item : found.Items()) list->Add(item.text);
    return count;
}

bool CopyFileEx(std::string_view source, std::string_view target, bool failIfExists) {
    // Checked before the folder is made, so a refused target leaves no new folder behind.
    CheckFileInsideWriteBoundary(target);
    CreateDirectoryForFile(target, false, "");
    try {
        CopyReplacing(NativePath(source), NativePath(target), failIfExists);
    } catch (const SystemError& e) {
        throw Exception("Couldn't copy file " + std::string(source) + " into " + std::string(target) +
                        " because: \r\n\r\n" + e.Text());
    }
    return true;
}

bool CopyFileOverwrite(std::string_view source, std::string_view target) {
    return CopyFileEx(source, target, false);
}

bool CopyFilesByMask(std::string_view sourceDirectory, std::string_view mask, std::string_view targetDirectory) {
    WaitCursorScope waitCursor;
    // The names are gathered before the first copy, so files the copying makes are not picked up.
    // A copy that fails raises and ends the loop, with the earlier copies left in place.
    for (const std::string& name : EntryNames(sourceDirectory, mask, AnyEntry)) {
        const std::string source = IncludeBackslashAndJoin(sourceDirectory, name);
        if (IsDirectory(source)) continue;
        CopyFileOverwrite(source, IncludeBackslashAndJoin(targetDirectory, name));
    }
    return true;
}

// Ask for it straight after the call that failed, since other calls in between may change errno.
std::string LastErrorHex() { return HexCode(errno); }

}  // namespace vessaro
