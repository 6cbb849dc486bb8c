#pragma once
// The records of the parsed-unit cache that one build has found current (or
// stored itself), so that its later loads of the same units trust them
// without looking at the source and include files again: a unit is checked
// once per build, not once per load. An entry holds the record's
// ParseInputs text exactly and the settings it was checked under; a record
// replaced since (by another build sharing the cache) or a load under other
// settings is checked in full again. One object serves one build: files
// the build reads do not change while it runs (the build record notices if
// they do and makes the next build a full one), but they may change before
// the next build, so never keep one across builds.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vessaro {

class CheckedUnitRecords {
public:
    // The record of the file and version, whose ParseInputs text is
    // inputsText and whose parse reported that many problems, stands for
    // the file under the settings (a fingerprint of them, see the units
    // database).
    void Note(const std::string& fileName, int delphiVersion, std::string inputsText, std::string settings,
              int reported);
    // The problems reported, when the record with that text was noted under
    // those settings; none when it was not.
    std::optional<int> Reported(const std::string& fileName, int delphiVersion, const std::string& inputsText,
                                const std::string& settings) const;
    // The file's record no longer counts as checked.
    void Forget(const std::string& fileName, int delphiVersion);
    // The stored form of the unit (its "Interface" bytes) as the build read
    // it from the file's checked record, kept for one later load: the unit
    // structure takes each unit the parse took from the cache without
    // looking it up again. Noting the record anew or forgetting it drops
    // the form.
    void KeepStoredUnit(const std::string& fileName, int delphiVersion, std::string storedUnit);
    // The form kept for the file when its record was noted under those
    // settings, handed over once; none otherwise.
    std::optional<std::string> TakeStoredUnit(const std::string& fileName, int delphiVersion,
                                              const std::string& settings);
    size_t Count() const;

private:
    struct Entry {
        std::string inputsText;
        std::string settings;
        int reported = 0;
        std::optional<std::string> storedUnit;
    };
    static std::string Key(const std::string& fileName, int delphiVersion);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace vessaro
