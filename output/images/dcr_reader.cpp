// The resource-file walk: entry headers, ordinal or string types and names,
// and the bitmaps, whose data lack the bitmap file header.

#include "output/images/dcr_reader.h"

#include <cstdint>
#include <cstring>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "framework/images/bmp_image.h"

namespace vessaro {

namespace {

// The empty first entry every 32-bit resource file starts with.
constexpr unsigned char kResourceFileHeader[32] = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
// Only ordinal types are compared with this number; an entry whose type is a string is never taken
// for a bitmap.
constexpr std::uint16_t kBitmapResourceType = 2;
constexpr std::size_t kMaxResourceNameLength = 255;

// Writes one code point as one to four UTF-8 bytes, so 0xE9 becomes C3 A9. The caller passes no
// surrogates and nothing above 0x10FFFF; Id() sees to both before it calls.
void AppendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A resource type or name: an ordinal, or a string.
struct TResourceId {
    // Tells which of the two other fields holds the value; an ordinal leaves text empty, a string
    // leaves ordinal at 0.
    bool isOrdinal = false;
    std::uint16_t ordinal = 0;
    std::string text;
};

// A cursor over the bytes of the whole file. Read, Skip and Take check the remaining length
// through Need before they move, while Align and MoveTo move unchecked, so the walk tests the
// position itself or lets the next read fail. It holds a view and a reference, so the bytes and
// the file name must outlive it.
class TResourceInput {
public:
    TResourceInput(std::string_view bytes, const std::string& fileName) : bytes_(bytes), fileName_(fileName) {}

