// The file routines tell the build's file log what they read, look for and
// write, and nothing without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class ListLog final : public BuildFileLog {
public:
    void Note(BuildFileUse use, std::string_view path) override { notes.emplace_back(use, std::string(path)); }
    std::vector<std::pair<BuildFileUse, std::string>> notes;
};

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
        ListLog log;
        {
            const BuildFileLogScope scope(log);
            c.call();
        }
        EXPECT_NE(std::find(log.notes.begin(), log.notes.end(), std::make_pair(c.use, c.path)), log.notes.end())
            << c.what;
        const size_t heard = log.notes.size();
        c.call();
        EXPECT_EQ(log.notes.size(), heard) << c.what << ": heard without a log";
    }
}

TEST(BuildFileLog, AScopeRestoresTheLogBeforeIt) {
    ListLog outer, inner;
    const BuildFileLogScope outerScope(outer);
    {
        const BuildFileLogScope innerScope(inner);
        NoteBuildFile(BuildFileUse::Read, "in");
    }
    NoteBuildFile(BuildFileUse::Read, "out");
    EXPECT_EQ(inner.notes, (std::vector<std::pair<BuildFileUse, std::string>>{{BuildFileUse::Read, "in"}}));
    EXPECT_EQ(outer.notes, (std::vector<std::pair<BuildFileUse, std::string>>{{BuildFileUse::Read, "out"}}));
}

}  // namespace
