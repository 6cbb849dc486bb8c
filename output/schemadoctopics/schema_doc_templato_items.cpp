// What "Schema", "Table", "Column" and the property objects answer, and
// their enumerators.

#include "output/schemadoctopics/schema_doc_templato_items.h"

#include <functional>

#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadoctopics/schema_doc_templato_engine.h"
#include "output/templato/template_parts.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// Makes the inner object current in "BaseObject" and runs the template once
// per item; the inner object keeps the last item, "BaseObject" gets its
// object back on every way out.
void EnumerateItems(TQ4R_DBSchemaDoc_TemplatoEngine& engine, TQ4R_DBSchemaDocTemplatoObject& inner, int count,
                    const std::function<void(int)>& makeCurrent, TqsCompiledTemplate& itemTemplate) {
    // Nested enumerations stack these scopes: with a column's properties inside a table,
    // "BaseObject" goes from schema to table to column to property, and back one step as each loop
    // ends.
    const TSchemaDocBaseObjectScope scope(engine.BaseObject(), &inner);
    // The count is fixed before the first item, so the model must not shrink while the loop runs.
    // A count of 0 runs no template.
    for (int i = 0; i < count; ++i) {
        makeCurrent(i);
        itemTemplate.Execute();
        // The check follows the item, so a break already pending still lets the first item's text
        // into the writer before the loop stops.
        engine.AfterEnumerationStep();
    }
}

// Serves tables and columns alike; the caller's choice of inner decides which property object
// moves, and the other keeps its item.
void EnumerateProperties(TQ4R_DBSchemaDoc_TemplatoEngine& engine,
                         TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty& inner,
                         const TqsDBSchemaDoc_Properties& properties, TqsCompiledTemplate& itemTemplate) {
    EnumerateItems(engine, inner, properties.GetCount(),
                   [&](int i) { inner.SetCurrent(properties.GetProperty(i)); }, itemTemplate);
}

std::string TopicIDOf(const TQ4R_DBSchemaDoc_TemplatoEngine& engine) {
    // The symbol is shared by all objects of the engine. Each GetTopicID must fill it just before
    // this call, or the id would be that of the symbol asked for last.
    return engine.GetSymbolLinkTranslator().SymbolToTopicID(engine.GetSymbolName());
}

}  // namespace

