/*
 * Checks the markup parser against one small schema, from single fragments up to loading files
 * through the registered parsers. A test usually hands a text to ParseFragment or ParseDocument,
 * which run a parser over it and return the tree and the messages as plain strings, so whole
 * results can be compared in tables. Fragments are parsed into an element the test owns and keep
 * their tree in spite of errors, whereas a document with errors is dropped. The later tests cover
 * what surrounds a parse: error viewer and retry, the arenas behind the trees, and the builder
 * that is told of element positions.
 */
#include "foundation/markup/markup_parser.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/tree_arena.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/markup/markup_retry_controller.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Prepared once: a schema name can be prepared only once per process.
TSGML_DTD& ArticleSchema() {
    // The schema is created on first use and never deleted, so trees may point to its element
    // types for as long as the process runs.
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("Article");
        s->AddElementType("Article", 1, kContentElementChoice)
            ->SetAllowedSubElementsEx({"Title", "Para", "Section", "Img", "Pre", "List", "Box"}, false);
        s->AddElementType("Title", 0, kContentTextOnly);
        TSGML_DTD_Element* para = s->AddElementType("Para", 0, kContentMixed);
        para->SetAllowedSubElementsEx({"B", "I", "Br"}, false);
        // A default is not added to the tree: the cases below show Para without Style unless the
        // text gives one.
        para->AddAttributeDef("Style", true, kAttributeDefault, "normal");
        s->AddElementType("B", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "Br"}, false);
        s->AddElementType("I", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "Br"}, false);
        s->AddElementType("Br", 0, kContentEmpty);
        s->AddElementType("Img", 0, kContentEmpty)->AddAttributeDef("Src", true, kAttributeRequired, "");
        TSGML_DTD_Element* section = s->AddElementType("Section", 1, kContentElementChoice);
        section->SetAllowedSubElementsEx({"Title", "Para", "Section", "Img"}, false);
        section->AddAttributeDef("Name", true, kAttributeImplied, "");
        section->AddAttributeDef("Title", true, kAttributeImplied, "");
        // Markup inside Pre is plain text up to its end tag, so <b>x</b> & y stays one text node.
        s->AddElementType("Pre", 0, kContentCData);
        s->AddElementType("List", 0, kContentElementChoice)->SetAllowedSubElementsEx({"Item"}, false);
        s->AddElementType("Item", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "I"}, false);
        // The wildcard lets Box take elements the schema does not know as well as those of other
        // namespaces. Elsewhere the same elements are reported.
        s->AddElementType("Box", 0, kContentAny)->NamespaceWildcard = kWildcardAny;
        // The lists above name types before they are added, such as Title in Article's list, so
        // this must come after the last type.
        s->Prepare();
        return s;
    }();
    return *schema;
}

// Declared ahead because this function and DumpChildren call each other for nested elements.
std::string Dump(const TSGML_Item& item);

std::string DumpChildren(const TSGML_element& element) {
    std::string text;
    for (int i = 0; i < element.GetSubItemCount(); ++i) text += (i ? " " : "") + Dump(*element.GetSubItem(i));
    return text;
}

// Element(children) with [name=value ...] attributes; text in quotes; other
// nodes as markup.
std::string Dump(const TSGML_Item& item) {
    if (const auto* element = dynamic_cast<const TSGML_element*>(&item)) {
        std::string text = element->GetName();
        if (element->GetAttributeCount() > 0) {
            text += "[";
            for (int i = 0; i < element->GetAttributeCount(); ++i)
                text +=
                    (i ? " " : "") + element->GetAttribute(i)->GetName() + "=" + element->GetAttribute(i)->GetValue();
            text += "]";
        }
        // An element without children is its name and attributes alone, with no parentheses:
        // Section differs from Section(Para).
        return element->HasSubItems() ? text + "(" + DumpChildren(*element) + ")" : text;
    }
    // Adjacent text nodes are quoted one by one, so 'a' 'b' shows two nodes where one would read
    // 'ab'.
    if (item.GetKind() == kNodeText) return "'" + static_cast<const TSGML_Data&>(item).Text + "'";
    // What is neither element nor text is taken to be one of the other node kinds, whose text is
    // its markup, such as &amp; or <!--c-->.
    return static_cast<const TSGML_NonElementItem&>(item).GetText();
}

