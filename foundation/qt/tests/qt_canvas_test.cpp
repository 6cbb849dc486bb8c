// The QPainter canvas drawn into an image, and Qt's text metrics.

#include "foundation/qt/qt_canvas.h"

#include <QImage>
#include <QPainter>

#include "gtest/gtest.h"

namespace vessaro {
namespace {

// A white image of 40 by 30 drawn on through the canvas.
class QtCanvasTest : public ::testing::Test {
protected:
    // Starts all white, so a pixel that is still 0xFFFFFF was not drawn on.
    QtCanvasTest() : image_(40, 30, QImage::Format_RGB32) { image_.fill(Qt::white); }

    // Each call makes a new canvas, so pen, brush and clip do not carry over to the next. The
    // painter ends with the call, before the test reads the image.
    template <class Draw>
    void Paint(Draw draw) {
        QPainter painter(&image_);
        TQtCanvas canvas(painter);
        draw(canvas);
    }

    // Drops the alpha byte, leaving 0xRRGGBB to compare with.
    QRgb At(int x, int y) const { return image_.pixel(x, y) & 0xFFFFFF; }

    QImage image_;
};

TEST_F(QtCanvasTest, ARectangleKeepsItsRightAndBottomEdgesOutside) {
    Paint([](TQtCanvas& canvas) {
        canvas.SetBrush({CanvasRgb(255, 0, 0), TCanvasBrushStyle::Solid});
        canvas.Rectangle({2, 2, 12, 12});
    });
    EXPECT_EQ(At(2, 2), 0x000000u);
    // Edges 2 and 12 cover pixels 2 to 11, so 11 is the last of the outline and 12 is still paper.
    EXPECT_EQ(At(11, 11), 0x000000u);
    EXPECT_EQ(At(6, 6), 0xFF0000u);  // Qt's order: red in the high byte
    EXPECT_EQ(At(12, 12), 0xFFFFFFu);
    EXPECT_EQ(At(12, 6), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, ANotXorLineDrawnTwiceLeavesThePictureAsItWas) {
    Paint([](TQtCanvas& canvas) {
        canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
        canvas.MoveTo({0, 5});
        canvas.LineTo({30, 5});
    });
    // Not (black xor white) is black; the second pass computes not (black xor black), which is
    // white again.
    EXPECT_EQ(At(10, 5), 0x000000u);
    Paint([](TQtCanvas& canvas) {
        canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
        canvas.MoveTo({0, 5});
        canvas.LineTo({30, 5});
    });
    EXPECT_EQ(At(10, 5), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, NothingIsDrawnOutsideTheClip) {
    Paint([](TQtCanvas& canvas) {
        canvas.SetBrush({CanvasRgb(0, 0, 255), TCanvasBrushStyle::Solid});
        canvas.SetClipRect({0, 0, 10, 10});
        EXPECT_EQ(canvas.ClipRect().Right, 10);
        // Covers the whole image, so only the clip can hold it back.
        canvas.FillRect({0, 0, 40, 30});
        canvas.RemoveClip();
        // Without a clip the rectangle reported is the full width of the image.
        EXPECT_EQ(canvas.ClipRect().Right, 40);
    });
    EXPECT_EQ(At(9, 9), 0x0000FFu);
    EXPECT_EQ(At(10, 9), 0xFFFFFFu);
    EXPECT_EQ(At(9, 10), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, TextIsWrittenBelowAndRightOfItsPoint) {
    int width = 0;
    int height = 0;
    Paint([&](TQtCanvas& canvas) {
        canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Clear});
        canvas.TextOut({4, 8}, "HH");
        // Measured on the canvas that drew the text, so size and drawing share one font.
        width = canvas.TextWidth("HH");
        height = canvas.TextHeight("HH");
    });
    int dark = 0;
    for (int y = 0; y < image_.height(); ++y)
        for (int x = 0; x < image_.width(); ++x)
            if (qGray(image_.pixel(x, y)) < 128) {
                ++dark;
                EXPECT_TRUE(x >= 4 && x < 4 + width && y >= 8 && y < 8 + height) << x << "," << y;
            }
    // Without this the test would pass when no text was drawn at all, since the loop would check
    // nothing.
    EXPECT_GT(dark, 0);
}

TEST(QtTextMetrics, ArialAtEightPointsGivesASaneSizeForAName) {
    // Arial or Liberation Sans at 11 pixels: about 5 to 6 pixels a letter.
    const TQtTextMetrics metrics;
    // Fourteen letters at 5 to 6 pixels make 70 to 84; the limits of 50 and 100 leave room for
    // another font.
    const int width = metrics.TextWidth("TCustomControl");
    EXPECT_GT(width, 50);
    EXPECT_LT(width, 100);
    EXPECT_LT(metrics.TextWidth("TObject"), width);
    EXPECT_GE(metrics.TextHeight("TObject"), 10);
    EXPECT_LE(metrics.TextHeight("TObject"), 16);
}

}  // namespace
}  // namespace vessaro
