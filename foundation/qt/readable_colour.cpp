// Light variants of colours for a dark paper.

#include "foundation/qt/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace vessaro {

namespace {

constexpr double kReadableContrast = 4.5;

double Channel(double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& colour) {
    return 0.2126 * Channel(colour.redF()) + 0.7152 * Channel(colour.greenF()) + 0.0722 * Channel(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double one = Luminance(a);
    const double other = Luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& paper) {
    if (paper.lightness() >= 128 || ContrastRatio(colour, paper) >= kReadableContrast) return colour;
    // The hue's mirror in lightness first (navy becomes a light blue), then
    // lighter still while the paper shows through.
    int hue = 0;
    int saturation = 0;
    int lightness = 0;
    colour.getHsl(&hue, &saturation, &lightness);
    lightness = std::max(lightness, 255 - lightness);
    QColor lighter = QColor::fromHsl(hue, saturation, lightness);
    while (ContrastRatio(lighter, paper) < kReadableContrast && lightness < 255) {
        lightness = std::min(255, lightness + 8);
        lighter = QColor::fromHsl(hue, saturation, lightness);
    }
    return lighter;
}

}  // namespace vessaro
