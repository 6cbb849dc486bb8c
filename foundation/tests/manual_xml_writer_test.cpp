/*
 * Checks the XML writer from two sides. Attribute values are written by WrittenAttribute and then
 * compared with exact markup or read back by ReadAttributeBack, a small strict reader independent
 * of the writer, so a test can demand the value and leave the choice of quotes open. The layout
 * tests drive one writer through a series of calls and compare the whole text, because a break
 * asked for after an item is held back until a later call writes or drops it. The order of calls
 * in those tests is therefore part of what they check.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/manual_xml_writer.h"

using namespace vessaro;

namespace {

// What a strict XML reader makes of one written attribute " name=<quoted>":
// the value between the quotes with the references resolved. Markup that such
// a reader would reject fails the test.
std::string ReadAttributeBack(const std::string& written, const std::string& name) {
    const std::string head = " " + name + "=";
    // An attribute needs at least two characters after the head, the pair of quotes, as in v="".
    // The size test also keeps the lookup of the opening quote in range.
    if (written.rfind(head, 0) != 0 || written.size() < head.size() + 2) {
        ADD_FAILURE() << "not an attribute: " << written;
        return {};
    }
    const char quote = written[head.size()];
    if ((quote != '"' && quote != '\'') || written.back() != quote) {
        ADD_FAILURE() << "badly quoted: " << written;
        return {};
    }
    // Drops the head and both quotes: for v="ab" with its leading blank, the head is 3 characters
    // of 7, so 2 remain.
    const std::string inside = written.substr(head.size() + 1, written.size() - head.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        // Only the quote that encloses the value is forbidden inside it; the other kind is plain
        // text there, as in 'say "hi"'.
        if (c == quote || c == '<') {
            ADD_FAILURE() << "'" << c << "' inside the value: " << written;
        } else if (c == '&') {
            const std::size_t end = inside.find(';', i);
            // Without a closing semicolon the reference is empty, matches nothing below and is
            // reported as a stray ampersand.
            const std::string ref = end == std::string::npos ? "" : inside.substr(i + 1, end - i - 1);
            static const std::pair<const char*, char> predefined[] = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            bool known = false;
            for (const auto& [entity, character] : predefined)
                if (ref == entity) value += character, known = true;
            if (!known && ref.size() > 1 && ref[0] == '#') {
                // XML knows only the lowercase x for hexadecimal references.
                const bool hex = ref[1] == 'x';
                // The number becomes a single char, which is enough for the ASCII references used
                // in these tests, such as &#60; for '<'.
                value += static_cast<char>(std::stoi(ref.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10));
                known = true;
            }
            if (!known) ADD_FAILURE() << "stray '&' in " << written;
            // Moves to the semicolon, which the loop's increment then passes. With no semicolon
            // the rest of the value is skipped, so one fault is reported once.
            i = end == std::string::npos ? inside.size() : end;
        } else {
            value += c;
        }
    }
    return value;
}

// The attribute is written on its own, without a start tag around it, so the text is a blank, the
// name and the quoted value.
std::string WrittenAttribute(bool escape, const std::string& value) {
    TqsManualXMLWriter writer;
    writer.SetEscapeAttributes(escape);
    writer.WriteAttribute("v", value);
    return writer.GetText();
}

// None of these values holds a well-formed reference: the ampersands stand alone, lack a semicolon
// or are followed by something that is no name or number. Both modes must therefore escape them
// and give the same value back. The last value holds a two-byte UTF-8 character whose bytes must
// come through unchanged.
const char* const kPlainValues[] = {
    "plain", "say \"hi\"", "it's", "both \" and '", "Tom & Jerry", "a<b>c", "x&", "&#;", "&lt", "& lt;", "&1a;",
    "\"'\"&<'", "caf\xC3\xA9",
};

TEST(ManualXMLWriterAttributes, PlainValuesReadBackTheSameInBothModes) {
    for (bool escape : {true, false})
        for (const char* value : kPlainValues) {
            const std::string written = WrittenAttribute(escape, value);
            EXPECT_EQ(ReadAttributeBack(written, "v"), value) << "escape " << escape << ": " << written;
        }
}

// With escaping on, the ampersand itself must be escaped. Were &amp; written as it is, the reader
// would return a bare & and the comparison would fail.
TEST(ManualXMLWriterAttributes, EscapedValuesAreTextEvenWhenTheyLookLikeReferences) {
    for (const char* value : {"&amp;", "a &lt; b", "&#60;", "&quot;'"})
        EXPECT_EQ(ReadAttributeBack(WrittenAttribute(true, value), "v"), value) << value;
}

TEST(ManualXMLWriterAttributes, MarkupValuesKeepTheirReferences) {
    struct Case {
        const char* value;
        const char* written;
    };
    // The quotes are double unless the value holds double quotes and no single ones; with both
    // kinds, the double ones inside become &quot;. An ampersand stays only where a complete
    // reference follows: decimal, hexadecimal with a lowercase x, or a name. So &lt without its
    // semicolon and &#X41; have their ampersand escaped.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's \"x\"", "\"it's &quot;x&quot;\""},
        {"x &amp; y", "\"x &amp; y\""},
        {"&#60;&#x3c;&nbsp;&a:b-1.c;", "\"&#60;&#x3c;&nbsp;&a:b-1.c;\""},
        {"Tom & Jerry", "\"Tom &amp; Jerry\""},
        {"&lt a<b", "\"&amp;lt a&lt;b\""},
        {"&#x;&#;&#X41;&1;&", "\"&amp;#x;&amp;#;&amp;#X41;&amp;1;&amp;\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteMarkupAttributeValue(c.value), c.written) << c.value;
    EXPECT_EQ(WrittenAttribute(false, "x &amp; y"), " v=\"x &amp; y\"");
    // Both references are resolved by the reader, while the raw quotes of both kinds must survive
    // whichever quote encloses the value.
    EXPECT_EQ(ReadAttributeBack(WrittenAttribute(false, "a &amp; \"b\" &#39;c'"), "v"), "a & \"b\" 'c'");
}

TEST(ManualXMLWriterAttributes, EmptyValuesAndArraysWriteNothing) {
    TqsManualXMLWriter writer;
    writer.BeginStartTag("a", false, false);
    writer.WriteAttribute("empty", "");
    writer.Attributes({});
    // The pair with the empty value is left out whole, name included, while the next pair is still
    // written.
    writer.Attributes({"x", "", "y", "1"});
    writer.CloseStartTag(true);
    EXPECT_EQ(writer.GetText(), "<a y=\"1\"/>");
}

TEST(ManualXMLWriterAttributes, OddOrTooManyStringsAreRefused) {
    TqsManualXMLWriter writer;
    try {
        writer.Attributes({"a", "1", "b"});
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Precondition violated in: TqsManualXMLWriter.Attributes\r\n\r\n"
                  "AttributeNameAndValues must have an even number of elements/strings.\r\n\r\n"
                  "This is most likely a bug!\r\n\r\nContact support if this event is utterly surprising!");
    }
    // The count is checked before anything is written, so the complete first pair has left no
    // trace either.
    EXPECT_EQ(writer.GetText(), "");

    std::vector<std::string> strings;
    for (int i = 0; i < 50; ++i) strings.insert(strings.end(), {"a" + std::to_string(i), "v"});
    // Fifty pairs, 100 strings, are still accepted. One more pair makes 102, an even number, so
    // the refusal below is due to the count alone.
    writer.Attributes(strings);
    strings.insert(strings.end(), {"b", "w"});
    EXPECT_THROW(writer.Attributes(strings), EAssertionFailed);
}

// The two flags ask for a break before and after an item. Where one item asks for a break after it
// and the next for one before it, as Project and Title do, a single break is written. Title's
// start tag asks for none after it and its end tag for none before it, which keeps Hello on their
// line.
TEST(ManualXMLWriterLayout, ADocumentLaidOutByTheBreakFlags) {
    TqsManualXMLWriter writer;
    writer.WriteXMLDeclaration();
    writer.WriteDocType("Project");
    writer.WriteStartTagWithAttributes("Project", {"Name", "P&Q", "Title", "say \"hi\""}, true, true);
    writer.WriteStartTag("Title", true, false);
    writer.WriteText("Hello");
    writer.WriteEndTag("Title", false, true);
    writer.WriteEmptyElementWithAttributes("Sep", {"Kind", "line"}, true, true);
    writer.WriteElementWithText("Note", "a<b>", true);
    writer.WriteComment("c");
    writer.WriteProcessingInstruction("pi", "data");
    // The break asked for after the last tag stays pending, so the text ends without a line end.
    writer.WriteEndTag("Project", true, true);
    EXPECT_EQ(writer.GetText(),
              "<?xml version=\"1.0\"?>\r\n"
              "<!DOCTYPE Project>\r\n"
              "<Project Name=\"P&amp;Q\" Title='say \"hi\"'>\r\n"
              "   <Title>Hello</Title>\r\n"
              "   <Sep Kind=\"line\"/>\r\n"
              "   <Note>a<b></Note><!--c--><?pi data?>\r\n"
              "</Project>");
}

// The start tag asks for a break before it, but nothing has been written yet that it could
// separate.
TEST(ManualXMLWriterLayout, TheFirstItemNeverStartsWithABreak) {
    TqsManualXMLWriter writer;
    writer.WriteStartTag("a", true, true);
    writer.WriteEmptyTag("b", true, false);
    EXPECT_EQ(writer.GetText(), "<a>\r\n   <b/>");
}

TEST(ManualXMLWriterLayout, TextAfterABreakStartsAtColumnOneAndTheNextTagIsIndented) {
    TqsManualXMLWriter writer;
    writer.WriteStartTag("a", true, true);
    writer.WriteStartTag("b", true, true);
    writer.WriteText("text");
    writer.WriteEmptyTag("c", false, false);
    writer.WriteEmptyTag("d", true, false);
    // The break left pending by b is written before the text, without indentation. The tag c
    // follows the text directly, and d sits two levels deep, at three blanks a level.
    EXPECT_EQ(writer.GetText(), "<a>\r\n   <b>\r\ntext<c/>\r\n      <d/>");
}

TEST(ManualXMLWriterLayout, ASingleBlankKeepsTheBreakPending) {
    TqsManualXMLWriter writer;
    writer.WriteStartTag("a", true, true);
    // The blank is written at once, on the line of the start tag, and the break still waits for x.
    writer.WriteText(" ");
    writer.WriteText("x");
    writer.WriteStartTag("b", false, true);
    writer.WriteText(" ");
    // This tag asks for no break itself; it gets the one b left pending, with the indentation of
    // two open elements.
    writer.WriteEmptyTag("c", false, false);
    EXPECT_EQ(writer.GetText(), "<a> \r\nx<b> \r\n      <c/>");
}

TEST(ManualXMLWriterLayout, CDataWritesThePendingBreakAndLeavesItPending) {
    TqsManualXMLWriter writer;
    writer.WriteStartTag("a", true, true);
    writer.WriteCDataSection("x<y");
    // The line break before b comes from the CDATA section, as b asks for none.
    writer.WriteEmptyTag("b", false, false);
    EXPECT_EQ(writer.GetText(), "<a>\r\n   <![CDATA[x<y]]>\r\n   <b/>");
}

TEST(ManualXMLWriterLayout, InlineWritesTakeNoBreakBesideThemMarkupItemsAreLaidOutLikeTags) {
    TqsManualXMLWriter writer;
    writer.SetLineBreak("\n");
    writer.SetEscapeText(true);
    writer.WriteStartTag("a", true, true);
    // Inline text drops the break that a left pending and also suppresses the one b asks for next.
    // It is still escaped, while inline markup is copied as it is.
    writer.WriteInlineText("x & y");
    writer.WriteStartTag("b", true, true);
    writer.WriteInlineMarkup("&amp;");
    writer.WriteEndTag("b", true, true);
    writer.WriteMarkupItem("<!--c-->", false, false);
    // Both markup items pass false for their flags, so this call alone puts the instruction on its
    // own line.
    writer.BreakBeforeNext();
    writer.WriteMarkupItem("<?p d?>", false, false);
    writer.WriteEndTag("a", false, false);
    EXPECT_EQ(writer.GetText(), "<a>x &amp; y<b>&amp;</b>\n   <!--c-->\n   <?p d?></a>");

    // The first item asked for no break, yet what follows gets its line.
    TqsManualXMLWriter topLevel;
    topLevel.WriteEmptyTag("r", false, false);
    topLevel.BreakBeforeNext();
    topLevel.WriteMarkupItem("<!--e-->", false, false);
    EXPECT_EQ(topLevel.GetText(), "<r/>\r\n<!--e-->");
}

TEST(ManualXMLWriter, TextIsEscapedOnlyWhenAsked) {
    const std::string text = "a < b & c > d \"q\" 'r'";
    TqsManualXMLWriter writer;
    writer.WriteText(text);
    // The flag affects later writes only. It escapes < and &, while > and the quotes remain as
    // they are.
    writer.SetEscapeText(true);
    writer.WriteText(text);
    EXPECT_EQ(writer.GetText(), text + "a &lt; b &amp; c > d \"q\" 'r'");
}

TEST(ManualXMLWriter, ResetForgetsContentIndentAndLayoutButNotTheEscapeFlags) {
    TqsQ4RMLWriter writer;
    writer.SetEscapeText(true);
    writer.WriteXMLDeclaration();
    writer.WriteStartTag("a", true, true);
    // At this point a is open and a break is pending. Had either been kept, b would start with a
    // break or c would be indented by six blanks instead of three.
    writer.Reset();
    writer.WriteStartTag("b", true, true);
    writer.WriteText("&");
    writer.WriteEmptyTag("c", true, false);
    EXPECT_EQ(writer.GetText(), "<b>\r\n&amp;\r\n   <c/>");
}

}  // namespace
