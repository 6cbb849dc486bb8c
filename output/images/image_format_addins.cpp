// The PNG, JPEG and GIF image reader and writer add-ins.

#include "output/images/image_format_addins.h"

#include <charconv>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "framework/components/auto_registration.h"
#include "output/images/gif_image.h"
#include "output/images/jpeg_image.h"
#include "output/images/png_image.h"

namespace vessaro {

namespace {

// Names the place in the assertions of all the add-ins below.
const char* const kUnit = "QS_ImageFormatAddIns";
const char* const kMaker = "Orvikdata AS";

// What a reader found, unless the properties hold it already.
void RecordDepth(ImageProperties* properties, const TqsDecodedImage& image) {
    // Values already present win, so a depth set by the caller beforehand survives the reading.
    // The two properties are tested separately, and one may be added while the other is kept.
    if (!properties->Contains("Monochrome")) properties->AddNew("Monochrome", image.Monochrome ? "1" : "0", false);
    if (!properties->Contains("BitsPerPixel"))
        properties->AddNew("BitsPerPixel", std::to_string(image.BitsPerPixel), false);
}

// The whole text must be a decimal number: "24" passes, while "", " 24", "24 bit" and a number too
// large for an int raise. The range is not checked here; a negative number is returned as it is.
int BitsPerPixelOf(ImageProperties* properties) {
    const std::string text = properties->GetValueDef("BitsPerPixel", "24");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Exception("BitsPerPixel is not a number: \"" + text + "\"");
    return value;
}

}  // namespace

TqsQ4XImageReader_PNG::TqsQ4XImageReader_PNG() {
    // The name "PNG" is shared with the writer, so the category tells the two apart; the GUID is
    // different for each add-in.
    SetInfo(TGUID::Parse("{50826311-0632-11D4-9788-0080ADC83DCD}"), "PNG", "PNG Image Reader", "", kMaker);
}

bool TqsQ4XImageReader_PNG::ReadImage(const std::string& fileName, ImageProperties* properties,
                                      TqsBitmap* bitmap) {
    QS_ASSERT(bitmap && properties, kUnit);
    // Decoding finishes before the caller's bitmap is assigned, so a file that cannot be read or
    // decoded raises and leaves bitmap and properties unchanged.
    TqsDecodedImage image = DecodePNG(ReadFileBytes(fileName), fileName);
    *bitmap = std::move(image.Bitmap);
    // Runs after the bitmap has been moved out of image, which is fine because only the two depth
    // fields are used.
    RecordDepth(properties, image);
    return true;
}

TqsQ4XImageWriter_PNG::TqsQ4XImageWriter_PNG() {
    SetInfo(TGUID::Parse("{0C747A99-030F-11D4-9784-0080ADC83DCD}"), "PNG", "PNG Image Writer", "", kMaker);
}

bool TqsQ4XImageWriter_PNG::WriteImage(const TqsBitmap* bitmap, ImageProperties* properties,
                                       const std::string& fileName) {
    QS_ASSERT(bitmap && properties, kUnit);
    // Only the exact text "1" counts as true; an absent property or a text such as "true" means
    // not monochrome. It is the form RecordDepth writes, so properties filled by a reader can be
    // handed on to the writer.
    const bool monochrome = properties->GetValueDef("Monochrome", "") == "1";
    // The picture is encoded completely before the file is written, so a bad depth raises without
    // touching an existing file.
    WriteFileAtomically(fileName, EncodePNG(*bitmap, BitsPerPixelOf(properties), monochrome));
    return true;
}

TqsQ4XImageReader_JPG::TqsQ4XImageReader_JPG() {
    SetInfo(TGUID::Parse("{50826312-0632-11D4-9788-0080ADC83DCD}"), "JPG", "JPEG Image Reader", "", kMaker);
}

bool TqsQ4XImageReader_JPG::ReadImage(const std::string& fileName, ImageProperties* properties,
                                      TqsBitmap* bitmap) {
    QS_ASSERT(bitmap && properties, kUnit);
    // Follows the same steps as the PNG reader; only the decoder differs.
    TqsDecodedImage image = DecodeJPEG(ReadFileBytes(fileName), fileName);
    *bitmap = std::move(image.Bitmap);
    RecordDepth(properties, image);
    return true;
}

TqsQ4XImageWriter_JPG::TqsQ4XImageWriter_JPG() {
    SetInfo(TGUID::Parse("{50826313-0632-11D4-9788-0080ADC83DCD}"), "JPG", "JPEG Image Writer", "", kMaker);
}

bool TqsQ4XImageWriter_JPG::WriteImage(const TqsBitmap* bitmap, ImageProperties* properties,
                                       const std::string& fileName) {
    // The properties must be given although nothing is read from them, as the assertion covers
    // both pointers.
    QS_ASSERT(bitmap && properties, kUnit);
    WriteFileAtomically(fileName, EncodeJPEG(*bitmap));
    return true;
}

TqsQ4XImageReader_GIF::TqsQ4XImageReader_GIF() {
    SetInfo(TGUID::Parse("{BF2B96F1-0747-11D4-9789-0080ADC83DCD}"), "GIF", "GIF Image Reader", "", kMaker);
}

bool TqsQ4XImageReader_GIF::ReadImage(const std::string& fileName, ImageProperties* properties,
                                      TqsBitmap* bitmap) {
    QS_ASSERT(bitmap && properties, kUnit);
    TqsDecodedImage image;
    // False means a GIF without any frame; bytes that are no GIF or a damaged frame raise instead.
    // On false neither the bitmap nor the properties have been changed.
    if (!DecodeGIF(ReadFileBytes(fileName), fileName, image)) {
        Logger().LogDevWarning("Unable to convert image: " + fileName);
        return false;
    }
    *bitmap = std::move(image.Bitmap);
    // DecodeGIF reports 8 bits and colour for each frame, so "8" and "0" are added here unless the
    // properties hold other values.
    RecordDepth(properties, image);
    return true;
}

TqsQ4XImageWriter_GIF::TqsQ4XImageWriter_GIF() {
    SetInfo(TGUID::Parse("{BF2B96F2-0747-11D4-9789-0080ADC83DCD}"), "GIF", "GIF Image Writer", "", kMaker);
}

bool TqsQ4XImageWriter_GIF::WriteImage(const TqsBitmap* bitmap, ImageProperties* properties,
                                       const std::string& fileName) {
    QS_ASSERT(bitmap && properties, kUnit);
    // EncodeGIF raises for an empty bitmap or a side above 65535 pixels, and then no file is
    // written.
    WriteFileAtomically(fileName, EncodeGIF(*bitmap));
    return true;
}

void QueueImageFormatAddIns() {
    // Readers and writers go into separate categories, three add-ins in each. A new format needs
    // its own pair of lines here, since constructing the class alone registers nothing.
    IqsAutoRegService& service = AutoRegService();
    service.RegisterAddIn(kImageReaderCategory, IntfPtr<IInterface>(new TqsQ4XImageReader_PNG), false);
    service.RegisterAddIn(kImageWriterCategory, IntfPtr<IInterface>(new TqsQ4XImageWriter_PNG), false);
    service.RegisterAddIn(kImageReaderCategory, IntfPtr<IInterface>(new TqsQ4XImageReader_JPG), false);
    service.RegisterAddIn(kImageWriterCategory, IntfPtr<IInterface>(new TqsQ4XImageWriter_JPG), false);
    service.RegisterAddIn(kImageReaderCategory, IntfPtr<IInterface>(new TqsQ4XImageReader_GIF), false);
    service.RegisterAddIn(kImageWriterCategory, IntfPtr<IInterface>(new TqsQ4XImageWriter_GIF), false);
}

}  // namespace vessaro
