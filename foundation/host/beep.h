#pragma once
// The short warning sound of a command that cannot act where it is asked
// (no tag at the caret, nothing to offer). Every beep is counted, so tests
// can tell a command beeped; the Qt layer installs the display's sound.

#include <functional>

namespace vessaro {

void Beep();
// How many beeps there were in this process.
int BeepCount();
// The sound; an empty function leaves beeps silent (only counted).
void SetBeepSound(std::function<void()> sound);

}  // namespace vessaro
