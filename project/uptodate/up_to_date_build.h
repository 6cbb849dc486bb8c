#pragma once
// A build that is skipped when nothing changed since the last clean build of
// the same outputs at the same depth. Before the tasks run, Holds tells
// whether the record in the project's local cache still holds; while they
// run, the recorder (installed with BuildFileLogScope) notes every file the
// build uses; Finish then writes the record of a clean build atomically, or
// removes the record after any other. A record that is missing, unreadable
// or malformed only means a full build.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include "foundation/base/kept_threads.h"
#include "project/uptodate/build_file_recorder.h"
#include "project/uptodate/build_record.h"

namespace vessaro {

class IQ4ROutputs_ReadOnly;
class TVessaroProject;

// What a build says when it is skipped.
inline constexpr const char* kNothingChangedMessage =
    "Nothing changed since the last build; the output is up to date.";

// A file read for its content that changed since the last build, with the
// stamp the last build read it at.
struct ChangedContentInput {
    std::string path;  // as recorded
    FileStamp last;
};

// Whether the changed files leave every output as the last build made it
// (a unit changed only inside routine bodies, say).
using OutputsUnchangedJudge = std::function<bool(const std::vector<ChangedContentInput>&)>;

class UpToDateBuild {
public:
    UpToDateBuild(const UpToDateBuild&) = delete;
    UpToDateBuild& operator=(const UpToDateBuild&) = delete;
    // recordFile: where the record lives. inputs: files the hooks do not
    // see; inputTrees: directories whose every file is an input (resource
    // packages). All are stamped now, and both lists become the request's
    // own inputs.
    UpToDateBuild(BuildRequest request, std::string recordFile, const std::vector<std::string>& inputs,
                  const std::vector<std::string>& inputTrees);

    // True when the record is for this request (with the same own inputs)
    // and every entry stats as recorded. A record that does not hold is
    // removed: the build runs. When only inputs read for their content
    // changed, the recorder says whether the last build's outputs stand
    // (LastBuildOutputsStand); they are checked on other threads while the
    // build starts.
    // With a judge set, a record whose only changes are files read for
    // their content (and the folders holding them), each judged to leave
    // every output as it is, holds too, once the outputs stat as recorded:
    // its entries take those files' new stamps.
    bool Holds();
    // Asked by the next Holds only, which then lets it go; message is what
    // the build says when the judge let the record hold.
    void SetOutputsUnchangedJudge(OutputsUnchangedJudge judge, std::string message);
    // What a build Holds found true says: nothing changed, or the judge's
    // message.
    const std::string& HeldMessage() const { return heldMessage_; }
    BuildFileRecorder& Recorder() { return recorder_; }
    // Something written after the tasks (the batch log), to be stamped as
    // the build's output.
    void NoteWritten(const std::string& path) { recorder_.Note(BuildFileUse::Written, path); }
    // The errors the last build reported, when Holds found its record true.
    std::vector<std::string> HeldErrors() const;
    // The warnings the last build gave, when Holds found its record true: a
    // skipped build gives them again, so its log holds all its messages.
    std::vector<std::string> HeldWarnings() const;
    // clean: no task failed and nothing broke the build. A clean build
    // writes the record with the errors and warnings it reported; a skipped
    // one writes it again with what was written since and the messages it
    // held; any other removes it.
    void Finish(bool clean, std::vector<std::string> errors = {}, std::vector<std::string> warnings = {});

