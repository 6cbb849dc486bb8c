#include "foundation/host/wait_cursor.h"

#include "foundation/base/work_threads.h"
#include "foundation/host/ui_host.h"

namespace vessaro {

// The cursor is the main thread's: a work thread's piece (a template parsed
// on its first page) leaves it as it is.
void TL1WaitCursor::Start() {
    if (IsWorkThread()) return;
    ++count_;
    UIHost().SetBusyCursor(true);
}

void TL1WaitCursor::Stop() {
    if (IsWorkThread()) return;
    if (--count_ <= 0) UIHost().SetBusyCursor(false);
}

TL1WaitCursor& WaitCursor() {
    static TL1WaitCursor cursor;
    return cursor;
}

}  // namespace vessaro
