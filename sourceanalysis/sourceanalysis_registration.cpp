#include "sourceanalysis/sourceanalysis_registration.h"

#include "framework/schema_services.h"
#include "sourceanalysis/cache_table_providers.h"
#include "sourceanalysis/unitdoc_schema.h"

namespace vessaro {

namespace {

// The unit-doc schema lives as long as the process, so its holder does not
// own it.
class TqsUnitDocDTDHolder : public TInterfacedObject, public IqsDTDHolder {
public:
    TSGML_DTD* GetDTD() override { return &TheUnitDocDTD(); }
};

void RegisterUnitDocSchema(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(kSchemasCategory, TheUnitDocDTD().Name,
                                     IntfPtr<IInterface>(new TqsUnitDocDTDHolder), "Defines the Q4R UnitDoc files", "",
                                     nullptr);
}

}  // namespace

void RegisterSourceAnalysisComponents(IQ4XStandardComponentFactory& factory) {
    RegisterUnitDocSchema(factory);
    RegisterDatasetProviderProperty();
}

}  // namespace vessaro
