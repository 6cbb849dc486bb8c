#pragma once
// The schema-doc template engine: runs the template "DBSchemaDoc" of an
// output's schema-doc template file once per documented database schema
// and writes each result to that schema's topic file. It owns the six
// objects the templates query; the program uses one engine, made on first
// use (TheDBSchemaDocTemplatoEngine).

#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

class IVessaro_CombinedLinkTranslator;
class IVessaro_SymbolLinkTranslator;
class TQ4R_DBSchemaDocTemplatoObject_BaseWrapper;
class TQ4R_DBSchemaDocTemplatoObject_DBColumn;
class TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty;
class TQ4R_DBSchemaDocTemplatoObject_DBSchema;
class TQ4R_DBSchemaDocTemplatoObject_DBTable;
class TqsDBSchemaDoc_Schema;
class TqsSymbolName;
class TqsWriter;

class TQ4R_DBSchemaDoc_TemplatoEngine : public TqsTemplatoEngine {
public:
    // Makes and registers "BaseObject", "Schema", "Table", "Column",
    // "ColumnProperty" and "TableProperty".
    TQ4R_DBSchemaDoc_TemplatoEngine();
    ~TQ4R_DBSchemaDoc_TemplatoEngine() override;

    std::string ClassName() const override { return "TQ4R_DBSchemaDoc_TemplatoEngine"; }
    // Appends the text unchanged to the output.
    void OutputText(const std::string& text) override;
    // Lets the user interface run; a user's break raises EQSBreak.
    void AfterEnumerationStep() override;

    // Binds the link translators (the combined one is required, assertion)
    // and loads the template file; true when it was (re)parsed.
    bool Prepare(const std::string& templateFile, IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator,
                 IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator);
    // Writes the schema's topic file through "DBSchemaDoc", in a log task
    // "Building file: " + the name; a missing directory is made. Nothing
    // written leaves the file as it was.
    void BuildFile(TqsDBSchemaDoc_Schema* schema, const std::string& fileName);
    // The same into the output only: what BuildFile would write.
    std::string BuildText(TqsDBSchemaDoc_Schema* schema);

    // Asserts that it is set.
    IVessaro_SymbolLinkTranslator& GetSymbolLinkTranslator() const;
    IVessaro_CombinedLinkTranslator& GetCombinedLinkTranslator() const;
    // The symbol the objects set before they ask for a topic id.
    TqsSymbolName& GetSymbolName() const { return *symbolName_; }

    // The objects, by the names templates know them by.
    TQ4R_DBSchemaDocTemplatoObject_BaseWrapper& BaseObject() const { return *baseObject_; }
    TQ4R_DBSchemaDocTemplatoObject_DBSchema& Schema() const { return *schema_; }
    TQ4R_DBSchemaDocTemplatoObject_DBTable& Table() const { return *table_; }
    TQ4R_DBSchemaDocTemplatoObject_DBColumn& Column() const { return *column_; }
    TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty& ColumnProperty() const { return *columnProperty_; }
    TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty& TableProperty() const { return *tableProperty_; }

private:
    // Runs "DBSchemaDoc" for the schema into the output, which it resets first.
    void WriteSchema(TqsDBSchemaDoc_Schema* schema);
    // Forgets what points into the model of an earlier build.
    void ResetCurrentItems();

    std::unique_ptr<TQ4R_DBSchemaDocTemplatoObject_BaseWrapper> baseObject_;
    std::unique_ptr<TQ4R_DBSchemaDocTemplatoObject_DBSchema> schema_;
    std::unique_ptr<TQ4R_DBSchemaDocTemplatoObject_DBTable> table_;
    std::unique_ptr<TQ4R_DBSchemaDocTemplatoObject_DBColumn> column_;
    std::unique_ptr<TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty> columnProperty_;
    std::unique_ptr<TQ4R_DBSchemaDocTemplatoObject_DBColumnProperty> tableProperty_;
    IntfPtr<TqsWriter> writer_;
    std::unique_ptr<TqsSymbolName> symbolName_;
    IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator_;
    IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator_;
};

// The program's engine, made on first use.
TQ4R_DBSchemaDoc_TemplatoEngine& TheDBSchemaDocTemplatoEngine();

}  // namespace vessaro
