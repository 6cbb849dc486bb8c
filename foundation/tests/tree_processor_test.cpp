/*
 * Tests the processors that walk a document tree and hand each element to a handler found by its
 * name, the handler table they use, the variant that writes XML, and file conversion on top of it.
 * Small subclasses and a logger append their calls to a trace string, so one comparison checks
 * both the calls and their order. Trees come from the fixture's schema, or from outside it where
 * the lookup by name is the subject. The conversion tests replace the global document parsers with
 * one that returns a tree built in code, and put the old ones back afterwards.
 */
#include "foundation/markup/tree_processor.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/xml_writer.h"
#include "foundation/markup/xml_writer_processor.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Each call gives the schema a new name, so two schemas with the same element types can exist side
// by side in one test.
std::unique_ptr<TSGML_DTD> MakeSchema(const std::string& stem) {
    auto schema = std::make_unique<TSGML_DTD>(UniqueSchemaName(stem));
    schema->AddElementType("Doc", 1, kContentMixed);
    // Documents' root elements bear the schema's name.
    schema->AddElementType(schema->Name, 1, kContentMixed);
    // The block setting lets the conversion test see that normalisation took place: "  t \r\n "
    // must come out as "t".
    schema->AddElementType("Topic", 1, kContentMixed)->SetWhitespaceBlock();
    // Br is the one type with empty content, which the writer closes within a single tag; an empty
    // Topic gets a start and an end tag.
    schema->AddElementType("Br", 0, kContentEmpty);
    schema->AddElementType("Skip", 1, kContentMixed);
    schema->AddElementType("Sub", 1, kContentMixed)->AddAttributeDef("a", true, kAttributeImplied, "");
    schema->Prepare();
    return schema;
}

template <class Node, class... Args>
std::unique_ptr<TSGML_Item> N(Args&&... args) {
    return std::make_unique<Node>(std::forward<Args>(args)...);
}

// A dynamic_cast of null yields null, so the cast may come before the null check. Nodes that are
// not elements give "node", and a missing sibling gives "nil".
std::string NameOf(const TSGML_Item* node) {
    const auto* element = dynamic_cast<const TSGML_element*>(node);
    return node ? (element ? element->GetName() : "node") : "nil";
}

// Writes every call it gets into trace.
class TTracingProcessor : public TqsSGMLProcessor {
public:
    using TqsSGMLProcessor::TqsSGMLProcessor;

    // Called on the first run only, so extraHandlers must be filled before it. "skip" is in lower
    // case on purpose of the lookup: it has to match the type Skip whatever the case.
    void RegisterElementProcessors() override {
        trace += "register;";
        RegisterElementProcessor("Topic", &TTracingProcessor::EP_Topic);
        RegisterElementProcessor("skip", &TTracingProcessor::IgnoreElement);
        for (const auto& [name, handler] : extraHandlers) RegisterElementProcessor(name, handler);
    }
    void AfterRegisterProcessors() override { trace += "afterRegister;"; }
    void BeforeProcessing() override { trace += "beforeProcessing;"; }
    void BeforeDocument(TSGML_DTD* schema) override {
        trace += "beforeDocument;";
        // No expected trace holds this text, so a wrong schema fails the trace comparisons.
        if (schema != GetSchema()) trace += "(other schema)";
        // Thrown after the trace entry, so the test can see that the call was reached.
        if (failInBeforeDocument) throw Exception("failed");
    }
    void AfterProcessing() override { trace += "afterProcessing;"; }
    void BeforeElement(TSGML_element* element) override { trace += "<" + element->GetName() + ">"; }
    void AfterElement(TSGML_element* element) override { trace += "</" + element->GetName() + ">"; }
    void ProcessText(TSGML_Data* node) override { trace += "text(" + node->Text + ")"; }
    void ProcessPI(TSGML_PI* node) override { trace += "pi(" + node->Text + ")"; }
    void ProcessCDataSection(TSGML_CDataSection* node) override { trace += "cdata(" + node->Text + ")"; }
    void ProcessEntityReference(TSGML_EntityReference* node) override { trace += "entity(" + node->Text + ")"; }
    void ProcessCharacterReference(TSGML_CharacterReference* node) override {
        trace += "charref(" + node->Text + ")";
    }

