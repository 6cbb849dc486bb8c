// The explorer's place in the main window.

#include "mainwindow/qt/explorer_frame.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"

namespace vessaro {

TExplorerFrame::TExplorerFrame(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("Explorer"));
    setTabPosition(QTabWidget::South);
    info_ = new QTextBrowser(this);
    info_->setObjectName(QStringLiteral("Info"));
    info_->setOpenLinks(false);
    connect(info_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        Guarded([&] {
            if (url.scheme() == QLatin1String("action")) {
                const QString name = url.path().mid(url.path().startsWith(QLatin1Char('/')) ? 1 : 0);
                if (runAction && !name.isEmpty()) runAction(name.toStdString());
            }
        });
    });
    documents_ = new QWidget(this);
    documents_->setObjectName(QStringLiteral("OpenDocuments"));
    documentsLayout_ = new QVBoxLayout(documents_);
    documentsLayout_->setContentsMargins(0, 0, 0, 0);
    addTab(info_, QStringLiteral("Info"));
    addTab(documents_, QStringLiteral("Open Documents"));
}

void TExplorerFrame::LoadInfoHTML(const std::string& fileName) {
    const QString file = QString::fromStdString(fileName);
    if (!QFileInfo::exists(file)) {
        info_->setPlainText(QStringLiteral("The welcome page %1 was not found.").arg(file));
        return;
    }
    info_->setSearchPaths({QFileInfo(file).absolutePath()});
    info_->setSource(QUrl::fromLocalFile(file));
}

void TExplorerFrame::ShowInfoPage() { setCurrentWidget(info_); }

void TExplorerFrame::ShowOpenDocumentsPage() { setCurrentWidget(documents_); }

void TExplorerFrame::DockWindow(QWidget* window) {
    if (!window || window->parentWidget() == documents_) return;
    window->setParent(documents_);
    documentsLayout_->addWidget(window);
    window->show();
}

}  // namespace vessaro
