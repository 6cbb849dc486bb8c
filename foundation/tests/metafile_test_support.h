#pragma once
// What the metafile tests share: the records of a file walked by their
// sizes, a small picture drawn on any canvas, and the converters that read
// a metafile back as SVG.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/canvas.h"

namespace vessaro::testing_support {

struct TWalkedRecord {
    std::uint32_t Type = 0;
    std::size_t Offset = 0;
    std::size_t Size = 0;
};

// The records of an EMF file, header first; empty when a size is wrong.
std::vector<TWalkedRecord> WalkEmf(const std::string& bytes);
// The records of a placeable WMF file after both headers.
std::vector<TWalkedRecord> WalkWmf(const std::string& bytes);

// Boxes, a round rectangle, an ellipse, a polygon, lines, two texts (one
// clipped) and a stretched 2 x 2 picture: "Alpha Box" and "Beta Text".
void DrawSamplePicture(ICanvas& canvas);

// The SVG a converter makes of the file, or empty when it fails.
std::string ConvertToSvg(const std::string& converter, const std::string& metafile, const std::string& svg);
bool HasProgram(const std::string& name);

}  // namespace vessaro::testing_support
