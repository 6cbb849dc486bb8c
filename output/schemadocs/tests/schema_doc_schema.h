#pragma once
// The schema-doc schema of the shipped resources, loaded once for the tests
// that read schema-doc files, and a provider that finds it by name.

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/resources/schema_services.h"

namespace vessaro::testing_support {

// The test binaries' data folders all sit four levels below the sources.
inline TSGML_DTD* SchemaDocSchema() {
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(std::string(std::getenv("VESSARO_TEST_DATA")) +
                                      "/../../../../resources/schemas/QSDatabaseSchemaDoc.schema");
    }();
    return schema.get();
}

class SchemaDocSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    TSGML_DTD* FindDTD(const std::string& name) override {
        return name == "QSDatabaseSchemaDoc" ? SchemaDocSchema() : nullptr;
    }
};

}  // namespace vessaro::testing_support
