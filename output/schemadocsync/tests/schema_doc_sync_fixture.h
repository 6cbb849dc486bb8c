#pragma once
// What the synchronisation tests share: the schema-doc schema from the
// resources, found by name; a driver that answers a given text or error; a
// silent user-interface host; a logger that keeps the hints; and a scratch
// directory for documentation files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/resources/schema_services.h"
#include "output/schemadocs/tests/schema_doc_schema.h"
#include "output/database/db_driver.h"
#include "output/schemadocsync/table_selection.h"

namespace vessaro::testing_support {

inline std::string TestData(const std::string& name) {
    return std::string(std::getenv("VESSARO_TEST_DATA")) + "/" + name;
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers the schema text it was given, or fails with the error text.
class TextDriver : public TInterfacedObject, public IqsQ4RDBDriver {
public:
    static IntfPtr<IqsQ4RDBDriver> Reading(std::string text) { return IntfPtr<IqsQ4RDBDriver>(new TextDriver(true, std::move(text))); }
    static IntfPtr<IqsQ4RDBDriver> Failing(std::string error) { return IntfPtr<IqsQ4RDBDriver>(new TextDriver(false, std::move(error))); }
    bool ReadSchema(int, IQ4XTypedProperties*, bool, std::string& errorText, std::string& schemaText) override {
        (succeeds_ ? schemaText : errorText) = answer_;
        return succeeds_;
    }

private:
    TextDriver(bool succeeds, std::string answer) : succeeds_(succeeds), answer_(std::move(answer)) {}
    bool succeeds_;
    std::string answer_;
};

class HintLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::Hint) hints.push_back(text);
    }
    std::vector<std::string> hints;
};

struct SchemaDocSyncTest : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    HintLogger logger;
    std::unique_ptr<LoggerScope> logging = std::make_unique<LoggerScope>(logger);

    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
        ASSERT_TRUE(SchemaDocSchema());
        const IntfPtr<IqsDTDProvider> provider(new SchemaDocSchemaProvider);
        SetDTDProviderLookup([provider] { return provider; });
    }
    void TearDown() override {
        SetDBSchemaDocTableSelectorView(nullptr);
        SetDTDProviderLookup(nullptr);
        SetUIHost(nullptr);
    }
};

}  // namespace vessaro::testing_support