    // Runs before BeforeElement, which is called from ProcessElementDefault. A handler that leaves
    // that call out, like the "extra" one below, gets neither the tags nor the children into the
    // trace.
    void EP_Topic(TSGML_element* element) {
        trace += "EP_Topic(next " + NameOf(GetNextSibling()) + ")";
        // The error does not stop the walk; it shows in the message list and makes ProcessDocument
        // return false.
        if (reportError)
            GetMessages()->Add(IntfPtr<IqsProcessingMessage>(TqsProcessingMessage::CreateError("bad topic", 0, 0)));
        ProcessElementDefault(element);
    }

    std::string trace;
    bool reportError = false;
    bool failInBeforeDocument = false;
    std::vector<std::pair<std::string, ElementHandler>> extraHandlers;
};

class TreeProcessor : public ::testing::Test {
protected:
    std::unique_ptr<TSGML_DTD> schema = MakeSchema("ProcessorTest");
    // Members are initialised in the order of their declaration, so schema has to stay above the
    // reference that is bound to its object.
    const TSGML_DTD& s = *schema;
};

TEST_F(TreeProcessor, DispatchesElementsToTheirHandlersAndOtherNodesByKind) {
    auto root = TE(s, "Doc", {},
                   TE(s, "Topic", {}, T("t"), N<TSGML_Comment>("c"), N<TSGML_PI>("target", "data"),
                      N<TSGML_CDataSection>("cd"), N<TSGML_EntityReference>("e"),
                      N<TSGML_CharacterReference>("65"), TE(s, "Br", {})),
                   TE(s, "Skip", {}, T("hidden"), TE(s, "Topic", {})), TE(s, "Sub", {}));
    IntfPtr<TTracingProcessor> processor(new TTracingProcessor(schema.get()));

    EXPECT_TRUE(processor->ProcessDocument(root.get(), nullptr));
    // The comment leaves no entry, and the PI shows its target, not its data. Topic's next sibling
    // is Skip although that element is ignored, since the sibling is taken from the tree and not
    // from what gets processed.
    EXPECT_EQ(processor->trace,
              "register;afterRegister;beforeProcessing;beforeDocument;"
              "<Doc>EP_Topic(next Skip)<Topic>text(t)pi(target)cdata(cd)entity(e)charref(65)<Br></Topic>"
              "<Sub></Sub></Doc>afterProcessing;");
    // The sibling is known only during the walk and is null again after it.
    EXPECT_EQ(processor->GetNextSibling(), nullptr);
}

TEST_F(TreeProcessor, ASecondRunKeepsTheHandlersAndStartsWithClearedMessages) {
    auto root = TE(s, "Doc", {}, TE(s, "Topic", {}));
    IntfPtr<TTracingProcessor> processor(new TTracingProcessor(schema.get()));
    IntfPtr<IInterface> source(new TInterfacedObject);
    processor->reportError = true;
    EXPECT_FALSE(processor->ProcessDocument(root.get(), source));
    EXPECT_EQ(processor->GetSource(), source.get());
    EXPECT_EQ(processor->GetMessages()->Count(), 1);

    // Only the trace is cleared by hand; the messages of the first run must be gone through
    // ProcessDocument itself.
    processor->reportError = false;
    processor->trace.clear();
    EXPECT_TRUE(processor->ProcessDocument(root.get(), nullptr));
    EXPECT_EQ(processor->GetMessages()->Count(), 0);
    EXPECT_EQ(processor->trace,
              "beforeProcessing;beforeDocument;<Doc>EP_Topic(next nil)<Topic></Topic></Doc>afterProcessing;");
}

