#pragma once
// The pictures of a diagram box: the drawing the box saves (its size, no
// hint, no handles) as a bitmap through the encoder the window gives, or as
// an enhanced or placeable Windows metafile through the metafile writers,
// all in memory; files are written atomically.

#include <functional>
#include <optional>
#include <string>

#include "browser/diagramkit/box_seams.h"
#include "foundation/metafile/metafile_canvas.h"

namespace vessaro {

class TDCDiagramBox;

// What the window gives for pictures: the BMP file and the PNG of a
// drawing, and the text metrics of the screen for metafiles. Without an
// encoder no bitmap is made; without metrics the fixed ones measure.
struct TDiagramPictureMakers {
    std::function<std::string(const TDCClipboardPicture& picture)> EncodeBitmap;
    std::function<std::string(const TDCClipboardPicture& picture)> EncodePng;
    TMetafileMetricsMaker Metrics;
};

enum class TDiagramPictureKind { Bitmap, EnhancedMetafile, Metafile };

// By the file name's extension in any case: ".bmp", ".emf", ".wmf"; none
// for another.
std::optional<TDiagramPictureKind> DiagramPictureKindOf(const std::string& fileName);

// The box's picture: its width and height, painted as it saves it.
TDCClipboardPicture DiagramBoxPicture(TDCDiagramBox& box);
// The whole diagram whatever the zoom and the window: from (0, 0) to the
// extent's far corner at scale 1, as the box sizes itself to the diagram
// alone; the box's picture when it is empty.
TDCClipboardPicture DiagramBoundsPicture(TDCDiagramBox& box);
std::string DiagramMetafileBytes(TDCDiagramBox& box, TDiagramPictureKind kind, const TMetafileMetricsMaker& metrics);

// The diagram's bounds picture as a BMP file. Raises EFileError naming the file when it
// cannot be written, and an error when there is no bitmap encoder.
void SaveDiagramAsBitmap(TDCDiagramBox& box, const std::string& fileName, const TDiagramPictureMakers& makers);
// A ".wmf" file (any case) gets a placeable Windows metafile, any other an
// enhanced metafile.
void SaveDiagramAsMetafile(TDCDiagramBox& box, const std::string& fileName, const TDiagramPictureMakers& makers);
// By the extension; false (nothing written) for another extension.
bool SaveDiagramPicture(TDCDiagramBox& box, const std::string& fileName, const TDiagramPictureMakers& makers);

// The clipboard formats of a metafile copy: its bytes under its type and
// the type's "x-" alias, and the PNG of the same drawing beside them.
inline constexpr const char* kEmfMimeType = "image/emf";
inline constexpr const char* kEmfMimeAlias = "image/x-emf";
inline constexpr const char* kWmfMimeType = "image/wmf";
inline constexpr const char* kWmfMimeAlias = "image/x-wmf";
inline constexpr const char* kPngMimeType = "image/png";
std::vector<TDCClipboardFormat> DiagramMetafileClipboardFormats(TDCDiagramBox& box, TDiagramPictureKind kind,
                                                                const TDiagramPictureMakers& makers);

}  // namespace vessaro
