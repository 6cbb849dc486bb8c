#pragma once
// The two viewers of the XML editor's HTML preview, both over a QTextBrowser
// the window makes and places (the viewers do not own it): one sets the text
// directly, the other writes the first preview to a file and opens it, then
// replaces the content in place. The browser runs no script and loads
// nothing from the network; an in-page link scrolls to its anchor and any
// other link opens nothing.

#include <QPointer>
#include <string>

#include "editors/previews/preview_interfaces.h"

class QTextBrowser;
class QWidget;

namespace vessaro {

// The setting HTMLViewerType's kinds.
inline constexpr int kHTMLViewerText = 0;
inline constexpr int kHTMLViewerFile = 1;
inline constexpr int kHTMLViewerUnsupported = 2;

// A browser for previews: links are followed only inside the page.
QTextBrowser* CreatePreviewBrowser(QWidget* parent);

// Shows the text directly, with no base reference.
class TqsXMLEditor_HTMLViewer_PBear : public TInterfacedObject, public virtual IqsXMLEditor_HTMLViewer {
public:
    // The browser must be given.
    explicit TqsXMLEditor_HTMLViewer_PBear(QTextBrowser* browser);
    void ShowHTML(const std::string& html) override;

private:
    QPointer<QTextBrowser> browser_;
};

// The first preview is written to the preview file and opened from there;
// later ones replace the content in place and leave the file alone.
class TqsXMLEditor_HTMLViewer_IE : public TInterfacedObject, public virtual IqsXMLEditor_HTMLViewer {
public:
    // The browser must be given. The preview file is "htmlviewer.htm" in the
    // user's cache directory unless another is named.
    explicit TqsXMLEditor_HTMLViewer_IE(QTextBrowser* browser, std::string previewFile = {});
    void ShowHTML(const std::string& html) override;
    const std::string& PreviewFile() const { return previewFile_; }

private:
    QPointer<QTextBrowser> browser_;
    std::string previewFile_;
    bool opened_ = false;
};

// The viewer of the HTMLViewerType kind on a new preview browser in the
// panel, or none (nil browser and viewer) for an unknown kind. The kind 2
// raises the assertion failure "Mozilla not yet supported".
struct THTMLViewerCreation {
    QTextBrowser* browser = nullptr;
    IntfPtr<IqsXMLEditor_HTMLViewer> viewer;
};
THTMLViewerCreation CreateHTMLViewer(int viewerType, QWidget* panel);

}  // namespace vessaro
