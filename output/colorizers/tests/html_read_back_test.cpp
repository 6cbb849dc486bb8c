/*
 * Checks that coloured HTML still holds the code it was made from, by parsing it back and
 * comparing the text. Read runs the markup tokenizer with a ReadBack handler, which gathers text
 * and element names, and adds the number of errors. Markup from the code that slipped through
 * unescaped would show as missing text, an unexpected element or an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "foundation/markup/markup_tokenizer.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "output/colorizers/tests/colorizer_fixtures.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

// Reads HTML back as the markup tokenizer sees it: its text with the
// references decoded ("&nbsp;" as a blank, "<br>" as a line feed), the names
// of its elements, and its errors.
class ReadBack : public TInterfacedObject, public IqsQ4RML_DocumentHandler {
public:
    void StartDocument() override {}
    void EndDocument() override {}
    // Recorded under a name that kColorizerElements lacks, so a comment in the code that reached
    // the HTML as a real one fails the test.
    void Comment(const PointerAndLength&) override { elements.insert("<!--"); }
    void ProcessingInstruction(const PointerAndLength&, const PointerAndLength&) override {
        elements.insert("<?");
    }
    void StartTag(TqsStartTagDuringParsing& tag) override {
        elements.insert(tag.Name);
        if (tag.Name == "br") text += '\n';
    }
    // Adds no text, so a "</pre>" of the code that was left unescaped would be missing from the
    // result.
    void EndTag(const PointerAndLength&) override {}
    void CDataSection(const PointerAndLength&) override { elements.insert("CDATA"); }
    void CharacterData(const PointerAndLength& data) override { text += PairText(data); }
    // Decodes one level only. The code's own "&amp;" is written as "&amp;amp;" and read as the
    // entity "amp" followed by the characters "amp;", which gives "&amp;" again.
    void EntityReference(const PointerAndLength& name) override {
        const std::string entity = PairText(name);
        if (entity == "amp") text += '&';
        else if (entity == "lt") text += '<';
        else if (entity == "gt") text += '>';
        else if (entity == "quot") text += '"';
        else if (entity == "nbsp") text += ' ';
        else text += "&" + entity + ";";
    }
    void CharacterReference(const PointerAndLength& body) override { text += "&#" + PairText(body) + ";"; }
    void ResolveStartTagNamespace(TqsStartTagDuringParsing&) override {}
    void MessageReported(IqsProcessingMessage*) override {}
    void StartTagWithText(TqsStartTagDuringParsing&, const PointerAndLength&, const PointerAndLength&) override {}
    void LiteralMarkupChar(bool isLessThan) override { text += isLessThan ? "<" : "&"; }
    bool IsRawTextElement(TqsStartTagDuringParsing&) override { return false; }

    std::string text;
    std::set<std::string> elements;
};

struct ReadResult {
    std::string text;
    std::set<std::string> elements;
    int errors = 0;
};

ReadResult Read(const std::string& html) {
    const IntfPtr<ReadBack> handler(new ReadBack);
    const IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    tokenizer->SetNextProcessingMessages(messages);
    tokenizer->SetDocumentHandler(handler);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("html", false, "", true));
    // The tokenizer reads the string in place, so html must stay alive and unchanged until
    // ProcessBuffer returns.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(html.data()));
    tokenizer->ProcessBuffer(source, 0, static_cast<std::int32_t>(html.size()), nullptr);
    // Detached after the run; the handler lives on through its own pointer, and its results are
    // read below.
    tokenizer->SetDocumentHandler(nullptr);
    return {handler->text, handler->elements, messages->ErrorCount()};
}

// Names are compared with their case, hence both "font" and "Font", "b" and "B": the XML and
// Pascal colorizers differ in how they write them.
const std::set<std::string> kColorizerElements = {"table", "tr", "td", "pre", "font", "Font", "b", "B", "A", "br"};

}  // namespace

TEST(HTMLReadBack, PascalCodeReadsBackAsWritten) {
    Library library;
    // Puts closing tags, references and quotes into a string, a comment and plain code. The CR LF
    // pairs must come back unchanged, as Pascal line breaks are not turned into "<br>".
    const std::string code =
        "s := '</pre><b>&amp;\"';\r\n{ a < b & \"c\" </pre> }\r\nif x<y then p: TFoo; // </table>&\r\n";
    for (const bool block : {true, false}) {
        const ReadResult read = Read(HTMLPascal(code, block, library.Links(true)));
        EXPECT_EQ(read.errors, 0) << block;
        // The blanks between the cells of the block's table come first.
        EXPECT_EQ(read.text, (block ? "  " : "") + code) << block;
        for (const std::string& element : read.elements) EXPECT_TRUE(kColorizerElements.count(element)) << element;
    }
}

TEST(HTMLReadBack, XMLCodeReadsBackAsWritten) {
    // Uses a bare LF because the XML colorizer writes a line break as "<br>", which is read back
    // as one line feed; a CR LF would not match. The references "&lt;" and "&#38;" must come back
    // as references, not as the characters they mean.
    const std::string code =
        "<?xml version=\"1.0\"?>\n<a b=\"&amp;\" c='\"'><!-- </pre> & --><![CDATA[</td>&]]>x &lt; y &#38;</a>";
    const ReadResult read = Read(HTMLXML(code));
    EXPECT_EQ(read.errors, 0);
    EXPECT_EQ(read.text, "  " + code);
    for (const std::string& element : read.elements) EXPECT_TRUE(kColorizerElements.count(element)) << element;
}
