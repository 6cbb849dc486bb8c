/*
 * Maps real files from a scratch directory and compares the bytes seen through the view, or the
 * file read back once the view is closed. Each test passes a size and an open mode, and a size of
 * 0 in read mode asks for the whole file. The writing tests end the view's scope before reading
 * the file again, so the check sees what was left on disk. Failures are compared by exception
 * text.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "foundation/files/memory_mapped_file.h"
#include "scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// An action that throws nothing yields a marker text, so the caller's comparison fails visibly.
// Exceptions of other types pass through to the test framework.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EMMFError& e) {
        return e.Message();
    }
    return "(no EMMFError)";
}

TEST(MemoryMappedFile, ReadsTheWholeFileOrThePartAskedFor) {
    ScratchDirectory dir;
    // The explicit length keeps the embedded zero byte; built from the bare literal, the string
    // would stop after "abc".
    const std::string name = dir.Write("data.bin", std::string("abc\0def", 7));
    TL1MemoryMappedFile whole(name, 0, kFmOpenRead);
    EXPECT_EQ(whole.Size(), 7);
    EXPECT_EQ(std::string_view(whole.Data(), 7), std::string_view("abc\0def", 7));
    TL1MemoryMappedFile part(name, 3, kFmOpenRead);
    EXPECT_EQ(part.Size(), 3);
    EXPECT_EQ(std::string_view(part.Data(), 3), "abc");
}

TEST(MemoryMappedFile, AReadOnlyViewSurvivesTheFileShrinking) {
    ScratchDirectory dir;
    const std::string name = dir.Write("data.txt", "0123456789");
    TL1MemoryMappedFile file(name, 0, kFmOpenRead);
    // The file is emptied while the view is open. The pages of a plain mapping past the new end
    // would fault when read, so the view must not depend on the file's current length.
    dir.Write("data.txt", "");
    EXPECT_EQ(std::string_view(file.Data(), file.Size()), "0123456789");
}

TEST(MemoryMappedFile, CreateModeMakesAFileOfTheGivenSize) {
    ScratchDirectory dir;
    // These 20 bytes are longer than the new size of 5, so a tail left over from the old file
    // would show in the final comparison.
    const std::string name = dir.Write("out.bin", "old contents that go");
    {
        TL1MemoryMappedFile file(name, 5, kFmCreate);
        EXPECT_EQ(file.Size(), 5);
        std::copy_n("hello", 5, file.Data());
    }
    EXPECT_EQ(dir.Read("out.bin"), "hello");
}

TEST(MemoryMappedFile, WriteModeChangesTheFileInPlaceAndGrowsIt) {
    ScratchDirectory dir;
    const std::string name = dir.Write("out.bin", "abcdef");
    {
        // Asking for 8 bytes of a 6-byte file grows it by two. Byte 7 is written below and byte 6
        // is not, which is why a zero is expected there.
        TL1MemoryMappedFile file(name, 8, kFmOpenReadWrite);
        EXPECT_EQ(std::string_view(file.Data(), 6), "abcdef");
        file.Data()[0] = 'X';
        file.Data()[7] = 'Z';
        file.Close();
        // Data() is read after Close, so closing must leave the view's memory readable.
        EXPECT_EQ(file.Data()[0], 'X');
    }
    EXPECT_EQ(dir.Read("out.bin"), std::string("Xbcdef\0Z", 8));
}

TEST(MemoryMappedFile, ErrorsCarryTheirTexts) {
    ScratchDirectory dir;
    const std::string empty = dir.Write("empty.txt", "");
    const std::string missing = dir.File("missing.txt");
    // Size 0 means the file's own length, which is also 0 here, and an empty mapping is refused.
    EXPECT_EQ(MessageOf([&] { TL1MemoryMappedFile(empty, 0, kFmOpenRead); }),
              "Failed to create file mapping, file: " + empty);
    EXPECT_EQ(MessageOf([&] { TL1MemoryMappedFile(empty, 0, kFmCreate); }),
              "Failed to create file mapping, file: " + empty);
    // Read mode cannot grow the file, so 3 bytes of a 2-byte file is an error, unlike in
    // read-write mode.
    EXPECT_EQ(MessageOf([&] { TL1MemoryMappedFile(dir.Write("short.txt", "ab"), 3, kFmOpenRead); }),
              "Failed to create file mapping, file: " + dir.File("short.txt"));
    EXPECT_EQ(MessageOf([&] { TL1MemoryMappedFile(missing, 0, kFmOpenRead); }),
              "Failed to open or create file " + missing + "\r\n\r\nNo such file or directory");
}

}  // namespace