    [[noreturn]] void Fail(const std::string& what, std::size_t offset) const {
        throw EFileError("Damaged resource file " + fileName_ + " at offset " + std::to_string(offset) + ": " + what);
    }
    std::size_t Position() const { return at_; }
    std::size_t Size() const { return bytes_.size(); }
    // Rounds up to a multiple of 4 counted from the start of the file: 74 becomes 76, and 76
    // stays. The result may lie past the end when the last entry has no padding.
    void Align() { at_ = (at_ + 3) & ~std::size_t{3}; }
    void Skip(std::size_t count) {
        Need(count);
        at_ += count;
    }
    void MoveTo(std::size_t position) { at_ = position; }
    std::uint32_t Read(int size) {
        Need(static_cast<std::size_t>(size));
        std::uint32_t value = 0;
        // Little-endian: the loop starts at the highest byte, so the bytes 20 00 00 00 give 32.
        for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += static_cast<std::size_t>(size);
        return value;
    }
    std::string_view Take(std::size_t count) {
        Need(count);
        at_ += count;
        return bytes_.substr(at_ - count, count);
    }
    // An ordinal (the word FFFF, then the number) or a zero-terminated
    // UTF-16 string, aligned to 4 bytes after it; the text keeps its first
    // 255 characters.
    TResourceId Id() {
        TResourceId id;
        std::uint32_t c = Read(2);
        // FFFF marks an ordinal only as the first word; further on in a string it is an ordinary
        // character. The two words of an ordinal take 4 bytes, so an aligned position stays
        // aligned without a call to Align.
        if (c == 0xFFFF) {
            id.isOrdinal = true;
            id.ordinal = static_cast<std::uint16_t>(Read(2));
            return id;
        }
        std::size_t length = 0;
        for (; c != 0; c = Read(2)) {
            // A high surrogate followed by a low one becomes one code point: D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The second word is consumed only when it
            // fits; a surrogate without its partner turns into U+FFFD, which keeps the text valid
            // UTF-8.
            if (c >= 0xD800 && c < 0xDC00 && Next() >= 0xDC00 && Next() < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (Read(2) - 0xDC00);
            else if (c >= 0xD800 && c < 0xE000)
                c = 0xFFFD;
            // Characters past the limit are dropped but still read, since the position must end up
            // behind the terminating zero for the following fields to be found. A surrogate pair
            // counts as one character.
            if (length++ < kMaxResourceNameLength) AppendUtf8(id.text, c);
        }
        Align();
        return id;
    }

private:
    void Need(std::size_t count) const {
        // Comparing count with the size first keeps the subtraction from wrapping around, and no
        // sum of position and count is formed that could overflow.
        if (count > bytes_.size() || at_ > bytes_.size() - count) Fail("unexpected end of file", at_);
    }
    // Looks at the next word without consuming it. Near the end it answers 0, which is no low
    // surrogate, so the caller goes on to its own read and that one reports the truncation.
    std::uint32_t Next() const {
        if (at_ + 2 > bytes_.size()) return 0;
        return static_cast<unsigned char>(bytes_[at_]) | (static_cast<unsigned char>(bytes_[at_ + 1]) << 8);
    }

    std::string_view bytes_;
    const std::string& fileName_;
    std::size_t at_ = 0;
};

// Reads a little-endian field without a bounds check; the caller makes sure that at + size lies
// inside the data.
std::uint32_t DibField(std::string_view dib, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(dib[at + i]);
    return value;
}

// A bitmap file of the device-independent bitmap: a file header whose
// pixel offset follows the bitmap header, the colour masks and the colour
// table.
std::string BitmapFileOf(std::string_view dib) {
    std::uint64_t offset = 0;
    // The fields read below end at byte 36, so 40 bytes cover them. Shorter data keep the offset 0
    // and are left to the decoder to judge.
    if (dib.size() >= 40) {
        const std::uint64_t headerSize = DibField(dib, 0, 4);
        const std::uint32_t bits = DibField(dib, 14, 2);
        const std::uint32_t compression = DibField(dib, 16, 4);
        const std::uint64_t colorsUsed = DibField(dib, 32, 4);
        // Up to 8 bits per pixel, a count of 0 means a full table: 4 bits give 16 colours and an
        // offset of 14 + 40 + 64 = 118. With 24 bits and a count of 0 there is no table, and the
        // offset is 54.
        const std::uint64_t colors = bits <= 8 && colorsUsed == 0 ? (std::uint64_t{1} << bits) : colorsUsed;
        // Three 4-byte colour masks follow a 40-byte header when the compression is 3 (bit
        // fields); larger headers contain the masks themselves.
        const std::uint64_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
        offset = 14 + headerSize + masks + 4 * colors;
    }
    // The sum is built in 64 bits from unchecked fields; capping it keeps an absurd value huge
    // instead of letting it wrap to a small, plausible offset.
    if (offset > 0xFFFFFFFFu) offset = 0xFFFFFFFFu;
    std::string file = "BM";
    // The file size and the reserved fields stay zero; together with the two letters and the
    // offset they make up the 14 bytes counted above.
    file.append(8, '\0');
    for (int i = 0; i < 4; ++i) file += static_cast<char>((offset >> (8 * i)) & 0xFF);
    file.append(dib);
    return file;
}

}  // namespace

int ExtractDCRBitmapsFromBytes(std::string_view bytes, const std::string& fileName,
                               std::vector<TqsDCRBitmap>& bitmaps) {
    if (bytes.size() < sizeof kResourceFileHeader ||
        std::memcmp(bytes.data(), kResourceFileHeader, sizeof kResourceFileHeader) != 0)
        return 0;
    TResourceInput input(bytes, fileName);
    input.MoveTo(sizeof kResourceFileHeader);
    int count = 0;
    while (input.Position() < input.Size()) {
        input.Align();
        if (input.Position() >= input.Size()) break;  // padding after the last entry
        const std::size_t entryStart = input.Position();
        const std::uint32_t dataSize = input.Read(4);
        const std::uint32_t headerSize = input.Read(4);
        const TResourceId type = input.Id();
        // Bitmaps with an ordinal name fall through to the size-based skip below, just like
        // entries of other types.
        if (type.isOrdinal && type.ordinal == kBitmapResourceType) {
            TqsDCRBitmap bitmap;
            const TResourceId name = input.Id();
            if (!name.isOrdinal) {
                input.Skip(16);  // data version, memory flags, language, version, characteristics
                const std::size_t dataStart = input.Position();
                // Skip has already proved that dataStart is within the file, so the subtraction
                // cannot wrap.
                if (dataSize > input.Size() - dataStart)
                    input.Fail("the bitmap's " + std::to_string(dataSize) + " bytes reach past the end", entryStart);
                const std::string where = fileName + " (bitmap " + name.text + " at offset " +
                                          std::to_string(dataStart) + ")";
                bitmap.Name = name.text;
                bitmap.Bitmap = DecodeBMP(BitmapFileOf(input.Take(dataSize)), where);
                bitmaps.push_back(std::move(bitmap));
                ++count;
                continue;
            }
        }
        // Any other entry is passed by its sizes, which must lead past what
        // was read of it and stay inside the file.
        if (headerSize < input.Position() - entryStart)
            input.Fail("header size " + std::to_string(headerSize) + " is smaller than the header", entryStart);
        // Added in 64 bits so that two large 32-bit sizes cannot wrap back into the file. An entry
        // at 32 with a 32-byte header and 10 bytes of data leads to 74, which Align then moves to
        // 76. As the header size covers at least what was read, each round moves forward and the
        // loop ends.
        const std::uint64_t next = std::uint64_t{entryStart} + headerSize + dataSize;
        if (next > input.Size()) input.Fail("the entry's sizes reach past the end", entryStart);
        input.MoveTo(static_cast<std::size_t>(next));
    }
    return count;
}

int ExtractDCRBitmaps(const std::string& fileName, std::vector<TqsDCRBitmap>& bitmaps) {
    return ExtractDCRBitmapsFromBytes(ReadFileBytes(fileName), fileName, bitmaps);
}

}  // namespace vessaro
