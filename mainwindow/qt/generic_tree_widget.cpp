// The generic tree on a tree widget and its node wrappers.

#include "mainwindow/qt/generic_tree_widget.h"

#include <QApplication>
#include <QIcon>

#include "foundation/base/errors.h"
#include "framework/actions/info_nodes.h"
#include "framework/qt/image_list_pixmaps.h"
#include "mainwindow/explorer/generic_tree_node_base.h"

namespace vessaro {

namespace {
// Shows a tree of info nodes on a QTreeWidget. Each item holds the wrapper through which other
// code sees it, and the wrapper points back to its item; a root wrapper without an item stands
// above the top-level items. Attach comes first, as it sets the widget and makes the root.
// Children added to the root or to a node both go through NewItemNode, and deleting an item
// releases its wrapper. Detach lets go of the widget and releases the root.
const char* const kUnit = "QS_Q4XInfoNodeSystem_DCTree";

// A nil item fails the assertion too, so GetChild with an index out of range stops here.
GenericTreeWidgetItem* ItemOf(QTreeWidgetItem* item) {
    auto* generic = dynamic_cast<GenericTreeWidgetItem*>(item);
    QS_ASSERT(generic && generic->node, kUnit);
    return generic;
}

TqsGenericTree_TreeWidget& TreeOf(IqsGenericTree* tree) {
    auto* widgetTree = dynamic_cast<TqsGenericTree_TreeWidget*>(tree);
    QS_ASSERT(widgetTree, kUnit);
    return *widgetTree;
}

// A new item for the info node below the parent item (top level when nil),
// with its wrapper stored in it and set as the info node's tree node.
IntfPtr<IqsGenericTreeNode> NewItemNode(IqsGenericTree& tree, QTreeWidgetItem* parent, IqsWriteableInfoNode& node);

// The wrapper does not own item_; the item holds the wrapper. Code that keeps a wrapper must not
// use its item methods once the item is deleted.
class TWidgetNode final : public TqsGenericTreeNodeBase {
public:
    TWidgetNode(IntfPtr<IqsWriteableInfoNode> infoNode, IntfPtr<IqsGenericTree> tree, QTreeWidgetItem* item)
        : TqsGenericTreeNodeBase(std::move(infoNode), std::move(tree)), item_(item) {
        QS_ASSERT(item_, kUnit);
    }
    std::string GetText() override { return item_->text(0).toStdString(); }
    void SetText(const std::string& text) override { item_->setText(0, QString::fromStdString(text)); }
    void DeleteChildren() override { qDeleteAll(item_->takeChildren()); }
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return infoNode_ ? infoNode_->GetClass() : nullptr; }
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode* node) override {
        QS_ASSERT(node && tree_, kUnit);
        return NewItemNode(*tree_, item_, *node);
    }
    IntfPtr<IqsGenericTreeNode> GetParent() override {
        // Needs an item below another item: a top-level one has no parent item and fails the
        // assertion instead of giving the root wrapper.
        QS_ASSERT(item_->parent(), kUnit);
        return ItemOf(item_->parent())->node;
    }
    void* GetControlNode() override { return item_; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) override {
        if (GetNodeClass().get() == nodeClass) return IntfPtr<IqsGenericTreeNode>(this);
        return FindInChildren(nodeClass);
    }
    bool GetExpanded() override { return item_->isExpanded(); }
    void SetExpanded(bool expanded) override { item_->setExpanded(expanded); }
    int GetChildCount() override { return item_->childCount(); }
    IntfPtr<IqsGenericTreeNode> GetChild(int index) override { return ItemOf(item_->child(index))->node; }

private:
    QTreeWidgetItem* item_;
};

// Stands for the invisible level above the top-level items. Having no item, it returns nil as its
// control node, which makes SelectNode on it do nothing.
class TWidgetRoot final : public TqsGenericTreeNodeBase {
public:
    using TqsGenericTreeNodeBase::TqsGenericTreeNodeBase;
    std::string GetText() override { return "Root"; }
    void SetText(const std::string&) override {}
    void DeleteChildren() override { tree_->Clear(); }
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode* node) override {
        QS_ASSERT(node && tree_, kUnit);
        return NewItemNode(*tree_, nullptr, *node);
    }
    IntfPtr<IqsGenericTreeNode> GetParent() override { return nullptr; }
    void* GetControlNode() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) override {
        return FindInChildren(nodeClass);
    }
    bool GetExpanded() override { return true; }
    void SetExpanded(bool) override {}
    int GetChildCount() override { return TreeOf(tree_.get()).Widget().topLevelItemCount(); }
    IntfPtr<IqsGenericTreeNode> GetChild(int index) override {
        return ItemOf(TreeOf(tree_.get()).Widget().topLevelItem(index))->node;
    }
};

