// The write boundary of a build: every file routine that writes or makes a
// folder refuses a folder inside the boundary that links elsewhere, naming
// the link, and writes nothing there; real folders inside, and names that
// lie outside as written, are written as before.
#include "foundation/files/write_boundary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/files/background_file_writer.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDirectory;

// A project with a real output folder, one linked to the victim folder
// beside it, and a real folder holding a linked subfolder.
struct LinkedProject {
    ScratchDirectory scratch;
    std::string project = scratch.File("project");
    std::string victim = scratch.File("victim");
    LinkedProject() {
        fs::create_directories(project + "/real");
        fs::create_directories(project + "/out");
        fs::create_directories(victim);
        scratch.Write("project/source.png", "bytes");
        fs::create_symlink(victim, project + "/html");
        fs::create_symlink(victim, project + "/out/images");
    }
    bool VictimEmpty() const { return fs::is_empty(victim); }
};

std::string Refusal(const std::function<void()>& write) {
    try {
        write();
    } catch (const EFileError& e) {
        return e.Message();
    }
    return "";
}

TEST(WriteBoundary, EveryWriterRefusesAFolderLinkedOutside) {
    const struct {
        const char* writer;
        std::function<void(const std::string& file)> write;
    } writers[] = {
        {"WriteFileAtomically", [](const std::string& file) { WriteFileAtomically(file, "page"); }},
        {"WriteGeneratedFile", [](const std::string& file) { WriteGeneratedFile(file, "page"); }},
        {"SaveStringToFile", [](const std::string& file) { SaveStringToFile("page", file); }},
        {"CreateDirectoryForFile", [](const std::string& file) { CreateDirectoryForFile(file + "/x", false, ""); }},
        {"BackgroundFileWriter", [](const std::string& file) { BackgroundFileWriter().Write(file, "page"); }},
        {"CopyFileOverwrite",
         [](const std::string& file) { CopyFileOverwrite(ExtractFileDir(file) + "/../source.png", file); }},
    };
    for (const auto& w : writers) {
        LinkedProject fixture;
        const WriteBoundaryScope boundary(fixture.project);
        // A backslash is written as a separator, so it is judged as one.
        for (const char* linked : {"html", "out/images"})
            for (const char* separator : {"/", "\\"}) {
                const std::string file = fixture.project + "/" + linked + separator + "index.htm";
                const std::string message = Refusal([&] { w.write(file); });
                EXPECT_NE(message.find("\"" + fixture.project + "/" + linked + "\" leads outside " + fixture.project),
                          std::string::npos)
                    << w.writer << " " << file << ": " << message;
            }
        EXPECT_TRUE(fixture.VictimEmpty()) << w.writer;
        // A real folder inside is written.
        EXPECT_EQ(Refusal([&] { w.write(fixture.project + "/real/index.htm"); }), "") << w.writer;
    }
}

TEST(WriteBoundary, NamesOutsideAsWrittenAreNotJudgedAndTheScopeEnds) {
    LinkedProject fixture;
    {
        const WriteBoundaryScope boundary(fixture.project);
        // A cache or settings file outside the project is its callers' concern.
        WriteFileAtomically(fixture.scratch.File("elsewhere.txt"), "kept");
        // The project opened through a link to it is still inside.
        fs::create_symlink(fixture.project, fixture.scratch.File("alias"));
        const WriteBoundaryScope throughAlias(fixture.scratch.File("alias"));
        WriteFileAtomically(fixture.scratch.File("alias/real/page.htm"), "page");
        EXPECT_NE(Refusal([&] { WriteFileAtomically(fixture.scratch.File("alias/html/page.htm"), "page"); }), "");
    }
    EXPECT_EQ(fixture.scratch.Read("elsewhere.txt"), "kept");
    EXPECT_EQ(fixture.scratch.Read("project/real/page.htm"), "page");
    EXPECT_TRUE(fixture.VictimEmpty());
    // Without a boundary nothing is judged.
    WriteFileAtomically(fixture.project + "/html/after.htm", "after");
    EXPECT_EQ(fixture.scratch.Read("victim/after.htm"), "after");
}

TEST(WriteBoundary, ALinkInTheFilesPlaceIsReplacedNotFollowed) {
    LinkedProject fixture;
    fixture.scratch.Write("victim/notes.txt", "page");
    fs::create_symlink(fixture.victim + "/notes.txt", fixture.project + "/real/page.htm");
    fs::create_symlink(fixture.victim + "/notes.txt", fixture.project + "/real/other.htm");
    const WriteBoundaryScope boundary(fixture.project);
    // The bytes the link's target holds already, and others.
    WriteGeneratedFile(fixture.project + "/real/page.htm", "page");
    WriteFileAtomically(fixture.project + "/real/other.htm", "other");
    for (const char* name : {"page.htm", "other.htm"})
        EXPECT_FALSE(fs::is_symlink(fixture.project + "/real/" + name)) << name;
    EXPECT_EQ(fixture.scratch.Read("project/real/other.htm"), "other");
    EXPECT_EQ(fixture.scratch.Read("victim/notes.txt"), "page");
}

}  // namespace
}  // namespace vessaro
