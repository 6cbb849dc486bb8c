/*
 * Tests a collector that gathers bytes in memory in chunks of 8192 and can save them to a file,
 * and a variant that adds indentation. The first tests watch the chunk counts and the position
 * while text is written, reset and cleared. The file tests share a fixture with a temporary
 * directory and a headless host, whose preset answer replaces the user's reply to the question
 * about creating a directory. The host outlives a single test, so the fixture restores its
 * settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "foundation/base/errors.h"
#include "foundation/files/byte_collector.h"
#include "foundation/host/ui_host.h"

using namespace vessaro;
namespace fs = std::filesystem;

namespace {

// Gives bytes that depend on their position, zeros included. i * 7 alone would repeat after 256
// bytes, making full chunks look alike; i / 251 shifts it, so byte 0 is 0 but byte 8192 is 32, and
// swapped chunks show up.
std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 + i / 251);
    return text;
}

// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A chunk that is exactly full stays the current one, with Position 8192; the next chunk is opened
// only when another byte arrives.
TEST(ByteCollector, ExactlyOneChunkThenTheNextByteOpensASecond) {
    TqsByteCollectorImpl collector;
    const std::string text = Pattern(8192);
    collector.WriteString(text);
    EXPECT_EQ(collector.Position(), 8192);
    EXPECT_EQ(collector.GetSize(), 8192);
    EXPECT_EQ(collector.ChunkCount(), 1);
    EXPECT_EQ(collector.GetText(), text);

    collector.WriteString("x");
    // Position counts within the current chunk, not from the start of the text.
    EXPECT_EQ(collector.Position(), 1);
    EXPECT_EQ(collector.FullChunkCount(), 1);
    EXPECT_EQ(collector.ChunkCount(), 2);
    EXPECT_EQ(collector.GetText(), text + "x");
}

// 20000 bytes fill two chunks, 16384 bytes, and leave 3616 in the third.
TEST(ByteCollector, OneLargeWriteSpansThreeChunks) {
    TqsByteCollectorImpl collector;
    const std::string text = Pattern(20000);
    collector.WriteBuffer(text.data(), text.size());
    EXPECT_EQ(collector.ChunkCount(), 3);
    EXPECT_EQ(collector.FullChunkCount(), 2);
    EXPECT_EQ(collector.Position(), 3616);
    EXPECT_EQ(collector.GetText(), text);
}

// The pieces add up to 23890 bytes, and both chunk boundaries fall inside a piece: "1860;" starts
// at 8190 and "3498;" at 16380.
TEST(ByteCollector, SmallWritesAcrossChunkBoundariesKeepTheOrder) {
    TqsByteCollectorImpl collector;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string piece = std::to_string(i) + ";";
        collector.WriteString(piece);
        expected += piece;
    }
    // A null pointer is accepted with a count of zero and adds nothing.
    collector.WriteBuffer(nullptr, 0);
    EXPECT_EQ(collector.GetSize(), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(collector.GetText(), expected);
}

// Reset only rewinds, so three chunks remain even with "abc" as the content. 19000 bytes need
// three as well, and nothing of the earlier text may show through. Clear goes back to one chunk.
TEST(ByteCollector, ResetReusesTheChunksAndClearFreesThem) {
    TqsByteCollectorImpl collector;
    collector.WriteString(Pattern(20000));
    collector.Reset();
    collector.WriteString("abc");
    EXPECT_EQ(collector.GetText(), "abc");
    EXPECT_EQ(collector.ChunkCount(), 3);

    const std::string again = Pattern(19000);
    collector.Reset();
    collector.WriteString(again);
    EXPECT_EQ(collector.ChunkCount(), 3);
    EXPECT_EQ(collector.GetText(), again);

    collector.Clear();
    EXPECT_EQ(collector.ChunkCount(), 1);
    EXPECT_EQ(collector.GetSize(), 0);
    EXPECT_EQ(collector.GetText(), "");
}

TEST(ByteCollector, SizeBeyondTwoGigabytesMinusOneIsAnOverflow) {
    const std::size_t limit = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::size_t written;
        std::size_t count;
    };
    // Both cases come to 2147483648 bytes, one more than the limit: once in a single write, once
    // as 10 plus 2147483638.
    for (const Case& c : {Case{0, limit + 1}, Case{10, limit - 9}}) {
        TqsByteCollectorImpl collector;
        collector.WriteString(std::string(c.written, 'a'));
        // Only one byte stands behind the huge count, so the size has to be refused before
        // anything is copied.
        char byte = 'b';
        try {
            collector.WriteBuffer(&byte, c.count);
            ADD_FAILURE() << "no overflow for " << c.count;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Integer overflow");
        }
        // The refused write must leave the earlier content as it was.
        EXPECT_EQ(collector.GetText(), std::string(c.written, 'a'));
    }
}

class ByteCollectorFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a string that can be
        // changed.
        std::string pattern = (fs::temp_directory_path() / "vessaro-collector-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Captures what the host prints; an empty out_ later shows that no question was asked.
        HeadlessHost().SetOutput(&out_);
    }
    void TearDown() override {
        // Must happen before out_ is destroyed with the fixture, or the host would keep a pointer
        // to a dead stream. The answer is reset because a test may have left a refusal.
        HeadlessHost().SetOutput(&std::cerr);
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
        fs::remove_all(dir_);
    }
    // Counts the direct entries only, to show that saving leaves no extra file beside the target.
    int EntriesIn(const fs::path& dir) const {
        return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir_;
    std::ostringstream out_;
};

// With nothing collected, saving neither empties an existing file nor creates or asks about a
// missing directory.
TEST_F(ByteCollectorFile, EmptyCollectorCreatesOrChangesNothing) {
    TqsByteCollectorImpl collector;
    const fs::path existing = dir_ / "existing.txt";
    std::ofstream(existing) << "old";
    collector.SaveToFile(existing.string(), false);
    EXPECT_EQ(ReadFile(existing), "old");

    collector.SaveToFile((dir_ / "sub" / "new.txt").string(), true);
    EXPECT_FALSE(fs::exists(dir_ / "sub"));
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ByteCollectorFile, SaveReplacesTheFileWithExactlyTheBytes) {
    TqsByteCollectorImpl collector;
    const fs::path file = dir_ / "out.bin";
    // The old content is longer than the new, so a tail left behind would be noticed.
    std::ofstream(file) << std::string(30000, 'z');
    const std::string text = Pattern(20000);
    collector.WriteString(text);
    collector.SaveToFile(file.string(), false);
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_EQ(EntriesIn(dir_), 1);
}

TEST_F(ByteCollectorFile, MissingDirectoriesAreCreatedWithoutAsking) {
    TqsByteCollectorImpl collector;
    collector.WriteString("data");
    const fs::path file = dir_ / "a" / "b" / "out.txt";
    collector.SaveToFile(file.string(), false);
    EXPECT_EQ(ReadFile(file), "data");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ByteCollectorFile, AskedDirectoryIsCreatedOnlyOnYes) {
    TqsByteCollectorImpl collector;
    collector.WriteString("data");
    const fs::path file = dir_ / "sub" / "out.txt";
    const std::string question = "Do you want to create the directory:\r\n" + (dir_ / "sub").string() +
                                 "?\r\n\r\nNecessary to save the file: " + file.string();

    // A refusal raises EAbort and creates nothing, so the next attempt has to ask again. The
    // collected bytes survive the refusals and are written once the answer is yes.
    for (HeadlessAnswer refusal : {HeadlessAnswer::Negative, HeadlessAnswer::Cancel}) {
        HeadlessHost().SetAnswer(refusal);
        EXPECT_THROW(collector.SaveToFile(file.string(), true), EAbort);
        EXPECT_EQ(HeadlessHost().Shown().back(), question);
        EXPECT_FALSE(fs::exists(dir_ / "sub"));
    }

    HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    collector.SaveToFile(file.string(), true);
    EXPECT_EQ(HeadlessHost().Shown().back(), question);
    EXPECT_EQ(ReadFile(file), "data");
}

TEST_F(ByteCollectorFile, UnwritableTargetRaisesAFileError) {
    TqsByteCollectorImpl collector;
    collector.WriteString("data");
    const fs::path file = dir_ / "taken";
    // A directory under the target's name makes the write fail.
    fs::create_directory(file);
    try {
        collector.SaveToFile(file.string(), false);
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        // Only the start of the message is compared; what follows it is left open.
        EXPECT_EQ(e.Message().rfind("Cannot write file \"" + file.string() + "\". ", 0), 0u);
    }
    EXPECT_EQ(EntriesIn(dir_), 1);
}

// Unindenting at level 0 is not remembered: the next Indent leads to level 1, which is three
// spaces.
TEST(ByteCollectorIndent, UnindentStopsAtLevelZero) {
    TqsByteCollectorWithIndentHandling collector;
    collector.Unindent();
    EXPECT_EQ(collector.IndentLevel(), 0);
    EXPECT_EQ(collector.IndentString(), "");
    collector.Indent();
    EXPECT_EQ(collector.IndentLevel(), 1);
    EXPECT_EQ(collector.IndentString(), "   ");
}

TEST(ByteCollectorIndent, IndentedWritingAndReset) {
    TqsByteCollectorWithIndentHandling collector;
    collector.Indent();
    collector.Indent();
    collector.WriteIndentedLine("text");
    collector.Unindent();
    collector.WriteIndented("x");
    // Two levels give six spaces. After Unindent three remain, and WriteIndented, unlike
    // WriteIndentedLine, adds no line end.
    EXPECT_EQ(collector.GetText(), "      text\r\n   x");

    // Reset drops the indentation along with the text, so "y" starts at the margin.
    collector.Reset();
    EXPECT_EQ(collector.IndentLevel(), 0);
    collector.WriteIndentedLine("y");
    EXPECT_EQ(collector.GetText(), "y\r\n");
}

}  // namespace