// The class is checked before the item is allocated, so a failure there leaves no stray item. Text
// and pictures are set before the item joins the widget, which therefore sends no itemChanged for
// them. Last, the item and the info node are both given the wrapper.
IntfPtr<IqsGenericTreeNode> NewItemNode(IqsGenericTree& tree, QTreeWidgetItem* parent, IqsWriteableInfoNode& node) {
    TqsGenericTree_TreeWidget& widgetTree = TreeOf(&tree);
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node.GetClass();
    QS_ASSERT(nodeClass, kUnit);
    auto* item = new GenericTreeWidgetItem;
    item->setText(0, QString::fromStdString(nodeClass->GetText()));
    widgetTree.SetItemImages(*item, *nodeClass);
    if (parent)
        parent->addChild(item);
    else
        widgetTree.Widget().addTopLevelItem(item);
    IntfPtr<IqsGenericTreeNode> wrapper(
        new TWidgetNode(IntfPtr<IqsWriteableInfoNode>(&node), IntfPtr<IqsGenericTree>(&tree), item));
    item->node = wrapper;
    node.SetTreeNode(wrapper);
    return wrapper;
}
}  // namespace

GenericTreeWidgetItem::~GenericTreeWidgetItem() {
    // The children go first, with their nodes.
    qDeleteAll(takeChildren());
    if (node) {
        // reset() drops just this item's reference; others may still hold the wrapper, so it is
        // told to release first.
        node->DeepRelease();
        node.reset();
    }
}

QTreeWidget& TqsGenericTree_TreeWidget::Widget() {
    QS_ASSERT(control_, kUnit);
    return *control_;
}

// Without an image list or a normal picture the item stays without an icon. Without a selected
// picture the icon shows the normal one in both states.
void TqsGenericTree_TreeWidget::SetItemImages(QTreeWidgetItem& item, IqsWriteableInfoNodeClass& nodeClass) {
    if (!images_) return;
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> info = nodeClass.GetRuntimeInfo();
    const QPixmap normal = PixmapOf(*images_, info->GetImageIndex());
    if (normal.isNull()) return;
    QIcon icon(normal);
    const QPixmap selected = PixmapOf(*images_, info->GetDisplayImageIndex());
    if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
    item.setIcon(0, icon);
}

IntfPtr<IqsGenericTreeNode> TqsGenericTree_TreeWidget::GetRootNode() {
    QS_ASSERT(control_, kUnit);
    return root_;
}

IntfPtr<IqsGenericTreeNode> TqsGenericTree_TreeWidget::GetSelectedNode() {
    if (!control_) return nullptr;
    auto* item = dynamic_cast<GenericTreeWidgetItem*>(control_->currentItem());
    // In Qt the current item need not be selected, so both are asked for.
    if (!item || !item->isSelected()) return nullptr;
    return item->node;
}

void TqsGenericTree_TreeWidget::SelectNode(IqsGenericTreeNode* node) {
    if (!node || !control_) return;
    if (void* item = node->GetControlNode()) control_->setCurrentItem(static_cast<QTreeWidgetItem*>(item));
}

// The control must have been passed as a QTreeWidget*, because the cast from void* neither checks
// nor adjusts it. The root wrapper holds a pointer to this tree and root_ holds the wrapper, until
// Detach releases them.
void TqsGenericTree_TreeWidget::Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) {
    QS_ASSERT(control && schema, kUnit);
    control_ = static_cast<QTreeWidget*>(control);
    root_.reset();
    schema_ = std::move(schema);
    const IntfPtr<IqsWriteableInfoNodeClass> rootClass = schema_->GetRootClass();
    QS_ASSERT(rootClass, kUnit);
    const IntfPtr<IqsWriteableInfoNode> rootNode(new TqsInfoNode(rootClass));
    root_ = IntfPtr<IqsGenericTreeNode>(new TWidgetRoot(rootNode, IntfPtr<IqsGenericTree>(this)));
    rootNode->SetTreeNode(root_);
}

void TqsGenericTree_TreeWidget::Clear() {
    QTreeWidget& widget = Widget();
    // Puts the flag back on leaving, also by an exception. It restores the old value rather than
    // false, so a nested call leaves the flag set for the outer one.
    struct Restore {
        bool& flag;
        bool old;
        ~Restore() { flag = old; }
    } restore{clearing_, clearing_};
    clearing_ = true;
    widget.clear();
}

void TqsGenericTree_TreeWidget::Detach() {
    if (!control_) return;
    schema_.reset();
    control_ = nullptr;
    // The local copy keeps the root alive during DeepRelease, while root_ is already empty. A
    // second Detach returns at the top, as control_ is nil.
    if (const IntfPtr<IqsGenericTreeNode> root = root_) {
        root_.reset();
        root->DeepRelease();
    }
}

void TqsGenericTree_TreeWidget::BeginUpdate() {
    QTreeWidget& widget = Widget();
    // Only the outermost pair acts. With two nested calls the count goes 0, 1, 2 and back 2, 1, 0:
    // the cursor and the drawing change at the first BeginUpdate and return at the last EndUpdate.
    if (updates_++ > 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    widget.setUpdatesEnabled(false);
}

void TqsGenericTree_TreeWidget::EndUpdate() {
    QTreeWidget& widget = Widget();
    // An EndUpdate without a BeginUpdate stops at the zero test, so the count stays at 0 and no
    // foreign override cursor is removed.
    if (updates_ == 0 || --updates_ > 0) return;
    widget.setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

}  // namespace vessaro
