// The up-to-date check of a build and its record.

#include "project/uptodate/up_to_date_build.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/write_boundary.h"
#include "foundation/logging/logger.h"
#include "framework/components/program_directories.h"
#include "framework/components/resource_package_directories.h"
#include "project/file/secret_box.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

UpToDateBuild::UpToDateBuild(BuildRequest request, std::string recordFile, const std::vector<std::string>& inputs,
                             const std::vector<std::string>& inputTrees)
    : request_(std::move(request)),
      recordFile_(RecordedPath(recordFile)),
      madeListFile_(RecordedParent(recordFile_) + "/BuildOutputs.txt") {
    recorder_.SetNoLongerMadeRemover(
        [this](const std::vector<std::string>& folders, const std::vector<std::string>& stillToCome) {
            RemoveNoLongerMade(folders, stillToCome);
        });
    request_.inputs.clear();
    for (const std::string& input : inputs) {
        recorder_.AddInput(input);
        request_.inputs.push_back(RecordedPath(input));
    }
    for (const std::string& tree : inputTrees) {
        recorder_.AddInputTree(tree);
        request_.inputs.push_back(RecordedPath(tree));
    }
}

namespace {

// Whether a recorded path lies below a recorded folder, by their names.
bool RecordedBelow(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

bool RecordedBelowOne(std::string_view path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return RecordedBelow(path, folder); });
}

// What builds made, read in place from the list they left (a record's text
// of their entries) into list: its entries below the folders. Nothing from
// a list of another project or none.
std::vector<BuildRecordView::Entry> ReadMadeList(const std::string& file, const std::string& project,
                                                 const std::vector<std::string>& folders, std::string& text,
                                                 std::optional<BuildRecordView>& list) {
    list.reset();
    try {
        text = ReadFileBytes(file);
    } catch (const Exception&) {
        text.clear();
        return {};
    }
    list = ParseBuildRecordView(text);
    if (!list || list->request.project != project) return {};
    // Sorted out in place: no second copy of some thousand entries.
    std::vector<BuildRecordView::Entry> made = std::move(list->entries);
    std::erase_if(made, [&](const BuildRecordView::Entry& entry) {
        return !entry.output || entry.stamp.kind == FileStampKind::Missing || !RecordedBelowOne(entry.path, folders);
    });
    return made;
}

}  // namespace

BuildFileRecorder::LastOutputStamp UpToDateBuild::LastOutputStamps() const {
    // The record's entries are sorted by path as written; one that is not
    // gives no stamps.
    if (!standingRecord_ || !recorder_.LastBuildOutputsStand()) return {};
    const std::vector<BuildRecordView::Entry>& entries = standingRecord_->entries;
    const auto byPath = [](const BuildRecordView::Entry& a, const BuildRecordView::Entry& b) { return a.path < b.path; };
    if (!std::is_sorted(entries.begin(), entries.end(), byPath)) return {};
    // The paths are asked in order: each search starts where the last one
    // ended, so that a walk over the outputs reads the record once.
    return [&entries, next = std::size_t{0}](std::string_view path) mutable -> std::optional<FileStamp> {
        auto at = entries.begin() + static_cast<std::ptrdiff_t>(next);
        const auto before = [](const BuildRecordView::Entry& entry, std::string_view p) { return entry.path < p; };
        if (at != entries.begin() && !before(*(at - 1), path)) at = entries.begin();
        // A few steps, then a binary search over the rest.
        for (int step = 0; step < 4 && at != entries.end() && before(*at, path); ++step) ++at;
        if (at != entries.end() && before(*at, path)) at = std::lower_bound(at, entries.end(), path, before);
        next = static_cast<std::size_t>(at - entries.begin());
        if (at == entries.end() || at->path != path || !at->output) return std::nullopt;
        return at->stamp;
    };
}

void UpToDateBuild::SetOutputsUnchangedJudge(OutputsUnchangedJudge judge, std::string message) {
    outputsUnchanged_ = std::move(judge);
    judgedMessage_ = std::move(message);
}

