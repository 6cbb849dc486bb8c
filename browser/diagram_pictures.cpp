// Saving and copying the pictures of a diagram box.

#include "browser/diagram_pictures.h"

#include "browser/diagramkit/diagram_box.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/metafile/emf_canvas.h"
#include "foundation/metafile/wmf_canvas.h"

namespace vessaro {

// Turns a diagram box into picture data for files and for the clipboard. A save maps the file
// name's extension to a kind, then goes either through the bitmap encoder the caller supplies or
// through a metafile canvas that the box paints on. A clipboard picture is only a size and a paint
// function that refers to the box, so the box must outlive it. Bitmap files cover the diagram's
// extent, while metafiles and the PNG use the box's own width and height.
std::optional<TDiagramPictureKind> DiagramPictureKindOf(const std::string& fileName) {
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    if (extension == ".BMP") return TDiagramPictureKind::Bitmap;
    if (extension == ".EMF") return TDiagramPictureKind::EnhancedMetafile;
    if (extension == ".WMF") return TDiagramPictureKind::Metafile;
    return std::nullopt;
}

TDCClipboardPicture DiagramBoxPicture(TDCDiagramBox& box) {
    return {box.Width(), box.Height(), [&box](ICanvas& canvas) { box.PaintPicture(canvas); }};
}

TDCClipboardPicture DiagramBoundsPicture(TDCDiagramBox& box) {
    const TRect extent = box.CalcExtent();
    if (extent.Left >= extent.Right || extent.Top >= extent.Bottom) return DiagramBoxPicture(box);
    // Painting starts at (0, 0), so the far corner is the size: an extent from (40, 40) to (300,
    // 200) gives a 300 x 200 picture that keeps its left and top margins.
    const int width = extent.Right;
    const int height = extent.Bottom;
    // The sizes are captured by value because these locals are gone when the encoder calls the
    // function.
    return {width, height, [&box, width, height](ICanvas& canvas) {
                canvas.SetPen({box.Color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
                canvas.SetBrush({box.Color, TCanvasBrushStyle::Solid});
                canvas.FillRect({0, 0, width, height});
                // In the screen's order, without the handles of a selection.
                const TDCPaintContext context{canvas, pmBitmap, 1.0, box.DataUpdate, {0, 0}, box.SelectionColor};
                // Three passes set the stacking: unselected edges lie under the vertices, selected
                // ones over them.
                for (TDCObject* edge : box.Edges())
                    if (!edge->Selected) edge->Paint(context);
                for (TDCObject* vertex : box.Vertices()) vertex->Paint(context);
                for (TDCObject* edge : box.Edges())
                    if (edge->Selected) edge->Paint(context);
            }};
}

std::string DiagramMetafileBytes(TDCDiagramBox& box, TDiagramPictureKind kind, const TMetafileMetricsMaker& metrics) {
    if (kind == TDiagramPictureKind::Metafile) {
        TWmfCanvas canvas(box.Width(), box.Height(), metrics);
        box.PaintPicture(canvas);
        return canvas.Bytes();
    }
    TEmfCanvas canvas(box.Width(), box.Height(), metrics);
    box.PaintPicture(canvas);
    return canvas.Bytes();
}

void SaveDiagramAsBitmap(TDCDiagramBox& box, const std::string& fileName, const TDiagramPictureMakers& makers) {
    // Checked before the file is touched; calling an empty std::function would throw
    // std::bad_function_call instead of this named error.
    if (!makers.EncodeBitmap) RaiseUnexpectedError("SaveDiagramAsBitmap", "No bitmap encoder is set");
    WriteFileAtomically(fileName, makers.EncodeBitmap(DiagramBoundsPicture(box)));
}

void SaveDiagramAsMetafile(TDCDiagramBox& box, const std::string& fileName, const TDiagramPictureMakers& makers) {
    // An empty optional compares unequal to Metafile, so "tree.txt" takes the enhanced branch just
    // as "tree.emf" does.
    const auto kind = DiagramPictureKindOf(fileName) == TDiagramPictureKind::Metafile
                          ? TDiagramPictureKind::Metafile
                          : TDiagramPictureKind::EnhancedMetafile;
    WriteFileAtomically(fileName, DiagramMetafileBytes(box, kind, makers.Metrics));
}

bool SaveDiagramPicture(TDCDiagramBox& box, const std::string& fileName, const TDiagramPictureMakers& makers) {
    const auto kind = DiagramPictureKindOf(fileName);
    if (!kind) return false;
    if (*kind == TDiagramPictureKind::Bitmap)
        SaveDiagramAsBitmap(box, fileName, makers);
    else
        SaveDiagramAsMetafile(box, fileName, makers);
    return true;
}

std::vector<TDCClipboardFormat> DiagramMetafileClipboardFormats(TDCDiagramBox& box, TDiagramPictureKind kind,
                                                                const TDiagramPictureMakers& makers) {
    const bool plain = kind == TDiagramPictureKind::Metafile;
    // A Bitmap kind is turned into the enhanced one here, so the bytes agree with the MIME types
    // picked by `plain` below.
    const std::string bytes = DiagramMetafileBytes(box, plain ? kind : TDiagramPictureKind::EnhancedMetafile,
                                                   makers.Metrics);
    std::vector<TDCClipboardFormat> formats{{plain ? kWmfMimeType : kEmfMimeType, bytes},
                                            {plain ? kWmfMimeAlias : kEmfMimeAlias, bytes}};
    // Without a PNG encoder the list holds two entries instead of three.
    if (makers.EncodePng) formats.push_back({kPngMimeType, makers.EncodePng(DiagramBoxPicture(box))});
    return formats;
}

}  // namespace vessaro
