/*
 * Binds toolbar buttons to actions and manages the toolbar's controls. A button stores no enabled
 * state, image index or hint but asks its action at each call, while the toolbar creates its
 * controls and hands them out by reference.
 */
#include "framework/action_bars_toolbar97.h"

#include "foundation/errors.h"
#include "framework/actions_class_library.h"

namespace vessaro {

void TqsToolbarButton97::SetAction(TAction* action, IntfPtr<IInterface> owner) {
    action_ = action;
    actionOwner_ = std::move(owner);
}

bool TqsToolbarButton97::GetEnabled() const { return action_ ? action_->GetEnabled() : true; }

// Without an action the index is -1, meaning no image.
int TqsToolbarButton97::GetImageIndex() const { return action_ ? action_->GetImageIndex() : -1; }

std::string TqsToolbarButton97::GetHint() const { return action_ ? action_->GetHint() : std::string(); }

void TqsToolbar97::EndUpdate() {
    // Each call must match an earlier BeginUpdate; the count may not drop below 0.
    QS_ASSERT(updateCount_ > 0, "QS_Q4XToolbar97");
    --updateCount_;
}

TqsToolbarButton97& TqsToolbar97::AddButton() {
    controls_.push_back(std::make_unique<TqsToolbarButton97>(this));
    return static_cast<TqsToolbarButton97&>(*controls_.back());
}

TqsToolbarSep97& TqsToolbar97::AddSeparator() {
    controls_.push_back(std::make_unique<TqsToolbarSep97>(this));
    return static_cast<TqsToolbarSep97&>(*controls_.back());
}

TqsToolbar97Control& TqsToolbar97::Control(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *controls_[static_cast<size_t>(index)];
}

}  // namespace vessaro
