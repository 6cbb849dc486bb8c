/*
 * Checks the HTML page built from an item's summary and description, and the viewer that hands
 * such a page to a pane. The first test compares whole pages as strings. The second takes one
 * viewer through detached, attached and null, where the fake pane's initial "(unset)" tells an
 * untouched pane from a cleared one.
 */
#include "mainwindow/explorer/documentation_viewer.h"

#include <gtest/gtest.h>

#include "mainwindow/explorer/tests/node_editor_fakes.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

TEST(DocumentationPage, IsExactWithAndWithoutTheParagraphBetweenSummaryAndDescription) {
    const std::string prefix = "<html><head></head><body><font face=\"verdana\" size=2>";
    const std::string suffix = "</font></body></html>";
    // The <p> stands only between two non-empty texts, and with both empty the page is an empty
    // string without the HTML frame.
    const struct {
        const char* summary;
        const char* description;
        std::string page;
    } cases[] = {
        {"Sum", "Desc", prefix + "Sum<p>Desc" + suffix},
        {"", "Desc", prefix + "Desc" + suffix},
        {"Sum", "", prefix + "Sum" + suffix},
        {"", "", ""},
    };
    for (const auto& each : cases) {
        TqsGUIItemDocumentation documentation;
        documentation.SetSummary(each.summary);
        documentation.SetDescription(each.description);
        EXPECT_EQ(BuildGUIItemDocumentationHTML(documentation), each.page) << each.summary << "|" << each.description;
    }
}

TEST(DocumentationPage, TheViewerShowsThePageAndNilClearsIt) {
    FakeHtmlPane pane;
    const IntfPtr<TQ4RGUIItemDocumentationViewer> viewer = MakeInterface<TQ4RGUIItemDocumentationViewer>();
    const IntfPtr<TqsGUIItemDocumentation> documentation = MakeInterface<TqsGUIItemDocumentation>();
    documentation->SetSummary("Sum");
    viewer->ShowDocumentation(documentation.get());  // detached: nothing to draw
    EXPECT_EQ(pane.html, "(unset)");
    viewer->SetHTMLViewer(&pane);
    viewer->ShowDocumentation(documentation.get());
    // With no description set, the summary runs straight into the closing font tag.
    EXPECT_NE(pane.html.find(">Sum</font>"), std::string::npos);
    // Null must overwrite the page shown before, not leave it standing.
    viewer->ShowDocumentation(nullptr);
    EXPECT_EQ(pane.html, "");
}

}  // namespace
