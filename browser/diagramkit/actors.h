#pragma once
// The kit's two actors: the user actor turns the box's events into events
// for the program (browsing), the edit actor selects, drags and resizes
// objects with the mouse and selects an area with a rubber band (editing).

#include <cstdint>

#include "browser/diagramkit/actor.h"
#include "foundation/base/geometry.h"

namespace vessaro {

class TDCObject;

class TDCUserActor : public TDCActor {
public:
    TDCMouseEvent OnMouseDown;
    TDCMouseEvent OnMouseUp;
    TDCMouseMoveEvent OnMouseMove;
    TDCKeyEvent OnKeyUp;

    void MouseDown(TDCMouseButton button, TDCShiftState shift, int x, int y) override;
    void MouseMove(TDCShiftState shift, int x, int y) override;
    void MouseUp(TDCMouseButton button, TDCShiftState shift, int x, int y) override;
    void KeyUp(int key, TDCShiftState shift) override;
};

// The edit actor's states.
enum TDCEditState : std::uint8_t {
    esDragging = 0,
    esPressed = 1,
    esRubberBand = 2,
    esIdle = 3,
    esPressedOnSelectedEdge = 6,
    esRightOnEdgeHandle = 7,
};

class TDCEditActor : public TDCActor {
public:
    TDCKeyEvent OnKeyUp;
    TDCNotifyEvent OnAfterMovement;

    std::uint8_t State = esIdle;
    TDCObject* CurrentObject = nullptr;
    // Logical units.
    TPoint LastPos;
    TPoint BandStart;

    void MouseDown(TDCMouseButton button, TDCShiftState shift, int x, int y) override;
    // Acts only while the left button is held (ssLeft).
    void MouseMove(TDCShiftState shift, int x, int y) override;
    void MouseUp(TDCMouseButton button, TDCShiftState shift, int x, int y) override;
    void KeyUp(int key, TDCShiftState shift) override;
    void ForgetObject() override { CurrentObject = nullptr; }
    TDCObject* DraggedObject() const override { return State == esDragging ? CurrentObject : nullptr; }
};

}  // namespace vessaro
