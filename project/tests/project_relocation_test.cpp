// A project's stored names rewritten for another folder: the same places,
// relative inside the new folder, absolute elsewhere; and given back.

#include "project/project_relocation.h"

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

}  // namespace
}  // namespace vessaro
