#include "foundation/host/wait_cursor.h"

#include "foundation/host/ui_host.h"

namespace vessaro {

void TL1WaitCursor::Start() {
    ++count_;
    UIHost().SetBusyCursor(true);
}

void TL1WaitCursor::Stop() {
    if (--count_ <= 0) UIHost().SetBusyCursor(false);
}

TL1WaitCursor& WaitCursor() {
    static TL1WaitCursor cursor;
    return cursor;
}

}  // namespace vessaro
