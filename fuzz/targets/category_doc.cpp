// Category files as a build loads them into its category system: what was
// read must answer every query, and the same file read again adds the same
// categories once more.

#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "framework/resources/schema_services.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "output/categories/category_system.h"

namespace vessaro::fuzz {

namespace {

class TCategoryDocProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    explicit TCategoryDocProvider(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* FindDTD(const std::string& name) override { return name == schema_->Name ? schema_ : nullptr; }

private:
    TSGML_DTD* schema_;
};

// The shipped schema, read once per process and found by its name.
void ProvideCategoryDocSchema() {
    static std::unique_ptr<TSGML_DTD> schema;
    if (schema) return;
    const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
    schema = loader->LoadSchemaFromFile(std::string(VESSARO_SCHEMAS_DIR) + "/QSCategoryDoc.schema");
    if (!schema) Finding("the shipped QSCategoryDoc schema does not load");
    const IntfPtr<IqsDTDProvider> provider(new TCategoryDocProvider(schema.get()));
    SetDTDProviderLookup([provider] { return provider; });
}

// Every category of the flat list, with its entries' queries, and the tree
// from the root.
int CountTree(IqsCategory& category) {
    int count = 1;
    const IntfPtr<IqsCategories> subs = category.GetSubCategories();
    for (int i = 0; i < subs->GetCount(); ++i) count += CountTree(*subs->GetCategory(i));
    return count;
}

}  // namespace

int CategoryDoc(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    ProvideCategoryDocSchema();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const std::string file = WriteScratchFile("Fuzz.catdoc", text);
    Expect([&] {
        const IntfPtr<TqsCategorySystem> system(new TqsCategorySystem);
        if (!system->LoadFromFile(file, 0)) return;
        const int count = system->GetCategories()->GetCount();
        for (int i = 0; i < count; ++i) {
            const IntfPtr<IqsCategory> category = system->GetCategories()->GetCategory(i);
            category->GetKey();
            if (category->HasContent() || category->HasMixedEntryKinds())
                Finding("a category read from a file has entries");
            if (system->GetCategoryTitle(category->GetName()) !=
                system->GetCategories()->FindCategory(category->GetName())->GetTitle())
                Finding("the title of a category differs from its first namesake's");
        }
        if (CountTree(*system->GetRootCategory()) != count + 1)
            Finding("the tree of categories holds other categories than the flat list");
        if (!system->LoadFromFile(file, 0) || system->GetCategories()->GetCount() != 2 * count)
            Finding("a category file read again gives other categories");
    });
    return 0;
}

}  // namespace vessaro::fuzz
