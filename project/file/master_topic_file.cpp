// The master topic file of a new project.

#include "project/file/master_topic_file.h"

#include <filesystem>

#include "foundation/documents/markup_escaping.h"
#include "foundation/files/file_io.h"
#include "framework/components/file_name_objects.h"
#include "project/vessaro_project.h"

namespace vessaro {

// The title lands inside a double-quoted attribute, so it is escaped first: "Q&A" is written as
// "Q&amp;A".
std::string NewMasterTopicFileText(const std::string& title) {
    const std::string book = EscapeMarkupText(title);
    return "<!DOCTYPE QSHelpSource>\n"
           "<QSHelpSource>\n"
           "  <TopicBook Title=\"" + book + "\">\n"
           "    <TOCLinkGenerator Name=\"Overview\"/>\n"
           "    <TOCLinkGenerator Name=\"UnitLinks\" Title=\"Units\"/>\n"
           "    <TOCLinkGenerator Name=\"ComponentLinks\" Title=\"Components\"/>\n"
           "  </TopicBook>\n"
           "</QSHelpSource>\n";
}

bool AddNewMasterTopicFile(TVessaroProject& project, const std::string& fileName) {
    namespace fs = std::filesystem;
    // Tested before writing, because afterwards the file would exist in either case and the return
    // value would be lost. The write also precedes every change to the project, so a failure
    // leaves its topic files as they were.
    const bool write = !fs::exists(fileName);
    if (write) WriteFileAtomically(fileName, NewMasterTopicFileText(project.GetTitleOrName()));
    const fs::path projectDirectory = fs::absolute(fs::path(project.GetProjectFileName()->GetPath())).parent_path();
    // For the project directory "/home/p", the file "/home/p/docs/main.topics" is named
    // "docs/main.topics".
    std::string name = fs::absolute(fs::path(fileName)).lexically_normal().lexically_relative(projectDirectory)
                           .generic_string();
    // The relative form is empty when the two paths have no common root, such as two drives; the
    // absolute path is stored then.
    if (name.empty()) name = fs::absolute(fs::path(fileName)).generic_string();
    project.GetMasterTopicFile()->SetName(name);
    project.GetTopicFiles()->Clear();
    project.GetTopicFiles()->AddNew()->SetName(name);
    return write;
}

}  // namespace vessaro
