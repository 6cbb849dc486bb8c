/*
 * Passes text piece by piece to a ReplacementFile made beside the target and moves it into place
 * on commit. file_ carries the state: it is set while the file is open for pieces and null after a
 * commit or a failure, so a later Write or commit ends in EBADF. System errors caught here go
 * through Fail, which turns them into EFileError.
 */
#include "foundation/files/generated_file_in_pieces.h"

#include <sys/stat.h>

#include <cstring>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/write_boundary.h"

namespace vessaro {

GeneratedFileInPieces::GeneratedFileInPieces(const std::string& fileName)
    : fileName_(fileName), target_(NativePath(fileName)) {
    // Runs before the replacement file is made, so a target outside the boundary gets no temporary
    // file.
    CheckFileInsideWriteBoundary(target_);
    try {
        if (target_.empty()) throw std::system_error(ENOENT, std::generic_category());
        file_ = std::make_unique<ReplacementFile>(target_);
    } catch (const std::system_error& e) {
        Fail(e.code().value());
    }
}

// Defined here because unique_ptr needs the complete ReplacementFile, which the header only
// declares.
GeneratedFileInPieces::~GeneratedFileInPieces() = default;

void GeneratedFileInPieces::Fail(int error) {
    file_.reset();
    throw EFileError("Cannot write file \"" + fileName_ + "\". " + std::strerror(error));
}

void GeneratedFileInPieces::Write(std::string_view piece) {
    if (!file_) Fail(EBADF);
    try {
        file_->Write(piece);
    } catch (const std::system_error& e) {
        Fail(e.code().value());
    }
}

void GeneratedFileInPieces::Commit() { CommitKeeping(false); }

std::string GeneratedFileInPieces::CommitKeepingReplaced() { return CommitKeeping(true); }

std::string GeneratedFileInPieces::CommitKeeping(bool keepReplaced) {
    if (!file_) Fail(EBADF);
    NoteBuildFile(BuildFileUse::Written, target_);
    // A look-up kept since the write was noted is dropped once it is done.
    struct NotedAgain {
        const std::string& target;
        ~NotedAgain() { DirectoryListingCache::NoteWritten(target); }
    } notedAgain{target_};
    try {
        struct stat existing {};
        // lstat does not follow a symbolic link, so a link at the target lends no mode. The mask
        // drops the file type bits: 0100644 becomes 0644.
        if (::lstat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            file_->SetMode(existing.st_mode & 07777);
        std::string kept;
        if (keepReplaced)
            kept = file_->CommitKeepingReplaced();
        else
            file_->Commit(false);
        file_.reset();
        return kept;
    } catch (const std::system_error& e) {
        Fail(e.code().value());
    }
}

}  // namespace vessaro
