/*
 * Pins the exact text three writers produce from small element trees: the base writer adds no
 * layout, the layout writer adds line breaks and indentation, and the third writes the content of
 * references and CDATA sections without their markup. MakeSchema supplies the types whose break
 * flags drive the layout, and Written sends one element through a fresh writer. Tests that need a
 * setting, a whole document or a reused writer drive the writer directly.
 */
#include "foundation/markup/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/entities.h"
#include "foundation/documents/schema.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Root type breaks everywhere, Item (1, 0, 0, 1), B none, Br an EMPTY type
// breaking after, Code CDATA.
std::unique_ptr<TSGML_DTD> MakeSchema() {
    auto schema = std::make_unique<TSGML_DTD>(UniqueSchemaName("XMLWriterTest"));
    // The last four arguments are the break flags: the first acts before the start tag, the last
    // after the end tag, the middle two inside the element. With 0 and 0 in the middle, an Item's
    // text stays beside its tags.
    schema->AddFormattedElementType(schema->Name, 1, kContentMixed, 1, 1, 1, 1);
    schema->AddFormattedElementType("Item", 1, kContentMixed, 1, 0, 0, 1)
        ->AddAttributeDef("Name", true, kAttributeImplied, "");
    schema->AddFormattedElementType("B", 1, kContentMixed, 0, 0, 0, 0);
    schema->AddFormattedElementType("Br", 0, kContentEmpty, 0, 0, 0, 1);
    schema->AddFormattedElementType("Code", 1, kContentCData, 1, 0, 0, 1);
    schema->Prepare();
    return schema;
}

// Returns the node as TSGML_Item, so nodes of different classes fit the one function type of the
// case table below.
template <class Node, class... Args>
std::unique_ptr<TSGML_Item> N(Args&&... args) {
    return std::make_unique<Node>(std::forward<Args>(args)...);
}

enum class Kind { Base, Layout, Text };

IntfPtr<TqsBaseXMLWriter> MakeWriter(Kind kind, bool escapeAttributes = false) {
    switch (kind) {
        case Kind::Base: return IntfPtr<TqsBaseXMLWriter>(new TqsBaseXMLWriter(escapeAttributes, false));
        case Kind::Layout: return IntfPtr<TqsBaseXMLWriter>(new TqsXMLWriter(escapeAttributes, false));
        case Kind::Text: return IntfPtr<TqsBaseXMLWriter>(new TqsXMLWriter_NonXMLResult(escapeAttributes, false));
    }
    return nullptr;
}

std::string Written(Kind kind, TSGML_element& element) {
    IntfPtr<TqsBaseXMLWriter> writer = MakeWriter(kind);
    element.Accept(*writer);
    return writer->GetText();
}

class XMLWriter : public ::testing::Test {
protected:
    // Must stay declared before name, whose initialiser reads the schema. GoogleTest builds a new
    // fixture for each test, so changes to the schema stay within one test.
    std::unique_ptr<TSGML_DTD> schema = MakeSchema();
    const std::string name = schema->Name;
};

TEST_F(XMLWriter, LaysADocumentOutByTheBreakFlagsOfItsTypes) {
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(schema.get()));
    document->SetWriteXMLDeclaration(true);
    schema->ExplicitSchemaName = 0;
    auto plain = E("Plain", {}, T("p"));
    // One Item's break after its end and the next one's break before its start give one CRLF, not
    // two. Br asks for no break before itself and gets its own line from the Item in front. The
    // root's break after its end tag does not appear, since nothing follows it.
    document->GetContainer()->AddSubItem(
        TE(*schema, name, {}, TE(*schema, "Item", {{"Name", "a"}}, T("one")),
           TE(*schema, "Item", {}, T("two "), TE(*schema, "B", {}, T("bold")), T(" end")), TE(*schema, "Br", {}),
           TE(*schema, "Item", {}), TE(*schema, "Code", {}, N<TSGML_CDataSection>("x<y")), std::move(plain)));

    IntfPtr<TqsXMLWriter> writer(new TqsXMLWriter(false, false));
    document->Accept(*writer);

    EXPECT_EQ(writer->GetText(),
              "<?xml version=\"1.0\"?>\r\n"
              "<!DOCTYPE " + name + ">\r\n"
              "<" + name + ">\r\n"
              "   <Item Name=\"a\">one</Item>\r\n"
              "   <Item>two <B>bold</B> end</Item>\r\n"
              "   <Br/>\r\n"
              "   <Item></Item>\r\n"
              "   <Code><![CDATA[x<y]]></Code>\r\n"
              "   <Plain>p</Plain>\r\n"
              "</" + name + ">");
}

