// Deeply nested documents: the parser's nesting limit, the walks over a tree
// at that limit, and freeing trees of any depth without recursion.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/simple_queries.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/markup/markup_retry_controller.h"
#include "foundation/markup/xml_writer.h"
#include "foundation/markup/xml_writer_processor.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Sections nest in sections; a paragraph of text, whose edge whitespace
// normalisation removes, ends the chain.
TSGML_DTD& NestingSchema() {
    // Built once on first use and kept for the whole run, since the documents parsed with it refer
    // to it. Prepare comes last, after the element types and attributes are in place.
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("Nesting");
        s->AddElementType("Nesting", 1, kContentElementChoice)->SetAllowedSubElementsEx({"S"}, false);
        TSGML_DTD_Element* section = s->AddElementType("S", 1, kContentElementChoice);
        section->SetAllowedSubElementsEx({"S", "P"}, false);
        section->AddAttributeDef("Id", true, kAttributeImplied, "");
        s->AddElementType("P", 0, kContentMixed)->EdgeWhitespaceMode = 2;
        s->Prepare();
        return s;
    }();
    return *schema;
}

// The root, sections down to level levels - 1 and a paragraph at level levels.
std::string NestedDocument(int levels) {
    // Both loops run levels - 2 times, as the root and the paragraph take a level each: 4 levels
    // give Nesting, S, S, P. The least sensible value is 2, a root holding only the paragraph. No
    // line breaks are written, so an offset in the text is also its column.
    std::string text = "<Nesting>";
    for (int level = 2; level < levels; ++level) text += "<S>";
    text += "<P> x </P>";
    for (int level = 2; level < levels; ++level) text += "</S>";
    return text + "</Nesting>";
}

// Where the name of the element at level kMaxElementNesting + 1 starts.
const std::int32_t kCrossingNameOffset = 9 + 3 * (kMaxElementNesting - 1) + 1;

IntfPtr<IqsSourceInfo> MemorySource(const std::string& text) {
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("text", false, "Nesting", true));
    // Only the address is stored, so the text must stay alive and unchanged until the parse is
    // over.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    return source;
}

// Renders each message as kind@offset+length and its text, so a whole list can be compared at
// once. A null list gives the same empty result as a list without messages.
std::vector<std::string> Messages(IqsProcessingMessages* messages) {
    std::vector<std::string> texts;
    for (int i = 0; messages && i < messages->Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        texts.push_back(std::to_string(m->GetKind()) + "@" + std::to_string(m->GetOffset()) + "+" +
                        std::to_string(m->GetLength()) + " " + m->GetText());
    }
    return texts;
}

std::string LimitMessage(const std::string& name) {
    // The number is written out, so it has to change along with kMaxElementNesting.
    return "Element: <" + name + "> nested more than 1000 levels deep";
}

// The number of levels below and including the element, following the
// first child element of each.
int Levels(const TSGML_element& element) {
    int levels = 0;
    // A loop and not a recursion, so the measuring itself needs no stack depth. The count goes up
    // after the body, so an element without child elements still counts as one level.
    for (const TSGML_element* e = &element; e; ++levels) {
        const TSGML_element* next = nullptr;
        // The cast gives null for data items such as the paragraph's text, which are passed over.
        for (int i = 0; i < e->GetSubItemCount() && !next; ++i) next = dynamic_cast<TSGML_element*>(e->GetSubItem(i));
        e = next;
    }
    return levels;
}

IntfPtr<IqsQ4RMLDocument> Parse(const std::string& text, IntfPtr<IqsProcessingMessages>* messages = nullptr) {
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    IntfPtr<IqsQ4RMLDocument> document = parser->ParseMemory(
        MemorySource(text), static_cast<std::int32_t>(text.size()), false, &NestingSchema(), nullptr);
    // The parser goes away on return, so its messages are handed out here for callers that want
    // them.
    if (messages) *messages = parser->GetProcessingMessages();
    return document;
}

