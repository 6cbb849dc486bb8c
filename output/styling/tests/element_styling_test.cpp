// Element styling: the sections of a style file render Note, Tip, Warning
// and Filename with their captions and converted content; a missing file or
// required section fails with its message, every time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/document_loading.h"
#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"
#include "foundation/host/ui_host.h"
#include "foundation/files/writer.h"
#include "output/styling/tests/help_source_text.h"
#include "output/parsingkit/simple_message_viewer.h"
#include "output/styling/element_styling.h"
#include "output/styling/element_styling_errors.h"
#include "output/styling/element_styling_preview.h"
#include "output/templato/template_parts.h"

namespace vessaro {
namespace {

using testing_support::ParseHelpSource;
using testing_support::ScratchDirectory;

// Holds the three required sections and leaves out Filename, which a test appends when it needs
// it. Each box puts something different around its caption, so a mix-up of sections would show in
// the output.
const std::string kStyles =
    "<Template Name=\"Note\"><div class=\"note\"><b>[%Note.Caption%]</b> [%Note.Content%]</div></Template>\n"
    "<Template Name=\"Tip\"><div>[%Tip.Caption%]: [%Tip.Content%]</div></Template>\n"
    "<Template Name=\"Warning\"><div>[%Warning.Caption%]! [%Warning.Content%]</div></Template>\n";

struct ElementStyling : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
    }
    // The host is a member of the fixture, so the global pointer to it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { SetUIHost(nullptr); }

    // Wraps the body in one topic and renders it with a new preview, so no template loaded by one
    // call reaches the next. If the source does not parse, the placeholder text makes the
    // comparison fail readably instead of passing a null root on.
    std::string Preview(const std::string& body, const std::string& styleFile) {
        auto root = ParseHelpSource("<QSHelpSource><Topic ID=\"T\">" + body + "</Topic></QSHelpSource>");
        if (!root) return "<no document>";
        TqsElementStylingPreview preview;
        return preview.Render(root.get(), styleFile);
    }
};

TEST_F(ElementStyling, BoxesRenderWithCaptionAndContentInPlace) {
    const std::string styles = scratch.Write("Styles.tpl", kStyles);
    // The parser resolves the references and the output escapes them again, so "&amp;" and "&lt;"
    // appear as they were written. B has no style and leaves only its text.
    EXPECT_EQ(Preview("<Note>a &amp; <B>b</B> &lt;c&gt;</Note><Tip>t</Tip><Warning>w</Warning>", styles),
                      "<div class=\"note\"><b>Note</b> a &amp; b &lt;c&gt;</div><div>Tip: t</div><div>Warning! w</div>");
}

// Content that renders another element of the same name (the schema keeps
// boxes apart, a builder may not): the outer element comes back after it.
TEST_F(ElementStyling, ANestedRenderingComesBackToTheOuterElement) {
    const std::string styles = scratch.Write("Styles.tpl", kStyles);
    auto root = ParseHelpSource("<QSHelpSource><Topic><Note>outer</Note><Note>inner</Note></Topic></QSHelpSource>");
    ASSERT_TRUE(root);
    TSGML_element* topic = root->FindSubElement("Topic", 1);
    auto* outer = static_cast<TSGML_element*>(topic->GetSubItem(0));
    auto* inner = static_cast<TSGML_element*>(topic->GetSubItem(1));
    // Writes an element's text and then renders a second Note while the first is still executing,
    // which is the nesting that RenderElement has to undo.
    struct TNestingBuilder : IqsElementStylingBuilder {
        TqsQ4RElementStylingEngine* engine = nullptr;
        TqsWriter* writer = nullptr;
        TSGML_element* nested = nullptr;
        void ProcessSubItems(TSGML_element* element) override {
            writer->WriteString(element->GetTextContent());
            // The exchange clears nested before the inner rendering begins. That rendering calls
            // this method again, finds null and stops; otherwise it would go on without end.
            if (TSGML_element* next = std::exchange(nested, nullptr)) engine->RenderElement("Note", next);
        }
    } builder;
    TqsQ4RElementStylingEngine engine;
    IntfPtr<TqsWriter> writer(new TqsWriter);
    builder.engine = &engine;
    builder.writer = writer.get();
    builder.nested = inner;
    engine.Prepare(&builder, writer.get(), styles);
    // The lower-case name also checks that names are matched ignoring case.
    EXPECT_TRUE(engine.RenderElement("note", outer));
    EXPECT_EQ(writer->GetText(),
              "<div class=\"note\"><b>Note</b> outer<div class=\"note\"><b>Note</b> inner</div></div>");
    // The inner call put the outer element back and the outer call put back the null from before,
    // so no pointer into the tree stays behind.
    EXPECT_EQ(static_cast<TqsTemplatoObject_ElementStyle*>(engine.FindObject("Note"))->Element(), nullptr);
}

TEST_F(ElementStyling, FilenameIsOptional) {
    const std::string without = scratch.Write("Without.tpl", kStyles);
    // Without a section the engine declines the element and the preview writes its content alone.
    // P is not a styled element, so its tag is missing from both results.
    EXPECT_EQ(Preview("<P>See <Filename>a.txt</Filename></P>", without), "See a.txt");
    const std::string with = scratch.Write(
        "With.tpl", kStyles + "<Template Name=\"Filename\"><code>[%Filename.Content%]</code></Template>");
    EXPECT_EQ(Preview("<P>See <Filename>a.txt</Filename></P>", with), "See <code>a.txt</code>");
}