// A message becomes kind@offset+length and its text. In <Para><Foo> the name Foo starts at offset
// 7 and is 3 long, which gives 2@7+3. Kind 1 is a warning; kinds 2 and 3 cost a document its tree.
// A null list gives no messages.
std::vector<std::string> Messages(IqsProcessingMessages* messages) {
    std::vector<std::string> texts;
    for (int i = 0; messages && i < messages->Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        texts.push_back(std::to_string(m->GetKind()) + "@" + std::to_string(m->GetOffset()) + "+" +
                        std::to_string(m->GetLength()) + " " + m->GetText());
    }
    return texts;
}

// The source carries the address of the caller's string and no copy of it, so the string must
// outlive the parse.
IntfPtr<IqsSourceInfo> MemorySource(const std::string& text) {
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("text", false, "Article", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    return source;
}

struct TParsed {
    std::string tree;
    std::vector<std::string> messages;
    bool result = false;  // a document, or a fragment without errors
};

IntfPtr<TqsQ4RMLParser> NewParser(bool referencesAsText) {
    IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetReferencesAsText(referencesAsText);
    return parser;
}

// The fragment parsed into an Article element, so the tree is kept whatever
// the messages.
TParsed ParseFragment(const std::string& fragment, bool referencesAsText = false) {
    // The root is a local element, so neither the parser nor an error can take the tree away
    // before it is dumped. It also makes Article the context in which the fragment is judged.
    TSGML_element article(ArticleSchema().MustFindElement("Article")->InternedName);
    const IntfPtr<TqsQ4RMLParser> parser = NewParser(referencesAsText);
    TParsed parsed;
    // The whole string is the range to parse. An </Article> inside it is reported, since the
    // element was opened by the caller and not by the fragment.
    parsed.result = parser->ParseIntoElement(MemorySource(fragment), 0, static_cast<std::int32_t>(fragment.size()),
                                             &article, nullptr);
    parsed.tree = DumpChildren(article);
    parsed.messages = Messages(parser->GetProcessingMessages().get());
    return parsed;
}

// Without a second argument a fresh parser is made for the call. Tests that need settings or a
// message list pass their own and can question it afterwards.
TParsed ParseDocument(const std::string& text, const IntfPtr<TqsQ4RMLParser>& parser = NewParser(false)) {
    const IntfPtr<IqsQ4RMLDocument> document = parser->ParseMemory(
        MemorySource(text), static_cast<std::int32_t>(text.size()), false, &ArticleSchema(), nullptr);
    TParsed parsed;
    parsed.result = document != nullptr;
    // Dumps the container and not the root element, so that comments and instructions beside the
    // root show up too.
    if (document) parsed.tree = DumpChildren(*document->GetContainer());
    parsed.messages = Messages(parser->GetProcessingMessages().get());
    return parsed;
}

// One input with the tree it leaves and the messages it causes, both in the notation of Dump and
// Messages.
struct TParseCase {
    std::string input;
    std::string tree;
    std::vector<std::string> messages;
};

// Offsets count from the start of the fragment. In the second case List stands at 17, after
// <Section>, <Para>, x and a <. None of the open elements accepts it, so it is reported, yet it is
// kept where it stood. A Br in Section is reported and left out. Element and attribute names match
// without regard to case and take the schema's spelling, so TITLE becomes Title. References are
// nodes of their own and split the text around them. Blanks between elements vanish where only
// elements are allowed.
const TParseCase kFragmentCases[] = {
    // Closed implicitly where the parent accepts what the current element does not.
    {"<Para>a<Section><Title>T</Title></Section>", "Para('a') Section(Title('T'))", {}},
    {"<Section><Para>x<List>",
     "Section(Para('x' List))",
     {"2@17+4 Element: <List> not allowed in context: <Article><Section><Para>"}},
    {"<Section><Img Src='a'/><Br/><Br></Section>",
     "Section(Img[Src=a])",
     {"2@24+2 Element: <Br> not allowed in context: <Article><Section>",
      "2@29+2 Element: <Br> not allowed in context: <Article><Section>"}},
    {"<Para><Foo>x<Bar/></Foo></Para>", "Para(Foo('x' Bar))", {"2@7+3 Unknown element: <Foo>"}},
    {"<Box><Foo><Bar>x</Bar></Foo></Box>", "Box(Foo(Bar('x')))", {}},
    {"<Para>a</PARA><para>b</para >", "Para('a') Para('b')", {}},
    {"<Para>a</Title>b</Para></Article>",
     "Para('a' 'b')",
     {"2@9+5 EndTag: </Title> not allowed in context: <Article><Para>",
      "2@25+7 EndTag: </Article> not allowed in context: <Article>"}},
    {"<Section><Para>x</Section><Para>y</Para>", "Section(Para('x')) Para('y')", {}},
    {"<Section>\r\n  <Title>T</Title>\r\n</Section>", "Section(Title('T'))", {}},
    {"<Section>word<Title>T</Title></Section>",
     "Section(Title('T'))",
     {"2@9+4 Character data (plain text) not allowed in element content: <Section>"}},
    {"<Para>a&amp;b&#65;&undefined;c < d</Para>", "Para('a' &amp; 'b' &#65; &undefined; 'c ' &lt; ' d')", {}},
    {"<Section>&amp;&#65;<Br/></Section>",
     "Section",
     {"2@10+3 Character data (plain text) not allowed in element content: <Section>",
      "2@16+2 Character data (plain text) not allowed in element content: <Section>",
      "2@20+2 Element: <Br> not allowed in context: <Article><Section>"}},
    {"<Section name='n' TITLE=\"t\" Foo='x'><Title/></Section>",
     "Section[Name=n Title=t](Title)",
     {"2@28+3 Unknown attribute \"Foo\" found in element: <Section>"}},
    {"<Para xml:lang='en' q:x='1'>t</Para>", "Para[xml:lang=en]('t')", {"2@20+1 Unknown namespace prefix \"q\""}},
    // A prefix declared on the element is in scope up to its end tag.
    {"<Box><p:Note xmlns:p='urn:parser-notes' p:a='1'>x</p:Note><p:Note>y</p:Note></Box>",
     "Box(p:Note[xmlns:p=urn:parser-notes p:a=1]('x') p:Note('y'))",
     {"2@59+1 Unknown namespace prefix \"p\""}},
    {"<Box><u:Thing a='1'/></Box>", "Box(u:Thing[a=1])", {"2@6+1 Unknown namespace prefix \"u\""}},
    {"<Box><Note xmlns='urn:parser-other'><Sub/><Para xmlns=''>x</Para></Note><Para/></Box>",
     "Box(Note[xmlns=urn:parser-other](Sub Para[xmlns=]('x')) Para)",
     {}},
    // An element a default namespace declaration takes out of the schema is
    // not the schema's element of that name: only a wildcard takes it.
    {"<Section><Para xmlns='urn:parser-other'>x</Para></Section>",
     "Section(Para[xmlns=urn:parser-other]('x'))",
     {"2@10+4 Element: <Para> of the namespace \"urn:parser-other\" not allowed in context: <Article><Section>"}},
    {"<Box><Para xmlns='urn:parser-other'/></Box>", "Box(Para[xmlns=urn:parser-other])", {}},
    {"<Pre><b>x</b> & y</pre><Para>z</Para>", "Pre('<b>x</b> & y') Para('z')", {}},
    {"<Section><![CDATA[x]]></Section><Para><![CDATA[<y>]]></Para>",
     "Section Para(<![CDATA[<y>]]>)",
     {"2@9+9 CDataSection not allowed inside element: <Article><Section>"}},
    {"<Section><!--c--><?t d?></Section>", "Section(<!--c--> <?t d?>)", {}},
};

TEST(MarkupParser, PlacesElementsAndReportsViolations) {
    for (const TParseCase& c : kFragmentCases) {
        const TParsed parsed = ParseFragment(c.input);
        EXPECT_EQ(parsed.tree, c.tree) << c.input;
        EXPECT_EQ(parsed.messages, c.messages) << c.input;
        // The messages in this table are all errors, so success and an empty list go together. The
        // next test has a warning, where they do not.
        EXPECT_EQ(parsed.result, c.messages.empty()) << c.input;
    }
}

TEST(MarkupParser, ReferencesAsText) {
    // References become characters here instead of nodes, and each of them is still a text node of
    // its own. The number 8364 is not converted and brings a warning whose position covers only
    // the digits: &#8364; starts at 33, its digits at 35.
    const TParsed parsed = ParseFragment("<Para>&amp;&undefined;&#65;&#x41;&#8364;<</Para>", true);
    EXPECT_EQ(parsed.tree, "Para('&' 'A' 'A' '<')");
    EXPECT_EQ(parsed.messages,
              (std::vector<std::string>{"1@35+4 Vessaro currently doesn't handle the following character reference: "
                                        "8364> not allowed in context: <Article><Para>"}));
    EXPECT_TRUE(parsed.result);
    // A warning alone keeps the document.
    const TParsed document = ParseDocument("<Article><Para>&#8364;</Para></Article>", NewParser(true));
    EXPECT_TRUE(document.result);
    EXPECT_EQ(document.tree, "Article(Para)");
}

TEST(MarkupParser, NamesBindToTheirNamespaces) {
    TSGML_element article(ArticleSchema().MustFindElement("Article")->InternedName);
    const std::string text = "<Box><p:Note xmlns:p='urn:parser-notes'/><p:Note/><PARA/></Box>";
    IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    // The result is not checked, because the second p:Note counts as an error; the tree is built
    // all the same.
    parser->ParseIntoElement(MemorySource(text), 0, static_cast<std::int32_t>(text.size()), &article, nullptr);
    const auto* box = static_cast<TSGML_element*>(article.GetSubItem(0));
    const auto* declared = static_cast<TSGML_element*>(box->GetSubItem(0));
    // The prefix was declared on the first p:Note and ended with it. The second one falls into the
    // unknown namespace, without a prefix object and with the colon kept in its local name.
    const auto* undeclared = static_cast<TSGML_element*>(box->GetSubItem(1));
    const auto* para = static_cast<TSGML_element*>(box->GetSubItem(2));
    EXPECT_EQ(declared->GetNamespace()->GetURI(), "urn:parser-notes");
    EXPECT_EQ(declared->GetLocalName(), "Note");
    EXPECT_EQ(declared->GetPrefix()->GetPrefix(), "p");
    EXPECT_EQ(undeclared->GetNamespace().get(), GetXMLNamespaces().GetUnknownNamespace().get());
    EXPECT_EQ(undeclared->GetLocalName(), "p:Note");
    EXPECT_EQ(undeclared->GetPrefix(), nullptr);
    // PARA binds to the schema's Para and takes over its spelling.
    EXPECT_EQ(para->GetDTDElement(), ArticleSchema().MustFindElement("Para"));
    EXPECT_EQ(para->GetName(), "Para");
    // Set by the short form of the tag, <PARA/>.
    EXPECT_EQ(para->IsEmptyTag, 1);
}

// The same tag name, without prefix, under each default namespace the
// document declares: each binds in its own namespace, however often the
// name was bound before in the same parse.
TEST(MarkupParser, OneTagNameBindsApartUnderEachDefaultNamespace) {
    const std::string text =
        "<Article><Box><Para/><Note xmlns='urn:parser-one'><Para/></Note>"
        "<Note xmlns='urn:parser-two'><Para/><Note xmlns=''><Para/></Note></Note><Para/></Box></Article>";
    IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    const IntfPtr<IqsQ4RMLDocument> document = parser->ParseMemory(
        MemorySource(text), static_cast<std::int32_t>(text.size()), false, &ArticleSchema(), nullptr);
    // Puts the parser's messages into the failure, as a null document alone does not say what was
    // wrong.
    ASSERT_TRUE(document) << ::testing::PrintToString(Messages(parser->GetProcessingMessages().get()));
    std::vector<std::string> placed;
    // A std::function, because the visitor has to call itself by name. It records an element
    // before its children, which gives the order of the start tags.
    std::function<void(const TSGML_element&)> visit = [&](const TSGML_element& element) {
        // The mark typed is added only where the element is bound to a type of the schema.
        placed.push_back(element.GetNamespace()->GetURI() + " " + element.GetName() +
                         (element.GetDTDElement() ? " typed" : ""));
        for (int i = 0; i < element.GetSubItemCount(); ++i)
            if (const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i))) visit(*child);
    };
    visit(*static_cast<const TSGML_element*>(document->GetContainer()->GetSubItem(0)));
    // An empty xmlns ends the default namespace in force. Para inside it is found in the schema
    // again, while Note, which the schema does not have, falls into the unknown namespace.
    EXPECT_EQ(placed, (std::vector<std::string>{"Article Article typed", "Article Box typed", "Article Para typed",
                                                "urn:parser-one Note", "urn:parser-one Para", "urn:parser-two Note",
                                                "urn:parser-two Para", std::string(TqsXMLNameSpaces::kUnknownNamespaceURI) + " Note", "Article Para typed",
                                                "Article Para typed"}));
}

