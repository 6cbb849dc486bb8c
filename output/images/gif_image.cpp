// The GIF codec: blocks, colour tables and LZW coding.

#include "output/images/gif_image.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/base/errors.h"
#include "output/images/bitmap_colors.h"
#include "output/images/color_reduction.h"

namespace vessaro {

namespace {

// GIF codes have at most 12 bits, so the table ends at code 4095.
constexpr int kMaxLzwCodes = 4096;

// A forward-only cursor over the file's bytes. Single bytes, words and colour tables all go
// through Byte, so a truncated file raises wherever it stops. The bytes and the file name are only
// referred to and must outlive the object.
class TGifInput {
public:
    TGifInput(std::string_view bytes, const std::string& fileName) : bytes_(bytes), fileName_(fileName) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw EFileError("Cannot read GIF image " + fileName_ + ": " + what + " at offset " + std::to_string(at_));
    }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    int Byte() {
        if (at_ >= bytes_.size()) Fail("unexpected end of file");
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    int Word() {
        // Read in a statement of its own because C++ does not fix the order in which the operands
        // of | are evaluated, and the low byte comes first in the file.
        const int low = Byte();
        return low | (Byte() << 8);
    }
    std::vector<std::uint32_t> ColorTable(int entries) {
        std::vector<std::uint32_t> table;
        for (int i = 0; i < entries; ++i) {
            // The file stores red, green, blue; each entry becomes 0x00RRGGBB, the layout
            // EncodeGIF takes apart again.
            const std::uint32_t r = static_cast<std::uint32_t>(Byte()), g = static_cast<std::uint32_t>(Byte());
            table.push_back((r << 16) | (g << 8) | static_cast<std::uint32_t>(Byte()));
        }
        return table;
    }
    // The data of a chain of sub-blocks, up to its empty block.
    std::string SubBlocks() {
        std::string data;
        for (int size = Byte(); size != 0; size = Byte()) {
            // The position never passes the end, so the difference is the true number of bytes
            // left. Without the test, substr would quietly return a shorter piece.
            if (static_cast<std::size_t>(size) > bytes_.size() - at_) Fail("unexpected end of file");
            data.append(bytes_.substr(at_, static_cast<std::size_t>(size)));
            at_ += static_cast<std::size_t>(size);
        }
        return data;
    }

private:
    std::string_view bytes_;
    const std::string& fileName_;
    std::size_t at_ = 0;
};

// Takes codes of changing width out of the bytes, lowest bits first. At most 11 bits are left over
// when another byte is added, so the 32-bit buffer has ample room for 12-bit codes.
class TLzwBits {
public:
    explicit TLzwBits(const std::string& data) : data_(data) {}
    // -1 when the data end.
    int Code(int size) {
        while (count_ < size) {
            if (at_ >= data_.size()) return -1;
            buffer_ |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[at_++])) << count_;
            count_ += 8;
        }
        const int code = static_cast<int>(buffer_ & ((1u << size) - 1));
        buffer_ >>= size;
        count_ -= size;
        return code;
    }

private:
    const std::string& data_;
    std::size_t at_ = 0;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// Decodes exactly pixelCount palette indexes; fails on bad codes or data
// that end before the last pixel.
std::vector<std::uint8_t> DecodeLzw(const std::string& data, int minCodeSize, std::size_t pixelCount,
                                    const TGifInput& input) {
    // Codes below clear are the colours themselves, then come the clear and the end code, and
    // table entries start at clear + 2. With a minimum code size of 2 these are 0 to 3, 4, 5 and
    // 6.
    const int clear = 1 << minCodeSize, end = clear + 1;
    // A string is stored as the code of its beginning (prefix) plus its last colour (suffix);
    // first remembers its first colour, so that it need not be searched for along the chain.
    std::vector<std::uint16_t> prefix(kMaxLzwCodes);
    std::vector<std::uint8_t> suffix(kMaxLzwCodes), first(kMaxLzwCodes), stack;
    for (int code = 0; code < clear; ++code) {
        suffix[code] = static_cast<std::uint8_t>(code);
        first[code] = static_cast<std::uint8_t>(code);
    }
    std::vector<std::uint8_t> pixels;
    pixels.reserve(pixelCount);
    TLzwBits bits(data);
    // previous is -1 after a clear code and at the start: there is no string yet that a new table
    // entry could extend.
    int codeSize = minCodeSize + 1, available = clear + 2, previous = -1;
    while (pixels.size() < pixelCount) {
        const int code = bits.Code(codeSize);
        // The loop asks for codes only while pixels are missing, so an end code met here comes too
        // early. The offset reported is the one behind the image data, since the sub-blocks were
        // gathered before decoding.
        if (code < 0 || code == end) input.Fail("image data end before the last pixel");
        if (code == clear) {
            codeSize = minCodeSize + 1;
            available = clear + 2;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code >= clear) input.Fail("image data do not start with a colour");
            pixels.push_back(static_cast<std::uint8_t>(code));
            previous = code;
            continue;
        }
        // A code may name the entry about to be added, but nothing beyond it; once the table is
        // full there is no such entry. The check also keeps the array accesses below in range.
        if (code > available || (code == available && available >= kMaxLzwCodes))
            input.Fail("invalid image data code " + std::to_string(code));
        // A full table stays as it is and decoding goes on with 12-bit codes until a clear code
        // arrives.
        if (available < kMaxLzwCodes) {
            prefix[available] = static_cast<std::uint16_t>(previous);
            first[available] = first[previous];
            // The new entry is the previous string plus the first colour of the current one. If
            // the code is the new entry itself, that colour equals the first of the previous
            // string: the codes 4, 1, 6 at size 2 give colour 1, then entry 6 = 1 1.
            suffix[available] = code == available ? first[previous] : first[code];
            ++available;
            // The width grows as soon as the next free code needs another bit: at size 3, when
            // available reaches 8. EncodeLzw must switch at the same code, or both sides lose
            // step.
            if (available == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        stack.clear();
        // Following the prefixes yields the string from its end to its start, so it is stacked and
        // then copied in reverse. The copy stops at pixelCount even in the middle of a string.
        for (int at = code; at >= clear; at = prefix[at]) stack.push_back(suffix[at]);
        stack.push_back(first[code]);
        for (auto it = stack.rbegin(); it != stack.rend() && pixels.size() < pixelCount; ++it) pixels.push_back(*it);
        previous = code;
    }
    return pixels;
}

// The counterpart of TLzwBits: codes are packed from the lowest bit up, and full bytes leave at
// once. The 3-bit codes 4, 1, 6, 5 become the bytes 8C 0B.
class TLzwWriter {
public:
    void Put(int code, int size) {
        buffer_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            data_ += static_cast<char>(buffer_ & 0xFF);
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Finish() {
        // Fewer than 8 bits can remain after Put; they go out as a last byte filled up with zero
        // bits.
        if (count_ > 0) data_ += static_cast<char>(buffer_ & 0xFF);
        return data_;
    }

private:
    std::string data_;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// Greedy LZW: current is the code of the longest known string matching the latest pixels, and it
// is written only when the next pixel no longer extends it. Three pixels of colour 1 at size 2
// give clear 4, then 1, then 6 for the pair, then end 5.
std::string EncodeLzw(const std::vector<std::uint32_t>& indexes, int minCodeSize) {
    const int clear = 1 << minCodeSize, end = clear + 1;
    int codeSize = minCodeSize + 1, lastCode = end, current = -1;
    std::unordered_map<std::uint32_t, int> dictionary;
    TLzwWriter writer;
    writer.Put(clear, codeSize);
    for (std::uint32_t index : indexes) {
        if (current < 0) {
            current = static_cast<int>(index);
            continue;
        }
        // The index takes the low 8 bits, so it must be below 256 for keys to be unique; EncodeGIF
        // ensures that by reducing to 256 colours.
        const std::uint32_t key = (static_cast<std::uint32_t>(current) << 8) | index;
        const auto found = dictionary.find(key);
        if (found != dictionary.end()) {
            current = found->second;
            continue;
        }
        writer.Put(current, codeSize);
        dictionary.emplace(key, ++lastCode);
        // The decoder adds each entry one code later than the encoder, which is why the step comes
        // when lastCode itself reaches the power of two and not one entry before.
        if (lastCode >= (1 << codeSize)) ++codeSize;
        // The clear code goes out in the width still in force; only then do table and width start
        // over. The pixel that ended the last string is kept in current and opens the next one.
        if (lastCode == kMaxLzwCodes - 1) {
            writer.Put(clear, codeSize);
            dictionary.clear();
            codeSize = minCodeSize + 1;
            lastCode = end;
        }
        current = static_cast<int>(index);
    }
    if (current >= 0) writer.Put(current, codeSize);
    writer.Put(end, codeSize);
    return writer.Finish();
}

void PutWord(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

bool DecodeGIF(std::string_view bytes, const std::string& fileName, TqsDecodedImage& image) {
    TGifInput input(bytes, fileName);
    if (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a") input.Fail("not a GIF file");
    for (int i = 0; i < 6; ++i) input.Byte();
    input.Word();  // the logical screen's size
    input.Word();
    const int screenFlags = input.Byte();
    input.Byte();  // background colour, aspect ratio
    input.Byte();
    std::vector<std::uint32_t> globalTable;
    // The low three bits n stand for 2 << n entries, from 2 up to 256.
    if (screenFlags & 0x80) globalTable = input.ColorTable(2 << (screenFlags & 7));
    while (!input.AtEnd()) {
        const int block = input.Byte();
        if (block == 0x3B) break;
        // Extensions are read past without being interpreted, so transparency and delays have no
        // effect on the result.
        if (block == 0x21) {
            input.Byte();  // the extension's label
            input.SubBlocks();
            continue;
        }
        if (block != 0x2C) input.Fail("unknown block " + std::to_string(block));
        input.Word();  // the frame's position on the screen
        input.Word();
        const int width = input.Word(), height = input.Word();
        const int frameFlags = input.Byte();
        std::vector<std::uint32_t> palette =
            frameFlags & 0x80 ? input.ColorTable(2 << (frameFlags & 7)) : globalTable;
        const int minCodeSize = input.Byte();
        if (minCodeSize < 1 || minCodeSize > 8) input.Fail("invalid code size " + std::to_string(minCodeSize));
        // Comes before the decoding, which reserves memory for width times height pixels.
        CheckImageSize(width, height, fileName);
        const std::string data = input.SubBlocks();
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        const std::vector<std::uint8_t> indexes = DecodeLzw(data, minCodeSize, count, input);
        // Colour codes can reach (1 << minCodeSize) - 1; black entries fill a shorter or absent
        // table so that every decoded index has a palette entry.
        if (palette.size() < (1u << minCodeSize)) palette.resize(1u << minCodeSize, 0);

        // The caller's image is first touched here, after all that can fail on bad data, so a
        // damaged frame leaves it as it was.
        TqsBitmap& bitmap = image.Bitmap;
        bitmap.Width = width;
        bitmap.Height = height;
        bitmap.PixelFormat = BitmapPixelFormat::Bit8;
        bitmap.Palette = palette;
        bitmap.Pixels.resize(count);
        // Interlaced frames store every 8th row from 0, from 4, every 4th
        // from 2, then every 2nd from 1.
        std::vector<int> rows;
        // rows[i] is the place of the i-th stored row. With a height of 10 the order is 0, 8, 4,
        // 2, 6, 1, 3, 5, 7, 9.
        if (frameFlags & 0x40) {
            const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
        } else {
            for (int y = 0; y < height; ++y) rows.push_back(y);
        }
        for (int i = 0; i < height; ++i)
            for (int x = 0; x < width; ++x)
                bitmap.At(x, rows[i]) = indexes[static_cast<std::size_t>(i) * width + x];
        image.BitsPerPixel = 8;
        image.Monochrome = false;
        return true;
    }
    return false;
}

std::string EncodeGIF(const TqsBitmap& bitmap) {
    // Width and height are written as 16-bit words, which sets the upper limit.
    if (bitmap.Width <= 0 || bitmap.Height <= 0 || bitmap.Width > 65535 || bitmap.Height > 65535)
        throw Exception("Cannot write GIF image of " + std::to_string(bitmap.Width) + "x" +
                        std::to_string(bitmap.Height) + " pixels");
    const TqsBitmap reduced = ReduceColors(bitmap, 256);
    // The smallest power of two that holds the palette, at least 2 entries: 5 colours need 3 bits,
    // and the 3 spare entries are written black.
    int tableBits = 1;
    while ((1u << tableBits) < reduced.Palette.size()) ++tableBits;
    // GIF asks for a code size of at least 2 even when the picture has two colours, so it can
    // differ from the size of the colour table.
    const int minCodeSize = tableBits < 2 ? 2 : tableBits;

    std::string out = "GIF89a";
    PutWord(out, bitmap.Width);
    PutWord(out, bitmap.Height);
    // The top bit announces the global table; its size goes in as bits minus one, matching the 2
    // << n in DecodeGIF.
    out += static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1));
    out += '\0';  // background colour
    out += '\0';  // aspect ratio
    for (std::size_t i = 0; i < (1u << tableBits); ++i) {
        const std::uint32_t rgb = i < reduced.Palette.size() ? reduced.Palette[i] : 0;
        out += static_cast<char>(rgb >> 16);
        out += static_cast<char>(rgb >> 8);
        out += static_cast<char>(rgb);
    }
    out += ',';
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, bitmap.Width);
    PutWord(out, bitmap.Height);
    out += '\0';  // no local table, not interlaced
    out += static_cast<char>(minCodeSize);
    const std::string data = EncodeLzw(reduced.Pixels, minCodeSize);
    // The length of a sub-block is one byte, so 600 bytes of data go out as 255, 255 and 90. The
    // empty block written after the loop ends the chain.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, data.size() - at);
        out += static_cast<char>(size);
        out.append(data, at, size);
    }
    out += '\0';
    out += ';';
    return out;
}

}  // namespace vessaro
