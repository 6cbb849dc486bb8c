// The main window hands the new-project wizards their way on: to the
// outputs node and "NewOutput", while the window lives.

#include <gtest/gtest.h>

#include "mainwindow/new_project_pages.h"
#include "mainwindow/qt/tests/main_window_fixture.h"

namespace vessaro {
namespace {

using testing_support::MainWindowFixture;

class NewProjectGoOn : public MainWindowFixture {};

TEST_F(NewProjectGoOn, IsSetWhileTheWindowLivesAndGoesWithIt) {
    ASSERT_TRUE(GoOnAfterNewProject());
    DropWindow();
    EXPECT_FALSE(GoOnAfterNewProject());
}

}  // namespace
}  // namespace vessaro
