// Paths that stay inside a folder, through "..", absolute names and symbolic
// links.
#include "foundation/files/path_containment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

namespace fs = std::filesystem;

// The expected answers rest on names alone, so most of these paths need not exist. For example,
// project/html/../../victim climbs two levels from html to the scratch folder and ends beside the
// project, not in it. A backslash must count as a separator too, or "..\victim" would pass as an
// odd file name inside the project.
TEST(PathContainment, LexicalNames) {
    testing_support::ScratchDirectory scratch;
    fs::create_directories(scratch.File("project/html"));
    fs::create_directories(scratch.File("victim"));
    const std::string project = scratch.File("project");
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {project, true},
        {project + "/html/page.htm", true},
        {project + "/not/yet/made.htm", true},
        {project + "/html/../../victim/notes.hpj", false},
        {project + "/..\\victim\\notes.hpj", false},
        {scratch.File("victim/notes.chm"), false},
        {scratch.File("project2/x"), false},  // a sibling whose name starts alike
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PathLiesInside(c.path, project), c.inside) << c.path;
}

TEST(PathContainment, SymbolicLinksAreFollowed) {
    testing_support::ScratchDirectory scratch;
    fs::create_directories(scratch.File("project/images"));
    fs::create_directories(scratch.File("victim"));
    scratch.Write("victim/secret.txt", "secret");
    scratch.Write("project/images/real.png", "png");
    // The link sits inside the project but its target does not, so the target decides.
    fs::create_symlink(scratch.File("victim/secret.txt"), scratch.File("project/images/pic.png"));
    // Here a parent folder is the link. The page asked about below does not exist yet, but its
    // existing part must still be resolved, or a new file would land in victim.
    fs::create_symlink(scratch.File("victim"), scratch.File("project/html"));
    // A relative target is read from the link's own folder, giving project/images/real.png, which
    // is inside.
    fs::create_symlink("real.png", scratch.File("project/images/alias.png"));
    // The target is missing and lies outside, so the answer must be false even though nothing can
    // be opened through it.
    fs::create_symlink(scratch.File("nowhere"), scratch.File("project/images/dangling.png"));
    const std::string project = scratch.File("project");

    EXPECT_FALSE(PathLiesInside(scratch.File("project/images/pic.png"), project));
    EXPECT_FALSE(PathLiesInside(scratch.File("project/html/new-page.htm"), project));
    EXPECT_TRUE(PathLiesInside(scratch.File("project/images/alias.png"), project));
    EXPECT_FALSE(PathLiesInside(scratch.File("project/images/dangling.png"), project));
    EXPECT_TRUE(IsSymbolicLink(scratch.File("project/images/alias.png")));
    EXPECT_FALSE(IsSymbolicLink(scratch.File("project/images/real.png")));

    // A project opened through a linked folder is still inside itself.
    fs::create_symlink(project, scratch.File("link-to-project"));
    EXPECT_TRUE(PathLiesInside(scratch.File("link-to-project/images/real.png"), project));
}

}  // namespace
}  // namespace vessaro
