#pragma once
// The master topic file a new project starts with, so that every output of
// it gets contents: one book named after the project holding the library
// overview and the generated links to the units and to the components.

#include <string>

namespace vessaro {

class TVessaroProject;

// The file's text (UTF-8, LF line ends: a new file); the title is escaped.
std::string NewMasterTopicFileText(const std::string& title);

// Writes the text as the file, unless the file exists already (then it is
// kept as it is), and makes it the project's master and only topic file,
// named relative to the project file's directory. Returns true when the
// file was written. Raises EFileError naming the file it cannot write.
bool AddNewMasterTopicFile(TVessaroProject& project, const std::string& fileName);

}  // namespace vessaro
