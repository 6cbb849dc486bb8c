#pragma once
// The editor of one source directory: its source and documentation paths,
// and its files (the included ones first, then the others the mask finds on
// disk) with a tick for each. Every change goes straight into the project;
// ticking rebuilds the directory's node so the tree shows its files.

#include <functional>
#include <string>

#include "foundation/base/dataset.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TQ4RSourceDirectory;

// What is asked before a directory with included files gets a new source path.
extern const char* const kChangeSourceDirectoryQuestion;

class SourceDirectoryEditor {
public:
    SourceDirectoryEditor();

    // Fields "Filename", "ID" (numbered from 1) and "Included". Posting a
    // row (the tick of the grid) includes or excludes its file.
    TqsDataSet& Rows() { return rows_; }
    // "*.pas" or "*.*"; used by the next refresh.
    std::string Mask = "*.pas";

    // The node's context is the directory (both must exist). Loads the
    // file list; the path texts are read with the two getters below.
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    // The stored names of the paths, as the path editors show them.
    std::string SourcePathText() const;
    std::string DocPathText() const;
    // The path editors' texts changed: a different text becomes the stored
    // name; an equal one changes nothing.
    void SourcePathEdited(const std::string& text);
    void DocPathEdited(const std::string& text);
    // After a confirmed browse stored a new source path: with included
    // files asks; Yes drops them, No and Cancel put oldText back (false:
    // the editor shows oldText again). Refreshes and rebuilds otherwise.
    bool SourcePathBrowsed(const std::string& oldText);

    void RefreshFileList();
    void IncludeAll();
    void ExcludeAll();

    // Runs after the rows changed.
    std::function<void()> OnFilled;

private:
    void IncludedToggled();
    bool RowIncluded() const;
    void SetRowIncluded(bool included);

    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    TQ4RSourceDirectory* directory_ = nullptr;
    bool filling_ = false;
};

}  // namespace vessaro
