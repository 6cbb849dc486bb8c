/*
 * Checks a writer that gathers bytes in chunks of 8192 and gives them back as one text or saves
 * them to a file. Most sizes are picked to end at, just before or just after a chunk boundary,
 * where the position, the chunk counts and the text could disagree. The indenting writer adds a
 * level and a unit that are put before what it writes. The file tests work in a scratch folder
 * with the host's output captured, so that questions, messages and leftover files can be noticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>

#include "foundation/base/errors.h"
#include "foundation/files/writer.h"
#include "foundation/host/ui_host.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;
namespace fs = std::filesystem;

namespace {

std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    // The i / 251 part moves the letters on by one every 251 bytes, so neighbouring chunks differ
    // and a swapped or repeated one shows. Index 0 gives 'a' and index 1 'h'; index 251 gives 'q',
    // where the plain step of seven would give 'p'.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

IntfPtr<TqsWriter> NewWriter() { return IntfPtr<TqsWriter>(new TqsWriter); }

TEST(Writer, ExactlyOneChunkThenTheNextByteOpensASecond) {
    IntfPtr<TqsWriter> writer = NewWriter();
    const std::string text = Pattern(8192);
    writer->WriteString(text);
    // A chunk that has just been filled stays the current one, with the position at its end; the
    // next chunk is opened only when another byte comes.
    EXPECT_EQ(writer->Position(), 8192);
    EXPECT_EQ(writer->GetSize(), 8192);
    EXPECT_EQ(writer->ChunkCount(), 1);
    EXPECT_EQ(writer->GetText(), text);

    writer->WriteChar('x');
    // The position counts within the current chunk, not from the start of the text.
    EXPECT_EQ(writer->Position(), 1);
    EXPECT_EQ(writer->FullChunkCount(), 1);
    EXPECT_EQ(writer->ChunkCount(), 2);
    EXPECT_EQ(writer->GetText(), text + "x");
}

TEST(Writer, OneLargeWriteSpansThreeChunks) {
    // Both pointers name one object: writing goes through the interface, while the chunk counts
    // are read from the class.
    IntfPtr<TqsWriter> impl = NewWriter();
    IntfPtr<IqsWriter> writer = impl;
    const std::string text = Pattern(20000);
    writer->WriteBuffer(text.data(), text.size());
    // A null buffer is allowed with length 0 and must change nothing.
    writer->WriteBuffer(nullptr, 0);
    // 20000 bytes fill two chunks, 16384 bytes, and leave 3616 in the third.
    EXPECT_EQ(impl->Position(), 3616);
    EXPECT_EQ(impl->ChunkCount(), 3);
    EXPECT_EQ(writer->GetSize(), 20000);
    EXPECT_EQ(writer->GetText(), text);
}

TEST(Writer, ResetReusesTheChunksAndClearFreesThem) {
    IntfPtr<TqsWriter> writer = NewWriter();
    writer->WriteString(Pattern(20000));
    writer->Reset();
    writer->WriteString("abc");
    EXPECT_EQ(writer->GetText(), "abc");
    // Three bytes need one chunk, but the three from the longer text are kept for later writing.
    EXPECT_EQ(writer->ChunkCount(), 3);

    // 19000 bytes need three chunks again, so no new one may be added, and nothing of the earlier
    // text may show through.
    const std::string again = Pattern(19000);
    writer->Reset();
    writer->WriteString(again);
    EXPECT_EQ(writer->ChunkCount(), 3);
    EXPECT_EQ(writer->GetText(), again);

    writer->Clear();
    // One chunk remains even after clearing, so the writer can be used again at once.
    EXPECT_EQ(writer->ChunkCount(), 1);
    EXPECT_EQ(writer->GetText(), "");
    writer->WriteString(again);
    EXPECT_EQ(writer->GetText(), again);
}

TEST(Writer, TrimTrailingCharsAcrossChunkBoundaries) {
    const TCharSet blanks = TCharSet::Of(" \r\n");
    struct Case {
        const char* name;
        std::string text;
        std::size_t kept;
    };
    // 8190 letters leave room for two more bytes in the first chunk, 8192 fill it. The cases so
    // put the trimmed run across the boundary, right up to it or just behind it.
    const std::string a8190(8190, 'a'), a8192(8192, 'a');
    const Case cases[] = {
        {"empty", "", 0},
        {"nothing to trim", "abc", 3},
        {"within one chunk", "abc  \r\n", 3},
        {"spanning a boundary", a8190 + "  \r\n ", 8190},
        {"ending at a chunk's end", a8190 + "\r\n", 8190},
        {"stopping at a boundary", a8192 + " \r\n", 8192},
        {"over several chunks", "ab" + std::string(3 * 8192, ' '), 2},
        {"everything", std::string(20000, '\n'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntfPtr<TqsWriter> writer = NewWriter();
        writer->WriteString(c.text);
        EXPECT_EQ(writer->TrimTrailingChars(blanks), static_cast<std::int32_t>(c.text.size() - c.kept));
        EXPECT_EQ(writer->GetSize(), static_cast<std::int32_t>(c.kept));
        // Full chunks and the position must add up to the size wherever the trimming stopped,
        // including a stop exactly at a boundary.
        EXPECT_EQ(writer->FullChunkCount() * 8192 + writer->Position(), writer->GetSize());
        const std::string kept = c.text.substr(0, c.kept);
        EXPECT_EQ(writer->GetText(), kept);
        // Writing goes on right after the kept bytes.
        const std::string more = Pattern(9000);
        // 9000 bytes are more than a chunk, so this writing crosses a boundary in every case and a
        // wrong position left by the trimming would show as a gap or lost bytes.
        writer->WriteString(more);
        EXPECT_EQ(writer->GetText(), kept + more);
    }
}

TEST(Writer, TrimTrailingCharsStopsAtTheFirstByteOutsideTheSet) {
    IntfPtr<TqsWriter> writer = NewWriter();
    writer->WriteString("a \tb\t \t");
    // The last tab, blank and tab go; the blank and tab before the b stay because trimming stops
    // at the b.
    EXPECT_EQ(writer->TrimTrailingChars(TCharSet::Of(" \t")), 3);
    EXPECT_EQ(writer->GetText(), "a \tb");
    // An empty set matches no byte, so nothing is trimmed.
    EXPECT_EQ(writer->TrimTrailingChars(TCharSet()), 0);

    // Stopped at a chunk boundary: at the start of the later chunk.
    writer->Reset();
    writer->WriteString(std::string(8192, 'a') + "  ");
    EXPECT_EQ(writer->TrimTrailingChars(TCharSet::Of(" ")), 2);
    // The 8192 kept bytes count as one full chunk with position 0 in the next. Writing exactly
    // 8192 bytes leaves position 8192 instead, so both forms of the same size must be handled.
    EXPECT_EQ(writer->FullChunkCount(), 1);
    EXPECT_EQ(writer->Position(), 0);
}

TEST(WriterIndent, UnindentStopsAtLevelZero) {
    IntfPtr<TqsWriterWithIndentHandlingImp> writer(new TqsWriterWithIndentHandlingImp);
    writer->Unindent();
    // Unindenting at level 0 does nothing; a level below zero would swallow the Indent that
    // follows.
    EXPECT_EQ(writer->IndentLevel(), 0);
    EXPECT_EQ(writer->IndentString(), "");
    writer->Indent();
    EXPECT_EQ(writer->IndentLevel(), 1);
    EXPECT_EQ(writer->IndentString(), "   ");
}

TEST(WriterIndent, IndentedWritingThroughTheInterface) {
    IntfPtr<IqsWriterWithIndentHandling> writer(new TqsWriterWithIndentHandlingImp);
    EXPECT_EQ(writer->GetIndentUnit(), "   ");
    writer->Indent();
    writer->Indent();
    writer->WriteIndentedLine("text");
    writer->SetIndentUnit("\t");
    writer->WriteIndented("a");
    writer->Unindent();
    writer->WriteIndented("b");
    // Two levels of three blanks give six. The new unit applies to levels already open, so "a"
    // gets two tabs and "b", one level down, gets one. WriteIndented ends no line, which is why
    // "b" follows "a" directly.
    EXPECT_EQ(writer->GetText(), "      text\r\n\t\ta\tb");
}

TEST(WriterIndent, ResetAndClearForgetTheLevel) {
    for (bool clear : {false, true}) {
        IntfPtr<TqsWriterWithIndentHandlingImp> writer(new TqsWriterWithIndentHandlingImp);
        writer->Indent();
        writer->WriteIndented(Pattern(10000));
        // Called through the plain interface, Reset and Clear must still reach the indenting
        // class, or the level would stay at 1 and "y" would be indented.
        IntfPtr<IqsWriter> plain = writer;
        if (clear)
            plain->Clear();
        else
            plain->Reset();
        EXPECT_EQ(writer->IndentLevel(), 0);
        writer->WriteIndentedLine("y");
        EXPECT_EQ(writer->GetText(), "y\r\n");
    }
}

class WriterFile : public ::testing::Test {
protected:
    void SetUp() override { HeadlessHost().SetOutput(&out_); }
    // The host is shared between tests and out_ ends with this one, so the host must not keep
    // pointing to it.
    void TearDown() override { HeadlessHost().SetOutput(&std::cerr); }
    int EntriesIn(const std::string& dir) const {
        // Counts only the direct entries, folders included, not what lies inside them.
        return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    ScratchDirectory scratch_;
    std::ostringstream out_;
};

TEST_F(WriterFile, EmptyWriterCreatesOrChangesNothing) {
    IntfPtr<IqsWriter> writer = NewWriter();
    const std::string existing = scratch_.Write("existing.txt", "old");
    writer->SaveToFile(existing);
    writer->SaveToFile(scratch_.File("sub/new.txt"));
    EXPECT_EQ(scratch_.Read("existing.txt"), "old");
    // A single entry shows that not even the folder "sub" was made.
    EXPECT_EQ(EntriesIn(scratch_.Path()), 1);
}

TEST_F(WriterFile, SaveReplacesTheFileWithExactlyTheBytes) {
    IntfPtr<IqsWriter> writer = NewWriter();
    // Longer than the new text, so a file overwritten without being cut would keep a tail of z.
    scratch_.Write("out.bin", std::string(30000, 'z'));
    const std::string text = Pattern(20000);
    writer->WriteString(text);
    writer->SaveToFile(scratch_.File("out.bin"));
    EXPECT_EQ(scratch_.Read("out.bin"), text);
    EXPECT_EQ(EntriesIn(scratch_.Path()), 1);
}

TEST_F(WriterFile, MissingDirectoriesAreCreatedWithoutAsking) {
    IntfPtr<IqsWriter> writer = NewWriter();
    writer->WriteString("data");
    // If the writer asked before making the folders, it would get a no and the file would be
    // missing. The answer is set back right after the save because the host is shared.
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    writer->SaveToFile(scratch_.File("a/b/out.txt"));
    HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    EXPECT_EQ(scratch_.Read("a/b/out.txt"), "data");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(WriterFile, UnwritableTargetRaisesAndLeavesNoTemporaryFile) {
    IntfPtr<IqsWriter> writer = NewWriter();
    writer->WriteString("data");
    const std::string taken = scratch_.File("taken");
    // A folder in the file's place makes the save fail.
    fs::create_directory(taken);
    try {
        writer->SaveToFile(taken);
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the reason after it open.
        EXPECT_EQ(e.Message().rfind("Cannot write file \"" + taken + "\". ", 0), 0u) << e.Message();
    }
    EXPECT_EQ(EntriesIn(scratch_.Path()), 1);
}

}  // namespace
