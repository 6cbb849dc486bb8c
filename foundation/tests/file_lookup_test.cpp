#include "foundation/files/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "foundation/files/build_file_log.h"
#include "foundation/files/build_file_notes_taken.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Every look-up runs on the disk and through a fresh listing cache.
class FileLookup : public ::testing::TestWithParam<bool> {
protected:
    DirectoryListingCache* Listings() { return GetParam() ? &listings_ : nullptr; }

private:
    DirectoryListingCache listings_;
};

TEST_P(FileLookup, FindsNamesWrittenWithBackslashesOrInAnotherCase) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Lib/Inc"));
    std::filesystem::create_directories(dir.File("Lib/Src"));
    dir.Write("Lib/Inc/Lib.INC", "");
    const std::string expected = dir.File("Lib/Inc/Lib.INC");
    struct Case {
        std::string query, found;
    };
    for (const Case& k :
         {Case{dir.File("Lib/Inc/Lib.INC"), expected}, Case{dir.File("lib/inc/lib.inc"), expected},
          Case{dir.File("Lib/Inc/LIB.inc"), expected},
          Case{dir.Path() + "\\LIB\\INC\\lib.Inc", expected}, Case{dir.File("lib/none/../inc/lib.inc"), ""},
          Case{dir.File("Lib/Src/../Inc/Lib.INC"), dir.File("Lib/Src/../Inc/Lib.INC")},
          Case{dir.File("lib/src/../inc/lib.inc"), dir.File("Lib/Src/../Inc/Lib.INC")},
          Case{dir.File("lib/inc/other.inc"), ""}, Case{dir.File("lib/inc"), ""}, Case{dir.File("lib/inc/"), ""},
          Case{dir.File("Lib/Inc/Lib.INC/x"), ""}}) {
        EXPECT_EQ(FindFileIgnoringCase(k.query, Listings()), k.found) << k.query;
    }
    EXPECT_EQ(FindPathIgnoringCase(dir.File("LIB/inc"), Listings()), dir.File("Lib/Inc"));
    EXPECT_EQ(FindPathIgnoringCase(dir.File("LIB/inc/"), Listings()), dir.File("Lib/Inc/"));
}

TEST_P(FileLookup, PrefersTheNameAsWrittenThenTheFirstInByteOrder) {
    ScratchDirectory dir;
    dir.Write("a.inc", "");
    dir.Write("A.inc", "");
    EXPECT_EQ(FindFileIgnoringCase(dir.File("a.inc"), Listings()), dir.File("a.inc"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("A.INC"), Listings()), dir.File("A.inc"));
}

TEST_P(FileLookup, FollowsLinksToFilesAndDirectories) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Real"));
    dir.Write("Real/Unit.pas", "");
    std::filesystem::create_directory_symlink(dir.File("Real"), dir.File("Linked"));
    std::filesystem::create_symlink(dir.File("Real/Unit.pas"), dir.File("Real/Alias.pas"));
    std::filesystem::create_symlink(dir.File("Real"), dir.File("Real/Folder.pas"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("linked/unit.PAS"), Listings()), dir.File("Linked/Unit.pas"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("real/alias.pas"), Listings()), dir.File("Real/Alias.pas"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("real/folder.pas"), Listings()), "");
}

INSTANTIATE_TEST_SUITE_P(OnDiskAndListed, FileLookup, ::testing::Bool());

TEST(DirectoryListingCache, KeepsEachListingForItsLifetime) {
    ScratchDirectory dir;
    DirectoryListingCache listings;
    EXPECT_EQ(FindFileIgnoringCase(dir.File("NEW.pas"), &listings), "");
    dir.Write("New.pas", "");
    dir.Write("Other.pas", "");
    struct Case {
        const char* query;
        DirectoryListingCache* cache;
        std::string found;
    };
    DirectoryListingCache fresh;
    for (const Case& k : {Case{"NEW.pas", &listings, ""}, Case{"Other.pas", &listings, ""},
                          Case{"NEW.pas", &fresh, dir.File("New.pas")}, Case{"NEW.pas", nullptr, dir.File("New.pas")}})
        EXPECT_EQ(FindFileIgnoringCase(dir.File(k.query), k.cache), k.found) << k.query;
    EXPECT_EQ(listings.Listing(dir.File("missing")), nullptr);
}

