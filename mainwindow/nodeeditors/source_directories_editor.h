#pragma once
// The list editor of a project's source directories: one row per
// directory (image, name, source path, documentation path, run-time id);
// add, rename and remove write straight into the project and rebuild the
// node's subtree. A double click selects the directory's own node.

#include <cstdint>
#include <functional>

#include "foundation/base/dataset.h"
#include "framework/actions/actions.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TQ4RSourceDirectory;
class TVessaroProject;

// The action ids of the list editor.
inline constexpr const char* kAddSourceDirectoryAction = "524D3EA7-867A-11D4-9882-0080ADC83DCD";
inline constexpr const char* kRenameSourceDirectoryAction = "524D3EA9-867A-11D4-9882-0080ADC83DCD";
inline constexpr const char* kRemoveSourceDirectoryAction = "524D3EAA-867A-11D4-9882-0080ADC83DCD";

class SourceDirectoriesEditor {
public:
    SourceDirectoriesEditor();

    // Fields "Image", "Name", "SourceDirName", "DocDirName", "InternalID".
    TqsDataSet& Rows() { return rows_; }
    // The image index of the "DelphiSourceDirectory" class (the value 1 of
    // "Image" stands for it); -1 when the class has none.
    int ChildImageIndex() const { return childImage_; }

    // The node's context is the project (both must exist).
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    void FillGrid();
    // Nil when the grid is empty.
    TQ4RSourceDirectory* GetSelectedDirectory();

    // Each asks through the user-interface host; a cancel changes nothing.
    void AddSourceDirectory();
    void RenameSourceDirectory();
    // Without asking; files on disk are not touched.
    void RemoveSourceDirectory();
    // Selects the selected directory's node (a direct child) in its tree.
    void SelectDirectoryNode();

    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder);

    // Runs after the rows were filled again.
    std::function<void()> OnFilled;

private:
    TVessaroProject& Project();
    void Refresh();

    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    int childImage_ = -1;
};

// The proposed name of a directory chosen at path: the text after its last
// separator, "SourceDir" when that is empty.
std::string ProposedSourceDirectoryName(const std::string& path);

}  // namespace vessaro
