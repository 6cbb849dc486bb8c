#pragma once
// The editors of the project's three plain file lists (topic files, extra
// WinHelp RTF files, category files): one class driven by a table of what
// differs. Include, create and remove write straight into the project and
// rebuild the node's subtree; the topic files also choose the master topic
// file.

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/dataset.h"
#include "framework/actions/actions.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class IQ4XFilenames;
class IQ4XFilename;
class TVessaroProject;

enum class ProjectFileListKind { TopicFiles, WinHelpRTFFiles, CategoryFiles };

// What tells the three editors apart.
struct ProjectFileListTraits {
    ProjectFileListKind kind;
    const char* nodeClass;
    const char* childClass;  // its image is the grid's
    const char* caption;
    const char* includeFilter;
    const char* createTitle;  // nullptr: files of this list are not created here
    const char* extension;    // of created files
    const char* schema;       // of created files: "QSHelpSource" is the built-in one
    const char* createAction;
    const char* includeAction;
    const char* removeAction;
    IntfPtr<IQ4XFilenames> (*list)(TVessaroProject&);
};

const ProjectFileListTraits& FileListTraits(ProjectFileListKind kind);

// The master combo's first item.
inline constexpr const char* kNoMasterTopicFile = "(None)";

class ProjectFileListEditor {
public:
    explicit ProjectFileListEditor(ProjectFileListKind kind);

    const ProjectFileListTraits& Traits() const { return traits_; }
    // Fields "Image" and "Filename".
    TqsDataSet& Rows() { return rows_; }
    int ChildImageIndex() const { return childImage_; }

    // The node's context is the project (both must exist).
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    void FillFileListGrid();

    // False (and nothing added) when the list holds that path already.
    bool AddProjectFile(const std::string& path);
    // Each runs its dialog through the user-interface host.
    void IncludeFile();
    void CreateNewFile();
    // The entry whose stored name is the current row's; none when empty.
    IntfPtr<IQ4XFilename> SelectedFile();
    void RemoveSelectedFile();

    // Topic files: "(None)" and the stored names of the topic files; the
    // selected index. A master named but not listed is cleared.
    std::vector<std::string> MasterItems() const { return masterItems_; }
    int MasterIndex() const { return masterIndex_; }
    void MasterChosen(const std::string& item);

    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder);

    // Runs after the rows (and the master items) were filled again.
    std::function<void()> OnFilled;

private:
    TVessaroProject& Project();
    IntfPtr<IQ4XFilenames> List();
    void Refresh();
    void FillMasterTopicFileCombo();

    const ProjectFileListTraits& traits_;
    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    int childImage_ = -1;
    std::vector<std::string> masterItems_;
    int masterIndex_ = 0;
};

}  // namespace vessaro