TEST(DirectoryListingCache, SeesWhatThisProgramWritesOrMakes) {
    // Listed first, then changed through the program's own file routines
    // (a path with a dot in it too).
    struct Case {
        const char* name;
        std::function<void(ScratchDirectory&)> change;
        const char* query;
    };
    const Case cases[] = {
        {"AFileWritten", [](ScratchDirectory& d) { WriteGeneratedFile(d.File("Sub/./Page.htm"), "x"); },
         "Sub/PAGE.htm"},
        {"ADirectoryMade",
         [](ScratchDirectory& d) { L1CreateDirectoryIfNotExists(d.File("Sub/Made"), false, ""); }, "Sub/MADE"},
        {"AFileCopied", [](ScratchDirectory& d) { CopyFileOverwrite(d.File("Sub/Old.htm"), d.File("Sub/New.htm")); },
         "Sub/NEW.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        std::filesystem::create_directory(dir.File("Sub"));
        dir.Write("Sub/Old.htm", "");
        DirectoryListingCache listings;
        EXPECT_EQ(FindPathIgnoringCase(dir.File(c.query), &listings), "");
        c.change(dir);
        EXPECT_NE(FindPathIgnoringCase(dir.File(c.query), &listings), "");
    }
}

class NotesLog final : public BuildFileLog {
public:
    void Note(BuildFileUse use, std::string_view path) override { notes.emplace_back(use, std::string(path)); }
    BuildFileNotes notes;
};

// Through listings, a name below a folder that is not there (the unit-doc
// files of a folder never made) is settled by the folder's own folder, with
// the notes a look at the disk makes: the name, then the folder missing.
TEST(DirectoryListingCache, ANameBelowAFolderNotThereIsLookedUpAsOnTheDisk) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Docs"));
    dir.Write("Docs/Unit.UnitDoc", "");
    for (const std::string& name : {dir.File("UnitDocs/Unit.UnitDoc"), dir.File("UnitDocs/Deeper/Unit.UnitDoc"),
                                    dir.File("docs/Unit.UnitDoc"), dir.File("DOCS/unit.unitdoc"),
                                    dir.File("Docs/Gone.UnitDoc")}) {
        NotesLog onDisk, listed;
        std::string found;
        {
            const BuildFileLogScope scope(onDisk);
            found = FindPathIgnoringCase(name, nullptr);
        }
        DirectoryListingCache listings;
        {
            const BuildFileLogScope scope(listed);
            EXPECT_EQ(FindPathIgnoringCase(name, &listings), found) << name;
        }
        // The same uses of the same paths (one told twice or once alike).
        const std::set<std::pair<BuildFileUse, std::string>> onDiskUses(onDisk.notes.begin(), onDisk.notes.end()),
            listedUses(listed.notes.begin(), listed.notes.end());
        EXPECT_EQ(listedUses, onDiskUses) << name;
    }
}

// A name looked up once through a build's listings is given again as first
// found, with the notes the first look-up made, until the program writes.
TEST(DirectoryListingCache, ALookUpMadeOnceIsGivenAgainWithItsNotesUntilTheProgramWrites) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Inc"));
    dir.Write("Inc/Defs.INC", "");
    // A link is looked at on the disk by every plain look-up.
    std::filesystem::create_symlink(dir.File("Inc/Defs.INC"), dir.File("Inc/Link.inc"));
    DirectoryListingCache listings;
    NotesLog first;
    {
        const BuildFileLogScope scope(first);
        EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("inc/defs.inc"), &listings), dir.File("Inc/Defs.INC"));
        EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("Inc/Link.inc"), &listings), dir.File("Inc/Link.inc"));
        EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("Inc/Other.inc"), &listings), "");
    }
    ASSERT_FALSE(first.notes.empty());
    std::filesystem::rename(dir.File("Inc/Defs.INC"), dir.File("Inc/Moved.INC"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("Inc/Link.inc"), &listings), "");
    NotesLog again;
    {
        const BuildFileLogScope scope(again);
        EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("inc/defs.inc"), &listings), dir.File("Inc/Defs.INC"));
        EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("Inc/Link.inc"), &listings), dir.File("Inc/Link.inc"));
        EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("Inc/Other.inc"), &listings), "");
    }
    EXPECT_EQ(again.notes, first.notes);

    // Once the program writes, every name is looked up anew.
    WriteGeneratedFile(dir.File("Inc/Other.inc"), "x");
    EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("Inc/Other.inc"), &listings), dir.File("Inc/Other.inc"));
    EXPECT_EQ(FindFileIgnoringCaseOnce(dir.File("Inc/Link.inc"), &listings), "");
}

// A write is noted before its bytes reach the disk (a background writer's
// caller notes it, a thread of its own writes it): a name looked up in
// between is looked up anew once the file is there.
TEST(DirectoryListingCache, ANameLookedUpWhileItsWriteIsUnderWayIsFoundOnceWritten) {
    ScratchDirectory dir;
    DirectoryListingCache listings;
    const std::string file = dir.File("page.htm");
    NoteBuildFile(BuildFileUse::Written, file);
    EXPECT_EQ(FindFileIgnoringCaseOnce(file, &listings), "");
    WriteGeneratedFileAlreadyNoted(file, "page");
    EXPECT_EQ(FindFileIgnoringCaseOnce(file, &listings), file);
}

}  // namespace
