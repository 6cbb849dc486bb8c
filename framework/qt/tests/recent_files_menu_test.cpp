// The Reopen menu over a recent-file list: what it shows in each display
// mode, what choosing, Clear and Remove Obsolete do, and that without a
// menu nothing is touched.

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QStringList>

#include "foundation/tests/scratch_directory.h"
#include "framework/application/recent_files.h"
#include "framework/qt/recent_files_menu.h"
#include "gtest/gtest.h"
#include "platform/tests/registry_fixture.h"

namespace vessaro {
namespace {

// Shared by the fixture's list and the second list of the last test, which can find what the first
// one stored only under the same key.
constexpr const char* kKey = "\\Software\\Orvikdata\\Vessaro\\1.0\\MRU Items";

// Entries given up with deleteLater stay among the menu's actions until their delete event runs,
// and no event loop is running here. Sending those events first leaves only the current entries.
QStringList Texts(const QMenu& menu) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The text must match exactly, including the ampersand of a command. An unknown text gives null,
// which the callers use without checking.
QAction* Find(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

class RecentFilesMenu : public testing_support::RegistryFixture {
protected:
    // Holds at most 10 files, the limit that the test with eleven files goes over.
    TqsRecentFileList list{kKey, "Projects", 10};
};

TEST_F(RecentFilesMenu, WithoutAMenuNoMenuChanges) {
    QMenu menu;
    menu.addAction(QStringLiteral("Other"));
    TRecentFilesMenu reopen(list);
    list.Add("/p/A.Q4RProject");
    EXPECT_EQ(Texts(menu), QStringList{"Other"});
    // Given the menu, the entries follow what was there.
    reopen.SetMenu(&menu);
    EXPECT_EQ(Texts(menu), (QStringList{"Other", "/p/A.Q4RProject", "-", "&Clear MRU List", "&Remove Obsolete"}));
    // Taking the menu away removes the entries that were put there and leaves the menu's own one.
    // The file added next must not show up.
    reopen.SetMenu(nullptr);
    list.Add("/p/B.Q4RProject");
    EXPECT_EQ(Texts(menu), QStringList{"Other"});
}

TEST_F(RecentFilesMenu, ModeTwoShowsTheNameAloneWithTheFullNameAsTip) {
    QMenu menu;
    TRecentFilesMenu reopen(list);
    reopen.SetMenu(&menu);
    list.Add("/deep/down/the/tree/Lib.Q4RProject");
    list.Add("/elsewhere/App.Q4RProject");
    // Set after the files were added, so the entries already in the menu have to be rewritten. The
    // newest file comes first.
    list.SetMode(TqsRecentFileList::FileNameWithoutExtension);
    EXPECT_EQ(Texts(menu), (QStringList{"App", "Lib", "-", "&Clear MRU List", "&Remove Obsolete"}));
    EXPECT_EQ(Find(menu, "Lib")->toolTip(), "/deep/down/the/tree/Lib.Q4RProject");
}

TEST_F(RecentFilesMenu, AnEleventhFileDropsTheOldestAndAChosenFileOpenedAgainStandsFirst) {
    QMenu menu;
    TRecentFilesMenu reopen(list);
    reopen.SetMenu(&menu);
    list.SetMode(TqsRecentFileList::FileName);
    for (int i = 1; i <= 11; ++i) list.Add("/p/F" + std::to_string(i) + ".Q4RProject");
    QStringList texts = Texts(menu);
    // Ten files, the separator and two commands make 13.
    EXPECT_EQ(texts.size(), 13);
    EXPECT_EQ(texts.first(), "F11.Q4RProject");
    // The list compares whole texts, so F10 and F11 do not count as F1.
    EXPECT_FALSE(texts.contains("F1.Q4RProject"));
    // Choosing an entry opens its file, and opening adds it again.
    std::string chosen;
    reopen.SetOnChoose([&](const std::string& file) {
        chosen = file;
        // Adding the file changes the menu while the chosen action is still being triggered, so
        // that action must outlive the call.
        list.Add(file);
    });
    Find(menu, "F4.Q4RProject")->trigger();
    EXPECT_EQ(chosen, "/p/F4.Q4RProject");
    texts = Texts(menu);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"F4.Q4RProject", "F11.Q4RProject"}));
    // Adding a file that is already listed moves it to the front and does not list it twice.
    EXPECT_EQ(texts.count("F4.Q4RProject"), 1);
}

TEST_F(RecentFilesMenu, ClearAndRemoveObsoleteChangeListAndMenu) {
    testing_support::ScratchDirectory scratch;
    const std::string here = scratch.Write("Here.Q4RProject", "x");
    QMenu menu;
    TRecentFilesMenu reopen(list);
    reopen.SetMenu(&menu);
    list.Add(here);
    list.Add("/gone/Gone.Q4RProject");
    // The scratch file exists on disk and stays; the other path does not exist and goes.
    Find(menu, "&Remove Obsolete")->trigger();
    EXPECT_EQ(list.Files(), std::vector<std::string>{here});
    EXPECT_EQ(Texts(menu), (QStringList{QString::fromStdString(here), "-", "&Clear MRU List", "&Remove Obsolete"}));
    Find(menu, "&Clear MRU List")->trigger();
    EXPECT_TRUE(list.Files().empty());
    EXPECT_EQ(Texts(menu), (QStringList{"-", "&Clear MRU List", "&Remove Obsolete"}));
    EXPECT_FALSE(Find(menu, "&Clear MRU List")->isEnabled());
    // Stored as it stands: a new list on the key is empty too.
    TqsRecentFileList again(kKey, "Projects", 10);
    // Reads the key afresh, which shows that Clear emptied the stored list and not just the one in
    // memory.
    again.Load();
    EXPECT_TRUE(again.Files().empty());
}

}  // namespace
}  // namespace vessaro
