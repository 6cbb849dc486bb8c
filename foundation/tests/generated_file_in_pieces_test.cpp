// A generated file written in pieces: the file in place stays the one before
// until the new one is done.

#include "foundation/files/generated_file_in_pieces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

// With a file there before and without; dropped before Commit or not.
TEST(GeneratedFileInPieces, TheFileBeforeStandsUntilTheNewOneIsPutInPlace) {
    for (const std::optional<std::string> before : {std::optional<std::string>("the memo before\n"),
                                                    std::optional<std::string>()}) {
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(std::string(before ? "a file before, " : "no file before, ") + (commit ? "put" : "dropped"));
            testing_support::ScratchDirectory scratch;
            const std::string file = scratch.File("PageMemo.txt");
            if (before) {
                scratch.Write("PageMemo.txt", *before);
                ::chmod(file.c_str(), 0640);
            }
            DeferredFileLog log;
            const BuildFileLogScope noting(log);
            {
                GeneratedFileInPieces written(file);
                written.Write("first piece\n");
                written.Write("");
                written.Write("second piece\n");
                EXPECT_EQ(Read(file), before.value_or(""));
                EXPECT_EQ(Entries(scratch.Path()).size(), before ? 2u : 1u);  // the new one beside
                if (commit) written.Commit();
            }
            EXPECT_EQ(Entries(scratch.Path()).size(), before || commit ? 1u : 0u);
            EXPECT_EQ(Read(file), commit ? "first piece\nsecond piece\n" : before.value_or(""));
            struct stat status {};
            if (before) {
                ASSERT_EQ(::stat(file.c_str(), &status), 0);
                EXPECT_EQ(status.st_mode & 07777, 0640u);
            }
            // Told to the build's log as written once it is in place.
            const bool noted = !log.Notes().empty() && log.Notes().back().first == BuildFileUse::Written &&
                               log.Notes().back().second == file;
            EXPECT_EQ(noted, commit);
        }
    }
}

// The file replaced is kept under a second name for the caller to remove,
// one a killed build would leave as a stale temporary file.
TEST(GeneratedFileInPieces, TheFileReplacedCanBeKeptForTheCallerToRemove) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "a file before" : "no file before");
        testing_support::ScratchDirectory scratch;
        const std::string file = scratch.File("PageMemo.txt");
        if (before) scratch.Write("PageMemo.txt", "the memo before\n");
        GeneratedFileInPieces written(file);
        written.Write("the new memo\n");
        const std::string kept = written.CommitKeepingReplaced();
        EXPECT_EQ(Read(file), "the new memo\n");
        if (!before) {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(Entries(scratch.Path()).size(), 1u);
            continue;
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(std::filesystem::path(kept).parent_path(), std::filesystem::path(file).parent_path());
        EXPECT_EQ(Read(kept), "the memo before\n");
        EXPECT_EQ(kept.rfind(file + ".tmp", 0), 0u) << kept;  // a temporary file's name
        EXPECT_EQ(Entries(scratch.Path()).size(), 2u);
    }
}

TEST(GeneratedFileInPieces, AFileThatCannotBeMadeIsAnErrorNamingIt) {
    testing_support::ScratchDirectory scratch;
    const std::string file = scratch.File("no such folder/PageMemo.txt");
    try {
        GeneratedFileInPieces written(file);
        FAIL() << "made";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace vessaro
