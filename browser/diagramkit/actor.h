#pragma once
// The base of the components a diagram box hands its mouse and key events
// to: swapping the actor switches the box between modes. The base answers
// the clicks with its events and leaves the rest alone.

#include <functional>

#include "browser/diagramkit/box_seams.h"

namespace vessaro {

class TDCDiagramBox;
class TDCActor;

using TDCNotifyEvent = std::function<void(TDCActor& sender)>;
using TDCMouseEvent = std::function<void(TDCActor& sender, TDCMouseButton button, TDCShiftState shift, int x, int y)>;
using TDCMouseMoveEvent = std::function<void(TDCActor& sender, TDCShiftState shift, int x, int y)>;
using TDCKeyEvent = std::function<void(TDCActor& sender, int key, TDCShiftState shift)>;

class TDCActor {
public:
    virtual ~TDCActor() = default;

    // Set by the box when the actor is given to it.
    TDCDiagramBox* Box = nullptr;
    TDCNotifyEvent OnRightClick;
    TDCNotifyEvent OnClick;
    TDCNotifyEvent OnDblClick;

    virtual void Click() {
        if (OnClick) OnClick(*this);
    }
    virtual void DblClick() {
        if (OnDblClick) OnDblClick(*this);
    }
    virtual void RightClick() {
        if (OnRightClick) OnRightClick(*this);
    }
    // Device units.
    virtual void MouseDown(TDCMouseButton /*button*/, TDCShiftState /*shift*/, int /*x*/, int /*y*/) {}
    // Logical units.
    virtual void MouseMove(TDCShiftState /*shift*/, int /*x*/, int /*y*/) {}
    // Device units.
    virtual void MouseUp(TDCMouseButton /*button*/, TDCShiftState /*shift*/, int /*x*/, int /*y*/) {}
    virtual void KeyUp(int /*key*/, TDCShiftState /*shift*/) {}
    // The box drops the objects it frees.
    virtual void ForgetObject() {}
    // The object the actor drags itself (drawing its outline), if any.
    virtual class TDCObject* DraggedObject() const { return nullptr; }
};

}  // namespace vessaro
