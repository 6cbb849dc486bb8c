#pragma once
// Named timing slots. Timing is switched off in this system: Start and Stop
// record nothing, so callers may leave them in place.

#include <cstdint>
#include <string>
#include <vector>

namespace vessaro {

struct TL0SingleWatch {
    std::string name;
    std::int64_t started = 0;
    std::int64_t elapsed = 0;
    int runs = 0;
};

class TL1StopWatch {
public:
    // Makes sure slots 0 to index exist, then names slot index and zeroes it.
    void Reset(int index, const std::string& name);
    void Start(int) {}
    void Stop(int) {}
    const TL0SingleWatch& Slot(int index) const;
    int SlotCount() const { return static_cast<int>(slots_.size()); }

private:
    std::vector<TL0SingleWatch> slots_;
};

TL1StopWatch& StopWatch();

}  // namespace vessaro
