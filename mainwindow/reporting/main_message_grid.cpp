// The main window's message grid.

#include "mainwindow/reporting/main_message_grid.h"

#include <algorithm>

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/services.h"

namespace vessaro {

void TMessageGrid_AppSpecific::ShowMessages(IntfPtr<IqsProcessingMessages> messages) {
    // Traced, so a run can tell what the panel was given.
    if (messages)
        for (int i = 0; i < messages->Count(); ++i)
            TracepaneClient().WriteLine("Message panel: " + messages->GetMessage(i)->GetText());
    // The trace loop has to stay above this call: the move hands the list over, and the pointer is
    // not to be read afterwards.
    TqsExpressMessageGrid::ShowMessages(std::move(messages));
    // Comes after the base class has taken the list, so the panel redraws from the new messages
    // and not from the previous ones.
    if (panel_) panel_->GridChanged();
}

void TMessageGrid_AppSpecific::Clear() {
    TracepaneClient().WriteLine("Message panel emptied");
    TqsExpressMessageGrid::Clear();
    if (panel_) panel_->GridChanged();
}

void TMessageGrid_AppSpecific::DoMessagesShown(WindowControl* parent) {
    if (!panel_) return;
    // A null parent means the grid has no place yet; with a parent it stays where it is and only
    // the height is adjusted.
    if (!parent) DockInto(panel_->GridParent());
    // The larger value wins, so a panel already 200 high keeps its height, while a closed one at 0
    // opens to 80.
    panel_->SetPanelHeight(std::max(panel_->PanelHeight(), kMessagePanelMinimumHeight));
}

void TMessageGrid_AppSpecific::DoMessagesEmptied() {
    if (panel_) panel_->SetPanelHeight(0);
}

void RegisterMainMessageGrid(IntfPtr<TMessageGrid_AppSpecific> grid) {
    // The viewer is looked up through the application's plain interface.
    const IntfPtr<IqsApplication>& application = TheApp();
    QS_ASSERT(application && grid, "F_Main");
    application->GetServices()->Register(kMessageViewerServiceID, IntfPtr<IInterface>(grid.get()));
}

}  // namespace vessaro
