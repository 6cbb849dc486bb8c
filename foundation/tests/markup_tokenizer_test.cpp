/*
 * Runs the markup tokenizer over short texts and compares the exact sequence of calls, hook codes
 * and messages it produces. A recording handler turns each callback into a line of text, so that
 * tokens and errors share one ordered list. Tokenize connects handler, error hook and message list
 * before it starts the scan, then strips the start and end events and notes whether a parsing
 * error was thrown. The tests at the end connect the processor themselves, because they look at
 * the reused tag record, namespace declarations, a missing handler, a part of a buffer or a file.
 */
#include "foundation/markup/markup_tokenizer.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Writes every call down as a line; messages as "<kind>@<offset>+<length> <text>".
class TRecordingHandler : public TInterfacedObject, public IqsQ4RML_DocumentHandler {
public:
    // Start and end are recorded like any other event, which lets Tokenize check that they enclose
    // the rest even when the scan breaks off.
    void StartDocument() override { events.push_back("start"); }
    void EndDocument() override { events.push_back("end"); }
    void Comment(const PointerAndLength& text) override { events.push_back("comment " + PairText(text)); }
    // The bar keeps target and data apart, so an instruction without data shows as "pi pi|".
    void ProcessingInstruction(const PointerAndLength& target, const PointerAndLength& data) override {
        events.push_back("pi " + PairText(target) + "|" + PairText(data));
    }
    void StartTag(TqsStartTagDuringParsing& tag) override {
        std::string text = "<" + tag.Name;
        // Values are written with the quotes they had in the source, so a=1, b='2' and c="3" stay
        // distinct. Blanks around "=" are not part of the record: a = "x>y" comes out as a="x>y".
        for (int i = 0; i < tag.GetAttributeCount(); ++i)
            text += " " + tag.GetAttribute(i).GetName() + "=" + tag.GetAttribute(i).GetQuotedValue();
        events.push_back(text + (tag.IsEmpty ? "/>" : ">"));
        // The pointer is kept for its identity only. The tokenizer fills the same record again for
        // the next tag, so the attribute count has to be copied during this call.
        tags.push_back(&tag);
        attributeCounts.push_back(tag.GetAttributeCount());
    }
    // The name is recorded as handed over, blanks included: "</ r >" comes back as "</ r >".
    void EndTag(const PointerAndLength& name) override { events.push_back("</" + PairText(name) + ">"); }
    void CDataSection(const PointerAndLength& text) override { events.push_back("cdata " + PairText(text)); }
    void CharacterData(const PointerAndLength& text) override { events.push_back("text '" + PairText(text) + "'"); }
    void EntityReference(const PointerAndLength& name) override { events.push_back("&" + PairText(name) + ";"); }
    void CharacterReference(const PointerAndLength& body) override { events.push_back("&#" + PairText(body) + ";"); }
    void ResolveStartTagNamespace(TqsStartTagDuringParsing&) override {}
    // Messages go into the same list as the tokens, which fixes their order too: in "x &amp y" the
    // message stands between the two pieces of text.
    void MessageReported(IqsProcessingMessage* m) override {
        events.push_back(std::to_string(m->GetKind()) + "@" + std::to_string(m->GetOffset()) + "+" +
                         std::to_string(m->GetLength()) + " " + m->GetText());
    }
    // One call stands for start tag, content and end tag together; no separate StartTag or EndTag
    // follows for such an element. The end tag keeps its own spelling, as in "<pre>" closed by
    // "</PRE>".
    void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                          const PointerAndLength& endTag) override {
        events.push_back("raw <" + tag.Name + "> '" + PairText(content) + "' </" + PairText(endTag) + ">");
    }
    void LiteralMarkupChar(bool isLessThan) override { events.push_back(isLessThan ? "literal <" : "literal &"); }
    // The tag name is upper-cased before the lookup, so the set must hold upper-case names: "PRE"
    // matches "<pre>", an entry "pre" would match nothing.
    bool IsRawTextElement(TqsStartTagDuringParsing& tag) override {
        return rawTextElements.count(AnsiUpperCase(tag.Name)) > 0;
    }

    std::vector<std::string> events;
    std::set<std::string> rawTextElements;
    std::vector<TqsStartTagDuringParsing*> tags;
    std::vector<int> attributeCounts;
};

