/*
 * Holds the program-wide current status bar, which starts as one shared dummy and can be set back
 * to it.
 */
#include "foundation/host/status_bar.h"

namespace vessaro {

IntfPtr<IqsStatusBar> DummyStatusBar() {
    static const IntfPtr<IqsStatusBar> dummy(new TqsDummyStatusBar);
    return dummy;
}

IntfPtr<IqsStatusBar>& CurrentStatusBar() {
    static IntfPtr<IqsStatusBar> current = DummyStatusBar();
    return current;
}

void RestoreDummyStatusBar() { CurrentStatusBar() = DummyStatusBar(); }

}  // namespace vessaro