TEST(MarkupParser, ParseIntoElementAppendsAfterExistingChildren) {
    TSGML_element para(ArticleSchema().MustFindElement("Para")->InternedName);
    para.AddSubItem(std::make_unique<TSGML_Data>("old "));
    const std::string text = "xx<Para>new &amp; more</Para>yy";
    IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    // Offset 8 is just past <Para>, and 14 is the length of "new &amp; more", so neither the tags
    // nor the letters around them are read. The old text node is not merged with the new one.
    EXPECT_TRUE(parser->ParseIntoElement(MemorySource(text), 8, 14, &para, nullptr));
    EXPECT_EQ(DumpChildren(para), "'old ' 'new ' &amp; ' more'");
}

// The tree column is empty for texts with errors, since no document comes back. The missing ] is
// reported at 18, the place of the opening bracket, and not where the text runs out. An unclosed
// element is likewise reported at the name in its start tag, such as Para at 19.
const TParseCase kDocumentCases[] = {
    {"<?xml version='1.0'?>\r\n<!--c-->\r\n<!DOCTYPE Article>\r\n<Article><Para Style='x'>a</Para></Article>\r\n",
     "<!--c--> Article(Para[Style=x]('a'))",
     {}},
    {"\xEF\xBB\xBF<Article/>", "Article", {}},
    // The internal subset of the document type is read past, not used.
    {"<!DOCTYPE Article [\r\n<!ELEMENT Article ANY>\r\n<!ENTITY e \"]>\">\r\n<!-- ] -->\r\n]>\r\n"
     "<Article><Para>a</Para></Article>",
     "Article(Para('a'))",
     {}},
    {"<!DOCTYPE Article [\r\n<!ELEMENT Article ANY>\r\n<Article><Para>a</Para></Article>",
     "",
     {"3@18+1 Missing ']' to end the internal subset of the document type declaration."}},
    {"<Article/>tail&amp;<![CDATA[x]]>",
     "",
     {"2@10+4 Character data not allowed outside of main element",
      "2@15+3 Character data not allowed outside of main element",
      "2@19+9 CDataSection not allowed outside of main element"}},
    // Text that ends with elements open is a document cut short: the
    // innermost open element is named at its start tag.
    {"<Article><Para>a</Para>", "", {"2@1+7 The text ends before the element <Article> is closed (</Article> expected)"}},
    {"<Article><Section><Para>a<B>b</B>",
     "",
     {"2@19+4 The text ends before the element <Para> is closed (</Para> expected)"}},
    {"<Article><Para a></Para></Article>", "", {"3@16+1 '=' expected, '>' found."}},
};

