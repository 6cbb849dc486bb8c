/*
 * Tests a canvas that draws nothing but keeps each drawing call as text, together with the pen,
 * brush, font and clip in force at that moment. Setters change the current state and add no call
 * of their own. The fixed text metrics and the conversion from points to font height are checked
 * by plain arithmetic.
 */
#include "foundation/base/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vessaro {
namespace {

TEST(FixedTextMetrics, SevenUnitsACharacterThirteenHigh) {
    const TFixedTextMetrics metrics;
    EXPECT_EQ(metrics.TextWidth(""), 0);
    // Seven characters of seven units each give 49; the height stays 13 even for empty text.
    EXPECT_EQ(metrics.TextWidth("TObject"), 49);
    EXPECT_EQ(metrics.TextHeight("TObject"), 13);
    EXPECT_EQ(metrics.TextHeight(""), 13);
}

TEST(RecordingCanvas, RecordsEachCallWithTheStateItWasDrawnIn) {
    TRecordingCanvas canvas;
    canvas.SetPen({CanvasRgb(255, 0, 0), 2, TCanvasPenStyle::Dot, TCanvasPenMode::Copy});
    canvas.MoveTo({1, 2});
    canvas.LineTo({30, 2});
    canvas.SetBrush({CanvasRgb(0, 0, 255), TCanvasBrushStyle::Cross});
    canvas.SetClipRect({0, 0, 50, 50});
    canvas.Rectangle({10, 10, 20, 20});
    canvas.RemoveClip();
    canvas.FillRect({0, 0, 5, 5});
    TCanvasFont font;
    font.Bold = true;
    canvas.SetFont(font);
    canvas.TextOut({3, 4}, "Ab");

    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"MoveTo 1,2", "LineTo 30,2", "Rectangle 10,10,20,20",
                                                        "FillRect 0,0,5,5", "TextOut 3,4 \"Ab\""}));
    const auto& calls = canvas.Calls();
    EXPECT_EQ(calls[1].Pen.Color, 0x0000FFu);  // red in the low byte
    EXPECT_EQ(calls[1].Pen.Width, 2);
    // The brush was set after this line was drawn, so the call must still hold the default one.
    // Calls keep copies of the state, not a view of the latest.
    EXPECT_EQ(calls[1].Brush, TCanvasBrush());
    EXPECT_EQ(calls[2].Brush.Color, 0xFF0000u);
    ASSERT_TRUE(calls[2].Clip.has_value());
    EXPECT_EQ(calls[2].Clip->Right, 50);
    EXPECT_FALSE(calls[3].Clip.has_value());
    // FillRect came before the bold font was set, and TextOut after it.
    EXPECT_FALSE(calls[3].Font.Bold);
    EXPECT_TRUE(calls[4].Font.Bold);
}

TEST(RecordingCanvas, ClipRectIsTheClipOrTheSurface) {
    TRecordingCanvas canvas({0, 0, 300, 200});
    EXPECT_EQ(canvas.ClipRect().Right, 300);
    canvas.SetClipRect({5, 6, 7, 8});
    EXPECT_EQ(canvas.ClipRect().Left, 5);
    EXPECT_EQ(canvas.ClipRect().Bottom, 8);
    canvas.RemoveClip();
    EXPECT_EQ(canvas.ClipRect().Bottom, 200);
}

TEST(CanvasFont, PointsBecomeNegativePixelHeights) {
    // The size is points times dots per inch over 72, rounded: 8 * 96 / 72 is 10.67, giving -11,
    // and at 192 it is 21.33, giving -21. In Windows fonts a negative height means character
    // height, not cell height.
    EXPECT_EQ(FontHeightForPoints(8), -11);
    EXPECT_EQ(FontHeightForPoints(10), -13);
    EXPECT_EQ(FontHeightForPoints(12), -16);
    EXPECT_EQ(FontHeightForPoints(8, 192), -21);
}

}  // namespace
}  // namespace vessaro
