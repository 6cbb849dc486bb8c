// The documentation page of a node class or typed property.

#include "mainwindow/explorer/documentation_viewer.h"

namespace vessaro {

namespace {
// Builds a small HTML page from a summary and a description and hands it to the attached pane, if
// there is one. The page string doubles as the state: the first Append to an empty page writes the
// opening tags, and the closing tags follow only when something was written.
void Append(std::string& page, const std::string& text) {
    if (page.empty()) page = "<html><head></head><body><font face=\"verdana\" size=2>";
    page += text;
}
}  // namespace

std::string BuildGUIItemDocumentationHTML(IQ4XGUIItemDocumentation& documentation) {
    std::string page;
    const std::string summary = documentation.GetSummary();
    const std::string description = documentation.GetDescription();
    if (!summary.empty()) Append(page, summary);
    if (!description.empty()) {
        // A description without a summary starts the page directly, with no paragraph tag before
        // it.
        if (!summary.empty()) Append(page, "<p>");
        Append(page, description);
    }
    if (!page.empty()) page += "</font></body></html>";
    return page;
}

void TQ4RGUIItemDocumentationViewer::ShowDocumentation(IQ4XGUIItemDocumentation* documentation) {
    if (!documentation) {
        ClearDocumentation();
        return;
    }
    if (pane_) pane_->SetHtml(BuildGUIItemDocumentationHTML(*documentation));
}

void TQ4RGUIItemDocumentationViewer::ClearDocumentation() {
    if (pane_) pane_->SetHtml("");
}

}  // namespace vessaro
