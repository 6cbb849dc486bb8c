#pragma once
// Image readers and writers: add-ins that load a file of one format into a
// bitmap or save a bitmap in one format, and the BMP pair built in.

#include <string>

#include "foundation/base/guid.h"
#include "framework/application/addins.h"
#include "framework/images/bitmap.h"

namespace vessaro {

// Where a reader reports what it found (the parameters of the build).
class ImageProperties : public virtual IInterface {
public:
    virtual void AddNew(const std::string& name, const std::string& value, bool isLong) = 0;
    // Look-ups ignore case; writers read their settings through them.
    virtual bool Contains(const std::string& name) = 0;
    virtual std::string GetValueDef(const std::string& name, const std::string& defaultValue) = 0;
};

class IqsImageReader : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0C747A94-030F-11D4-9784-0080ADC83DCD}");
    virtual std::string GetFormatDescription() = 0;
    // Adds "BitsPerPixel" and "Monochrome" to the properties.
    virtual bool ReadImage(const std::string& fileName, ImageProperties* properties, TqsBitmap* bitmap) = 0;
};

class IqsImageWriter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0C747A95-030F-11D4-9784-0080ADC83DCD}");
    virtual std::string GetFormatDescription() = 0;
    virtual bool WriteImage(const TqsBitmap* bitmap, ImageProperties* properties, const std::string& fileName) = 0;
};

inline constexpr TGUID kImageReaderCategory = TGUID::Parse("{0C747A91-030F-11D4-9784-0080ADC83DCD}");
inline constexpr TGUID kImageWriterCategory = TGUID::Parse("{0C747A92-030F-11D4-9784-0080ADC83DCD}");

void RegisterImageAddInCategories(IqsQ4XApplication* application);

// 1, 4, 8, 15, 16, 24 or 32; the device-dependent and custom formats raise.
int PixelFormatToBitsPerPixel(BitmapPixelFormat format);

class TqsQ4XImageAddIn_Base : public TqsAddInBase {
public:
    virtual std::string GetFormatDescription() { return {}; }
};

class TqsQ4XImageReader_BMP : public TqsQ4XImageAddIn_Base, public virtual IqsImageReader {
public:
    TqsQ4XImageReader_BMP();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool ReadImage(const std::string& fileName, ImageProperties* properties, TqsBitmap* bitmap) override;
};

class TqsQ4XImageWriter_BMP : public TqsQ4XImageAddIn_Base, public virtual IqsImageWriter {
public:
    TqsQ4XImageWriter_BMP();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool WriteImage(const TqsBitmap* bitmap, ImageProperties* properties, const std::string& fileName) override;
};

// Queues the BMP reader and writer for auto-registration (not installed).
void QueueStandardImageAddIns();

}  // namespace vessaro
