// The inspector rows' dialogs over the host: what they show and what an
// accepted or cancelled answer leaves.

#include "foundation/host/scripted_host.h"
#include "framework/properties/host_dialogs.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

TEST(HostDialogs, AnAcceptedAnswerIsTakenACancelledOneLeavesTheStart) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    // The answers are scripted before any dialog runs, in the order of the four Execute calls
    // below: for both dialogs first an accepted answer, then a cancelled one.
    host.ExpectDialog("Output folder", true, "/tmp/out");
    host.ExpectDialog("Output folder", false);
    host.ExpectDialog("Choose a unit", true, "/src/Shapes.pas");
    host.ExpectDialog("Choose a unit", false);

    THostFolderBrowseDialog folder;
    folder.SetCaption("Output folder");
    folder.SetMessage("Where the pages go");
    folder.SetFolder("/tmp");
    EXPECT_TRUE(folder.Execute());
    EXPECT_EQ(folder.GetFolder(), "/tmp/out");
    // The cancelled call starts from the folder accepted before, so "/tmp/out" has to stay and
    // "/tmp" must not come back.
    EXPECT_FALSE(folder.Execute());
    EXPECT_EQ(folder.GetFolder(), "/tmp/out");

    THostFileOpenDialog file;
    file.SetTitle("Choose a unit");
    file.SetFilter("Units|*.pas");
    file.SetFileName("Old.pas");
    EXPECT_TRUE(file.Execute());
    EXPECT_EQ(file.GetFileName(), "/src/Shapes.pas");
    EXPECT_FALSE(file.Execute());
    EXPECT_EQ(file.GetFileName(), "/src/Shapes.pas");
    // An empty list means that the host noted no mismatch between the script and the dialogs
    // shown.
    EXPECT_THAT(host.Problems(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vessaro
