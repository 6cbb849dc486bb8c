// Unpacking the pages of a compiled HTML Help file into the user's cache.

#include "browser/help_file_pages.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "browser/help_objects.h"
#include "foundation/base/ansi_text.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/owned_descriptor.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/regular_file.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

// The help file's folder holds the stamp of the file it was unpacked from
// and the unpacked files.
constexpr const char* kStampName = "stamp";
constexpr const char* kPagesName = "pages";
constexpr size_t kMaxFolderBaseName = 64;

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// FNV-1a: the same on every run, unlike std::hash.
std::uint64_t PathHash(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A folder removed with the object unless kept.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string path) : path_(std::move(path)) {}
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

std::string StampOf(const struct stat& status) {
    return std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec) + "\n";
}

// The stamp the folder was unpacked for; empty when it has none.
std::string StampIn(const std::string& folder) {
    try {
        const std::string stamp = JoinPath(folder, kStampName);
        if (IsSymbolicLink(stamp)) return {};
        return ReadFileBytes(stamp);
    } catch (const std::exception&) {
        return {};
    }
}

// Copies the open help file to target; a reason when it fails.
std::string CopyHelpFile(int source, const std::string& target, std::uint64_t size) {
    const OwnedDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.Get() < 0) return "the copy " + target + " could not be made: " + std::strerror(errno);
    char buffer[1 << 16];
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::string("it could not be read: ") + std::strerror(errno);
        if (got == 0) break;
        copied += static_cast<std::uint64_t>(got);
        // A file that grows while it is copied is read no further.
        if (copied > size) return "it changed while it was read";
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(out.Get(), buffer + written, static_cast<size_t>(got - written));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return "the copy " + target + " could not be written: " + std::strerror(errno);
            written += put;
        }
    }
    return {};
}

