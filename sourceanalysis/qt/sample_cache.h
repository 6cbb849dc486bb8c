#pragma once
// A small cache directory for the cache window's pictures and widget tests:
// the program's tables placed in a directory of the caller's, the table of
// parsed units holding three units of the sample library.

#include <string>

#include "sourceanalysis/cache/cache_table_providers.h"

namespace vessaro {

class TSampleCacheTables {
public:
    // The directory is made when missing.
    explicit TSampleCacheTables(const std::string& directory);

    IqsDatasetProviderList& Providers() { return *providers_; }
    // The units the table of parsed units holds, in order.
    static const char* const kUnits[3];

private:
    TdmCacheTables tables_;
    IntfPtr<TqsDatasetProviderList> providers_;
};

}  // namespace vessaro
