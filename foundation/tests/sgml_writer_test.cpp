/*
 * Checks the exact text produced by the escaping functions and by the SGML writer. The first four
 * tests each run one escaping function over a table of inputs and expected outputs; the functions
 * differ in what they escape and how they choose the quotes. The writer tests follow: one makes a
 * run of calls and compares the whole document, since each line's indentation depends on the calls
 * before it, and the other checks that a bad attribute list throws and writes nothing.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/markup/sgml_writer.h"

using namespace vessaro;

namespace {

struct Case {
    std::string input;
    std::string expected;
};

// Only < and & are replaced, while > and both quotes pass through. An & is escaped even where it
// already begins an entity, so escaping text twice changes it again: &amp; becomes &amp;amp;.
TEST(MarkupEscaping, EscapeCharacterData) {
    for (const Case& c : std::initializer_list<Case>{
             {"plain text", "plain text"},
             {"a < b & c", "a &lt; b &amp; c"},
             {"> \" ' &amp;", "> \" ' &amp;amp;"},
             {"", ""},
         })
        EXPECT_EQ(EscapeCharacterData(c.input), c.expected) << c.input;
}

// Double quotes are the first choice, single quotes serve a value that contains only double ones,
// and a value with both gets double quotes with &quot; inside. & and < stay as they are.
TEST(MarkupEscaping, QuoteAttributeValueMinimal) {
    for (const Case& c : std::initializer_list<Case>{
             {"abc", "\"abc\""},
             {"", "\"\""},
             {"say \"hi\"", "'say \"hi\"'"},
             {"it's \"x\"", "\"it's &quot;x&quot;\""},
             {"a&<b", "\"a&<b\""},
         })
        EXPECT_EQ(QuoteAttributeValueMinimal(c.input), c.expected) << c.input;
}

// Here the quotes are always double, so an inner double quote becomes &quot; and an apostrophe can
// stay.
TEST(MarkupEscaping, QuoteAndEscapeAttributeValue) {
    for (const Case& c : std::initializer_list<Case>{
             {"", "\"\""},
             {"a\"b&c<d>e'f", "\"a&quot;b&amp;c&lt;d>e'f\""},
         })
        EXPECT_EQ(QuoteAndEscapeAttributeValue(c.input), c.expected) << c.input;
}

// A value that already stands in a matching pair of quotes is returned unchanged. A lone double
// quote is no such pair and is wrapped in single quotes.
TEST(MarkupEscaping, QuoteAttributeValue) {
    for (const Case& c : std::initializer_list<Case>{
             {"", "\"\""},
             {"abc", "\"abc\""},
             {"it's", "\"it's\""},
             {"say \"hi\"", "'say \"hi\"'"},
             {"'quoted'", "'quoted'"},
             {"\"quoted\"", "\"quoted\""},
             {"'mixed\"", "''mixed\"'"},
             {"\"", "'\"'"},
             {"a&<b", "\"a&<b\""},
         })
        EXPECT_EQ(QuoteAttributeValue(c.input), c.expected) << c.input;
}

TEST(SGMLWriter, WritesTagsLinesAndIndentation) {
    TqsSGMLWriter writer;
    writer.WriteDocType("Doc");
    // Opening inline writes no line break, hence the explicit one below, but it does add a level:
    // Item starts three spaces in.
    writer.OpenElementInline("Doc");
    writer.WriteString("\r\n");
    // The list alternates names and values. Empty has an empty value, so the whole attribute is
    // left out of the tag.
    writer.OpenElement("Item", {"Name", "a\"b", "Empty", "", "Kind", "k"});
    writer.WriteStartTag("Text");
    writer.WriteText("x < y & z");
    writer.WriteEndTag("Text");
    writer.WriteString("\r\n");
    // StartTagLine ends its line without adding a level, so In stands at the same six spaces as
    // Line and no closing call is needed for Line.
    writer.StartTagLine("Line", {});
    writer.OpenElementInline("In");
    writer.CloseElementInline("In");
    writer.CloseElement("Item");
    writer.CloseElementInline("Doc");
    EXPECT_EQ(writer.GetText(),
              "<!DOCTYPE Doc>\r\n"
              "<Doc>\r\n"
              "   <Item Name=\"a&quot;b\" Kind=\"k\">\r\n"
              "      <Text>x &lt; y &amp; z</Text>\r\n"
              "      <Line>\r\n"
              "      <In></In>\r\n"
              "   </Item>\r\n"
              "</Doc>");
}

TEST(SGMLWriter, OddAttributeListIsAViolatedPrecondition) {
    TqsSGMLWriter writer;
    try {
        // Three strings leave Status without a value.
        writer.StartTag("Task", {"Name", "x", "Status"});
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Precondition violated in: TqsSGMLWriter.StartTag\r\n\r\n"
                  "AttriubteNameAndValues must have even strings.\r\n\r\n"
                  "This is most likely a bug!\r\n\r\n"
                  "Contact support if this event is utterly surprising!");
    }
    // The list is checked before anything is written, so a refused tag leaves no half-written
    // text.
    EXPECT_EQ(writer.GetSize(), 0);
}

}  // namespace
