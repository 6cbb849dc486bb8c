// The topic-file preview's handlers.

#include "editors/previews/help_source_preview.h"

#include "editors/previews/preview_page.h"
#include "foundation/documents/document_element.h"
#include "output/htmlconvert/html_values.h"

namespace vessaro {

// Shows a topic file as one continuous page by overriding hooks of the plain-HTML builder.
// StartOfOutput writes the page head; the topic and book hooks write a title bar and then send the
// content on to the element handlers. The two page hooks only pass their children on, so that
// content joins the same output.
void TqsHelpSourceToHTMLPreviewConverter::StartOfOutput() { Write(PreviewPageHead()); }

// Puts the title into the bar as it is, so callers must hand over finished HTML: ProcessTopic
// escapes its plain string first, while ProcessTopicEx passes the markup of the Title child.
void TqsHelpSourceToHTMLPreviewConverter::WriteTopicBar(const std::string& border, const std::string& kind,
                                                        const std::string& title) {
    Write("<br>");
    Write("<TABLE BORDER=\"" + border +
          "\" WIDTH=\"100%\" BGCOLOR=\"#000000\"><TR><TD><Font Size=2 Color=White><B>" + kind + "</B> " + title +
          "</Font></TD></TR></Table>");
}

void TqsHelpSourceToHTMLPreviewConverter::ProcessNonScrollingRegion(TSGML_element* element) {
    Write("<hr>");
    ProcessSubItems(element);
    Write("<hr>");
}

void TqsHelpSourceToHTMLPreviewConverter::ProcessTopicBook(TSGML_element* element) {
    WriteTopicBar("4", "TopicBook", PreviewAttributeText(element, "Title"));
    ProcessSubItems(element);
}

void TqsHelpSourceToHTMLPreviewConverter::ProcessTopic(TSGML_element* element, const std::string& title) {
    WriteTopicBar("0", "Topic", HTMLAttributeText(title));
    ProcessSubItems(element);
}

void TqsHelpSourceToHTMLPreviewConverter::ProcessTopicEx(TSGML_element* element, TSGML_element* title) {
    // The Title child is markup of the document: it stands as written.
    WriteTopicBar("0", "Topic", title ? PreviewXMLText(title) : std::string("Untitled"));
    // The title appears twice, in the bar above and here between rules, where its own handlers
    // run. Of the remaining children this method writes only the content of Body.
    if (title) ProcessNonScrollingRegion(title);
    if (TSGML_element* body = element->FindSubElement("Body", 1)) ProcessSubItems(body);
}

void TqsHelpSourceToHTMLPreviewConverter::WriteTopicPage(TSGML_element* element, const std::string&) {
    ProcessSubItems(element);
}

void TqsHelpSourceToHTMLPreviewConverter::WriteTopicExPage(TSGML_element* element, const std::string&) {
    ProcessSubItems(element);
}

}  // namespace vessaro
