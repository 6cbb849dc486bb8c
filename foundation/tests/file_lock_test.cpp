// A file lock is held by one descriptor at a time, is free again once its
// holder goes, and never follows a symbolic link in the file's place.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/file_lock.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

TEST(FileLock, OneHolderAtATimeAndFreeOnceItGoes) {
    ScratchDirectory scratch;
    const std::string file = scratch.File("Build.lock");
    FileLockAttempt first = TryLockFile(file);
    ASSERT_TRUE(first.lock) << first.failure;
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    const FileLockAttempt second = TryLockFile(file);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.busy);
    first.lock.reset();
    EXPECT_TRUE(std::filesystem::exists(file));
    const FileLockAttempt third = TryLockFile(file);
    EXPECT_TRUE(third.lock) << third.failure;
}

TEST(FileLock, ASymbolicLinkInTheFilesPlaceIsNotFollowed) {
    ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.File("victim"));
    std::filesystem::create_symlink(scratch.File("victim/made.txt"), scratch.File("Build.lock"));
    const FileLockAttempt attempt = TryLockFile(scratch.File("Build.lock"));
    EXPECT_FALSE(attempt.lock);
    EXPECT_FALSE(attempt.busy);
    EXPECT_EQ(attempt.failure, "it is a symbolic link");
    EXPECT_TRUE(std::filesystem::is_empty(scratch.File("victim")));
}

}  // namespace
}  // namespace vessaro
