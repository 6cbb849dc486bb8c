/*
 * Stands in for a main window without a GUI: docking is only counted, and the container docked or
 * shown last becomes the active one.
 */
#include "framework/main_window_host.h"

#include "framework/document_interfaces.h"

namespace vessaro {

void TqsHeadlessMainWindow::DockViewContainer(IqsViewContainer* container) {
    ++docked_;
    active_ = IntfPtr<IInterface>(container);
}

void TqsHeadlessMainWindow::ShowOpenDocuments(IqsViewContainer* container) { active_ = IntfPtr<IInterface>(container); }

IntfPtr<IqsViewContainer> TqsHeadlessMainWindow::GetActiveViewContainer() {
    return Supports<IqsViewContainer>(active_.get());
}

}  // namespace vessaro
