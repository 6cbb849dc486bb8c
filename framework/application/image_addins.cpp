/*
 * Supplies the built-in BMP reader and writer and the two add-in categories that image formats are
 * registered under. The add-ins are thin: they check their arguments and leave the file format to
 * LoadBMP and SaveBMP, and the reader also reports what it found as text properties. Both are
 * queued for auto-registration under the category matching their role.
 */
#include "framework/application/image_addins.h"

#include "foundation/base/errors.h"
#include "framework/components/auto_registration.h"
#include "framework/images/bmp_image.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_ImageAddIns";
}

void RegisterImageAddInCategories(IqsQ4XApplication* application) {
    QS_ASSERT(application, kUnit);
    application->RegisterAddInCategory(kImageReaderCategory, "Q4X Image Reader", "");
    application->RegisterAddInCategory(kImageWriterCategory, "Q4X Image Writer", "");
}

// The switch has no default, so a compiler can warn about a new format without a case; a value
// outside the enumeration falls through to the last throw.
int PixelFormatToBitsPerPixel(BitmapPixelFormat format) {
    switch (format) {
        case BitmapPixelFormat::Bit1: return 1;
        case BitmapPixelFormat::Bit4: return 4;
        case BitmapPixelFormat::Bit8: return 8;
        case BitmapPixelFormat::Bit15: return 15;
        case BitmapPixelFormat::Bit16: return 16;
        case BitmapPixelFormat::Bit24: return 24;
        case BitmapPixelFormat::Bit32: return 32;
        case BitmapPixelFormat::Device: throw Exception("pfDevice not supported (PixelFormatToBitsPerPixel)");
        case BitmapPixelFormat::Custom: throw Exception("pfCustom not supported (PixelFormatToBitsPerPixel)");
    }
    throw Exception("Unknown PixelFormat (PixelFormatToBitsPerPixel)");
}

TqsQ4XImageReader_BMP::TqsQ4XImageReader_BMP() {
    // The identifier must stay unique: the writer has its own, though both share the name "BMP".
    SetInfo(TGUID::Parse("{0C747A97-030F-11D4-9784-0080ADC83DCD}"), "BMP", "BMP Image Reader", "", "Orvikdata AS");
}

bool TqsQ4XImageReader_BMP::ReadImage(const std::string& fileName, ImageProperties* properties,
                                      TqsBitmap* bitmap) {
    QS_ASSERT(bitmap && properties, kUnit);
    *bitmap = LoadBMP(fileName);
    // Taken from the loaded bitmap, so the load has to come first. A 15-bit picture reports "15",
    // not the 16 bits it is commonly stored in. For a device or custom format this line raises,
    // with the bitmap already replaced and no property added.
    properties->AddNew("BitsPerPixel", std::to_string(PixelFormatToBitsPerPixel(bitmap->PixelFormat)), false);
    properties->AddNew("Monochrome", bitmap->Monochrome() ? "1" : "0", false);
    return true;
}

TqsQ4XImageWriter_BMP::TqsQ4XImageWriter_BMP() {
    SetInfo(TGUID::Parse("{0C747A98-030F-11D4-9784-0080ADC83DCD}"), "BMP", "BMP Image Writer", "", "Orvikdata AS");
}

bool TqsQ4XImageWriter_BMP::WriteImage(const TqsBitmap* bitmap, ImageProperties* properties,
                                       const std::string& fileName) {
    QS_ASSERT(bitmap && properties, kUnit);
    SaveBMP(*bitmap, fileName);
    // No path returns false; a failure can only show itself as an exception.
    return true;
}

void QueueStandardImageAddIns() {
    // The IntfPtr takes over the new object, so nothing here has to delete it.
    AutoRegService().RegisterAddIn(kImageReaderCategory, IntfPtr<IInterface>(new TqsQ4XImageReader_BMP), false);
    AutoRegService().RegisterAddIn(kImageWriterCategory, IntfPtr<IInterface>(new TqsQ4XImageWriter_BMP), false);
}

}  // namespace vessaro
