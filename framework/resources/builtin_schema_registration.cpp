#include "framework/resources/builtin_schema_registration.h"

#include "foundation/markup/builtin_schemas.h"
#include "framework/resources/schema_services.h"

namespace vessaro {

namespace {

// The built-in schemas live as long as the process, whatever registry or
// factory hands them out, so their holders do not own them. A schema is made
// when first asked for: a build with nothing to do never needs the topic
// files' one.
class BuiltInDTDHolder : public TInterfacedObject, public IqsDTDHolder {
public:
    explicit BuiltInDTDHolder(TSGML_DTD& (*schema)()) : schema_(schema) {}
    TSGML_DTD* GetDTD() override { return &schema_(); }

private:
    TSGML_DTD& (*schema_)();
};

void Register(IQ4XStandardComponentFactory& factory, const std::string& name, TSGML_DTD& (*schema)(),
              const std::string& description) {
    factory.RegisterInstanceWithInfo(kSchemasCategory, name, IntfPtr<IInterface>(new BuiltInDTDHolder(schema)),
                                     description, "", nullptr);
}

}  // namespace

void RegisterBuiltInSchemas(IQ4XStandardComponentFactory& factory) {
    Register(factory, "QSHelpSource", TheHelpSourceDTD, "Defines the Q4R TopicFiles");
    Register(factory, "QSSchema", TheQSSchemaDTD, "Defines the Q4R Schemas");
}

}  // namespace vessaro
