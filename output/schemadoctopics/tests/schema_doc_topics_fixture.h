#pragma once
// What the schema-doc engine tests share: the schema-doc schema from the
// resources, found by name; schema-doc files merged into a model; an engine
// bound to the standard symbol link translator and prepared with templates
// written to a scratch file; a silent user-interface host and a recording
// logger.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/standard_logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/resources/schema_services.h"
#include "output/schemadocs/tests/schema_doc_schema.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/schemadoctopics/schema_doc_templato_engine.h"
#include "output/templato/tests/templato_fixture.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/symbol_link_translator.h"

namespace vessaro::testing_support {

inline std::string TestData(const std::string& name) {
    return std::string(std::getenv("VESSARO_TEST_DATA")) + "/" + name;
}

struct SchemaDocTopicsTest : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    TqsStandardLogger logger;
    std::unique_ptr<LoggerScope> logging = std::make_unique<LoggerScope>(logger);
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    TqsDBSchemaDoc_Schemas schemas;
    TQ4R_DBSchemaDoc_TemplatoEngine engine;

    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
        ASSERT_TRUE(SchemaDocSchema());
        const IntfPtr<IqsDTDProvider> provider(new SchemaDocSchemaProvider);
        SetDTDProviderLookup([provider] { return provider; });
        engine.SetMessageViewerRunner(runner);
    }
    void TearDown() override {
        SetDTDProviderLookup(nullptr);
        SetUIHost(nullptr);
    }

    bool PrepareWithFile(const std::string& templateFile) {
        const IntfPtr<IVessaro_SymbolLinkTranslator> symbols(new TVessaro_StandardSymbolLinkTranslator);
        return engine.Prepare(templateFile,
                              IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_SimpleCombinedLinkTranslator(
                                  symbols, IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_HTMLHelp_HyperLinkTranslator))),
                              symbols);
    }
    bool PrepareWith(const std::string& templates) { return PrepareWithFile(scratch.Write("Test.tpl", templates)); }

    // The schema of that identifier merged from the document text.
    TqsDBSchemaDoc_Schema* SchemaFrom(const std::string& identifier, const std::string& document) {
        schemas.AddDocFile(scratch.Write(identifier + ".dbSchemaDoc", document), identifier, identifier);
        return schemas.FindSchema(identifier);
    }
};

}  // namespace vessaro::testing_support