bool UpToDateBuild::JudgedUnchanged(const OutputsUnchangedJudge& judge, const std::vector<FileStamp>& stamps) {
    if (!judge) return false;
    std::vector<ChangedContentInput> changed;
    std::unordered_map<std::string, FileStamp> restamped;
    for (std::size_t i = 0; i < heldRecord_->entries.size(); ++i) {
        const BuildRecordView::Entry& entry = heldRecord_->entries[i];
        if (entry.output || StampStillHolds(entry.stamp, stamps[i])) continue;
        restamped.emplace(std::string(entry.path), stamps[i]);
        if (entry.stamp.kind == FileStampKind::File) changed.push_back({std::string(entry.path), entry.stamp});
    }
    if (changed.empty() || !judge(changed)) return false;
    if (CheckBuildRecord(*heldRecord_, RecordEntries::Outputs) != RecordCheck::Holds) return false;
    restamped_ = std::move(restamped);
    heldMessage_ = judgedMessage_;
    return true;
}

void UpToDateBuild::WaitForMadeList() {
    madeListRead_.Wait();
    if (madeListFailure_) std::rethrow_exception(std::exchange(madeListFailure_, nullptr));
}

bool UpToDateBuild::Holds() {
    outputsCheck_.Wait();
    WaitForMadeList();
    recorder_.TakeStamps({}, 0);
    heldRecord_.reset();
    standingRecord_.reset();
    restamped_.clear();
    heldMessage_ = kNothingChangedMessage;
    const OutputsUnchangedJudge judge = std::move(outputsUnchanged_);
    outputsUnchanged_ = nullptr;
    try {
        heldText_ = ReadFileBytes(recordFile_);
    } catch (const Exception& e) {
        heldText_.clear();  // no record: a full build
        // One that is there but cannot be read (a FIFO in its place, say) is
        // worth a word; the build's new record replaces it.
        std::error_code error;
        if (std::filesystem::symlink_status(recordFile_, error).type() != std::filesystem::file_type::not_found)
            Logger().LogUserWarning("The record of the last build is not read, so the project is built in full: " +
                                    e.Message());
    }
    std::optional<BuildRecordView> last = ParseBuildRecordView(heldText_);
    ran_ = false;
    settled_.clear();
    lastMade_.clear();
    if (last && last->request == request_) heldRecord_ = std::move(last);
    std::vector<FileStamp> stamps;
    std::vector<std::string> unitInputsChanged;
    // A setting the last build read that reads otherwise now: a full build.
    if (heldRecord_ && !SettingsStillHold(heldRecord_->settings)) heldRecord_.reset();
    RecordCheck check = heldRecord_
                            ? CheckBuildRecord(*heldRecord_, RecordEntries::Inputs, &stamps, &unitInputsChanged)
                            : RecordCheck::Changed;
    if (check == RecordCheck::Holds) {
        if (CheckBuildRecord(*heldRecord_, RecordEntries::Outputs) == RecordCheck::Holds) return true;
        check = RecordCheck::Changed;
    }
    if (check == RecordCheck::OnlyContentChanged && JudgedUnchanged(judge, stamps)) return true;
    if (check == RecordCheck::OnlyContentChanged) {
        // The build runs either way; whether its last outputs stand is
        // asked only once its sources are read. Their thousands of pages
        // are checked meanwhile. What the build writes first can only make
        // them count as changed: a full rebuild, never a stale page.
        // Every input was stamped: the build's first look at one needs no
        // second.
        std::unordered_map<std::string_view, FileStamp> taken;
        taken.reserve(stamps.size());
        for (std::size_t i = 0; i < heldRecord_->entries.size(); ++i)
            if (!heldRecord_->entries[i].output) taken.emplace(heldRecord_->entries[i].path, stamps[i]);
        recorder_.TakeStamps(std::move(taken), heldRecord_->entries.size() + heldRecord_->entries.size() / 4);
        standingRecord_ = std::move(heldRecord_);
        const auto checkOutputs = [this] {
            outputsStand_ = CheckBuildRecord(*standingRecord_, RecordEntries::Outputs) == RecordCheck::Holds;
        };
        try {
            outputsCheck_.Start(checkOutputs);
        } catch (const std::system_error&) {
            checkOutputs();  // no thread to be had
        }
        recorder_.SetLastBuildOutputsStand([this] {
            outputsCheck_.Wait();
            return outputsStand_;
        });
        recorder_.SetUnitInputsChanged(std::move(unitInputsChanged));
    } else {
        recorder_.SetLastBuildOutputsStand(false);
    }
    heldRecord_.reset();
    ran_ = true;
    // The build runs: until it ends clean, no record stands for its output.
    // A record that was read goes under another name at once, and from there
    // beside the build's start: letting go of its blocks (some MB) waits for
    // the disk.
    const std::string gone = recordFile_ + ".gone";
    if (heldText_.empty() || ::rename(recordFile_.c_str(), gone.c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove(recordFile_, ignored);
    }
    // Kept apart from the record, which goes while a build runs: a build
    // that fails or is killed leaves the list of the one before it. Read
    // only for a build that runs, beside its start: it is first asked for
    // when a step removes what is no longer made, or at the end.
    const auto readMadeList = [this, gone] {
        try {
            lastMade_ = ReadMadeList(madeListFile_, request_.project, outputFolders_, lastMadeText_, lastMadeList_);
        } catch (...) {
            madeListFailure_ = std::current_exception();
        }
        ::unlink(gone.c_str());
    };
    try {
        madeListRead_.Start(readMadeList);
    } catch (const std::system_error&) {
        readMadeList();  // no thread to be had
    }
    return false;
}

std::vector<std::string> UpToDateBuild::HeldErrors() const {
    if (!heldRecord_) return {};
    return {heldRecord_->errors.begin(), heldRecord_->errors.end()};
}

std::vector<std::string> UpToDateBuild::HeldWarnings() const {
    if (!heldRecord_) return {};
    return {heldRecord_->warnings.begin(), heldRecord_->warnings.end()};
}

void UpToDateBuild::Finish(bool clean, std::vector<std::string> errors, std::vector<std::string> warnings) {
    // The record's directory is made before the stamps are taken: making it
    // changes the directory above.
    std::error_code error;
    if (clean) std::filesystem::create_directories(RecordedParent(recordFile_), error);
    std::optional<BuildRecord> record;
    // A held record that nothing changed stands as it is.
    const std::vector<std::string> written = clean && heldRecord_ ? recorder_.WrittenPaths() : std::vector<std::string>();
    if (clean && heldRecord_ && restamped_.empty() && written.empty()) return;
    // Only the lines of the restamped inputs change: the rest of the text
    // stands as it was read.
    std::optional<std::string> text;
    if (clean && heldRecord_ && written.empty()) text = RestampedRecordText(heldText_, *heldRecord_, restamped_);
    if (!text && clean && heldRecord_) {
        // Only what was written since the check (the log) is stamped anew,
        // with the directories above it.
        record = heldRecord_->ToRecord();
        std::unordered_set<std::string> renewed;
        for (const std::string& path : written)
            for (std::string at = path; !at.empty() && renewed.insert(at).second; at = RecordedParent(at)) {
            }
        // The inputs whose changes left the outputs as they are.
        for (BuildRecordEntry& entry : record->entries)
            if (const auto it = restamped_.find(entry.path); it != restamped_.end()) entry.stamp = it->second;
        for (BuildRecordEntry& entry : record->entries)
            if (renewed.erase(entry.path) > 0)
                entry.stamp = IsKindOnly(entry.stamp) ? KindOnly(StampOf(entry.path)) : StampOf(entry.path);
        for (const std::string& path : written)
            if (renewed.contains(path)) record->entries.push_back({true, KindOnly(StampOf(path)), path});
        // Sorted by path, so that the check opens each directory once (as
        // the held record's entries are, unless new ones came).
        const auto byPath = [](const BuildRecordEntry& a, const BuildRecordEntry& b) { return a.path < b.path; };
        if (!std::is_sorted(record->entries.begin(), record->entries.end(), byPath))
            std::sort(record->entries.begin(), record->entries.end(), byPath);
    }
    // The record of a build that ran: its entries are views of the
    // recorder's paths, written out as they are.
    std::optional<BuildRecordView> made;
    if (!text && clean && !record) {
        RemoveNoLongerMade(outputFolders_, {});
        made.emplace();
        made->request = request_;
        made->entries = recorder_.FinalEntryViews(RecordedParent(recordFile_), LastOutputStamps());
        made->errors.assign(errors.begin(), errors.end());
        made->settings = recorder_.Settings();
        made->warnings.assign(warnings.begin(), warnings.end());
        // What the kept outputs were made of was read by the last build: its
        // settings, which read the same when the build began, still count.
        if (standingRecord_ && recorder_.LastBuildOutputsStand())
            for (const BuildSetting& setting : standingRecord_->settings)
                if (std::none_of(made->settings.begin(), made->settings.end(), [&](const BuildSetting& read) {
                        return read.key == setting.key && read.name == setting.name;
                    }))
                    made->settings.push_back(setting);
    }
    // The list of what the builds made is written beside the record (each
    // some thousand lines); its warning, if any, is given here once written.
    std::string listWarning;
    std::exception_ptr listFailure;
    KeptThreadJobs listSaving;  // waited for before what it reads goes
    bool listBeside = false;
    // The record of a build that ran is made and written on a thread of its
    // own too, beside the list, and put in place after it: this thread only
    // waits.
    bool recordBeside = false;
    bool recordWritten = false;
    std::exception_ptr recordFailure;
    KeptThreadJobs recordSaving;  // after what its thread writes: waited for first
    if (ran_) {
        ran_ = false;
        WaitForMadeList();
        if (made) {
            // Written within the boundary this thread writes within.
            const auto save = [this, &made, &listWarning, &listFailure, boundary = WriteBoundaryFolder()] {
                try {
                    std::optional<WriteBoundaryScope> within;
                    if (!boundary.empty()) within.emplace(boundary);
                    listWarning = SaveMadeList(made->entries);
                } catch (...) {
                    listFailure = std::current_exception();
                }
            };
            try {
                listSaving.Start(save);
                listBeside = true;
            } catch (const std::system_error&) {
                save();  // no thread to be had
            }
            // The record's text is made and flushed to the disk beside the
            // list (the two flushes wait for the disk together); it takes its
            // place only after the list has (below), and not at all when the
            // list failed.
            const auto saveRecord = [this, &made, &listSaving, &listFailure, &listWarning, &recordWritten,
                                     &recordFailure, boundary = WriteBoundaryFolder()] {
                try {
                    std::optional<WriteBoundaryScope> within;
                    if (!boundary.empty()) within.emplace(boundary);
                    // Written as it is made, in pieces: the text never stands whole.
                    std::optional<PreparedReplacement> prepared;
                    try {
                        if (EveryEntryHasAPath(*made))
                            prepared.emplace(recordFile_, [&made](const PieceWriter& write) {
                                WriteBuildRecordText(*made, write);
                            });
                    } catch (const Exception&) {
                        // Without a record the next build runs in full.
                    }
                    listSaving.Wait();
                    // A list not saved (its warning) leaves no record either.
                    if (!prepared || listFailure || !listWarning.empty()) return;
                    try {
                        prepared->Replace();
                        recordWritten = true;
                    } catch (const Exception&) {
                        // Without a record the next build runs in full.
                    }
                } catch (...) {
                    recordFailure = std::current_exception();
                }
            };
            if (listBeside && !error) {
                try {
                    recordSaving.Start(saveRecord);
                    recordBeside = true;
                } catch (const std::system_error&) {
                    // No thread to be had: made and written here, below.
                }
            }
        } else if (record) {
            std::vector<BuildRecordView::Entry> entries;
            entries.reserve(record->entries.size());
            for (const BuildRecordEntry& entry : record->entries) entries.push_back({entry.output, entry.stamp, entry.path});
            listWarning = SaveMadeList(entries);
        } else {
            listWarning = SaveMadeList(recorder_.FinalEntryViews(RecordedParent(recordFile_), LastOutputStamps()));
        }
    }
    bool listUnsaved = false;
    const auto listSaved = [&] {
        if (recordBeside) recordSaving.Wait();
        recordBeside = false;
        if (listBeside) listSaving.Wait();
        listBeside = false;
        if (listFailure) std::rethrow_exception(std::exchange(listFailure, nullptr));
        listUnsaved = !listWarning.empty();
        // The list's warning comes before the record is written, as it did
        // when both were written here.
        if (!listWarning.empty()) Logger().LogUserWarning(std::exchange(listWarning, {}));
        if (recordFailure) std::rethrow_exception(std::exchange(recordFailure, nullptr));
    };
    if (recordBeside) {
        listSaved();
        if (!recordWritten) std::filesystem::remove(recordFile_, error);
        return;
    }
    if (!text && made) text = BuildRecordText(*made);
    if (!text && record) text = BuildRecordText(*record);
    // The list is written before the record: a build killed between the
    // two leaves no record beside a list older than the build (whose outputs
    // the next build would then not know to remove). This also keeps the
    // recorder, read by the list's thread, still until the record's write is
    // told to it.
    listSaved();
    try {
        // Without the list the next build runs in full: it would not know
        // what this one made.
        if (text && !error && !listUnsaved) {
            WriteFileAtomically(recordFile_, *text);
            return;
        }
    } catch (const Exception&) {
        // Without a record the next build runs in full.
    }
    std::filesystem::remove(recordFile_, error);
}

void UpToDateBuild::SetOutputFolders(const std::vector<std::string>& folders, std::string boundary) {
    boundary_ = std::move(boundary);
    outputFolders_.clear();
    for (const std::string& folder : folders)
        if (!folder.empty()) outputFolders_.push_back(RecordedPath(folder));
}

void UpToDateBuild::RemoveNoLongerMade(const std::vector<std::string>& folders,
                                       const std::vector<std::string>& stillToCome) {
    WaitForMadeList();
    if (boundary_.empty() || lastMade_.empty()) return;
    std::vector<std::string> within;
    for (const std::string& folder : folders)
        if (!folder.empty()) within.push_back(RecordedPath(folder));
    std::vector<std::string> later;
    for (const std::string& path : stillToCome)
        if (!path.empty()) later.push_back(RecordedPath(path));
    const auto toCome = [&](std::string_view path) {
        return std::any_of(later.begin(), later.end(),
                           [&](const std::string& at) { return path == at || RecordedBelow(path, at); });
    };
    WriteBoundaryScope boundary(boundary_);
    // Still the build's own: inside its output folder (not led elsewhere by
    // a link put in a folder's place) and inside the boundary.
    const auto ownPlace = [&](const std::string& path) {
        const auto folder = std::find_if(outputFolders_.begin(), outputFolders_.end(),
                                         [&](const std::string& f) { return RecordedBelow(path, f); });
        if (folder == outputFolders_.end() || !PathLiesInside(path, *folder)) return false;
        try {
            CheckFileInsideWriteBoundary(path);
        } catch (const Exception&) {
            return false;
        }
        return true;
    };
    // Whether the build used each path (tens of thousands of look-ups, each
    // a few misses of the cache) is asked on the work threads, which only
    // read the recorder; a path the loop below notes is one it visits once.
    std::vector<char> used(lastMade_.size());
    ForEachInChunks(static_cast<int>(lastMade_.size()), [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        used[at] = recorder_.Used(lastMade_[at].path);
    });
    std::vector<const BuildRecordView::Entry*> emptied;
    for (std::size_t i = 0; i < lastMade_.size(); ++i) {
        const BuildRecordView::Entry& entry = lastMade_[i];
        if (settled_.contains(entry.path) || !RecordedBelowOne(entry.path, within) || toCome(entry.path)) continue;
        if (entry.stamp.kind == FileStampKind::Directory) {
            emptied.push_back(&entry);
            continue;
        }
        if (used[i]) continue;
        const std::string path(entry.path);
        settled_.insert(path);
        // A plain file, not a link put in its place.
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::regular ||
            !ownPlace(path))
            continue;
        if (!StampStillHolds(entry.stamp, StampOf(path))) {
            Logger().LogUserWarning("The file \"" + path +
                                    "\" is no longer made by the build but changed since a build wrote it: it is "
                                    "kept.");
            continue;
        }
        if (std::filesystem::remove(path, error)) recorder_.Note(BuildFileUse::Written, path);
    }
    // The deepest first: a folder emptied may leave its parent empty.
    std::sort(emptied.begin(), emptied.end(),
              [](const BuildRecordView::Entry* a, const BuildRecordView::Entry* b) { return a->path > b->path; });
    for (const BuildRecordView::Entry* entry : emptied) {
        const std::string path(entry->path);
        if (recorder_.Made(path)) continue;
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::directory) {
            settled_.insert(path);
            continue;
        }
        // Only an empty one goes: what the author put there keeps it.
        if (ownPlace(path) && ::rmdir(path.c_str()) == 0) {
            settled_.insert(path);
            recorder_.Note(BuildFileUse::Written, path);
        }
    }
}

