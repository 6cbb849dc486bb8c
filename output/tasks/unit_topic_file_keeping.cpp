// The unit topic files' memos: what the last build left, what may stand
// now, and what this build leaves.

#include "output/tasks/unit_topic_file_keeping.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "output/tasks/jobs_beside.h"
#include "project/uptodate/file_stamp.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

template <class Memo, class Parse>
std::optional<Memo> ReadMemo(const std::string& file, Parse parse) {
    try {
        return parse(ReadFileBytes(file));
    } catch (const Exception&) {
        return std::nullopt;  // none: every file is written
    }
}

}  // namespace

UnitTopicFileKeeping::UnitTopicFileKeeping(bool use, const std::string& cacheDirectory, const std::string& digest,
                                           const TQ4RUnitStructure& structure, const std::string& clashes,
                                           std::vector<File> files)
    : use_(use),
      memoFile_(cacheDirectory + "UnitTopicFileMemo.txt"),
      readsFile_(cacheDirectory + "UnitTopicFileReads.txt"),
      files_(std::move(files)) {
    memo_.next.digest = digest;
    if (!use_) return;
    for (int i = 0; i < structure.UnitCount(); ++i) places_.emplace(structure.GetUnit(i), i);
    read_.resize(files_.size());
    const std::optional<std::vector<std::string>> changed = UnitInputsChangedSinceLastBuild();
    // The memos are read on threads of their own, told to the build file
    // log here, while this thread digests the units.
    JobsBeside reading;
    if (changed) {
        NoteBuildFile(BuildFileUse::Read, memoFile_);
        NoteBuildFile(BuildFileUse::Read, readsFile_);
        reading.Run([this, &digest] {
            lastMemo_ = ReadMemo<PageMemo>(memoFile_, ReadPageMemo);
            if (lastMemo_ && lastMemo_->digest != digest) lastMemo_.reset();
        });
        reading.Run([this] { lastReads_ = ReadMemo<UnitTopicFileReads>(readsFile_, ParseUnitTopicFileReads); });
    }
    if (changed && changed->empty()) {
        reading.Wait();
        // No unit changed: the units are as the last build digested them.
        if (lastReads_ && lastReads_->units.size() == places_.size()) {
            nextReads_.units = lastReads_->units;
            nextReads_.library = lastReads_->library;
            if (lastMemo_) memo_.previous = &*lastMemo_;
            return;
        }
    }
    nextReads_.units = DigestUnits(structure, declarationPlaces_);
    nextReads_.library = LibraryNamesDigest(structure, clashes);
    reading.Wait();
    if (!changed || !lastMemo_ || !lastReads_) return;
    std::vector<std::string> sources;
    sources.reserve(nextReads_.units.size());
    for (const UnitTopicFileReads::Unit& unit : nextReads_.units) sources.push_back(RecordedPath(unit.file));
    changedUnits_ = UnitsChangedSince(*lastReads_, nextReads_.units, nextReads_.library, sources, *changed);
    if (changedUnits_) memo_.previous = &*lastMemo_;
}

bool UnitTopicFileKeeping::MayKeep(int i) const {
    if (!memo_.previous) return false;
    if (!changedUnits_) return true;  // no unit changed
    const File& file = files_[static_cast<size_t>(i)];
    const auto read = lastReads_->files.find(file.topicFile);
    if (read == lastReads_->files.end()) return false;
    const auto own = places_.find(file.unit);
    return ReadsStand(read->second, own == places_.end() ? -1 : own->second, *changedUnits_);
}

UnitTopicFileKeeping::Recording::Recording(UnitTopicFileKeeping& keeping, int file)
    : keeping_(keeping), file_(file), scope_(reads_) {
    // What its classes inherit is listed with them.
    if (const TOPascal_Unit* unit = keeping_.files_[static_cast<size_t>(file_)].unit) ReadAncestorsOf(*unit, reads_);
}

UnitTopicFileKeeping::Recording::~Recording() {
    keeping_.read_[static_cast<size_t>(file_)] = reads_.Of(keeping_.places_, keeping_.declarationPlaces_);
}

std::unique_ptr<UnitTopicFileKeeping::Recording> UnitTopicFileKeeping::RecordReads(int i) {
    if (!use_) return nullptr;
    return std::make_unique<Recording>(*this, i);
}

void UnitTopicFileKeeping::Save() {
    if (use_) {
        for (size_t i = 0; i < files_.size(); ++i) {
            const std::string& name = files_[i].topicFile;
            if (!memo_.next.files.count(name)) continue;
            if (read_[i]) {
                nextReads_.files[name] = std::move(*read_[i]);
            } else if (lastReads_) {
                // Kept: it read what it read then.
                const auto read = lastReads_->files.find(name);
                if (read != lastReads_->files.end()) nextReads_.files[name] = read->second;
            }
        }
    }
    // Saved after the files: a build stopped before leaves the memos before,
    // which no record vouches for. A project without units wrote no file
    // that made the folder; one that cannot be made is named by the write.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(memoFile_).parent_path(), ignored);
    // The two are made and written beside each other, told to the build
    // file log here in turn.
    BeforeWritingBeside(memoFile_);
    JobsBeside writing;
    writing.Run([this] {
        WriteGeneratedFileAlreadyNoted(memoFile_, PageMemoText(memo_.next));
        // What only the files' keeping needed goes there too.
        memo_.previous = nullptr;
        memo_.next = {};
        lastMemo_.reset();
        lastReads_.reset();
    });
    WriteGeneratedFile(readsFile_, UnitTopicFileReadsText(nextReads_));
    writing.Wait();
}

}  // namespace vessaro
