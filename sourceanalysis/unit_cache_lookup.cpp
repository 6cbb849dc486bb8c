/*
 * Looks up a unit in the cache table by its file name, with or without a Delphi version. Both
 * entry points end in Locate, which opens an inactive table before searching it and does not close
 * it afterwards.
 */
#include "sourceanalysis/unit_cache_lookup.h"

#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/logger.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L0Dataset";

bool Locate(IqsUnitCacheTable* dataset, std::string_view fileName, std::optional<int> delphiVersion) {
    QS_ASSERT(dataset != nullptr, kUnit);
    if (!dataset->Active()) {
        Logger().LogDetail("i_dataset.Active=False");
        dataset->Open();
    }
    // The name goes in twice, once reduced by ExtractFileNameOnly and once as given.
    return dataset->LocateUnit(ExtractFileNameOnly(fileName), std::string(fileName), delphiVersion);
}

}  // namespace

bool L0Dataset_Q4RLocateUnitAndDelphiVersion(IqsUnitCacheTable* dataset, std::string_view fileName,
                                             int delphiVersion) {
    return Locate(dataset, fileName, delphiVersion);
}

bool L0Dataset_Q4RLocateUnit(IqsUnitCacheTable* dataset, std::string_view fileName) {
    return Locate(dataset, fileName, std::nullopt);
}

}  // namespace vessaro
