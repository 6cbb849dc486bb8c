/*
 * Finds a unit's record by its source file, with or without a Delphi version. Both look-ups share
 * one helper, which opens the table before asking it to locate the record.
 */
#include "sourceanalysis/cache/unit_cache_lookup.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L0Dataset";

// For a file Utils.pas in some directory, the table is asked for unit name Utils together with the
// whole name as given.
bool Locate(UnitCacheTable* dataset, std::string_view fileName, std::optional<int> delphiVersion) {
    OpenUnitTableIfInactive(dataset);
    return dataset->LocateUnit(ExtractFileNameOnly(fileName), std::string(fileName), delphiVersion);
}

}  // namespace

bool L0Dataset_Q4RLocateUnitAndDelphiVersion(UnitCacheTable* dataset, std::string_view fileName,
                                             int delphiVersion) {
    return Locate(dataset, fileName, delphiVersion);
}

bool L0Dataset_Q4RLocateUnit(UnitCacheTable* dataset, std::string_view fileName) {
    return Locate(dataset, fileName, std::nullopt);
}

void OpenUnitTableIfInactive(UnitCacheTable* dataset) {
    // Must come before the first use of the pointer.
    QS_ASSERT(dataset != nullptr, kUnit);
    if (dataset->Active()) return;
    Logger().LogDetail("i_dataset.Active=False");
    dataset->Open();
}

}  // namespace vessaro
