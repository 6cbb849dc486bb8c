/*
 * Remembers in memory, per file and Delphi version, what a check of a unit reported and under
 * which inputs and settings. Note makes the entry, Reported answers from it while both texts still
 * match, and KeepStoredUnit can add a stored unit that TakeStoredUnit hands out once. One mutex
 * guards the entries.
 */
#include "sourceanalysis/cache/checked_unit_records.h"

namespace vessaro {

// The line break keeps the parts apart: without it, version 1 with "2A.pas" and version 12 with
// "A.pas" would give the same key.
std::string CheckedUnitRecords::Key(const std::string& fileName, int delphiVersion) {
    return std::to_string(delphiVersion) + '\n' + fileName;
}

void CheckedUnitRecords::Note(const std::string& fileName, int delphiVersion, std::string inputsText,
                              std::string settings, int reported) {
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_[Key(fileName, delphiVersion)] = {std::move(inputsText), std::move(settings), reported};
}

// An empty result means the unit must be checked again; 0 is a valid reported value.
std::optional<int> CheckedUnitRecords::Reported(const std::string& fileName, int delphiVersion,
                                                const std::string& inputsText, const std::string& settings) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(Key(fileName, delphiVersion));
    if (found == entries_.end() || found->second.inputsText != inputsText || found->second.settings != settings)
        return std::nullopt;
    return found->second.reported;
}

void CheckedUnitRecords::Forget(const std::string& fileName, int delphiVersion) {
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(Key(fileName, delphiVersion));
}

void CheckedUnitRecords::KeepStoredUnit(const std::string& fileName, int delphiVersion, std::string storedUnit) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(Key(fileName, delphiVersion));
    // Without an entry the text is dropped, so Note has to come first.
    if (found != entries_.end()) found->second.storedUnit = std::move(storedUnit);
}

std::optional<std::string> CheckedUnitRecords::TakeStoredUnit(const std::string& fileName, int delphiVersion,
                                                              const std::string& settings) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(Key(fileName, delphiVersion));
    if (found == entries_.end() || !found->second.storedUnit || found->second.settings != settings)
        return std::nullopt;
    std::optional<std::string> taken = std::move(found->second.storedUnit);
    // A moved-from optional still counts as filled, so without the reset a second call would
    // return a string with its content gone.
    found->second.storedUnit.reset();
    return taken;
}

size_t CheckedUnitRecords::Count() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

}  // namespace vessaro