TEST_F(TreeProcessor, AnExceptionInTheRunStillEndsItWithAfterProcessing) {
    auto root = TE(s, "Doc", {});
    IntfPtr<TTracingProcessor> processor(new TTracingProcessor(schema.get()));
    processor->failInBeforeDocument = true;
    EXPECT_THROW(processor->ProcessDocument(root.get(), nullptr), Exception);
    // No element was reached, yet afterProcessing closes the trace, so clean-up placed there also
    // runs after a failure.
    EXPECT_EQ(processor->trace, "register;afterRegister;beforeProcessing;beforeDocument;afterProcessing;");
    // failInBeforeDocument is still set, but the assertion comes instead of "failed": a null root
    // is refused before BeforeDocument can throw.
    EXPECT_THROW(processor->ProcessDocument(nullptr, nullptr), EAssertionFailed);
}

TEST_F(TreeProcessor, NamesOutsideTheSchemaAreServedByTheNameListAlone) {
    std::unique_ptr<TSGML_DTD> other = MakeSchema("OtherProcessorTest");
    IntfPtr<TTracingProcessor> processor(new TTracingProcessor(schema.get()));
    processor->extraHandlers.push_back({"Extra", [&](TSGML_element* e) { processor->trace += "extra:" + e->GetName(); }});
    // The first two elements have no type and the third has one from another schema. All three
    // find their handlers by name, "extra" through the entry registered as "Extra".
    auto root = TE(s, "Doc", {}, E("extra", {}), E("Topic", {}), TE(*other, "Topic", {}));
    TRecordingLogger logger;
    LoggerScope scope(logger);

    processor->ProcessDocument(root.get(), nullptr);

    EXPECT_EQ(processor->trace,
              "register;afterRegister;beforeProcessing;beforeDocument;"
              "<Doc>extra:extraEP_Topic(next Topic)<Topic></Topic>EP_Topic(next nil)<Topic></Topic></Doc>"
              "afterProcessing;");
    // Only the typed element, of another schema, had to be found by its name.
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].kind, LogEntryKind::Bug);
    EXPECT_EQ(logger.entries[0].text, "Found ElementProcessor using Slow method, not using fast method.");
    EXPECT_EQ(logger.entries[0].context, "TqsElementProcessors.GetProcessorFor");
}

TEST_F(TreeProcessor, TheHandlerTableGuardsItsUse) {
    IntfPtr<TqsElementProcessors> table(new TqsElementProcessors);
    auto topic = TE(s, "Topic", {});
    // A lookup needs a schema first, and an empty handler is refused when it is added, not when it
    // would be called.
    EXPECT_THROW(table->GetProcessorFor(topic.get()), EAssertionFailed);
    table->SetSchema(schema.get());
    EXPECT_THROW(table->AddProcessor("Topic", nullptr), EAssertionFailed);

    std::string called;
    table->AddProcessor("Topic", [&](TSGML_element*) { called += "first;"; });
    // Names differing only in case share one entry, and the handler added last wins.
    table->AddProcessor("TOPIC", [&](TSGML_element*) { called += "second;"; });
    table->Sort();
    (*table->GetProcessorFor(topic.get()))(topic.get());
    EXPECT_EQ(called, "second;");

    // Setting a schema empties the table, even when it is the same schema; the lookup then returns
    // null rather than asserting.
    table->SetSchema(schema.get());
    EXPECT_EQ(table->GetProcessorFor(topic.get()), nullptr);
}

// Copies the tree, except that Skip elements become "[skipped]".
class TCopyingProcessor : public TqsSGMLProcessorWithXMLWriter {
public:
    using TqsSGMLProcessorWithXMLWriter::TqsSGMLProcessorWithXMLWriter;
    void RegisterElementProcessors() override { RegisterElementProcessor("Skip", &TCopyingProcessor::EP_Skip); }
    // The file names are read during the run because ConvertFile clears them when it ends.
    void BeforeDocument(TSGML_DTD*) override { seenSource = SourceFileName() + " " + TargetFileName(); }
    // Without a call to ProcessElementDefault neither the tags of Skip nor its text "gone" are
    // written.
    void EP_Skip(TSGML_element*) { Write("[skipped]"); }
    std::string seenSource;
};

