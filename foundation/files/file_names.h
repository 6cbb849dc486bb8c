#pragma once
// File names and paths. Stored names written on Windows use '\', so both '\'
// and '/' are read as separators everywhere; routines that add a separator
// write '/'. There are no drive letters: "C:" is an ordinary name.

#include <string>
#include <string_view>

namespace vessaro {

bool IsPathSeparator(char c);
// The name with every '\' turned into '/', as the file system needs it.
std::string NativePath(std::string_view fileName);

// The directory part with its trailing separator; empty when there is none.
std::string ExtractFilePath(std::string_view fileName);
// The directory part without its trailing separator, except for the root.
std::string ExtractFileDir(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
// The extension with its dot; empty when the name has none.
std::string ExtractFileExt(std::string_view fileName);
// The name with its extension replaced by extension (which includes the dot).
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
// An existing entry that is not a directory.
bool FileExists(std::string_view fileName);

std::string ExtractFileNameOnly(std::string_view fileName);
std::string ExtractFileExtWithoutDot(std::string_view fileName);
std::string ExtractFileExtOnly(std::string_view fileName);
std::string ExtractLastDirName(std::string_view path);
// Always true.
bool SplitFileName(std::string_view fileName, std::string& directory, std::string& name, std::string& extension);

std::string AddTrailingBackslash(std::string_view path);
std::string RemoveTrailingBackslash(std::string_view path);
std::string IncludeBackslashAndJoin(std::string_view directory, std::string_view name);
// Empty name: the directory; empty directory: the name unchanged; otherwise
// one leading separator of the name is dropped and both joined by one '/'.
std::string JoinPath(std::string_view directory, std::string_view name);
// For display: [first/]...[/last directory]/file. A path without separators
// is returned as it is.
std::string AbbreviatePath(std::string_view path, bool keepFirst, bool keepLastDirectory);
bool IsDirectory(std::string_view path);

// The absolute, normalised form of fileName as seen from directory (a
// relative directory counts from the current directory, which is never
// changed). The result uses '/'.
std::string ExpandFileNameRelativeTo(std::string_view directory, std::string_view fileName);
// An absolute path with nothing to normalise: no empty, "." or ".." part and
// no slash at the end.
bool IsNormalAbsolute(std::string_view path);

}  // namespace vessaro
