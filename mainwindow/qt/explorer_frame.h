#pragma once
// The explorer's place in the main window until its trees land: an "Info"
// page that shows the welcome page (its "action:/Name" links run the named
// command) and an "Open Documents" page into which the editors' view
// containers dock.

#include <QTabWidget>
#include <functional>
#include <string>

class QTextBrowser;
class QVBoxLayout;

namespace vessaro {

class TExplorerFrame final : public QTabWidget {
public:
    explicit TExplorerFrame(QWidget* parent = nullptr);

    // Runs the command a link "action:/Name" names.
    std::function<void(const std::string& name)> runAction;

    // Shows the HTML file on the Info page; a missing file shows a line
    // saying so.
    void LoadInfoHTML(const std::string& fileName);
    void ShowInfoPage();
    void ShowOpenDocumentsPage();
    // Puts the window into the Open Documents page (once).
    void DockWindow(QWidget* window);

    QTextBrowser* InfoPage() const { return info_; }
    QWidget* OpenDocumentsPage() const { return documents_; }

private:
    QTextBrowser* info_;
    QWidget* documents_;
    QVBoxLayout* documentsLayout_;
};

}  // namespace vessaro
