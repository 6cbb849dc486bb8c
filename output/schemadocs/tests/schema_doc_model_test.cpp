// The database-schema documentation model: merging files into schemas,
// tables and columns, the order of each list, documentation kept or
// replaced, properties, and the loaded documents' lifetime.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/resources/schema_services.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/schemadocs/tests/schema_doc_schema.h"

using namespace vessaro;
using vessaro::testing_support::SchemaDocSchema;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Exercises the schema-doc model mostly by loading data files into a schema collection and
// comparing its tables, columns and properties as strings joined with "|". The fixture installs a
// DTD lookup before each test and removes it afterwards, because AddDocFile gets its DTD through
// that lookup. Two sample files loaded under identifiers that differ only in case supply the merge
// cases, while the failure cases use files written on the spot or a provider without a DTD.
// VESSARO_TEST_DATA must be set, since a std::string cannot be built from a null pointer.
std::string Data(const std::string& name) { return std::string(std::getenv("VESSARO_TEST_DATA")) + "/" + name; }

class OneSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    explicit OneSchemaProvider(TSGML_DTD* schema) : schema_(schema) {}
    // A provider built with nil finds nothing, which is how a test plays the case of an absent
    // DTD.
    TSGML_DTD* FindDTD(const std::string& name) override {
        return schema_ && name == schema_->Name ? schema_ : nullptr;
    }

private:
    TSGML_DTD* schema_;
};

class RecordingLogger : public TqsBaseLogger {
public:
    // Entries of other kinds are dropped, so hints logged during a load cannot upset a comparison
    // of the warnings.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

class SchemaDocModel : public ::testing::Test {
protected:
    void SetUp() override { Provide(SchemaDocSchema()); }
    void TearDown() override { SetDTDProviderLookup(nullptr); }
    // Replaces whatever lookup was installed before, so a test may call it again after SetUp. The
    // lambda holds its own counted reference, which keeps the provider alive after this function
    // returns.
    void Provide(TSGML_DTD* schema) {
        ASSERT_TRUE(SchemaDocSchema());
        const IntfPtr<IqsDTDProvider> provider(new OneSchemaProvider(schema));
        SetDTDProviderLookup([provider] { return provider; });
    }
    // An empty list and a single unnamed entry both give "", so a test that has to tell them apart
    // must check the count too.
    static std::string Tables(const TqsDBSchemaDoc_Schema& schema) {
        std::string names;
        for (int i = 0; i < schema.GetTableCount(); ++i) names += (i ? "|" : "") + schema.GetTable(i)->GetName();
        return names;
    }
    static std::string Columns(const TqsDBSchemaDoc_Table& table) {
        std::string names;
        for (int i = 0; i < table.GetColumnCount(); ++i) names += (i ? "|" : "") + table.GetColumn(i)->GetName();
        return names;
    }
    static std::string Properties(const TqsDBSchemaDoc_Properties& properties) {
        std::string text;
        for (int i = 0; i < properties.GetCount(); ++i)
            text += (i ? "|" : "") + properties.GetProperty(i)->GetName() + "=" + properties.GetProperty(i)->GetValue();
        return text;
    }
    // The two identifiers differ only in case while the display names differ, so a test can see
    // that the files were joined and which entry named the result.
    void LoadBoth() {
        schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "Sales", "Sales (first)");
        schemas.AddDocFile(Data("Sales2.dbSchemaDoc"), "SALES", "Sales (second)");
    }

    TqsDBSchemaDoc_Schemas schemas;
};

TEST_F(SchemaDocModel, IdentifiersDifferingInCaseFormOneSchemaNamedByTheFirstEntry) {
    LoadBoth();
    ASSERT_EQ(schemas.GetCount(), 1);
    EXPECT_EQ(schemas.GetSchema(0)->GetSchemaIdentifier(), "Sales");
    EXPECT_EQ(schemas.GetSchema(0)->GetSchemaName(), "Sales (first)");
}

TEST_F(SchemaDocModel, TablesAndColumnsAreTheUnionInNameOrder) {
    LoadBoth();
    const TqsDBSchemaDoc_Schema& schema = *schemas.GetSchema(0);
    // A comparison by character code would put the lower-case "customers" after "Orders"; its
    // place in the middle shows that case is ignored.
    EXPECT_EQ(Tables(schema), "Articles|customers|Orders");
    EXPECT_EQ(Columns(*schema.FindTable("orders")), "Date|Id|Total");
    EXPECT_EQ(schema.FindTable("Orders")->GetSchema(), &schema);
    EXPECT_EQ(schema.FindTable("Orders")->FindColumn("TOTAL")->GetTable(), schema.FindTable("Orders"));
}

TEST_F(SchemaDocModel, PropertiesKeepDocumentOrderAndAreListedOncePerFile) {
    LoadBoth();
    const TqsDBSchemaDoc_Table& orders = *schemas.GetSchema(0)->FindTable("Orders");
    // Both files describe this table and each adds its own entry: a later value neither replaces
    // nor hides an earlier one of the same name.
    EXPECT_EQ(Properties(orders.GetProperties()), "Rows=10|Rows=20");
    // Names and Value attributes are trimmed; content without a Value is
    // taken as markup, untrimmed.
    EXPECT_EQ(Properties(orders.FindColumn("Total")->GetProperties()), "Type=Currency|Default Value=0.00 &amp; up");
    // Two properties have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(orders.GetProperties().GetProperty(2), EListError);
}

