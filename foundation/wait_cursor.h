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
class TL1WaitCursorScope {
public:
    TL1WaitCursorScope() { WaitCursor().Start(); }
    ~TL1WaitCursorScope() { WaitCursor().Stop(); }
    TL1WaitCursorScope(const TL1WaitCursorScope&) = delete;
    TL1WaitCursorScope& operator=(const TL1WaitCursorScope&) = delete;
};

}  // namespace vessaro
