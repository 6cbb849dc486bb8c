// Stamps of files and directories, and the paths the build record keeps.

#include "project/uptodate/file_stamp.h"

#include <dirent.h>
#include <time.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/kept_threads.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

std::int64_t ModifiedNs(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

FileStamp StampOfStatus(const struct stat& status) {
    FileStamp stamp;
    stamp.kind = S_ISDIR(status.st_mode) ? FileStampKind::Directory : FileStampKind::File;
    // A directory's size says nothing of its entries; its time does.
    stamp.size = stamp.kind == FileStampKind::File ? static_cast<std::int64_t>(status.st_size) : 0;
    stamp.modifiedNs = ModifiedNs(status);
    return stamp;
}

// The stamp of a missing name from the names its directory holds that
// match it ignoring case, in byte order: how many, and a hash of them.
FileStamp StampOfSpellings(const std::vector<std::string_view>& names) {
    FileStamp stamp;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the names
    for (const std::string_view name : names) {
        ++stamp.size;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = hash * 1099511628211ull;  // the end of a name
    }
    if (stamp.size > 0) stamp.modifiedNs = static_cast<std::int64_t>(hash & 0x7fffffffffffffffull);
    return stamp;
}

// A directory this large (some thousand names) is not read for a missing
// name of at most this many letters: each spelling is looked at instead.
constexpr std::int64_t kLargeDirectoryBytes = 64 * 1024;
constexpr std::size_t kMostSpellingLetters = 8;

// The names in the directory open as directoryFd that differ from name in
// ASCII letter case only (name among them), in byte order, each spelling
// looked at in turn; nullopt when name has too many letters, or when a look
// fails for another reason than a missing name.
std::optional<std::vector<std::string>> SpellingsPresent(int directoryFd, std::string_view name) {
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= 'A' && name[i] <= 'Z')) letters.push_back(i);
    if (letters.size() > kMostSpellingLetters) return std::nullopt;
    std::string spelling(name);
    std::vector<std::string> present;
    for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
        for (std::size_t bit = 0; bit < letters.size(); ++bit) {
            const char c = name[letters[bit]];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            spelling[letters[bit]] = (mask >> bit) & 1 ? static_cast<char>(lower - 'a' + 'A') : lower;
        }
        struct stat status {};
        if (::fstatat(directoryFd, spelling.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            present.push_back(spelling);
        else if (errno != ENOENT)
            return std::nullopt;
    }
    std::sort(present.begin(), present.end());
    return present;
}

}  // namespace

// A directory's names by their upper-case form, as the directory stood at
// the time kept.
struct FileStamper::Listing {
    std::int64_t modifiedNs = -1;
    ino_t inode = 0;
    bool read = false;  // the names were read once
    std::vector<std::pair<std::string, std::string>> names;  // sorted

    // Reads the directory open as directoryFd, or by its path when that is
    // negative.
    void Read(const std::string& path, int directoryFd) {
        names.clear();
        read = true;
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        const int listingFd = directoryFd >= 0 ? ::openat(directoryFd, ".", flags) : ::open(path.c_str(), flags);
        if (listingFd < 0) return;
        DIR* directory = ::fdopendir(listingFd);
        if (!directory) {
            ::close(listingFd);
            return;
        }
        while (const dirent* entry = ::readdir(directory)) names.emplace_back(UpperCase(entry->d_name), entry->d_name);
        ::closedir(directory);
        std::sort(names.begin(), names.end());
    }
};

FileStamper::FileStamper(bool trustListings) : trustListings_(trustListings) {}
FileStamper::~FileStamper() = default;

