// The file routines tell the build's file log what they read, look for and
// write, and nothing without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Collects the notes in the order they arrive. The path is copied into a std::string because a
// string_view owns no text, and the notes are read after the noted call has returned.
class ListLog final : public BuildFileLog {
public:
    void Note(BuildFileUse use, std::string_view path) override { notes.emplace_back(use, std::string(path)); }
    std::vector<std::pair<BuildFileUse, std::string>> notes;
};

// Makes each call twice, first inside a BuildFileLogScope and then after it has ended. The calls
// must therefore stand being repeated: on the second run "b.txt", "c.txt" and "made" already
// exist.
TEST(BuildFileLog, FileRoutinesReportTheirUse) {
    ScratchDirectory scratch;
    const std::string file = scratch.Write("a.txt", "text");
    const std::string missing = scratch.File("Gone.txt");
    const struct {
        const char* what;
        std::function<void()> call;
        BuildFileUse use;
        std::string path;
    } cases[] = {
        {"read", [&] { ReadFileBytes(file); }, BuildFileUse::Read, file},
        {"probed", [&] { FileExists(missing); }, BuildFileUse::Probed, missing},
        {"looked up ignoring case", [&] { FindFileIgnoringCase(missing); }, BuildFileUse::Probed, missing},
        {"listed", [&] {
             TStringList names;
             ListFilesByMask(scratch.Path(), "*", &names);
         },
         BuildFileUse::Listed, scratch.Path()},
        {"written", [&] { WriteGeneratedFile(scratch.File("b.txt"), "x"); }, BuildFileUse::Written,
         scratch.File("b.txt")},
        {"copied to", [&] { CopyFileOverwrite(file, scratch.File("c.txt")); }, BuildFileUse::Written,
         scratch.File("c.txt")},
        {"directory made", [&] { L1CreateDirectoryIfNotExists(scratch.File("made"), false, ""); },
         BuildFileUse::Written, scratch.File("made")},
    };
    for (const auto& c : cases) {
        // A fresh log for each case, so that a note from an earlier call cannot satisfy a later
        // one.
        ListLog log;
        {
            // The inner braces end this scope before the second call, while the log itself lives
            // on and could still record a stray note.
            const BuildFileLogScope scope(log);
            c.call();
        }
        // Searches for the expected pair instead of comparing the whole list, so a routine may
        // note other paths as well.
        EXPECT_NE(std::find(log.notes.begin(), log.notes.end(), std::make_pair(c.use, c.path)), log.notes.end())
            << c.what;
        const size_t heard = log.notes.size();
        c.call();
        EXPECT_EQ(log.notes.size(), heard) << c.what << ": heard without a log";
    }
}

// Runs without and with a DirectoryListingCache, since both ways must give the same answer and the
// same kind of notes.
TEST(BuildFileLog, ALookUpNotesTheNamesItLookedForOnly) {
    // The answer depends on the entries of those names (in any letter
    // case); the directories they are in (the shared temporary folder, say,
    // whose time changes all the while) are no input of the build.
    ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.File("Sub"));
    const std::string file = scratch.Write("Sub/Unit.pas", "unit Unit;");
    // Differs from the written file only in letter case. The look-up must answer with the spelling
    // on disk, "Sub/Unit.pas", and may note either spelling.
    const std::string otherCase = scratch.File("Sub/UNIT.pas");
    for (const bool withListings : {false, true}) {
        DirectoryListingCache listings;
        DirectoryListingCache* cache = withListings ? &listings : nullptr;
        ListLog log;
        {
            const BuildFileLogScope scope(log);
            EXPECT_EQ(FindFileIgnoringCase(file, cache), file);
            EXPECT_EQ(FindFileIgnoringCase(otherCase, cache), file);
        }
        for (const auto& [use, path] : log.notes) {
            EXPECT_EQ(use, BuildFileUse::Probed) << path << ", listings " << withListings;
            EXPECT_TRUE(path == file || path == otherCase) << path << ", listings " << withListings;
        }
        // With an empty log the loop above would check nothing and still pass.
        EXPECT_FALSE(log.notes.empty());
    }
}

TEST(BuildFileLog, AScopeRestoresTheLogBeforeIt) {
    // Declared before the scopes, so both logs outlive the scopes that refer to them.
    ListLog outer, inner;
    const BuildFileLogScope outerScope(outer);
    {
        const BuildFileLogScope innerScope(inner);
        NoteBuildFile(BuildFileUse::Read, "in");
    }
    // The inner scope has ended here, so this note must go to the outer log again, and "in" must
    // not have reached it.
    NoteBuildFile(BuildFileUse::Read, "out");
    EXPECT_EQ(inner.notes, (std::vector<std::pair<BuildFileUse, std::string>>{{BuildFileUse::Read, "in"}}));
    EXPECT_EQ(outer.notes, (std::vector<std::pair<BuildFileUse, std::string>>{{BuildFileUse::Read, "out"}}));
}

// The extension counts in any letter case, as "units.PP" shows. The refused names mark the limits:
// "pas" has no dot, ".pas" has nothing before it, "/lib.pas/readme" has the dot in a directory,
// and in "Units.pas.bak" the last extension decides.
TEST(BuildFileLog, ContentInputsAreSourcesUnitDocsAndTopicFiles) {
    const std::pair<const char*, bool> cases[] = {
        {"/lib/Units.pas", true},        {"/lib/units.PP", true},           {"/lib/inc/defs.inc", true},
        {"/lib/Pkg.dpk", true},          {"/lib/Main.lpr", true},           {"/lib/Docs/Units.UnitDoc", true},
        {"/lib/Lib.topics", true},       {"/lib/Lib.Q4RProject", false},    {"/tpl/Standard.tpl", false},
        {"/lib/images/logo.png", false}, {"/lib/pas", false},               {"/lib/.pas", false},
        {"/lib.pas/readme", false},      {"/lib/Units.pas.bak", false},
    };
    for (const auto& [path, content] : cases) EXPECT_EQ(IsContentInputName(path), content) << path;
}

}  // namespace
