#pragma once
// The notes a piece of work makes to the build file log, passed on as they
// are made and kept: an answer worked out once and given again later (a
// file look-up) makes the same notes again, so the build's record learns
// of the same files either way.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/files/build_file_log.h"

namespace vessaro {

using BuildFileNotes = std::vector<std::pair<BuildFileUse, std::string>>;

// Installed on this thread while it lives; the log installed before it gets
// every note and answers every question as before.
class BuildFileNotesTaken final : public BuildFileLog {
public:
    BuildFileNotesTaken();
    BuildFileNotesTaken(const BuildFileNotesTaken&) = delete;
    BuildFileNotesTaken& operator=(const BuildFileNotesTaken&) = delete;

    void Note(BuildFileUse use, std::string_view path) override;
    bool LastBuildOutputsStand() const override;
    std::optional<std::vector<std::string>> UnitInputsChangedSinceLastBuild() const override;
    std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord() const override;
    void RemoveOutputsNoLongerMade(const std::vector<std::string>& folders,
                                   const std::vector<std::string>& stillToCome) override;

    const BuildFileNotes& Notes() const { return notes_; }

private:
    BuildFileLog* next_;
    BuildFileNotes notes_;
    BuildFileLogScope scope_;  // last: it goes first
};

// Tells the notes, in their order, to the log installed on this thread.
void NoteBuildFilesAgain(const BuildFileNotes& notes);

}  // namespace vessaro
