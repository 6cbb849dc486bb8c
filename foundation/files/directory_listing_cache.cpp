#include "foundation/files/directory_listing_cache.h"

#include <dirent.h>

#include "foundation/base/ansi_text.h"

namespace vessaro {

namespace {

DirectoryEntryKind KindOf(unsigned char type) {
    switch (type) {
        case DT_DIR:
            return DirectoryEntryKind::Directory;
        case DT_LNK:
        case DT_UNKNOWN:
            return DirectoryEntryKind::Unknown;
        default:
            return DirectoryEntryKind::NotDirectory;
    }
}

std::unique_ptr<DirectoryListing> ReadListing(const std::string& directory) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return nullptr;
    auto listing = std::make_unique<DirectoryListing>();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        listing->Add(std::string(name), KindOf(entry->d_type));
    }
    ::closedir(dir);
    return listing;
}

}  // namespace

void DirectoryListing::Add(std::string name, DirectoryEntryKind kind) {
    auto [it, added] = byUpperCaseName_.try_emplace(UpperCase(name), name);
    if (!added && name < it->second) it->second = name;
    entries_.insert_or_assign(std::move(name), kind);
}

const DirectoryEntryKind* DirectoryListing::Find(const std::string& name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string DirectoryListing::FindIgnoringCase(std::string_view name) const {
    const auto it = byUpperCaseName_.find(UpperCase(name));
    return it == byUpperCaseName_.end() ? std::string() : it->second;
}

DirectoryListingCache::DirectoryListingCache() = default;
DirectoryListingCache::~DirectoryListingCache() = default;

const DirectoryListing* DirectoryListingCache::Listing(std::string_view directory) {
    if (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
    std::string key(directory);
    auto it = listings_.find(key);
    if (it == listings_.end()) it = listings_.emplace(key, ReadListing(key)).first;
    return it->second.get();
}

}  // namespace vessaro
