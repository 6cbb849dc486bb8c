// The EMF and placeable WMF writers: their headers byte by byte, the
// records they write for the canvas state, and the pictures read back by
// the converters of emf2svg and libwmf.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "foundation/metafile/emf_canvas.h"
#include "foundation/metafile/little_endian_bytes.h"
#include "foundation/tests/metafile_test_support.h"
#include "foundation/metafile/wmf_canvas.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

using testing_support::WalkEmf;
using testing_support::WalkWmf;

std::vector<std::uint32_t> Types(const std::vector<testing_support::TWalkedRecord>& records) {
    std::vector<std::uint32_t> types;
    for (const auto& r : records) types.push_back(r.Type);
    return types;
}

std::size_t CountOf(const std::vector<std::uint32_t>& types, std::uint32_t type) {
    return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
}

TEST(EmfWriter, TheHeaderRecordDescribesTheFile) {
    TEmfCanvas canvas(300, 200);
    testing_support::DrawSamplePicture(canvas);
    const std::string bytes = canvas.Bytes();
    const auto records = WalkEmf(bytes);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(ReadU32(bytes, 0), 1u);                  // header record
    EXPECT_EQ(ReadU32(bytes, 4), kEmfHeaderSize);      // its size
    EXPECT_EQ(ReadU32(bytes, 8 + 8), 299u);            // bounds right, inclusive
    EXPECT_EQ(ReadU32(bytes, 8 + 12), 199u);           // bounds bottom
    EXPECT_EQ(ReadU32(bytes, 24 + 8), 7937u);          // frame: 300 px in 0.01 mm, inclusive
    EXPECT_EQ(ReadU32(bytes, 40), kEmfSignature);
    EXPECT_EQ(ReadU32(bytes, 44), 0x00010000u);        // version
    EXPECT_EQ(ReadU32(bytes, 48), bytes.size());       // bytes
    EXPECT_EQ(ReadU32(bytes, 52), records.size());     // records
    EXPECT_EQ(records.back().Type, 14u);               // the end record
    EXPECT_EQ(ReadU32(bytes, records.back().Offset + 16), 20u);
    // Handles: slot 0, then at most the pen, the brush and the font of the
    // moment, or two brushes while one replaces the other.
    EXPECT_EQ(ReadU16(bytes, 56), 1u + 3u);
}

TEST(WmfWriter, ThePlaceableHeaderHasItsKeyBoundsAndChecksum) {
    TWmfCanvas canvas(300, 200);
    testing_support::DrawSamplePicture(canvas);
    const std::string bytes = canvas.Bytes();
    EXPECT_EQ(ReadU32(bytes, 0), kPlaceableMetafileKey);
    EXPECT_EQ(ReadU16(bytes, 10), 300u);  // bounding box right
    EXPECT_EQ(ReadU16(bytes, 12), 200u);  // bottom
    EXPECT_EQ(ReadU16(bytes, 14), 96u);   // units an inch
    std::uint16_t sum = 0;
    for (std::size_t word = 0; word < 10; ++word) sum ^= ReadU16(bytes, word * 2);
    EXPECT_EQ(ReadU16(bytes, 20), sum);
    EXPECT_NE(sum, 0u);

    const std::size_t header = kPlaceableHeaderSize;
    EXPECT_EQ(ReadU16(bytes, header), 1u);          // memory metafile
    EXPECT_EQ(ReadU16(bytes, header + 2), 9u);      // header words
    EXPECT_EQ(ReadU16(bytes, header + 4), 0x300u);  // version
    EXPECT_EQ(ReadU32(bytes, header + 6) * 2, bytes.size() - header);
    const auto records = WalkWmf(bytes);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().Type, 0u);  // the end record
    EXPECT_EQ(records.back().Size, 6u);
    std::size_t largest = 0;
    for (const auto& r : records) largest = std::max(largest, r.Size / 2);
    EXPECT_EQ(ReadU32(bytes, header + 12), largest);
    EXPECT_EQ(ReadU16(bytes, header + 10), 3u);  // as the EMF's handles, without slot 0
    EXPECT_EQ(records[0].Type, 0x020Bu);         // window origin
    EXPECT_EQ(records[1].Type, 0x020Cu);         // window extent
    EXPECT_EQ(ReadU16(bytes, records[1].Offset + 6), 200u);
    EXPECT_EQ(ReadU16(bytes, records[1].Offset + 8), 300u);
}

TEST(MetafileWriters, StateIsWrittenOnlyWhenItChanges) {
    TEmfCanvas emf(100, 100);
    TWmfCanvas wmf(100, 100);
    for (ICanvas* canvas : {static_cast<ICanvas*>(&emf), static_cast<ICanvas*>(&wmf)}) {
        for (int i = 0; i < 50; ++i) {
            canvas->SetBrush({i % 2 ? kCanvasWhite : kCanvasBlack, TCanvasBrushStyle::Solid});
            canvas->Rectangle({i, i, i + 10, i + 10});
            canvas->Rectangle({i, i, i + 20, i + 20});
        }
    }
    const auto emfTypes = Types(WalkEmf(emf.Bytes()));
    EXPECT_EQ(CountOf(emfTypes, 38), 1u);   // one pen
    EXPECT_EQ(CountOf(emfTypes, 39), 50u);  // a brush per change
    EXPECT_EQ(CountOf(emfTypes, 40), 49u);  // each replaced brush deleted
    EXPECT_EQ(CountOf(emfTypes, 43), 100u);
    EXPECT_EQ(ReadU16(emf.Bytes(), 56), 4u);  // slot 0, the pen, two brushes at a time

    const std::string wmfBytes = wmf.Bytes();
    const auto wmfTypes = Types(WalkWmf(wmfBytes));
    EXPECT_EQ(CountOf(wmfTypes, 0x02FC), 50u);
    EXPECT_EQ(CountOf(wmfTypes, 0x01F0), 49u);
    EXPECT_EQ(ReadU16(wmfBytes, kPlaceableHeaderSize + 10), 3u);
}

