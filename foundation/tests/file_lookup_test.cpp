#include "foundation/files/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

TEST(FileLookup, FindsNamesWrittenWithBackslashesOrInAnotherCase) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Lib/Inc"));
    dir.Write("Lib/Inc/Lib.INC", "");
    const std::string expected = dir.File("Lib/Inc/Lib.INC");
    struct Case {
        std::string query, found;
    };
    for (const Case& k :
         {Case{dir.File("Lib/Inc/Lib.INC"), expected}, Case{dir.File("lib/inc/lib.inc"), expected},
          Case{dir.Path() + "\\LIB\\INC\\lib.Inc", expected}, Case{dir.File("lib/src/../inc/lib.inc"), ""},
          Case{dir.File("lib/inc/other.inc"), ""}, Case{dir.File("lib/inc"), ""}}) {
        EXPECT_EQ(FindFileIgnoringCase(k.query), k.found) << k.query;
    }
    EXPECT_EQ(FindPathIgnoringCase(dir.File("LIB/inc")), dir.File("Lib/Inc"));
}

TEST(FileLookup, PrefersTheNameAsWrittenThenTheFirstInByteOrder) {
    ScratchDirectory dir;
    dir.Write("a.inc", "");
    dir.Write("A.inc", "");
    EXPECT_EQ(FindFileIgnoringCase(dir.File("a.inc")), dir.File("a.inc"));
    EXPECT_EQ(FindFileIgnoringCase(dir.File("A.INC")), dir.File("A.inc"));
}

}  // namespace