TEST_F(ElementStyling, AMissingFileOrRequiredSectionFailsEveryTime) {
    const std::string missing = scratch.File("Missing.tpl");
    // Tip and Warning are present, so the load itself succeeds and only the search for Note can
    // fail.
    const std::string noNote = scratch.Write(
        "NoNote.tpl", "<Template Name=\"Tip\">t</Template><Template Name=\"Warning\">w</Template>");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {missing, "Couldn't find the template file: " + missing + " which is needed during the building process."},
        {noNote, "Couldn't find the template section named: \"Note\" in the template file: " + noNote +
                     ".\r\n\r\nThis template section is needed during the HTML building process.\r\n\r\n"
                     "Please check that this template section is present in the template file."},
    };
    for (const auto& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                Preview("<Note>n</Note>", c.file);
                // Reached only if no error was raised. It records the failure without ending the
                // test, so the remaining attempts and cases still run.
                ADD_FAILURE() << c.file << " attempt " << attempt;
            } catch (const EElementStylingError& e) {
                EXPECT_EQ(e.Message(), c.message);
            }
        }
    }
}

// Converts nothing, for tests that are concerned with the engine's own behaviour rather than with
// content.
class TNoBuilder : public IqsElementStylingBuilder {
public:
    void ProcessSubItems(TSGML_element*) override {}
};

TEST_F(ElementStyling, ContentWithoutAnElementNamesTheClass) {
    const std::string styles = scratch.Write("Styles.tpl", kStyles);
    TqsQ4RElementStylingEngine engine;
    TNoBuilder builder;
    IntfPtr<TqsWriter> writer(new TqsWriter);
    engine.Prepare(&builder, writer.get(), styles);
    try {
        // Executes the section directly, bypassing RenderElement, so the object holds no element
        // when Content is asked for. The message names the derived class because ClassName is
        // virtual.
        engine.FindTemplate("Tip")->Execute();
        ADD_FAILURE();
    } catch (const EElementStylingError& e) {
        EXPECT_EQ(e.Message(),
                  "Content attribute not set properly in template instance of class: "
                  "TqsTemplatoObject_ElementStyle_WithCaption\r\n\r\n"
                  "This is either an internal error, or an error in the template file.");
    }
    // The two names are refused for different reasons: Filename is known but has no section in
    // this file, while Caption belongs to no template object. Both calls return before the null
    // element is used.
    EXPECT_FALSE(engine.RenderElement("Filename", nullptr));
    EXPECT_FALSE(engine.RenderElement("Caption", nullptr));
    // The builder is checked before anything is bound, so the null does not replace the earlier
    // one.
    EXPECT_THROW(engine.Prepare(nullptr, writer.get(), styles), EAssertionFailed);
}

// A style file that breaks after a good load leaves no templates behind.
TEST_F(ElementStyling, ABrokenReloadLeavesNothingToRender) {
    const std::string styles = scratch.Write("Styles.tpl", kStyles);
    TqsQ4RElementStylingEngine engine;
    std::ostringstream printed;
    // Collects the viewer's messages in a string, where the test can look for the name that broke
    // the load.
    engine.SetMessageViewerRunner(std::make_shared<HeadlessSimpleMessageViewerRunner>(&printed));
    TNoBuilder builder;
    IntfPtr<TqsWriter> writer(new TqsWriter);
    engine.Prepare(&builder, writer.get(), styles);
    auto root = ParseHelpSource("<QSHelpSource><Topic><Note>n</Note></Topic></QSHelpSource>");
    ASSERT_TRUE(root);
    TSGML_element* note = root->FindSubElement("Note", 2);
    // Shows that the first load works, so the refusal at the end must come from the reload.
    EXPECT_TRUE(engine.RenderElement("Note", note));
    // Replaces the same file. The three required sections are still intact, but the added one asks
    // Note for a member that it does not register, and that fails the whole load.
    scratch.Write("Styles.tpl", kStyles + "<Template Name=\"Bad\">[%Note.Nothing%]</Template>");
    // The load's own error passes through Prepare, which forgets its section pointers before
    // throwing it on.
    EXPECT_THROW(engine.Prepare(&builder, writer.get(), styles), EAbort);
    EXPECT_NE(printed.str().find("Nothing"), std::string::npos) << printed.str();
    // The pointer used a moment ago is now null, so the call declines instead of executing a
    // dropped template.
    EXPECT_FALSE(engine.RenderElement("Note", note));
}

TEST_F(ElementStyling, TheShippedStylesRenderAllFourElements) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    // Ends the test here when the variable is not set, since a path cannot be built from a null
    // pointer.
    ASSERT_TRUE(data);
    // From the tests directory: the repository's resources.
    const std::string shipped = (std::filesystem::path(data).parent_path() /
                                 "../../../resources/Templates/elementstyles/DefaultHTMLStyles.tpl")
                                    .string();
    const std::string html =
        Preview("<Note>n</Note><Tip>t</Tip><Warning>w</Warning><P><Filename>f</Filename></P>", shipped);
    // Looks for the pieces that join caption, content and closing tag, so the shipped file may
    // change elsewhere without breaking this test.
    for (const char* piece : {"<b>Note</b></p>n</div>", "<b>Tip</b></p>t</div>", "<b>Warning</b></p>w</div>",
                              "<code class=\"filename\">f</code>"})
        EXPECT_NE(html.find(piece), std::string::npos) << piece << " in " << html;
    // Well-formed markup: our markup reader takes it without a message.
    static const std::unique_ptr<TSGML_DTD> anyElement =
        MakeAnyElementSchema(testing_support::UniqueSchemaName("styled"), false);
    // The rendered boxes stand side by side, so a body element around them provides the single
    // root that a document needs.
    EXPECT_TRUE(ParseDocumentText("InMemory", "<body>" + html + "</body>", anyElement.get())) << html;
    EXPECT_TRUE(host.Shown().empty());
}

}  // namespace
}  // namespace vessaro
