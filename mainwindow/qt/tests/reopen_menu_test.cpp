// The File menu's Reopen submenu in the main window: opened projects are
// listed, newest first, and choosing one opens it again and puts it on top.

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <string>

#include "mainwindow/qt/tests/main_window_fixture.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;

QStringList Entries(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) break;
        texts << action->text();
    }
    return texts;
}

class ReopenMenu : public MainWindowFixture {};

TEST_F(ReopenMenu, ChoosingAnOpenedProjectOpensItAgainOnTop) {
    std::string projects[2];
    for (int i = 0; i < 2; ++i) {
        const std::string copy = scratch.File("Copy" + std::to_string(i));
        std::filesystem::copy(SourceRoot() + "/samples/SampleLib", copy, std::filesystem::copy_options::recursive);
        projects[i] = copy + "/SampleLib.Q4RProject";
        ASSERT_TRUE(window->LoadFile(projects[i]));
    }
    QMenu* reopen = window->RecentMenu();
    ASSERT_NE(reopen, nullptr);
    ASSERT_TRUE(window->FileMenu()->actions().contains(reopen->menuAction()));
    EXPECT_EQ(Entries(*reopen), (QStringList{QString::fromStdString(projects[1]), QString::fromStdString(projects[0])}));
    reopen->actions().at(1)->trigger();
    // Opened again: the controller's list has it on top.
    EXPECT_TRUE(controller->HasProject());
    EXPECT_EQ(controller->RecentProjects().front(), projects[0]);
    EXPECT_EQ(Entries(*reopen), (QStringList{QString::fromStdString(projects[0]), QString::fromStdString(projects[1])}));
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

}  // namespace
}  // namespace vessaro
