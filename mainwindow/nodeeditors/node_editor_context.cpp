// What the project's node editors take from the node they edit.

#include "mainwindow/nodeeditors/node_editor_context.h"

#include <filesystem>

#include "foundation/base/errors.h"
#include "project/vessaro_project.h"

namespace vessaro {

// Gets the project out of a node's context and shortens paths against the project file's
// directory. The project comes back as a plain reference that does not keep it alive.
TVessaroProject& ProjectOfNode(IqsWriteableInfoNode* node, const char* unit) {
    QS_ASSERT(node, unit);
    const IntfPtr<IInterface> context = node->GetContext();
    auto* project = dynamic_cast<TVessaroProject*>(context.get());
    QS_ASSERT(project, unit);
    return *project;
}

std::string ProjectDirectoryOf(TVessaroProject& project) {
    const std::string file = project.GetProjectFileName()->GetPath();
    if (file.empty()) return {};
    std::string directory = std::filesystem::path(file).parent_path().string();
    if (directory.empty()) return {};
    if (directory.back() != '/') directory += '/';
    return directory;
}

std::string ProjectRelativeName(TVessaroProject& project, const std::string& path) {
    const std::string directory = ProjectDirectoryOf(project);
    // The prefix ends in a separator, which keeps sibling directories apart: with "/a/p/",
    // "/a/p/x.topics" becomes "x.topics", while "/a/pq/x.topics" stays whole.
    if (directory.empty() || path.size() <= directory.size() || path.compare(0, directory.size(), directory) != 0)
        return path;
    return path.substr(directory.size());
}

}  // namespace vessaro
