/*
 * Makes a named schema that defines no element types itself and opens its root to any element
 * through a wildcard.
 */
#include "foundation/markup/any_element_schema.h"

#include "foundation/documents/schema.h"

namespace vessaro {

std::unique_ptr<TSGML_DTD> MakeAnyElementSchema(const std::string& name, bool explicitName) {
    auto schema = std::make_unique<TSGML_DTD>(name);
    schema->Prepare();
    schema->RootElementType->NamespaceWildcard = kWildcardAny;
    schema->ExplicitSchemaName = explicitName ? 1 : 0;
    return schema;
}

}  // namespace vessaro
