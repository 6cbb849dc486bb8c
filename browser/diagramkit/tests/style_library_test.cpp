// The style library's stream: the empty library, the versions read, the
// fields older versions lack, a full library byte for byte, and damaged
// streams.

#include "browser/diagramkit/styles/style_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "browser/diagramkit/tests/full_library.h"
#include "foundation/base/recording_canvas.h"

namespace vessaro {
namespace {

// Appends byte by byte, so zero bytes stay in the text; a string literal turned into a std::string
// would end at the first one.
std::string LibraryBytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text.push_back(static_cast<char>(b));
    return text;
}

const std::string kEmptyLibrary = LibraryBytes({6, 5}) + "Q4DSL" + LibraryBytes({2, 115, 6, 5}) + "     " + LibraryBytes({6, 8}) +
                                  "untitled" + LibraryBytes({1, 0, 1, 0});

// Reads a test file as raw bytes from the directory in VESSARO_TEST_DATA, or from "data" under the
// working directory when that is not set. A file that cannot be opened gives an empty string, not
// an error, so callers have to notice that themselves.
std::string TestData(const std::string& name) {
    const char* directory = std::getenv("VESSARO_TEST_DATA");
    std::ifstream in(std::string(directory ? directory : "data") + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The empty library with the version byte replaced.
std::string EmptyOfVersion(int version) {
    std::string bytes = kEmptyLibrary;
    // The signature takes bytes 0 to 6 with its tag and length, and the version's tag is byte 7,
    // so the number itself is byte 8. Replacing one byte works only for versions up to 127, which
    // fit the one-byte integer form.
    bytes[8] = static_cast<char>(version);
    return bytes;
}

TEST(StyleLibrary, TheEmptyLibraryIsItsSignatureVersionNameAndTwoEmptyLists) {
    EXPECT_EQ(WriteStyleLibrary(TDCStyleLibrary()), kEmptyLibrary);
}

TEST(StyleLibrary, VersionsOutside110To115AreAnInvalidFileFormat) {
    // These are the nearest versions on either side of the range, and 110 and 115 below are its
    // ends. The library has no styles, so the version byte is all that differs between the
    // streams.
    for (int version : {109, 116}) {
        TDCStyleLibrary library;
        try {
            ReadStyleLibrary(library, EmptyOfVersion(version));
            ADD_FAILURE() << version;
        } catch (const EDCStyleLibraryError& e) {
            EXPECT_EQ(e.Message(), "Invalid File Format") << version;
        }
    }
    for (int version : {110, 115}) {
        TDCStyleLibrary library;
        ReadStyleLibrary(library, EmptyOfVersion(version));
        // The version stays as read from the stream; it is not raised to the newest one.
        EXPECT_EQ(library.Version, version);
        EXPECT_EQ(library.LibraryName, "untitled");
    }
}

TEST(StyleLibrary, AnotherSignatureIsNotAStyleLibrary) {
    std::string bytes = kEmptyLibrary;
    // Byte 2 is the first letter of the signature. Its tag and length stay valid, so the string
    // still reads and only the comparison of its text can fail.
    bytes[2] = 'X';
    TDCStyleLibrary library;
    try {
        ReadStyleLibrary(library, bytes);
        ADD_FAILURE();
    } catch (const EDCStyleLibraryError& e) {
        EXPECT_EQ(e.Message(), "File does not appear to be a style library");
    }
}

TEST(StyleLibrary, AFullLibraryIsWrittenReadAndWrittenAgainByteForByte) {
    const std::string written = WriteStyleLibrary(*testing::FullLibrary());
    TDCStyleLibrary library;
    ReadStyleLibrary(library, written);
    // Equal bytes show that reading loses nothing that was written. A field missing from the
    // writer would pass here as well, which is why single values are checked below. Among them are
    // a text of 300 bytes and a coordinate of -70000, too large for the short string form and the
    // two-byte integer form.
    EXPECT_EQ(WriteStyleLibrary(library), written);
    ASSERT_EQ(library.VertexStyles.size(), 2u);
    const TDCVertexStyle& style = *library.VertexStyles[0];
    EXPECT_EQ(style.DrawItems.size(), 7u);
    EXPECT_EQ(style.DrawItems[6]->Points.size(), 3u);
    EXPECT_EQ(style.DataItems[0]->Text.size(), 300u);
    EXPECT_EQ(style.DataItems[0]->Top, (TDCCoordinate{-70000, anCenter, true}));
    EXPECT_EQ(style.ListItems[0]->Images.size(), 2u);
    EXPECT_EQ(style.ListItems[0]->Images[1], testing::SmallBitmap(3, 2));
    EXPECT_EQ(style.BitmapItems[0]->Bitmap, testing::SmallBitmap(4, 3));
    EXPECT_TRUE(style.GridAtCentre);
    ASSERT_EQ(library.EdgeStyles.size(), 2u);
    EXPECT_EQ(library.EdgeStyles[1]->TextBoxStyles.size(), 3u);
    EXPECT_FALSE(library.EdgeStyles[1]->TextBoxStyles[1]->Visible);
}

TEST(StyleLibrary, TheFullLibraryIsTheSeedOfTheFuzzTarget) {
    // The seed in tests/data (copied to fuzz/corpus/style_library) is what
    // the code writes; a change of the format shows here.
    const std::string written = WriteStyleLibrary(*testing::FullLibrary());
    // A missing file reads as empty and so counts as a difference too. The library written is
    // saved outside the source tree, which leaves the stored seed untouched until someone replaces
    // it on purpose.
    if (TestData("full_library.q4dsl") != written) {
        std::ofstream("/tmp/full_library.q4dsl", std::ios::binary) << written;
        ADD_FAILURE() << "tests/data/full_library.q4dsl differs from the library written; the written one is in "
                         "/tmp/full_library.q4dsl";
    }
}

TEST(StyleLibrary, BitmapsAreStoredColumnByColumn) {
    TDCBitmapItem item;
    item.Bitmap = testing::SmallBitmap(2, 2);  // row by row: 0, 0x010203 / 0x020406, 0x030609
    TDCValueWriter writer;
    item.WriteData(writer);
    TDCValueWriter expected;
    // The second and third pixel change places against the row order: the first column is 0 and
    // 0x020406, the second 0x010203 and 0x030609. Other fields of the item surround the pixels, so
    // the test looks for this run anywhere in the bytes.
    for (std::int32_t value : {0, 0x020406, 0x010203, 0x030609}) expected.WriteInteger(value);
    EXPECT_NE(writer.Bytes().find(expected.Bytes()), std::string::npos);
}

TEST(StyleLibrary, AVersion110StyleReadsWithTheDefaultsOfLaterFields) {
    // What version 110 stores: draw items without points, and no
    // connection points or grid point after the area.
    TDCDrawItem item;
    item.Shape = dsPolygon;
    TDCValueWriter itemWriter;
    item.WriteData(itemWriter);
    std::string itemBytes = itemWriter.Bytes();
    // The writer produces only the newest form, so the old one is made by cutting off the empty
    // point list's count, an integer 0 in two bytes. If another field were ever written after it,
    // this check stops the test before the wrong bytes are cut.
    ASSERT_EQ(itemBytes.substr(itemBytes.size() - 2), LibraryBytes({2, 0}));  // the point count
    itemBytes.resize(itemBytes.size() - 2);
    TDCValueWriter head;
    head.WriteString("Old");
    for (int value : {int{rmFree}, 80, 50, int{smFree}}) head.WriteInteger(value);
    head.WriteListBegin();
    TDCValueWriter tail;
    tail.WriteListEnd();
    // The style's other three item lists, all empty; each still needs its start and end in the
    // stream.
    for (int list = 0; list < 3; ++list) {
        tail.WriteListBegin();
        tail.WriteListEnd();
    }
    tail.WriteInteger(ckArea);
    for (int area = 0; area < 4; ++area) WriteCoordinate(tail, {3, anEnd, false});

    TDCVertexStyle read;
    // Both fields start with values other than their defaults. The checks below therefore show
    // that reading an old style resets them, and does not merely leave them as they were.
    read.GridAtCentre = true;
    read.ConnectPoints.push_back({});
    const std::string bytes = head.Bytes() + itemBytes + tail.Bytes();
    TDCValueReader reader(bytes);
    read.ReadStyle(reader, 110);
    // Reading must stop right after the area. Looking for the later fields would run past the end
    // of these bytes.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.Name, "Old");
    ASSERT_EQ(read.DrawItems.size(), 1u);
    EXPECT_EQ(read.DrawItems[0]->Shape, dsPolygon);
    EXPECT_TRUE(read.DrawItems[0]->Points.empty());
    EXPECT_EQ(read.AreaBottom, (TDCCoordinate{3, anEnd, false}));
    EXPECT_TRUE(read.ConnectPoints.empty());
    EXPECT_FALSE(read.GridAtCentre);
    EXPECT_EQ(read.GridPointX, TDCCoordinate());
    EXPECT_EQ(read.GridPointY, TDCCoordinate());
}

TEST(StyleLibrary, FindingAStyle) {
    TDCStyleLibrary library;
    for (const char* name : {"", "A", "A"}) {
        auto style = std::make_unique<TDCVertexStyle>();
        style->Name = name;
        // The size is taken before the style is added, so Width is the style's index and tells the
        // two styles named "A" apart.
        style->Width = static_cast<int>(library.VertexStyles.size());
        library.AddVertexStyle(std::move(style));
    }
    // An empty name finds nothing, although a style with an empty name is there. Among equal names
    // the first wins, unlike the items within a style, and case matters.
    EXPECT_EQ(library.FindVertexStyle(""), nullptr);
    ASSERT_NE(library.FindVertexStyle("A"), nullptr);
    EXPECT_EQ(library.FindVertexStyle("A")->Width, 1);
    EXPECT_EQ(library.FindVertexStyle("a"), nullptr);
}

TEST(StyleLibrary, AnEmptyLibFileKeepsTheStylesAndAMissingOneIsNamed) {
    TDCStyleLibrary library;
    library.AddVertexStyle(std::make_unique<TDCVertexStyle>());
    library.SetLibFile("");
    EXPECT_EQ(library.VertexStyles.size(), 1u);
    try {
        library.SetLibFile("/nonexistent/kit.q4dsl");
        ADD_FAILURE();
    } catch (const EDCStyleLibraryError& e) {
        EXPECT_EQ(e.Message(), "Libfile /nonexistent/kit.q4dsl not found");
    }
    // The path is kept even though loading failed, so LibFile names the file that was asked for.
    EXPECT_EQ(library.LibFile(), "/nonexistent/kit.q4dsl");
}

// Reads the library and draws every item of every vertex style.
void ReadAndDraw(const std::string& bytes) {
    TDCStyleLibrary library;
    // Some damage passes as data and only shows in Draw, such as a polygon with more than 26
    // points, so reading alone is not enough here.
    ReadStyleLibrary(library, bytes);
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas};
    for (const auto& style : library.VertexStyles)
        for (const auto& item : style->DrawItems) item->Draw({0, 0, 100, 100}, context, nullptr);
}

TEST(StyleLibrary, NamedDamagesEndInTheSystemsErrors) {
    // The messages are compared whole, offsets included. Index 26 is the 27th point counted from
    // 0, and 2147483648 is one more than a signed 32-bit integer holds, so the pixel count must be
    // worked out in a wider type.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"string_past_end.q4dsl", "The string at byte 16 is 200 bytes long, but only 12 are left"},
        {"list_never_closed.q4dsl", "Unexpected end of the data at byte 87: expected a value"},
        {"polygon_27_points.q4dsl",
         "List index out of bounds (26): the polygon of draw item \"P\" has 27 points"},
        {"bitmap_2g_pixels.q4dsl", "The bitmap's pixel count before byte 83 is 2147483648, more than the 50 bytes "
                                   "left can hold"},
    };
    for (const auto& c : cases) {
        const std::string bytes = TestData(c.file);
        // Without this check a missing file would show up as a wrong message about the end of the
        // data.
        ASSERT_FALSE(bytes.empty()) << c.file;
        try {
            ReadAndDraw(bytes);
            ADD_FAILURE() << c.file << ": no error";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.file;
        } catch (const EDCValueError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.file;
        }
    }
}

}  // namespace
}  // namespace vessaro
