// The background file writer: its files land in the order handed over, its
// failures come back from Finish naming the file, its destructor waits, and
// each write is told once to the log of the thread that handed it over.

#include "foundation/files/background_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

std::string WriterFinishFailure(BackgroundFileWriter& writer) {
    try {
        writer.Finish();
    } catch (const EFileError& e) {
        return e.what();
    }
    return "";
}

// Handed over one by one or in batches of ten (WriteAll, which must wake
// the workers before it waits for room).
TEST(BackgroundFileWriter, WritesEveryFileAndTheLastWriteOfANameWins) {
    for (const bool batched : {false, true})
        for (const int writers : {1, 4}) {
            SCOPED_TRACE(std::to_string(writers) + (batched ? " writers, batched" : " writers"));
            ScratchDirectory scratch;
            // A queue of two files or 16 bytes makes the caller wait for the workers.
            BackgroundFileWriter writer(16, 2, writers);
            std::vector<std::pair<std::string, std::string>> batch;
            auto write = [&](std::string name, std::string data) {
                if (!batched) return writer.Write(std::move(name), std::move(data));
                batch.emplace_back(std::move(name), std::move(data));
                if (batch.size() == 10) writer.WriteAll(std::exchange(batch, {}));
            };
            for (int i = 0; i < 100; ++i) {
                write(scratch.File("page" + std::to_string(i) + ".htm"), "page " + std::to_string(i));
                write(scratch.File("same.htm"), std::string(i % 7 * 10, 'x') + std::to_string(i));
            }
            write(scratch.File("empty.htm"), "");
            writer.WriteAll(std::move(batch));
            EXPECT_EQ(WriterFinishFailure(writer), "");
            for (int i = 0; i < 100; ++i)
                EXPECT_EQ(scratch.Read("page" + std::to_string(i) + ".htm"), "page " + std::to_string(i));
            EXPECT_EQ(scratch.Read("same.htm"), std::string(99 % 7 * 10, 'x') + "99");
            EXPECT_TRUE(std::filesystem::exists(scratch.File("empty.htm")));
        }
}

TEST(BackgroundFileWriter, FinishRaisesTheFirstFailureAfterWritingTheRest) {
    ScratchDirectory scratch;
    BackgroundFileWriter writer;
    writer.Write(scratch.File("missing/first.htm"), "a");
    writer.Write(scratch.File("after.htm"), "b");
    writer.Write(scratch.File("missing/second.htm"), "c");
    const std::string failure = WriterFinishFailure(writer);
    EXPECT_NE(failure.find("Cannot write file \"" + scratch.File("missing/first.htm") + "\""), std::string::npos)
        << failure;
    EXPECT_EQ(scratch.Read("after.htm"), "b");
    // Raised once; the writer goes on working.
    writer.Write(scratch.File("later.htm"), "d");
    EXPECT_EQ(WriterFinishFailure(writer), "");
    EXPECT_EQ(scratch.Read("later.htm"), "d");
}

TEST(BackgroundFileWriter, DestructorWaitsAndDropsFailuresSilently) {
    ScratchDirectory scratch;
    {
        BackgroundFileWriter writer(1, 1);
        writer.Write(scratch.File("missing/page.htm"), "x");
        for (int i = 0; i < 20; ++i) writer.Write(scratch.File("page.htm"), std::to_string(i));
    }
    EXPECT_EQ(scratch.Read("page.htm"), "19");
}

class WriterNoteLog final : public BuildFileLog {
public:
    void Note(BuildFileUse use, std::string_view path) override { notes.emplace_back(use, std::string(path)); }
    std::vector<std::pair<BuildFileUse, std::string>> notes;
};

TEST(BackgroundFileWriter, EachWriteIsNotedOnceInTheCallersLog) {
    ScratchDirectory scratch;
    WriterNoteLog log;
    BuildFileLogScope scope(log);
    BackgroundFileWriter writer;
    writer.Write(scratch.File("a.htm"), "a");
    writer.Write(scratch.File("b.htm"), "b");
    writer.Write(scratch.File("a.htm"), "a2");
    writer.Finish();
    using Notes = std::vector<std::pair<BuildFileUse, std::string>>;
    EXPECT_EQ(log.notes, (Notes{{BuildFileUse::Written, scratch.File("a.htm")},
                                {BuildFileUse::Written, scratch.File("b.htm")},
                                {BuildFileUse::Written, scratch.File("a.htm")}}));
}

}  // namespace
