/*
 * Finds a schema by name by asking the installed lookup for the provider service on each call, so
 * a newly installed lookup takes effect with the next search.
 */
#include "foundation/documents/schema_lookup.h"

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {
// A function-local static is built on first use, so a static initialiser elsewhere can already
// install a lookup.
DTDProviderLookup& InstalledLookup() {
    static DTDProviderLookup lookup;
    return lookup;
}
}  // namespace

TqsDTDHolder::TqsDTDHolder(std::unique_ptr<TSGML_DTD> schema) : schema_(std::move(schema)) {}

TqsDTDHolder::~TqsDTDHolder() = default;

void SetDTDProviderLookup(DTDProviderLookup lookup) { InstalledLookup() = std::move(lookup); }

TSGML_DTD* FindDTDByName(const std::string& name) {
    QS_ASSERT(InstalledLookup(), "QS_DTDProvider");
    const IntfPtr<IqsDTDProvider> provider = InstalledLookup()();
    QS_ASSERT(provider, "QS_DTDProvider");
    return provider->FindDTD(name);
}

TSGML_DTD* GetDTDByName(const std::string& name) {
    TSGML_DTD* schema = FindDTDByName(name);
    if (!schema) throw Exception("Unable to find XML schema: " + name);
    return schema;
}

}  // namespace vessaro
