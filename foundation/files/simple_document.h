#pragma once
// The smallest document record, linked by both programs: one file name, the
// moment the file was taken in, and a modified flag with a hook that runs
// when the flag changes. The browser asks it, whenever its window becomes
// active, whether the file on disk changed since it was read.

#include <string>

#include "foundation/files/file_dates.h"
#include "foundation/files/file_stamp.h"

namespace vessaro {

class Tqs_SimpleDocument {
public:
    virtual ~Tqs_SimpleDocument() = default;

    // A different value sets the flag and runs ModifiedChanged; an equal one
    // does nothing.
    virtual void SetModified(bool value);
    virtual bool GetModified() const { return modified_; }
    // Runs after every change of the flag; for descendants.
    virtual void ModifiedChanged() {}
    // The name, the current local time as the opening time and the file's
    // stamp as it is now; then SetModified(false).
    virtual void SetFileName(const std::string& name);
    // The same with the stamp the file had when the caller began to read it,
    // so that a file replaced while it was read counts as changed.
    void SetFileNameAsRead(const std::string& name, const TFileStamp& readStamp);
    virtual void MarkSaved() { SetModified(false); }
    // No name, opening time 0, not modified; the hook does not run.
    virtual void Clear();

    // True when the file exists and is not the one that was taken in: its
    // modification time (to the nanosecond), size or identity differ. A
    // rebuild ending within the second of the opening counts; a deleted file
    // does not.
    bool IsChangedOnDisk() const;

    const std::string& FileName() const { return fileName_; }
    TDateTime OpeningTime() const { return openingTime_; }

private:
    TDateTime openingTime_ = 0;
    std::string fileName_;
    bool modified_ = false;
    TFileStamp readStamp_;
};

}  // namespace vessaro
