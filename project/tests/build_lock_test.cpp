// One build of a project at a time: the second is refused at once, naming
// the project; where the project's "LocalCache" or lock file leads
// elsewhere, the project file itself is locked and nothing is made there.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "foundation/tests/scratch_directory.h"
#include "project/build_lock.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

struct BuildLock : ::testing::Test {
    ScratchDirectory scratch;
    std::string project;

    void SetUp() override {
        std::filesystem::create_directories(scratch.File("project"));
        std::filesystem::create_directories(scratch.File("victim"));
        project = scratch.Write("project/Lib.Q4RProject", "<VessaroProject_1_0/>");
    }

    // The message of the refusal of a second build, or "" when it got the lock.
    std::string SecondBuild() const {
        try {
            const ProjectBuildLock second(project);
        } catch (const EProjectBuildRunning& e) {
            return e.Message();
        }
        return "";
    }
};

TEST_F(BuildLock, ASecondBuildIsRefusedWhileTheFirstHoldsTheLock) {
    std::optional<ProjectBuildLock> first(std::in_place, project);
    EXPECT_EQ(first->FileName(), scratch.File("project/LocalCache/Build.lock"));
    EXPECT_EQ(SecondBuild(), "A build of the project " + project + " is already running (it holds " +
                                 scratch.File("project/LocalCache/Build.lock") +
                                 "); this build stops. Build again when that one has finished.");
    first.reset();
    EXPECT_EQ(SecondBuild(), "");
}

TEST_F(BuildLock, WhereTheLockFileWouldLeadElsewhereTheProjectFileIsLocked) {
    const struct {
        const char* name;
        void (*plant)(const ScratchDirectory&);
    } cases[] = {
        {"LocalCache links to a folder outside",
         [](const ScratchDirectory& s) {
             std::filesystem::create_directory_symlink(s.File("victim"), s.File("project/LocalCache"));
         }},
        {"Build.lock links to a file outside",
         [](const ScratchDirectory& s) {
             std::filesystem::create_directory(s.File("project/LocalCache"));
             std::filesystem::create_symlink(s.File("victim/made.txt"), s.File("project/LocalCache/Build.lock"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(scratch.File("project/LocalCache"));
        c.plant(scratch);
        {
            const ProjectBuildLock first(project);
            EXPECT_EQ(first.FileName(), project);
            EXPECT_NE(SecondBuild(), "");
        }
        EXPECT_TRUE(std::filesystem::is_empty(scratch.File("victim")));
    }
}

TEST_F(BuildLock, AMissingProjectLocksNothing) {
    const ProjectBuildLock lock(scratch.File("project/Gone.Q4RProject"));
    EXPECT_EQ(lock.FileName(), "");
    EXPECT_FALSE(std::filesystem::exists(scratch.File("project/LocalCache")));
}

}  // namespace
}  // namespace vessaro
