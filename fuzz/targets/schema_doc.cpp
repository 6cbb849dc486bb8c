// Database-schema documentation files as a build merges them: every table
// and column must answer its queries, the lists stay in name order, and the
// same file merged again adds its properties once more.

#include <memory>
#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "framework/resources/schema_services.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadocs/schema_doc_schemas.h"

namespace vessaro::fuzz {

namespace {

// Merges one documentation file twice into the same collection and compares the two states. The
// shipped schema is loaded first and offered through the provider lookup, which matches names
// exactly. A walk over tables and columns after each merge checks their order and totals their
// properties, so the second total can be held against the first.
class TSchemaDocProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    explicit TSchemaDocProvider(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* FindDTD(const std::string& name) override { return name == schema_->Name ? schema_ : nullptr; }

private:
    TSGML_DTD* schema_;
};

// The shipped schema, read once per process and found by its name.
void ProvideSchemaDocSchema() {
    // Owns the schema until the process ends. The provider keeps only a raw pointer to it, so it
    // must outlive this call.
    static std::unique_ptr<TSGML_DTD> schema;
    if (schema) return;
    const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
    schema = loader->LoadSchemaFromFile(std::string(VESSARO_SCHEMAS_DIR) + "/QSDatabaseSchemaDoc.schema");
    if (!schema) Finding("the shipped QSDatabaseSchemaDoc schema does not load");
    const IntfPtr<IqsDTDProvider> provider(new TSchemaDocProvider(schema.get()));
    // The lambda holds its own reference, which keeps the provider alive after this function
    // returns.
    SetDTDProviderLookup([provider] { return provider; });
}

// Sums the properties of tables and columns alike: a table with 2 whose columns have 1 and 0 adds
// 3. The text getters are called only to run them.
int PropertyCount(const TqsDBSchemaDoc_Schema& schema) {
    int count = 0;
    for (int t = 0; t < schema.GetTableCount(); ++t) {
        const TqsDBSchemaDoc_Table& table = *schema.GetTable(t);
        // Equality fails too, and the comparison ignores case, so "Orders" next to "ORDERS" is a
        // finding.
        if (t > 0 && AnsiCompareText(schema.GetTable(t - 1)->GetName(), table.GetName()) >= 0)
            Finding("the tables are not in name order");
        table.GetSummary();
        table.GetDescription();
        table.GetIDName();
        count += table.GetProperties().GetCount();
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            const TqsDBSchemaDoc_Column& column = *table.GetColumn(c);
            if (c > 0 && AnsiCompareText(table.GetColumn(c - 1)->GetName(), column.GetName()) >= 0)
                Finding("the columns are not in name order");
            column.GetSummary();
            column.GetDescription();
            column.GetIDName();
            count += column.GetProperties().GetCount();
        }
    }
    return count;
}

}  // namespace

int SchemaDoc(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    ProvideSchemaDocSchema();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const std::string file = WriteScratchFile("Fuzz.dbSchemaDoc", text);
    Expect([&] {
        TqsDBSchemaDoc_Schemas schemas;
        schemas.AddDocFile(file, "Fuzz", "Fuzz");
        if (schemas.GetCount() != 1) Finding("one file gives other than one schema");
        const TqsDBSchemaDoc_Schema& schema = *schemas.GetSchema(0);
        schema.GetSummary();
        schema.GetDescription();
        // Both totals are taken before the second merge, since schema refers to the live object.
        const int tables = schema.GetTableCount();
        const int properties = PropertyCount(schema);
        // Differs from the first name only in case, so it must reach the same schema and leave the
        // count at 1.
        schemas.AddDocFile(file, "FUZZ", "Fuzz again");
        if (schemas.GetCount() != 1 || schema.GetTableCount() != tables)
            Finding("the same file merged again gives other tables");
        // Properties are appended, not replaced: 3 after the first merge must be 6 now.
        if (PropertyCount(schema) != 2 * properties) Finding("the same file merged again gives other properties");
    });
    return 0;
}

}  // namespace vessaro::fuzz
