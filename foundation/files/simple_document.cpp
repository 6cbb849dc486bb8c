// The simple document record.

#include "foundation/files/simple_document.h"

#include <ctime>

namespace vessaro {

void Tqs_SimpleDocument::SetModified(bool value) {
    if (value == modified_) return;
    // Stored before the hook runs, so an override that calls GetModified sees the new value.
    modified_ = value;
    ModifiedChanged();
}

void Tqs_SimpleDocument::SetFileName(const std::string& name) { SetFileNameAsRead(name, CurrentFileStamp(name)); }

void Tqs_SimpleDocument::SetFileNameAsRead(const std::string& name, const TFileStamp& readStamp) {
    fileName_ = name;
    openingTime_ = UnixTimeToDateTime(std::time(nullptr));
    readStamp_ = readStamp;
    // Comes last so that a ModifiedChanged override finds the new name, time and stamp in place;
    // if the flag was already false, the hook does not run.
    SetModified(false);
}

void Tqs_SimpleDocument::Clear() {
    fileName_.clear();
    openingTime_ = 0;
    readStamp_ = {};
    modified_ = false;
}

bool Tqs_SimpleDocument::IsChangedOnDisk() const {
    if (fileName_.empty()) return false;
    const TFileStamp now = CurrentFileStamp(fileName_);
    return now.exists && now != readStamp_;
}

}  // namespace vessaro
