#pragma once
// Resource documents for the action, action-bar and parameter tests: the
// test schema "QSActionTests" of tests/data/actions, read once, and
// documents parsed against it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/resources/schema_services.h"

namespace vessaro::testing_support {

inline std::string ActionsData(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/actions/" + name;
}

// A schema name can be prepared only once per process.
inline TSGML_DTD* ActionTestsSchema() {
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(ActionsData("QSActionTests.schema"));
    }();
    return schema.get();
}

inline IntfPtr<IqsQ4RMLDocument> LoadActionTestsFile(const std::string& name) {
    return LoadDocumentFromFile(ActionsData(name), ActionTestsSchema());
}

inline IntfPtr<IqsQ4RMLDocument> LoadActionTestsText(std::string_view text) {
    return LoadDocumentFromString(text, ActionTestsSchema());
}

// The document element's child element of that kind whose Name is name.
inline TSGML_element* NamedChild(IqsQ4RMLDocument& document, const std::string& kind, const std::string& name) {
    TSGML_element* root = document.GetRootElement();
    return root ? root->FindFirstSpecificSubElementEx(kind, "Name", name, 1) : nullptr;
}

}  // namespace vessaro::testing_support
