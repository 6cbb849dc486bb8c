// The recorder of the files a build uses.

#include "project/uptodate/build_file_recorder.h"

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <unordered_set>
#include <string>
#include <string_view>

#include "foundation/base/sort_on_threads.h"
#include "foundation/files/file_names.h"

namespace vessaro {

void BuildFileRecorder::Note(BuildFileUse use, std::string_view path) {
    if (path.empty()) return;
    // A path already as the record writes it (the pages, say) is kept as
    // it is, without a note of how it was written.
    if (path.find('\\') == std::string_view::npos && IsNormalAbsolute(path)) {
        NoteRecorded(use, path);
        return;
    }
    auto found = recordedPaths_.find(path);
    if (found == recordedPaths_.end()) {
        const std::string noted(path);
        found = recordedPaths_.emplace(noted, RecordedPath(noted)).first;
    }
    NoteRecorded(use, found->second);
}

void BuildFileRecorder::NoteRecorded(BuildFileUse use, std::string_view recorded) {
    // Most paths are noted again and again: a view finds them.
    bool added = false;
    Seen& seen = seen_.Add(recorded, Seen{}, added).value;
    const std::string_view path = recorded;
    // An output as the last build left it: nothing changed on the disk.
    if (use == BuildFileUse::Kept) {
        if (!seen.written) seen.kept = true;
        seen.written = true;
        return;
    }
    // What a cache holds is made again from the inputs when it goes, and
    // builds of other projects change the shared ones.
    if (use == BuildFileUse::Written || use == BuildFileUse::Cache) {
        // A file the build read as it stood before the build began, and now
        // writes, is one it updates. (What a work thread wrote and read back
        // is noted later, when it stands already: its time tells.)
        if (use == BuildFileUse::Written && !added && !seen.written && seen.listed &&
            seen.first.kind == FileStampKind::File && seen.first.modifiedNs < startNs_) {
            seen.updated = true;
            updatedAny_ = true;
        }
        seen.written = true;
        seen.kept = false;
        // The names read of its directory no longer hold.
        if (const std::string_view parent = RecordedParentView(path); !parent.empty())
            stamper_.ForgetDirectory(parent);
    }
    if (use == BuildFileUse::Cache) seen.cache = true;
    if (use == BuildFileUse::Read || use == BuildFileUse::Listed) seen.listed = true;
    // What the build writes is stamped at the end only.
    if (!added || seen.written) return;
    // A name missing then is looked up again: the listings that answer for
    // the names missing beside it also tell whether its directory is there.
    const std::string owned(path);
    const auto taken = taken_.find(path);
    seen.first = taken != taken_.end() && taken->second.kind != FileStampKind::Missing ? taken->second
                                                                                       : stamper_.StampOf(owned);
    // A missing name's stamp holds its directory's entries of that name in
    // any letter case. When the directory is missing too, its appearing
    // tells, and so on up to the first directory there. (Adding to the
    // table leaves seen behind.)
    if (seen.first.kind != FileStampKind::Missing) return;
    for (std::string parent = RecordedParent(owned); !parent.empty(); parent = RecordedParent(parent)) {
        // Its names, which answered for the missing one, were read.
        if (stamper_.ListedDirectory(parent)) break;
        const FileStamp stamp = stamper_.StampOf(parent);
        bool parentAdded = false;
        if (stamp.kind != FileStampKind::Missing) break;
        seen_.Add(parent, Seen{stamp}, parentAdded);
        if (!parentAdded) break;
    }
}

bool BuildFileRecorder::LastBuildOutputsStand() const {
    std::call_once(lastBuildOutputsAsked_, [this] {
        if (lastBuildOutputsAnswer_) lastBuildOutputsStand_ = lastBuildOutputsAnswer_();
    });
    return lastBuildOutputsStand_;
}

void BuildFileRecorder::SetLastBuildOutputsStand(bool stand) {
    SetLastBuildOutputsStand([stand] { return stand; });
}

void BuildFileRecorder::SetLastBuildOutputsStand(std::function<bool()> answer) {
    lastBuildOutputsAnswer_ = std::move(answer);
}

void BuildFileRecorder::TakeStamps(std::unordered_map<std::string_view, FileStamp> taken, std::size_t expected) {
    taken_ = std::move(taken);
    seen_.Reserve(expected);
}

void BuildFileRecorder::NoteSetting(std::string_view key, std::string_view name, std::string_view value) {
    const std::lock_guard<std::mutex> guard(settingsMutex_);
    // A build reads a few dozen settings, most of them again and again.
    std::string both(key);
    both += '\0';
    both += name;
    if (!settingsSeen_.insert(std::move(both)).second) return;
    settings_.push_back({std::string(key), std::string(name), std::string(value)});
}

std::vector<BuildSetting> BuildFileRecorder::Settings() const {
    const std::lock_guard<std::mutex> guard(settingsMutex_);
    return settings_;
}

void BuildFileRecorder::AddInput(const std::string& path) { Note(BuildFileUse::Read, path); }

void BuildFileRecorder::AddInputTree(const std::string& directory) {
    Note(BuildFileUse::Listed, directory);
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
        NoteRecorded(BuildFileUse::Read, RecordedPath(it->path().string()));
}

std::vector<BuildRecordEntry> BuildFileRecorder::FinalEntries(const std::string& leftOut,
                                                             const LastOutputStamp& lastOutput) const {
    std::vector<BuildRecordEntry> entries;
    for (const BuildRecordView::Entry& entry : FinalEntryViews(leftOut, lastOutput))
        entries.push_back({entry.output, entry.stamp, std::string(entry.path)});
    return entries;
}

std::vector<BuildRecordView::Entry> BuildFileRecorder::FinalEntryViews(std::string_view leftOut,
                                                                      const LastOutputStamp& lastOutput) const {
    // Directories the build wrote into (or made a path below) change by
    // themselves. One walk over the paths: each is a look at memory of its
    // own. A parent is a piece of its path's text, kept as long as it.
    std::unordered_set<std::string_view> writtenInto;
    std::vector<std::pair<std::string_view, const Seen*>> kept;
    kept.reserve(seen_.Size());
    std::string_view lastParent;  // pages come folder by folder
    for (const auto& [path, seen] : seen_.Items()) {
        if (seen.written && !seen.kept) {
            std::string_view parent = RecordedParentView(path);
            if (parent != lastParent) {
                lastParent = parent;
                for (; !parent.empty() && writtenInto.insert(parent).second; parent = RecordedParentView(parent)) {
                }
            }
        }
        // Sorted as views: a comparison then reads the two texts only.
        if (path != leftOut && !seen.cache) kept.emplace_back(path, &seen);
    }
    // Each path is in the table once: the order is the same on any number of
    // threads.
    SortOnWorkThreads(kept, [](const auto& a, const auto& b) { return a.first < b.first; });
    // What the build only read or looked into keeps the stamp it had when
    // first seen, taken before it was used: a change since is the next
    // build's check to find. What the build wrote, and the directories it
    // wrote into, are stamped as they stand now.
    std::vector<BuildRecordView::Entry> entries(kept.size());
    std::vector<size_t> now;
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto& [path, seen] = kept[i];
        if (seen->kept && lastOutput)
            if (const std::optional<FileStamp> last = lastOutput(path)) {
                entries[i] = {true, seen->Kept(*last), path};
                continue;
            }
        if (seen->written || writtenInto.contains(path))
            now.push_back(i);
        else
            entries[i] = {false, seen->Kept(seen->first), path};
    }
    StampSortedPaths(
        now.size(), [&](size_t n) { return kept[now[n]].first; },
        [&](size_t n, const FileStamp& stamp) {
            const auto& [path, seen] = kept[now[n]];
            entries[now[n]] = {seen->written, seen->Kept(stamp), path};
            return true;
        });
    return entries;
}

std::vector<std::string> BuildFileRecorder::WrittenPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, seen] : seen_.Items())
        if (seen.written && !seen.kept) paths.emplace_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

BuildFileRecorder::BuildFileRecorder() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    startNs_ = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool BuildFileRecorder::Made(std::string_view recorded) const {
    const auto* at = seen_.Find(recorded);
    return at && at->value.written;
}

std::optional<FileStamp> BuildFileRecorder::UpdatedFrom(std::string_view recorded) const {
    if (!updatedAny_) return std::nullopt;
    const auto* at = seen_.Find(recorded);
    if (!at || !at->value.updated) return std::nullopt;
    return at->value.first;
}

}  // namespace vessaro