// A name of the help file's listing that would lead out of the folder it is
// unpacked into: a ".." between separators (the reader takes "\" for one too).
bool LeadsOutside(const std::string& name) {
    for (size_t start = 0;;) {
        const size_t end = name.find_first_of("/\\", start);
        const size_t length = (end == std::string::npos ? name.size() : end) - start;
        if (length == 2 && name.compare(start, 2, "..") == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// The names and sizes of the reader's listing ("<section> <offset> <size>
// <name>" a line; other lines are the reader's own). A reason when a name
// leads outside or the files hold too much together; else the largest size.
std::string CheckListing(const std::string& listing, std::uint64_t& largest) {
    std::istringstream lines(listing);
    std::uint64_t total = 0;
    largest = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        unsigned long long section = 0, offset = 0, size = 0;
        if (!(fields >> section >> offset >> size)) continue;
        const size_t name = line.find_first_of("/:", static_cast<size_t>(fields.tellg()));
        if (name == std::string::npos) continue;
        if (LeadsOutside(line.substr(name)))
            return "it names a file outside its folder, " + line.substr(name);
        total += size;
        if (size > largest) largest = size;
        if (total > kMaxHelpFilePagesSize)
            return "its files hold more than " + std::to_string(kMaxHelpFilePagesSize >> 20) + " MB together";
    }
    return {};
}

// Cuts the help objects out of every page below the folder.
void HideHelpObjects(const std::string& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string extension = LowerCase(it->path().extension().string());
        if ((extension != ".htm" && extension != ".html") || it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        try {
            const std::string page = ReadFileBytes(it->path().string());
            const std::string shown = WithoutHelpObjects(page);
            if (shown != page) WriteGeneratedFile(it->path().string(), shown);
        } catch (const std::exception&) {
            // A page that cannot be changed stays as the help file holds it.
        }
    }
}

}  // namespace

std::string HelpFilePagesFolderName(const std::string& helpFile) {
    std::string name = ExtractFileNameOnly(helpFile).substr(0, kMaxFolderBaseName);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    if (name.empty()) name = "_";
    std::error_code error;
    const fs::path full = fs::absolute(helpFile, error);
    return name + "-" + Hex(PathHash((error ? fs::path(helpFile) : full).lexically_normal().string()));
}

THelpFilePages UnpackHelpFilePages(const std::string& helpFile, const std::string& cache,
                                   const THelpFileReaderLimits& limits, IHelpFileReaderWait* wait) {
    const auto refused = [](std::string reason) { return THelpFilePages{{}, std::move(reason), false}; };
    std::error_code error;
    if (IsSymbolicLink(cache)) return refused("the folder " + cache + " for the pages of help files is a symbolic link");
    fs::create_directories(cache, error);
    if (error || !fs::is_directory(cache, error))
        return refused("the folder " + cache + " for the pages of help files could not be made" +
                       (error ? ": " + error.message() : std::string()));
    const std::string folder = JoinPath(cache, HelpFilePagesFolderName(helpFile));
    if (IsSymbolicLink(folder)) return refused("the folder " + folder + " for its pages is a symbolic link");

    const RegularFileOpening opening = OpenRegularFile(helpFile, O_RDONLY);
    if (!opening) return refused(opening.Problem());
    const OwnedDescriptor source(opening.fd);
    struct stat status {};
    if (::fstat(source.Get(), &status) != 0) return refused(std::strerror(errno));
    const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    if (size > kMaxHelpFileSize)
        return refused("it is larger than " + std::to_string(kMaxHelpFileSize >> 20) + " MB");
    const std::string stamp = StampOf(status);
    const std::string pages = JoinPath(folder, kPagesName);
    if (StampIn(folder) == stamp && !IsSymbolicLink(pages) && fs::is_directory(pages, error))
        return {pages, {}, false};

    // Unpacked beside the folder under a name of its own, then put in its
    // place: nobody sees half a folder, and nothing in it was there before.
    std::string pattern = JoinPath(cache, ".unpacking-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr)
        return refused("a folder in " + cache + " could not be made: " + std::strerror(errno));
    TemporaryFolder unpacking(pattern);
    const std::string copy = JoinPath(unpacking.Path(), "help.chm");
    if (std::string problem = CopyHelpFile(source.Get(), copy, size); !problem.empty()) return refused(problem);

    const std::string what = "Reading the pages of " + ExtractFileName(helpFile) + "...";
    const THelpFileReaderRun listed = RunHelpFileReader({"list", copy}, limits, wait, what, true);
    if (listed.cancelled) return {{}, {}, true};
    if (!listed.problem.empty()) return refused(listed.problem);
    std::uint64_t largest = 0;
    if (std::string problem = CheckListing(listed.output, largest); !problem.empty()) return refused(problem);

    THelpFileReaderLimits unpackLimits = limits;
    // No file it writes is larger than the listing says.
    if (unpackLimits.fileSize == 0) unpackLimits.fileSize = std::max<std::uint64_t>(largest + 1, 1u << 20);
    const std::string unpacked = JoinPath(unpacking.Path(), kPagesName);
    const THelpFileReaderRun run = RunHelpFileReader({"extractall", copy, unpacked}, unpackLimits, wait, what, false);
    if (run.cancelled) return {{}, {}, true};
    if (!run.problem.empty()) return refused(run.problem);
    fs::remove(copy, error);
    if (!fs::is_directory(unpacked, error)) fs::create_directories(unpacked, error);
    HideHelpObjects(unpacked);
    try {
        WriteFileAtomically(JoinPath(unpacking.Path(), kStampName), stamp);
    } catch (const std::exception& e) {
        return refused(e.what());
    }

    // The folder of an older file goes; a link planted meanwhile is removed,
    // not followed.
    fs::remove_all(folder, error);
    if (::rename(unpacking.Path().c_str(), folder.c_str()) != 0) {
        // Another browser may have put the same pages there first.
        if (StampIn(folder) == stamp && fs::is_directory(pages, error) && !IsSymbolicLink(pages))
            return {pages, {}, false};
        return refused("the folder " + folder + " could not be made: " + std::strerror(errno));
    }
    unpacking.Keep();
    return {pages, {}, false};
}

}  // namespace vessaro
