#pragma once
// The PNG, JPEG and GIF image readers and writers, found by the image
// handler of a build by their names in the image reader and writer
// categories.

#include <string>

#include "framework/application/image_addins.h"

namespace vessaro {

class TqsQ4XImageReader_PNG : public TqsQ4XImageAddIn_Base, public virtual IqsImageReader {
public:
    TqsQ4XImageReader_PNG();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool ReadImage(const std::string& fileName, ImageProperties* properties, TqsBitmap* bitmap) override;
};

// Written in the depth the "BitsPerPixel" (24 when absent) and "Monochrome"
// ("1" true) properties name; other depths raise.
class TqsQ4XImageWriter_PNG : public TqsQ4XImageAddIn_Base, public virtual IqsImageWriter {
public:
    TqsQ4XImageWriter_PNG();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool WriteImage(const TqsBitmap* bitmap, ImageProperties* properties, const std::string& fileName) override;
};

class TqsQ4XImageReader_JPG : public TqsQ4XImageAddIn_Base, public virtual IqsImageReader {
public:
    TqsQ4XImageReader_JPG();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool ReadImage(const std::string& fileName, ImageProperties* properties, TqsBitmap* bitmap) override;
};

// True colour with the library's default quality; the properties are not used.
class TqsQ4XImageWriter_JPG : public TqsQ4XImageAddIn_Base, public virtual IqsImageWriter {
public:
    TqsQ4XImageWriter_JPG();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool WriteImage(const TqsBitmap* bitmap, ImageProperties* properties, const std::string& fileName) override;
};

// The first frame; false, with a developer warning, for a file without one.
class TqsQ4XImageReader_GIF : public TqsQ4XImageAddIn_Base, public virtual IqsImageReader {
public:
    TqsQ4XImageReader_GIF();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool ReadImage(const std::string& fileName, ImageProperties* properties, TqsBitmap* bitmap) override;
};

// One frame; the properties are not used.
class TqsQ4XImageWriter_GIF : public TqsQ4XImageAddIn_Base, public virtual IqsImageWriter {
public:
    TqsQ4XImageWriter_GIF();
    std::string GetFormatDescription() override { return TqsQ4XImageAddIn_Base::GetFormatDescription(); }
    bool WriteImage(const TqsBitmap* bitmap, ImageProperties* properties, const std::string& fileName) override;
};

// Queues the six for auto-registration in their categories (not installed).
void QueueImageFormatAddIns();

}  // namespace vessaro
