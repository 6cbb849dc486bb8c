// The PNG, JPEG and GIF add-ins: their registration, the depths readers
// report, writers following the settings, and a GIF without frames.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"
#include "output/images/image_format_addins.h"
#include "output/images/image_parameters.h"
#include "output/images/png_image.h"
#include "output/images/tests/image_test_support.h"

namespace vessaro {
namespace {

// Tests the image add-ins in two ways: found through the application's categories after
// registration, and created directly to write and read files in a scratch directory.
// TqsImageParameters carries the depth both ways, as settings for a writer and as findings from a
// reader, and Depth turns it into text such as 8/0 for comparison. Readers keep values that are
// already present, so a test needs an empty or cleared set to see what a reader reports.
// TDevWarnings collects developer warnings for the GIF without frames.
class TDevWarnings : public TqsLogger {
public:
    void LogDevWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// A dash stands for a property that is not there, so a missing value cannot pass for a reported
// one.
std::string Depth(ImageProperties* properties) {
    return properties->GetValueDef("BitsPerPixel", "-") + "/" + properties->GetValueDef("Monochrome", "-");
}

// Supplies app for the registration test; the other tests create readers and writers directly and
// need no application.
class ImageFormatAddIns : public ApplicationFixture {};

TEST_F(ImageFormatAddIns, AreQueuedByNameInTheReaderAndWriterCategories) {
    // Queueing must come before RegisterAutoRegistered, after which the add-ins are expected in
    // their categories.
    QueueImageFormatAddIns();
    app->RegisterAutoRegistered(true);
    struct Case {
        TGUID category;
        const char* guid;
        const char* name;
        const char* caption;
    } cases[] = {
        {kImageReaderCategory, "{50826311-0632-11D4-9788-0080ADC83DCD}", "PNG", "PNG Image Reader"},
        {kImageWriterCategory, "{0C747A99-030F-11D4-9784-0080ADC83DCD}", "PNG", "PNG Image Writer"},
        {kImageReaderCategory, "{50826312-0632-11D4-9788-0080ADC83DCD}", "JPG", "JPEG Image Reader"},
        {kImageWriterCategory, "{50826313-0632-11D4-9788-0080ADC83DCD}", "JPG", "JPEG Image Writer"},
        {kImageReaderCategory, "{BF2B96F1-0747-11D4-9789-0080ADC83DCD}", "GIF", "GIF Image Reader"},
        {kImageWriterCategory, "{BF2B96F2-0747-11D4-9789-0080ADC83DCD}", "GIF", "GIF Image Writer"},
    };
    for (const Case& c : cases) {
        const IntfPtr<IqsAddIn> addIn =
            app->GetAddInCategories()->FindByGUID(c.category)->FindAddIn(TGUID::Parse(c.guid));
        // A fatal check, because the lines below dereference addIn.
        ASSERT_TRUE(addIn) << c.caption;
        EXPECT_EQ(addIn->GetName(), c.name);
        EXPECT_EQ(addIn->GetCaption(), c.caption);
        const bool reader = c.category == kImageReaderCategory;
        // Each add-in must offer the interface of its own category and not the other one, so a
        // reader registered as a writer fails on both checks.
        EXPECT_EQ(static_cast<bool>(Supports<IqsImageReader>(addIn->GetAddIn().get())), reader);
        EXPECT_EQ(static_cast<bool>(Supports<IqsImageWriter>(addIn->GetAddIn().get())), !reader);
    }
}

TEST(ImageFormatAddInsIO, ReadersReportDepthsWritersFollowThem) {
    const testing_support::ScratchDirectory scratch;
    IntfPtr<TqsQ4XImageReader_PNG> pngReader(new TqsQ4XImageReader_PNG);
    IntfPtr<TqsQ4XImageWriter_PNG> pngWriter(new TqsQ4XImageWriter_PNG);
    const TqsBitmap source = image_testing::Gradient(8, 4);
    // Written with the settings, read back: the depth the settings named.
    struct Case {
        // Null leaves the setting out altogether, which tests the writer's default: the last case
        // reads back as 24/0.
        const char* bits;
        const char* monochrome;
        // In the form Depth gives. One bit reads as 1/1 even though the settings said Monochrome
        // 0, because a one-bit picture is always reported as monochrome.
        const char* read;
    } cases[] = {{"8", "0", "8/0"}, {"4", "1", "4/1"}, {"1", "0", "1/1"}, {nullptr, nullptr, "24/0"}};
    for (const Case& c : cases) {
        IntfPtr<TqsImageParameters> settings(new TqsImageParameters);
        if (c.bits) settings->AddNew("BitsPerPixel", c.bits, false);
        if (c.monochrome) settings->AddNew("Monochrome", c.monochrome, false);
        ASSERT_TRUE(pngWriter->WriteImage(&source, settings.get(), scratch.File("a.png")));
        // A fresh set for each case; values left from the previous one would hide what the reader
        // finds.
        IntfPtr<TqsImageParameters> found(new TqsImageParameters);
        TqsBitmap read;
        ASSERT_TRUE(pngReader->ReadImage(scratch.File("a.png"), found.get(), &read));
        EXPECT_EQ(Depth(found.get()), c.read);
        // Written again with what the reader found, the depth stays.
        ASSERT_TRUE(pngWriter->WriteImage(&read, found.get(), scratch.File("b.png")));
        // Both files are decoded directly, so the comparison does not depend on what the reader
        // add-in puts into the properties.
        EXPECT_EQ(DecodePNG(ReadFileBytes(scratch.File("b.png")), "b.png").BitsPerPixel,
                  DecodePNG(ReadFileBytes(scratch.File("a.png")), "a.png").BitsPerPixel);
    }
    // A reader leaves what the properties already hold.
    IntfPtr<TqsImageParameters> preset(new TqsImageParameters);
    // The lower-case name must count as BitsPerPixel. The file left by the last case has 24 bits,
    // yet 32 stays, while the absent Monochrome is filled in with 0.
    preset->AddNew("bitsperpixel", "32", false);
    TqsBitmap read;
    ASSERT_TRUE(pngReader->ReadImage(scratch.File("a.png"), preset.get(), &read));
    EXPECT_EQ(Depth(preset.get()), "32/0");

    // A depth that cannot be written or a text that is no number must raise an error instead of
    // falling back to the default depth.
    for (const char* bits : {"15", "x", ""}) {
        IntfPtr<TqsImageParameters> settings(new TqsImageParameters);
        settings->AddNew("BitsPerPixel", bits, false);
        EXPECT_THROW(pngWriter->WriteImage(&source, settings.get(), scratch.File("c.png")), Exception) << bits;
    }
}

TEST(ImageFormatAddInsIO, JpegAndGifRoundTrips) {
    const testing_support::ScratchDirectory scratch;
    // At most 64 colours, which fit a GIF palette, so the GIF can be compared exactly below.
    const TqsBitmap source = image_testing::Gradient(8, 8);
    IntfPtr<TqsImageParameters> none(new TqsImageParameters);
    IntfPtr<TqsQ4XImageWriter_JPG> jpegWriter(new TqsQ4XImageWriter_JPG);
    IntfPtr<TqsQ4XImageReader_JPG> jpegReader(new TqsQ4XImageReader_JPG);
    IntfPtr<TqsQ4XImageWriter_GIF> gifWriter(new TqsQ4XImageWriter_GIF);
    IntfPtr<TqsQ4XImageReader_GIF> gifReader(new TqsQ4XImageReader_GIF);
    ASSERT_TRUE(jpegWriter->WriteImage(&source, none.get(), scratch.File("a.jpg")));
    ASSERT_TRUE(gifWriter->WriteImage(&source, none.get(), scratch.File("a.gif")));
    TqsBitmap read;
    IntfPtr<TqsImageParameters> found(new TqsImageParameters);
    ASSERT_TRUE(jpegReader->ReadImage(scratch.File("a.jpg"), found.get(), &read));
    EXPECT_EQ(Depth(found.get()), "24/0");
    // Without this the 24/0 from the JPEG would stay, as readers do not replace existing values,
    // and the GIF's 8/0 would not appear.
    found->Clear();
    ASSERT_TRUE(gifReader->ReadImage(scratch.File("a.gif"), found.get(), &read));
    EXPECT_EQ(Depth(found.get()), "8/0");
    // By now read holds the GIF's picture. The JPEG's pixels are not compared, since that format
    // is lossy.
    EXPECT_EQ(image_testing::Colors(read), image_testing::Colors(source));
    // The content decides, not the wish of the caller: GIF bytes given to the JPEG reader raise an
    // error. So does a missing file, while the answer false is what a GIF without frames gives.
    EXPECT_THROW(jpegReader->ReadImage(scratch.File("a.gif"), found.get(), &read), EFileError);
    EXPECT_THROW(gifReader->ReadImage(scratch.File("missing.gif"), found.get(), &read), EFileError);
}

TEST(ImageFormatAddInsIO, AGifWithoutFramesAnswersFalseWithADeveloperWarning) {
    const testing_support::ScratchDirectory scratch;
    // A screen header without a colour table, followed at once by the trailer. The explicit length
    // keeps the zero bytes in the string.
    const std::string file = scratch.Write("empty.gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
    TDevWarnings logger;
    // Declared after logger, so the scope ends before the logger it refers to is destroyed.
    LoggerScope scope(logger);
    IntfPtr<TqsQ4XImageReader_GIF> reader(new TqsQ4XImageReader_GIF);
    IntfPtr<TqsImageParameters> found(new TqsImageParameters);
    TqsBitmap read;
    EXPECT_FALSE(reader->ReadImage(file, found.get(), &read));
    // Comparing the whole list also demands that there is exactly one warning.
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Unable to convert image: " + file});
    EXPECT_FALSE(found->Contains("BitsPerPixel"));
}

}  // namespace
}  // namespace vessaro