TEST(DeepDocuments, NestingBeyondTheLimitStopsTheParseAtTheElementThatCrossesIt) {
    // One level too many makes the paragraph the offender; at 100000 it is a section. Both names
    // start at the same offset and are one character long, so only the name in the message
    // differs. With a limit of 1000 that offset is 9 + 3 * 999 + 1 = 3007. A single message is
    // expected, as the parse stops there instead of complaining about every deeper level.
    const struct {
        int levels;
        std::vector<std::string> messages;
    } cases[] = {
        {kMaxElementNesting, {}},
        {kMaxElementNesting + 1, {"3@" + std::to_string(kCrossingNameOffset) + "+1 " + LimitMessage("P")}},
        {100000, {"3@" + std::to_string(kCrossingNameOffset) + "+1 " + LimitMessage("S")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        IntfPtr<IqsProcessingMessages> messages;
        const IntfPtr<IqsQ4RMLDocument> document = Parse(NestedDocument(c.levels), &messages);
        EXPECT_EQ(Messages(messages.get()), c.messages);
        // A document comes back exactly when there are no messages; a parse stopped by the limit
        // gives none, not a truncated one.
        EXPECT_EQ(document != nullptr, c.messages.empty());
        if (document) {
            EXPECT_EQ(Levels(*document->GetRootElement()), c.levels);
        }
    }
}

// A fragment is nested below the level of the element it is parsed into.
TEST(DeepDocuments, AFragmentCountsFromTheLevelOfItsTarget) {
    // One value on each side of the limit: with 1000 levels, 998 sections below the level 2 target
    // just fit, and 999 do not.
    for (const int sections : {kMaxElementNesting - 2, kMaxElementNesting - 1}) {
        SCOPED_TRACE(sections);
        const std::unique_ptr<TSGML_element> root = TE(NestingSchema(), "Nesting", {}, TE(NestingSchema(), "S", {}));
        auto* target = static_cast<TSGML_element*>(root->GetSubItem(0));
        std::string fragment;
        // The sections are never closed, and a fragment within the limit still counts as clean.
        for (int i = 0; i < sections; ++i) fragment += "<S>";
        const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
        const bool clean = parser->ParseIntoElement(MemorySource(fragment), 0,
                                                    static_cast<std::int32_t>(fragment.size()), target, nullptr);
        // The target is level 2, so its sections reach level sections + 2.
        EXPECT_EQ(clean, sections + 2 <= kMaxElementNesting);
        // Unlike a document parse, a failed fragment parse leaves in the target what was read so
        // far, which fills the tree exactly up to the limit.
        EXPECT_EQ(Levels(*root), clean ? sections + 2 : kMaxElementNesting);
    }
}

// The installed parsers are shared by the whole process, so each test puts back what it found.
class DeepFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting an empty pair returns the previous parsers and clears them, so the registration
        // that follows starts from nothing.
        savedParsers = SetDocumentParsers({});
        RegisterMarkupParser();
    }
    void TearDown() override { SetDocumentParsers(std::move(savedParsers)); }
    ScratchDirectory scratch;
    DocumentParsers savedParsers;
};

// Every reader of the system loads its files through the installed parser.
TEST_F(DeepFiles, LoadingADeepFileRaisesTheLimitWithItsPosition) {
    const std::string file = scratch.Write("deep.xml", NestedDocument(100000));
    try {
        LoadDocumentFromFile(file, &NestingSchema());
        ADD_FAILURE() << "no exception";
    } catch (const EQSParsingError& e) {
        // Line and column count from zero. The document is one long line, so the column equals the
        // offset.
        EXPECT_EQ(e.Message(), "Parsing error (no errorviewer active): \r\nAt line: 0 column: " +
                                   std::to_string(kCrossingNameOffset) + "\r\n\r\n'" + LimitMessage("S") + "'");
    }
}

TEST(DeepDocuments, TheCorrectedTextOfTheErrorViewerMeetsTheLimitToo) {
    const IntfPtr<IqsSaveAndRetryController> controller(new TqsSGMLSaveAndRetryController(
        "deep.xml", false, IntfPtr<IqsQ4RMLParser>(new TqsQ4RMLParser), &NestingSchema()));
    IntfPtr<IInterface> document;
    IntfPtr<IqsProcessingMessages> messages;
    int reserved = 0;
    // The retry does not throw on a parse failure: it leaves the document null and passes the
    // reason back in the messages.
    controller->Retry(nullptr, NestedDocument(100000), document, reserved, messages);
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(Messages(messages.get()),
              (std::vector<std::string>{"3@" + std::to_string(kCrossingNameOffset) + "+1 " + LimitMessage("S")}));
}

// Counts the elements it passes through.
class TElementCounter : public TqsSGMLProcessorWithXMLWriter {
public:
    using TqsSGMLProcessorWithXMLWriter::TqsSGMLProcessorWithXMLWriter;
    void BeforeElement(TSGML_element* element) override {
        ++elements;
        // The inherited step must still run, as the test also reads back what the processor's
        // writer wrote.
        TqsSGMLProcessorWithXMLWriter::BeforeElement(element);
    }
    int elements = 0;
};