TEST(MetafileWriters, AClipIsSavedAroundEachDrawingAndTheLineGoesOnFromItsEnd) {
    TEmfCanvas canvas(100, 100);
    canvas.MoveTo({0, 0});
    canvas.SetClipRect({10, 10, 50, 50});
    canvas.LineTo({40, 40});
    canvas.RemoveClip();
    canvas.LineTo({80, 10});
    const auto types = Types(WalkEmf(canvas.Bytes()));
    // header, move, pen: create and select, mixing mode, save, clip, line,
    // restore, move back to the line's end, line, end.
    const std::vector<std::uint32_t> expected{1, 27, 38, 37, 20, 33, 30, 54, 34, 27, 54, 14};
    EXPECT_EQ(types, expected);
}

TEST(MetafileWriters, TheNotXorModeSetsTheMixingModeAndBackAgain) {
    TWmfCanvas canvas(100, 100);
    canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
    canvas.Rectangle({0, 0, 10, 10});
    canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.Rectangle({0, 0, 10, 10});
    const std::string bytes = canvas.Bytes();
    std::vector<std::uint16_t> modes;
    for (const auto& r : WalkWmf(bytes))
        if (r.Type == 0x0104) modes.push_back(ReadU16(bytes, r.Offset + 6));
    EXPECT_EQ(modes, (std::vector<std::uint16_t>{10, 13}));
}

TEST(MetafileWriters, EmfTextIsUtf16WithTheAdvanceOfEveryCharacter) {
    TEmfCanvas canvas(100, 100);
    canvas.TextOut({5, 6}, "A\xC3\xA9\xE9");  // A, é in UTF-8, é in Windows-1252
    const std::string bytes = canvas.Bytes();
    const auto records = WalkEmf(bytes);
    const auto text = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.Type == 84; });
    ASSERT_NE(text, records.end());
    const std::size_t at = text->Offset;
    EXPECT_EQ(ReadU32(bytes, at + 36), 5u);  // reference point
    EXPECT_EQ(ReadU32(bytes, at + 40), 6u);
    ASSERT_EQ(ReadU32(bytes, at + 44), 3u);  // characters
    const std::uint32_t string = ReadU32(bytes, at + 48);
    EXPECT_EQ(ReadU16(bytes, at + string), u'A');
    EXPECT_EQ(ReadU16(bytes, at + string + 2), 0xE9u);
    EXPECT_EQ(ReadU16(bytes, at + string + 4), 0xE9u);
    const std::uint32_t dx = ReadU32(bytes, at + 72);
    // The fixed metrics give 7 a byte of the character's UTF-8.
    EXPECT_EQ(ReadU32(bytes, at + dx), 7u);
    EXPECT_EQ(ReadU32(bytes, at + dx + 4), 14u);
    EXPECT_EQ(ReadU32(bytes, at + dx + 8), 14u);
}

TEST(MetafileWriters, WmfCoordinatesBeyondSixteenBitsAreClamped) {
    TWmfCanvas canvas(40000, 100);
    canvas.Rectangle({-40000, 0, 70000, 10});
    const std::string bytes = canvas.Bytes();
    EXPECT_EQ(ReadU16(bytes, 10), 32767u);
    const auto records = WalkWmf(bytes);
    const auto rect = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.Type == 0x041B; });
    ASSERT_NE(rect, records.end());
    EXPECT_EQ(ReadU16(bytes, rect->Offset + 8), 32767u);   // right
    EXPECT_EQ(ReadU16(bytes, rect->Offset + 12), 0x8000u);  // left
}

// The converters read both files back, with every text.
struct TConverterCase {
    const char* converter;
    const char* extension;
};

class MetafileConverters : public ::testing::TestWithParam<TConverterCase> {};

TEST_P(MetafileConverters, ReadThePictureBackWithItsTexts) {
    const TConverterCase& c = GetParam();
    if (!testing_support::HasProgram(c.converter)) GTEST_SKIP() << c.converter << " is not installed (scripts/setup)";
    testing_support::ScratchDirectory scratch;
    std::string bytes;
    if (std::string(c.extension) == "emf") {
        TEmfCanvas canvas(300, 200);
        testing_support::DrawSamplePicture(canvas);
        bytes = canvas.Bytes();
    } else {
        TWmfCanvas canvas(300, 200);
        testing_support::DrawSamplePicture(canvas);
        bytes = canvas.Bytes();
    }
    const std::string file = scratch.Write(std::string("picture.") + c.extension, bytes);
    const std::string svg = testing_support::ConvertToSvg(c.converter, file, scratch.File("picture.svg"));
    ASSERT_NE(svg.find("<svg"), std::string::npos) << svg;
    EXPECT_NE(svg.find("Alpha Box"), std::string::npos) << svg;
    EXPECT_NE(svg.find("Beta Text"), std::string::npos) << svg;
}

INSTANTIATE_TEST_SUITE_P(BothFormats, MetafileConverters,
                         ::testing::Values(TConverterCase{"emf2svg-conv", "emf"}, TConverterCase{"wmf2svg", "wmf"}),
                         [](const auto& info) { return std::string(info.param.extension); });

}  // namespace
}  // namespace vessaro
