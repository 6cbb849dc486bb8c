// The schema text of the drivers: its layout, and names, values and
// descriptions of every kind that read back intact.

#include <gtest/gtest.h>

#include "output/database/schema_text_writer.h"
#include "output/database/tests/schema_text_reading.h"

namespace vessaro {
namespace {

using testing_support::ListSchemaText;

// Compares the complete text, so blanks, CRLF line ends and element order are all fixed. A
// Property lies six levels below the root and is therefore indented by 6 x 3 = 18 blanks.
TEST(SchemaText, LaysOutTablesColumnsAndDocsThreeBlanksALevel) {
    TqsDBSchemaTextWriter writer;
    writer.BeginTable("Orders", "  All orders  ");
    // Size is empty and Default Value only blanks, so neither is written; the empty description
    // likewise gives the column no Doc element.
    writer.WriteColumn("ID", {{"Type", "Integer"}, {"Size", ""}, {"Required", "Yes"}, {"Default Value", "  "}}, "");
    writer.EndTable();
    writer.BeginTable("Empty", "");
    writer.EndTable();
    EXPECT_EQ(writer.Finish(),
              "<!DOCTYPE QSDatabaseSchemaDoc>\r\n"
              "<QSDatabaseSchemaDoc>\r\n"
              "   <DBTables>\r\n"
              "      <DBTable Name=\"Orders\">\r\n"
              "         <Doc>\r\n"
              "            <Summary>All orders</Summary>\r\n"
              "         </Doc>\r\n"
              "         <DBColumns>\r\n"
              "            <DBColumn Name=\"ID\">\r\n"
              "               <AutoProperties>\r\n"
              "                  <Property Name=\"Type\" Value=\"Integer\"/>\r\n"
              "                  <Property Name=\"Required\" Value=\"Yes\"/>\r\n"
              "               </AutoProperties>\r\n"
              "            </DBColumn>\r\n"
              "         </DBColumns>\r\n"
              "      </DBTable>\r\n"
              "      <DBTable Name=\"Empty\">\r\n"
              "         <DBColumns>\r\n"
              "         </DBColumns>\r\n"
              "      </DBTable>\r\n"
              "   </DBTables>\r\n"
              "</QSDatabaseSchemaDoc>\r\n");
}

TEST(SchemaText, ADocumentWithoutTablesHasAnEmptyTableList) {
    TqsDBSchemaTextWriter writer;
    const std::string text = writer.Finish();
    EXPECT_NE(text.find("<DBTables>\r\n   </DBTables>"), std::string::npos) << text;
    // An empty listing means that the text parsed and has a DBTables element; the reader answers
    // with a text in angle brackets when either fails.
    EXPECT_EQ(ListSchemaText(text), "");
}

// EndTable is left out on purpose: Finish has to close the column list and the table itself, or
// the text would not parse.
TEST(SchemaText, ATableStillOpenIsClosedWhenTheDocumentEnds) {
    TqsDBSchemaTextWriter writer;
    writer.BeginTable("Half", "");
    writer.WriteColumn("A", {{"Type", "Text"}}, "");
    EXPECT_EQ(ListSchemaText(writer.Finish()), "table Half\n  column A: Type=Text;\n");
}

// Whatever the database holds comes back as it was.
TEST(SchemaText, NamesValuesAndDescriptionsOfAnyKindReadBackIntact) {
    // None of these is a complete SQL string literal, which would lose its quotes as a default
    // value, and none has outer blanks, which a summary would lose. "&amp; literally" must come
    // back with its five characters "&amp;", not as "&".
    const std::string texts[] = {
        "plain", "a & b", "x<y>z", "say \"hi\"", "it's", "both \" and '", "&amp; literally", "]]>", "tab\there",
        "Ünïcödé €",
    };
    for (const std::string& text : texts) {
        TqsDBSchemaTextWriter writer;
        // The same text serves as table name, summary, column name, property value and column
        // description, so it passes through both attributes and element content.
        writer.BeginTable(text, text);
        writer.WriteColumn(text, {{"Default Value", text}}, text);
        EXPECT_EQ(ListSchemaText(writer.Finish()),
                  "table " + text + " | " + text + "\n  column " + text + ": Default Value=" + text + "; | " + text +
                      "\n")
            << text;
    }
}

// For "'it''s'" the outer quotes go and the doubled one becomes single, giving it's; only then is
// the result escaped for markup. A lone "'" has no closing quote and stays as it is.
TEST(SchemaText, AValueThatIsOneSqlStringLiteralStandsForItsText) {
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"'abc'", "\"abc\""},
        {"'it''s'", "\"it's\""},
        {"\"say \"\"hi\"\"\"", "\"say &quot;hi&quot;\""},
        {"''", "\"\""},
        {"'a' || 'b'", "\"'a' || 'b'\""},  // two literals: the expression as it is
        {"'", "\"'\""},
        {"abc", "\"abc\""},
        {"'x & y'", "\"x &amp; y\""},
    };
    // The written form includes the double quotes that enclose the attribute value.
    for (const auto& c : cases) EXPECT_EQ(QuotePropertyValue(c.value), c.written) << c.value;
}

}  // namespace
}  // namespace vessaro
