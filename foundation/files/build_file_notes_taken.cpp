// The notes of a piece of work, passed on and kept to be made again.

#include "foundation/files/build_file_notes_taken.h"

namespace vessaro {

// next_ must be read before scope_ installs this object, which the order of the fields ensures.
// Otherwise next_ would point back here and Note would call itself without end.
BuildFileNotesTaken::BuildFileNotesTaken() : next_(ActiveBuildFileLog()), scope_(*this) {}

void BuildFileNotesTaken::Note(BuildFileUse use, std::string_view path) {
    // Copied, since the view may not outlive the call.
    notes_.emplace_back(use, std::string(path));
    if (next_) next_->Note(use, path);
}

bool BuildFileNotesTaken::LastBuildOutputsStand() const { return next_ && next_->LastBuildOutputsStand(); }

std::optional<std::vector<std::string>> BuildFileNotesTaken::UnitInputsChangedSinceLastBuild() const {
    return next_ ? next_->UnitInputsChangedSinceLastBuild() : std::nullopt;
}

std::optional<std::vector<std::string>> BuildFileNotesTaken::UnitInputsChangedSinceLastRecord() const {
    return next_ ? next_->UnitInputsChangedSinceLastRecord() : std::nullopt;
}

void BuildFileNotesTaken::RemoveOutputsNoLongerMade(const std::vector<std::string>& folders,
                                                    const std::vector<std::string>& stillToCome) {
    if (next_) next_->RemoveOutputsNoLongerMade(folders, stillToCome);
}

void NoteBuildFilesAgain(const BuildFileNotes& notes) {
    // Going through NoteBuildFile also tells the directory listings of written paths again. The
    // notes must not belong to the BuildFileNotesTaken now installed, whose list would grow during
    // the loop.
    for (const auto& [use, path] : notes) NoteBuildFile(use, path);
}

}  // namespace vessaro