// The stamp of a missing name: the entries of its directory that match it
// ignoring case. Only those decide what a look-up finds, so entries of other
// names may come and go (a shared folder changes all the time).
// The directory is open as directoryFd, or read by its path when that is
// negative.
FileStamp FileStamper::MissingStamp(const std::string& directory, int directoryFd, std::string_view name) {
    FileStamp stamp;
    struct stat status {};
    if ((directoryFd >= 0 ? ::fstat(directoryFd, &status) : ::stat(directory.c_str(), &status)) != 0 ||
        !S_ISDIR(status.st_mode))
        return stamp;
    // A large directory whose names are not at hand (the pages of an
    // output, say) is not read for one short name: its spellings are looked
    // at one by one.
    const auto cached = listings_.find(directory);
    if (status.st_size >= kLargeDirectoryBytes &&
        (cached == listings_.end() || cached->second->modifiedNs != ModifiedNs(status) ||
         cached->second->inode != status.st_ino)) {
        const int fd = directoryFd >= 0 ? directoryFd : ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const std::optional<std::vector<std::string>> present =
            fd >= 0 ? SpellingsPresent(fd, name) : std::nullopt;
        if (fd >= 0 && directoryFd < 0) ::close(fd);
        if (present) return StampOfSpellings({present->begin(), present->end()});
    }
    std::unique_ptr<Listing>& listing = listings_[directory];
    if (!listing) {
        listing = std::make_unique<Listing>();
        ++listingsMade_;
    }
    // The time is taken before the names: a change while they are read
    // leaves an older time, so the next stamp reads them again. Directory
    // times come from a coarse clock: names read within a few ticks of the
    // last change may miss a change with the same time, so they are read
    // again the next time too.
    if (listing->modifiedNs != ModifiedNs(status) || listing->inode != status.st_ino) {
        listing->modifiedNs = ModifiedNs(status);
        listing->inode = status.st_ino;
        listing->Read(directory, directoryFd);
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        constexpr std::int64_t kSettledNs = 50'000'000;
        if (static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec - listing->modifiedNs < kSettledNs)
            listing->modifiedNs = -1;
    }
    const std::string upper = UpperCase(name);
    std::vector<std::string_view> matching;
    for (auto at = std::lower_bound(listing->names.begin(), listing->names.end(), std::make_pair(upper, std::string()));
         at != listing->names.end() && at->first == upper; ++at)
        matching.push_back(at->second);
    return StampOfSpellings(matching);
}

bool FileStamper::ListedAsMissing(const std::string& directory, std::string_view name) const {
    if (!trustListings_ || name.empty()) return false;
    const auto listing = listings_.find(directory);
    if (listing == listings_.end() || !listing->second->read) return false;
    const std::string upper = UpperCase(name);
    const auto& names = listing->second->names;
    const auto at = std::lower_bound(names.begin(), names.end(), std::make_pair(upper, std::string()));
    return at == names.end() || at->first != upper;
}

