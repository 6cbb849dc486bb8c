// The Reopen menu over a recent-file list.

#include "framework/qt/recent_files_menu.h"

#include <QAction>
#include <QMenu>

#include "framework/application/recent_files.h"

namespace vessaro {

// Keeps a QMenu's file entries and its two list commands in step with a recent-file list. The
// constructor registers Rebuild as the list's change callback; setting a menu or an icon function
// also ends in Rebuild, which drops the actions in own_ and appends fresh ones. own_ holds
// QPointers, so an action that Qt has already destroyed reads as null instead of dangling. The
// callback captures this, so the destructor takes it back before it deletes the actions.
TRecentFilesMenu::TRecentFilesMenu(TqsRecentFileList& list) : list_(list) {
    list_.SetOnChange([this] { Rebuild(); });
}

TRecentFilesMenu::~TRecentFilesMenu() {
    list_.SetOnChange(nullptr);
    for (const QPointer<QAction>& action : own_) delete action.data();
}

void TRecentFilesMenu::SetMenu(QMenu* menu) {
    // Must run while menu_ still names the old menu, because the actions are removed from that
    // one.
    DropOwnActions();
    menu_ = menu;
    Rebuild();
}

void TRecentFilesMenu::SetIconFor(std::function<QIcon(const std::string&)> iconFor) {
    iconFor_ = std::move(iconFor);
    Rebuild();
}

// Out of the menu at once, deleted later: the action that was chosen may be
// the one whose signal runs this.
void TRecentFilesMenu::DropOwnActions() {
    for (const QPointer<QAction>& action : own_) {
        if (!action) continue;
        if (menu_) menu_->removeAction(action);
        action->deleteLater();
    }
    own_.clear();
}

void TRecentFilesMenu::Rebuild() {
    if (!menu_) return;
    DropOwnActions();
    const std::vector<std::string> files = list_.Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string file = files[i];
        QAction* entry = menu_->addAction(QString::fromStdString(list_.Caption(static_cast<int>(i))));
        entry->setToolTip(QString::fromStdString(file));
        entry->setStatusTip(QString::fromStdString(file));
        entry->setData(QString::fromStdString(file));
        if (iconFor_) entry->setIcon(iconFor_(file));
        // The entry holds its own copy of the file name, so the choice does not depend on
        // positions in a list that may change meanwhile.
        QObject::connect(entry, &QAction::triggered, entry, [this, file] {
            if (onChoose_) onChoose_(file);
        });
        own_.emplace_back(entry);
    }
    // The separator is recorded as well; otherwise each rebuild would leave one more behind.
    own_.emplace_back(menu_->addSeparator());
    QAction* clear = menu_->addAction(QStringLiteral("&Clear MRU List"));
    clear->setEnabled(!files.empty());
    QObject::connect(clear, &QAction::triggered, clear, [this] { list_.Clear(); });
    own_.emplace_back(clear);
    QAction* obsolete = menu_->addAction(QStringLiteral("&Remove Obsolete"));
    obsolete->setEnabled(!files.empty());
    QObject::connect(obsolete, &QAction::triggered, obsolete, [this] { list_.RemoveObsolete(); });
    own_.emplace_back(obsolete);
    menu_->setToolTipsVisible(true);
}

}  // namespace vessaro
