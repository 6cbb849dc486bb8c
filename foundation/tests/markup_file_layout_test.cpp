/*
 * Checks that a markup file can be read, turned into a tree and written back without losing what
 * the tree does not hold: byte order mark, XML declaration, document type, kind of line end and
 * final line end. ReadMarkupFileLayout takes these from the raw text, and WriteDocumentForFile
 * joins them with the tree the parser built from the same text. RoundTrip runs both halves, and
 * the fixture tests feed its result back into it. WithLineEnds gives the fixtures known line ends
 * first, so the results do not depend on how the files were stored.
 */
#include "foundation/markup/markup_file_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

std::string ReadFixture(const std::string& name) {
    // Without the environment variable the fixtures are looked for under data in the working
    // directory.
    const char* data = std::getenv("VESSARO_TEST_DATA");
    // Binary mode keeps CR LF pairs as they are on platforms that would otherwise translate them.
    // A file that cannot be opened reads as an empty text.
    std::ifstream in(std::string(data ? data : "data") + "/rewrite/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text with every line ending in lineEnd.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the CR of a CR LF pair, as the LF after it yields the whole line end. A CR on its
        // own is copied like other characters.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i] == '\n' ? lineEnd : std::string(1, text[i]);
    }
    return result;
}

// The text read against the schema and written back for its file; a parse
// error fails the test.
std::string RoundTrip(const std::string& text, TSGML_DTD* schema) {
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("fixture", false, schema->Name, true));
    // The parser reads the caller's bytes through this address, so the text must stay alive and
    // unchanged during the parse.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    const IntfPtr<IqsQ4RMLDocument> document =
        parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), false, schema, nullptr);
    EXPECT_EQ(parser->GetProcessingMessages()->ErrorCount(), 0);
    // The check above does not stop the test, so a missing document is turned into a text that
    // fails the caller's comparison instead of being dereferenced.
    if (!document) return "(no document)";
    // The layout comes from the text and not from the document, so the same text must be given to
    // both.
    return WriteDocumentForFile(*document, ReadMarkupFileLayout(text));
}

TEST(MarkupFileLayout, WhatTheFileHoldsOutsideItsTree) {
    struct Case {
        const char* what;
        std::string text;
        const char* byteOrderMark;
        const char* xmlDeclaration;
        const char* docType;
        const char* lineBreak;
        bool finalLineBreak;
    };
    // The first line end found decides for the whole file, and LF is taken where there is none. A
    // final line end counts even with blanks after it. The end of a document type is found by
    // skipping literals, comments and instructions, so the > in "a>.dtd" does not end it; one that
    // never ends yields nothing rather than a part. A declaration counts only at the very start or
    // right after the byte order mark.
    const Case cases[] = {
        {"bare root", "<a/>", "", "", "", "\n", false},
        {"LF lines, final line end", "<a>\n</a>\n", "", "", "", "\n", true},
        {"the first line end decides: LF", "<a>\n\r\n</a>", "", "", "", "\n", false},
        {"the first line end decides: CR LF", "<a>\r\n\n</a>", "", "", "", "\r\n", false},
        {"blanks after the final line end", "<a/>\r\n  \t", "", "", "", "\r\n", true},
        {"declaration, comment, document type",
         "\xEF\xBB\xBF<?xml version='1.0' encoding=\"UTF-8\"?>\n<!-- c --><?pi x?>\n"
         "<!DOCTYPE a SYSTEM \"a>.dtd\">\n<a/>",
         "\xEF\xBB\xBF", "<?xml version='1.0' encoding=\"UTF-8\"?>", "<!DOCTYPE a SYSTEM \"a>.dtd\">", "\n", false},
        {"internal subset with > and ] in literals and comments",
         "<!DOCTYPE a [\n  <!ENTITY e \"x>]\">\n  <!-- ]> -->\n  <?p ]>?>\n]>\n<a/>", "", "",
         "<!DOCTYPE a [\n  <!ENTITY e \"x>]\">\n  <!-- ]> -->\n  <?p ]>?>\n]>", "\n", false},
        {"a declaration not at the start is a processing instruction of the tree", " <?xml version=\"1.0\"?><a/>",
         "", "", "", "\n", false},
        {"document type that never ends", "<!DOCTYPE a [ <a/>", "", "", "", "\n", false},
    };
    for (const Case& c : cases) {
        const TMarkupFileLayout layout = ReadMarkupFileLayout(c.text);
        EXPECT_EQ(layout.byteOrderMark, c.byteOrderMark) << c.what;
        EXPECT_EQ(layout.xmlDeclaration, c.xmlDeclaration) << c.what;
        EXPECT_EQ(layout.docTypeDeclaration, c.docType) << c.what;
        EXPECT_EQ(layout.lineBreak, c.lineBreak) << c.what;
        EXPECT_EQ(layout.finalLineBreak, c.finalLineBreak) << c.what;
    }
}