struct TTokens {
    std::vector<std::string> events;  // between "start" and "end"
    // True when the scan ended with an EQSParsingError; errors the tokenizer can go on from leave
    // it false.
    bool raised = false;
    IntfPtr<IqsProcessingMessages> messages;
};

// Only the address is stored, so the string passed in must outlive the scan. The name "text" is
// what the message test later finds as the source of each message.
IntfPtr<IqsSourceInfo> MemorySource(const std::string& text) {
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("text", false, "", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    return source;
}

TTokens Tokenize(const std::string& text, std::set<std::string> rawTextElements = {}) {
    // Handler and hook share this object, and it is declared before the tokenizer, so it is
    // destroyed after it.
    IntfPtr<TRecordingHandler> handler(new TRecordingHandler);
    handler->rawTextElements = std::move(rawTextElements);
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    tokenizer->SetDocumentHandler(handler);
    // The hook code goes into the common list, where the cases expect it directly before the
    // message it belongs to. Some errors call no hook, for example "&;".
    tokenizer->SetErrorHook([&](std::int32_t code) { handler->events.push_back("hook " + std::to_string(code)); });
    TTokens result;
    result.messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
    tokenizer->SetNextProcessingMessages(result.messages);
    // Only a parsing error is an expected end. Any other exception passes through and fails the
    // test that called.
    try {
        tokenizer->ProcessMemoryDocument(MemorySource(text), static_cast<std::int32_t>(text.size()), nullptr);
    } catch (const EQSParsingError& e) {
        result.raised = true;
        // The error thrown must be the last message listed, so a fatal error is reported in the
        // list as well as by the exception.
        EXPECT_EQ(e.Message(), result.messages->GetMessage(result.messages->Count() - 1)->GetText());
    }
    std::vector<std::string>& events = handler->events;
    // front() and back() need a recorded event. Even empty input gives start and end, with the
    // message 3@0+1 between them.
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "end");  // also after a fatal error
    // Drops the first and the last event, so the cases list only what lies between them.
    result.events.assign(events.begin() + 1, events.end() - 1);
    return result;
}

struct TTokenCase {
    std::string input;
    std::vector<std::string> events;
    bool raised = false;
};

// Empty input is reported with a null character as the one found. Built with a length, the string
// really holds it; a plain literal would end there. It must stand before the table that uses it,
// as objects in one file are initialised from top to bottom.
const std::string kNul(1, '\0');

