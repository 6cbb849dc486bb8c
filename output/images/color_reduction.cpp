// Palette reduction: exact palettes, median cut, gray levels.

#include "output/images/color_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/base/errors.h"
#include "output/images/bitmap_colors.h"

namespace vessaro {

namespace {

// Turns a bitmap into an 8-bit palette picture, with either a limited number of colours or evenly
// spaced grays. ReduceColors keeps the exact colours if they fit; otherwise it counts pixels into
// coarse cells, lets median cut make the palette and maps each pixel to its nearest entry. The
// boxes of the median cut are ranges of one shared cell vector, and sorting stays within a box's
// range, so the others remain valid.
const char* const kUnit = "QS_ColorReduction";

// Colours are counted in 5-bit-per-channel cells, each with its weight and
// the sums of its true channels, so the palette entries are true averages.
struct TCell {
    std::uint32_t key;  // 0RRRRRGGGGGBBBBB
    std::uint64_t count;
    std::uint64_t sum[3];
};

// Channels 0, 1 and 2 are red, green and blue, shifted down by 10, 5 and 0 bits.
int ChannelOf(const TCell& cell, int channel) { return (cell.key >> (10 - 5 * channel)) & 31; }

struct TBox {
    std::size_t begin, end;  // cells [begin, end)
    int widestChannel = 0;
    int range = 0;
    std::uint64_t count = 0;
};

void Measure(const std::vector<TCell>& cells, TBox& box) {
    int low[3] = {31, 31, 31}, high[3] = {0, 0, 0};
    box.count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        box.count += cells[i].count;
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], ChannelOf(cells[i], c));
            high[c] = std::max(high[c], ChannelOf(cells[i], c));
        }
    }
    // Starting at -1 makes the first channel count even when its range is 0. Ties keep the earlier
    // channel.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > box.range) {
            box.range = high[c] - low[c];
            box.widestChannel = c;
        }
}

std::vector<std::uint32_t> MedianCutPalette(std::vector<TCell>& cells, int maxColors) {
    std::vector<TBox> boxes{TBox{0, cells.size()}};
    Measure(cells, boxes[0]);
    while (static_cast<int>(boxes.size()) < maxColors) {
        // Split the box that covers the most pixels among those that can split.
        TBox* widest = nullptr;
        // A box of range 0 or with a single cell cannot be divided; when none is left, the palette
        // stays smaller than maxColors.
        for (TBox& box : boxes)
            if (box.range > 0 && box.end - box.begin > 1 && (!widest || box.count > widest->count)) widest = &box;
        if (!widest) break;
        const int channel = widest->widestChannel;
        std::sort(cells.begin() + static_cast<std::ptrdiff_t>(widest->begin),
                  cells.begin() + static_cast<std::ptrdiff_t>(widest->end),
                  [channel](const TCell& a, const TCell& b) { return ChannelOf(a, channel) < ChannelOf(b, channel); });
        std::uint64_t seen = 0;
        std::size_t split = widest->begin + 1;
        // Stops where half the pixels are reached, and before the last cell, so neither part is
        // empty. With counts 1, 1, 1, 5 the half is never reached and the split falls before the
        // 5.
        for (std::size_t i = widest->begin; i < widest->end - 1; ++i) {
            seen += cells[i].count;
            split = i + 1;
            if (seen * 2 >= widest->count) break;
        }
        TBox upper{split, widest->end};
        widest->end = split;
        Measure(cells, *widest);
        Measure(cells, upper);
        // Comes last because growing the vector may move the boxes and leave widest dangling.
        boxes.push_back(upper);
    }
    std::vector<std::uint32_t> palette;
    for (const TBox& box : boxes) {
        std::uint64_t sum[3] = {0, 0, 0};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c) sum[c] += cells[i].sum[c];
        std::uint32_t rgb = 0;
        // Adding half the count rounds the average: a sum of 5 over 2 pixels gives 3. The count is
        // not zero, as each box holds a cell with at least one pixel.
        for (int c = 0; c < 3; ++c) rgb = (rgb << 8) | static_cast<std::uint32_t>((sum[c] + box.count / 2) / box.count);
        palette.push_back(rgb);
    }
    return palette;
}

