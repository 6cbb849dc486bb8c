// The schema of template collections and its registration.

#include "output/markers/templates_schema.h"

#include "foundation/markup/builtin_schemas_building.h"
#include "framework/resources/schema_services.h"

namespace vessaro {

using namespace schema_building;

TDTD_Templates::TDTD_Templates() : TSGML_DTD(kTemplatesSchemaName) {
    TSGML_DTD_Element* root = Define(*this, "QSTemplates", kContentElementChoice, 0, "1111", "000");
    root->SetAllowedSubElementsPlusCommon({"template"});
    TSGML_DTD_Element* tpl = Define(*this, "Template", kContentCData, 0, "1111", "310");
    Attributes(tpl, {Required("Name")});
    Prepare();
}

TSGML_DTD& TheTemplatesDTD() {
    static TDTD_Templates schema;
    return schema;
}

namespace {

// The schema lives as long as the process, so its holder does not own it;
// it is made when first asked for.
class TqsTemplatesDTDHolder : public TInterfacedObject, public IqsDTDHolder {
public:
    TSGML_DTD* GetDTD() override { return &TheTemplatesDTD(); }
};

}  // namespace

void RegisterTemplatesSchema(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(kSchemasCategory, kTemplatesSchemaName,
                                     IntfPtr<IInterface>(new TqsTemplatesDTDHolder), "Defines the Q4R Templates files",
                                     "", nullptr);
}

}  // namespace vessaro
