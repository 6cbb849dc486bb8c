#pragma once
// A top-level window's placement in the registry (platform/form_placement.h)
// in one unit, the screen's device pixels, so a placement saved at one scale
// factor comes back at the same place and size at another; the window
// restored is kept on a screen, inside its available area.

#include <string_view>

class QWidget;

namespace vessaro {

// Restores what SaveWindowPlacement wrote (nothing when the key is missing),
// then fits the window onto the screen it lies on.
void RestoreWindowPlacement(QWidget& window, std::string_view key);
void SaveWindowPlacement(QWidget& window, std::string_view key);

// Moves and shrinks a window that is not maximized so that it lies inside
// the available area of its screen (the one its centre is on, else its own),
// its frame too once it has one: call it again when the window first shows.
void KeepWindowOnScreen(QWidget& window);

}  // namespace vessaro