TEST_F(XMLWriter, TheBaseWriterAddsNoLayoutAfterTheDocumentTypeLine) {
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(schema.get()));
    document->GetContainer()->AddSubItem(TE(*schema, name, {}, TE(*schema, "Item", {}, T("one"))));
    IntfPtr<TqsBaseXMLWriter> writer = MakeWriter(Kind::Base);
    document->Accept(*writer);
    EXPECT_EQ(writer->GetText(), "<!DOCTYPE " + name + "><" + name + "><Item>one</Item></" + name + ">");
}

TEST_F(XMLWriter, NodesInsideAnElementAsEachWriterWritesThem) {
    // The register is global and the entry stays after the test, so the name must not clash with
    // one that another test relies on.
    GlobalEntityRegister().Add("vessaroXWTest", "[expanded]");
    struct Case {
        const char* what;
        // A factory, because the table is const and a unique_ptr could not be moved out of it into
        // the element.
        std::function<std::unique_ptr<TSGML_Item>()> child;
        const char* base;  // the layout writer writes the same inside B
        const char* text;
    };
    // In the text column a character reference becomes a single byte: 65 gives A and xE9 gives
    // byte 0xE9, while 8364 exceeds 255 and gives nothing. An unregistered entity also gives
    // nothing, but a reference inside character data stays as written.
    const Case cases[] = {
        {"character data", [] { return T("a &amp; b"); }, "<B>a &amp; b</B>", "<B>a &amp; b</B>"},
        {"character reference", [] { return N<TSGML_CharacterReference>("65"); }, "<B>&#65;</B>", "<B>A</B>"},
        {"hex character reference", [] { return N<TSGML_CharacterReference>("xE9"); }, "<B>&#xE9;</B>",
         "<B>\xE9</B>"},
        {"character reference above 255", [] { return N<TSGML_CharacterReference>("8364"); }, "<B>&#8364;</B>",
         "<B></B>"},
        {"entity reference", [] { return N<TSGML_EntityReference>("vessaroXWTest"); }, "<B>&vessaroXWTest;</B>",
         "<B>[expanded]</B>"},
        {"unknown entity reference", [] { return N<TSGML_EntityReference>("noSuchEntity"); },
         "<B>&noSuchEntity;</B>", "<B></B>"},
        {"CDATA section", [] { return N<TSGML_CDataSection>("a<b"); }, "<B><![CDATA[a<b]]></B>", "<B>a<b</B>"},
        {"comment", [] { return N<TSGML_Comment>(" note "); }, "<B><!-- note --></B>", "<B></B>"},
        {"processing instruction", [] { return N<TSGML_PI>("target", "data"); }, "<B><?target data?></B>",
         "<B></B>"},
    };
    for (const Case& c : cases) {
        auto element = TE(*schema, "B", {}, c.child());
        EXPECT_EQ(Written(Kind::Base, *element), c.base) << c.what;
        EXPECT_EQ(Written(Kind::Layout, *element), c.base) << c.what;
        EXPECT_EQ(Written(Kind::Text, *element), c.text) << c.what;
    }
}

TEST_F(XMLWriter, StartTagsOfEmptyAndAttributedElements) {
    auto untypedEmptyTag = E("X", {{"a", "1"}});
    // X has no schema type to make it EMPTY, so this flag brings the short form; the childless X
    // below lacks it and gets a full end tag.
    untypedEmptyTag->IsEmptyTag = 1;
    struct Case {
        const char* what;
        TSGML_element* element;
        bool space;
        const char* written;
    };
    auto br = TE(*schema, "Br", {});
    auto emptyValue = TE(*schema, "Item", {{"Name", ""}}, T("x"));
    auto untypedNoChildren = E("X", {});
    const Case cases[] = {
        {"EMPTY type", br.get(), false, "<Br/>"},
        {"EMPTY type, space before close", br.get(), true, "<Br />"},
        {"empty-element tag", untypedEmptyTag.get(), false, "<X a=\"1\"/>"},
        {"empty attribute value", emptyValue.get(), false, "<Item Name=\"\">x</Item>"},
        {"no children, not empty", untypedNoChildren.get(), true, "<X></X>"},
    };
    for (const Case& c : cases) {
        IntfPtr<TqsBaseXMLWriter> writer = MakeWriter(Kind::Base);
        writer->SetSpaceBeforeEmptyTagClose(c.space);
        writer->WriteElement(c.element);
        EXPECT_EQ(writer->GetText(), c.written) << c.what;
    }
}

