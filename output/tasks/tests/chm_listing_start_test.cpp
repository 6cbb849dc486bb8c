// The directory header's first-listing-chunk field of crafted help files:
// set to where the chain starts, left alone with a warning when the chain
// does not run as expected, a clear error for a file cut short.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "output/tasks/chm_listing_start.h"

using namespace vessaro;

namespace {

// The offsets every crafted file shares: the directory starts at byte 96 and its header takes 84
// bytes, so chunk c starts at 180 + 32 * c. Chunks are kept at 32 bytes, enough for the signature
// and the two links, which end at byte 20.
constexpr std::size_t kDirectory = 0x60;
constexpr std::size_t kDirectoryHeader = 0x54;
constexpr std::size_t kChunkSize = 0x20;

// One directory chunk. PMGL marks a listing chunk, PMGI an index chunk; the links are chunk
// numbers counted from 0, with -1 for no neighbour. The signature must have exactly four
// characters, since it replaces four bytes and another length would shift all that follows.
struct TChunk {
    const char* signature;
    int previous;
    int next;
};

// Writes the low 32 bits, lowest byte first, so -1 becomes four FF bytes. Higher bits are dropped
// without notice; a larger value needs its own loop.
void Put32(std::string& bytes, std::size_t at, std::int64_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A file header, a directory header naming firstListing and lastListing, and
// the chunks.
std::string CraftedHelpFile(int firstListing, int lastListing, const std::vector<TChunk>& chunks) {
    const std::size_t length = kDirectoryHeader + chunks.size() * kChunkSize;
    // Zero-filled, so fields not set below read as 0, as does the upper half of the eight-byte
    // directory length.
    std::string bytes(kDirectory + length, '\0');
    bytes.replace(0, 4, "ITSF");
    Put32(bytes, 4, 3);
    Put32(bytes, 8, kDirectory);
    Put32(bytes, 0x48, kDirectory);
    // The length covers the directory header and all chunks: two chunks give 84 + 64 = 148, so the
    // directory ends at byte 244, which is also the end of the file.
    Put32(bytes, 0x50, static_cast<std::int64_t>(length));
    bytes.replace(kDirectory, 4, "ITSP");
    Put32(bytes, kDirectory + 8, kDirectoryHeader);
    Put32(bytes, kDirectory + 0x10, kChunkSize);
    Put32(bytes, kDirectory + 0x1C, -1);
    Put32(bytes, kDirectory + 0x20, firstListing);
    Put32(bytes, kDirectory + 0x24, lastListing);
    Put32(bytes, kDirectory + 0x2C, static_cast<std::int64_t>(chunks.size()));
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const std::size_t at = kDirectory + kDirectoryHeader + c * kChunkSize;
        bytes.replace(at, 4, chunks[c].signature);
        Put32(bytes, at + 0x0C, chunks[c].previous);
        Put32(bytes, at + 0x10, chunks[c].next);
    }
    return bytes;
}

int FieldOf(const std::string& bytes) {
    int value = 0;
    // Goes from the highest byte down; the unsigned cast keeps a byte of 0x80 or more from
    // spreading its sign over the rest.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[kDirectory + 0x20 + i]);
    return value;
}

// Keeps user warnings only; entries of other kinds are dropped, so an empty list does not mean
// that nothing was logged.
class ListingWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

// The start is the listing chunk whose previous link is -1, wherever it lies. In the out-of-order
// case the chain runs 1, 2, 0, so a recorded 0 becomes 1; in the one-chunk case the recorded 1
// names no chunk and becomes 0.
TEST(ChmListingStart, TheFieldNamesTheChunkTheChainStartsAt) {
    const struct {
        const char* name;
        int recorded, last;
        std::vector<TChunk> chunks;
        TChmListingMend mend;
        int field;
    } cases[] = {
        {"as chmcmd writes it", 1, 2, {{"PMGL", -1, 1}, {"PMGL", 0, 2}, {"PMGL", 1, -1}, {"PMGI", 0, 0}},
         TChmListingMend::Mended, 0},
        {"already right", 0, 2, {{"PMGL", -1, 1}, {"PMGL", 0, 2}, {"PMGL", 1, -1}, {"PMGI", 0, 0}},
         TChmListingMend::AlreadyRight, 0},
        {"chain after the index", 0, 2, {{"PMGI", 0, 0}, {"PMGL", -1, 2}, {"PMGL", 1, -1}}, TChmListingMend::Mended, 1},
        {"chain out of order", 0, 0, {{"PMGL", 2, -1}, {"PMGL", -1, 2}, {"PMGL", 1, 0}}, TChmListingMend::Mended, 1},
        {"one chunk", 1, 0, {{"PMGL", -1, -1}}, TChmListingMend::Mended, 0},
    };
    for (const auto& c : cases) {
        testing_support::ScratchDirectory scratch;
        // Declared before the scope that refers to it, so it is destroyed after it.
        ListingWarnings warnings;
        LoggerScope logging{warnings};
        const std::string file = scratch.Write("Lib.chm", CraftedHelpFile(c.recorded, c.last, c.chunks));
        const std::string before = scratch.Read("Lib.chm");
        EXPECT_EQ(MendChmListingStart(file), c.mend) << c.name;
        const std::string after = scratch.Read("Lib.chm");
        EXPECT_EQ(FieldOf(after), c.field) << c.name;
        // Nothing but the field changes.
        std::string expected = before;
        // For a file already right this writes the value it holds, so the same comparison also
        // proves that file unchanged.
        Put32(expected, kDirectory + 0x20, c.field);
        EXPECT_EQ(after, expected) << c.name;
        EXPECT_TRUE(warnings.texts.empty()) << c.name;
    }
}

// Each case breaks one rule of the chain. A chunk off the chain, for example, has a predecessor of
// 5, so chunk 0 is still the single start, but the walk from it meets 1 of the 2 listing chunks.
TEST(ChmListingStart, AChainNotAsExpectedIsLeftAloneWithAWarning) {
    const struct {
        const char* name;
        int last;
        std::vector<TChunk> chunks;
        const char* why;
    } cases[] = {
        {"a link out of range", 1, {{"PMGL", -1, 7}, {"PMGL", 0, -1}}, "leads to 7"},
        {"a link to the index", 1, {{"PMGL", -1, 1}, {"PMGI", 0, -1}}, "leads to 1"},
        {"two starts", 1, {{"PMGL", -1, -1}, {"PMGL", -1, -1}}, "two listing chunks have no predecessor"},
        {"no start", 1, {{"PMGL", 1, 1}, {"PMGL", 0, 0}}, "every listing chunk has a predecessor"},
        {"a wrong back link", 2, {{"PMGL", -1, 1}, {"PMGL", 2, 2}, {"PMGL", 1, -1}}, "does not link back"},
        {"a chunk off the chain", 0, {{"PMGL", -1, -1}, {"PMGL", 5, -1}}, "holds 1 of 2"},
        {"another last chunk", 0, {{"PMGL", -1, 1}, {"PMGL", 0, -1}}, "ends at chunk 1, the header says 0"},
        {"no listing", 0, {{"PMGI", 0, 0}}, "no listing chunk"},
    };
    for (const auto& c : cases) {
        testing_support::ScratchDirectory scratch;
        ListingWarnings warnings;
        LoggerScope logging{warnings};
        const std::string file = scratch.Write("Lib.chm", CraftedHelpFile(1, c.last, c.chunks));
        const std::string before = scratch.Read("Lib.chm");
        EXPECT_EQ(MendChmListingStart(file), TChmListingMend::LeftAlone) << c.name;
        EXPECT_EQ(scratch.Read("Lib.chm"), before) << c.name;
        // An assertion rather than an expectation, because the lines below index the first
        // warning; a failure here ends the whole test, not just the case.
        ASSERT_EQ(warnings.texts.size(), 1u) << c.name;
        EXPECT_NE(warnings.texts[0].find(file), std::string::npos) << warnings.texts[0];
        EXPECT_NE(warnings.texts[0].find(c.why), std::string::npos) << c.name << ": " << warnings.texts[0];
    }
}

// The cuts fall at different depths: 64 bytes end inside the 88-byte file header, 144 inside the
// directory header, and 243 one byte before the directory's end.
TEST(ChmListingStart, AFileCutShortOrOfAnotherKindIsAnError) {
    const std::string whole = CraftedHelpFile(1, 1, {{"PMGL", -1, 1}, {"PMGL", 0, -1}});
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "is no compiled HTML Help file"},
        {"PK\3\4 a zip file", "is no compiled HTML Help file"},
        {whole.substr(0, 0x40), "is cut short: its file header ends at byte 88, the file at 64."},
        {whole.substr(0, kDirectory + 0x30), "is cut short: its directory ends at byte"},
        {whole.substr(0, whole.size() - 1), "is cut short: its directory ends at byte"},
    };
    for (const auto& c : cases) {
        testing_support::ScratchDirectory scratch;
        const std::string file = scratch.Write("Lib.chm", c.bytes);
        try {
            MendChmListingStart(file);
            // Reached only when nothing was thrown; it records the failure and the loop goes on to
            // the next case.
            ADD_FAILURE() << "read " << c.message;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(file), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
        EXPECT_EQ(scratch.Read("Lib.chm"), c.bytes);
    }
    // The directory's chunks beyond its own length.
    std::string chunks = whole;
    // Three chunks would end at byte 180 + 96 = 276, past the directory's end at 244, though its
    // recorded length fits the file.
    Put32(chunks, kDirectory + 0x2C, 3);
    try {
        // Works on bytes in memory; the name serves the message, and no such file is written here.
        ReadChmListingChain(chunks, "Lib.chm");
        ADD_FAILURE() << "read a directory with a chunk beyond it";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Lib.chm is cut short: its directory's 3 chunks end at byte"), std::string::npos)
            << e.Message();
    }
}

