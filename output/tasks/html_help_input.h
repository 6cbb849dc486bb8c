#pragma once
// The input of the HTML Help compiler, written into a directory of its own
// for every compile: a copy of the author's help project that the compiler
// can read, the topics of split pages as pages of their own, the index and
// the map, and links to everything else of the project's directory. The
// author's directory gets no file of the compile, and pages of an earlier
// compile can never reach the help file: what this compile does not put
// into the directory is removed from it.

#include <string>
#include <vector>

namespace vessaro {

struct TCompilerInput {
    // The copy of the help project inside the input directory.
    std::string Project;
    // Where the compiler writes the help file, inside the input directory.
    std::string HelpFile;
    // What the project's copy names for the compiler to read: itself, its
    // files, index and contents files, default topic, map header and
    // aliases; relative to the input directory, or in full.
    std::vector<std::string> Named;
};

// Fills directory from project; a file that holds its bytes already (an
// earlier compile's) stays as it is, a link to the same entry too, and every
// other entry goes. The copy:
// - names the help file "<name>.chm" beside it and sets a "Language"
//   unless one is set;
// - lists its [FILES] relative to the project's directory, each once; a
//   page split at "New HTML file" objects is held as its first part (its
//   head and redirect to the first topic) and each topic as a page of its
//   own with the page's head and body colours; a topic file name that an
//   earlier page took already is left out with a warning;
// - unless the project names an index file, gets "<name>.hhk" made of the
//   pages' "Keyword" objects;
// - for its [MAP], gets one header of the defines whose name has a page,
//   each given an [ALIAS] (the user is warned once with the number left out).
// Every other entry of the project's directory (but hidden ones) is linked
// into the input directory under its own name, so the pages' pictures and
// styles are found as before. A page, index, contents file or map header the
// project names outside folder (the project's folder) raises an Exception
// naming it, before the compiler runs.
TCompilerInput WriteCompilerInput(const std::string& project, const std::string& directory, const std::string& folder);

}  // namespace vessaro
