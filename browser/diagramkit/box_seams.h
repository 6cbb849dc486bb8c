#pragma once
// What a diagram box asks of its host beyond a canvas: the mouse buttons and
// shift keys of its events, the clipboard it copies to and the printer whose
// resolution and page it scales by.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/canvas.h"

namespace vessaro {

enum class TDCMouseButton : std::uint8_t { Left, Right, Middle };

// The keys and buttons held during an event, as bits.
using TDCShiftState = std::uint8_t;
constexpr TDCShiftState ssShift = 1;
constexpr TDCShiftState ssAlt = 2;
constexpr TDCShiftState ssCtrl = 4;
constexpr TDCShiftState ssLeft = 8;
constexpr TDCShiftState ssRight = 16;
constexpr TDCShiftState ssMiddle = 32;
constexpr TDCShiftState ssDouble = 64;

// Bytes under a format name ("image/png", "image/emf", ...).
struct TDCClipboardFormat {
    std::string Name;
    std::string Bytes;
};

// A drawing of a size in device units, which the host turns into pixels.
struct TDCClipboardPicture {
    int Width = 0;
    int Height = 0;
    std::function<void(ICanvas&)> Paint;
};

// The clipboard, in memory: what is put replaces what it held.
class IDCClipboard {
public:
    virtual ~IDCClipboard() = default;
    // The drawing as a bitmap image.
    virtual void PutBitmap(const TDCClipboardPicture& picture) = 0;
    // Bytes under one or more format names at once.
    virtual void PutFormats(const std::vector<TDCClipboardFormat>& formats) = 0;
};

// The printer's values: its vertical resolution, the screen's and the
// printable page in printer pixels.
class IDCPrinterInfo {
public:
    virtual ~IDCPrinterInfo() = default;
    virtual int PixelsPerInchY() const = 0;
    virtual int ScreenPixelsPerInch() const = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
};

// A4 (210 x 297 mm) at the screen's 96 pixels an inch: the browser never
// prints.
class TDCDefaultPrinter : public IDCPrinterInfo {
public:
    int PixelsPerInchY() const override { return 96; }
    int ScreenPixelsPerInch() const override { return 96; }
    int PageWidth() const override { return 794; }
    int PageHeight() const override { return 1123; }
};

}  // namespace vessaro
