#pragma once
// The "Reopen" menu of a recent-file list: one entry per file, in list
// order, captioned by the list's display mode with the full name as tip,
// then "&Clear MRU List" and "&Remove Obsolete". The menu rebuilds itself
// whenever the list changes; without a menu nothing is shown anywhere.

#include <QIcon>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace vessaro {

class TqsRecentFileList;

class TRecentFilesMenu {
public:
    // The list must outlive this object.
    explicit TRecentFilesMenu(TqsRecentFileList& list);
    ~TRecentFilesMenu();
    TRecentFilesMenu(const TRecentFilesMenu&) = delete;
    TRecentFilesMenu& operator=(const TRecentFilesMenu&) = delete;

    // The menu that shows the entries (nullptr: none). The actions this
    // object adds are its own; others in the menu stay before them.
    void SetMenu(QMenu* menu);
    QMenu* Menu() const { return menu_; }
    // Called with the file of the entry the user chooses; the list itself is
    // left as it is (opening the file again puts it on top).
    void SetOnChoose(std::function<void(const std::string& fileName)> onChoose) { onChoose_ = std::move(onChoose); }
    // The picture of each entry, from its file; none by default.
    void SetIconFor(std::function<QIcon(const std::string& fileName)> iconFor);

    void Rebuild();

private:
    void DropOwnActions();

    TqsRecentFileList& list_;
    QPointer<QMenu> menu_;
    std::vector<QPointer<QAction>> own_;
    std::function<void(const std::string&)> onChoose_;
    std::function<QIcon(const std::string&)> iconFor_;
};

}  // namespace vessaro
