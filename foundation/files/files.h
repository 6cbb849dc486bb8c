#pragma once
// Reading, writing, listing and copying files and directories. Names may use
// '\' or '/' as separators. Files are written to a temporary file in the same
// directory and renamed over the target, so a crash never leaves half a file.

#include <string>
#include <string_view>

#include "foundation/base/string_list.h"

namespace vessaro {

// Creates or replaces the file with the text's bytes; an empty text writes
// nothing and leaves an existing file as it was. Failures raise EFileError.
void SaveStringToFile(std::string_view text, std::string_view fileName);
// The file's lines, each ended by CR LF (CR LF, lone CR and lone LF end a
// line). A file that cannot be read raises EFileError.
std::string LoadStringFromFile(std::string_view fileName);

// Creates the directory and its missing parents. With ask the user confirms
// first; any answer but Yes stops silently (EAbort). A directory (made or
// already there) that leads outside the thread's write boundary raises
// EFileError (write_boundary.h), and so does such a copy's target.
void L1CreateDirectoryIfNotExists(std::string_view directory, bool ask, std::string_view reason);
void CreateDirectoryForFile(std::string_view fileName, bool ask, std::string_view reason);

// Listings are in byte order of the names; "." and ".." are never listed.
// An empty directory text means the current directory.
int ListSubdirectories(std::string_view directory, bool withPath, TStringList* list);
// '*' and '?' wildcards, ignoring ASCII case; "*.*" matches every name.
bool MatchesFileMask(std::string_view name, std::string_view mask);
// Names without directory of every entry (file or directory) that matches.
int ListFilesByMask(std::string_view directory, std::string_view mask, TStringList* list);
int ListFileNamesByMask(std::string_view directory, std::string_view mask, bool withDirectory, bool withName,
                        bool withExtension, TStringList* list);
// Sorted among themselves, then appended to list; returns the number found.
int ListFileNamesByMaskSorted(std::string_view directory, std::string_view mask, bool withDirectory,
                              bool withName, bool withExtension, TStringList* list);

// Copies the file (keeping its modification time and permissions), creating
// the target's directory first. Returns true; a failure raises Exception.
bool CopyFileEx(std::string_view source, std::string_view target, bool failIfExists);
bool CopyFileOverwrite(std::string_view source, std::string_view target);
// Copies every file (not subdirectory) of sourceDirectory matching mask.
bool CopyFilesByMask(std::string_view sourceDirectory, std::string_view mask, std::string_view targetDirectory);

// errno as 8 upper-case hexadecimal digits.
std::string LastErrorHex();

}  // namespace vessaro
