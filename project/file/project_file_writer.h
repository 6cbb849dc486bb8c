#pragma once
// The text of a project file: the document type line, then the root with its
// parts in a fixed order, three blanks of indent a level, the project's line
// end (GetProjectFileLineBreak) between lines and none at the end; leaves (properties, defines, files) on one line;
// attributes whose value is empty left out.

#include <string>

namespace vessaro {

class TVessaroProject;

std::string WriteProjectFileText(TVessaroProject& project);

}  // namespace vessaro
