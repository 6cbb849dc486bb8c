// The explorer's popup menu model and the running of its actions.

#include "mainwindow/explorer/popup_menus.h"

#include "foundation/base/errors.h"
#include "framework/actions/actions_args.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
// Fills the popup menu model from the action bar of the selected node's class and runs the clicked
// item's action for that node. Preparing the menu finds the tree by its control, stores the
// selected node in the one shared click handler and has the builder fill the items. A later click
// uses that stored node, so a menu must be prepared before its items can do anything.
const char* const kUnit = "QS_Q4XPopupMenu";
}  // namespace

void ClearPopupMenu(PopupMenuModel& menu) {
    while (!menu.items.empty()) menu.items.pop_back();
}

TqsPopupMenuActionBarBuilder::TqsPopupMenuActionBarBuilder(PopupMenuModel* menu) : menu_(menu) {
    QS_ASSERT(menu_, kUnit);
}

void TqsPopupMenuActionBarBuilder::Build(IqsActionbar* actionbar) {
    QS_ASSERT(menu_ && TheQ4XApp(), kUnit);
    // Clearing precedes the nil test, so items of the last menu never survive into one that has no
    // bar.
    ClearPopupMenu(*menu_);
    if (!actionbar) return;
    for (int i = 0; i < actionbar->GetCount(); ++i) {
        const IntfPtr<IqsActionbarItem> item = actionbar->GetItem(i);
        QS_ASSERT(item, kUnit);
        switch (item->GetKind()) {
            case kActionbarItemSeparator:
                menu_->items.push_back(PopupMenuItem{"-", "", -1, nullptr});
                break;
            case kActionbarItemAction: {
                const IntfPtr<IqsActionbarActionItem> actionItem = Supports<IqsActionbarActionItem>(item.get());
                const IntfPtr<IQ4XActionInfo> action = actionItem ? actionItem->GetAction() : nullptr;
                // This leaves the switch and not the loop: an item without an action is dropped
                // and the next one is still handled.
                if (!action) break;
                PopupMenuItem menuItem{action->GetLongCaption(), action->GetHint(), -1, action.get()};
                // Index 0 is a real image; any negative index ends up as -1.
                if (action->GetImageIndex() >= 0) menuItem.imageIndex = action->GetImageIndex();
                menu_->items.push_back(std::move(menuItem));
                break;
            }
            default:
                QS_ASSERT(false, kUnit);
        }
    }
}

TqsPopupMenuOnClickHandler& PopupMenuOnClickHandler() {
    // Created at the first call and shared by the whole program. It holds a counted reference to
    // the node, which is why the explorer's destructor calls Forget.
    static TqsPopupMenuOnClickHandler handler;
    return handler;
}

void TqsPopupMenuOnClickHandler::ItemClick(const PopupMenuItem& item) {
    // Separators carry a nil action, so a click on one ends here.
    if (!node_ || !item.action) return;
    if (const IntfPtr<IqsAction> action = Supports<IqsAction>(item.action))
        ExecuteActionForTreeNode(action.get(), node_.get());
}

void PreparePopupMenuForTrees(PopupMenuModel& menu, IqsGenericTrees* trees) {
    QS_ASSERT(trees, kUnit);
    IntfPtr<IqsGenericTree> tree;
    for (int i = 0; i < trees->GetCount(); ++i) {
        const IntfPtr<IqsGenericTree> candidate = trees->GetItem(i);
        QS_ASSERT(candidate && candidate->GetControl(), kUnit);
        // The first tree on that control wins. Without a match the tree stays nil, the stored node
        // is forgotten and the menu comes out empty.
        if (candidate->GetControl() == menu.popupComponent) {
            tree = candidate;
            break;
        }
    }
    IntfPtr<IqsActionbar> bar;
    const IntfPtr<IqsGenericTreeNode> selected = tree ? tree->GetSelectedNode() : nullptr;
    if (selected) {
        if (const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = selected->GetNodeClass()) {
            QS_ASSERT(nodeClass->GetRuntimeInfo(), kUnit);
            bar = nodeClass->GetRuntimeInfo()->GetPopupMenu();
        }
        PopupMenuOnClickHandler().Remember(selected);
    } else {
        // Forgetting keeps a later click from running an action for the node of an earlier menu.
        PopupMenuOnClickHandler().Forget();
    }
    MakeInterface<TqsPopupMenuActionBarBuilder>(&menu)->Build(bar.get());
}

IntfPtr<IqsActionHandler> HandlerOfAction(IqsAction* action) {
    QS_ASSERT(action, kUnit);
    const IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    if (app && app->GetActionSystem())
        if (IntfPtr<IqsActionHandler> mapped = app->GetActionSystem()->GetHandlerMappingManager()->FindHandler(action))
            return mapped;
    // This may be nil as well, so callers test the result before using it.
    return action->GetDefaultHandler();
}

IntfPtr<IqsActionArgsEx> ActionArgsForNode(IqsGenericTreeNode& node) {
    const IntfPtr<IqsWriteableInfoNode> info = node.GetInfoNode();
    // A node without an info node fails here, before any handler runs.
    QS_ASSERT(info, kUnit);
    const IntfPtr<TqsActionArgs> args = MakeInterface<TqsActionArgs>();
    // The node itself travels as the data, so a handler reaches its data object.
    args->SetData(IntfPtr<IInterface>(info.get()));
    args->SetContext(info->GetContext());
    return args;
}

void ExecuteActionForTreeNode(IqsAction* action, IqsGenericTreeNode* node) {
    QS_ASSERT(action && node, kUnit);
    // The handler is looked up at the moment of the click, so the mappings in force then decide,
    // not those from when the menu was filled.
    const IntfPtr<IqsActionHandler> handler = HandlerOfAction(action);
    if (!handler) return;
    const IntfPtr<IqsActionArgsEx> args = ActionArgsForNode(*node);
    handler->Execute(action, args.get());
}

}  // namespace vessaro
