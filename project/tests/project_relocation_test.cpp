// A project's stored names rewritten for another folder: the same places,
// relative inside the new folder, absolute elsewhere; and given back.

#include "project/project_relocation.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

TEST(ProjectRelocation, NamesReachTheSamePlacesFromTheNewFolder) {
    const struct {
        const char* name;
        bool directory;
        const char* newDirectory;
        const char* rebased;
    } cases[] = {
        {"Source", true, "/p/", "lib/Source"},            // to the parent: still relative
        {"Source", true, "/p/lib/copy/", "/p/lib/Source"},  // below: absolute, no "../"
        {"Source", true, "/elsewhere/", "/p/lib/Source"},
        {"Docs\\Units", true, "/p/", "lib/Docs/Units"},  // Windows separators read
        {"../shared/Lib.topics", false, "/p/", "shared/Lib.topics"},
        {"", true, "/p/", "lib"},                          // the project's own folder
        {"", true, "/elsewhere/", "/p/lib"},
        {"", false, "/elsewhere/", ""},                    // no file stays no file
        {"/abs/Unit.pas", false, "/elsewhere/", "/abs/Unit.pas"},
        {"sub/", true, "/p/lib/", "sub"},                  // the same folder
        {"", true, "/p/lib/", "."},                        // the new folder itself: named, not empty
        {"..", true, "/p/", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RebasedProjectName(c.name, c.directory, "/p/lib/", c.newDirectory), c.rebased)
            << c.name << " to " << c.newDirectory;
}

TEST(ProjectRelocation, APathIsStoredRelativeToTheProjectsFolder) {
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"/p/lib/Docs", "Docs"},
        {"/p/lib/Docs/", "Docs"},
        {"/p/lib", "."},  // the folder itself: an empty name would read as none
        {"/p/lib/", "."},
        {"/p/other", "/p/other"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProjectRelativeName(c.path, "/p/lib/"), c.stored) << c.path;
}

// What links lead to out of the project's folder is not copied, as a build
// does not read through them: a link to a private file, and every file of an
// images folder that is itself a link; each is named. A link within the
// folder is copied as the file it leads to.
TEST(ProjectRelocation, WhatALinkLeadsToOutsideTheFolderIsNotCopiedAndNamed) {
    namespace fs = std::filesystem;
    testing_support::ScratchDirectory scratch;
    for (const char* folder : {"old/images", "old/WinHelp", "new", "private/shared"})
        fs::create_directories(scratch.File(folder));
    const std::string secret = scratch.Write("private/id_key", "secret");
    scratch.Write("private/shared/Shared.png", "shared picture");
    scratch.Write("old/images/Logo.png", "logo");
    scratch.Write("old/WinHelp/Lib.hpj", "[OPTIONS]");
    fs::create_symlink(secret, scratch.File("old/images/Secret.png"));
    fs::create_symlink(scratch.File("old/images/Logo.png"), scratch.File("old/images/Again.png"));
    fs::create_symlink(scratch.File("private/shared"), scratch.File("old/WinHelp/shared"));
    const std::string oldFolder = scratch.File("old") + "/";
    const std::vector<std::string> lines = CopyProjectFolderFiles(
        {"images/Again.png", "images/Logo.png", "images/Secret.png", "WinHelp/Lib.hpj", "WinHelp/shared/Shared.png"},
        oldFolder, scratch.File("new") + "/");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Not copied: " + oldFolder + "images/Secret.png is reached through a symbolic link leading "
                         "outside " + oldFolder + " (to " + secret + ").",
                         "Not copied: " + oldFolder + "WinHelp/shared/Shared.png is reached through a symbolic link "
                         "leading outside " + oldFolder + " (to " + scratch.File("private/shared/Shared.png") + ").",
                     }));
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File("new/images/Secret.png"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File("new/WinHelp/shared"))));
    EXPECT_EQ(scratch.Read("new/images/Logo.png"), "logo");
    EXPECT_EQ(scratch.Read("new/images/Again.png"), "logo");
    EXPECT_FALSE(fs::is_symlink(scratch.File("new/images/Again.png")));
    EXPECT_EQ(scratch.Read("new/WinHelp/Lib.hpj"), "[OPTIONS]");
}

}  // namespace
}  // namespace vessaro
