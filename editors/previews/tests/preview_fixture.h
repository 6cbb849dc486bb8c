#pragma once
// Documents for the preview tests: the shipped category and schema-doc
// schemas and a small grammar schema, found by name through a provider of
// the test's own; fragments parsed against a schema with whitespace
// normalised as the editor's tree is; the page a generator writes, after its
// head.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "editors/previews/preview_generators.h"
#include "editors/previews/preview_page.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/markup/xml_writer.h"
#include "framework/resources/schema_services.h"

namespace vessaro::testing_support {

inline std::string PreviewTestData() { return std::getenv("VESSARO_TEST_DATA"); }
// Four folders up from the test data, by name: the data folder need not exist.
inline std::string SourceRoot() {
    std::filesystem::path root(PreviewTestData());
    for (int i = 0; i < 4; ++i) root = root.parent_path();
    return root.string();
}
inline std::string PreviewTemplate() {
    return SourceRoot() + "/resources/Templates/Preview/HTMLPreview_QSHelpSource.tpl";
}

// Loaded once per test binary.
inline TSGML_DTD* PreviewTestSchema(const std::string& name) {
    static std::map<std::string, std::unique_ptr<TSGML_DTD>> schemas = [] {
        RegisterMarkupParser();
        std::map<std::string, std::unique_ptr<TSGML_DTD>> loaded;
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        for (const char* shipped : {"QSCategoryDoc", "QSDatabaseSchemaDoc"})
            loaded[shipped] = loader->LoadSchemaFromFile(SourceRoot() + "/resources/schemas/" + shipped + ".schema");
        loaded["QSGrammar"] = loader->LoadSchemaFromFile(PreviewTestData() + "/QSGrammar.schema");
        return loaded;
    }();
    const auto found = schemas.find(name);
    return found == schemas.end() ? nullptr : found->second.get();
}

class PreviewSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    explicit PreviewSchemaProvider(bool withSchemas) : withSchemas_(withSchemas) {}
    TSGML_DTD* FindDTD(const std::string& name) override {
        return withSchemas_ ? PreviewTestSchema(name) : nullptr;
    }

private:
    bool withSchemas_;
};

// Installs the provider for the scope.
class PreviewSchemas {
public:
    explicit PreviewSchemas(bool withSchemas = true) {
        IntfPtr<IqsDTDProvider> provider(new PreviewSchemaProvider(withSchemas));
        SetDTDProviderLookup([provider] { return provider; });
    }
    ~PreviewSchemas() { SetDTDProviderLookup({}); }
    PreviewSchemas(const PreviewSchemas&) = delete;
    PreviewSchemas& operator=(const PreviewSchemas&) = delete;
};

inline std::unique_ptr<TSGML_element> ParsePreviewDocument(const std::string& text, TSGML_DTD* schema) {
    RegisterMarkupParser();
    // Parse errors are shown by a quiet host of its own; the caller's comes
    // back also when the parse raises.
    HeadlessUserInterfaceHost host;
    host.SetOutput(nullptr);
    struct HostRestored {
        UserInterfaceHost* previous;
        ~HostRestored() { SetUIHost(previous); }
    } restored{&UIHost()};
    SetUIHost(&host);
    IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText("InMemory", text, schema);
    EXPECT_TRUE(document) << text;
    if (!document) return nullptr;
    std::unique_ptr<TSGML_element> root = document->ExtractRootElement();
    root->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    return root;
}

// The page the generator writes for the element, and the part after its head.
struct PreviewPage {
    std::string text;
    bool headFirst = false;
    std::string body;
};

inline PreviewPage GeneratePreview(IqsXMLEditor_HTMLPreviewGenerator& generator, TSGML_element* element) {
    IntfPtr<IqsXMLWriter> writer(new TqsXMLWriter(false, false));
    generator.GenerateHTML(element, writer);
    PreviewPage page;
    page.text = writer->GetText();
    const std::string head = PreviewPageHead();
    page.headFirst = page.text.rfind(head, 0) == 0;
    page.body = page.headFirst ? page.text.substr(head.size()) : page.text;
    return page;
}

}  // namespace vessaro::testing_support