// Rows with a message of kind 3 are the ones that raise; after kind 2 the scan goes on or ends
// normally. In "<r>x &amp y</r>" the "&" is at offset 5 and "&amp" is four bytes long, hence
// 2@5+4. An unclosed subset is reported at its "[", offset 12 in "<!DOCTYPE r [", not at the end
// of the text. Line breaks before the root element give no event, but the one after it gives a
// text event.
const TTokenCase kTokenCases[] = {
    {"<r>x &amp y</r>",
     {"<r>", "text 'x '", "hook 4", "2@5+4 Missing ';' to end the entity reference.", "text ' y'", "</r>"}},
    {"<r>a < b</r>", {"<r>", "text 'a '", "literal <", "text ' b'", "</r>"}},
    {"<!--c--><r/>", {"comment c", "<r/>"}},
    {"<r>&#",
     {"<r>", "hook 3", "2@3+2 Unexpected end of input after having seen beginning of character reference (&#)."}},
    {"<r>&#65</r>",
     {"<r>", "hook 3", "2@3+2 Unexpected end of input while looking for ';' to end a character reference."}},
    {"<r>&#x41;&lt;</r>", {"<r>", "&#x41;", "&lt;", "</r>"}},
    // References that would not read back once written are refused where they stand.
    {"<r>&#0;</r>",
     {"<r>", "hook 3", "2@3+4 \"&#0;\" is no character reference: U+0000 is no character a document may hold.",
      "</r>"}},
    {"<r>&#xD800;</r>",
     {"<r>", "hook 3", "2@3+8 \"&#xD800;\" is no character reference: U+D800 is no character a document may hold.",
      "</r>"}},
    {"<r>&#99999999999;</r>",
     {"<r>", "hook 3",
      "2@3+14 \"&#99999999999;\" is no character reference: a number beyond U+10FFFF is no character a document "
      "may hold.",
      "</r>"}},
    {"<r>&#12a;</r>",
     {"<r>", "hook 3",
      "2@3+6 \"&#12a;\" is no character reference: a decimal number, or \"x\" and a hexadecimal one, must stand "
      "between \"&#\" and \";\".",
      "</r>"}},
    {"<r>&am\xFFp;</r>",
     {"<r>", "hook 4", "2@3+6 \"&am\\xFFp;\" is no reference: the byte \\xFF is no name character.", "</r>"}},
    {"<r>&#x10FFFF;&#9;&#xFFFD;</r>", {"<r>", "&#x10FFFF;", "&#9;", "&#xFFFD;", "</r>"}},
    {"<r>&;</r>", {"<r>", "2@3+2 &; is not a valid character sequence", "</r>"}},
    {"<r>&amp", {"<r>", "hook 4", "2@3+4 Unexpected end of input while looking for ';' to end an entity reference."}},
    {"<r>& x&</r>", {"<r>", "literal &", "text ' x'", "literal &", "</r>"}},
    {"<r>x&", {"<r>", "text 'x'", "literal &"}},
    {"<r><!-x</r>", {"<r>", "hook 7", "2@5+1 Missing '-->' to end the comment.", "text 'x'", "</r>"}},
    {"<r><!-- x", {"<r>", "hook 7", "2@4+3 Missing '-->' to end the comment."}},
    {"<r><!---x--->y</r>", {"<r>", "comment -x-", "text 'y'", "</r>"}},
    {"<?pi data?><r/>", {"pi pi|data", "<r/>"}},
    {"<r><?pi x", {"<r>", "hook 8", "2@6+2 Missing '?>' to end the processing instruction."}},
    {"<r><![CDATA[a<b]]><![cdata[]]></r>", {"<r>", "cdata a<b", "cdata ", "</r>"}},
    {"<r><![X[</r>", {"<r>", "3@3+3 CDATA ('<![CDATA[...]]>') section expected."}, true},
    {"<r><![CDATA[x",
     {"<r>", "hook 5", "2@3+9 Unexpected end of input while looking for ']]>' to end a CDATA section."}},
    {"<r></r", {"<r>", "hook 2", "2@3+2 Missing '>' to end the end tag."}},
    {"<r></ r >", {"<r>", "</ r >"}},
    {"<r><!x</r>", {"<r>", "text 'x'", "</r>"}},
    {"<r>a<1</r>", {"<r>", "text 'a'", "literal <", "text '1'", "</r>"}},
    {"<r>x<", {"<r>", "text 'x'", "literal <"}},
    {"<r>a<!", {"<r>", "text 'a'"}},
    {"<r><a b='1'", {"<r>", "hook 1", "3@4+1 Unexpected end of text while processing start tag: <a>"}, true},
    {"<r><a b></r>", {"<r>", "3@7+1 '=' expected, '>' found."}, true},
    {"<r><a \"x\"/></r>", {"<r>", "3@6+1 Attribute name expected"}, true},
    {"<r><a b=></r>", {"<r>", "3@8+1 Attribute value expected"}, true},
    {"<r><a/ ></r>", {"<r>", "3@6+1 '>' expected, ' ' found."}, true},
    {"", {"3@0+1 '<' expected, '" + kNul + "' found."}, true},
    {"x", {"3@0+1 '<' expected, 'x' found."}, true},
    {"<r a=1 b='2' c=\"3\" d:e=x;y/>", {"<r a=1 b='2' c=\"3\" d:e=x;y/>"}},
    {"<r a = \"x>y\" >", {"<r a=\"x>y\">"}},
    {"<!DOCTYPE r><r/>", {"<r/>"}},
    {"<!FOO r><r/>", {"3@2+7 'DOCTYPE' expected."}, true},
    {"<!DOC", {"3@2+3 'DOCTYPE' expected, but end of text found."}, true},
    // An external identifier and an internal subset are read past whole; "]"
    // and ">" inside quoted strings, comments and instructions end nothing.
    {"<!DOCTYPE r SYSTEM \"r>.dtd\"><r/>", {"<r/>"}},
    {"<!DOCTYPE r PUBLIC '-//V//r' \"r.dtd\" [\r\n"
     "  <!ELEMENT r (#PCDATA|b)*>\r\n"
     "  <!ATTLIST r a CDATA \"]>\" b (x|y) 'x'>\r\n"
     "  <!ENTITY e \"it's ]]> here\">\r\n"
     "  <!ENTITY f 'say \"]>\"'>\r\n"
     "  <!-- a ] b > c ' -->\r\n"
     "  <?pi ]>?>\r\n"
     "  %pe;\r\n"
     "] >\r\n"
     "<!--after-->\r\n"
     "<r>&e;</r>",
     {"comment after", "<r>", "&e;", "</r>"}},
    {"<!DOCTYPE r[]><r/>", {"<r/>"}},
    {"<!DOCTYPE r [<!ENTITY e \"]>\">\r\n<r/>",
     {"3@12+1 Missing ']' to end the internal subset of the document type declaration."},
     true},
    {"<!DOCTYPE r [<!-- ]> -->", {"3@12+1 Missing ']' to end the internal subset of the document type declaration."},
     true},
    {"<!DOCTYPE r SYSTEM 'r.dtd", {"3@0+9 Missing '>' to end the document type declaration."}, true},
    {"<?xml version='1.0'?><r/>", {"<r/>"}},
    {"<?xml version='1.0'", {"hook 8", "3@6+1 End of XML Declaration ('?>' expected, but not found"}, true},
    {"<?xm>", {"3@3+2 'ml' expected."}, true},
    {"<?XML x?><r/>", {"<r/>"}},
    {"<?xml version='1.0'?>\r\n<!-- a -->\r\n<!DOCTYPE r>\r\n<?pi?>\r\n<r/>\r\n<!--after-->",
     {"comment  a ", "pi pi|", "<r/>", "text '\r\n'", "comment after"}},
    // A byte-order mark is skipped; offsets still count from the first byte.
    {"\xEF\xBB\xBF<r>&x</r>", {"<r>", "hook 4", "2@6+2 Missing ';' to end the entity reference.", "</r>"}},
};

