// The generic tree on a group of the group bar and the mini-tool groups.

#include "mainwindow/qt/group_bar_tree.h"

#include <QPalette>

#include "foundation/base/errors.h"
#include "framework/actions/info_nodes.h"
#include "framework/qt/image_list_pixmaps.h"
#include "mainwindow/explorer/generic_tree_node_base.h"

namespace vessaro {

namespace {
// Presents an info-node tree as a flat list on one page of a tool box. The root wrapper stands for
// the page and turns AddChild into a new list item; the item, the info node and the child wrapper
// are then linked to one another. Deleting an item deep-releases its wrapper, so emptying the list
// is what takes the children down. Attach has to come before the calls that reach the list, since
// these assert on it, and Detach lets go of list, schema and root.
const char* const kUnit = "QS_Q4XInfoNodeSystem_DCOutbar";

// The node base knows its tree only through the general interface; the cast gets back the members
// for the list. Null or a tree of another kind fails the assertion.
TqsGenericTree_GroupBar& BarTreeOf(IqsGenericTree* tree) {
    auto* barTree = dynamic_cast<TqsGenericTree_GroupBar*>(tree);
    QS_ASSERT(barTree, kUnit);
    return *barTree;
}

// An index outside the list gives a null item, and the cast keeps it null, so a bad index fails
// the same assertion as a row whose node is not set yet.
IntfPtr<IqsGenericTreeNode> NodeOfRow(QListWidget& list, int index) {
    auto* item = dynamic_cast<GroupBarListItem*>(list.item(index));
    QS_ASSERT(item && item->node, kUnit);
    return item->node;
}

// A leaf: rows have no children, so the child count is 0 and adding or fetching a child asserts.
// The item pointer is borrowed from the list, while the item holds this node through its own node
// field.
class TGroupItemNode final : public TqsGenericTreeNodeBase {
public:
    TGroupItemNode(IntfPtr<IqsWriteableInfoNode> infoNode, IntfPtr<IqsGenericTree> tree,
                   IntfPtr<IqsGenericTreeNode> root, QListWidgetItem* item)
        : TqsGenericTreeNodeBase(std::move(infoNode), std::move(tree)), root_(std::move(root)), item_(item) {
        QS_ASSERT(item_ && root_, kUnit);
    }
    // Called from the item's destructor. The reference to the root goes as well as what the base
    // class holds, so GetParent gives null afterwards.
    void DeepRelease() override {
        root_.reset();
        TqsGenericTreeNodeBase::DeepRelease();
    }
    std::string GetText() override { return item_->text().toStdString(); }
    void SetText(const std::string& text) override { item_->setText(QString::fromStdString(text)); }
    void DeleteChildren() override {}
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return infoNode_ ? infoNode_->GetClass() : nullptr; }
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode*) override {
        QS_ASSERT(false, kUnit);
        return nullptr;
    }
    IntfPtr<IqsGenericTreeNode> GetParent() override { return root_; }
    void* GetControlNode() override { return item_; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) override {
        return GetNodeClass().get() == nodeClass ? IntfPtr<IqsGenericTreeNode>(this) : nullptr;
    }
    bool GetExpanded() override { return true; }
    void SetExpanded(bool) override {}
    int GetChildCount() override { return 0; }
    IntfPtr<IqsGenericTreeNode> GetChild(int) override {
        QS_ASSERT(false, kUnit);
        return nullptr;
    }

private:
    IntfPtr<IqsGenericTreeNode> root_;
    QListWidgetItem* item_;
};

// The root has no row of its own: its text is the caption of the tool box page and its children
// are the rows of the list. Its control node is therefore null, and SelectNode leaves the
// selection as it is when it gets the root.
class TGroupRoot final : public TqsGenericTreeNodeBase {
public:
    using TqsGenericTreeNodeBase::TqsGenericTreeNodeBase;
    std::string GetText() override { return Tree().Caption().toStdString(); }
    void SetText(const std::string& text) override { Tree().SetCaption(QString::fromStdString(text)); }
    // Goes through the tree rather than the list, so that IsClearing is true while the items are
    // deleted.
    void DeleteChildren() override { tree_->Clear(); }
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return nullptr; }
    // The text and the picture come from the node's class, not from the node. A picture missing
    // from the image list leaves the row without an icon.
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode* node) override {
        QS_ASSERT(node, kUnit);
        TqsGenericTree_GroupBar& tree = Tree();
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
        QS_ASSERT(nodeClass, kUnit);
        auto* item = new GroupBarListItem;
        item->setText(QString::fromStdString(nodeClass->GetText()));
        if (const ImageListControl* images = tree.Images()) {
            const QPixmap pixmap = PixmapOf(*images, nodeClass->GetRuntimeInfo()->GetImageIndex());
            if (!pixmap.isNull()) item->setIcon(QIcon(pixmap));
        }
        // The row is in the list before its wrapper exists; until item->node is set below,
        // NodeOfRow would assert on it.
        tree.List().addItem(item);
        IntfPtr<IqsGenericTreeNode> wrapper(new TGroupItemNode(IntfPtr<IqsWriteableInfoNode>(node), tree_,
                                                               IntfPtr<IqsGenericTreeNode>(this), item));
        item->node = wrapper;
        node->SetTreeNode(wrapper);
        return wrapper;
    }
    IntfPtr<IqsGenericTreeNode> GetParent() override { return nullptr; }
    void* GetControlNode() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) override {
        return FindInChildren(nodeClass);
    }
    bool GetExpanded() override { return true; }
    void SetExpanded(bool) override {}
    int GetChildCount() override { return Tree().List().count(); }
    IntfPtr<IqsGenericTreeNode> GetChild(int index) override { return NodeOfRow(Tree().List(), index); }

