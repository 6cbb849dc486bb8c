#pragma once
// The main window's message grid, the program's message viewer: when
// messages are shown it docks into the window's message panel (when it has
// no place yet) and opens the panel to at least 80 pixels; when they are
// emptied the panel closes to 0. The panel is whatever the window gives.

#include <functional>

#include "framework/messages/message_grid.h"

namespace vessaro {

// The panel under the explorer that holds the grid.
class MessagePanel {
public:
    virtual ~MessagePanel() = default;
    virtual int PanelHeight() = 0;
    virtual void SetPanelHeight(int height) = 0;
    // The place the grid's window docks into.
    virtual WindowControl* GridParent() = 0;
    // The grid's list changed: draw it again.
    virtual void GridChanged() = 0;
};

inline constexpr int kMessagePanelMinimumHeight = 80;

class TMessageGrid_AppSpecific final : public TqsExpressMessageGrid, public virtual IqsMessageViewer {
public:
    // The panel may be set later; until then the grid only keeps its list.
    void SetPanel(MessagePanel* panel) { panel_ = panel; }

    void ShowMessages(IntfPtr<IqsProcessingMessages> messages) override;
    void Clear() override;

protected:
    void DoMessagesShown(WindowControl* parent) override;
    void DoMessagesEmptied() override;

private:
    MessagePanel* panel_ = nullptr;
};

// Registers the grid as the message viewer ("MessageViewer") of the
// application TheApp holds.
void RegisterMainMessageGrid(IntfPtr<TMessageGrid_AppSpecific> grid);

}  // namespace vessaro