// A directory claim the mend does not read into memory: one that would end
// far beyond any compiler's directory (in a file that large, made sparse),
// and a help file that is a link (the file it leads to is not written).
TEST(ChmListingStart, AHugeDirectoryClaimOrALinkIsAnErrorNamingTheFile) {
    testing_support::ScratchDirectory scratch;
    std::string huge = CraftedHelpFile(1, 1, {{"PMGL", -1, 1}, {"PMGL", 0, -1}});
    const std::uint64_t claim = std::uint64_t{6} << 30;
    // All eight bytes are written, as 6 GB needs 33 bits and Put32 would cut it to 2 GB.
    for (int i = 0; i < 8; ++i) huge[0x50 + i] = static_cast<char>(claim >> (8 * i) & 0xFF);
    const std::string big = scratch.Write("Big.chm", huge);
    // The file is stretched to end exactly where the claimed directory does, so the error must
    // come from the size limit and not from the cut-short check.
    std::filesystem::resize_file(big, kDirectory + claim);

    const std::string target = scratch.Write("Other.chm", CraftedHelpFile(1, 1, {{"PMGL", -1, 1}, {"PMGL", 0, -1}}));
    const std::string link = scratch.File("Link.chm");
    std::filesystem::create_symlink(target, link);
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {big, "claims a directory of 6442450944 bytes at byte 96, beyond the first 256 MB"},
        {link, "is a symbolic link"},
    };
    for (const auto& c : cases) {
        try {
            MendChmListingStart(c.file);
            ADD_FAILURE() << "read " << c.message;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.file), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }
    // The target's chain starts at 0, so a mend through the link would have turned this 1 into 0.
    EXPECT_EQ(FieldOf(scratch.Read("Other.chm")), 1);
}

}  // namespace
