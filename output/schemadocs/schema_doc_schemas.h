#pragma once
// The documented database schemas of a build: every schema-doc entry's file
// is loaded and merged into the schema of its identifier. The collection
// owns the schemas and every loaded document, since the items' Summary and
// Desc point into those documents.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TQ4R_DBSchemaDoc;
class TSGML_element;
class TqsDBSchemaDoc_Schema;

class TqsDBSchemaDoc_Schemas final : public TObject {
public:
    TqsDBSchemaDoc_Schemas();
    ~TqsDBSchemaDoc_Schemas() override;

    // Frees every schema, then every document.
    void Clear();
    // Schemas in identifier order, ignoring case.
    int GetCount() const { return static_cast<int>(schemas_.size()); }
    TqsDBSchemaDoc_Schema* GetSchema(int index) const;
    TqsDBSchemaDoc_Schema* FindSchema(const std::string& identifier) const;

    // Loads the entry's documentation file and merges it into the schema of
    // the entry's identifier. Without the "QSDatabaseSchemaDoc" schema the
    // user is warned and nothing happens; a file that does not load raises.
    void AddDocFile(const TQ4R_DBSchemaDoc& entry);
    // The same with the entry's parts given.
    void AddDocFile(const std::string& fileName, const std::string& schemaIdentifier, const std::string& schemaName);
    // Merges a loaded root element, which the collection takes over.
    void Merge(std::string fileName, std::unique_ptr<TSGML_element> root, const std::string& schemaIdentifier,
               const std::string& schemaName);

private:
    std::vector<std::unique_ptr<TqsDBSchemaDoc_Schema>> schemas_;
    // File name and root element, one per load (a file loaded twice is kept twice).
    std::vector<std::pair<std::string, std::unique_ptr<TSGML_element>>> documents_;
};

}  // namespace vessaro