TEST(MarkupTokenizer, TokensAndMessages) {
    for (const TTokenCase& c : kTokenCases) {
        const TTokens tokens = Tokenize(c.input);
        // The complete lists are compared, so an additional event fails a case just as a missing
        // one does.
        EXPECT_EQ(tokens.events, c.events) << c.input;
        EXPECT_EQ(tokens.raised, c.raised) << c.input;
    }
}

// The token table takes its messages from the handler; here they are read from the list given to
// the tokenizer, which must hold the same errors in order of appearance.
TEST(MarkupTokenizer, MessagesGoToTheListWithTheirSource) {
    // Three errors in one text: "&;" and the unended "&amp" let the scan continue, the unended tag
    // "<a" stops it.
    const TTokens tokens = Tokenize("<r>&;&amp<a");
    std::vector<std::string> listed;
    for (int i = 0; i < tokens.messages->Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> m = tokens.messages->GetMessage(i);
        listed.push_back(std::to_string(m->GetKind()) + " " + m->GetSourceInfo()->GetName() + " " + m->GetText());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"2 text &; is not a valid character sequence",
                                                "2 text Missing ';' to end the entity reference.",
                                                "3 text Unexpected end of text while processing start tag: <a>"}));
    EXPECT_TRUE(tokens.raised);
}

