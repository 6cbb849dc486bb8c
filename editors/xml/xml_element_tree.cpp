// The element tree's node creator and node-info provider.

#include "editors/xml/xml_element_tree.h"

#include "foundation/base/fixed_text_metrics.h"
#include "foundation/documents/document_nodes.h"

namespace vessaro {

namespace {
// Fills a virtual tree with one node per child element and answers the tree's questions about
// text, image, children and width. Creator and info provider meet in the node's data pointer: the
// creator stores the element there and the provider reads it back through ElementOfNode. The
// document must be set before children are created.
const char* const kUnit = "xml_element_tree";
}

TSGML_element* ElementOfNode(const TqsVirtualTreeNode* node) {
    QS_ASSERT(node && node->Data, kUnit);
    return static_cast<TSGML_element*>(node->Data);
}

void TqsXMLNodeCreator::CreateChildren(TqsVirtualTreeNode* node) {
    QS_ASSERT(document_, kUnit);
    // A node without a parent is never asked for its element here, so it needs no data.
    TSGML_element* parent = node->GetParent() ? ElementOfNode(node) : document_->GetContainer();
    QS_ASSERT(parent, kUnit);
    for (int i = 0; i < parent->GetSubItemCount(); ++i) {
        TSGML_Item* item = parent->GetSubItem(i);
        // Node positions can differ from sub-item positions: with text, element, text, element,
        // nodes 0 and 1 stand for sub-items 1 and 3.
        if (item->GetKind() != kNodeElement) continue;
        auto child = std::make_unique<TqsVirtualTreeNode>();
        // Stored as an element pointer because ElementOfNode casts back to exactly that type.
        child->Data = static_cast<TSGML_element*>(item);
        node->AddChild(std::move(child));
    }
}

std::string TqsXMLTreeNodeInfo::GetText(TqsVirtualTreeNode* node) { return ElementOfNode(node)->GetNameWithDisplayName(); }

int TqsXMLTreeNodeInfo::GetImageIndex(TqsVirtualTreeNode* node) {
    TSGML_element* element = ElementOfNode(node);
    return imageIndex_ ? imageIndex_(*element) : -1;
}

bool TqsXMLTreeNodeInfo::HasChildren(TqsVirtualTreeNode* node) { return ElementOfNode(node)->HasSubElements(); }

int TqsXMLTreeNodeInfo::GetNodeWidth(TqsVirtualTreeNode* node) {
    static const TFixedTextMetrics fixed;
    const ITextMetrics& metrics = metrics_ ? *metrics_ : fixed;
    auto* tree = dynamic_cast<TqsVirtualTreeview*>(node->GetTree());
    const int indent = tree ? tree->Indent : 19;
    // A text 50 wide on level 2 with an indent of 19 gives 50 + 38 + 2 = 90.
    return metrics.TextWidth(GetText(node)) + indent * node->GetLevel() + 2;
}

void SetTreeDocument(IqsNodeCreator* creator, IntfPtr<IqsQ4RMLDocument> document) {
    QS_ASSERT(creator, kUnit);
    auto* xmlCreator = dynamic_cast<IqsXMLNodeCreator*>(creator);
    QS_ASSERT(xmlCreator, kUnit);
    xmlCreator->SetDocument(std::move(document));
}

void SetTreeSchemaImageList(IqsNodeInfoProvider* info, TqsElementImageIndex imageIndex) {
    // A null provider gives a null cast, so the assertion below catches it as well as a provider
    // of the wrong kind.
    auto* xmlInfo = dynamic_cast<IqsXMLTreeNodeInfo*>(info);
    QS_ASSERT(xmlInfo, kUnit);
    xmlInfo->SetSchemaImageList(std::move(imageIndex));
}

}  // namespace vessaro
