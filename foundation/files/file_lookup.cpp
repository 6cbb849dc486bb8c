#include "foundation/files/file_lookup.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/build_file_notes_taken.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path.empty() ? "." : path, ec)) && !ec;
}

// True when directory (empty or ending in '/') holds an entry named part.
bool EntryExists(const std::string& directory, const std::string& part, DirectoryListingCache* listings) {
    if (listings && part != "." && part != "..")
        if (const DirectoryListing* listing = listings->Listing(directory)) return listing->Find(part) != nullptr;
    return Exists(directory + part);
}

// The entry of directory named like name ignoring case, empty when none.
// The answer depends only on the entries of that name in any letter case,
// which is what a build keeps of a name not there as written.
std::string MatchInDirectory(const std::string& directory, const std::string& name, DirectoryListingCache* listings) {
    NoteBuildFile(BuildFileUse::Probed, (directory.empty() ? std::string("./") : directory) + name);
    if (listings)
        if (const DirectoryListing* listing = listings->Listing(directory)) return listing->FindIgnoringCase(name);
    std::string best;
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? "." : directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (SameText(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

}  // namespace

std::string FindPathIgnoringCase(std::string_view path) { return FindPathIgnoringCase(path, nullptr); }

std::string FindFileIgnoringCase(std::string_view fileName) { return FindFileIgnoringCase(fileName, nullptr); }

std::string FindPathIgnoringCase(std::string_view path, DirectoryListingCache* listings) {
    const std::string native = NativePath(path);
    if (native.empty()) return {};
    NoteBuildFile(BuildFileUse::Probed, native);
    // Listings answer for each component; without them one look at the
    // whole path settles the common case.
    if (!listings && Exists(native)) return native;
    // A directory whose listing could be read is there as written: only the
    // last name is looked for (a unit's name in every folder of a search
    // path, say).
    if (const size_t slash = native.rfind('/'); listings && slash != std::string::npos && slash > 0 &&
                                                slash + 1 < native.size() &&
                                                IsNormalAbsolute(std::string_view(native).substr(0, slash))) {
        const std::string_view directory = std::string_view(native).substr(0, slash + 1);
        const std::string_view name = std::string_view(native).substr(slash + 1);
        // One look at the listing answers; the name looked for ignoring
        // case is the path just noted.
        if (const DirectoryListing* listing = name != "." && name != ".." ? listings->Listing(directory) : nullptr) {
            if (listing->Find(name)) return native;
            const std::string match = listing->FindIgnoringCase(name);
            return match.empty() ? std::string() : std::string(directory) + match;
        }
        // A directory that cannot be listed: when the one above lacks its
        // name in every letter case, nothing below it is there (the walk
        // below would end there with the same notes).
        if (const size_t up = native.rfind('/', slash - 1); up != std::string::npos) {
            const std::string_view folder = std::string_view(native).substr(up + 1, slash - up - 1);
            if (const DirectoryListing* above = listings->Listing(std::string_view(native).substr(0, up + 1)))
                if (!above->Find(folder) && above->FindIgnoringCase(folder).empty()) {
                    NoteBuildFile(BuildFileUse::Probed, std::string_view(native).substr(0, slash));
                    return {};
                }
        }
    }
    bool asWritten = true;

    std::string result = native.front() == '/' ? "/" : "";
    size_t position = 0;
    while (position < native.size()) {
        size_t separator = native.find('/', position);
        if (separator == std::string::npos) separator = native.size();
        const std::string part = native.substr(position, separator - position);
        position = separator + 1;
        if (part.empty()) continue;
        std::string candidate = result + part;
        if (!EntryExists(result, part, listings)) {
            if (part == "." || part == "..") return {};
            const std::string match = MatchInDirectory(result, part, listings);
            if (match.empty()) return {};
            candidate = result + match;
            asWritten = false;
        }
        result = candidate;
        if (position <= native.size()) result += '/';
    }
    if (asWritten) return native;
    if (!native.empty() && native.back() != '/' && !result.empty() && result.back() == '/') result.pop_back();
    return result;
}

std::string FindFileIgnoringCase(std::string_view fileName, DirectoryListingCache* listings) {
    std::string found = FindPathIgnoringCase(fileName, listings);
    if (found.empty()) return {};
    const size_t slash = found.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : found.substr(0, slash + 1);
    const std::string name = found.substr(directory.size());
    if (listings && !name.empty())
        if (const DirectoryListing* listing = listings->Listing(directory))
            if (const DirectoryEntryKind* kind = listing->Find(name); kind && *kind != DirectoryEntryKind::Unknown)
                return *kind == DirectoryEntryKind::Directory ? std::string() : found;
    return FileExists(found) ? found : std::string();
}

std::string FindFileIgnoringCaseOnce(std::string_view fileName, DirectoryListingCache* listings) {
    if (!listings) return FindFileIgnoringCase(fileName, nullptr);
    // A build looks the same names up again and again (an include file of
    // every unit, along the search path): the answer is worked out once
    // for its listings, and each later look-up makes the notes the first
    // made.
    std::string key(fileName);
    if (const std::shared_ptr<const DirectoryListingCache::KeptLookUp> kept = listings->LookUp(key)) {
        NoteBuildFilesAgain(kept->notes);
        return kept->answer;
    }
    const std::uint64_t writesSeen = listings->WritesSeen();
    std::string found;
    BuildFileNotes notes;
    {
        const BuildFileNotesTaken taken;
        found = FindFileIgnoringCase(fileName, listings);
        notes = taken.Notes();
    }
    listings->KeepLookUp(std::move(key), {found, std::move(notes)}, writesSeen);
    return found;
}

}  // namespace vessaro
