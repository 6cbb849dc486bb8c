#pragma once
// The items of the database-schema documentation model: tables, columns and
// their driver-read properties, each with the author's Summary and Desc as
// references into a loaded document that the schema collection keeps alive.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TSGML_element;
class TqsDBSchemaDoc_Schema;
class TqsDBSchemaDoc_Table;

class TqsDBSchemaDoc_Property final : public TObject {
public:
    TqsDBSchemaDoc_Property(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    const std::string& GetName() const { return name_; }
    const std::string& GetValue() const { return value_; }

private:
    std::string name_;
    std::string value_;
};

// In document order, duplicates kept.
class TqsDBSchemaDoc_Properties final : public TObject {
public:
    int GetCount() const { return static_cast<int>(items_.size()); }
    // Raises for an index out of range.
    TqsDBSchemaDoc_Property* GetProperty(int index) const;
    void Add(std::string name, std::string value);
    // Appends every "Property" of the element's first child of that name.
    void LoadFrom(const TSGML_element& element, const std::string& childName);

private:
    std::vector<std::unique_ptr<TqsDBSchemaDoc_Property>> items_;
};

class TqsDBSchemaDoc_ItemWithDoc : public TObject {
public:
    // From the element's first child "Doc": its Summary and Desc replace the
    // item's. Without a "Doc" the item keeps what it had.
    virtual void TakeDoc(const TSGML_element& element);
    // The markup of the element's content, trimmed; empty without one.
    std::string GetSummary() const;
    std::string GetDescription() const;
    bool HasSummary() const { return !GetSummary().empty(); }
    bool HasDocElements() const { return summary_ || desc_; }

private:
    const TSGML_element* summary_ = nullptr;
    const TSGML_element* desc_ = nullptr;
};

class TqsDBSchemaDoc_Column final : public TqsDBSchemaDoc_ItemWithDoc {
public:
    TqsDBSchemaDoc_Column(TqsDBSchemaDoc_Table* table, std::string name) : table_(table), name_(std::move(name)) {}
    TqsDBSchemaDoc_Table* GetTable() const { return table_; }
    const std::string& GetName() const { return name_; }
    // The name as topic ids use it.
    std::string GetIDName() const;
    TqsDBSchemaDoc_Properties& GetProperties() { return properties_; }
    const TqsDBSchemaDoc_Properties& GetProperties() const { return properties_; }
    void Merge(const TSGML_element& element);

private:
    TqsDBSchemaDoc_Table* table_;
    TqsDBSchemaDoc_Properties properties_;
    std::string name_;
};

class TqsDBSchemaDoc_Table final : public TqsDBSchemaDoc_ItemWithDoc {
public:
    TqsDBSchemaDoc_Table(TqsDBSchemaDoc_Schema* schema, std::string name) : schema_(schema), name_(std::move(name)) {}
    ~TqsDBSchemaDoc_Table() override;
    TqsDBSchemaDoc_Schema* GetSchema() const { return schema_; }
    const std::string& GetName() const { return name_; }
    std::string GetIDName() const;
    // Columns in name order, ignoring case.
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    TqsDBSchemaDoc_Column* GetColumn(int index) const;
    // Nil when there is none.
    TqsDBSchemaDoc_Column* FindColumn(const std::string& name) const;
    TqsDBSchemaDoc_Properties& GetProperties() { return properties_; }
    const TqsDBSchemaDoc_Properties& GetProperties() const { return properties_; }
    void Merge(const TSGML_element& element);

private:
    TqsDBSchemaDoc_Column* FindOrAddColumn(const std::string& name);

    TqsDBSchemaDoc_Schema* schema_;
    std::vector<std::unique_ptr<TqsDBSchemaDoc_Column>> columns_;
    std::string name_;
    TqsDBSchemaDoc_Properties properties_;
};

class TqsDBSchemaDoc_Schema final : public TqsDBSchemaDoc_ItemWithDoc {
public:
    TqsDBSchemaDoc_Schema(std::string identifier, std::string name)
        : identifier_(std::move(identifier)), name_(std::move(name)) {}
    ~TqsDBSchemaDoc_Schema() override;
    const std::string& GetSchemaIdentifier() const { return identifier_; }
    const std::string& GetSchemaName() const { return name_; }
    // Tables in name order, ignoring case.
    int GetTableCount() const { return static_cast<int>(tables_.size()); }
    TqsDBSchemaDoc_Table* GetTable(int index) const;
    TqsDBSchemaDoc_Table* FindTable(const std::string& name) const;
    // Merges the tables below the root; the schema takes the root's
    // documentation only while it has none.
    void Merge(const TSGML_element& root);

private:
    TqsDBSchemaDoc_Table* FindOrAddTable(const std::string& name);

    std::vector<std::unique_ptr<TqsDBSchemaDoc_Table>> tables_;
    std::string identifier_;
    std::string name_;
};

}  // namespace vessaro
