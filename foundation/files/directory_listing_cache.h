#pragma once
// Directory listings kept for the case-insensitive look-ups of one task,
// such as one parse of a project's units: each directory is read once, on
// its first look-up. A file created or removed in a directory after that is
// not seen through the same cache; a new cache sees it. Hand one cache to
// the look-ups of one task only, never keep it across tasks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vessaro {

// What a listing says about an entry; Unknown (a symbolic link, or a file
// system that does not say) needs a look at the entry itself.
enum class DirectoryEntryKind : std::uint8_t { Directory, NotDirectory, Unknown };

// The entries of one directory, without "." and "..".
class DirectoryListing {
public:
    void Add(std::string name, DirectoryEntryKind kind);
    // The kind of the entry named exactly name; nullptr when there is none.
    const DirectoryEntryKind* Find(const std::string& name) const;
    // The entry named like name ignoring ASCII case, the first in byte order
    // when several match; empty when none does.
    std::string FindIgnoringCase(std::string_view name) const;

private:
    std::unordered_map<std::string, DirectoryEntryKind> entries_;
    std::unordered_map<std::string, std::string> byUpperCaseName_;
};

class DirectoryListingCache {
public:
    DirectoryListingCache();
    ~DirectoryListingCache();
    DirectoryListingCache(const DirectoryListingCache&) = delete;
    DirectoryListingCache& operator=(const DirectoryListingCache&) = delete;

    // The listing of directory ("" is the current directory; a trailing '/'
    // is ignored), read on the first call; nullptr when it cannot be read.
    const DirectoryListing* Listing(std::string_view directory);

private:
    std::unordered_map<std::string, std::unique_ptr<DirectoryListing>> listings_;
};

}  // namespace vessaro
