#pragma once
// The wait cursor around work a window does itself, and lifted for a modal
// window the user works in while a caller's wait cursor is up.

#include <QApplication>
#include <QCursor>

namespace vessaro {

// Shows Qt's wait cursor while the scope runs, whatever the host. (The
// core's WaitCursorScope, foundation/host/wait_cursor.h, goes through the
// host and nests.)
class OverrideWaitCursor {
public:
    OverrideWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideWaitCursor() { QApplication::restoreOverrideCursor(); }
    OverrideWaitCursor(const OverrideWaitCursor&) = delete;
    OverrideWaitCursor& operator=(const OverrideWaitCursor&) = delete;
};

// Takes a wait cursor that is up away while the scope runs, and puts it back.
class WaitCursorLifted {
public:
    WaitCursorLifted() : busy_(QApplication::overrideCursor() != nullptr) {
        if (busy_) QApplication::restoreOverrideCursor();
    }
    ~WaitCursorLifted() {
        if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    WaitCursorLifted(const WaitCursorLifted&) = delete;
    WaitCursorLifted& operator=(const WaitCursorLifted&) = delete;

private:
    bool busy_;
};

}  // namespace vessaro
