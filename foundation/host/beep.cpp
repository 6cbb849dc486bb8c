// The beep's count and its sound.

#include "foundation/host/beep.h"

namespace vessaro {

namespace {

struct BeepState {
    int count = 0;
    std::function<void()> sound;
};

BeepState& State() {
    static BeepState state;
    return state;
}

}  // namespace

void Beep() {
    ++State().count;
    if (State().sound) State().sound();
}

int BeepCount() { return State().count; }

void SetBeepSound(std::function<void()> sound) { State().sound = std::move(sound); }

}  // namespace vessaro