TEST_F(XMLWriter, AttributeValuesAreEscapedAsTextOrKeptAsMarkup) {
    // Escaped as text, the reference's own ampersand is escaped again and the quotes become
    // references. Kept as markup, the reference survives, the bare ampersand and the less-than
    // sign are still escaped, and the quotes can stay because the delimiter changes to an
    // apostrophe.
    auto element = E("X", {{"v", "a \"q\" &amp; b & c<d"}});
    IntfPtr<TqsBaseXMLWriter> escaping = MakeWriter(Kind::Base, true);
    escaping->WriteStartTag(element.get());
    EXPECT_EQ(escaping->GetText(), "<X v=\"a &quot;q&quot; &amp;amp; b &amp; c&lt;d\">");
    IntfPtr<TqsBaseXMLWriter> markup = MakeWriter(Kind::Base, false);
    markup->WriteStartTag(element.get());
    EXPECT_EQ(markup->GetText(), "<X v='a \"q\" &amp; b &amp; c&lt;d'>");
}

TEST_F(XMLWriter, CommentsAndProcessingInstructionsDropAPendingBreak) {
    // The first Item leaves a break pending and the comment discards it. The second Item then
    // brings its own break before its start tag, and the one after it is lost to the processing
    // instruction.
    auto element = TE(*schema, "B", {}, TE(*schema, "Item", {}, T("a")), N<TSGML_Comment>("c"),
                      TE(*schema, "Item", {}, T("b")), N<TSGML_PI>("t", "d"), T("z"));
    EXPECT_EQ(Written(Kind::Layout, *element), "<B>\r\n   <Item>a</Item><!--c-->\r\n   <Item>b</Item><?t d?>z</B>");
}

// A break beside text would become part of the text when read again.
TEST_F(XMLWriter, NoBreakIsWrittenBesideTextReferencesOrCData) {
    // Only the two neighbouring Items get a break between them: the text, references and CDATA
    // section suppress the breaks on either side of them.
    auto element = TE(*schema, "B", {}, TE(*schema, "Br", {}), T("text"), TE(*schema, "Br", {}),
                      N<TSGML_EntityReference>("amp"), TE(*schema, "Br", {}), N<TSGML_CharacterReference>("65"),
                      TE(*schema, "Item", {}, T("x")), TE(*schema, "Item", {}, T("y")), N<TSGML_CDataSection>("z"));
    EXPECT_EQ(Written(Kind::Layout, *element),
              "<B><Br/>text<Br/>&amp;<Br/>&#65;<Item>x</Item>\r\n   <Item>y</Item><![CDATA[z]]></B>");
}

TEST_F(XMLWriter, TextNodesOfATreeWithReplacedReferencesCannotBeWritten) {
    auto element = TE(*schema, "B", {}, TE(*schema, "Br", {}), T("text"));
    for (IntfPtr<TqsBaseXMLWriter> writer :
         {IntfPtr<TqsBaseXMLWriter>(new TqsBaseXMLWriter(false, true)),
          IntfPtr<TqsBaseXMLWriter>(new TqsXMLWriter(false, true))}) {
        try {
            writer->WriteElement(element.get());
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Not implemented yet: HasReplacedEntityReferencesInTextNodes");
        }
        // What precedes the text node is already written when the exception comes. The comparison
        // covers 3 characters for the start tag of B and 5 for Br, so layout added after Br is not
        // checked.
        EXPECT_EQ(writer->GetText().substr(0, 8), "<B><Br/>");
    }
}

TEST_F(XMLWriter, ResetForgetsTheTextTheIndentationAndAPendingBreak) {
    auto element = TE(*schema, name, {}, TE(*schema, "Item", {}, T("x")));
    IntfPtr<TqsBaseXMLWriter> writer = MakeWriter(Kind::Layout);
    // Without the Reset below, the declaration would precede the root and the lines would be
    // indented one level deeper.
    writer->Indent();
    writer->WriteXMLDeclaration();
    writer->Reset();
    writer->WriteElement(element.get());
    EXPECT_EQ(writer->GetText(), "<" + name + ">\r\n   <Item>x</Item>\r\n</" + name + ">");
}

}  // namespace
