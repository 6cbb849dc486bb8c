#pragma once
// The explorer's popup menu as a model (a menu of the window layer draws
// it): built from the action bar of the node class, remembered node and
// all, and run for that node when an item is clicked.

#include <string>
#include <vector>

#include "framework/actions/action_bars.h"
#include "framework/actions/generic_trees.h"

namespace vessaro {

struct PopupMenuItem {
    // "-" for a separator.
    std::string caption;
    std::string hint;
    // -1: the menu's default.
    int imageIndex = -1;
    // Not counted; the action lives in the action system. Nil for a separator.
    IQ4XActionInfo* action = nullptr;
};

struct PopupMenuModel {
    std::vector<PopupMenuItem> items;
    // The control that opened the menu.
    void* popupComponent = nullptr;
};

// Deletes the items, last first.
void ClearPopupMenu(PopupMenuModel& menu);

class TqsPopupMenuActionBarBuilder final : public TInterfacedObject, public virtual IqsActionbarBuilder {
public:
    // The menu is required, not owned.
    explicit TqsPopupMenuActionBarBuilder(PopupMenuModel* menu);
    // The bar's separators and its items with an action; a nil bar leaves
    // the menu empty.
    void Build(IqsActionbar* actionbar) override;

private:
    PopupMenuModel* menu_;
};

// The node the menu was last prepared for; a click runs the item's action
// for it.
class TqsPopupMenuOnClickHandler {
public:
    void Remember(IntfPtr<IqsGenericTreeNode> node) { node_ = std::move(node); }
    void Forget() { node_.reset(); }
    IntfPtr<IqsGenericTreeNode> Node() const { return node_; }
    void ItemClick(const PopupMenuItem& item);

private:
    IntfPtr<IqsGenericTreeNode> node_;
};

TqsPopupMenuOnClickHandler& PopupMenuOnClickHandler();

// Fills the menu for the tree whose control opened it: the popup bar of
// the selected node's class, the node remembered; otherwise empty.
void PreparePopupMenuForTrees(PopupMenuModel& menu, IqsGenericTrees* trees);

// The handler the action system finds for the action: the pushed mappings'
// (the current node editor's first), else the action's default handler.
IntfPtr<IqsActionHandler> HandlerOfAction(IqsAction* action);

// Runs the action's handler for the node (no disabled query).
void ExecuteActionForTreeNode(IqsAction* action, IqsGenericTreeNode* node);

// The arguments of an action run for a node: its context.
IntfPtr<IqsActionArgsEx> ActionArgsForNode(IqsGenericTreeNode& node);

}  // namespace vessaro