// The same body is read twice with the same set, and only the XML declaration in front makes the
// difference: with it, the content of "pre" is split into ordinary tokens.
TEST(MarkupTokenizer, RawTextElementsOnlyWithoutXMLDeclaration) {
    const std::string body = "<r><pre><b>x &amp; y</b></PRE><pre/></r>";
    // The end tag is matched without regard to case, and the tags and references before it stay
    // unread. "<pre/>" has no content, so it arrives as a normal start tag.
    EXPECT_EQ(Tokenize(body, {"PRE"}).events,
              (std::vector<std::string>{"<r>", "raw <pre> '<b>x &amp; y</b>' </PRE>", "<pre/>", "</r>"}));
    EXPECT_EQ(Tokenize("<?xml version='1.0'?>" + body, {"PRE"}).events,
              (std::vector<std::string>{"<r>", "<pre>", "<b>", "text 'x '", "&amp;", "text ' y'", "</b>", "</PRE>",
                                        "<pre/>", "</r>"}));
    // "</pr>" does not match "pre", so the search runs to the end of the text and raises. The
    // message points at the name in the start tag, offset 4 and length 3.
    const TTokens unterminated = Tokenize("<r><pre>x</pr>", {"PRE"});
    EXPECT_EQ(unterminated.events,
              (std::vector<std::string>{"<r>", "hook 6",
                                        "3@4+3 Unexpected end of text while looking for matching end tag to: <pre>"}));
    EXPECT_TRUE(unterminated.raised);
}

TEST(MarkupTokenizer, OneStartTagRecordServesEveryTag) {
    IntfPtr<TRecordingHandler> handler(new TRecordingHandler);
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    tokenizer->SetDocumentHandler(handler);
    const std::string text = "<r a='1' b='2' c='3'><s d='4'/></r>";
    tokenizer->ProcessMemoryDocument(MemorySource(text), static_cast<std::int32_t>(text.size()), nullptr);
    // The counts were copied during each call, so the 3 of the first tag is still known after the
    // record was filled again.
    EXPECT_EQ(handler->attributeCounts, (std::vector<int>{3, 1}));
    // ASSERT stops the test here, because the next lines index both entries.
    ASSERT_EQ(handler->tags.size(), 2u);
    EXPECT_EQ(handler->tags[0], handler->tags[1]);
    EXPECT_EQ(&tokenizer->StartTagRecord(), handler->tags[1]);
    // The record now describes "<s d='4'/>": of the three attributes of the first tag none may
    // still be counted.
    EXPECT_EQ(tokenizer->StartTagRecord().GetAttributeCount(), 1);
    // The first tag takes 21 bytes, offsets 0 to 20, so "<" is at 21 and the name "s" at 22.
    EXPECT_EQ(tokenizer->StartTagRecord().NameOffset, 22);
}

TEST(MarkupTokenizer, NamespaceDeclarationsAreRecognisedInTheRecord) {
    // Replaces StartTag only and copies what the test needs into its own fields, since the record
    // and the objects it points to belong to the tokenizer.
    struct TKeepingHandler : TRecordingHandler {
        void StartTag(TqsStartTagDuringParsing& tag) override {
            hasDeclarations = tag.HasNamespaceDeclarations;
            // The pointer is null when the tag declares no default namespace; "-" then stands for
            // it and differs from an empty address.
            defaultURI = tag.DefaultNamespaceDeclaration ? tag.DefaultNamespaceDeclaration->GetNamespaceURI() : "-";
            for (int i = 0; i < tag.GetAttributeCount(); ++i) {
                const TqsAttributeDuringParsing& a = tag.GetAttribute(i);
                // Each attribute becomes "prefix|local name|declaration", with "-" as the last
                // part when it declares nothing.
                attributes.push_back(a.GetAttributePrefix() + "|" + a.GetLocalName() + "|" +
                                     (a.DeclaredPrefix
                                          ? a.DeclaredPrefix->GetPrefix() + "=" + a.DeclaredPrefix->GetNamespaceURI()
                                          : std::string("-")));
            }
        }
        bool hasDeclarations = false;
        std::string defaultURI;
        std::vector<std::string> attributes;
    };
    IntfPtr<TKeepingHandler> handler(new TKeepingHandler);
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    tokenizer->SetDocumentHandler(handler);
    const std::string text = "<p:r xmlns='urn:tok-a' xmlns:p='urn:tok-b' p:x='1' xmlnsy:z='2'/>";
    tokenizer->ProcessMemoryDocument(MemorySource(text), static_cast<std::int32_t>(text.size()), nullptr);
    EXPECT_TRUE(handler->hasDeclarations);
    EXPECT_EQ(handler->defaultURI, "urn:tok-a");
    // Plain xmlns declares the empty prefix, hence "=urn:tok-a" with nothing before the sign.
    // "xmlnsy:z" only begins like a declaration and must stay an ordinary attribute, so the prefix
    // has to match as a whole.
    EXPECT_EQ(handler->attributes,
              (std::vector<std::string>{"|xmlns|=urn:tok-a", "xmlns|p|p=urn:tok-b", "p|x|-", "xmlnsy|z|-"}));
}

