#pragma once
// The wait cursor around work a window does itself, and lifted for a modal
// window the user works in while a caller's wait cursor is up.

#include <QApplication>
#include <QCursor>

namespace vessaro {

// Internal linkage: the core's host-driven WaitCursorScope
// (foundation/host/wait_cursor.h) has the same name, and a program links
// both; shared inline definitions would be merged into one.
namespace {

// Shows the wait cursor while the scope runs.
class WaitCursorScope {
public:
    WaitCursorScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursorScope() { QApplication::restoreOverrideCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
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

}  // namespace
}  // namespace vessaro