TQ4R_DBSchemaDocTemplatoObject_DBSchema::TQ4R_DBSchemaDocTemplatoObject_DBSchema() {
    RegisterEnumerator("EnumTables", [this](TqsCompiledTemplate& itemTemplate) {
        // Without a schema the enumeration writes nothing and "BaseObject" stays as it is.
        if (!current_) return;
        TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
        TQ4R_DBSchemaDocTemplatoObject_DBTable& table = engine.Table();
        // The lambda reads current_ anew at each step, so the schema has to stay current until the
        // loop ends.
        EnumerateItems(engine, table, current_->GetTableCount(),
                       [&](int i) { table.SetCurrent(current_->GetTable(i)); }, itemTemplate);
    });
    // The base constructor has already sorted the common members; this one was added later, so the
    // list is sorted again.
    SortMembers();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBSchema::GetTopicID() const {
    if (!current_) return {};
    const TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
    // For a schema "My DB" the resulting id is IDH_DBSchema_My_DB.
    engine.GetSymbolName().SetAsDBSchema(current_->GetSchemaIdentifier());
    return TopicIDOf(engine);
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBSchema::GetName() const {
    // No current item and an empty name give the same answer, so a template cannot tell them apart
    // by the text.
    return current_ ? current_->GetSchemaName() : std::string();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBSchema::GetDescription() const {
    return current_ ? current_->GetDescription() : std::string();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBSchema::GetSummary() const {
    return current_ ? current_->GetSummary() : std::string();
}

TQ4R_DBSchemaDocTemplatoObject_DBTable::TQ4R_DBSchemaDocTemplatoObject_DBTable() {
    RegisterEnumerator("EnumColumns", [this](TqsCompiledTemplate& itemTemplate) {
        if (!current_) return;
        TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
        TQ4R_DBSchemaDocTemplatoObject_DBColumn& column = engine.Column();
        EnumerateItems(engine, column, current_->GetColumnCount(),
                       [&](int i) { column.SetCurrent(current_->GetColumn(i)); }, itemTemplate);
    });
    // Lets a template pick another branch for a table without columns, where "EnumColumns" would
    // just write nothing. The null test comes first and guards the call after it.
    RegisterBooleanQuery("HasColumns", [this] { return current_ && current_->GetColumnCount() > 0; });
    RegisterBooleanQuery("HasProperties", [this] { return current_ && current_->GetProperties().GetCount() > 0; });
    RegisterEnumerator("EnumProperties", [this](TqsCompiledTemplate& itemTemplate) {
        if (!current_) return;
        TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
        // "BaseObject" moves on to the property while "Table" keeps its item, so the inner
        // template can still name the table.
        EnumerateProperties(engine, engine.TableProperty(), current_->GetProperties(), itemTemplate);
    });
    SortMembers();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBTable::GetTopicID() const {
    if (!current_) return {};
    const TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
    // Takes GetName where the column ids take GetIDName. The ids differ once the name holds a
    // control character: "a", tab, "b c" keeps the tab here, while the table part of a column's id
    // becomes ab_c.
    engine.GetSymbolName().SetAsDBTable(current_->GetSchema()->GetSchemaIdentifier(), current_->GetName());
    return TopicIDOf(engine);
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBTable::GetName() const {
    return current_ ? current_->GetName() : std::string();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBTable::GetDescription() const {
    return current_ ? current_->GetDescription() : std::string();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBTable::GetSummary() const {
    return current_ ? current_->GetSummary() : std::string();
}

TQ4R_DBSchemaDocTemplatoObject_DBColumn::TQ4R_DBSchemaDocTemplatoObject_DBColumn() {
    // The IDName is the form used in topic ids: column "c 1" gives c_1 and "C%2" gives C_2.
    RegisterTextQuery("IDName", [this] {
        if (current_) OutputName(current_->GetIDName());
    });
    RegisterBooleanQuery("HasProperties", [this] { return current_ && current_->GetProperties().GetCount() > 0; });
    RegisterEnumerator("EnumProperties", [this](TqsCompiledTemplate& itemTemplate) {
        if (!current_) return;
        TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
        // Uses "ColumnProperty", so a table property that is current in "TableProperty" is left
        // alone.
        EnumerateProperties(engine, engine.ColumnProperty(), current_->GetProperties(), itemTemplate);
    });
    SortMembers();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBColumn::GetTopicID() const {
    if (!current_) return {};
    const TQ4R_DBSchemaDoc_TemplatoEngine& engine = SchemaDocEngine();
    // The table comes from the column itself and not from the engine's "Table" object, so the id
    // does not depend on which table is current there.
    const TqsDBSchemaDoc_Table& table = *current_->GetTable();
    // Column "c 1" of table "b.t" in "My DB" gives IDH_DBTable_My_DB_b_t#c_1: the table's id, then
    // the column's IDName after the "#".
    engine.GetSymbolName().SetAsDBColumn(table.GetSchema()->GetSchemaIdentifier(), table.GetIDName(),
                                         current_->GetIDName());
    return TopicIDOf(engine);
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBColumn::GetName() const {
    return current_ ? current_->GetName() : std::string();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBColumn::GetDescription() const {
    return current_ ? current_->GetDescription() : std::string();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBColumn::GetSummary() const {
    return current_ ? current_->GetSummary() : std::string();
}

TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty::TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty() {
    RegisterTextQuery("Value", [this] {
        // Goes through OutputName like a name, so a reference inside a value is written as it was
        // spelled and not escaped twice.
        if (current_) OutputName(current_->GetValue());
    });
    SortMembers();
}

std::string TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty::GetName() const {
    return current_ ? current_->GetName() : std::string();
}

}  // namespace vessaro
