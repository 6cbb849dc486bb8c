// The schema-doc engine: what each object answers inside and outside the
// enumerations, topic ids, the missing-template notice, a user's break, the
// topic file, and the shipped template against a golden topic file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/base/errors.h"
#include "foundation/host/break_check.h"
#include "foundation/markup/document_loading.h"
#include "output/schemadoctopics/schema_doc_templato_items.h"
#include "output/schemadoctopics/schema_doc_templato_object.h"
#include "output/schemadoctopics/tests/schema_doc_topics_fixture.h"
#include "output/templato/templato_errors.h"

namespace vessaro {
namespace {

using testing_support::SchemaDocTopicsTest;
using testing_support::TestData;

// Runs small templates over small schema documents and compares the text, files, log entries and
// notices that come out. PrepareWith loads the template text, SchemaFrom supplies a schema, and
// the fixture's engine then builds text or a file. A table of cases covers the queries; the
// separate tests cover escaping, topic ids, failed builds and file handling. The last test runs
// the shipped templates and compares topic files as raw bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each part serves a case below. "b.t" stands before "A" so that name order differs from document
// order; "A" has neither columns nor properties. One property has its value in an attribute, the
// other in its content, with a reference. The column names hold a blank and a percent sign, which
// their IDNames replace, and the second column has no documentation.
const std::string kShop =
    "<!DOCTYPE QSDatabaseSchemaDoc><QSDatabaseSchemaDoc>"
    "<Doc><Summary>Shop.</Summary></Doc><DBTables>"
    "<DBTable Name=\"b.t\"><AutoProperties><Property Name=\"Rows\" Value=\"7\"/>"
    "<Property Name=\"Engine\">fast &amp; small</Property></AutoProperties>"
    "<DBColumns><DBColumn Name=\"c 1\"><AutoProperties><Property Name=\"Type\" Value=\"Integer\"/></AutoProperties>"
    "<Doc><Summary>First.</Summary><Desc>Long.</Desc></Doc></DBColumn>"
    "<DBColumn Name=\"C%2\"/></DBColumns></DBTable>"
    "<DBTable Name=\"A\"/></DBTables></QSDatabaseSchemaDoc>";

struct QueryCase {
    const char* what;
    const char* templates;  // "DBSchemaDoc" and what it calls
    const char* expected;
};

class SchemaDocQueries : public SchemaDocTopicsTest, public ::testing::WithParamInterface<QueryCase> {};

// BuildText is enough here, as the cases concern the answers and not the file.
TEST_P(SchemaDocQueries, AnswerForTheInnermostItem) {
    ASSERT_TRUE(PrepareWith(GetParam().templates));
    EXPECT_EQ(engine.BuildText(SchemaFrom("My DB", kShop)), GetParam().expected) << GetParam().what;
    // No query may raise a notice to the user, not even one without a current item.
    EXPECT_TRUE(host.Shown().empty());
}

// All cases run over kShop under the name "My DB". In the second, the loop writes "A" and "b.t";
// afterwards "BaseObject" is the schema again, but "Table" still answers "b.t", because the
// enumeration restores only "BaseObject". In the third, "A" takes the else branch, and "C%2" shows
// an empty summary and description around the slash and no "+p". In the last, only the outer
// brackets remain, since the queries and the enumeration have no item to work on.
const QueryCase kQueryCases[] = {
    {"the schema answers at the top, through BaseObject too",
     "<Template Name=DBSchemaDoc>[%Schema.Name%]|[%BaseObject.Name%]|[%BaseObject.TopicID%]|[%Schema.Summary%]|"
     "[%If BaseObject.HasSummary%]s[%Else%]-[%Endif%][%If Schema.HasDescription%]d[%Else%]-[%Endif%]</Template>",
     "My DB|My DB|IDH_DBSchema_My_DB|Shop.|s-"},
    {"tables in name order; BaseObject is the table inside and the schema again after",
     "<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]after: [%BaseObject.Name%], last [%Table.Name%]</Template>"
     "<Template Name=T>[%BaseObject.Name%]=[%Table.TopicID%];</Template>",
     "A=IDH_DBTable_My_DB_A;b.t=IDH_DBTable_My_DB_b_t;after: My DB, last b.t"},
    {"columns: ids from the table's and the column's IDNames; column queries",
     "<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]</Template>"
     "<Template Name=T>[%If Table.HasColumns%][%Table.EnumColumns>>C%][%Else%]([%Table.Name%] none)[%Endif%]</Template>"
     "<Template Name=C>[%BaseObject.Name%] [%Column.IDName%] [%BaseObject.TopicID%] [%Column.Summary%]/"
     "[%Column.Description%][%If Column.HasProperties%] +p[%Endif%];</Template>",
     "(A none)c 1 c_1 IDH_DBTable_My_DB_b_t#c_1 First./Long. +p;C%2 C_2 IDH_DBTable_My_DB_b_t#C_2 /;"},
    {"inside a table's properties BaseObject is the property, Table still the table",
     "<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]</Template>"
     "<Template Name=T>[%If Table.HasProperties%][%Table.EnumProperties>>P%][%Endif%]</Template>"
     "<Template Name=P>[%BaseObject.Name%]=[%TableProperty.Value%] in [%Table.Name%] "
     "<[%TableProperty.Description%][%TableProperty.Summary%][%BaseObject.TopicID%]"
     "[%If BaseObject.HasSummary%]s[%Endif%][%If TableProperty.HasDescription%]d[%Endif%]>;</Template>",
     "Rows=7 in b.t <>;Engine=fast &amp; small in b.t <>;"},
    {"column properties in document order through ColumnProperty",
     "<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]</Template>"
     "<Template Name=T>[%Table.EnumColumns>>C%]</Template>"
     "<Template Name=C>[%Column.EnumProperties>>P%]</Template>"
     "<Template Name=P>[%Column.Name%].[%ColumnProperty.Name%]=[%ColumnProperty.Value%];</Template>",
     "c 1.Type=Integer;"},
    {"objects without a current item answer nothing",
     "<Template Name=DBSchemaDoc>[[%Table.Name%][%Column.IDName%][%Column.TopicID%][%TableProperty.Value%]"
     "[%If Table.HasColumns%]c[%Endif%][%If Column.HasProperties%]p[%Endif%][%Table.EnumColumns>>X%]]</Template>"
     "<Template Name=X>x</Template>",
     "[]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SchemaDocQueries, ::testing::ValuesIn(kQueryCases));

TEST_F(SchemaDocTopicsTest, ASchemaWithoutTablesWritesWhatLiesOutsideTheEnumeration) {
    ASSERT_TRUE(PrepareWith("<Template Name=DBSchemaDoc>(\n[%Schema.EnumTables>>T%])</Template>"
                            "<Template Name=T>table</Template>"));
    // Neither the line break before the enumeration nor the template T reaches the output; just
    // the two parentheses remain.
    EXPECT_EQ(engine.BuildText(SchemaFrom("Empty", "<QSDatabaseSchemaDoc><DBTables/></QSDatabaseSchemaDoc>")), "()");
}

TEST_F(SchemaDocTopicsTest, NamesAreWrittenSoThatTheTopicReadsBack) {
    // References stay as the file spells them; a quote or a stray "&" or "<"
    // from a single-quoted attribute is escaped.
    ASSERT_TRUE(PrepareWith("<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]</Template>"
                            "<Template Name=T><Topic Title=\"[%Table.Name%]\" ID=\"[%Table.TopicID%]\"/></Template>"));
    // The attribute is single-quoted so that it can hold plain double quotes; its apostrophe
    // therefore has to be a reference.
    TqsDBSchemaDoc_Schema* schema = SchemaFrom(
        "S", "<QSDatabaseSchemaDoc><DBTables><DBTable Name='Bob&apos;s \"Q\" & <Co>'/></DBTables></QSDatabaseSchemaDoc>");
    // Makes sure the loader kept the table despite the stray characters, before its output is
    // compared.
    ASSERT_EQ(schema->GetTableCount(), 1);
    // The apostrophe's reference and the ">" come out unchanged; the quotes, the lone "&" and the
    // "<" are escaped. The topic id has its blanks turned into underscores and then goes through
    // the same escaping.
    EXPECT_EQ(engine.BuildText(schema),
              "<Topic Title=\"Bob&apos;s &quot;Q&quot; &amp; &lt;Co>\" ID=\"IDH_DBTable_S_Bob&apos;s_&quot;Q&quot;_&amp;_&lt;Co>\"/>");
}

TEST_F(SchemaDocTopicsTest, TheTableTopicComesFromThePlainNameTheColumnsFromTheIDName) {
    ASSERT_TRUE(PrepareWith("<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]</Template>"
                            "<Template Name=T>[%Table.TopicID%] [%Table.EnumColumns>>C%]</Template>"
                            "<Template Name=C>[%Column.TopicID%]</Template>"));
    const std::string name = "a\tb c";  // a control character leaves the IDName
    TqsDBSchemaDoc_Schema* schema = SchemaFrom(
        "S", "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"" + name +
                 "\"><DBColumns><DBColumn Name=\"x\"/></DBColumns></DBTable></DBTables></QSDatabaseSchemaDoc>");
    // The tab must survive loading, or the two ids below would not differ.
    ASSERT_EQ(schema->GetTable(0)->GetName(), name);
    // The table's id keeps the tab and turns the blank into an underscore. In the column's id the
    // tab is gone, which leaves ab_c before the "#x".
    EXPECT_EQ(engine.BuildText(schema), "IDH_DBTable_S_a\tb_c IDH_DBTable_S_ab_c#x");
}

TEST_F(SchemaDocTopicsTest, AMissingTemplateIsNamedAndNothingIsWritten) {
    // Loading succeeds although "DBSchemaDoc" is absent, because that name is looked up only when
    // a schema is written.
    ASSERT_TRUE(PrepareWith("<Template Name=Other>x</Template>"));
    TqsDBSchemaDoc_Schema* schema = SchemaFrom("S", kShop);
    const std::string file = scratch.File("out/S.topics");
    try {
        engine.BuildFile(schema, file);
        // Reached only if the build returns normally, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ETemplateMissing& e) {
        EXPECT_EQ(e.Message(),
                  "Couldn't find the template named: \"DBSchemaDoc\", which is needed in this process. Check the "
                  "template file that this template is present: " + scratch.File("Test.tpl") + ".");
    }
    // The text is completed before anything is saved, so the failure comes before the file is
    // created.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(host.Shown().empty());
    // An assertion that ends the test, as the next line takes the first entry; the cast there
    // relies on that entry being a task.
    ASSERT_EQ(logger.Root().SubEntries().size(), 1u);
    const auto& task = static_cast<const TqsLogEntry_Task&>(*logger.Root().SubEntries()[0]);
    EXPECT_EQ(task.Text(), "Building file: " + file);
    EXPECT_EQ(task.Status(), TaskStatus::Failed);
    // The exception left through the scope in WriteSchema, which put back the null set by
    // BuildFile.
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
}

TEST_F(SchemaDocTopicsTest, AUserBreakStopsTheEnumerationAndTheFileStaysAsItWas) {
    ASSERT_TRUE(PrepareWith("<Template Name=DBSchemaDoc>[%Schema.EnumTables>>T%]</Template>"
                            "<Template Name=T>[%Table.Name%]</Template>"));
    TqsDBSchemaDoc_Schema* schema = SchemaFrom("S", kShop);
    const std::string file = scratch.Write("S.topics", "old");
    // Set before the build, so the first check after a table raises the break, when "A" is already
    // in the writer.
    BreakRequested = true;
    // Expects rather than asserts, so that the flag is cleared below even if this fails; left set,
    // it would break the second build too.
    EXPECT_THROW(engine.BuildFile(schema, file), EQSBreak);
    BreakRequested = false;
    // The break came before the save, so the old content is intact.
    EXPECT_EQ(scratch.Read("S.topics"), "old");
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
    ASSERT_EQ(logger.Root().SubEntries().size(), 1u);
    EXPECT_EQ(static_cast<const TqsLogEntry_Task&>(*logger.Root().SubEntries()[0]).Status(), TaskStatus::Failed);
    // The next build starts afresh.
    engine.BuildFile(schema, file);
    // "A" and "b.t" once each. Had the text of the broken run stayed in the writer, a second "A"
    // would lead the file.
    EXPECT_EQ(scratch.Read("S.topics"), "Ab.t");
}

TEST_F(SchemaDocTopicsTest, EachFileHoldsOnlyItsOwnSchemaAndItsDirectoryIsMade) {
    ASSERT_TRUE(PrepareWith("<Template Name=DBSchemaDoc>[%Schema.TopicID%]</Template>"));
    // Neither a nor a/b exists yet; the second build then finds both in place.
    engine.BuildFile(SchemaFrom("One", kShop), scratch.File("a/b/One.topics"));
    engine.BuildFile(SchemaFrom("Two", kShop), scratch.File("a/b/Two.topics"));
    EXPECT_EQ(scratch.Read("a/b/One.topics"), "IDH_DBSchema_One");
    // Text left over from the first schema would show up here ahead of the second id.
    EXPECT_EQ(scratch.Read("a/b/Two.topics"), "IDH_DBSchema_Two");
    ASSERT_EQ(logger.Root().SubEntries().size(), 2u);
    // Entry 1 is the second build's task; each BuildFile call logs one of its own.
    EXPECT_EQ(static_cast<const TqsLogEntry_Task&>(*logger.Root().SubEntries()[1]).Status(), TaskStatus::Ok);
}

// The shipped template over a table name with a blank and a column name
// with a ".": the topic file matches the golden file byte for byte and
// parses as help source.
TEST_F(SchemaDocTopicsTest, TheShippedTemplateWritesTheGoldenTopic) {
    schemas.AddDocFile(TestData("OrderLines.dbSchemaDoc"), "Shop DB", "Shop DB");
    // Both formats are held to the same golden file, so their templates must write identical
    // topics.
    for (const char* format : {"HTML", "WinHelp"}) {
        // The path climbs from the test data to the resources directory, so the test reads the
        // shipped template itself and not a copy.
        ASSERT_TRUE(PrepareWithFile(TestData(std::string("../../../../resources/Templates/DBSchema/") + format +
                                             "/Standard.tpl")));
        const std::string file = scratch.File(std::string(format) + "/Shop.topics");
        engine.BuildFile(schemas.FindSchema("Shop DB"), file);
        EXPECT_EQ(ReadFile(file), ReadFile(TestData("golden/Shop_DB.topics"))) << format;
        // Equal bytes alone would not show that the topic is well formed, so the file is also
        // parsed against the help source DTD.
        const IntfPtr<IqsQ4RMLDocument> document = ParseDocumentFile(file, &TheHelpSourceDTD());
        EXPECT_TRUE(document && document->GetRootElement()) << format;
        // On failure the first notice is added to the message, to show what the template
        // complained about.
        EXPECT_TRUE(host.Shown().empty()) << format << ": " << (host.Shown().empty() ? "" : host.Shown()[0]);
    }
    // Checked once after both formats: neither template may start anything through the fixture's
    // runner.
    EXPECT_EQ(runner->runs, 0);
}

}  // namespace
}  // namespace vessaro