TEST(MarkupParser, DocumentsKeepNoTreeWhenErrorsWereFound) {
    for (const TParseCase& c : kDocumentCases) {
        const TParsed parsed = ParseDocument(c.input);
        EXPECT_EQ(parsed.messages, c.messages) << c.input;
        EXPECT_EQ(parsed.result, c.messages.empty()) << c.input;
        // With errors the tree has to be empty, whatever could have been built up to that point.
        EXPECT_EQ(parsed.tree, c.messages.empty() ? c.tree : "") << c.input;
    }
}

TEST(MarkupParser, CommentsAndInstructionsCanBeIgnored) {
    IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetIgnoreComments(true);
    parser->GetSettings()->SetIgnoreProcessingInstructions(true);
    // The result is the root alone, so the settings hold inside the root element as well as before
    // it.
    EXPECT_EQ(ParseDocument("<!--a--><?b?><Article><!--c--><?d e?></Article>", parser).tree, "Article");
}

TEST(MarkupParser, MessagesGoToTheListTheCallerSupplies) {
    IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    IntfPtr<IqsProcessingMessages> list(new TqsProcessingMessages);
    // The list has to be handed over before the parse, which then fills it instead of one of its
    // own.
    parser->SetNextProcessingMessages(list);
    ParseDocument("<Article><Title>x</Article>y", parser);
    EXPECT_EQ(parser->GetProcessingMessages(), list);
    // Title is closed by </Article> without a message, so the stray y at offset 27 is the only
    // one.
    EXPECT_EQ(Messages(list.get()),
              (std::vector<std::string>{"2@27+1 Character data not allowed outside of main element"}));
    // The parse has to leave no context open in a list that belongs to the caller.
    EXPECT_EQ(list->CurrentContext(), nullptr);
    EXPECT_EQ(list->GetMessage(0)->GetSourceInfo()->GetName(), "text");
}

