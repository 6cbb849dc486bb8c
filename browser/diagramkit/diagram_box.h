#pragma once
// The diagram box: the vertices and edges of a diagram with their ids and
// selection, drawn at a zoom percentage over a background picture, grid and
// printer-page outline, hit-tested, snapped to the grid, and driven by an
// exchangeable actor. It has no window of its own: a host hands it mouse and
// key events, paints it onto a canvas, and gives it the seams below (the
// control's canvas for drawing at once, a repaint request, the clipboard,
// the printer's values and the hint timer).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/box_seams.h"
#include "browser/diagramkit/class_registries.h"
#include "browser/diagramkit/styles/style_library.h"

namespace vessaro {

class TDCActor;
class TDCVertex;
class TDCEdge;
// The box options a diagram file stores (diagram_files.cpp).
struct TDCBoxOptions;

enum TDCSaveOption : std::uint8_t { soDiagram = 1, soStyles = 2, soBitmap = 4, soBoxOptions = 8 };
using TDCSaveOptions = std::uint8_t;

// OnAddObject: may refuse (false) the object being added; `loading` tells a
// read from a file from an interactive add.
using TDCObjectEvent = std::function<bool(TDCObject& object, bool loading)>;
// OnScaleChange: direction 1 when the scale shrinks, else 0; may change the
// new scale.
using TDCScaleChangeEvent = std::function<void(int direction, int& newScale)>;
// OnMoveObject: may change the movement of the object with that id.
using TDCObjectMoveEvent = std::function<void(std::int32_t id, TPoint& movement)>;

// A diagram or item file that does not read.
class EDCDiagramFileError : public Exception {
    using Exception::Exception;
};

class TDCDiagramBox {
public:
    TDCDiagramBox();
    virtual ~TDCDiagramBox();
    TDCDiagramBox(const TDCDiagramBox&) = delete;
    TDCDiagramBox& operator=(const TDCDiagramBox&) = delete;

    // ---- Seams the host provides (all optional) ----
    // The control's canvas now, for what is drawn at once (an added object,
    // a repainted vertex, drag outlines, the rubber band); null when there
    // is none. Device units, the control's top-left at (0, 0).
    std::function<ICanvas*()> ControlCanvas;
    // Asks the host for a repaint (it later calls Paint).
    std::function<void()> OnInvalidate;
    // The control's size changed (AutoSize): the host resizes its widget.
    std::function<void()> OnResize;
    // The hint timer is (re)started: the host ticks HintTick every
    // `milliseconds` until the next restart.
    std::function<void(int milliseconds)> OnHintTimerRestart;
    // Null: nothing is put on a clipboard.
    IDCClipboard* Clipboard = nullptr;
    // Null: A4 at screen resolution (TDCDefaultPrinter).
    const IDCPrinterInfo* Printer = nullptr;
    // The library AddVertex and AddEdge take their styles from; not owned.
    TDCStyleLibrary* Library = nullptr;

    // ---- Class registries (the program registers its classes before any
    // read: RegisterDiagramBoxClasses) ----
    TDCObjectClassRegistry ObjectClasses;
    TDCDataClassRegistry DataClasses;

    // ---- Properties ----
    TCanvasColor Color = kCanvasWhite;
    TCanvasColor SelectionColor = kCanvasBlack;
    int DiagramHintPause = 1000;
    TDCSaveOptions SaveOptions = soDiagram | soStyles;
    TDCDataUpdateMode DataUpdate = duAutomatic;
    double PrintScaleMod = 1.0;
    std::string PrintTitle;
    bool ImmediateRedraw = false;
    bool SnapToGrid = false;
    bool ShowDiagramHint = false;
    std::int32_t MinAreaWidth = 100;
    std::int32_t MinAreaHeight = 100;
    TPoint Offset;

    TDCObjectEvent OnAddObject;
    // Published for the program; no operation of the box raises it.
    TDCObjectEvent OnDeleteObject;
    TDCScaleChangeEvent OnScaleChange;
    TDCObjectMoveEvent OnMoveObject;
    // Published for the program; no operation of the box raises them.
    std::function<void()> OnBeforeAlign;
    std::function<void()> OnAfterAlign;

