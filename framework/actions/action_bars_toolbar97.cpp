/*
 * Implements the parts of the toolbar model that need the action class or a check. Buttons read
 * their state from the bound action whenever asked, and the toolbar owns the controls it returns
 * by reference.
 */
#include "framework/actions/action_bars_toolbar97.h"

#include "foundation/base/errors.h"
#include "framework/actions/actions_class_library.h"

namespace vessaro {

void ToolbarButton97::SetAction(TAction* action, IntfPtr<IInterface> owner) {
    action_ = action;
    // Replacing the owner releases the previous one, so the action pointer must change along with
    // it.
    actionOwner_ = std::move(owner);
}

bool ToolbarButton97::GetEnabled() const { return action_ ? action_->GetEnabled() : true; }

int ToolbarButton97::GetImageIndex() const { return action_ ? action_->GetImageIndex() : -1; }

std::string ToolbarButton97::GetHint() const { return action_ ? action_->GetHint() : std::string(); }

void TqsToolbar97::EndUpdate() {
    QS_ASSERT(updateCount_ > 0, "QS_Q4XToolbar97");
    --updateCount_;
}

ToolbarButton97& TqsToolbar97::AddButton() {
    // Each control has its own allocation, so references returned earlier survive growth of the
    // vector, until DestroyControls.
    controls_.push_back(std::make_unique<ToolbarButton97>(this));
    return static_cast<ToolbarButton97&>(*controls_.back());
}

ToolbarSep97& TqsToolbar97::AddSeparator() {
    controls_.push_back(std::make_unique<ToolbarSep97>(this));
    return static_cast<ToolbarSep97&>(*controls_.back());
}

Toolbar97Control& TqsToolbar97::Control(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *controls_[static_cast<size_t>(index)];
}

}  // namespace vessaro