// Starts a test with the markup parser as the only registered one and puts the previous state back
// afterwards. The parsers and the error viewer are shared by the process, so a test that left its
// own behind would affect the tests after it.
class MarkupParserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the registration: it hands back the previous parsers and leaves an
        // empty set.
        savedParsers = SetDocumentParsers({});
        RegisterMarkupParser();
    }
    void TearDown() override {
        SetDocumentParsers(std::move(savedParsers));
        // A viewer set by a test would otherwise be asked in the next one, which may count on
        // there being none.
        TheErrorViewer().reset();
    }
    ScratchDirectory scratch;
    DocumentParsers savedParsers;
};

TEST_F(MarkupParserFiles, LoadingRaisesTheFirstErrorWithoutAnErrorViewer) {
    // Holds two errors, a wrong end tag and an attribute without a value; only the first may be
    // raised.
    const std::string file = scratch.Write("a.xml", "<Article>\r\n<Para>x</Title></Para>\r\n<Para a></Para></Article>");
    try {
        LoadDocumentFromFile(file, &ArticleSchema());
        ADD_FAILURE() << "no exception";
    } catch (const EQSParsingError& e) {
        // Lines and columns count from 0. The wrong tag is on the second line, hence 1, and its
        // name follows <Para>x</, nine characters, hence column 9.
        EXPECT_EQ(e.Message(),
                  "Parsing error (no errorviewer active): \r\nAt line: 1 column: 9\r\n\r\n"
                  "'EndTag: </Title> not allowed in context: <Article><Para>'");
    }
    try {
        LoadDocumentFromString("<Article><Para a></Para></Article>", &ArticleSchema());
        ADD_FAILURE() << "no exception";
    } catch (const EQSParsingError& e) {
        // A text keeps its positions as a file does; quotes in the message are doubled.
        EXPECT_EQ(e.Message(),
                  "Parsing error (no errorviewer active): \r\nAt line: 0 column: 16\r\n\r\n"
                  "'''='' expected, ''>'' found.'");
    }
    // A byte order mark at the start of a text is skipped as in a file.
    EXPECT_EQ(LoadDocumentFromString("\xEF\xBB\xBF<Article><Para/></Article>", &ArticleSchema())
                  ->GetRootElement()
                  ->GetSubItemCount(),
              1);
}

