#pragma once
// Whether a path stays inside a folder: a downloaded project may name files
// only within its own folder (or an output folder the user chose), so every
// name taken from a project, topic file or template is checked here before
// it is opened or written, with symbolic links followed.

#include <string>
#include <string_view>

namespace vessaro {

// The path with "." and ".." resolved and every symbolic link of its longest
// existing leading part followed; the parts that do not exist yet are joined
// on as written. A relative path counts from the current directory.
std::string ResolvedPath(std::string_view path);

// True when path, resolved as above, is folder itself or lies below it (the
// folder resolved the same way). A symlink inside the folder that points
// elsewhere therefore does not lie inside.
bool PathLiesInside(std::string_view path, std::string_view folder);

// True when the entry itself is a symbolic link (not followed).
bool IsSymbolicLink(std::string_view path);

}  // namespace vessaro
