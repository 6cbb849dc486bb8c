// The recent-file list: order, maximum, storage under its key and group,
// older keys taken over, and the captions of the display modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"
#include "framework/application/recent_files.h"
#include "platform/registry.h"
#include "platform/tests/registry_fixture.h"

using namespace vessaro;

namespace {

// The group name is appended to this path as a subkey, so the group "Projects" is stored under
// "...\MRU Items\Projects".
constexpr const char* kKey = "\\Software\\Orvikdata\\Vessaro\\1.0\\MRU Items";

class RecentFiles : public testing_support::RegistryFixture {
protected:
    // Reads the registry directly instead of asking the list, so the tests see what was really
    // stored. A missing key and a missing value both give "", so an empty result does not tell
    // which of the two it was.
    static std::string Stored(int number) {
        const std::unique_ptr<TL1Registry> registry = OpenRegistryKey(std::string(kKey) + "\\Projects", false);
        return registry ? registry->ReadStringDef(std::to_string(number), "") : "";
    }
};

TEST_F(RecentFiles, AnEleventhFileDropsTheOldestAndAFileOpenedAgainStandsFirst) {
    TqsRecentFileList list(kKey, "Projects", 10);
    // Eleven files go into a list of at most ten: F1, the first added, falls out and F11 down to
    // F2 remain, newest first.
    for (int i = 1; i <= 11; ++i) list.Add("/p/F" + std::to_string(i) + ".Q4RProject");
    ASSERT_EQ(list.Files().size(), 10u);
    EXPECT_EQ(list.Files().front(), "/p/F11.Q4RProject");
    EXPECT_EQ(list.Files().back(), "/p/F2.Q4RProject");
    // F5 is already in the list, so it moves instead of being added twice: F11 shifts to index 1
    // and F2 stays last.
    list.Add("/p/F5.Q4RProject");
    EXPECT_EQ(list.Files().size(), 10u);
    EXPECT_EQ(list.Files()[0], "/p/F5.Q4RProject");
    EXPECT_EQ(list.Files()[1], "/p/F11.Q4RProject");
    EXPECT_EQ(std::count(list.Files().begin(), list.Files().end(), "/p/F5.Q4RProject"), 1);
    // Stored as it stands, and read back by another list on the same key.
    EXPECT_EQ(Stored(1), "/p/F5.Q4RProject");
    // Stored values are numbered from 1, so the file at index 9 is under "10".
    EXPECT_EQ(Stored(10), "/p/F2.Q4RProject");
    TqsRecentFileList again(kKey, "Projects", 10);
    again.Load();
    EXPECT_EQ(again.Files(), list.Files());
    // A list of another group is another list.
    TqsRecentFileList other(kKey, "Other", 9);
    other.Load();
    EXPECT_TRUE(other.Files().empty());
}

TEST_F(RecentFiles, ClearRemoveAndRemoveObsoleteShortenWhatIsStored) {
    testing_support::ScratchDirectory scratch;
    // The one path here that exists on disk; RemoveObsolete must keep it and drop
    // "/gone/A.Q4RProject".
    const std::string here = scratch.Write("Here.Q4RProject", "x");
    TqsRecentFileList list(kKey, "Projects", 10);
    list.Add("/gone/A.Q4RProject");
    list.Add(here);
    list.Add("/gone/B.Q4RProject");
    list.Remove("/gone/B.Q4RProject");
    EXPECT_EQ(list.Files(), (std::vector<std::string>{here, "/gone/A.Q4RProject"}));
    // Three files had been stored. After the removal two are left, and the old third value must
    // not linger in the registry.
    EXPECT_EQ(Stored(3), "");
    list.RemoveObsolete();
    EXPECT_EQ(list.Files(), std::vector<std::string>{here});
    EXPECT_EQ(Stored(2), "");
    list.Clear();
    EXPECT_TRUE(list.Files().empty());
    EXPECT_EQ(Stored(1), "");
}

TEST_F(RecentFiles, WithoutAutomaticSavingNothingIsStoredUntilSaved) {
    TqsRecentFileList list(kKey, "Projects", 10);
    list.SetAutoSave(false);
    list.Add("/p/A.Q4RProject");
    EXPECT_EQ(Stored(1), "");
    list.Save();
    EXPECT_EQ(Stored(1), "/p/A.Q4RProject");
}

TEST_F(RecentFiles, OlderKeysAreMovedIntoTheList) {
    // Writes the older key by hand, in the same numbered form. The second key given to MoveOldKeys
    // is not created by this test, so a key that is absent must be tolerated.
    OpenRegistryKey(std::string(kKey) + "\\UserHelpProjects", true)->WriteString("1", "/old/U.UserHPJ");
    TqsRecentFileList list(kKey, "Projects", 10);
    list.MoveOldKeys({std::string(kKey) + "\\UserHelpProjects", std::string(kKey) + "\\LibraryHelpProjects"});
    EXPECT_EQ(list.Files(), std::vector<std::string>{"/old/U.UserHPJ"});
    EXPECT_FALSE(RegistryKeyExists(std::string(kKey) + "\\UserHelpProjects"));
}

TEST_F(RecentFiles, CaptionsFollowTheDisplayMode) {
    TqsRecentFileList list(kKey, "Projects", 10);
    list.SetAutoSave(false);
    list.Add("/home/me/help/Lib.Q4RProject");
    // Added last, so it is caption 0. One path has backslashes and the other slashes: the file
    // name must be cut out correctly for both.
    list.Add("C:\\Work\\Docs\\Main.Q4RProject");
    const struct {
        TqsRecentFileList::DisplayMode mode;
        std::string first;
        std::string second;
    } cases[] = {
        {TqsRecentFileList::FullPath, "C:\\Work\\Docs\\Main.Q4RProject", "/home/me/help/Lib.Q4RProject"},
        {TqsRecentFileList::FileName, "Main.Q4RProject", "Lib.Q4RProject"},
        {TqsRecentFileList::FileNameWithoutExtension, "Main", "Lib"},
        {TqsRecentFileList::Formatted, "&1 Main.Q4RProject", "&2 Lib.Q4RProject"},
    };
    for (const auto& c : cases) {
        list.SetMode(c.mode);
        EXPECT_EQ(list.Caption(0), c.first) << c.mode;
        EXPECT_EQ(list.Caption(1), c.second) << c.mode;
    }
    // The formatter receives the index counted from 0, hence "1:" for the second file, whereas the
    // Formatted mode numbers the same file "&2".
    list.SetCaptionFormatter([](const std::string& file, int index) { return std::to_string(index) + ":" + file; });
    EXPECT_EQ(list.Caption(1), "1:/home/me/help/Lib.Q4RProject");
}

}  // namespace
