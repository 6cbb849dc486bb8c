#pragma once
// The documentation of a node class or a typed property as a small HTML
// page, and the viewer that shows it below the node editor.

#include <string>

#include "framework/properties/gui_item_documentation.h"
#include "mainwindow/explorer/project_explorer.h"

namespace vessaro {

// The summary, then "<p>" and the description when both are given, inside
// the page's font prefix and suffix; empty when both are empty.
std::string BuildGUIItemDocumentationHTML(IQ4XGUIItemDocumentation& documentation);

class TQ4RGUIItemDocumentationViewer final : public TInterfacedObject, public virtual IQ4XGUIItemDocumentationViewer {
public:
    // Nil detaches.
    void SetHTMLViewer(HtmlPane* pane) { pane_ = pane; }
    // Nil clears.
    void ShowDocumentation(IQ4XGUIItemDocumentation* documentation) override;
    void ClearDocumentation() override;

private:
    HtmlPane* pane_ = nullptr;
};

}  // namespace vessaro