// Topic files (code blocks, lists, tables, text with inline elements) and a
// configuration file of a schema nobody registered, each with LF and with
// CR LF line ends: written once, read and written again, the bytes are the
// same; the line ends stay the file's. The stand-in schema types no element,
// so the configuration file is written as it was from the first write.
TEST(MarkupFileLayout, WritingADocumentReadFromAFileIsAFixedPoint) {
    // The table below holds a plain pointer to this schema, which the static keeps alive until the
    // process ends.
    static const std::unique_ptr<TSGML_DTD> standIn = MakeAnyElementSchema(UniqueSchemaName("settings"), true);
    const struct {
        const char* file;
        TSGML_DTD* schema;
        // Set where the first write must already equal the file. The topic files may change on the
        // first write and must then stay the same.
        bool asWritten;
    } fixtures[] = {
        {"Guide.topics", &TheHelpSourceDTD(), false},
        {"Compact.topics", &TheHelpSourceDTD(), false},
        {"Settings.xml", standIn.get(), true},
    };
    for (const auto& fixture : fixtures) {
        for (const char* lineEnd : {"\n", "\r\n"}) {
            // Tells the two line ends apart by their second character: it is the terminating zero
            // for LF and the line feed for CR LF.
            SCOPED_TRACE(std::string(fixture.file) + (lineEnd[1] ? " CR LF" : " LF"));
            const std::string text = WithLineEnds(ReadFixture(fixture.file), lineEnd);
            // Stops here when the fixture is missing, since empty texts could agree with each
            // other and prove nothing.
            ASSERT_FALSE(text.empty());
            const std::string first = RoundTrip(text, fixture.schema);
            EXPECT_EQ(RoundTrip(first, fixture.schema), first);
            // Converting to the file's own line end changes nothing exactly when no other kind has
            // crept in.
            EXPECT_EQ(WithLineEnds(first, lineEnd), first) << "line ends mixed";
            if (fixture.asWritten) EXPECT_EQ(first, text);
        }
    }
}

TEST(MarkupFileLayout, TextInsideMixedContentIsWrittenAsItWasRead) {
    // The passages below are spelled with LF, so the fixture is brought to LF whatever it was
    // stored with.
    const std::string text = WithLineEnds(ReadFixture("Guide.topics"), "\n");
    const std::string written = RoundTrip(text, &TheHelpSourceDTD());
    // Together the passages cover a comment, inline elements between text, code with its
    // indentation, escaped angle brackets, a CDATA section, kept blanks and a numeric reference
    // that must not turn into its character.
    for (const char* passage :
         {"<!-- The guide's topics, kept in order by hand. -->",
          "<P>Welcome to the <B>demo</B> &amp; its <I>tools</I>, see <See Class=\"TDemo\"/>.</P>\n<Code>\n"
          "  Demo := TDemo.Create;\n  try\n    Demo.Run;\n  finally\n    Demo.Free;\n  end;\n</Code>\n<UL>",
          "<TD>the &lt;first&gt; one</TD>", "<CodeBlock Lang=\"pas\"><![CDATA[if A < B then\n  Exit;]]></CodeBlock>",
          "<Pre>  keep   these\n    blanks  </Pre>", "<Body>Text<Br/>next line &#169; 2024<Note>A note.</Note>"})
        EXPECT_NE(written.find(passage), std::string::npos) << passage;
}

TEST(MarkupFileLayout, WithoutAPrologInTheFileTheDocumentWritesItsOwn) {
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(&TheHelpSourceDTD()));
    document->GetContainer()->AddSubItem(TE(TheHelpSourceDTD(), "QSHelpSource", {}));
    document->SetWriteXMLDeclaration(true);
    // The prolog fields stay empty, as for a file that had none, so the declaration and the
    // document type in the result can only come from the document.
    TMarkupFileLayout layout;
    layout.lineBreak = "\n";
    layout.finalLineBreak = true;
    EXPECT_EQ(WriteDocumentForFile(*document, layout),
              "<?xml version=\"1.0\"?>\n<!DOCTYPE QSHelpSource>\n<QSHelpSource>\n</QSHelpSource>\n");
}

}  // namespace
