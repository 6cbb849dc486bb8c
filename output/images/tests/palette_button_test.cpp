// The palette button of a component image, pixel for pixel.

#include <gtest/gtest.h>

#include "output/images/palette_button.h"
#include "output/images/tests/image_test_support.h"

namespace vessaro {
namespace {

// Compares whole buttons with pixel tables written out by hand. The button is 4 pixels wider and
// higher than its image: a one-pixel edge and a one-pixel margin of face colour on each side.
TEST(PaletteButton, A2x2ImageBecomesARaisedButtonWithItsTransparentColourAsTheFace) {
    // Bottom-left is blue: both blue pixels show the face.
    const TqsBitmap source{2, 2, BitmapPixelFormat::Bit8, {0x0000FF, 0xFF0000, 0x00FF00},
                           {1, 0, 0, 2}};
    const std::uint32_t W = 0xFFFFFF, S = 0xC0C0C0, G = 0x808080, R = 0xFF0000, N = 0x00FF00;
    // Index 0 is blue, so the top-right and bottom-left pixels turn into S while red and green
    // stay. The gray right and bottom edges own the corners they share with the white ones.
    const std::vector<std::uint32_t> expected = {
        W, W, W, W, W, G,
        W, S, S, S, S, G,
        W, S, R, S, S, G,
        W, S, S, N, S, G,
        W, S, S, S, S, G,
        G, G, G, G, G, G,
    };
    const TqsBitmap button = MakePaletteButtonBitmap(source);
    EXPECT_EQ(button.Width, 6);
    EXPECT_EQ(button.Height, 6);
    EXPECT_EQ(button.PixelFormat, BitmapPixelFormat::Bit24);
    EXPECT_EQ(image_testing::Colors(button), expected);
}

TEST(PaletteButton, AnEmptyImageGivesTheBareButton) {
    const TqsBitmap button = MakePaletteButtonBitmap(TqsBitmap{0, 0, BitmapPixelFormat::Bit24, {}, {}});
    const std::uint32_t W = 0xFFFFFF, S = 0xC0C0C0, G = 0x808080;
    // With no image pixels, 0 + 4 leaves a 4 x 4 button: the edge around a 2 x 2 face.
    EXPECT_EQ(image_testing::Colors(button),
              (std::vector<std::uint32_t>{W, W, W, G, W, S, S, G, W, S, S, G, G, G, G, G}));
}

}  // namespace
}  // namespace vessaro