FileStamp FileStamper::StampOf(const std::string& path) {
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    std::string parent;
    if (trustListings_) {
        // A name its directory's names, read before, have in no letter case
        // is missing; a name they have is looked at. So is a name in a
        // directory that the names read of its own directory lack (the
        // unit-doc files of a folder not made): nothing there has a name.
        parent = RecordedParent(path);
        if (ListedAsMissing(parent.empty() ? "." : parent, name)) return {};
        if (const std::string_view above = RecordedParentView(parent); !above.empty() && !listings_.empty()) {
            const std::string_view folder = std::string_view(parent).substr(above.size() == 1 ? 1 : above.size() + 1);
            if (ListedAsMissing(std::string(above), folder)) return {};
        }
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return StampOfStatus(status);
    if (!trustListings_) parent = RecordedParent(path);
    return MissingStamp(parent.empty() ? "." : parent, -1, name);
}

void FileStamper::ForgetDirectory(std::string_view directory) {
    // Told for every file written: most directories hold no listing.
    if (listings_.empty() || (forgottenAt_ == listingsMade_ && directory == forgotten_)) return;
    if (const auto found = listings_.find(directory); found != listings_.end()) listings_.erase(found);
    forgotten_.assign(directory);
    forgottenAt_ = listingsMade_;
}

bool FileStamper::ListedDirectory(std::string_view directory) const {
    const auto found = listings_.find(directory);
    return found != listings_.end() && found->second->read;
}

FileStamp FileStamper::StampAt(const std::string& directory, int directoryFd, const char* name) {
    if (directoryFd < 0 || ListedAsMissing(directory, name)) return {};
    // Through a link, as StampOf and the build's reads go: the recorder
    // stamps a linked source or resource folder as the folder it leads to.
    struct stat status {};
    if (::fstatat(directoryFd, name, &status, 0) == 0) return StampOfStatus(status);
    return MissingStamp(directory, directoryFd, name);
}

FileStamp StampOf(const std::string& path) { return FileStamper().StampOf(path); }

bool StampSortedPaths(size_t count, const std::function<std::string_view(size_t)>& pathAt,
                      const std::function<bool(size_t, const FileStamp&)>& visit) {
    std::atomic<bool> stopped{false};
    auto stamp = [&](size_t from, size_t to) {
        std::string directory, name;
        int directoryFd = -1;
        // One pass: a directory's names, once read, answer for the names it
        // lacks.
        FileStamper stamper(true);
        for (size_t i = from; i < to && !stopped.load(std::memory_order_relaxed); ++i) {
            const std::string_view path = pathAt(i);
            const size_t slash = path.rfind('/');
            if (slash == std::string_view::npos || slash + 1 == path.size()) {
                if (!visit(i, stamper.StampOf(std::string(path)))) stopped = true;
                continue;
            }
            // A lookup of one step in the directory open already saves the
            // walk down every path.
            const std::string_view parent = slash == 0 ? std::string_view("/") : path.substr(0, slash);
            if (directoryFd < 0 || parent != directory) {
                if (directoryFd >= 0) ::close(directoryFd);
                directory.assign(parent);
                directoryFd = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            }
            name.assign(path.substr(slash + 1));
            if (!visit(i, stamper.StampAt(directory, directoryFd, name.c_str()))) stopped = true;
        }
        if (directoryFd >= 0) ::close(directoryFd);
    };
    // A stat costs little; more threads than four wait on each other in the
    // kernel.
    constexpr size_t kPerThread = 256;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min({cores, size_t{4}, (count + kPerThread - 1) / kPerThread});
    if (threads <= 1) {
        stamp(0, count);
    } else {
        KeptThreadJobs workers;
        const size_t share = (count + threads - 1) / threads;
        for (size_t t = 1; t < threads; ++t)
            workers.Start([&stamp, t, share, count] { stamp(t * share, std::min(count, (t + 1) * share)); });
        stamp(0, share);
        workers.Wait();
    }
    return !stopped;
}

FileStamp KindOnly(FileStamp stamp) {
    if (stamp.kind == FileStampKind::Directory) {
        stamp.size = -1;
        stamp.modifiedNs = 0;
    }
    return stamp;
}

bool IsKindOnly(const FileStamp& stamp) { return stamp.kind == FileStampKind::Directory && stamp.size == -1; }

bool StampStillHolds(const FileStamp& recorded, const FileStamp& now) {
    if (IsKindOnly(recorded)) return now.kind == FileStampKind::Directory;
    return recorded == now;
}

const char* FileStampKindName(FileStampKind kind) {
    switch (kind) {
        case FileStampKind::File:
            return "file";
        case FileStampKind::Directory:
            return "directory";
        default:
            return "missing";
    }
}

bool ParseFileStampKind(std::string_view word, FileStampKind& kind) {
    for (FileStampKind known : {FileStampKind::File, FileStampKind::Directory, FileStampKind::Missing})
        if (word == FileStampKindName(known)) {
            kind = known;
            return true;
        }
    return false;
}

std::string RecordedPath(const std::string& path) {
    std::string native = NativePath(path);
    if (IsNormalAbsolute(native)) return native;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(native, error);
    if (error) return native;
    std::string result = absolute.lexically_normal().string();
    if (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string_view RecordedParentView(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos || path == "/") return {};
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

std::string RecordedParent(const std::string& path) { return std::string(RecordedParentView(path)); }

}  // namespace vessaro
