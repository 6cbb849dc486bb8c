/*
 * Checks the image lists at three levels: merging a component's images into the window's command
 * images, finding images by path or size, and writing and reading BMP files. A merge returns the
 * offset at which the component's images begin, and the same offset is what the image indexes of
 * actions are shifted by. The list system is tested without an application, and the BMP writer and
 * reader are tested as a pair through a scratch file.
 */
#include "framework/images/image_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/image_addins.h"
#include "framework/images/bmp_image.h"
#include "framework/images/image_list_system.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

constexpr TGUID kComponent = TGUID::Parse("{55555555-0000-0000-0000-000000000005}");

// The bitmaps are empty because the merge tests look at counts and offsets, not at pixels.
void Fill(ImageListControl& list, int count) {
    for (int i = 0; i < count; ++i) list.Add(TqsBitmap{});
}

using ImageLists = ApplicationFixture;

TEST_F(ImageLists, MergeAppendsOncePerComponentAndList) {
    // With 12 images present the offset is 12, which cannot be mistaken for a default of 0.
    for (int i = 0; i < 12; ++i) window.CommandImages()->Add(TqsBitmap{});
    ImageListControl five(16, 16);
    Fill(five, 5);
    IntfPtr<IqsImageListManager> manager = app->GetImageListManager();
    EXPECT_EQ(manager->MergeImageList(kComponent, 0, 1, &five), 12);
    // Merging the same component and list again must give the old offset and add nothing: the
    // count is 12 + 5 = 17, not 22.
    EXPECT_EQ(manager->MergeImageList(kComponent, 0, 1, &five), 12);
    EXPECT_EQ(window.CommandImages()->Count(), 17);
    EXPECT_EQ(manager->GetImageOffset(kComponent, 0), 12);
    // -1 marks a list that was not merged; 0 would be a valid offset.
    EXPECT_EQ(manager->GetImageOffset(kComponent, 1), -1);
}

TEST_F(ImageLists, MergeProblemsAreReportedAndGiveMinusOne) {
    ImageListControl five(16, 16);
    Fill(five, 5);
    IntfPtr<IqsImageListManager> manager = app->GetImageListManager();
    EXPECT_EQ(manager->MergeImageList(kComponent, 0, 1, nullptr), -1);
    EXPECT_EQ(manager->MergeImageList(kComponent, 0, 9, &five), -1);
    // Both failed merges must have been reported. The size is asserted first because the next
    // check reads the second entry.
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1],
              "An AddIn or AddInContainer did something terribly wrong (bug): \r\n\r\nTried to register ImageList in "
              "non-existent category: 9\r\n\r\nContext: IqsImageListManager.MergeImageList\r\n\r\nPlease send an "
              "email to the guilty part.");
}

TEST_F(ImageLists, ShiftMovesImageIndexesOfActions) {
    // Stands in for an action: the list holds it as a plain IInterface, and the shift has to reach
    // its ImageIndexed side from there.
    struct TAction : TInterfacedObject, ImageIndexed {
        explicit TAction(int i) : index(i) {}
        int GetImageIndex() override { return index; }
        void SetImageIndex(int i) override { index = i; }
        int index;
    };
    IntfPtr<TAction> a(new TAction(0)), b(new TAction(3));
    TInterfaceList actions{IntfPtr<IInterface>(a.get()), IntfPtr<IInterface>(b.get())};
    // The offset is added to the index an action has already: 0 becomes 12 and 3 becomes 15.
    app->GetImageListManager()->ShiftImageIndexes(&actions, 12);
    EXPECT_EQ(a->index, 12);
    EXPECT_EQ(b->index, 15);
}

TEST(ImageListSystem, PathsFallBackToMainAndRegisterCategories) {
    IntfPtr<IqsQ4XImageLists> system(new ImageListSystem);
    IntfPtr<IqsQ4XImageList> list = system->Register("16x16");
    list->RegisterImage("Open")->SetIndex(4);
    // An unknown category falls back to Main, and letter case does not matter. An empty category,
    // as in "/Open", leads to Main too, but an empty image name finds nothing.
    EXPECT_EQ(list->FindImage("Nowhere/open")->GetIndex(), 4);
    EXPECT_EQ(list->FindImage("/Open")->GetIndex(), 4);
    EXPECT_FALSE(list->FindImage("Main/"));
    // Asking for an index registers what is missing: the answer is -1, yet the category Files and
    // its image New exist afterwards, as the next checks show.
    EXPECT_EQ(list->GetImageIndex("Files/New"), -1);
    ASSERT_TRUE(list->GetCategories()->Find("files"));
    EXPECT_TRUE(list->GetCategories()->Find("Files")->GetImages()->Find("new"));
    EXPECT_EQ(list->GetImageIndex("Files/"), -1);
    EXPECT_EQ(list->FindImageByIndex(4)->GetName(), "Open");
}