private:
    TqsGenericTree_GroupBar& Tree() {
        QS_ASSERT(tree_, kUnit);
        return BarTreeOf(tree_.get());
    }
};

// Climbs through all the ancestors because QToolBox puts a page inside a scroll area, so the box
// is not the direct parent.
QToolBox* ToolBoxOf(QWidget* page) {
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* box = qobject_cast<QToolBox*>(w)) return box;
    return nullptr;
}
}  // namespace

// Runs for rows removed by clear() and for rows deleted along with the list widget. The deep
// release comes while this reference still keeps the wrapper alive.
GroupBarListItem::~GroupBarListItem() {
    if (node) {
        node->DeepRelease();
        node.reset();
    }
}

QListWidget& TqsGenericTree_GroupBar::List() {
    QS_ASSERT(list_, kUnit);
    return *list_;
}

// The page is found by the list widget itself. A list outside a tool box has an empty caption, and
// SetCaption then does nothing.
QString TqsGenericTree_GroupBar::Caption() {
    QToolBox* box = ToolBoxOf(&List());
    return box ? box->itemText(box->indexOf(list_)) : QString();
}

void TqsGenericTree_GroupBar::SetCaption(const QString& caption) {
    if (QToolBox* box = ToolBoxOf(&List())) box->setItemText(box->indexOf(list_), caption);
}

IntfPtr<IqsGenericTreeNode> TqsGenericTree_GroupBar::GetRootNode() {
    QS_ASSERT(list_, kUnit);
    return root_;
}

// A list can have a current row that is not selected; that counts as no selection here. A detached
// tree answers null, where GetRootNode asserts.
IntfPtr<IqsGenericTreeNode> TqsGenericTree_GroupBar::GetSelectedNode() {
    if (!list_) return nullptr;
    auto* item = dynamic_cast<GroupBarListItem*>(list_->currentItem());
    if (!item || !item->isSelected()) return nullptr;
    return item->node;
}

// The control node comes as an untyped pointer and is cast unchecked, so the node must belong to
// this list.
void TqsGenericTree_GroupBar::SelectNode(IqsGenericTreeNode* node) {
    if (!node || !list_) return;
    if (void* item = node->GetControlNode()) list_->setCurrentItem(static_cast<QListWidgetItem*>(item));
}

// The control must really be a QListWidget, as the cast can't check it. The root wraps a fresh
// info node of the schema's root class and is given a reference to this tree, while the tree holds
// the root; Detach opens that circle.
void TqsGenericTree_GroupBar::Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) {
    QS_ASSERT(control && schema, kUnit);
    list_ = static_cast<QListWidget*>(control);
    root_.reset();
    schema_ = std::move(schema);
    const IntfPtr<IqsWriteableInfoNodeClass> rootClass = schema_->GetRootClass();
    QS_ASSERT(rootClass, kUnit);
    const IntfPtr<IqsWriteableInfoNode> rootNode(new TqsInfoNode(rootClass));
    root_ = IntfPtr<IqsGenericTreeNode>(new TGroupRoot(rootNode, IntfPtr<IqsGenericTree>(this)));
    rootNode->SetTreeNode(root_);
}

// The guard puts back the flag's former value even on an exception, so a Clear inside another one
// does not end the clearing state early.
void TqsGenericTree_GroupBar::Clear() {
    QListWidget& list = List();
    struct Restore {
        bool& flag;
        bool old;
        ~Restore() { flag = old; }
    } restore{clearing_, clearing_};
    clearing_ = true;
    list.clear();
}

// The list pointer is emptied before the root is released, so a call that comes back here
// meanwhile returns at once. The rows are not deleted; they stay with the list widget.
void TqsGenericTree_GroupBar::Detach() {
    if (!list_) return;
    schema_.reset();
    list_ = nullptr;
    // The local reference keeps the root alive through its deep release after the member has been
    // emptied.
    if (const IntfPtr<IqsGenericTreeNode> root = root_) {
        root_.reset();
        root->DeepRelease();
    }
}

void TqsGenericTree_GroupBar::BeginUpdate() { List().setUpdatesEnabled(false); }

void TqsGenericTree_GroupBar::EndUpdate() { List().setUpdatesEnabled(true); }

void FillGroupBarWithMiniTools(IqsInfoNodeTreeSchemas* schemas, IqsGenericTrees* trees, QToolBox* bar,
                               const std::function<void(QListWidget&)>& callback, const ImageListControl* images) {
    QS_ASSERT(schemas && trees && bar, "Q4X_MiniTools_Imp");
    for (int i = 0; i < schemas->GetCount(); ++i) {
        const IntfPtr<IqsInfoNodeTreeSchema> schema = schemas->GetItem(i);
        // Has no parent until addItem puts it in the tool box, which then owns it.
        auto* list = new QListWidget;
        list->setObjectName(QString::fromStdString(schema->GetName()));
        list->setStyleSheet(
            "QListWidget { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a6ea5, "
            "stop:1 #0a246a); }");
        bar->addItem(list, QString::fromStdString(schema->GetCaption()));
        QS_ASSERT(bar->indexOf(list) >= 0, "Q4X_MiniTools_Imp");
        const IntfPtr<TqsGenericTree_GroupBar> tree(new TqsGenericTree_GroupBar(images));
        trees->Add(tree);
        tree->Attach(list, schema);
        if (callback) callback(*list);
    }
}

}  // namespace vessaro
