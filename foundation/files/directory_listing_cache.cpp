/*
 * Keeps the entries of directories in memory for look-ups and stops answering from them once this
 * process writes there. Listing reads a directory on first request and stores it with the hash of
 * its absolute path; NoteWritten hashes a written path and its parent and passes both to the live
 * caches, whose Forget makes Listing answer nullptr for them. Caches are reached through a
 * process-wide registry that the constructor and destructor maintain. Where both locks are needed,
 * the registry's is taken before a cache's own, and new code must keep that order.
 */
#include "foundation/files/directory_listing_cache.h"

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <vector>

#include "foundation/base/ansi_text.h"

namespace vessaro {

namespace {

// The caches alive, told of every write. Never destroyed: a cache held by
// a static object may go after the statics of this file at exit.
std::mutex& LiveCachesMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::vector<DirectoryListingCache*>& LiveCaches() {
    static auto* caches = new std::vector<DirectoryListingCache*>;
    return *caches;
}

// The absolute, normal form of a path without a trailing '/'. Most paths a
// build writes are absolute and normal already: those are taken as they are.
std::string AbsolutePath(std::string_view path) {
    const bool plain = !path.empty() && path.front() == '/' && path.find("//") == std::string_view::npos &&
                       path.find("/./") == std::string_view::npos && path.find("/../") == std::string_view::npos &&
                       !path.ends_with("/.") && !path.ends_with("/..");
    std::string result;
    if (plain) {
        result = std::string(path);
    } else {
        std::error_code ec;
        result = std::filesystem::absolute(std::filesystem::path(path.empty() ? "." : path), ec)
                     .lexically_normal()
                     .string();
        if (ec) result = std::string(path);
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

// Listing and NoteWritten must both hash the form AbsolutePath gives, or a write would not match
// the listing it outdates.
std::size_t HashOf(std::string_view absolute) { return std::hash<std::string_view>{}(absolute); }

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

// A directory that cannot be opened gives nullptr, which Listing stores too, so the same cache
// does not try it again.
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
    // Of names differing only in case, the smallest in byte order stays, whatever order they
    // arrive in: "readme" then "README" leaves "README". The name is moved from only in the last
    // step, after both uses here.
    auto [it, added] = byUpperCaseName_.try_emplace(UpperCase(name), name);
    if (!added && name < it->second) it->second = name;
    entries_.insert_or_assign(std::move(name), kind);
}

const DirectoryEntryKind* DirectoryListing::Find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string DirectoryListing::FindIgnoringCase(std::string_view name) const {
    const auto it = byUpperCaseName_.find(UpperCase(name));
    return it == byUpperCaseName_.end() ? std::string() : it->second;
}

DirectoryListingCache::DirectoryListingCache() {
    static std::atomic<std::uint64_t> serials{0};
    serial_ = ++serials;
    const std::lock_guard lock(LiveCachesMutex());
    LiveCaches().push_back(this);
}

DirectoryListingCache::~DirectoryListingCache() {
    // NoteWritten holds this same lock while it calls Forget, so a cache cannot go away in the
    // middle of that loop.
    const std::lock_guard lock(LiveCachesMutex());
    std::vector<DirectoryListingCache*>& caches = LiveCaches();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

const DirectoryListing* DirectoryListingCache::Listing(std::string_view directory) {
    if (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
    {
        const std::shared_lock lock(mutex_);
        if (const auto it = listings_.find(directory); it != listings_.end())
            return written_.contains(it->second.absolute) ? nullptr : it->second.listing.get();
    }
    const std::lock_guard lock(mutex_);
    // Looked up again because another thread may have read the directory between the two locks.
    // Entries are never erased and each listing has its own allocation, so pointers handed out
    // survive a rehash.
    auto it = listings_.find(directory);
    if (it == listings_.end()) {
        std::string key(directory);
        const std::size_t absolute = HashOf(AbsolutePath(key));
        // Not read at all once written in: the disk answers.
        if (written_.contains(absolute)) return nullptr;
        it = listings_.emplace(key, Entry{ReadListing(key), absolute}).first;
    }
    if (!written_.empty() && written_.contains(it->second.absolute)) return nullptr;
    return it->second.listing.get();
}

void DirectoryListingCache::Forget(std::size_t absoluteDirectory, std::size_t absolutePath) {
    const std::lock_guard lock(mutex_);
    // The path itself goes in as well, because it may be a directory just made or removed, whose
    // own listing is then outdated. The listings stay stored, since callers may still hold
    // pointers to them.
    written_.insert(absoluteDirectory);
    written_.insert(absolutePath);
    ++writes_;
    // A build writes thousands of pages: clearing an empty table would
    // still wipe all its buckets each time.
    if (!lookUps_.empty()) lookUps_.clear();
}

std::shared_ptr<const DirectoryListingCache::KeptLookUp> DirectoryListingCache::LookUp(const std::string& key) {
    const std::shared_lock lock(mutex_);
    const auto it = lookUps_.find(key);
    return it == lookUps_.end() ? nullptr : it->second;
}

std::uint64_t DirectoryListingCache::WritesSeen() {
    const std::shared_lock lock(mutex_);
    return writes_;
}

void DirectoryListingCache::KeepLookUp(std::string key, KeptLookUp kept, std::uint64_t writesSeen) {
    auto shared = std::make_shared<const KeptLookUp>(std::move(kept));
    const std::lock_guard lock(mutex_);
    // If writesSeen is 7 and a write during the work makes writes_ 8, the answer is dropped, since
    // it may rest on the state before that write.
    if (writesSeen == writes_) lookUps_.insert_or_assign(std::move(key), std::move(shared));
}

void DirectoryListingCache::NoteWritten(std::string_view path) {
    if (path.empty()) return;
    // Worked out before the caches are locked: every page written comes
    // here, from several threads.
    const std::string absolute = AbsolutePath(path);
    const size_t slash = absolute.rfind('/');
    // "/out/a.html" gives "/out"; for "/a" the slash is at 0 and the cut would be empty, so the
    // root is named outright.
    const std::size_t parent =
        HashOf(slash == 0 ? std::string_view("/") : std::string_view(absolute).substr(0, slash));
    const std::size_t itself = HashOf(absolute);
    const std::lock_guard lock(LiveCachesMutex());
    for (DirectoryListingCache* cache : LiveCaches()) cache->Forget(parent, itself);
}

namespace {
// One per thread: a new thread starts with nullptr and needs a BuildListingsScope of its own.
thread_local DirectoryListingCache* buildListings = nullptr;
}  // namespace

DirectoryListingCache* CurrentBuildListings() { return buildListings; }

// Keeping the previous pointer lets scopes nest; they must end in reverse order, on the thread
// that made them.
BuildListingsScope::BuildListingsScope(DirectoryListingCache& listings) : previous_(buildListings) {
    buildListings = &listings;
}

BuildListingsScope::~BuildListingsScope() { buildListings = previous_; }

}  // namespace vessaro