std::string UpToDateBuild::SaveMadeList(const std::vector<BuildRecordView::Entry>& entries) {
    // The last list's entry of a path, asked only of a file the build
    // updated (its memos, say): by a search of the list, sorted as written
    // (and sorted here when not).
    std::vector<const BuildRecordView::Entry*> last;
    const auto lastOf = [&](std::string_view path) -> const BuildRecordView::Entry* {
        if (last.empty()) {
            for (const BuildRecordView::Entry& entry : lastMade_) last.push_back(&entry);
            const auto byPath = [](const auto* a, const auto* b) { return a->path < b->path; };
            if (!std::is_sorted(last.begin(), last.end(), byPath)) std::sort(last.begin(), last.end(), byPath);
        }
        const auto at = std::lower_bound(last.begin(), last.end(), path,
                                         [](const auto* entry, std::string_view p) { return entry->path < p; });
        return at != last.end() && (*at)->path == path ? *at : nullptr;
    };
    BuildRecordView list;
    list.request = BuildRequest{request_.project, {}, 0, {}};
    std::vector<BuildRecordView::Entry>& made = list.entries;
    made.reserve(entries.size());
    for (const BuildRecordView::Entry& entry : entries) {
        if (!entry.output || entry.stamp.kind == FileStampKind::Missing || !RecordedBelowOne(entry.path, outputFolders_))
            continue;
        // A file the build read as it stood before it wrote it is the
        // author's, unless it stood as a build made it.
        if (const std::optional<FileStamp> from = recorder_.UpdatedFrom(entry.path)) {
            const BuildRecordView::Entry* it = lastOf(entry.path);
            if (!it || !StampStillHolds(it->stamp, *from)) continue;
        }
        made.push_back({true, entry.stamp.kind == FileStampKind::Directory ? KindOnly(entry.stamp) : entry.stamp,
                        entry.path});
    }
    // The paths listed so far, to be searched (the build's entries come
    // sorted by path).
    const auto byPath = [](const BuildRecordView::Entry& a, const BuildRecordView::Entry& b) { return a.path < b.path; };
    if (!std::is_sorted(made.begin(), made.end(), byPath)) std::sort(made.begin(), made.end(), byPath);
    const std::size_t listedCount = made.size();
    const auto listed = [&](std::string_view path) {
        const auto end = made.begin() + static_cast<std::ptrdiff_t>(listedCount);
        const auto at = std::lower_bound(made.begin(), end, path,
                                         [](const BuildRecordView::Entry& entry, std::string_view p) { return entry.path < p; });
        return at != end && at->path == path;
    };
    // What the list held that this build neither made nor settled (a build
    // that failed, a file it read): still to go when a build no longer
    // makes it.
    for (const BuildRecordView::Entry& entry : lastMade_) {
        if (settled_.contains(entry.path) || listed(entry.path) || recorder_.Made(entry.path)) continue;
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::symlink_status(entry.path, error).type();
        if (type == (entry.stamp.kind == FileStampKind::Directory ? std::filesystem::file_type::directory
                                                                  : std::filesystem::file_type::regular))
            made.push_back(entry);
    }
    // The few added, sorted, merged into the rest.
    const auto added = made.begin() + static_cast<std::ptrdiff_t>(listedCount);
    if (!std::is_sorted(added, made.end(), byPath)) std::sort(added, made.end(), byPath);
    std::inplace_merge(made.begin(), added, made.end(), byPath);
    std::error_code error;
    try {
        if (EveryEntryHasAPath(list)) {
            std::filesystem::create_directories(RecordedParent(madeListFile_), error);
            WriteFileAtomicallyInPieces(madeListFile_,
                                        [&list](const PieceWriter& write) { WriteBuildRecordText(list, write); });
        }
    } catch (const Exception& e) {
        return "The list of what the build made is not saved, so what it no longer makes may stay: " + e.Message();
    }
    return {};
}

