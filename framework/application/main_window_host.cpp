/*
 * Remembers the container last docked or shown as the active one, counting just the dockings, and
 * asks it for its view container interface when queried.
 */
#include "framework/application/main_window_host.h"

#include "framework/application/document_interfaces.h"

namespace vessaro {

void HeadlessMainWindow::DockViewContainer(IqsViewContainer* container) {
    ++docked_;
    active_ = IntfPtr<IInterface>(container);
}

void HeadlessMainWindow::ShowOpenDocuments(IqsViewContainer* container) { active_ = IntfPtr<IInterface>(container); }

IntfPtr<IqsViewContainer> HeadlessMainWindow::GetActiveViewContainer() {
    return Supports<IqsViewContainer>(active_.get());
}

}  // namespace vessaro
