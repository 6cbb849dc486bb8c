#include "sourceanalysis/sourceanalysis_registration.h"

#include "framework/resources/schema_services.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache_tables_action.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {

namespace {

// The unit-doc schema lives as long as the process, so its holder does not
// own it. It is made when first asked for: a build with nothing to do
// never needs it.
class UnitDocDTDHolder : public TInterfacedObject, public IqsDTDHolder {
public:
    TSGML_DTD* GetDTD() override { return &TheUnitDocDTD(); }
};

void RegisterUnitDocSchema(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(kSchemasCategory, kUnitDocSchemaName,
                                     IntfPtr<IInterface>(new UnitDocDTDHolder), "Defines the Q4R UnitDoc files", "",
                                     nullptr);
}

}  // namespace

void RegisterSourceAnalysisComponents(IQ4XStandardComponentFactory& factory) {
    RegisterUnitDocSchema(factory);
    RegisterDatasetProviderProperty();
    RegisterCacheTablesAction(factory);
}

}  // namespace vessaro
