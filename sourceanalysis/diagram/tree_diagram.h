#pragma once
// A tree diagram: one root node of a laid-out inheritance tree with its
// direction and its bounding rectangle. The same class holds the forests of
// all classes and interfaces, the diagram of one class that is shown, and
// the diagrams stored in a run-time database.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/geometry.h"
#include "foundation/persistence/persistent_object.h"
#include "sourceanalysis/diagram/tree_diagram_node.h"

namespace vessaro {

class TqsTreeDiagram : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsTreeDiagram";

    // An empty root without a name.
    TqsTreeDiagram();
    // Frees the root and so the whole tree.
    ~TqsTreeDiagram() override;

    std::string_view ClassName() const override { return kClassName; }

    TqsTreeDiagramNode* Root() const { return root_.get(); }
    // "nil Tree" when there is no root.
    std::string GetRootName() const;
    // Makes this diagram the Diagram of every node.
    void SetNodesDiagram();
    // The rectangle around every node, with a margin of 10 added to the
    // right and the bottom; kept in Bounds.
    TRect GetBounds();
    TRect Bounds() const { return bounds_; }

    // Tag1, Tag2 (int32), Horizontal (one byte), then the root's tree.
    void ReadWrite(IqsFiler& filer) override;

    // Carried in the stored form; nothing reads them.
    std::int32_t Tag1 = 2;
    std::int32_t Tag2 = 0;
    // Grows from left to right; false when it grows downwards.
    bool Horizontal = false;

private:
    std::unique_ptr<TqsTreeDiagramNode> root_;
    TRect bounds_;
};

}  // namespace vessaro
