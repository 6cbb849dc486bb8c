#pragma once
// The nesting wait cursor: the hourglass shows while at least one Start is
// not matched by its Stop.

namespace vessaro {

class TL1WaitCursor {
public:
    void Start();
    // Restores the default cursor when the count drops to 0 or below.
    void Stop();
    int Count() const { return count_; }

private:
    int count_ = 0;
};

TL1WaitCursor& WaitCursor();

// Start on construction, Stop on destruction.
class WaitCursorScope {
public:
    WaitCursorScope() { WaitCursor().Start(); }
    ~WaitCursorScope() { WaitCursor().Stop(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace vessaro
