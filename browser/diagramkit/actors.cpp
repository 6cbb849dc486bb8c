// The user actor passes the box's events on; the edit actor selects, drags,
// resizes and routes objects and selects an area with a rubber band.

#include "browser/diagramkit/actors.h"

#include <algorithm>

#include "browser/diagramkit/custom_edge.h"
#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// ---- User actor ----

void TDCUserActor::MouseDown(TDCMouseButton button, TDCShiftState shift, int x, int y) {
    // An event without a handler is skipped, since calling an empty std::function throws; the
    // other events below do the same.
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TDCUserActor::MouseMove(TDCShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void TDCUserActor::MouseUp(TDCMouseButton button, TDCShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TDCUserActor::KeyUp(int key, TDCShiftState shift) {
    if (OnKeyUp) OnKeyUp(*this, key, shift);
}

// ---- Edit actor ----

namespace {

// The first attached object counts as the owner; null when the object is attached to nothing.
TDCObject* OwnerOf(TDCObject* object) { return object->Attached.empty() ? nullptr : object->Attached.front(); }

// The band between two logical points, on the screen.
TRect BandRect(const TDCDiagramBox& box, TPoint a, TPoint b) {
    // The corners stay in the order given, so a band pulled left or up has Right below Left or
    // Bottom below Top.
    const TPoint sa = ScalePoint(a, box.Scale());
    const TPoint sb = ScalePoint(b, box.Scale());
    return {sa.X, sa.Y, sb.X, sb.Y};
}

// Orders the corners for the area selection, whichever way the band was pulled: (90, 20) and (30,
// 70) give (30, 20, 90, 70).
TRect Normalised(TPoint a, TPoint b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

}  // namespace

void TDCEditActor::MouseDown(TDCMouseButton button, TDCShiftState shift, int /*x*/, int /*y*/) {
    if (Box == nullptr) return;
    TDCDiagramBox& box = *Box;
    // The press arrives in device units while LastPos and BandStart are logical, so the point
    // comes from the box and x and y go unused.
    const TPoint pos = box.MousePos();
    const bool shiftHeld = (shift & ssShift) != 0;
    if (button == TDCMouseButton::Left) {
        CurrentObject = box.ObjectAt(pos);
        // The anchor of a text with nothing written is not grabbed.
        if (CurrentObject != nullptr && CurrentObject->Kind == okHandle &&
            static_cast<TDCHandle*>(CurrentObject)->Role == hrAnchor) {
            auto* adjacent = dynamic_cast<TDCAdjacent*>(OwnerOf(CurrentObject));
            if (adjacent != nullptr && adjacent->Text.empty()) CurrentObject = nullptr;
        }
        // A null CurrentObject is also what tells MouseMove to stretch a band instead of dragging.
        if (CurrentObject == nullptr) {
            BandStart = pos;
            if (!box.ImmediateRedraw) box.DrawRubberBand(BandRect(box, pos, pos), box.SelectionColor);
            State = esRubberBand;
        } else {
            bool add = shiftHeld;
            // Selected must be read before the Select calls below change it. The first press on an
            // edge gives esPressed; a press on an edge already selected gives
            // esPressedOnSelectedEdge, and its release without a move adds a bend.
            State = CurrentObject->Kind == okEdge && CurrentObject->Selected ? esPressedOnSelectedEdge : esPressed;
            // With several objects selected the press counts as if Shift were held, so that a drag
            // can move the group.
            if (box.Selection().size() > 1) add = true;
            // A handle or text selects its owner, but CurrentObject stays the part itself, so a
            // drag moves that part.
            if (CurrentObject->Kind == okHandle || CurrentObject->Kind == okAdjacent)
                box.Select(OwnerOf(CurrentObject), add);
            else
                box.Select(CurrentObject, add);
        }
        LastPos = pos;
    } else if (button == TDCMouseButton::Right) {
        CurrentObject = box.ObjectAt(pos);
        if (CurrentObject == nullptr) return;
        const bool handle = CurrentObject->Kind == okHandle;
        // A handle is added even without Shift, because the check below needs its edge to be
        // selected still.
        box.Select(CurrentObject, shiftHeld || handle);
        if (handle) {
            const TDCObject* owner = OwnerOf(CurrentObject);
            if (owner != nullptr && owner->Kind == okEdge && owner->Selected) State = esRightOnEdgeHandle;
        }
    }
}

void TDCEditActor::MouseMove(TDCShiftState shift, int x, int y) {
    if (Box == nullptr || (shift & ssLeft) == 0) return;
    if (State != esDragging && State != esPressed && State != esPressedOnSelectedEdge && State != esRubberBand) return;
    TDCDiagramBox& box = *Box;
    const TPoint pos{x, y};
    if (CurrentObject == nullptr) {
        // The band is drawn at its previous place first and then at the new one, so LastPos must
        // still hold the previous point here.
        box.DrawRubberBand(BandRect(box, BandStart, LastPos), box.SelectionColor);
        box.DrawRubberBand(BandRect(box, BandStart, pos), box.SelectionColor);
    } else {
        // The first move turns the press into a drag, whatever the distance, so the release
        // neither selects again nor adds a bend.
        if (State == esPressed || State == esPressedOnSelectedEdge) State = esDragging;
        // A null canvas means no outline: with ImmediateRedraw the box is repainted after the move
        // instead.
        ICanvas* canvas = box.ImmediateRedraw || !box.ControlCanvas ? nullptr : box.ControlCanvas();
        if (canvas != nullptr) CurrentObject->PaintOutline(*canvas, box.SelectionColor, box.ScaleFactor());
        // The step since the last event, not since the press: from (100, 80) to (104, 77) it is
        // (4, -3).
        const TPoint delta{pos.X - LastPos.X, pos.Y - LastPos.Y};
        // A vertex takes the whole selection along; an edge, handle or text moves alone and is
        // also told the point it was held at.
        if (CurrentObject->Kind == okVertex)
            box.MoveSelection(delta);
        else
            CurrentObject->MoveBy(LastPos, delta);
        if (canvas != nullptr) CurrentObject->PaintOutline(*canvas, box.SelectionColor, box.ScaleFactor());
    }
    // Updated only now, because the band and the step above are both measured from the previous
    // point.
    LastPos = pos;
    if (box.ImmediateRedraw && CurrentObject != nullptr) box.Repaint();
}

void TDCEditActor::MouseUp(TDCMouseButton button, TDCShiftState shift, int /*x*/, int /*y*/) {
    if (Box == nullptr) return;
    TDCDiagramBox& box = *Box;
    const TPoint pos = box.MousePos();
    const bool shiftHeld = (shift & ssShift) != 0;
    if (button == TDCMouseButton::Left) {
        switch (State) {
        case esDragging:
            box.SnapSelection();
            if (CurrentObject != nullptr && CurrentObject->Kind == okHandle) {
                static_cast<TDCHandle*>(CurrentObject)->SnapToOwner(pos);
            } else if (auto* edge = dynamic_cast<TDCCustomEdge*>(CurrentObject)) {
                // Each end goes back onto the border of its vertex.
                edge->First().SnapToOwner({edge->First().X, edge->First().Y});
                edge->Last().SnapToOwner({edge->Last().X, edge->Last().Y});
            }
            // Raised after the snapping, so a handler sees the final positions; a plain click, a
            // band or a new bend does not raise it.
            if (OnAfterMovement) OnAfterMovement(*this);
            break;
        case esPressed:
            // A click inside a selection of several keeps it, as the press did.
            if (CurrentObject != nullptr && CurrentObject->Kind != okHandle)
                box.Select(CurrentObject, shiftHeld || box.Selection().size() > 1);
            break;
        case esRubberBand:
            // Uses LastPos, where the last move drew the band, while the selection below uses the
            // point of release.
            box.DrawRubberBand(BandRect(box, BandStart, LastPos), box.SelectionColor);
            box.SelectInRect(Normalised(BandStart, pos), shiftHeld);
            break;
        case esPressedOnSelectedEdge:
            if (CurrentObject != nullptr) CurrentObject->AddBend(pos);
            break;
        default:
            break;
        }
    } else if (button == TDCMouseButton::Right) {
        if (CurrentObject == nullptr) {
            if (!shiftHeld) box.ClearSelection();
        } else if (CurrentObject->Kind == okHandle) {
            auto* handle = static_cast<TDCHandle*>(CurrentObject);
            TDCObject* owner = handle->Owner();
            if (State == esRightOnEdgeHandle) {
                if (owner != nullptr && handle->Role == hrBend) {
                    // The handle leaves the selection before its edge gives it up, so the
                    // selection does not keep a handle that was removed.
                    box.Unselect(handle);
                    owner->RemoveHandle(*handle);
                }
                // Cleared for the edge's other handles too, so nothing below selects a handle
                // after this gesture.
                CurrentObject = nullptr;
            } else if (owner != nullptr && owner->Kind == okVertex) {
                // A right click on a vertex's handle counts as one on the vertex, and one on a
                // text as one on its owner.
                CurrentObject = owner;
            }
        } else if (CurrentObject->Kind == okAdjacent) {
            CurrentObject = OwnerOf(CurrentObject);
        }
        if (State != esRightOnEdgeHandle && CurrentObject != nullptr) box.Select(CurrentObject, shiftHeld);
    }
    // Any button's release ends the gesture, so a band or drag still under way does not go on
    // afterwards.
    State = esIdle;
    box.Repaint();
}

void TDCEditActor::KeyUp(int key, TDCShiftState shift) {
    if (OnKeyUp) OnKeyUp(*this, key, shift);
}

}  // namespace vessaro
