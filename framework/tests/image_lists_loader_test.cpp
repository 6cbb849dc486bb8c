/*
 * Loads image-list packages and checks how their bitmap strips are cut into images, masked,
 * numbered and named. The helpers write a package directory with an Icons.ImageLists file and its
 * bitmaps; the fixture loads it into image lists registered beforehand, and the tests then look at
 * both the named images and the control that holds the pixels. Indexes depend on how many images a
 * control holds already, so the order of adding and loading matters. The last test calls the
 * cutting function directly, for strips with a palette.
 */
#include "framework/images/image_lists_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "framework/images/bitmap_strips.h"
#include "framework/images/bmp_image.h"
#include "framework/tests/loaders_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Image k of a strip: its transparent colour 0xFF0000 + k at the bottom-left
// and wherever (x + y) mod 3 is 1, a colour of its own elsewhere.
bool Transparent(int x, int y, int height) { return (x + y) % 3 == 1 || (x == 0 && y == height - 1); }

// Gives every pixel a colour that tells where it came from, so a wrong cut shows up. In image 1
// the pixel at x 2, y 3 is 0x020203, as (2 + 3) mod 3 is 2, while its transparent pixels are
// 0xFF0001. With the few images used here, no opaque colour can equal a transparent one.
TqsBitmap Strip(int images, int width, int height) {
    TqsBitmap strip;
    strip.Width = images * width;
    strip.Height = height;
    strip.PixelFormat = BitmapPixelFormat::Bit24;
    strip.Pixels.resize(static_cast<size_t>(strip.Width) * height);
    for (int k = 0; k < images; ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                strip.At(k * width + x, y) = Transparent(x, y, height)
                                                 ? 0xFF0000u + static_cast<std::uint32_t>(k)
                                                 : static_cast<std::uint32_t>(((k + 1) << 16) | (x << 8) | y);
    return strip;
}

// A directory package with the image-list file and the bitmaps.
std::string MakeImagePackage(ScratchDirectory& scratch, const std::string& name, const std::string& imageLists,
                             const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string path = scratch.File(name);
    std::filesystem::create_directories(path);
    WriteFileAtomically(path + "/Icons.ImageLists", "<!DOCTYPE QSImageLists>\n<QSImageLists>" + imageLists +
                                                        "</QSImageLists>\n");
    for (const auto& [file, bytes] : files) WriteFileAtomically(path + "/" + file, bytes);
    return path;
}

std::string StripBytes(int images, int width, int height) { return EncodeBMP(Strip(images, width, height)); }

using ImageListsLoader = LoadersFixture;

// Five names for a strip of four images, a bitmap name without extension, and one image whose own
// category overrides the default.
const char* const kToolsList =
    "<ImageList Images=\"tools\" DefaultCategory=\"Tools\">"
    "<Image Name=\"Build\"/><Image Name=\"Clean\" Category=\"Files\"/><Image Name=\"Find\"/>"
    "<Image Name=\"Save\"/><Image Name=\"Extra\"/></ImageList>";

TEST_F(ImageListsLoader, CutsTheStripIntoImagesNamedInOrderByTheImageChildren) {
    ImageListControl control(16, 16);
    // Two images are there first, so that numbering from the control's count can be told apart
    // from numbering from 0.
    control.Add(TqsBitmap());
    control.Add(TqsBitmap());
    const IntfPtr<IqsQ4XImageList> list = RegisterSmallList(control);
    LoadPackage(MakeImagePackage(scratch, "Tools.Q4X", kToolsList, {{"tools.bmp", StripBytes(4, 16, 16)}}));

    // Images 2 to 5 are the strip's four; the fifth name points one past them.
    const std::pair<const char*, int> names[] = {
        {"Tools/Build", 2}, {"Files/Clean", 3}, {"Tools/Find", 4}, {"Tools/Save", 5}, {"Tools/Extra", 6}};
    for (const auto& [path, index] : names) {
        const IntfPtr<IqsQ4XImageListImage> image = list->FindImage(path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->GetIndex(), index) << path;
    }
    // With a default category given, the names must not turn up in Main as well.
    EXPECT_FALSE(list->GetCategories()->Find("Main")->GetImages()->Find("Build"));
    ASSERT_EQ(control.Count(), 6);
    // The expected pixels go through the same encoding and decoding, because 24-bit pixels are
    // read back with 0xFF in the top byte, which Strip does not set.
    const TqsBitmap strip = DecodeBMP(StripBytes(4, 16, 16), "strip");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const TqsBitmap& image = control.Image(2 + k);
        const TqsBitmap* mask = control.Mask(2 + k);
        ASSERT_EQ(image.Width, 16);
        ASSERT_EQ(image.Height, 16);
        ASSERT_TRUE(mask);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Image k begins at column 16 * k of the strip: x 5 of image 2 is column 37.
                ASSERT_EQ(image.At(x, y), strip.At(16 * k + x, y)) << x << "," << y;
                // The mask holds 1 where the image is transparent and 0 where it is drawn.
                ASSERT_EQ(mask->At(x, y), Transparent(x, y, 16) ? 1u : 0u) << x << "," << y;
            }
    }
    // The images added by hand came without a mask, and loading the strip must not give them one.
    EXPECT_FALSE(control.Mask(0));
}

