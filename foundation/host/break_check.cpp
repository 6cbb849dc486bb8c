#include "foundation/host/break_check.h"

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/host/ui_host.h"

namespace vessaro {

bool BreakRequested = false;

void ProcessMessagesAndCheckBreak() {
    // Window events and the break belong to the main thread: it looks at
    // them between the pieces a work thread makes.
    if (IsWorkThread()) return;
    UIHost().ProcessMessages();
    if (BreakRequested) {
        BreakRequested = false;
        RaiseBreak();
    }
}

void RemovePendingMessage(std::uintptr_t window, unsigned message) {
    UIHost().RemovePendingMessage(window, message);
}

}  // namespace vessaro
