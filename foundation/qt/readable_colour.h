#pragma once
// Colours chosen for a light page (navy names, blue links) made readable on
// the palette's paper: on a dark base each such colour gets a light variant
// of its hue that stands out from the paper; on a light base it stays.

#include <QtGui/QColor>

namespace vessaro {

// The contrast of two colours by their relative luminance: 1 (none) to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// colour itself when paper is light or the two already contrast enough
// (4.5); otherwise the same hue, lighter, until they do.
QColor ReadableOn(const QColor& colour, const QColor& paper);

}  // namespace vessaro