TEST_F(ImageListsLoader, ReadsTheStripOfAZipPackage) {
    ImageListControl control(16, 16);
    const IntfPtr<IqsQ4XImageList> list = RegisterSmallList(control);
    const std::string directory =
        MakeImagePackage(scratch, "Dir", kToolsList, {{"tools.bmp", StripBytes(4, 16, 16)}});
    ZipDirectory(directory, scratch.File("Tools.q4x"));
    LoadPackage(scratch.File("Tools.q4x"));

    EXPECT_EQ(control.Count(), 4);
    // The control was empty here, so the fourth name has index 3.
    EXPECT_EQ(list->GetImageIndex("Tools/Save"), 3);
}

TEST_F(ImageListsLoader, EachStripNumbersOnFromTheCountOfItsList) {
    ImageListControl small(16, 16), large(32, 32);
    const IntfPtr<IqsQ4XImageList> smallList = RegisterSmallList(small);
    const IntfPtr<IqsQ4XImageList> largeList = app->GetImageListSystem()->Register("32x32");
    largeList->SetImageList(&large);
    // The first strip fills 0 and 1 of the small list, so B1 becomes 2. The width "wide" is no
    // number, yet that strip still goes to the 16 pixel list. Width 32 sends the last strip to the
    // large list, which counts from 0 on its own.
    LoadPackage(MakeImagePackage(scratch, "Two.Q4X",
                                 "<ImageList Images=\"a.bmp\"><Image Name=\"A1\"/><Image Name=\"A2\"/></ImageList>"
                                 "<ImageList Images=\"b\" Width=\"wide\"><Image Name=\"B1\"/></ImageList>"
                                 "<ImageList Images=\"big\" Width=\"32\"><Image Name=\"Large\"/></ImageList>",
                                 {{"a.bmp", StripBytes(2, 16, 16)},
                                  {"b.bmp", StripBytes(1, 16, 16)},
                                  {"big.bmp", StripBytes(2, 32, 32)}}));

    EXPECT_EQ(smallList->GetImageIndex("Main/A1"), 0);
    // A name without a category is found in Main, where these images went for lack of a default
    // category.
    EXPECT_EQ(smallList->GetImageIndex("A2"), 1);
    EXPECT_EQ(smallList->GetImageIndex("B1"), 2);
    EXPECT_EQ(small.Count(), 3);
    EXPECT_EQ(largeList->GetImageIndex("Large"), 0);
    EXPECT_EQ(large.Count(), 2);
}

