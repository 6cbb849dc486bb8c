// Loading schema-doc files and merging them into the documented schemas.

#include "output/schemadocs/schema_doc_schemas.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/document_loading.h"
#include "output/schemadocs/schema_doc_items.h"
#include "framework/properties/property_interfaces.h"
#include "project/database/db_schema_docs.h"

namespace vessaro {

namespace {

// Loads schema-doc files and merges each into the schema whose identifier matches it, ignoring
// case. AddDocFile finds the DTD, loads the root element and hands it to Merge, which stores the
// document first and then finds or inserts the schema that takes in its content. The schemas stay
// sorted by identifier, and lookup and insertion share one binary search that depends on that
// order.
auto LowerBound(const std::vector<std::unique_ptr<TqsDBSchemaDoc_Schema>>& schemas, const std::string& identifier) {
    return std::lower_bound(schemas.begin(), schemas.end(), identifier,
                            [](const std::unique_ptr<TqsDBSchemaDoc_Schema>& schema, const std::string& key) {
                                return AnsiCompareText(schema->GetSchemaIdentifier(), key) < 0;
                            });
}

}  // namespace

TqsDBSchemaDoc_Schemas::TqsDBSchemaDoc_Schemas() = default;

TqsDBSchemaDoc_Schemas::~TqsDBSchemaDoc_Schemas() { Clear(); }

void TqsDBSchemaDoc_Schemas::Clear() {
    // Items in the schemas hold bare pointers into the documents' elements, so the documents have
    // to go last.
    schemas_.clear();
    documents_.clear();
}

TqsDBSchemaDoc_Schema* TqsDBSchemaDoc_Schemas::GetSchema(int index) const {
    if (index < 0 || index >= GetCount())
        throw EListError("Schema index out of bounds (" + std::to_string(index) + ")");
    return schemas_[static_cast<std::size_t>(index)].get();
}

TqsDBSchemaDoc_Schema* TqsDBSchemaDoc_Schemas::FindSchema(const std::string& identifier) const {
    const auto at = LowerBound(schemas_, identifier);
    // The search yields the first identifier not below the key, so equality still has to be
    // checked: with only "B" stored, looking for "A" lands on "B" and must give nil.
    return at != schemas_.end() && AnsiSameText((*at)->GetSchemaIdentifier(), identifier) ? at->get() : nullptr;
}

void TqsDBSchemaDoc_Schemas::AddDocFile(const TQ4R_DBSchemaDoc& entry) {
    AddDocFile(entry.GetDocFilename(), entry.GetSchemaIdentifier(), entry.GetSchemaName());
}

void TqsDBSchemaDoc_Schemas::AddDocFile(const std::string& fileName, const std::string& schemaIdentifier,
                                        const std::string& schemaName) {
    TSGML_DTD* schema = FindDTDByName("QSDatabaseSchemaDoc");
    if (!schema) {
        Logger().LogUserWarning("Unable to find DTD QSDatabaseSchemaDoc");
        return;
    }
    std::unique_ptr<TSGML_element> root = LoadRootElementFromFile(fileName, schema);
    if (!root) throw Exception("The schema documentation file \"" + fileName + "\" has no root element.");
    Merge(fileName, std::move(root), schemaIdentifier, schemaName);
}

void TqsDBSchemaDoc_Schemas::Merge(std::string fileName, std::unique_ptr<TSGML_element> root,
                                   const std::string& schemaIdentifier, const std::string& schemaName) {
    const TSGML_element& kept = *root;
    // Only the owning pointer moves, here and when the vector grows; the element stays where it
    // is, so the reference remains valid.
    documents_.emplace_back(std::move(fileName), std::move(root));
    TqsDBSchemaDoc_Schema* schema = FindSchema(schemaIdentifier);
    // The name counts only when the schema is new; a later file for the same identifier leaves the
    // first name in place.
    if (!schema)
        schema = schemas_
                     .insert(LowerBound(schemas_, schemaIdentifier),
                             std::make_unique<TqsDBSchemaDoc_Schema>(schemaIdentifier, schemaName))
                     ->get();
    schema->Merge(kept);
}

}  // namespace vessaro
