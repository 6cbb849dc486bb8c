#pragma once
// vessaro-screens --dark: the pictures under a dark palette, as a desktop
// with a dark theme gives the program.

namespace vessaro::screens {

// Sets the application's style and palette to a dark one; called before any
// window is built, so each takes its colours from it.
void UseDarkPalette();

}  // namespace vessaro::screens