struct FailureRow {
    const char* name;
    const char* imageLists;
    // The bytes of s.bmp; when empty, no bitmap is written at all.
    std::string bitmap;
    std::string message;  // "<dir>" stands for the package directory
};

TEST_F(ImageListsLoader, AFileThatCannotBeLoadedFailsWithAMessageNamingWhatWasWrong) {
    ImageListControl control(16, 16);
    RegisterSmallList(control);
    // The second row's strip is 48 pixels high, and the one registered list is 16 by 16, so no
    // list can take it. The fourth row's bytes are no bitmap, and its message must carry the full
    // path.
    const FailureRow rows[] = {
        {"NoStrip.Q4X", "<ImageList Images=\"missing\"/>", "", "Unable to find ImageList resource: missing.bmp"},
        {"TooHigh.Q4X", "<ImageList Images=\"s.bmp\"/>", StripBytes(1, 16, 48),
         "Unable to find appropriate matching image list."},
        {"ZeroWidth.Q4X", "<ImageList Images=\"s.bmp\" Width=\"0\"/>", StripBytes(1, 16, 16),
         "Invalid image width in ImageList: 0"},
        {"NotABitmap.Q4X", "<ImageList Images=\"s.bmp\"/>", "not a bitmap",
         "Bitmap image is not valid: <dir>/s.bmp"},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<std::string, std::string>> files;
        if (!row.bitmap.empty()) files.emplace_back("s.bmp", row.bitmap);
        const std::string path = MakeImagePackage(scratch, row.name, row.imageLists, files);
        std::string expected = row.message;
        // The directory is known only at run time, so the five characters of the mark are replaced
        // by the path here.
        if (const size_t at = expected.find("<dir>"); at != std::string::npos) expected.replace(at, 5, path);
        EXPECT_EQ(MessageOf([&] { LoadPackage(path); }), expected);
    }
    // One control serves all rows, so this shows that no failed load left an image behind.
    EXPECT_EQ(control.Count(), 0);
}

TEST(BitmapStrips, PaletteImagesKeepThePaletteAndMaskEveryIndexOfTheTransparentColour) {
    TqsBitmap strip;
    strip.Width = 5;
    strip.Height = 2;
    strip.PixelFormat = BitmapPixelFormat::Bit8;
    // Indexes 0 and 3 hold the same colour.
    strip.Palette = {0x00FF00u, 0x000000u, 0xFFFFFFu, 0x00FF00u};
    strip.Pixels = {1, 3, 2, 0, 2,
                    0, 2, 3, 1, 1};

    // Five columns cut into images of 2 give two images; the fifth column is too narrow for a
    // third and is dropped.
    const std::vector<MaskedImage> images = CutBitmapStrip(strip, 2);

    ASSERT_EQ(images.size(), 2u);
    for (const MaskedImage& image : images) {
        EXPECT_EQ(image.Image.PixelFormat, BitmapPixelFormat::Bit8);
        EXPECT_EQ(image.Image.Palette, strip.Palette);
        EXPECT_EQ(image.Mask.PixelFormat, BitmapPixelFormat::Bit1);
    }
    // Columns 0 and 1 of both rows, top row first. The bottom-left pixel is index 0, and index 3
    // has the same colour, so both are masked.
    EXPECT_EQ(images[0].Image.Pixels, (std::vector<std::uint32_t>{1, 3, 0, 2}));
    EXPECT_EQ(images[0].Mask.Pixels, (std::vector<std::uint32_t>{0, 1, 1, 0}));
    // The second image's bottom-left pixel is index 3: index 0 is as transparent.
    EXPECT_EQ(images[1].Image.Pixels, (std::vector<std::uint32_t>{2, 0, 3, 1}));
    EXPECT_EQ(images[1].Mask.Pixels, (std::vector<std::uint32_t>{0, 1, 1, 0}));
}

}  // namespace
