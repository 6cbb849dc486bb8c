#pragma once
// The record of a project's last build read ahead: on a thread of its own
// from the moment the project file is named, while the program loads its
// packages and the project, so that the check before the build (Holds) finds
// the record's text read and read in place rather than reading it itself.

#include <optional>
#include <string>

#include <sys/stat.h>

#include "foundation/base/kept_threads.h"
#include "project/uptodate/build_record.h"

namespace vessaro {

class BuildRecordReadAhead {
public:
    // Starts reading the record the session of the project file keeps
    // ("LocalCache/BuildRecord.txt" beside it); nothing when its cache
    // folder leads outside the project's folder, as the session reads
    // nothing there either.
    explicit BuildRecordReadAhead(const std::string& projectFile);
    // Waits for the reading.
    ~BuildRecordReadAhead();
    BuildRecordReadAhead(const BuildRecordReadAhead&) = delete;
    BuildRecordReadAhead& operator=(const BuildRecordReadAhead&) = delete;

    // Until the reading has ended.
    void Wait() { reading_.Wait(); }
    // Waits for the reading; true, with the text and what it reads as,
    // when the file read was recordFile (a recorded path) and it still
    // stands as it was read (the same file, size and times): else the
    // caller reads it itself. Answers once.
    bool Take(const std::string& recordFile, std::string& text, std::optional<BuildRecordView>& record);

private:
    std::string recordFile_;
    std::string text_;
    std::optional<BuildRecordView> record_;
    bool read_ = false;
    struct stat status_ {};
    KeptThreadJobs reading_;
};

}  // namespace vessaro
