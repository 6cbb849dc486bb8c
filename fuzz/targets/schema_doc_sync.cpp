// Synchronising a database-schema documentation file with a driver's text:
// the input holds the documentation file, then after a line "=== Driver"
// the text a driver answers (no documentation part: a new file). Every
// table is selected; the file written must read back.

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "framework/resources/schema_services.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "output/database/db_driver.h"
#include "output/schemadocsync/schema_doc_sync.h"
#include "output/schemadocsync/table_selection.h"

namespace vessaro::fuzz {

namespace {

// Runs the synchronisation without a database or a window: a stub driver answers with text from
// the input and a headless view selects every table. The input is split into an optional
// documentation file and the driver's text, the file is synchronised in the scratch directory, and
// the result is loaded against the shipped schema. The schema and its provider are set up on the
// first call and reused by later ones.
class TSyncSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    explicit TSyncSchemaProvider(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* FindDTD(const std::string& name) override { return name == schema_->Name ? schema_ : nullptr; }

private:
    TSGML_DTD* schema_;
};

// The shipped schema, read once per process and found by its name.
TSGML_DTD* ProvideSyncSchema() {
    // Static because both the provider and the caller hold raw pointers to the schema, which must
    // stay valid across calls.
    static std::unique_ptr<TSGML_DTD> schema;
    if (schema) return schema.get();
    const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
    schema = loader->LoadSchemaFromFile(std::string(VESSARO_SCHEMAS_DIR) + "/QSDatabaseSchemaDoc.schema");
    if (!schema) Finding("the shipped QSDatabaseSchemaDoc schema does not load");
    const IntfPtr<IqsDTDProvider> provider(new TSyncSchemaProvider(schema.get()));
    SetDTDProviderLookup([provider] { return provider; });
    return schema.get();
}

class TTextDriver : public TInterfacedObject, public IqsQ4RDBDriver {
public:
    explicit TTextDriver(std::string text) : text_(std::move(text)) {}
    // Ignores the connection arguments and reports success even for empty text, so whatever the
    // input holds reaches the synchronisation.
    bool ReadSchema(int, IQ4XTypedProperties*, bool, std::string&, std::string& schemaText) override {
        schemaText = text_;
        return true;
    }

private:
    std::string text_;
};

}  // namespace

int SchemaDocSync(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    TSGML_DTD* schema = ProvideSyncSchema();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    std::string documentation, driverText;
    bool hasDocumentation = false;
    // Parts with other names are ignored, and a repeated name keeps its last contents.
    for (const auto& [name, contents] : SplitNamedFiles(text, "Doc.dbSchemaDoc")) {
        if (name == "Driver") {
            driverText = contents;
        } else if (name == "Doc.dbSchemaDoc") {
            documentation = contents;
            // Kept apart from the text, since an empty part still creates an empty file while a
            // missing part creates none.
            hasDocumentation = true;
        }
    }
    const std::string file = ScratchDirectory() + "/Sync.dbSchemaDoc";
    // A file left by an earlier input would otherwise be taken as this one's documentation.
    std::filesystem::remove(file);
    if (hasDocumentation) WriteScratchFile("Sync.dbSchemaDoc", documentation);

    THeadlessTableSelectorView all(THeadlessTableSelection{THeadlessTableSelection::TKind::All, {}});
    // The selector is handed a pointer to a local, so it must be reset below before this function
    // returns.
    SetDBSchemaDocTableSelectorView(&all);
    bool saved = false;
    Expect([&] {
        const IntfPtr<IqsQ4RDBDriver> driver(new TTextDriver(driverText));
        saved = SynchronizeDBSchemaDoc(file, *driver, nullptr, false);
        if (!saved) Finding("a selection of every table was taken as cancelled");
    });
    SetDBSchemaDocTableSelectorView(nullptr);
    // Still false when the synchronisation did not finish, in which case there is no result to
    // check.
    if (!saved) return 0;
    // The file was written by the synchronisation itself, so here a load error is a finding and
    // not an acceptable refusal of bad input.
    try {
        if (!LoadDocumentFromFile(file, schema)) Finding("the synchronised file does not read back");
    } catch (const Exception& e) {
        Finding("the synchronised file does not read back: " + e.Message());
    }
    return 0;
}

}  // namespace vessaro::fuzz