// No handler is set on purpose; the processor must refuse to run instead of calling through a null
// pointer.
TEST(MarkupTokenizer, MissingHandlerIsAnInternalError) {
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    const std::string text = "<r/>";
    try {
        tokenizer->ProcessMemoryDocument(MemorySource(text), 4, nullptr);
        // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // rfind with position 0 can match only at the start, so this checks a prefix. What follows
        // the method name in the message is left open.
        EXPECT_EQ(e.Message().rfind("Internal error: Processor needs DocumentHandler.\r\n\r\n"
                                    "Context: TqsQ4RML_LowLevelProcessor.ProcessMemoryDocument",
                                    0),
                  0u)
            << e.Message();
    }
}

TEST(MarkupTokenizer, FragmentsGiveContentTokensWithOffsetsIntoTheWholeBuffer) {
    IntfPtr<TRecordingHandler> handler(new TRecordingHandler);
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    tokenizer->SetDocumentHandler(handler);
    const std::string text = "<r><p>a &x b</p>tail</r>";
    // Start 3 and length 13 cover offsets 3 to 15, which is exactly "<p>a &x b</p>"; "tail" and
    // the tags of "r" lie outside and give no event.
    tokenizer->ProcessBuffer(MemorySource(text), 3, 13, nullptr);
    // The message says offset 8, counted from the start of the buffer; within the fragment the "&"
    // would be at 5. No hook was set here, so no hook line comes before it.
    EXPECT_EQ(handler->events,
              (std::vector<std::string>{"start", "<p>", "text 'a '", "2@8+2 Missing ';' to end the entity reference.",
                                        "text ' b'", "</p>", "end"}));
}

TEST(MarkupTokenizer, FileScanComputesLinesAndColumnsOfItsMessages) {
    ScratchDirectory scratch;
    // The mark takes 3 bytes, "<r>" 3, the line break 2 and the indentation 2, so the "&" is at
    // offset 10.
    const std::string file = scratch.Write("doc.xml", "\xEF\xBB\xBF<r>\r\n  &x\r\n</r>");
    IntfPtr<TRecordingHandler> handler(new TRecordingHandler);
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    tokenizer->SetDocumentHandler(handler);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    tokenizer->SetNextProcessingMessages(messages);
    tokenizer->ProcessFile(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, "", true)), nullptr);
    // The scan reports byte offsets; this step works out lines and columns from them and has to
    // run before the list is printed.
    tokenizer->CalculateMessagePositions(messages.get());
    std::ostringstream printed;
    WriteMessages(messages.get(), printed);
    // Line and column count from 0: "1:2" is the second line, after its two blanks. The leading 2
    // is the kind of the message.
    EXPECT_EQ(printed.str(), "2 1:2 Missing ';' to end the entity reference.\n");
    EXPECT_EQ(messages->GetMessage(0)->GetOffset(), 10);
}

}  // namespace