TEST(ImageListSystem, FindBySizePrefersAnExactMatch) {
    ImageListControl small(16, 16), large(32, 32);
    IntfPtr<IqsQ4XImageLists> system(new ImageListSystem);
    system->Register("A")->SetImageList(&large);
    system->Register("B")->SetImageList(&small);
    // C has no images to take a size from, so the searches must pass over it.
    system->Register("C");
    EXPECT_EQ(system->FindBySize(16, 16)->GetName(), "B");
    // Without an exact match a larger list will do, so 20 by 20 gives the 32 pixel one. A is
    // registered before B, so the search for 16 by 16 shows that an exact size wins over an
    // earlier list that is merely big enough.
    EXPECT_EQ(system->FindBySize(20, 20)->GetName(), "A");
    EXPECT_FALSE(system->FindBySize(64, 64));
}

// Joins the properties into one text in the order they are added, so that a single comparison
// checks names, values and order.
struct TProperties : TInterfacedObject, ImageProperties {
    void AddNew(const std::string& name, const std::string& value, bool) override { text += name + "=" + value + ";"; }
    bool Contains(const std::string&) override { return false; }
    std::string GetValueDef(const std::string&, const std::string& defaultValue) override { return defaultValue; }
    std::string text;
};

TEST(BmpAddIns, ReadReportsBitsAndMonochromeAfterARoundTrip) {
    const testing_support::ScratchDirectory scratch;
    const std::string file = scratch.File("test.bmp");
    IntfPtr<TqsQ4XImageWriter_BMP> writer(new TqsQ4XImageWriter_BMP);
    IntfPtr<TqsQ4XImageReader_BMP> reader(new TqsQ4XImageReader_BMP);
    EXPECT_EQ(writer->GetFormatDescription(), "");
    EXPECT_EQ(reader->GetFormatDescription(), "");
    struct Case {
        BitmapPixelFormat format;
        std::vector<std::uint32_t> palette;
        std::vector<std::uint32_t> pixels;
        const char* properties;
    } cases[] = {
        {BitmapPixelFormat::Bit24, {}, {0xFF102030, 0xFFFFFFFF, 0xFF000000}, "BitsPerPixel=24;Monochrome=0;"},
        {BitmapPixelFormat::Bit1, {0x000000, 0xFFFFFF}, {1, 0, 1}, "BitsPerPixel=1;Monochrome=1;"},
        {BitmapPixelFormat::Bit8, {0x112233, 0x445566}, {1, 1, 0}, "BitsPerPixel=8;Monochrome=0;"},
        {BitmapPixelFormat::Bit32, {}, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000}, "BitsPerPixel=32;Monochrome=0;"},
    };
    for (const Case& c : cases) {
        TqsBitmap bitmap{3, 1, c.format, c.palette, c.pixels};
        // A new object for each case, so the text starts empty. The writer gets the same object,
        // so any property it added would show up in the comparison too.
        IntfPtr<TProperties> properties(new TProperties);
        ASSERT_TRUE(writer->WriteImage(&bitmap, properties.get(), file));
        TqsBitmap read;
        ASSERT_TRUE(reader->ReadImage(file, properties.get(), &read));
        EXPECT_EQ(properties->text, c.properties);
        // For 24 bits the test pixels carry 0xFF in the top byte, since the file does not store
        // that byte and the reader fills it in.
        EXPECT_EQ(read.Pixels, c.pixels);
        EXPECT_EQ(read.PixelFormat, c.format);
    }
}

TEST(BmpAddIns, UnsupportedPixelFormatsRaise) {
    // The cast makes a value that no enumerator has, to reach the answer for unknown formats.
    const std::pair<BitmapPixelFormat, const char*> cases[] = {
        {BitmapPixelFormat::Device, "pfDevice not supported (PixelFormatToBitsPerPixel)"},
        {BitmapPixelFormat::Custom, "pfCustom not supported (PixelFormatToBitsPerPixel)"},
        {static_cast<BitmapPixelFormat>(42), "Unknown PixelFormat (PixelFormatToBitsPerPixel)"},
    };
    for (const auto& [format, text] : cases) {
        try {
            PixelFormatToBitsPerPixel(format);
            ADD_FAILURE() << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), text);
        }
    }
    // The text starts with the BMP signature but ends long before a full header, so the signature
    // alone must not be enough.
    EXPECT_THROW(DecodeBMP("BMxxxx", "f.bmp"), EFileError);
}

}  // namespace
}  // namespace vessaro