TEST_F(SchemaDocModel, DocumentationIsReplacedByALaterDocKeptWithoutOneAndTheSchemasFirstWins) {
    LoadBoth();
    const TqsDBSchemaDoc_Schema& schema = *schemas.GetSchema(0);
    struct Case {
        const TqsDBSchemaDoc_ItemWithDoc* item;
        const char* summary;
        const char* description;
    } cases[] = {
        {&schema, "The <b>sales</b> database.", "First file."},
        // The second file's Doc has no Desc: the old one goes with it.
        {schema.FindTable("Orders"), "Orders, newer.", ""},
        {schema.FindTable("Orders")->FindColumn("Total"), "Sum of the lines.", ""},
        {schema.FindTable("Customers")->FindColumn("Name 1.%x"), "Kept.", ""},
        {schema.FindTable("Articles"), "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(c.item->GetSummary(), c.summary);
        EXPECT_EQ(c.item->GetDescription(), c.description);
        // HasSummary has to agree with the text: it is true exactly where a non-empty summary is
        // expected, so the "Articles" row covers the false case.
        EXPECT_EQ(c.item->HasSummary(), *c.summary != 0);
    }
}

TEST_F(SchemaDocModel, IDNamesDropControlCharactersAndReplaceBlanksPercentAndDots) {
    TqsDBSchemaDoc_Schema schema("S", "S");
    TqsDBSchemaDoc_Table table(&schema, "Order\x01 Lines.%");
    TqsDBSchemaDoc_Column column(&table, "Name 1.%x\t");
    // The character \x01 is dropped, then the blank, the dot and the percent sign each become an
    // underscore, which gives the two at the end. In the column name the trailing tab disappears
    // instead of becoming an underscore.
    EXPECT_EQ(table.GetIDName(), "Order_Lines__");
    EXPECT_EQ(column.GetIDName(), "Name_1__x");
}

TEST_F(SchemaDocModel, SchemasSortByIdentifierIgnoringCase) {
    // The second load has to go in front of the first and the third behind both, so the expected
    // order cannot come from appending alone.
    schemas.AddDocFile(Data("Sales2.dbSchemaDoc"), "'b'", "B");
    schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "'A'", "A");
    schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "'c'", "C");
    ASSERT_EQ(schemas.GetCount(), 3);
    EXPECT_EQ(schemas.GetSchema(0)->GetSchemaName(), "A");
    EXPECT_EQ(schemas.GetSchema(1)->GetSchemaName(), "B");
    EXPECT_EQ(schemas.GetSchema(2)->GetSchemaName(), "C");
    EXPECT_THROW(schemas.GetSchema(3), EListError);
}

TEST_F(SchemaDocModel, EveryLoadedDocumentLivesAsLongAsTheModelAlsoForOneFileLoadedTwice) {
    schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "A", "A");
    schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "B", "B");
    // "a" matches the existing "A", so three loads leave two schemas, and the first of them has
    // taken in the same file twice.
    schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "a", "A again");
    // Summaries are read only after the last load, so they still have to point into live elements
    // although the document list has grown since.
    for (int i = 0; i < schemas.GetCount(); ++i)
        EXPECT_EQ(schemas.GetSchema(i)->FindTable("Orders")->GetSummary(), "Orders taken.");
    // Merging appends properties without looking for equal ones, so the file loaded twice into
    // this schema lists its row count twice.
    EXPECT_EQ(Properties(schemas.FindSchema("A")->FindTable("Orders")->GetProperties()), "Rows=10|Rows=10");
    schemas.Clear();
    EXPECT_EQ(schemas.GetCount(), 0);
}

TEST_F(SchemaDocModel, MissingNamesMergeIntoOneUnnamedTable) {
    ScratchDirectory scratch;
    const std::string file = scratch.File("NoNames.dbSchemaDoc");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. An absent Name and an empty one both read as "", so the two tables
    // fall together, and so do the two columns.
    std::ofstream(file) << "<!DOCTYPE QSDatabaseSchemaDoc>\n<QSDatabaseSchemaDoc><DBTables>"
                           "<DBTable><DBColumns><DBColumn/><DBColumn Name=\"\"/></DBColumns></DBTable>"
                           "<DBTable Name=\"\"/></DBTables></QSDatabaseSchemaDoc>\n";
    schemas.AddDocFile(file, "S", "S");
    ASSERT_EQ(schemas.GetSchema(0)->GetTableCount(), 1);
    EXPECT_EQ(Columns(*schemas.GetSchema(0)->GetTable(0)), "");
    // The joined names are "" for no columns as well as for one unnamed column; the count settles
    // that there is one.
    EXPECT_EQ(schemas.GetSchema(0)->GetTable(0)->GetColumnCount(), 1);
}

TEST_F(SchemaDocModel, WithoutTheSchemaTheUserIsWarnedAndNothingIsRead) {
    // Takes the place of the provider from SetUp, so the DTD lookup now fails.
    Provide(nullptr);
    // Declared outside the inner block so that it outlives the scope using it and its warnings can
    // be read afterwards.
    RecordingLogger logger;
    {
        LoggerScope scope(logger);
        schemas.AddDocFile(Data("Sales1.dbSchemaDoc"), "S", "S");
    }
    EXPECT_EQ(schemas.GetCount(), 0);
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Unable to find DTD QSDatabaseSchemaDoc"});
}

TEST_F(SchemaDocModel, AFileThatDoesNotLoadRaisesAndLeavesTheModelAsItWas) {
    ScratchDirectory scratch;
    const std::string file = scratch.File("Empty.dbSchemaDoc");
    std::ofstream(file) << "";
    EXPECT_ANY_THROW(schemas.AddDocFile(scratch.File("Missing.dbSchemaDoc"), "S", "S"));
    EXPECT_ANY_THROW(schemas.AddDocFile(file, "S", "S"));
    // Loading comes before merging in AddDocFile, so neither the missing file nor the empty one
    // has created a schema.
    EXPECT_EQ(schemas.GetCount(), 0);
}

}  // namespace
