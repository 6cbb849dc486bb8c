// The text control keeps every byte: files load and save unchanged, typing
// changes only what is typed, positions are byte offsets; the text takes
// the palette's colours.

#include <QTest>

#include "foundation/qt/readable_colour.h"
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

// Between them the cases hold CR LF, a lone LF, a lone CR and LF followed by CR. The second is not
// valid UTF-8, so the control must fall back to single bytes. The third gives its length, 7,
// because a string built from the bare literal would end at the NUL.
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
        // Loading leaves the text unmodified, unlike SetText, which marks it as changed.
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
        // The end is edited before the start, as deleting the first byte would make this offset
        // one too large.
        control.SetSelection(end, 0);
        QTest::keyClicks(&control, QStringLiteral("ok"));
        control.SetSelection(0, 0);
        QTest::keyClick(&control, Qt::Key_Delete);
        EXPECT_TRUE(control.GetModified());
        control.SaveToFile(dir.File("out.pas"));
        // Each sample begins with a one-byte character, so Delete removes exactly one byte and
        // substr(1) is what remains of the original.
        EXPECT_EQ(dir.Read("out.pas"), file.bytes.substr(1) + "ok");
    }
}

TEST(TextControl, PositionsAndMarkersAreByteOffsets) {
    TTextControl control;
    // The literal is split because a hex escape would otherwise take the b as a further digit. The
    // lines start at bytes 0, 3, 7 and 10, and the lone CR ends a line as well.
    control.SetText("a\r\n\xc3\xa9" "b\ncc\rd");
    EXPECT_TRUE(control.GetModified());
    const std::pair<int, int> lineColumn[] = {{1, 1}, {2, 1}, {2, 3}, {3, 2}, {4, 1}};
    const int offsets[] = {0, 3, 5, 8, 10};
    for (size_t i = 0; i < std::size(offsets); ++i)
        EXPECT_EQ(control.PositionOfLineAndColumn(lineColumn[i].first, lineColumn[i].second), offsets[i]) << i;
    // Takes a start and a length, while MarkedRanges gives a start and an end: 3 with length 3 is
    // reported as 3 to 6. SetSelection below follows the same pattern.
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

// Scintilla's colours are 0xBBGGRR.
QColor StyleColour(TTextControl& control, int message, int style) {
    // Red is in the lowest byte, so 0x0000FF comes out as pure red. Reading the number as RGB
    // would swap red and blue.
    const long bgr = control.SendScintilla(message, static_cast<unsigned long>(style));
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>(bgr >> 8 & 0xFF), static_cast<int>(bgr >> 16 & 0xFF));
}

QPalette DarkPalette(QPalette colours) {
    colours.setColor(QPalette::Base, QColor(30, 30, 30));
    colours.setColor(QPalette::Text, QColor(230, 230, 230));
    return colours;
}

// Made inside a window of a dark palette, and given one once made, the text
// is the palette's light text on its dark base.
TEST(TextControl, TheTextTakesThePalettesColours) {
    QWidget dark;
    dark.setPalette(DarkPalette(dark.palette()));
    // Gets the palette from its parent. It is declared after the parent so that it is destroyed
    // first; otherwise the parent would delete an object that lives on the stack.
    TTextControl inside(&dark);
    TTextControl later;
    later.setPalette(DarkPalette(later.palette()));
    for (TTextControl* control : {&inside, &later}) {
        // Loaded after the palettes are in place, so the checks also show that loading does not
        // reset the colours.
        control->LoadBytes("unit A;\r\n");
        // The plain text's style and the default one.
        for (const int style : {0, static_cast<int>(QsciScintillaBase::STYLE_DEFAULT)}) {
            const QColor text = StyleColour(*control, QsciScintillaBase::SCI_STYLEGETFORE, style);
            const QColor paper = StyleColour(*control, QsciScintillaBase::SCI_STYLEGETBACK, style);
            // The palette's 230 is e6 in hexadecimal and its 30 is 1e, so both styles have to
            // carry exactly those colours.
            EXPECT_EQ(text.name().toStdString(), "#e6e6e6") << style;
            EXPECT_EQ(paper.name().toStdString(), "#1e1e1e") << style;
            EXPECT_GE(ContrastRatio(text, paper), 4.5) << style;
        }
    }
}

}  // namespace
}  // namespace vessaro