// The walks recurse once per level; at the limit none may exhaust the stack,
// also with the sanitizers' larger frames.
TEST(DeepDocuments, ATreeAtTheLimitIsWrittenWalkedAndFreed) {
    const int levels = kMaxElementNesting;
    // The root and the paragraph are the two levels that are not sections.
    const int sections = levels - 2;
    const std::string text = NestedDocument(levels);
    IntfPtr<IqsQ4RMLDocument> document = Parse(text);
    ASSERT_NE(document, nullptr);
    TSGML_element* root = document->GetRootElement();

    // Three separate ways to write the tree: directly, through a visitor and through a processor.
    // Each result is parsed again below and must show all its levels, so neither a cut-off nor an
    // extra level goes unnoticed.
    TqsManualXMLWriter manual;
    document->WriteTo(manual);
    const IntfPtr<TqsXMLWriter> laidOut(new TqsXMLWriter(false, false));
    document->Accept(*laidOut);
    const IntfPtr<TElementCounter> processor(new TElementCounter(&NestingSchema()));
    EXPECT_TRUE(processor->ProcessDocument(root, nullptr));
    EXPECT_EQ(processor->elements, levels);
    for (const std::string& written : {manual.GetText(), laidOut->GetText(), processor->GetWriter()->GetText()}) {
        const IntfPtr<IqsQ4RMLDocument> again = Parse(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Levels(*again->GetRootElement()), levels);
    }
    // The blanks around x are still there, since nothing has been normalised yet.
    EXPECT_NE(root->GetSubElementXMLText().find("<P> x </P>"), std::string::npos);

    const TSGML_element* paragraph = root->FindSubElement("P", levels);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(root->FindSubElementByType(NestingSchema().MustFindElement("P"), levels), paragraph);
    EXPECT_EQ(root->QueryText("*P."), " x ");
    EXPECT_FALSE(root->HasTOCElements());
    TStringList list;
    // No section carries an Id, yet the call returns the number of sections visited.
    EXPECT_EQ(root->ListAttributeValueOfSubElementsToStrings("S", "Id", list, 0), sections);
    TSGML_SimpleQuery query;
    EXPECT_EQ(query.Execute(root, "S", "", "", "", 0), sections);

    // Normalising comes after the other checks because it changes the text they expect, from " x "
    // to "x".
    document->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    EXPECT_EQ(paragraph->GetFirstTextData(), "x");
    // Released here to exercise freeing at the limit; root and paragraph point into the tree and
    // are dangling from now on.
    document.reset();
}

// Frees the node it ends when it goes.
class TFreedProbe : public TSGML_Data {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the tree holding the
    // probe.
    explicit TFreedProbe(int& freed) : TSGML_Data("probe"), freed_(freed) {}
    ~TFreedProbe() override { ++freed_; }

private:
    int& freed_;
};

// A chain of that many elements, each with a text, the probe at its end.
std::unique_ptr<TSGML_element> DeepChain(int levels, int& freed) {
    const IntfPtr<IXMLNamespaceElement> name = PlainNamespace()->FindOrAddElement("Level");
    auto top = std::make_unique<TSGML_element>(name);
    TSGML_element* current = top.get();
    // Starts at 1 because top is already the first level. The chain grows downwards from its end,
    // so building it takes no recursion either.
    for (int level = 1; level < levels; ++level) {
        auto child = std::make_unique<TSGML_element>(name);
        child->AddSubItem(T("text"));
        // The plain pointer is taken before the move, which leaves child empty.
        TSGML_element* next = child.get();
        current->AddSubItem(std::move(child));
        current = next;
    }
    current->AddSubItem(std::make_unique<TFreedProbe>(freed));
    return top;
}

// A tree built in code has no depth limit; freeing it must not recurse.
TEST(DeepDocuments, ATreeOfAnyDepthIsFreedWithoutRecursion) {
    int freed = 0;
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(&NestingSchema()));
    document->GetContainer()->AddSubItem(DeepChain(100000, freed));
    document.reset();
    // Exactly one count shows that the free reached the far end of the chain and did not delete
    // the probe twice.
    EXPECT_EQ(freed, 1);

    const std::unique_ptr<TSGML_element> parent = E("Parent", {}, T("before"));
    parent->AddSubItem(DeepChain(100000, freed));
    // Index 0 is the text and index 1 the chain. The counter carries on from the document's chain,
    // so it now reaches 2.
    parent->DeleteSubItem(1);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(parent->GetSubItemCount(), 1);
}

}  // namespace
