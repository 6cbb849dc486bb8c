/*
 * Registers schema files and their documentation files as components and parses them later, on
 * demand. LoadResource stores the file with the loader itself in the category given by the virtual
 * GetCategoryName; Materialize then turns the file into a schema holder or, in the documentation
 * loader, into the parsed document.
 */
#include "framework/resources/schema_loaders.h"

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/document_loading.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_files.h"
#include "framework/resources/schema_services.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_SchemaResourceLoaders";
}

void TqsQ4XResourceLoader_Schema::LoadResource(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    IQ4XApplication* registry = file->GetApplication();
    QS_ASSERT(registry, kUnit);
    // Files with the same base name get the same component name in both categories, which is how
    // TqsDTDProvider::FindDTD pairs a schema with its documentation.
    registry->FindOrAddCategory(GetCategoryName())->AddResourceComponent(file->GetBaseName(), file, this);
}

std::string TqsQ4XResourceLoader_Schema::GetCategoryName() { return kSchemasCategory; }

IntfPtr<IInterface> TqsQ4XResourceLoader_Schema::Materialize(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    QS_ASSERT(TheComponentRegistry(), kUnit);
    // Looked up at each use, so the service need not exist yet when packages register their files.
    const IntfPtr<IqsSchemaLoader> loader = Supports<IqsSchemaLoader>(
        TheComponentRegistry()->MustFindComponent("Services", "SchemaLoader")->GetActiveInstance().get());
    if (!loader)
        RaiseInternalError("SchemaLoader component not included in app",
                           "TqsQ4XResourceLoader_Schema.LoadSchemaFile");
    std::unique_ptr<TSGML_DTD> schema;
    if (file->IsOnDisk()) {
        schema = loader->LoadSchemaFromFile(file->GetFullPath());
    } else {
        const std::string text = file->ReadAsString();
        schema = loader->LoadSchemaFromMemory(ResourceFileDisplayName(*file), text.data(), static_cast<int>(text.size()));
    }
    // Not an error here: the component stays without an instance, and FindDTD answers nil for it.
    if (!schema) return nullptr;
    // The holder takes over the schema and offers the interface through which FindDTD reaches it.
    return IntfPtr<IInterface>(new TqsDTDHolder(std::move(schema)));
}

std::string TqsQ4XResourceLoader_Schema_Doc::GetCategoryName() { return kSchemaDocsCategory; }

IntfPtr<IInterface> TqsQ4XResourceLoader_Schema_Doc::Materialize(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    TSGML_DTD* metaSchema = FindDTDByName("QSSchema");
    QS_ASSERT(metaSchema, kUnit);
    IntfPtr<IqsQ4RMLDocument> document =
        file->IsOnDisk() ? ParseDocumentFile(file->GetFullPath(), metaSchema)
                         : ParseDocumentText(ResourceFileDisplayName(*file), file->ReadAsString(), metaSchema);
    // Unlike a schema that gives nothing, a missing documentation document raises.
    if (!document) throw Exception("Unable to load schema_doc: " + file->GetName());
    return IntfPtr<IInterface>(document.get());
}

}  // namespace vessaro
