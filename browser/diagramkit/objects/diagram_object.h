#pragma once
// The base of every object of the diagram kit (vertices, edges, handles and
// the text areas on edges), with the operations each kind gives, and the
// base of the application's data kept on a vertex or an edge.

#include <cstdint>
#include <string>
#include <vector>

#include "browser/diagramkit/values/tagged_values.h"
#include "browser/diagramkit/values/text_records.h"
#include "foundation/base/canvas.h"
#include "foundation/base/geometry.h"

namespace vessaro {

// What a Paint draws for: the screen (handles shown), a printer (fonts
// scaled further) or a bitmap for the clipboard.
enum TDCPaintMode : std::uint8_t { pmScreen = 0, pmPrint = 1, pmBitmap = 2 };
enum TDCDataUpdateMode : std::uint8_t { duAutomatic = 0, duManual = 1 };

enum TDCObjectKind : std::uint8_t { okHandle = 0, okVertex = 1, okEdge = 2, okAdjacent = 3 };

class TDCHandle;

// How an object paints: the canvas, the mode, the scale factor, the data
// update mode, the scroll offset (diagram units) and the colour of a
// selection.
struct TDCPaintContext {
    ICanvas& Canvas;
    TDCPaintMode Mode = pmScreen;
    double ScaleFactor = 1.0;
    TDCDataUpdateMode DataUpdate = duAutomatic;
    TPoint Offset;
    TCanvasColor Color = kCanvasBlack;
};

class TDCObject {
public:
    explicit TDCObject(TDCObjectKind kind) : Kind(kind) {}
    virtual ~TDCObject() = default;
    TDCObject(const TDCObject&) = delete;
    TDCObject& operator=(const TDCObject&) = delete;

    // For a vertex the end handles of the edges ending on it; for a handle
    // and an adjacent its owner. Referred to, never owned.
    std::vector<TDCObject*> Attached;
    // Shown as a delayed hint while the mouse rests on the object; not stored.
    std::string Hint;
    bool Selected = false;
    TDCObjectKind Kind;
    std::int32_t Id = 0;

    virtual void Paint(const TDCPaintContext& context) = 0;
    // The drag outline, drawn inverting so that a second draw erases it.
    virtual void PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) = 0;
    // The object, or one of its handles, under the point; null for none.
    virtual TDCObject* HitTest(TPoint point) = 0;
    virtual void MoveBy(TPoint grab, TPoint delta) = 0;
    virtual bool InsideRect(const TRect& rect) const = 0;
    virtual void WriteData(TDCValueWriter& writer) const = 0;
    // The text record; handles and adjacents are written by their owners.
    virtual void WriteText(TDCTextWriter& /*writer*/) const {}
    // Where the segment from `inner` to `outer` crosses the outline.
    virtual TPoint BorderPoint(TPoint inner, TPoint outer) const { return outer; }
    virtual void HandleMoveBy(TPoint /*delta*/) {}
    // Where an edge may end on the object, given the point it aims at: the
    // displacement from `origin` to that place.
    virtual TPoint ConnectPoint(TPoint point, TPoint origin) const { return {point.X - origin.X, point.Y - origin.Y}; }
    virtual void AddBend(TPoint /*point*/) {}
    virtual void RemoveHandle(TDCHandle& /*handle*/) {}

    // ---- What handles ask of their owner ----
    // A corner handle (roles 3 to 6) dragged by `delta`.
    virtual void ResizeBy(int /*role*/, TPoint /*delta*/) {}
    // A route handle (roles 0 to 2) moved: the owner re-centres what hangs
    // on its route.
    virtual void RouteHandleMoved(TDCHandle& /*handle*/) {}
    // The object at the start (role 1) or end (role 2) of the owner's route
    // (edges); null for none.
    virtual TDCObject* RouteEnd(std::uint8_t /*role*/) const { return nullptr; }
    // The points of the owner's route, first to last (edges).
    virtual std::vector<TPoint> RoutePoints() const { return {}; }
    // The draw of the owner's outline next to one of its handles (edges).
    virtual bool PaintOutlineAt(ICanvas& /*canvas*/, TDCHandle& /*handle*/, TCanvasColor /*color*/,
                                double /*scaleFactor*/) {
        return false;
    }
};

// The application's data on a vertex or an edge, owned by it; the owner is
// set by the reader that makes it. Its class is registered by name with the
// data-class registry, which makes it from its records.
class TDCDataObject {
public:
    TDCDataObject() = default;
    virtual ~TDCDataObject() = default;
    TDCDataObject(const TDCDataObject&) = delete;
    TDCDataObject& operator=(const TDCDataObject&) = delete;
    // The name it is registered and stored under.
    virtual std::string ClassName() const = 0;
    virtual void WriteData(TDCValueWriter& writer) const = 0;
    virtual void WriteText(TDCTextWriter& writer) const = 0;
    TDCObject* Owner = nullptr;
};

}  // namespace vessaro