    int Scale() const { return scale_; }
    // Nothing when unchanged; OnScaleChange may change the value; repaints.
    void SetScale(int value);
    double ScaleFactor() const { return scaleFactor_; }
    int PrintScale() const { return printScale_; }
    void SetPrintScale(int value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool value);
    int GridStep() const { return gridStep_; }
    void SetGridStep(int value);
    TCanvasColor GridColor() const { return gridColor_; }
    void SetGridColor(TCanvasColor value);
    TCanvasPenStyle GridStyle() const { return gridStyle_; }
    void SetGridStyle(TCanvasPenStyle value);
    bool ShowPrinterPage() const { return showPrinterPage_; }
    void SetShowPrinterPage(bool value);
    bool CenterBitmap() const { return centerBitmap_; }
    void SetCenterBitmap(bool value);
    bool ScaleBitmap() const { return scaleBitmap_; }
    void SetScaleBitmap(bool value);
    const TCanvasBitmap& Bitmap() const { return bitmap_; }
    void SetBitmap(const TCanvasBitmap& bitmap);
    void SetColor(TCanvasColor value);

    TDCActor* Actor() const { return actor_; }
    // Gives the actor this box; null leaves the events unanswered.
    void SetActor(TDCActor* actor);

    // ---- Size of the control (device units) ----
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The host's widget was resized (or sizes the box): with AutoSize the
    // box sizes itself again.
    void SetBounds(int width, int height);
    // The parent's client size (the scroll area's viewport): the smallest
    // size AutoSize gives.
    void SetParentSize(int width, int height);
    // With AutoSize: the larger of the scaled extent and the parent's size;
    // then OnResize.
    void Resize();

    // ---- Objects ----
    const std::vector<TDCObject*>& Vertices() const { return vertices_; }
    const std::vector<TDCObject*>& Edges() const { return edges_; }
    const std::vector<TDCObject*>& Selection() const { return selection_; }
    std::int32_t NextId() const { return nextId_; }
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    TPoint MousePos() const { return mousePos_; }

    // Takes the object (a vertex or an edge). OnAddObject may refuse it: then
    // it is freed and null answered. Unless loading, it gets the next id and
    // becomes the only selected object. It is painted at once.
    TDCObject* AddObject(std::unique_ptr<TDCObject> object, bool loading = false);
    // A styled vertex of the library's style round the centre, added.
    TDCVertex* AddVertex(TPoint centre, const std::string& styleName, bool loading = false);
    // A styled edge from p1 on the source to p2 on the target, added.
    TDCEdge* AddEdge(TDCObject* source, TDCObject* target, TPoint p1, TPoint p2, const std::string& styleName,
                     bool loading = false);
    // The same, from the centre of each end to where it lets an edge start.
    TDCEdge* AddEdge(TDCObject* source, TDCObject* target, const std::string& styleName, bool loading = false);
    // Frees every object; NextId 0; repaints.
    void Clear();
    // The first vertex with the id, else the first edge, else null.
    TDCObject* FindObjectById(std::int32_t id) const;

    // ---- Selection ----
    void ClearSelection();
    void Select(TDCObject* object, bool add);
    // Takes one object off the selection (before it is freed).
    void Unselect(TDCObject* object);
    // Vertices inside the rectangle and the bend handles whose centre lies in
    // it (edges included).
    void SelectInRect(const TRect& rect, bool add);
    void SelectAll();
    // The selected objects as a bitmap on the clipboard (nothing when the
    // flag is true or nothing is selected).
    void CopySelectionToClipboard(bool flag = false);
    // The bounding rectangle CopySelectionToClipboard copies (grown by 10);
    // Left >= Right when nothing is selected.
    TRect SelectionBounds() const;

    // ---- Hit tests (logical units) ----
    TDCObject* VertexAt(TPoint point) const;
    TDCObject* EdgeAt(TPoint point) const;
    // A selected edge part (or a handle of a selected owner) first, then a
    // vertex, then any edge part.
    TDCObject* ObjectAt(TPoint point) const;

    // ---- Moving and snapping ----
    void MoveSelection(TPoint movement);
    // Nothing unless SnapToGrid.
    void SnapObject(TDCObject* object);
    void SnapSelection();
    // The grid displacement of one coordinate.
    int GridDisplacement(int coordinate) const;

    // ---- Extent ----
    // All vertex rectangles and edge points, grown by 10; empty without
    // objects.
    TRect CalcExtent() const;

