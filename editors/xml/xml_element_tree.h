#pragma once
// The XML editor's element tree on the virtual tree view: a node creator
// that makes one node per child element (a node's data is its
// TSGML_element) and a node-info provider that names nodes and gives their
// images through the schema's image index.

#include <functional>

#include "foundation/documents/document_tree.h"
#include "editors/treeview/tree_defaults.h"

namespace vessaro {

// The image of an element in the schema's image list, -1 for none. The
// schema image lists plug in here.
using TqsElementImageIndex = std::function<int(const TSGML_element& element)>;

class IqsXMLNodeCreator : public virtual IInterface {
public:
    virtual void SetDocument(IntfPtr<IqsQ4RMLDocument> document) = 0;
};

class IqsXMLTreeNodeInfo : public virtual IInterface {
public:
    virtual void SetSchemaImageList(TqsElementImageIndex imageIndex) = 0;
};

class TqsXMLNodeCreator : public TInterfacedObject, public IqsNodeCreator, public IqsXMLNodeCreator {
public:
    void SetDocument(IntfPtr<IqsQ4RMLDocument> document) override { document_ = std::move(document); }
    IqsQ4RMLDocument* GetDocument() const { return document_.get(); }
    // The root gets the container's elements, any other node its element's.
    void CreateChildren(TqsVirtualTreeNode* node) override;

private:
    IntfPtr<IqsQ4RMLDocument> document_;
};

class TqsXMLTreeNodeInfo : public TqsTreeNodeInfo_Base, public IqsXMLTreeNodeInfo {
public:
    void SetSchemaImageList(TqsElementImageIndex imageIndex) override { imageIndex_ = std::move(imageIndex); }
    // The name, and the display name after a blank when the schema has one.
    std::string GetText(TqsVirtualTreeNode* node) override;
    int GetImageIndex(TqsVirtualTreeNode* node) override;
    bool HasChildren(TqsVirtualTreeNode* node) override;
    // The text's width in the tree's font, plus the indent of the level.
    int GetNodeWidth(TqsVirtualTreeNode* node) override;
    // Measures texts; fixed test metrics until a window sets its own.
    void SetTextMetrics(const ITextMetrics* metrics) { metrics_ = metrics; }

private:
    TqsElementImageIndex imageIndex_;
    const ITextMetrics* metrics_ = nullptr;
};

// The element a node shows (asserts the node has one).
TSGML_element* ElementOfNode(const TqsVirtualTreeNode* node);

void SetTreeDocument(IqsNodeCreator* creator, IntfPtr<IqsQ4RMLDocument> document);
void SetTreeSchemaImageList(IqsNodeInfoProvider* info, TqsElementImageIndex imageIndex);

}  // namespace vessaro
