#pragma once
// Directory listings kept for the case-insensitive look-ups of one task,
// such as one build: each directory is read once, on its first look-up. A
// file another program creates or removes in a directory after that is not
// seen through the same cache; a new cache sees it. A directory this program
// writes in (a file written, made or removed there, as told to the build
// file log) is looked at on the disk from then on, by every cache. Hand one
// cache to the look-ups of one task only, never keep it across tasks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "foundation/files/build_file_notes_taken.h"

namespace vessaro {

// What a listing says about an entry; Unknown (a symbolic link, or a file
// system that does not say) needs a look at the entry itself.
enum class DirectoryEntryKind : std::uint8_t { Directory, NotDirectory, Unknown };

// The entries of one directory, without "." and "..".
class DirectoryListing {
public:
    void Add(std::string name, DirectoryEntryKind kind);
    // The kind of the entry named exactly name; nullptr when there is none.
    const DirectoryEntryKind* Find(std::string_view name) const;
    // The entry named like name ignoring ASCII case, the first in byte order
    // when several match; empty when none does.
    std::string FindIgnoringCase(std::string_view name) const;

private:
    // Looked up by a view as well.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, DirectoryEntryKind, NameHash, std::equal_to<>> entries_;
    std::unordered_map<std::string, std::string> byUpperCaseName_;
};

class DirectoryListingCache {
public:
    DirectoryListingCache();
    ~DirectoryListingCache();
    DirectoryListingCache(const DirectoryListingCache&) = delete;
    DirectoryListingCache& operator=(const DirectoryListingCache&) = delete;

    // The listing of directory ("" is the current directory; a trailing '/'
    // is ignored), read on the first call; nullptr when it cannot be read
    // or when this program wrote in it since the cache was made (the caller
    // then looks at the disk). A listing handed out stays valid for the
    // cache's life.
    const DirectoryListing* Listing(std::string_view directory);

    // Tells every cache that this program wrote, made or removed path: the
    // directory it is in, and path itself, are no longer answered from a
    // listing. Any thread may call it.
    static void NoteWritten(std::string_view path);

    // A look-up's answer worked out through this cache (a file's name as
    // found ignoring case, say) with the notes it made, kept under a key of
    // the caller's until this program writes anywhere: a write may change
    // what a listing or the disk says. KeepLookUp keeps nothing when a write
    // came since writesSeen was taken (before the answer was worked out).
    struct KeptLookUp {
        std::string answer;
        BuildFileNotes notes;
    };
    // The kept answer is shared, not copied, while the look-ups of other
    // threads wait: a build's work threads look the same names up at once.
    std::shared_ptr<const KeptLookUp> LookUp(const std::string& key);
    std::uint64_t WritesSeen();
    void KeepLookUp(std::string key, KeptLookUp kept, std::uint64_t writesSeen);

    // A number no other cache of the process had: what was worked out for
    // one cache (one build) is told from what was for another.
    std::uint64_t Serial() const { return serial_; }

private:
    struct Entry {
        std::unique_ptr<DirectoryListing> listing;
        std::size_t absolute;  // the hash of the directory as NoteWritten names it
    };
    void Forget(std::size_t absoluteDirectory, std::size_t absolutePath);

    // Looked up by a view as well: most look-ups find a listing read before.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Look-ups share it; a listing read, a write noted or an answer kept
    // takes it alone.
    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> listings_;
    // The hashes of the absolute paths written, made or removed since the
    // cache was made, and of their directories: a build writes thousands of
    // pages. A directory whose hash one of them shares by chance is looked
    // at on the disk too, which costs only the look.
    std::unordered_set<std::size_t> written_;
    std::uint64_t writes_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const KeptLookUp>> lookUps_;
    std::uint64_t serial_;
};

// The listings of the build running on this thread, for the look-ups that
// are handed no cache (a project's stored names, resolved again by every
// task); nullptr outside a build.
DirectoryListingCache* CurrentBuildListings();

// Makes listings the build's for this thread while it lives.
class BuildListingsScope {
public:
    explicit BuildListingsScope(DirectoryListingCache& listings);
    ~BuildListingsScope();
    BuildListingsScope(const BuildListingsScope&) = delete;
    BuildListingsScope& operator=(const BuildListingsScope&) = delete;

private:
    DirectoryListingCache* previous_;
};

}  // namespace vessaro