    // ---- Painting ----
    // The whole control in screen mode: colour, background picture, grid,
    // printer pages, objects, hint. The canvas covers the control in device
    // units (its ClipRect the area to paint).
    void Paint(ICanvas& canvas);
    // The picture SaveAsBitmap and SaveAsMetafile save: the control's size,
    // no hint and no handles; objects in the screen's order at offset (0, 0).
    void PaintPicture(ICanvas& canvas);
    // The objects alone in a mode: screen (unselected edges, vertices,
    // selected edges) or print and bitmap (edges, vertices).
    void PaintObjects(ICanvas& canvas, TDCPaintMode mode, TPoint offset);
    void PaintGrid(ICanvas& canvas);
    void PaintPrinterPages(ICanvas& canvas);
    // The printer's vertical resolution against the screen's, times
    // PrintScaleMod.
    double PrinterScale() const;
    // Round(PrinterScale x PrintScale x 0.01): the factor of printer mode.
    int PrintFactor() const;
    // A repaint request to the host.
    void Repaint();
    // Paints the object at once on the control's canvas.
    void RepaintObject(TDCObject* object);
    // Inverting rectangle on the control's canvas (twice erases).
    void DrawRubberBand(const TRect& rect, TCanvasColor color);

    // ---- Events from the host (device units) ----
    void MouseDown(TDCMouseButton button, TDCShiftState shift, int x, int y);
    void MouseMove(TDCShiftState shift, int x, int y);
    void MouseUp(TDCMouseButton button, TDCShiftState shift, int x, int y);
    void Click();
    void DblClick();
    void KeyUp(int key, TDCShiftState shift);
    // One tick of the hint timer.
    void HintTick();
    bool HintShown() const { return hintShown_; }
    const std::string& HintText() const { return hintText_; }
    bool HintTimerRunning() const { return hintTimerRunning_; }

    // ---- Files (diagram_files.cpp) ----
    // A diagram file ("Q4DDF") with the sections SaveOptions names, written
    // atomically.
    virtual void SaveToFile(const std::string& fileName, TDCStyleLibrary& library);
    // Reads a diagram file; on an error nothing changes and the error
    // (EDCDiagramFileError) names the file.
    virtual void LoadFromFile(const std::string& fileName, TDCStyleLibrary& library);
    virtual void ReadGraph(TDCValueReader& reader, TDCStyleLibrary& library, int version);
    virtual void WriteGraph(TDCValueWriter& writer, const TDCStyleLibrary& library) const;
    virtual void ImportText(const std::string& fileName, TDCStyleLibrary& library);
    virtual void ExportText(const std::string& fileName, const TDCStyleLibrary& library) const;
    // The same on bytes (no file).
    std::string SaveToBytes(const TDCStyleLibrary& library) const;
    // The section tags of the last diagram file read whole, in file order
    // (tags passed over included).
    std::vector<std::string> SectionsRead;
    void LoadFromBytes(std::string_view bytes, TDCStyleLibrary& library);
    std::string ExportTextToString(const TDCStyleLibrary& library) const;
    // `fileName` only names the source in messages.
    void ImportTextFromString(std::string_view text, TDCStyleLibrary& library, const std::string& fileName = "");

private:
    friend class TDCBoxFileReader;
    void RestartHintTimer();
    void DeleteObjects(std::size_t keepVertices, std::size_t keepEdges);
    void PaintHint(ICanvas& canvas);
    void PaintBackground(ICanvas& canvas);
    void ApplyOptions(const TDCBoxOptions& options);

    std::vector<TDCObject*> vertices_;
    std::vector<TDCObject*> edges_;
    std::vector<TDCObject*> selection_;
    std::int32_t nextId_ = 0;
    bool modified_ = false;
    int scale_ = 100;
    double scaleFactor_ = 1.0;
    int printScale_ = 100;
    bool autoSize_ = false;
    bool showGrid_ = false;
    int gridStep_ = 50;
    TCanvasColor gridColor_ = kCanvasBlack;
    TCanvasPenStyle gridStyle_ = TCanvasPenStyle::Solid;
    bool showPrinterPage_ = false;
    bool centerBitmap_ = false;
    bool scaleBitmap_ = false;
    TCanvasBitmap bitmap_;
    TDCActor* actor_ = nullptr;
    int width_ = 100;
    int height_ = 100;
    int parentWidth_ = 100;
    int parentHeight_ = 100;
    TPoint mousePos_;
    std::string hintText_;
    bool hintShown_ = false;
    bool hintTimerRunning_ = false;
};

// Registers the kit's vertex and edge classes (bare and styled) with the
// box's object-class registry; edges read their own text boxes.
void RegisterDiagramBoxClasses(TDCDiagramBox& box);

}  // namespace vessaro
