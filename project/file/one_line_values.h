#pragma once
// The values of a loaded project that the build writes on one line of a
// line-based file (the help project files, contents, map and keyword files):
// a line break in one would add a line of the project author's choosing
// there, so a project holding one is refused when it loads.

namespace vessaro {

class TVessaroProject;

// Raises an Exception naming the value (the project's name or title, an
// output's name or one of its help project properties, a file of the
// project's lists) when one holds a CR or LF.
void RefuseLineBreaksInNames(TVessaroProject& project);

}  // namespace vessaro
