#pragma once
// The objects of the schema-doc templates over the documentation model:
// "Schema", "Table", "Column", and "TableProperty" and "ColumnProperty"
// (two objects of one class). Each answers for its current item, which the
// engine or an enclosing enumeration sets; its enumerators make the inner
// object current, in "BaseObject" too, for each item in turn.

#include <string>

#include "output/schemadoctopics/schema_doc_templato_object.h"

namespace vessaro {

class TqsDBSchemaDoc_Column;
class TqsDBSchemaDoc_Properties;
class TqsDBSchemaDoc_Property;
class TqsDBSchemaDoc_Schema;
class TqsDBSchemaDoc_Table;

class TQ4R_DBSchemaDocTemplatoObject_DBSchema final : public TQ4R_DBSchemaDocTemplatoObject {
public:
    // Registers "EnumTables".
    TQ4R_DBSchemaDocTemplatoObject_DBSchema();
    std::string GetTopicID() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetSummary() const override;

    TqsDBSchemaDoc_Schema* GetCurrent() const { return current_; }
    void SetCurrent(TqsDBSchemaDoc_Schema* schema) { current_ = schema; }

private:
    TqsDBSchemaDoc_Schema* current_ = nullptr;
};

class TQ4R_DBSchemaDocTemplatoObject_DBTable final : public TQ4R_DBSchemaDocTemplatoObject {
public:
    // Registers "EnumColumns", "HasColumns", "HasProperties" and
    // "EnumProperties" (through "TableProperty").
    TQ4R_DBSchemaDocTemplatoObject_DBTable();
    // From the table's plain name.
    std::string GetTopicID() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetSummary() const override;

    TqsDBSchemaDoc_Table* GetCurrent() const { return current_; }
    void SetCurrent(TqsDBSchemaDoc_Table* table) { current_ = table; }

private:
    TqsDBSchemaDoc_Table* current_ = nullptr;
};

class TQ4R_DBSchemaDocTemplatoObject_DBColumn final : public TQ4R_DBSchemaDocTemplatoObject {
public:
    // Registers "IDName", "HasProperties" and "EnumProperties" (through
    // "ColumnProperty").
    TQ4R_DBSchemaDocTemplatoObject_DBColumn();
    // From the table's and the column's IDNames.
    std::string GetTopicID() const override;
    std::string GetName() const override;
    std::string GetDescription() const override;
    std::string GetSummary() const override;

    TqsDBSchemaDoc_Column* GetCurrent() const { return current_; }
    void SetCurrent(TqsDBSchemaDoc_Column* column) { current_ = column; }

private:
    TqsDBSchemaDoc_Column* current_ = nullptr;
};

// A property of a table or a column: its name and "Value"; no topic, no
// documentation.
class TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty final : public TQ4R_DBSchemaDocTemplatoObject {
public:
    // Registers "Value".
    TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty();
    std::string GetTopicID() const override { return {}; }
    std::string GetName() const override;

    TqsDBSchemaDoc_Property* GetCurrent() const { return current_; }
    void SetCurrent(TqsDBSchemaDoc_Property* property) { current_ = property; }

private:
    TqsDBSchemaDoc_Property* current_ = nullptr;
};

}  // namespace vessaro