TEST_F(TreeProcessor, TheWriterProcessorCopiesWhatNoHandlerChanges) {
    auto root = TE(s, "Doc", {},
                   TE(s, "Sub", {{"a", "x &amp; y"}}, T("t "), N<TSGML_EntityReference>("amp"),
                      N<TSGML_CharacterReference>("x41"), N<TSGML_CDataSection>("<c>"), N<TSGML_Comment>("c"),
                      N<TSGML_PI>("t", "d")),
                   TE(s, "Br", {}), TE(s, "Topic", {}), TE(s, "Skip", {}, T("gone")));
    IntfPtr<TCopyingProcessor> processor(new TCopyingProcessor(schema.get()));
    // The attribute value is written as it is stored, so its entity is not escaped a second time.
    // The comment and the PI do not reach the output.
    const std::string expected =
        "<Doc><Sub a=\"x &amp; y\">t &amp;&#x41;<![CDATA[<c>]]></Sub><Br/><Topic></Topic>[skipped]</Doc>";

    EXPECT_TRUE(processor->ProcessDocument(root.get(), nullptr));
    EXPECT_EQ(processor->GetWriter()->GetText(), expected);
    // The next run starts on a reset writer.
    processor->ProcessDocument(root.get(), nullptr);
    EXPECT_EQ(processor->GetWriter()->GetText(), expected);
}

TEST_F(TreeProcessor, TheWriterProcessorTakesOnlyXMLWriters) {
    IntfPtr<TCopyingProcessor> processor(new TCopyingProcessor(schema.get()));
    try {
        processor->SetWriter(IntfPtr<IqsWriter>(new TqsWriterWithIndentHandlingImp));
        // Unlike FAIL, ADD_FAILURE does not leave the test, so the checks below still run.
        ADD_FAILURE() << "no exception";
    } catch (const E_OrvikdataOleError& e) {
        EXPECT_EQ(e.ResultCode(), E_NOINTERFACE);
    }
    // Null is accepted here and removes the writer; it is the next run that asserts.
    processor->SetWriter(nullptr);
    EXPECT_FALSE(processor->GetWriter());
    auto root = TE(s, "Doc", {}, T("x"));
    EXPECT_THROW(processor->ProcessDocument(root.get(), nullptr), EAssertionFailed);

    // The writer is passed as a plain IqsWriter and accepted for what the object supports. The
    // processor writes into this same object, so its text can be read through plain.
    IntfPtr<IqsWriter> plain(new TqsBaseXMLWriter(false, false));
    processor->SetWriter(plain);
    processor->ProcessDocument(root.get(), nullptr);
    EXPECT_EQ(plain->GetText(), "<Doc>x</Doc>");
}

// Records the log calls of a file conversion.
class TTaskLogger : public TqsLogger {
public:
    // The level goes into the trace as a number; the other two integers are left out.
    void BeginTaskEx(const std::string& name, int, LogLevel level, int) override {
        trace += "begin " + std::to_string(level) + " " + name + ";";
    }
    void TaskSucceeded() override { trace += "succeeded;"; }
    TqsLogEntry_Task* EndTask() override {
        trace += "end;";
        return nullptr;
    }
    void LogHint(const std::string& text) override { trace += "hint " + text + ";"; }
    std::string trace;
};

class ConvertFile : public TreeProcessor {
protected:
    // GoogleTest calls this after a failed assertion too, so the parser, which captures this, does
    // not stay installed beyond the fixture's life.
    void TearDown() override {
        if (savedParsers) SetDocumentParsers(std::move(*savedParsers));
    }

