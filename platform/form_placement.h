#pragma once
// Window placement: saving and restoring a form's bounds in the registry,
// and placing drop-downs next to a line of text. Works on values only,
// through the small form interface below that the windows implement.

#include <string_view>

#include "foundation/base/geometry.h"

namespace vessaro {

class PlaceableForm {
public:
    virtual ~PlaceableForm() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetLeft(int value) = 0;
    virtual void SetTop(int value) = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual bool Maximized() const = 0;
    virtual void SetMaximized(bool value) = 0;
    // The screen the form is on, and the part of it not taken by panels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual TRect WorkArea() const = 0;
};

// Writes the integers Left, Top, Width, Height and the Boolean Maximized to
// the key (created when needed). False when the key did not open or
// anything failed; never raises.
bool SaveFormPlacement(const PlaceableForm& form, std::string_view key);
// Reads them back from an existing key: a maximized form is only maximized;
// otherwise the values present are applied, Left and Top kept on the screen
// (at most its size - 100), Width and Height at least 100. False when the
// key did not open or anything failed; never raises.
bool RestoreFormPlacement(PlaceableForm& form, std::string_view key);

// Puts the form below the rectangle (a line of text), or above it when it
// would leave the work area at the bottom, and within the work area
// horizontally.
void PlaceFormAtRect(PlaceableForm& form, const TRect& rect);
// The rectangle is the line of lineHeight that ends at point.
void PlaceFormNearPoint(PlaceableForm& form, const TPoint& point, int lineHeight);

}  // namespace vessaro