std::uint32_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb) {
    std::uint32_t best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        long distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const long d = static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((palette[i] >> shift) & 0xFF);
            distance += d * d;
        }
        // Ties keep the lower index.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint32_t>(i);
        }
    }
    return best;
}

TqsBitmap EmptyPaletteBitmap(const TqsBitmap& bitmap) {
    TqsBitmap result;
    result.Width = bitmap.Width;
    result.Height = bitmap.Height;
    result.PixelFormat = BitmapPixelFormat::Bit8;
    result.Pixels.resize(bitmap.Pixels.size());
    return result;
}

}  // namespace

TqsBitmap ReduceColors(const TqsBitmap& bitmap, int maxColors) {
    QS_ASSERT(maxColors >= 2 && maxColors <= 256, kUnit);
    TqsBitmap result = EmptyPaletteBitmap(bitmap);
    std::unordered_map<std::uint32_t, std::uint32_t> exact;
    // Gives up as soon as one colour too many is found; the pixels and palette filled so far are
    // then overwritten below.
    for (std::size_t i = 0; i < bitmap.Pixels.size() && exact.size() <= static_cast<std::size_t>(maxColors); ++i) {
        const std::uint32_t rgb = RgbAt(bitmap, i);
        // A new colour gets the palette's size before it is appended, which is its index; a known
        // one keeps its old index.
        auto [entry, added] = exact.emplace(rgb, static_cast<std::uint32_t>(result.Palette.size()));
        if (added) result.Palette.push_back(rgb);
        result.Pixels[i] = entry->second;
    }
    if (exact.size() <= static_cast<std::size_t>(maxColors)) return result;

    std::vector<std::int32_t> cellIndex(1 << 15, -1);
    std::vector<TCell> cells;
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i) {
        const std::uint32_t rgb = RgbAt(bitmap, i);
        // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, packed as 0x7E08.
        const std::uint32_t key = ((rgb >> 9) & 0x7C00) | ((rgb >> 6) & 0x03E0) | ((rgb >> 3) & 0x001F);
        if (cellIndex[key] < 0) {
            cellIndex[key] = static_cast<std::int32_t>(cells.size());
            cells.push_back(TCell{key, 0, {0, 0, 0}});
        }
        TCell& cell = cells[static_cast<std::size_t>(cellIndex[key])];
        ++cell.count;
        cell.sum[0] += (rgb >> 16) & 0xFF;
        cell.sum[1] += (rgb >> 8) & 0xFF;
        cell.sum[2] += rgb & 0xFF;
    }
    result.Palette = MedianCutPalette(cells, maxColors);
    std::unordered_map<std::uint32_t, std::uint32_t> nearest;
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i) {
        const std::uint32_t rgb = RgbAt(bitmap, i);
        auto found = nearest.find(rgb);
        // Remembers the result for each distinct colour, as Nearest scans the whole palette.
        if (found == nearest.end()) found = nearest.emplace(rgb, Nearest(result.Palette, rgb)).first;
        result.Pixels[i] = found->second;
    }
    return result;
}

TqsBitmap ReduceToGrayLevels(const TqsBitmap& bitmap, int levels) {
    QS_ASSERT(levels >= 2 && levels <= 256, kUnit);
    TqsBitmap result = EmptyPaletteBitmap(bitmap);
    for (int level = 0; level < levels; ++level) {
        // Four levels give 0, 85, 170 and 255; the assertion above keeps the divisor from being
        // zero.
        const std::uint32_t gray = static_cast<std::uint32_t>(level * 255 / (levels - 1));
        result.Palette.push_back((gray << 16) | (gray << 8) | gray);
    }
    // Adding 127 rounds to the nearest level: with four levels, gray 100 gives 427 / 255 = 1 and
    // gray 128 gives 511 / 255 = 2.
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i)
        result.Pixels[i] = static_cast<std::uint32_t>((GrayOf(RgbAt(bitmap, i)) * (levels - 1) + 127) / 255);
    return result;
}

}  // namespace vessaro
