#pragma once
// The editor of the project's explicit conditional defines: one row per
// symbol, buffered in the grid and written back as a whole when the
// controller asks to save. Loading changes nothing; a save without a
// change writes nothing.

#include <functional>

#include "foundation/base/dataset.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TVessaroProject;

class DefinesEditor {
public:
    DefinesEditor();

    // One field, "Define". Every edit, post and delete outside loading
    // marks the editor (and the project) modified.
    TqsDataSet& Rows() { return rows_; }
    bool Modified() const { return modified_; }

    // The node's context is the project (both must exist).
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    // Also for the grid's in-place editor's every change.
    void MarkNodeAsModified();
    // Posts a pending edit; writes only when modified: the list is cleared,
    // then every row's text appended as typed.
    void Save();

    // Tells the controller (the base form's NotifyModified).
    std::function<void()> NotifyModified;

private:
    TVessaroProject& Project();

    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    bool modified_ = false;
    bool loading_ = false;
};

}  // namespace vessaro
