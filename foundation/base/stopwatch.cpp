/*
 * Keeps the timing slots in a vector that grows on demand, behind one shared instance.
 */
#include "foundation/base/stopwatch.h"

#include "foundation/base/errors.h"

namespace vessaro {

void TL1StopWatch::Reset(int index, const std::string& name) {
    QS_ASSERT(index >= 0, "L1StopWatch");
    // Reset(3) on an empty watch makes four slots, 0 to 2 unnamed. Growing may move the slots, so
    // references from Slot do not outlast it.
    if (slots_.size() <= static_cast<size_t>(index)) slots_.resize(static_cast<size_t>(index) + 1);
    slots_[static_cast<size_t>(index)] = TL0SingleWatch{name};
}

const TL0SingleWatch& TL1StopWatch::Slot(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= slots_.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return slots_[static_cast<size_t>(index)];
}

TL1StopWatch& StopWatch() {
    static TL1StopWatch watch;
    return watch;
}

}  // namespace vessaro
