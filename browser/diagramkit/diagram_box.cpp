// The diagram box: its objects, ids and selection, scale and extent, hit
// tests, moving and snapping, and the events it hands to its actor.

#include "browser/diagramkit/diagram_box.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "browser/diagramkit/actor.h"
#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/kit_classes.h"
#include "browser/diagramkit/styles/style_records.h"
#include "browser/diagramkit/vertex.h"

namespace vessaro {

namespace {

// Owns the vertices and edges of a diagram in two lists, kept in the order of adding, and frees
// them itself. The selection is a third list of plain pointers, which may also hold handles, so
// deleting must clear it before the objects go. Objects live in diagram units; scale_ and
// scaleFactor_ convert to and from the control's device units. Mouse and key events restart the
// hint timer and then go to the actor, if one is set.
bool Contains(const std::vector<TDCObject*>& list, const TDCObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Callers start from inverted bounds, with Left and Top at the maximum, so the first rectangle
// united replaces them entirely.
void Unite(TRect& bounds, const TRect& rect) {
    bounds.Left = std::min(bounds.Left, rect.Left);
    bounds.Top = std::min(bounds.Top, rect.Top);
    bounds.Right = std::max(bounds.Right, rect.Right);
    bounds.Bottom = std::max(bounds.Bottom, rect.Bottom);
}

void Unite(TRect& bounds, TPoint point) { Unite(bounds, TRect{point.X, point.Y, point.X, point.Y}); }

TRect Shifted(const TRect& rect, int dx, int dy) {
    return {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

}  // namespace

void RegisterDiagramBoxClasses(TDCDiagramBox& box) { RegisterKitObjectClasses(box.ObjectClasses); }

TDCDiagramBox::TDCDiagramBox() = default;

TDCDiagramBox::~TDCDiagramBox() {
    // The selection owns nothing, so its pointers are dropped before the objects they point to are
    // freed.
    selection_.clear();
    // Edges first: they take their end handles off their vertices.
    for (auto it = edges_.rbegin(); it != edges_.rend(); ++it) delete *it;
    for (auto it = vertices_.rbegin(); it != vertices_.rend(); ++it) delete *it;
}

// ---- Properties ----

void TDCDiagramBox::SetScale(int value) {
    if (value == scale_) return;
    // Direction is 1 when the scale shrinks and 0 when it grows: 100 to 50 gives 1. The handler
    // runs while scale_ still holds the old value.
    const int direction = scale_ > value ? 1 : 0;
    if (OnScaleChange) OnScaleChange(direction, value);
    scale_ = value;
    // The factor follows the scale the handler left.
    scaleFactor_ = value * 0.01;
    Repaint();
}

void TDCDiagramBox::SetPrintScale(int value) {
    if (value == printScale_) return;
    printScale_ = value;
    // The print scale affects the screen only while the printer page is shown.
    if (showPrinterPage_) Repaint();
}

// Generates setters that return early on an unchanged value, so setting a property to what it
// already is causes no repaint.
#define VESSARO_REPAINTING_SETTER(Name, Type, field) \
    void TDCDiagramBox::Set##Name(Type value) {      \
        if (field == value) return;                  \
        field = value;                               \
        Repaint();                                   \
    }
VESSARO_REPAINTING_SETTER(AutoSize, bool, autoSize_)
VESSARO_REPAINTING_SETTER(ShowGrid, bool, showGrid_)
VESSARO_REPAINTING_SETTER(GridStep, int, gridStep_)
VESSARO_REPAINTING_SETTER(GridColor, TCanvasColor, gridColor_)
VESSARO_REPAINTING_SETTER(GridStyle, TCanvasPenStyle, gridStyle_)
VESSARO_REPAINTING_SETTER(ShowPrinterPage, bool, showPrinterPage_)
VESSARO_REPAINTING_SETTER(CenterBitmap, bool, centerBitmap_)
VESSARO_REPAINTING_SETTER(ScaleBitmap, bool, scaleBitmap_)
VESSARO_REPAINTING_SETTER(Color, TCanvasColor, Color)
#undef VESSARO_REPAINTING_SETTER

void TDCDiagramBox::SetBitmap(const TCanvasBitmap& bitmap) {
    bitmap_ = bitmap;
    Repaint();
}

void TDCDiagramBox::SetActor(TDCActor* actor) {
    // The actor is held as a plain pointer and is not freed by the box, so it has to stay alive
    // while it is set. Null detaches it.
    actor_ = actor;
    if (actor != nullptr) actor->Box = this;
    Repaint();
}

// ---- Size ----

void TDCDiagramBox::SetBounds(int width, int height) {
    // With autoSize_ on, Resize below replaces both values at once with its own.
    width_ = width;
    height_ = height;
    Resize();
}

void TDCDiagramBox::SetParentSize(int width, int height) {
    parentWidth_ = width;
    parentHeight_ = height;
    // The parent's size matters only for automatic sizing, where it is the minimum area.
    if (autoSize_) Resize();
}

void TDCDiagramBox::Resize() {
    if (autoSize_) {
        MinAreaWidth = parentWidth_;
        MinAreaHeight = parentHeight_;
        const TRect extent = CalcExtent();
        // The width runs from 0 to the right edge of the extent and ignores extent.Left. With a
        // parent 800 wide and a scaled right edge of 600 the box stays 800 wide; at 900 it grows
        // to 900.
        width_ = std::max(ScaleValue(extent.Right, scale_), MinAreaWidth);
        height_ = std::max(ScaleValue(extent.Bottom, scale_), MinAreaHeight);
    }
    if (OnResize) OnResize();
}

// ---- Objects ----

TDCObject* TDCDiagramBox::AddObject(std::unique_ptr<TDCObject> object, bool loading) {
    if (object == nullptr) return nullptr;
    // The handler can refuse the object. It is still held by the unique_ptr here, so a refused
    // object is destroyed on return and the caller gets null.
    if (OnAddObject && !OnAddObject(*object, loading)) return nullptr;
    if (object->Kind != okVertex && object->Kind != okEdge) return nullptr;
    // From here the list owns the object, and the returned pointer is only a borrowed one.
    TDCObject* added = object.release();
    (added->Kind == okVertex ? vertices_ : edges_).push_back(added);
    // A new object gets the next Id, becomes the sole selection and marks the diagram as modified.
    // A loaded one keeps the Id it comes with and leaves the selection and modified_ alone.
    if (!loading) {
        added->Id = ++nextId_;
        Select(added, false);
        modified_ = true;
    }
    RepaintObject(added);
    return added;
}

TDCVertex* TDCDiagramBox::AddVertex(TPoint centre, const std::string& styleName, bool loading) {
    // AddObject may return null, which the cast passes on, so callers have to check the result.
    return static_cast<TDCVertex*>(AddObject(std::make_unique<TDCVertex>(centre, Library, styleName), loading));
}

TDCEdge* TDCDiagramBox::AddEdge(TDCObject* source, TDCObject* target, TPoint p1, TPoint p2,
                                const std::string& styleName, bool loading) {
    return static_cast<TDCEdge*>(
        AddObject(std::make_unique<TDCEdge>(source, target, p1, p2, Library, styleName), loading));
}

TDCEdge* TDCDiagramBox::AddEdge(TDCObject* source, TDCObject* target, const std::string& styleName, bool loading) {
    auto* from = dynamic_cast<TDCCustomVertex*>(source);
    auto* to = dynamic_cast<TDCCustomVertex*>(target);
    // Starts from the vertex centres, which InitialConnectPoint may then adjust. An end that is
    // null or not a vertex starts at (0, 0).
    TPoint p1 = from != nullptr ? from->Centre() : TPoint{};
    TPoint p2 = to != nullptr ? to->Centre() : TPoint{};
    if (from != nullptr) from->InitialConnectPoint(p1, target);
    if (to != nullptr) to->InitialConnectPoint(p2, source);
    return AddEdge(source, target, p1, p2, styleName, loading);
}

// Keeps the first keepVertices and keepEdges objects and frees those added after them. With 5
// vertices and keepVertices 3, indexes 3 and 4 go; a count at or above the size frees nothing.
void TDCDiagramBox::DeleteObjects(std::size_t keepVertices, std::size_t keepEdges) {
    auto doomed = [&](TDCObject* object) {
        for (std::size_t i = keepVertices; i < vertices_.size(); ++i)
            if (vertices_[i] == object) return true;
        for (std::size_t i = keepEdges; i < edges_.size(); ++i)
            if (edges_[i] == object) return true;
        return false;
    };
    // Whatever hangs on a freed object (its handles) goes off the selection too.
    std::erase_if(selection_, [&](TDCObject* selected) {
        // This runs before any delete because the test reads Kind and Attached from the selected
        // objects, which must still exist.
        if (doomed(selected)) return true;
        // For these kinds the first entry of Attached is compared with the doomed objects, so such
        // a part leaves the selection together with that object.
        if (selected->Kind == okHandle || selected->Kind == okAdjacent)
            return !selected->Attached.empty() && doomed(selected->Attached.front());
        return false;
    });
    // Called while the objects still exist, before the loops below free them.
    if (actor_ != nullptr) actor_->ForgetObject();
    // Edges go before vertices, as in the destructor, because they take their end handles off
    // vertices that must still be there. Deleting from the back leaves the kept indexes unchanged.
    while (edges_.size() > keepEdges) {
        delete edges_.back();
        edges_.pop_back();
    }
    while (vertices_.size() > keepVertices) {
        delete vertices_.back();
        vertices_.pop_back();
    }
}

void TDCDiagramBox::Clear() {
    DeleteObjects(0, 0);
    selection_.clear();
    modified_ = true;
    // The next object added gets Id 1, as AddObject increments before use.
    nextId_ = 0;
    Repaint();
}

TDCObject* TDCDiagramBox::FindObjectById(std::int32_t id) const {
    // Vertices are searched first, so if a vertex and an edge share an Id the vertex is returned.
    // Within a list the earliest added wins. Null means no match.
    for (TDCObject* vertex : vertices_)
        if (vertex->Id == id) return vertex;
    for (TDCObject* edge : edges_)
        if (edge->Id == id) return edge;
    return nullptr;
}

// ---- Selection ----

void TDCDiagramBox::ClearSelection() {
    // The Selected flag mirrors membership of selection_, so both are reset together.
    for (TDCObject* object : selection_) object->Selected = false;
    selection_.clear();
    Repaint();
}

void TDCDiagramBox::Select(TDCObject* object, bool add) {
    // A null object with add false still clears the selection.
    if (!add) ClearSelection();
    if (object == nullptr) return;
    // Keeps each object in the list once, so that MoveSelection does not move it twice.
    if (!Contains(selection_, object)) selection_.push_back(object);
    object->Selected = true;
}

void TDCDiagramBox::Unselect(TDCObject* object) {
    if (object == nullptr) return;
    object->Selected = false;
    std::erase(selection_, object);
}

void TDCDiagramBox::SelectInRect(const TRect& rect, bool add) {
    if (!add) ClearSelection();
    // A vertex is selected only when InsideRect accepts its whole rectangle. For an edge it is
    // single handles that get selected, not the edge itself.
    for (TDCObject* vertex : vertices_)
        if (vertex->InsideRect(rect)) Select(vertex, true);
    for (TDCObject* object : edges_) {
        auto* edge = dynamic_cast<TDCCustomEdge*>(object);
        if (edge == nullptr) continue;
        // The first and last handles are skipped. With 4 handles, 1 and 2 are tested; with 2,
        // none. Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping
        // round to a huge unsigned bound.
        for (std::size_t i = 1; i + 1 < edge->Handles.size(); ++i) {
            TDCHandle& handle = *edge->Handles[i];
            if (handle.X >= rect.Left && handle.X <= rect.Right && handle.Y >= rect.Top && handle.Y <= rect.Bottom)
                Select(&handle, true);
        }
    }
}

void TDCDiagramBox::SelectAll() {
    ClearSelection();
    for (TDCObject* vertex : vertices_) Select(vertex, true);
    for (TDCObject* edge : edges_) Select(edge, true);
    Repaint();
}

TRect TDCDiagramBox::SelectionBounds() const {
    // Inverted bounds mean that nothing has been united yet, which the check at the end relies on.
    TRect bounds{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
    for (TDCObject* object : selection_) {
        if (auto* vertex = dynamic_cast<TDCCustomVertex*>(object)) {
            const TRect rect = vertex->Rect();
            Unite(bounds, rect);
            if (auto* styled = dynamic_cast<TDCVertex*>(object)) {
                // Style items can reach beyond the vertex's rectangle, so each is united as well.
                // Their rectangles are shifted by the vertex's top-left corner to bring them into
                // diagram coordinates.
                for (const auto& item : styled->Style.DrawItems)
                    Unite(bounds, Shifted(item->GetItemRect(rect, 0, 0), rect.Left, rect.Top));
                for (const auto& item : styled->Style.BitmapItems)
                    if (item->Visible) Unite(bounds, Shifted(item->GetItemRect(rect, 0, 0), rect.Left, rect.Top));
                for (const auto& item : styled->Style.DataItems)
                    Unite(bounds, Shifted(item->GetItemRect(rect, 0, 0), rect.Left, rect.Top));
            }
        } else if (auto* edge = dynamic_cast<TDCCustomEdge*>(object)) {
            for (TPoint point : edge->RoutePoints()) Unite(bounds, point);
            if (edge->Middle != nullptr) Unite(bounds, TPoint{edge->Middle->X, edge->Middle->Y});
            if (auto* styled = dynamic_cast<TDCEdge*>(object))
                for (const auto& box : styled->TextBoxes)
                    if (!box->Text.empty()) Unite(bounds, box->TextRect);
        }
    }
    // Still inverted when nothing contributed, for example with nothing selected or only handles,
    // and the result is then the zero rectangle.
    if (bounds.Left > bounds.Right) return {0, 0, 0, 0};
    // A lone bare vertex at 0, 0, 100, 50 gives -10, -10, 110, 60.
    return {bounds.Left - 10, bounds.Top - 10, bounds.Right + 10, bounds.Bottom + 10};
}

void TDCDiagramBox::CopySelectionToClipboard(bool flag) {
    if (flag || Clipboard == nullptr) return;
    const TRect bounds = SelectionBounds();
    // The zero rectangle from SelectionBounds ends here, so an empty selection leaves the
    // clipboard as it was.
    if (bounds.Left >= bounds.Right) return;
    // The corners are scaled first and the size is the difference of the scaled corners. The
    // origin is the scaled corner turned back into diagram units, so it corresponds to a whole
    // device position.
    const TPoint topLeft = ScalePoint({bounds.Left, bounds.Top}, scale_);
    const TPoint bottomRight = ScalePoint({bounds.Right, bounds.Bottom}, scale_);
    const TPoint origin{UnscaleValue(topLeft.X, scale_), UnscaleValue(topLeft.Y, scale_)};
    TDCClipboardPicture picture;
    picture.Width = bottomRight.X - topLeft.X;
    picture.Height = bottomRight.Y - topLeft.Y;
    // Origin and size are captured by value but the box by pointer, so the box has to be alive
    // whenever Paint is called.
    picture.Paint = [this, origin, width = picture.Width, height = picture.Height](ICanvas& canvas) {
        canvas.SetPen({Color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
        canvas.SetBrush({Color, TCanvasBrushStyle::Solid});
        canvas.FillRect({0, 0, width, height});
        PaintObjects(canvas, pmBitmap, origin);
    };
    Clipboard->PutBitmap(picture);
}

// ---- Hit tests ----

TDCObject* TDCDiagramBox::VertexAt(TPoint point) const {
    // Searches from the last added to the first, so where vertices overlap the later one is hit.
    // The result may be a corner handle instead of the vertex.
    for (auto it = vertices_.rbegin(); it != vertices_.rend(); ++it)
        if (TDCObject* hit = (*it)->HitTest(point)) return hit;
    return nullptr;
}

TDCObject* TDCDiagramBox::EdgeAt(TPoint point) const {
    for (auto it = edges_.rbegin(); it != edges_.rend(); ++it)
        if (TDCObject* hit = (*it)->HitTest(point)) return hit;
    return nullptr;
}

TDCObject* TDCDiagramBox::ObjectAt(TPoint point) const {
    // An edge part wins over a vertex only if it is selected or is a handle of a selected edge,
    // which keeps a selected edge reachable where it runs across a vertex. Otherwise the vertex
    // comes first, and an unselected edge part is returned only where no vertex is hit.
    TDCObject* edgePart = EdgeAt(point);
    if (edgePart != nullptr) {
        if (edgePart->Selected) return edgePart;
        if (edgePart->Kind == okHandle) {
            const TDCObject* owner = static_cast<TDCHandle*>(edgePart)->Owner();
            if (owner != nullptr && owner->Selected) return edgePart;
        }
    }
    if (TDCObject* vertex = VertexAt(point)) return vertex;
    return edgePart;
}

// ---- Moving and snapping ----

void TDCDiagramBox::MoveSelection(TPoint movement) {
    // A null canvas means no outlines are drawn, either because ImmediateRedraw is on or because
    // there is no control canvas to draw on.
    ICanvas* canvas = ImmediateRedraw || !ControlCanvas ? nullptr : ControlCanvas();
    // The actor outlines the object it drags; the box the others.
    const TDCObject* dragged = actor_ != nullptr ? actor_->DraggedObject() : nullptr;
    // Works on a copy, so a handler that changes the selection does not disturb the loop.
    const std::vector<TDCObject*> moving = selection_;
    for (TDCObject* object : moving) {
        // Starts again from the full movement for each object, so a delta altered for one does not
        // carry over to the next.
        TPoint delta = movement;
        if (OnMoveObject) OnMoveObject(object->Id, delta);
        const bool outline = canvas != nullptr && object != dragged;
        // Under the NotXor pen this first call wipes the outline at the old place, and the second
        // draws it at the new one. The two must enclose MoveBy.
        if (outline) object->PaintOutline(*canvas, SelectionColor, scaleFactor_);
        object->MoveBy({0, 0}, delta);
        if (outline) object->PaintOutline(*canvas, SelectionColor, scaleFactor_);
    }
    modified_ = true;
}

int TDCDiagramBox::GridDisplacement(int coordinate) const {
    // A step of zero or less means no grid, and the return also keeps the division below from
    // dividing by zero.
    if (gridStep_ <= 0) return 0;
    const double steps = static_cast<double>(coordinate) / gridStep_;
    // Trunc cuts towards zero, so the rest has the sign of the coordinate. With step 10, 23 leaves
    // 3 and is moved by -3 to 20.
    const int rest = DCRound((steps - std::trunc(steps)) * gridStep_);
    // Exactly half a step goes back towards zero: with step 10, 25 gives -5 and lands on 20.
    if (std::abs(rest) <= gridStep_ * 0.5) return -rest;
    // Past half a step: on to the next grid line away from zero's side.
    return rest > 0 ? gridStep_ - rest : -gridStep_ - rest;
}

void TDCDiagramBox::SnapObject(TDCObject* object) {
    if (!SnapToGrid || object == nullptr) return;
    if (auto* vertex = dynamic_cast<TDCCustomVertex*>(object)) {
        // The point brought onto the grid is the centre, unless the style sets GridAtCentre to
        // false and names a point of its own.
        TPoint point{vertex->Left + static_cast<int>(std::trunc((vertex->Right - vertex->Left) * 0.5)),
                     vertex->Top + static_cast<int>(std::trunc((vertex->Bottom - vertex->Top) * 0.5))};
        if (auto* styled = dynamic_cast<TDCVertex*>(object); styled != nullptr && !styled->Style.GridAtCentre)
            point = {CoordValue(styled->Style.GridPointX, vertex->Left, vertex->Right),
                     CoordValue(styled->Style.GridPointY, vertex->Top, vertex->Bottom)};
        // Moves the whole vertex, so its size is kept and attached edge ends follow.
        vertex->MoveBy({0, 0}, {GridDisplacement(point.X), GridDisplacement(point.Y)});
    } else if (auto* edge = dynamic_cast<TDCCustomEdge*>(object)) {
        // Only inner handles are snapped. The end handles are left out here, and likewise in the
        // branch for a single handle below.
        for (std::size_t i = 1; i + 1 < edge->Handles.size(); ++i) {
            TDCHandle& handle = *edge->Handles[i];
            handle.SetPosition({handle.X + GridDisplacement(handle.X), handle.Y + GridDisplacement(handle.Y)});
        }
    } else if (auto* handle = dynamic_cast<TDCHandle*>(object)) {
        if (handle->Role == hrFirst || handle->Role == hrLast) return;
        handle->HandleMoveBy({GridDisplacement(handle->X), GridDisplacement(handle->Y)});
    }
}

void TDCDiagramBox::SnapSelection() {
    if (!SnapToGrid) return;
    // A copy, as in MoveSelection, so the loop does not depend on selection_ staying unchanged.
    const std::vector<TDCObject*> snapping = selection_;
    for (TDCObject* object : snapping) SnapObject(object);
}

// ---- Extent ----

TRect TDCDiagramBox::CalcExtent() const {
    if (vertices_.empty() && edges_.empty()) return {0, 0, 0, 0};
    TRect extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (TDCObject* object : vertices_)
        if (auto* vertex = dynamic_cast<TDCCustomVertex*>(object)) Unite(extent, vertex->Rect());
    // Edges count by their route points alone. Unlike SelectionBounds, this takes in neither text
    // boxes nor style items.
    for (TDCObject* edge : edges_)
        for (TPoint point : edge->RoutePoints()) Unite(extent, point);
    // Reached when objects exist but none gave a rectangle or point, so the inverted start values
    // are not returned as an extent.
    if (extent.Left > extent.Right) return {0, 0, 0, 0};
    return {extent.Left - 10, extent.Top - 10, extent.Right + 10, extent.Bottom + 10};
}

// ---- Events ----

void TDCDiagramBox::RestartHintTimer() {
    // Each input event handled below hides a visible hint before the timer starts again.
    if (hintShown_) {
        hintShown_ = false;
        Repaint();
    }
    hintTimerRunning_ = true;
    if (OnHintTimerRestart) OnHintTimerRestart(1000);
}

void TDCDiagramBox::MouseDown(TDCMouseButton button, TDCShiftState shift, int x, int y) {
    RestartHintTimer();
    // The actor gets the coordinates as they came in, whereas MouseMove passes it diagram units.
    if (actor_ != nullptr) actor_->MouseDown(button, shift, x, y);
}

void TDCDiagramBox::MouseMove(TDCShiftState shift, int x, int y) {
    RestartHintTimer();
    // Kept in diagram units, and HintTick later uses it to find the object under the mouse.
    mousePos_ = UnscalePoint({x, y}, scale_);
    if (actor_ != nullptr) actor_->MouseMove(shift, mousePos_.X, mousePos_.Y);
}

void TDCDiagramBox::MouseUp(TDCMouseButton button, TDCShiftState shift, int x, int y) {
    RestartHintTimer();
    if (actor_ == nullptr) return;
    // The actor hears of the right click before the button's release.
    if (button == TDCMouseButton::Right) actor_->RightClick();
    actor_->MouseUp(button, shift, x, y);
}

void TDCDiagramBox::Click() {
    RestartHintTimer();
    if (actor_ != nullptr) actor_->Click();
}

void TDCDiagramBox::DblClick() {
    RestartHintTimer();
    if (actor_ != nullptr) actor_->DblClick();
}

void TDCDiagramBox::KeyUp(int key, TDCShiftState shift) {
    RestartHintTimer();
    if (actor_ != nullptr) actor_->KeyUp(key, shift);
}

void TDCDiagramBox::HintTick() {
    if (hintShown_ || !ShowDiagramHint) return;
    // The mouse's place on the control, in device units.
    const TPoint device = ScalePoint(mousePos_, scale_);
    // The right and bottom limits are exclusive: in a box 800 wide, 799 is inside and 800 is not.
    if (device.X < 0 || device.Y < 0 || device.X >= width_ || device.Y >= height_) return;
    const TDCObject* object = ObjectAt(mousePos_);
    // The hint comes from exactly what ObjectAt returns. If that is a handle without a hint of its
    // own, nothing is shown, even if its owner has one.
    if (object == nullptr || object->Hint.empty()) return;
    hintText_ = object->Hint;
    // Blocks further ticks until the next input event resets it in RestartHintTimer.
    hintShown_ = true;
    Repaint();
}

}  // namespace vessaro
