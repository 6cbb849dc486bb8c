// The build record read on a thread of its own as a build starts.

#include "project/uptodate/build_record_read_ahead.h"

#include <exception>
#include <system_error>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "project/uptodate/file_stamp.h"

namespace vessaro {

namespace {

// The same file as it stood: a record is replaced by a rename, so a new
// one is another file, and one written in place has other times.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

BuildRecordReadAhead::BuildRecordReadAhead(const std::string& projectFile) {
    const std::string project = RecordedPath(projectFile);
    const std::string folder = ExtractFilePath(project);
    if (folder.empty()) return;
    const std::string cacheFolder = folder + "LocalCache/";
    recordFile_ = RecordedPath(IncludeBackslashAndJoin(cacheFolder, "BuildRecord.txt"));
    const auto read = [this, folder, cacheFolder] {
        try {
            if (!PathLiesInside(cacheFolder, folder)) return;
            struct stat before {};
            if (::stat(recordFile_.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return;
            text_ = ReadFileBytes(recordFile_);
            struct stat after {};
            if (::stat(recordFile_.c_str(), &after) != 0 || !SameFile(before, after)) return;
            record_ = ParseBuildRecordView(text_);
            status_ = after;
            read_ = true;
        } catch (...) {
            // Read again by the check, which tells what went wrong.
            read_ = false;
        }
    };
    try {
        reading_.Start(read);
    } catch (const std::system_error&) {
        // No thread to be had: the check reads the record itself.
    }
}

BuildRecordReadAhead::~BuildRecordReadAhead() { reading_.Wait(); }

bool BuildRecordReadAhead::Take(const std::string& recordFile, std::string& text,
                                std::optional<BuildRecordView>& record) {
    reading_.Wait();
    if (!std::exchange(read_, false) || recordFile != recordFile_) return false;
    struct stat now {};
    if (::stat(recordFile_.c_str(), &now) != 0 || !SameFile(status_, now)) return false;
    // The record's paths are views of the text: kept only where the text's
    // characters stay.
    const char* const at = text_.data();
    text = std::move(text_);
    if (text.data() == at)
        record = std::move(record_);
    else
        record = ParseBuildRecordView(text);
    record_.reset();
    return true;
}

}  // namespace vessaro
