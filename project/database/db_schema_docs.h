#pragma once
// The database-schema documentation entries of a project: each names a
// schema, the driver that reads it ("Database/Drivers"), the driver's
// settings and the documentation file. The list keeps its entries sorted by
// name, ignoring Windows-1252 case, after every insertion.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "framework/components/file_name_objects.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

class IQ4XTypedProperties;
class TQ4R_DBSchemaDocs;
class TSealedSecrets;
class TSGML_element;
class TStringList;
class TqsManualXMLWriter;

class TQ4R_DBSchemaDoc final : public TObject {
public:
    // The owner must not be nil (internal error).
    explicit TQ4R_DBSchemaDoc(TQ4R_DBSchemaDocs* owner);

    std::int32_t GetID() const { return id_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetSchemaName() const { return schemaName_; }
    // As stored; GetSchemaIdentifier derives one when it is empty.
    const std::string& GetStoredSchemaIdentifier() const { return schemaIdentifier_; }
    const std::string& GetDriverName() const { return driverName_; }
    IntfPtr<IQ4XTypedProperties> GetProperties() const { return properties_; }
    void SetProperties(IntfPtr<IQ4XTypedProperties> properties) { properties_ = std::move(properties); }
    IntfPtr<IQ4XFilename> GetDocFile() const { return docFile_; }

    // Renames the entry's key in its owner's list in place (no re-sort).
    void SetName(const std::string& name);
    void SetSchemaName(const std::string& name);
    void SetSchemaIdentifier(const std::string& identifier);
    // Trimmed.
    void SetDriverName(const std::string& name);
    void SetDocFilename(const std::string& name);
    std::string GetDocFilename() const;
    // The trimmed stored identifier, else the trimmed schema name as a Pascal
    // string literal ('Main DB', 'O''Hara', 'a'#9'b').
    std::string GetSchemaIdentifier() const;

private:
    friend class TQ4R_DBSchemaDocs;
    void Changed();

    TQ4R_DBSchemaDocs* owner_;
    std::int32_t id_;
    std::string name_;
    std::string schemaName_;
    std::string schemaIdentifier_;
    std::string driverName_;
    IntfPtr<IQ4XTypedProperties> properties_;
    IntfPtr<IQ4XFilename> docFile_;
};

class TQ4R_DBSchemaDocs final : public TObject {
public:
    // The factory must not be nil (internal error).
    explicit TQ4R_DBSchemaDocs(IntfPtr<IQ4XFileAndDirectoryNameFactory> factory);
    ~TQ4R_DBSchemaDocs() override;

    // A new entry of that name, inserted and the list sorted again.
    TQ4R_DBSchemaDoc* Add(const std::string& name);
    // True when the entry was listed (it is freed and a change reported).
    bool Remove(TQ4R_DBSchemaDoc* entry);
    int GetCount() const { return static_cast<int>(entries_.size()); }
    TQ4R_DBSchemaDoc* GetItem(int index) const;
    TQ4R_DBSchemaDoc* FindByID(std::int32_t id) const;
    // Appends each distinct stored identifier the list lacks (ignoring case),
    // sorting the list after each; the number added.
    int CollectSchemaIdentifiers(TStringList* list) const;
    int GetSchemaIdentifierCount() const;
    // Appends every entry's doc file name; the number of entries.
    int CollectDocFiles(TStringList* list) const;
    void Changed();
    void SetOnChange(ChangeEvent callback) { onChange_ = std::move(callback); }
    IQ4XFileAndDirectoryNameFactory& Factory() { return *factory_; }

    // The "DBSchemaDocs" element with one "DBSchemaDoc" per entry; passwords
    // are sealed through secrets.
    void WriteXML(TqsManualXMLWriter* writer, TSealedSecrets& secrets) const;
    // Adds the entry one "DBSchemaDoc" element describes.
    TQ4R_DBSchemaDoc* ReadElement(const TSGML_element& element, TSealedSecrets& secrets);

private:
    friend class TQ4R_DBSchemaDoc;
    // The entry's place in the list; -1 when it is not listed.
    int IndexOf(const TQ4R_DBSchemaDoc* entry) const;
    void Sort();

    // Entry and the key it is listed under.
    std::vector<std::pair<std::string, std::unique_ptr<TQ4R_DBSchemaDoc>>> entries_;
    ChangeEvent onChange_;
    IntfPtr<IQ4XFileAndDirectoryNameFactory> factory_;
};

// Text as a Pascal string literal: quoted, quotes doubled, control
// characters as #<code> outside the quotes.
std::string PascalStringLiteral(const std::string& text);

}  // namespace vessaro