std::unique_ptr<UpToDateBuild> MakeProjectUpToDateBuild(TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs,
                                                        int depth, const std::vector<std::string>& extraPackages) {
    const std::string projectFile = project.GetProjectFileName()->GetName();
    const std::string localCacheDirectory = project.GetLocalCacheDirectory();
    if (projectFile.empty() || localCacheDirectory.empty()) return nullptr;
    // A cache folder that links out of the project keeps no record there
    // (nor removes one): the build runs in full and refuses the folder.
    if (!PathLiesInside(localCacheDirectory, project.GetProjectDirectory())) return nullptr;
    std::vector<std::string> outputNames;
    for (int i = 0; i < outputs.GetCount(); ++i) outputNames.push_back(outputs.GetItem(i)->GetName());
    // The settings count by the values the build reads (BuildRecord), not
    // by the file that holds them with the recent files and window places.
    std::vector<std::string> inputs{projectFile, ProjectSecretKeyFileName()};
    // A program not found by any means (its resources come from a folder
    // given by name) cannot be compared: the build runs in full.
    try {
        inputs.push_back(ProgramFile());
    } catch (const Exception&) {
        return nullptr;
    }
    std::vector<std::string> trees;
    const std::string programDirectory = ResourceProgramDirectory();
    for (const char* folder : {"system", "addins", "schemas"}) trees.push_back(programDirectory + folder);
    for (const std::string& package : extraPackages) trees.push_back(package);
    BuildRequest request{RecordedPath(projectFile), std::move(outputNames), depth};
    auto build = std::make_unique<UpToDateBuild>(
        std::move(request), IncludeBackslashAndJoin(localCacheDirectory, "BuildRecord.txt"), inputs, trees);
    std::vector<std::string> folders;
    // The cache folder holds what the build makes on the way (the topic
    // files of the units, the RTF of the WinHelp output).
    for (int i = 0; i < outputs.GetCount(); ++i)
        for (const std::string& folder : {outputs.GetItem(i)->GetEngineSettings()->GetOutputDirectory(),
                                          outputs.GetItem(i)->GetEngineSettings()->GetOutputCacheDirectory()})
            folders.push_back(folder);
    build->SetOutputFolders(folders, project.GetProjectDirectory());
    return build;
}

}  // namespace vessaro
