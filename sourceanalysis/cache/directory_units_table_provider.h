#pragma once
// The units table of the parsed-unit cache in a directory the caller names,
// in place of the cache directory of the user.

#include <string>
#include <utility>

#include "sourceanalysis/cache/cache_table_providers.h"

namespace vessaro {

class TDirectoryDelphiUnitsTableProvider : public TqsDelphiUnitsTableProvider {
public:
    TDirectoryDelphiUnitsTableProvider(TdmCacheTables& tables, std::string directory)
        : TqsDelphiUnitsTableProvider(tables), directory_(std::move(directory)) {}
    std::string GetDirectory() override { return directory_; }

private:
    std::string directory_;
};

}  // namespace vessaro
