// The text control keeps every byte: files load and save unchanged, typing
// changes only what is typed, positions are byte offsets.

#include <QTest>

#include "foundation/tests/scratch_directory.h"
#include "framework/qt/text_control.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

struct FileCase {
    const char* name;
    std::string bytes;
    bool utf8;
};

const FileCase kFiles[] = {
    {"UTF-8 with CR LF, lone LF and lone CR",
     "unit A;\r\nvar x: Integer;\ny := '\xc3\xa9\xe2\x82\xac';\rend.\r\n", true},
    {"Windows-1252 bytes", "caf\xe9 \x80 \x93quoted\x94\r\nline\n\rlast \x81\xff", false},
    {"a NUL byte and no line end at the end", std::string("a\0b\r\n\r\n", 7) + "z", true},
};

TEST(TextControl, LoadsAndSavesEveryByte) {
    ScratchDirectory dir;
    for (const FileCase& file : kFiles) {
        SCOPED_TRACE(file.name);
        TTextControl control;
        control.LoadFromFile(dir.Write("in.pas", file.bytes));
        EXPECT_EQ(control.GetText(), file.bytes);
        EXPECT_EQ(control.InUtf8Mode(), file.utf8);
        EXPECT_FALSE(control.GetModified());
        control.SaveToFile(dir.File("out.pas"));
        EXPECT_EQ(dir.Read("out.pas"), file.bytes);
    }
}

TEST(TextControl, TypingChangesOnlyWhatIsTyped) {
    ScratchDirectory dir;
    for (const FileCase& file : kFiles) {
        SCOPED_TRACE(file.name);
        TTextControl control;
        control.LoadFromFile(dir.Write("in.pas", file.bytes));
        control.show();
        control.setFocus();
        const int end = static_cast<int>(file.bytes.size());
        control.SetSelection(end, 0);
        QTest::keyClicks(&control, QStringLiteral("ok"));
        control.SetSelection(0, 0);
        QTest::keyClick(&control, Qt::Key_Delete);
        EXPECT_TRUE(control.GetModified());
        control.SaveToFile(dir.File("out.pas"));
        EXPECT_EQ(dir.Read("out.pas"), file.bytes.substr(1) + "ok");
    }
}

TEST(TextControl, PositionsAndMarkersAreByteOffsets) {
    TTextControl control;
    control.SetText("a\r\n\xc3\xa9" "b\ncc\rd");
    EXPECT_TRUE(control.GetModified());
    const std::pair<int, int> lineColumn[] = {{1, 1}, {2, 1}, {2, 3}, {3, 2}, {4, 1}};
    const int offsets[] = {0, 3, 5, 8, 10};
    for (size_t i = 0; i < std::size(offsets); ++i)
        EXPECT_EQ(control.PositionOfLineAndColumn(lineColumn[i].first, lineColumn[i].second), offsets[i]) << i;
    control.AddRangeMarker(3, 3, 0);
    control.AddRangeMarker(8, 1, 0);
    EXPECT_EQ(control.MarkedRanges(), (std::vector<std::pair<int, int>>{{3, 6}, {8, 9}}));
    control.SetSelection(3, 2);
    EXPECT_EQ(control.SelectionStart(), 3);
    EXPECT_EQ(control.SelectionEnd(), 5);
    control.ClearRangeMarkers();
    EXPECT_TRUE(control.MarkedRanges().empty());
    control.SetModified(false);
    EXPECT_FALSE(control.GetModified());
}

}  // namespace
}  // namespace vessaro
