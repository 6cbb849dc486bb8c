// The preview viewers over QTextBrowser and the choice among them.

#include "editors/qt/html_preview_viewers.h"

#include <QPalette>
#include <QTextBrowser>
#include <QUrl>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/file_names.h"
#include "framework/components/program_directories.h"

namespace vessaro {

namespace {

const char* const kViewersUnit = "QS_XMLEditor_HTMLViewer";

// A link to an anchor of the page itself: "#name", which a browser showing
// a file gives resolved against that file.
bool IsInPageLink(const QUrl& url, const QUrl& page) {
    if (!url.hasFragment() || url.fragment().isEmpty()) return false;
    const QUrl target = url.adjusted(QUrl::RemoveFragment);
    return target.isEmpty() || (page.isValid() && target == page.adjusted(QUrl::RemoveFragment));
}

}  // namespace

QTextBrowser* CreatePreviewBrowser(QWidget* parent) {
    auto* browser = new QTextBrowser(parent);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setFont(QFont(QStringLiteral("Verdana")));
    // The page as a web browser shows it: what the page leaves uncoloured is
    // black on white (the generated pages set backgrounds but no text colour,
    // so a dark palette's light text would stand on their white).
    QPalette page = browser->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(group, QPalette::Base, Qt::white);
        page.setColor(group, QPalette::Text, Qt::black);
        page.setColor(group, QPalette::Link, QColor(0, 0, 238));
        page.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    }
    browser->setPalette(page);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
        if (IsInPageLink(url, browser->source())) browser->scrollToAnchor(url.fragment());
    });
    return browser;
}

TqsXMLEditor_HTMLViewer_PBear::TqsXMLEditor_HTMLViewer_PBear(QTextBrowser* browser) : browser_(browser) {
    QS_ASSERT(browser, kViewersUnit);
}

void TqsXMLEditor_HTMLViewer_PBear::ShowHTML(const std::string& html) {
    QS_ASSERT(browser_, kViewersUnit);
    browser_->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
}

TqsXMLEditor_HTMLViewer_IE::TqsXMLEditor_HTMLViewer_IE(QTextBrowser* browser, std::string previewFile)
    : browser_(browser),
      previewFile_(previewFile.empty() ? UserCacheDirectory() + "htmlviewer.htm" : std::move(previewFile)) {
    QS_ASSERT(browser, kViewersUnit);
}

void TqsXMLEditor_HTMLViewer_IE::ShowHTML(const std::string& html) {
    QS_ASSERT(browser_, kViewersUnit);
    const QString text = QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size()));
    if (opened_) {
        // In place: the file keeps the first preview; images and links still
        // resolve against it.
        const QUrl base = browser_->source();
        browser_->setHtml(text);
        browser_->document()->setBaseUrl(base);
        return;
    }
    L1CreateDirectoryIfNotExists(ExtractFileDir(previewFile_), false, "");
    WriteFileAtomically(previewFile_, html);
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(previewFile_)));
    opened_ = true;
}

THTMLViewerCreation CreateHTMLViewer(int viewerType, QWidget* panel) {
    THTMLViewerCreation made;
    switch (viewerType) {
        case kHTMLViewerText:
            made.browser = CreatePreviewBrowser(panel);
            made.viewer = IntfPtr<IqsXMLEditor_HTMLViewer>(new TqsXMLEditor_HTMLViewer_PBear(made.browser));
            break;
        case kHTMLViewerFile:
            made.browser = CreatePreviewBrowser(panel);
            made.viewer = IntfPtr<IqsXMLEditor_HTMLViewer>(new TqsXMLEditor_HTMLViewer_IE(made.browser));
            break;
        case kHTMLViewerUnsupported:
            RaiseAssertionFailed(kViewersUnit, __LINE__, "Mozilla not yet supported");
        default:
            break;
    }
    return made;
}

}  // namespace vessaro
