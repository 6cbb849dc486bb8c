// The component-image resource reader: bitmaps by string name in file
// order, other entries passed by their sizes, long names cut, damaged
// files refused with the file and the offset, never a crash.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/images/bmp_image.h"
#include "output/images/dcr_reader.h"
#include "output/images/tests/image_test_support.h"

namespace vessaro {
namespace {

using image_testing::Colors;
using image_testing::Dib;
using image_testing::ResourceFileBuilder;

// Builds resource files in memory with ResourceFileBuilder, hands them to the reader and compares
// the bitmaps by name and by Colors. The first tests cover sound files, files without bitmaps and
// the forms pixels and names can take; the later ones cover damage, then reading from disk. The
// two sample bitmaps here, one with a palette and one in true colour, serve as both input and
// expected result, so a change to either shifts the byte offsets or colours some tests rely on.
const TqsBitmap kFourBit{3, 2, BitmapPixelFormat::Bit4, {0x000000, 0xFF0000, 0x00FF00}, {0, 1, 2, 2, 1, 0}};
// The twelve colour bytes all differ, so swapped channels, rows or columns would show in a
// comparison.
const TqsBitmap kTrueColor{2, 2, BitmapPixelFormat::Bit24, {}, {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}};

// Checks the returned count with EXPECT, so a wrong count is reported and the test still goes on
// with the bitmaps it got.
std::vector<TqsDCRBitmap> Extract(const std::string& bytes, int expectedCount) {
    std::vector<TqsDCRBitmap> bitmaps;
    EXPECT_EQ(ExtractDCRBitmapsFromBytes(bytes, "c.dcr", bitmaps), expectedCount);
    return bitmaps;
}

// Of the four entries the reader should return two: the first is of another type, and the third is
// a bitmap (type 2) named by a number instead of a string. Both stand ahead of a wanted bitmap, so
// a misjudged size would lose what follows.
std::string SmallResourceFile() {
    return ResourceFileBuilder()
        .Entry(ResourceFileBuilder::Text(u"VERSION"), ResourceFileBuilder::Ordinal(1), "abc")
        .Bitmap(u"TMYBUTTON", Dib(EncodeBMP(kFourBit)))
        .Entry(ResourceFileBuilder::Ordinal(2), ResourceFileBuilder::Ordinal(7), Dib(EncodeBMP(kTrueColor)))
        .Bitmap(u"TMYGRID", Dib(EncodeBMP(kTrueColor)))
        .Bytes();
}

TEST(DcrReader, NamedBitmapsAreReadInFileOrderAndOthersPassed) {
    const std::vector<TqsDCRBitmap> bitmaps = Extract(SmallResourceFile(), 2);
    // ASSERT ends the test here, since indexing a shorter vector below would be undefined.
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(bitmaps[0].Name, "TMYBUTTON");
    EXPECT_EQ(bitmaps[0].Bitmap.PixelFormat, BitmapPixelFormat::Bit4);
    EXPECT_EQ(Colors(bitmaps[0].Bitmap), Colors(kFourBit));
    EXPECT_EQ(bitmaps[1].Name, "TMYGRID");
    EXPECT_EQ(Colors(bitmaps[1].Bitmap), Colors(kTrueColor));
}

TEST(DcrReader, FilesThatAreNoResourceFilesOrHoldNothingGiveNoBitmaps) {
    const std::string header = ResourceFileBuilder().Bytes();
    std::string otherHeader = SmallResourceFile();
    // Alters one byte inside the 32-byte file header and leaves the entries whole, so finding no
    // bitmaps must come from the header check.
    otherHeader[4] = 0x10;
    // 31 bytes is one short of that header. None of these inputs may raise; they give a count of
    // 0.
    for (const std::string& bytes : {std::string(), header.substr(0, 31), header, otherHeader, header + "\0\0"})
        EXPECT_TRUE(Extract(bytes, 0).empty());
}

TEST(DcrReader, PixelsFollowTheHeaderTheColourMasksAndTheColourTable) {
    // 16-bit 5-6-5 pixels behind 12 bytes of masks; 4-bit pixels behind a
    // colour table whose size the header leaves at 0 (all 16 entries).
    const TqsBitmap fields{2, 1, BitmapPixelFormat::Bit16, {}, {0xFFFF0000, 0xFF0000FF}};
    std::string fourBit = Dib(EncodeBMP(kFourBit));
    // Offset 32 of the bitmap info header holds the number of colours used, where 0 stands for the
    // full table of the depth, 16 entries at 4 bits.
    fourBit.replace(32, 4, std::string(4, '\0'));
    const std::vector<TqsDCRBitmap> bitmaps =
        Extract(ResourceFileBuilder().Bitmap(u"A", Dib(EncodeBMP(fields))).Bitmap(u"B", fourBit).Bytes(), 2);
    EXPECT_EQ(Colors(bitmaps[0].Bitmap), Colors(fields));
    EXPECT_EQ(Colors(bitmaps[1].Bitmap), Colors(kFourBit));
}

TEST(DcrReader, NamesKeep255CharactersAndBecomeUtf8) {
    const std::u16string longName(300, u'N');
    const std::vector<TqsDCRBitmap> bitmaps = Extract(ResourceFileBuilder()
                                                          .Bitmap(longName, Dib(EncodeBMP(kTrueColor)))
                                                          .Bitmap(u"T\u00C6\u20AC", Dib(EncodeBMP(kTrueColor)))
                                                          .Bytes(),
                                                      2);
    // Of the 300 characters the last 45 are dropped.
    EXPECT_EQ(bitmaps[0].Name, std::string(255, 'N'));
    // Three characters become six bytes: one for T, two for U+00C6 and three for U+20AC.
    EXPECT_EQ(bitmaps[1].Name, "T\xC3\x86\xE2\x82\xAC");
}

TEST(DcrReader, DamagedEntriesStopTheReadNamingFileAndOffset) {
    // 56 bytes: a 40-byte header and two rows of 6 bytes, each padded to 8. With the 32-byte file
    // header and the 36-byte entry header of OK, the next entry starts at 32 + 36 + 56 = 124, the
    // offset expected below.
    const std::string dib = Dib(EncodeBMP(kTrueColor));
    const std::string type = ResourceFileBuilder::Ordinal(10), name = ResourceFileBuilder::Ordinal(1);
    // The trailing numbers given to Entry replace the true data and header sizes. In the truncated
    // case the entry at 32 has 8 bytes of sizes, 4 of type and 4 of name, so the fixed fields
    // start at 48 and would end at 64, past the cut at 60.
    struct Case {
        std::string bytes;
        const char* message;
    } cases[] = {
        {ResourceFileBuilder().Entry(type, name, "", 0, 0).Bytes(),
         "Damaged resource file c.dcr at offset 32: header size 0 is smaller than the header"},
        {ResourceFileBuilder().Bitmap(u"OK", dib).Entry(type, name, "xy", 0x7FFFFFF0).Bytes(),
         "Damaged resource file c.dcr at offset 124: the entry's sizes reach past the end"},
        {ResourceFileBuilder().Entry(type, name, "", 0, 0xFFFFFFFF).Bytes(),
         "Damaged resource file c.dcr at offset 32: the entry's sizes reach past the end"},
        {ResourceFileBuilder().Entry(ResourceFileBuilder::Ordinal(2), ResourceFileBuilder::Text(u"X"), dib, 0xFFFFFFF0)
             .Bytes(),
         "Damaged resource file c.dcr at offset 32: the bitmap's 4294967280 bytes reach past the end"},
        {ResourceFileBuilder().Bitmap(u"X", dib).Bytes().substr(0, 60),
         "Damaged resource file c.dcr at offset 48: unexpected end of file"},
        {ResourceFileBuilder().Bitmap(u"X", "not a bitmap").Bytes(),
         "Bitmap image is not valid: c.dcr (bitmap X at offset 64)"},
    };
    for (const Case& c : cases) {
        std::vector<TqsDCRBitmap> bitmaps;
        try {
            ExtractDCRBitmapsFromBytes(c.bytes, "c.dcr", bitmaps);
            // Reached when nothing was raised; the expected message tells which case it was.
            ADD_FAILURE() << c.message;
        } catch (const EFileError& e) {
            // The whole text is compared, so rewording an error in the reader means changing it
            // here too.
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // What was read before the damage stays.
    std::vector<TqsDCRBitmap> bitmaps;
    // The second case is used because a sound bitmap stands before its damaged entry.
    EXPECT_THROW(ExtractDCRBitmapsFromBytes(cases[1].bytes, "c.dcr", bitmaps), EFileError);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].Name, "OK");
}

TEST(DcrReader, EveryTruncationAndByteChangeGivesBitmapsOrAnError) {
    // The callback checks neither count nor content, since a changed file may still hold readable
    // bitmaps.
    image_testing::ExpectOnlyErrorsWhenDamaged(SmallResourceFile(), [](const std::string& bytes) {
        std::vector<TqsDCRBitmap> bitmaps;
        ExtractDCRBitmapsFromBytes(bytes, "d.dcr", bitmaps);
    });
}

TEST(DcrReader, FilesAreReadFromDiskAndMissingOnesNamed) {
    const testing_support::ScratchDirectory scratch;
    std::vector<TqsDCRBitmap> bitmaps;
    // Writes the same small file to disk, so the count must match the one read from memory.
    EXPECT_EQ(ExtractDCRBitmaps(scratch.Write("Lib.dcr", SmallResourceFile()), bitmaps), 2);
    try {
        ExtractDCRBitmaps(scratch.File("missing.dcr"), bitmaps);
        ADD_FAILURE();
    } catch (const EFileError& e) {
        // Looks for the file name alone and leaves the rest of the wording open.
        EXPECT_NE(e.Message().find("missing.dcr"), std::string::npos) << e.Message();
    }
}

}  // namespace
}  // namespace vessaro