// A parsed document's nodes come from an arena of its own, which goes with
// the tree, from a file as from a text.
TEST_F(MarkupParserFiles, EachParsedTreeHasAnArenaThatGoesWithIt) {
    // Trees kept alive elsewhere in the process count too, so the test compares with this number
    // and not with zero.
    const std::size_t before = LiveTreeArenas();
    const std::string file = scratch.Write("a.xml", "<Article><Para Style='x'>a <B>b</B></Para></Article>");
    IntfPtr<IqsQ4RMLDocument> fromFile = LoadDocumentFromFile(file, &ArticleSchema());
    IntfPtr<IqsQ4RMLDocument> fromText = LoadDocumentFromString("<Article><Para/></Article>", &ArticleSchema());
    EXPECT_EQ(LiveTreeArenas(), before + 2);
    // The root leaves its document but still needs the arena its nodes were made in.
    std::unique_ptr<TSGML_element> root = fromFile->ExtractRootElement();
    fromFile = nullptr;
    fromText = nullptr;
    // One arena went with the second document. The other one is held by the extracted root alone.
    EXPECT_EQ(LiveTreeArenas(), before + 1);
    // Reads the nodes after their document is gone, which works only while their arena is alive.
    EXPECT_EQ(root->GetSubElementXMLText(), "<Para Style=\"x\">a <B>b</B></Para>");
    root.reset();
    EXPECT_EQ(LiveTreeArenas(), before);
}