    // "Parses" every file into the given tree.
    void InstallParser(std::function<std::unique_ptr<TSGML_element>()> makeRoot) {
        const auto parse = [this, makeRoot](const std::string& fileName, TSGML_DTD* parsedWith) {
            // Noted before the checks, so that an attempt which yields no document is recorded as
            // well.
            parsed += fileName + ";";
            IntfPtr<IqsQ4RMLDocument> document;
            // A null document stands for a failed load, so a conversion succeeds only if it parses
            // with the processor's own schema.
            if (parsedWith != schema.get()) return document;
            std::unique_ptr<TSGML_element> root = makeRoot();
            if (!root) return document;
            document = IntfPtr<IqsQ4RMLDocument>(new TSGML_Document(schema.get()));
            document->GetContainer()->AddSubItem(std::move(root));
            return document;
        };
        DocumentParsers replaced = SetDocumentParsers({parse, nullptr});
        // The first ones replaced are put back when the test ends.
        if (!savedParsers) savedParsers = std::move(replaced);
    }

    TTaskLogger logger;
    // Declared after logger, so the scope ends while the logger still exists.
    LoggerScope scope{logger};
    std::string parsed;
    std::optional<DocumentParsers> savedParsers;
};

TEST_F(ConvertFile, ConvertsTheNormalisedTreeInsideALogTask) {
    InstallParser([this] { return TE(s, s.Name, {}, TE(s, "Topic", {}, T("  t \r\n "))); });
    IntfPtr<TCopyingProcessor> processor(new TCopyingProcessor(schema.get()));

    EXPECT_TRUE(processor->ConvertFile("a.topics", "a.rtf"));

    EXPECT_EQ(parsed, "a.topics;");
    EXPECT_EQ(processor->GetWriter()->GetText(), "<" + s.Name + "><Topic>t</Topic></" + s.Name + ">");
    EXPECT_EQ(processor->seenSource, "a.topics a.rtf");
    // Both names are empty again after the run, though seenSource shows that they were set during
    // it.
    EXPECT_EQ(processor->SourceFileName(), "");
    EXPECT_EQ(processor->TargetFileName(), "");
    EXPECT_EQ(logger.trace, "begin 1 Converting file: a.topics into file: a.rtf.;succeeded;end;");
}

TEST_F(ConvertFile, AFailedLoadEndsTheTaskUnsucceeded) {
    InstallParser([] { return nullptr; });
    IntfPtr<TCopyingProcessor> processor(new TCopyingProcessor(schema.get()));

    EXPECT_THROW(processor->ConvertFile("broken.topics", ""), EAbort);

    // The task is ended without "succeeded", and with an empty target name the title leaves out
    // the "into file" part.
    EXPECT_EQ(logger.trace, "begin 1 Converting file: broken.topics.;end;");
    EXPECT_EQ(processor->SourceFileName(), "");
}

class TUpToDateProcessor : public TCopyingProcessor {
public:
    using TCopyingProcessor::TCopyingProcessor;
    bool NeedsConversion(const std::string&, const std::string&) override { return false; }
};

TEST_F(ConvertFile, WithoutANeedToConvertOnlyAHintIsLogged) {
    // The parser is installed only to show that it is not called: parsed must stay empty.
    InstallParser([this] { return TE(s, s.Name, {}); });
    IntfPtr<TUpToDateProcessor> processor(new TUpToDateProcessor(schema.get()));

    // True means that nothing failed, not that a file was converted.
    EXPECT_TRUE(processor->ConvertFile("a.topics", "a.rtf"));
    EXPECT_TRUE(processor->ConvertFile("b.topics", ""));

    EXPECT_EQ(logger.trace, "hint No need to convert file: a.topics into file: a.rtf.;"
                            "hint No need to convert file: b.topics.;");
    EXPECT_EQ(parsed, "");
}

}  // namespace
