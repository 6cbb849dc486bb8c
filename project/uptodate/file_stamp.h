#pragma once
// What a build remembers of a file or directory to tell later whether it
// changed: its kind (file, directory, missing), size and modification time
// in nanoseconds. A missing name holds instead what its directory has of it
// in other letter cases (the case-insensitive look-ups find those): how many
// entries and a hash of their names, both 0 when there is none.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vessaro {

enum class FileStampKind { File, Directory, Missing };

struct FileStamp {
    FileStampKind kind = FileStampKind::Missing;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the path as it is now (following links); anything that
// cannot be stat'ed counts as missing.
FileStamp StampOf(const std::string& path);

// Stamps paths like StampOf, keeping each directory's names while its time
// stays the same: the stamps of many missing names in one directory list it
// once.
class FileStamper {
public:
    // trustListings: a directory's names, once read, answer for a name
    // missing from them without a look at the disk (nor at the directory's
    // time) until ForgetDirectory. For stamps taken as a build first uses
    // a path: the build checks them all again at its end, so a change in
    // between only costs the record.
    explicit FileStamper(bool trustListings = false);
    ~FileStamper();
    FileStamper(const FileStamper&) = delete;
    FileStamper& operator=(const FileStamper&) = delete;

    FileStamp StampOf(const std::string& path);
    // The stamp of a name in the directory (its path) open as directoryFd: a
    // path lookup of one step, the same stamp as StampOf (following a link).
    // A negative descriptor means the directory is missing.
    FileStamp StampAt(const std::string& directory, int directoryFd, const char* name);
    // Reads the directory's names again when they are next needed (the
    // build wrote into it).
    void ForgetDirectory(std::string_view directory);
    // The directory's names were read (and not forgotten since): it was
    // there then.
    bool ListedDirectory(std::string_view directory) const;

private:
    struct Listing;
    FileStamp MissingStamp(const std::string& directory, int directoryFd, std::string_view name);
    // Trusted names read of the directory lack the name in every letter case.
    bool ListedAsMissing(const std::string& directory, std::string_view name) const;
    // Looked up by a piece of a path as well.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::unique_ptr<Listing>, NameHash, std::equal_to<>> listings_;
    bool trustListings_;
    // The directory forgotten last, while no listing was made since: the
    // pages written one after another into a folder forget it once.
    std::string forgotten_;
    std::size_t listingsMade_ = 0, forgottenAt_ = 0;
};

// Stamps the paths, sorted so that each directory is opened once, on up to
// four threads: a big output has thousands of pages. visit(i, stamp) is
// called on those threads for the i-th path (for each index once) until one
// call answers false; answers whether none did.
bool StampSortedPaths(size_t count, const std::function<std::string_view(size_t)>& pathAt,
                      const std::function<bool(size_t, const FileStamp&)>& visit);

// A directory whose entries the build did not list nor read below, only
// looked for or made, is kept by its kind: its time changes with every
// entry that comes or goes (a shared folder's all the time). Such a stamp
// has the size -1 (a directory's is 0 otherwise) and the time 0, and the
// path still holds while it is a directory.
FileStamp KindOnly(FileStamp stamp);
bool IsKindOnly(const FileStamp& stamp);
bool StampStillHolds(const FileStamp& recorded, const FileStamp& now);

// "file", "directory", "missing"; ParseFileStampKind answers false for any
// other word.
const char* FileStampKindName(FileStampKind kind);
bool ParseFileStampKind(std::string_view word, FileStampKind& kind);

// The path made absolute (against the working directory), with '/'
// separators and no "." or ".." parts; the form the record keeps.
std::string RecordedPath(const std::string& path);
// The parent directory of a recorded path; empty for the root and for a
// name without directory.
std::string RecordedParent(const std::string& path);
// The same as a piece of the path.
std::string_view RecordedParentView(std::string_view path);

}  // namespace vessaro
