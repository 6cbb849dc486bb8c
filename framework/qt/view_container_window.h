#pragma once
// The "Document Editors" window of the tabbed view container: a tab bar with
// the documents' names and images above the page that holds the views'
// windows; the tab of a changed document is marked with a "*" before its name. The container (framework/application/view_container.h) decides;
// this draws it and hands the user's clicks back.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "framework/application/view_container.h"

class QTabBar;

namespace vessaro {

class TViewContainerWindow final : public QWidget {
public:
    explicit TViewContainerWindow(TqsMultiDocContainer& container, QWidget* parent = nullptr);

    QTabBar* Tabs() const { return tabs_; }
    QWidget* Page() const { return page_; }

    void GiveTabImages(ImageListControl* images);
    void TabAdded(int index);
    void TabDeleted(int index);
    void TabSelected(int index);
    void ControlVisible(QWidget* control, bool visible);
    // Marks the tabs of changed documents and unmarks the others (run
    // whenever the loop goes idle).
    void MarkChangedTabs();
    // The container is gone: the window no longer reaches it.
    void Detach() { container_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetTabIcon(int index);
    QString TabText(int index) const;

    TqsMultiDocContainer* container_;
    QTabBar* tabs_;
    QWidget* page_;
    ImageListControl* images_ = nullptr;
};

// Makes the window of each new container (InstallFrameworkWindows installs it).
std::unique_ptr<ViewContainerForm> MakeViewContainerForm(TqsMultiDocContainer& container);

}  // namespace vessaro