    const std::string& RecordFile() const { return recordFile_; }
    // The list of what the builds made below the output folders
    // ("BuildOutputs.txt" beside the record).
    const std::string& MadeListFile() const { return madeListFile_; }
    // The folders of the outputs built (and their cache folders): a file
    // that earlier builds made there and that a build no longer makes is
    // removed when a step asks (RemoveOutputsNoLongerMade in
    // build_file_log.h) or at the Finish of a clean build, as a build from
    // scratch would not have it; so is a folder they made that is left
    // empty. Only what they made and what still stands as they left it goes:
    // a file the build read before it wrote it (a help project it updates)
    // is no longer its own, and one changed since stays with a warning.
    // Nothing is removed through a link leading outside boundary (the
    // project's folder).
    void SetOutputFolders(const std::vector<std::string>& folders, std::string boundary);

private:
    // Whether the held record's only changes (stamps: each entry as it
    // stats now) are files the judge finds leave the outputs as they are,
    // and the outputs stat as recorded; then the changed entries are kept
    // with their new stamps.
    bool JudgedUnchanged(const OutputsUnchangedJudge& judge, const std::vector<FileStamp>& stamps);
    // Removes the files of lastMade_ below the folders (not at or below a
    // path of stillToCome) this build did not use, each a plain file still
    // inside its output folder once links are followed, inside the boundary
    // and with the stamp listed, then the folders of lastMade_ there it
    // left empty; notes them as written (gone).
    void RemoveNoLongerMade(const std::vector<std::string>& folders, const std::vector<std::string>& stillToCome);
    // Writes the list of what the builds made after a build that ran: what
    // this one made below the output folders (entries: the build's, as
    // recorded), and what the list held that it did not touch. Answers the
    // warning to give when the list could not be written ("" when it was),
    // so that a list written on another thread is told of on the build's;
    // a list not written leaves no record of the build.
    std::string SaveMadeList(const std::vector<BuildRecordView::Entry>& entries);
    // Until the list of the last build that ran is read (it is read beside
    // the build's start); rethrows what reading it threw.
    void WaitForMadeList();
    std::vector<std::string> outputFolders_;  // as recorded
    std::string boundary_;
    // What the list of the last build that ran holds below outputFolders_
    // (read in place from its text), and the paths of it this build
    // settled (removed, or found changed).
    std::string lastMadeText_;
    std::optional<BuildRecordView> lastMadeList_;
    std::vector<BuildRecordView::Entry> lastMade_;
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_set<std::string, PathHash, std::equal_to<>> settled_;
    bool ran_ = false;  // Holds found the record did not hold
    BuildRequest request_;
    std::string recordFile_;
    std::string madeListFile_;
    BuildFileRecorder recorder_;
    // The stamps the standing record gives its outputs.
    BuildFileRecorder::LastOutputStamp LastOutputStamps() const;
    // The record's text, and the record Holds found true, read in place
    // from it.
    std::string heldText_;
    std::optional<BuildRecordView> heldRecord_;
    // The inputs of the held record that changed in ways the judge found
    // to leave the outputs as they are, with their stamps now.
    std::unordered_map<std::string, FileStamp> restamped_;
    OutputsUnchangedJudge outputsUnchanged_;
    std::string judgedMessage_;
    std::string heldMessage_ = kNothingChangedMessage;
    // The record when only content inputs changed since: when its outputs
    // stand as recorded (checked beside the build), those the build keeps
    // keep their stamps.
    std::optional<BuildRecordView> standingRecord_;
    bool outputsStand_ = false;
    // The list of the last build that ran, read on its own thread (before
    // outputsCheck_: destroyed after it, yet before what it fills, the
    // failure it keeps included).
    std::exception_ptr madeListFailure_;
    KeptThreadJobs madeListRead_;
    // Destroyed first: it waits for the check reading the record.
    KeptThreadJobs outputsCheck_;
};

// The session of a project's build: the record in its local cache
// ("BuildRecord.txt"), the project file, the secret key file, the settings
// read (by value), the running program and the resource packages in use (the program's
// "system", "addins" and "schemas" folders and the extra ones given) as
// inputs; the request names the outputs in build order. Nothing for a
// project without a file.
std::unique_ptr<UpToDateBuild> MakeProjectUpToDateBuild(TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs,
                                                        int depth, const std::vector<std::string>& extraPackages);

}  // namespace vessaro
