#pragma once
// The build file log that remembers, for every path the build used, how the
// path stood when first seen and whether the build wrote it; at the end it
// gives the record's entries.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/files/build_file_log.h"
#include "project/uptodate/build_record.h"
#include "project/uptodate/path_table.h"

namespace vessaro {

class BuildFileRecorder final : public BuildFileLog {
public:
    BuildFileRecorder();
    void Note(BuildFileUse use, std::string_view path) override;
    bool TakesSettings() const override { return true; }
    // The first value read of each setting counts, as a first stamp does.
    void NoteSetting(std::string_view key, std::string_view name, std::string_view value) override;
    // The settings read, in the order first read.
    std::vector<BuildSetting> Settings() const;
    // The first call (from any thread) waits for an answer still coming.
    bool LastBuildOutputsStand() const override;
    // Set once, before the build asks, by the check of the last build's
    // record: the answer, or how to wait for it while the outputs are still
    // being checked.
    void SetLastBuildOutputsStand(bool stand);
    void SetLastBuildOutputsStand(std::function<bool()> answer);
    // The files the units are made of that changed since, set with it.
    void SetUnitInputsChanged(std::vector<std::string> changed) { unitInputsChanged_ = std::move(changed); }
    std::optional<std::vector<std::string>> UnitInputsChangedSinceLastBuild() const override {
        if (!LastBuildOutputsStand()) return std::nullopt;
        return unitInputsChanged_.value_or(std::vector<std::string>{});
    }
    std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord() const override {
        return unitInputsChanged_;
    }
    // An input the hooks do not see (the project file, settings, the
    // program): stamped now.
    void AddInput(const std::string& path);
    // Every file and directory below the directory (and itself), stamped now.
    void AddInputTree(const std::string& directory);
    // Paths stamped just before the build (the check of the last record),
    // as recorded: one there then that the build uses first keeps that
    // stamp, which is taken before the use as a first stamp must be. The
    // paths' text must outlive the build. expected: about how many paths
    // the build will use.
    void TakeStamps(std::unordered_map<std::string_view, FileStamp> taken, std::size_t expected);

    // The stamp the last build's record gives an output, when it has one
    // that stands.
    using LastOutputStamp = std::function<std::optional<FileStamp>(std::string_view path)>;
    // The entries, sorted by path, leaving out the directory given (the
    // record's own) and caches: what the build wrote, and the directories
    // it wrote into, as they stand now; an output it kept with the stamp
    // lastOutput gives (else as it stands now); every other path as it
    // stood when first seen (an input changed since makes the next build
    // run).
    std::vector<BuildRecordEntry> FinalEntries(const std::string& leftOut,
                                               const LastOutputStamp& lastOutput = {}) const;
    // The same, each path a view of the recorder's own text.
    std::vector<BuildRecordView::Entry> FinalEntryViews(std::string_view leftOut,
                                                        const LastOutputStamp& lastOutput = {}) const;
    // True when the build used the path (as recorded) in any way.
    bool Used(std::string_view recorded) const { return seen_.Find(recorded) != nullptr; }
    // The paths written (not those kept), as recorded.
    std::vector<std::string> WrittenPaths() const;
    // True when the build wrote, made, removed or kept the path (as recorded).
    bool Made(std::string_view recorded) const;
    // The stamp a file had when the build read it, before it first wrote it
    // (a help project it updates); nothing for any other path.
    std::optional<FileStamp> UpdatedFrom(std::string_view recorded) const;
    // True when the build updated any file so.
    bool UpdatedAny() const { return updatedAny_; }
    // What answers RemoveOutputsNoLongerMade (nothing without one).
    using NoLongerMadeRemover =
        std::function<void(const std::vector<std::string>& folders, const std::vector<std::string>& stillToCome)>;
    void SetNoLongerMadeRemover(NoLongerMadeRemover remover) { noLongerMadeRemover_ = std::move(remover); }
    void RemoveOutputsNoLongerMade(const std::vector<std::string>& folders,
                                   const std::vector<std::string>& stillToCome) override {
        if (noLongerMadeRemover_) noLongerMadeRemover_(folders, stillToCome);
    }

private:
    std::optional<std::vector<std::string>> unitInputsChanged_;
    mutable std::mutex settingsMutex_;
    std::vector<BuildSetting> settings_;
    std::unordered_set<std::string> settingsSeen_;  // key and name
    struct Seen {
        FileStamp first;
        bool written = false;  // or kept: an output
        bool kept = false;     // an output the build did not write again
        bool listed = false;  // read or listed: a directory's entries count
        // The stamp as the record keeps it for this use.
        FileStamp Kept(const FileStamp& stamp) const { return listed ? stamp : KindOnly(stamp); }
        bool cache = false;  // left out of the record
        // Read as a file standing there before the build first wrote it:
        // first is its stamp then.
        bool updated = false;
    };
    void NoteRecorded(BuildFileUse use, std::string_view recorded);

    // Looked up by a view as well.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::string, PathHash, std::equal_to<>> recordedPaths_;  // as noted -> as recorded
    // Every page is one: its text is kept once, in the table's blocks.
    PathTable<Seen> seen_;
    bool updatedAny_ = false;
    std::unordered_map<std::string_view, FileStamp> taken_;
    // Paths are stamped as the build first uses them (the listings it read
    // answer for missing names), what it wrote again at the end.
    FileStamper stamper_{true};
    std::function<bool()> lastBuildOutputsAnswer_;
    NoLongerMadeRemover noLongerMadeRemover_;
    std::int64_t startNs_ = 0;  // when the recorder was made (the build began)
    mutable std::once_flag lastBuildOutputsAsked_;
    mutable bool lastBuildOutputsStand_ = false;
};

}  // namespace vessaro