// Retries with a corrected text when a controller is given.
class TFakeErrorViewer : public TInterfacedObject, public IqsErrorViewer {
public:
    IntfPtr<IInterface> GetResultDocument() override { return result; }
    int GetResultReserved() override { return 0; }
    // Records what it is shown. If it has a controller, it acts as a user who corrects the text:
    // Retry parses the correction and puts the new document into result, where GetResultDocument
    // finds it.
    bool ShowMessages(IntfPtr<IqsProcessingMessages> messages) override {
        shown = Messages(messages.get());
        // Noted during the call, because the controller is no longer set once the load has
        // returned.
        hadController = controller != nullptr;
        if (controller) {
            fileName = controller->GetFileName();
            int reserved = 0;
            IntfPtr<IqsProcessingMessages> retried;
            controller->Retry(nullptr, correction, result, reserved, retried);
            retryMessages = Messages(retried.get());
        }
        // False with and without a retry; the test below receives its document through result all
        // the same.
        return false;
    }
    IntfPtr<IqsSaveAndRetryController> GetController() override { return controller; }
    void SetController(IntfPtr<IqsSaveAndRetryController> c) override { controller = std::move(c); }

    IntfPtr<IqsSaveAndRetryController> controller;
    IntfPtr<IInterface> result;
    // The text handed to Retry in place of the faulty one; the test sets it before loading.
    std::string correction;
    std::vector<std::string> shown, retryMessages;
    std::string fileName;
    bool hadController = false;
};

