#include "foundation/host/break_check.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"

namespace vessaro {

bool BreakRequested = false;

void ProcessMessagesAndCheckBreak() {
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
