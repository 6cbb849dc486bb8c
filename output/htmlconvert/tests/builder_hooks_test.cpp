// The hooks of the HTML builders that other converters override: the topic
// elements, the non-scrolling region, the start and end of the output, the
// default page head in two parts and a builder over another schema.

#include <gtest/gtest.h>

#include <string>

#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/tests/tree_builder.h"
#include "output/htmlconvert/tests/html_test_support.h"

namespace vessaro {
namespace {

using testing_support::HTMLConversionFixture;

// Writes a marker for every hook instead of the pages of an output.
class MarkingBuilder : public TqsPlainHTMLBuilder {
public:
    using TqsPlainHTMLBuilder::TqsPlainHTMLBuilder;

    // Each hook writes its marker through Write, into the same text as the converted content, so a
    // single string comparison shows which hooks ran and in what order.
    void StartOfOutput() override { Write("<start>"); }
    void EndOfOutput() override { Write("<end>"); }
    // The override takes the place of the default handling, so it has to call ProcessSubItems
    // itself. Without that call the topic's text and the region nested in it would be missing from
    // the result.
    void ProcessTopic(TSGML_element* element, const std::string& title) override {
        Write("[Topic " + title + "]");
        ProcessSubItems(element);
    }
    // The title is null for a TopicEx without a Title element, hence the "Untitled" fallback. Just
    // the Body is walked, so the title's text is not written a second time as content.
    void ProcessTopicEx(TSGML_element* element, TSGML_element* title) override {
        Write("[TopicEx " + (title ? title->GetSubElementXMLText() : std::string("Untitled")) + "]");
        if (TSGML_element* body = element->FindSubElement("Body", 1)) ProcessSubItems(body);
    }
    void ProcessTopicBook(TSGML_element* element) override {
        Write("[Book " + element->GetAttributeValue("Title") + "]");
        ProcessSubItems(element);
    }
    void ProcessNonScrollingRegion(TSGML_element* element) override {
        Write("<hr>");
        ProcessSubItems(element);
        Write("<hr>");
    }
};

class BuilderHooks : public HTMLConversionFixture {
protected:
    // Processes the parsed tree directly, with no topic structure or output directory. The tree is
    // kept in the member document so that a test can still look at it after the run.
    std::string Run(TqsSGMLProcessorWithXMLWriter& builder, const std::string& text, TSGML_DTD& schema) {
        document = LoadDocumentFromString(text, &schema);
        builder.ProcessDocument(document->GetRootElement(), nullptr);
        return builder.GetWriter()->GetText();
    }
    IntfPtr<IqsQ4RMLDocument> document;
};

TEST_F(BuilderHooks, TopicElementsAndTheRegionGoThroughTheOverriddenHooks) {
    MarkingBuilder builder(styles);
    const std::string text = Run(builder,
                                 "<QSHelpSource><TopicBook Title=\"B\"><Topic Title=\"T\">a<NSR>n</NSR></Topic>"
                                 "</TopicBook><TopicEx><Title>X y</Title><Body>b</Body></TopicEx>"
                                 "<TopicEx><Body>c</Body></TopicEx></QSHelpSource>",
                                 TheHelpSourceDTD());
    // The markers nest as the elements do: the book's comes before its topic's, and the region's
    // two rules enclose "n". The second TopicEx has no Title and shows the fallback.
    EXPECT_EQ(text, "<start>[Book B][Topic T]a<hr>n<hr>[TopicEx X y]b[TopicEx Untitled]c<end>");
    // Neither the hooks nor the automatic ids of topic files changed the tree.
    EXPECT_EQ(document->GetRootElement()->FindSubElement("Topic", 2)->GetAttributeValue("ID"), "");
}

TEST_F(BuilderHooks, ABookOfTheOutputStillWritesThePagesOfItsTopics) {
    const std::string file =
        Topics("t.topics", "<TopicBook Title=\"B\"><Topic ID=\"T\" Title=\"t\">a</Topic></TopicBook>");
    Convert(false, {file});
    // The book leaves no trace on the page: "a" stands directly between the header and footer
    // markers.
    EXPECT_EQ(Page("T.htm"), "[H:t:H]a[F]");
}

TEST(BuilderPageHead, TheTwoPartsFrameTheTitle) {
    const std::string head = TqsBaseHTMLBuilder::DefaultPageHeader();
    const std::string end = TqsBaseHTMLBuilder::DefaultPageHeaderEnd();
    // "<TITLE>" has seven characters, so this compares the very end of the first part: a title
    // written next lands inside the element.
    EXPECT_EQ(head.substr(head.size() - 7), "<TITLE>");
    // A search with rfind from position 0 can match only there, so this is a test for how the
    // second part starts.
    EXPECT_EQ(end.rfind("</TITLE>", 0), 0u);
    EXPECT_NE(end.find("<BODY"), std::string::npos);
    // The body is opened but not closed here, because the page's content follows this part.
    EXPECT_EQ(end.find("</BODY>"), std::string::npos);
}

// A converter of another document type: its own root handler, and the
// help-source handlers for the markup inside.
class OtherTypeBuilder : public TqsBaseHTMLBuilder {
public:
    OtherTypeBuilder(const std::string& styles, TSGML_DTD* schema) : TqsBaseHTMLBuilder(styles, false, schema) {}
    void RegisterElementProcessors() override {
        // The base handlers are registered first. They supply the one for Tab, which the test's
        // schema declares but this class does not handle.
        TqsBaseHTMLBuilder::RegisterElementProcessors();
        // The handler is keyed by the schema's name because the test declares the root element
        // under that same name.
        RegisterElementProcessor(GetSchema()->Name, [this](TSGML_element* e) {
            Write("<h1>" + e->GetAttributeValue("Name") + "</h1>");
            ProcessSubItems(e);
        });
    }
};

TEST_F(BuilderHooks, ABuilderOverAnotherSchemaReadsItsDocuments) {
    // Declared before the builder, which keeps a pointer to it, so the schema is destroyed after
    // the builder.
    TSGML_DTD schema(testing_support::UniqueSchemaName("Notes"));
    TSGML_DTD_Element* root = schema.AddFormattedElementType(schema.Name, 1, kContentMixed, 0, 0, 0, 0);
    root->AddAttributeDef("Name", true, kAttributeImplied, "");
    root->SetAllowedSubElementsPlusCommon({"Tab"});
    schema.AddFormattedElementType("Tab", 0, kContentEmpty, 0, 0, 0, 0);
    // Prepared once both element types and the root's allowed content are in place, and before a
    // builder or a document uses the schema.
    schema.Prepare();
    OtherTypeBuilder builder(styles, &schema);
    EXPECT_EQ(builder.GetSchema(), &schema);
    EXPECT_EQ(Run(builder, "<" + schema.Name + " Name=\"n\">a <Tab/>b</" + schema.Name + ">", schema),
              "<h1>n</h1>a &nbsp;&nbsp;&nbsp;b");
}

}  // namespace
}  // namespace vessaro