TEST_F(MarkupParserFiles, TheErrorViewerCanHandBackACorrectedDocument) {
    IntfPtr<TFakeErrorViewer> viewer(new TFakeErrorViewer);
    viewer->correction = "<Article><Title>fixed</Title></Article>";
    TheErrorViewer() = viewer;
    // The misspelled end tag gives the one error expected below: its name starts at offset 19 and
    // is 5 long.
    const std::string file = scratch.Write("b.xml", "<Article><Title>x</Titel></Article>");
    const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromFile(file, &ArticleSchema());
    EXPECT_EQ(viewer->shown, (std::vector<std::string>{"2@19+5 EndTag: </Titel> not allowed in context: "
                                                       "<Article><Title>"}));
    EXPECT_EQ(viewer->fileName, file);
    // The correction is parsed with a message list of its own, so the error of the first text must
    // not appear in it.
    EXPECT_TRUE(viewer->retryMessages.empty());
    EXPECT_EQ(DumpChildren(*document->GetContainer()), "Article(Title('fixed'))");
    // The controller belongs to a single load and must not stay with the viewer.
    EXPECT_EQ(viewer->controller, nullptr);

    // Texts cannot be retried: no controller, no document.
    viewer->result.reset();
    // The document of the first load was cleared above, so the viewer has nothing to offer and the
    // load ends with EAbort instead of a parsing error.
    EXPECT_THROW(LoadDocumentFromString("<Article>x</Article>", &ArticleSchema()), EAbort);
    EXPECT_FALSE(viewer->hadController);
}

TEST(MarkupParserRetry, SavesAndParsesTheCorrectedText) {
    ScratchDirectory scratch;
    const std::string file = scratch.File("c.xml");
    IntfPtr<IqsSaveAndRetryController> controller(
        new TqsSGMLSaveAndRetryController(file, true, IntfPtr<IqsQ4RMLParser>(new TqsQ4RMLParser), &ArticleSchema()));
    EXPECT_TRUE(controller->PromptSaveOnClose());
    controller->SaveText("<Article/>");
    EXPECT_EQ(scratch.Read("c.xml"), "<Article/>");
    IntfPtr<IInterface> document;
    IntfPtr<IqsProcessingMessages> messages;
    // A value other than zero, so that the check at the end can tell whether Retry wrote to it.
    int reserved = 7;
    // Parses the text it is given and not the file saved before, which is valid. The stray y makes
    // it fail, so no document is handed out.
    controller->Retry(nullptr, "<Article><Para>x</Article>y", document, reserved, messages);
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(Messages(messages.get()),
              (std::vector<std::string>{"2@26+1 Character data not allowed outside of main element"}));
    // The corrected text has a source name of its own, so its messages are not taken for messages
    // about the file.
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), "text in error viewer");
    EXPECT_EQ(reserved, 7);
}

// Writes down the calls in the order they arrive, so that a test can compare the whole sequence
// with one list of strings.
class TRecordingBuilder : public TInterfacedObject, public IqsPositionInfoBuilder {
public:
    void ResetPositions() override { events.push_back("reset"); }
    void AddPosition(TqsStartTagDuringParsing& tag, TSGML_element* element) override {
        // The offset is that of the name, one past the <, so an element at the start of the text
        // is noted at 1.
        events.push_back(element->GetName() + "@" + std::to_string(tag.NameOffset));
    }
    // The length is that of the whole text, for instance 38 for the first case below.
    void CalculatePositions(const char*, std::int32_t length) override {
        events.push_back("calculate " + std::to_string(length));
    }
    std::vector<std::string> events;
};

// A parse with errors drops its tree, and with it the positions built.
TEST(MarkupParser, ThePositionBuilderHearsOfEveryPlacedElement) {
    // In the second text Br is not allowed in Section and is never placed, so it causes no event.
    // Its error drops the tree, and the closing reset takes back the positions after they were
    // calculated.
    const struct {
        const char* text;
        std::vector<std::string> events;
    } cases[] = {
        {"<Article><Section></Section></Article>", {"reset", "Article@1", "Section@10", "calculate 38"}},
        {"<Article><Section><Br/></Section></Article>", {"reset", "Article@1", "Section@10", "calculate 43", "reset"}},
    };
    for (const auto& c : cases) {
        IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
        IntfPtr<TRecordingBuilder> builder(new TRecordingBuilder);
        parser->GetSettings()->SetPositionInfoBuilder(builder);
        // A sequence that ends with reset stands for a failed parse, so the expected result is
        // read from the last event.
        EXPECT_EQ(ParseDocument(c.text, parser).result, c.events.back() != "reset") << c.text;
        EXPECT_EQ(builder->events, c.events) << c.text;
    }
}

}  // namespace
