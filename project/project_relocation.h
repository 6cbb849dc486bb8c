#pragma once
// Where a project's stored names count from: a path inside the project's
// folder is stored relative to it. Saving a project into another folder: the relative names of what it reads
// (source and doc folders, topic, category, RTF, component-image and schema
// doc files) are rewritten so that they name the same places from there.
// What a build writes or must find in the project's own folder (the outputs,
// help project files, the images folder) counts from the new folder: the
// files the user made among them are copied there. Templates are named from
// the templates folder and stay as they are.

#include <string>
#include <utility>
#include <vector>

#include "framework/components/file_name_objects.h"

namespace vessaro {

class TVessaroProject;

// The names a rebase changed, each with the text it had.
using ChangedProjectNames = std::vector<std::pair<IntfPtr<IQ4XFileOrDirectoryName>, std::string>>;

// A stored name, counted from oldDirectory, as it is to be stored for
// newDirectory: a place inside newDirectory relative to it (with "/"),
// any other as an absolute path, newDirectory itself as ".". Absolute names
// and empty file names stay; an empty directory name stands for oldDirectory
// itself.
std::string RebasedProjectName(const std::string& name, bool directory, const std::string& oldDirectory,
                               const std::string& newDirectory);

// How a project in projectDirectory stores the path of a file or folder:
// relative (with "/") when it lies inside, else as given; "." for the
// folder itself, which reads back as that folder and counts as set.
std::string ProjectRelativeName(const std::string& path, const std::string& projectDirectory);

// Rewrites the project's names from oldDirectory to newDirectory (absolute
// folders); answers what changed, for RestoreProjectNames.
ChangedProjectNames RebaseProjectNames(TVessaroProject& project, const std::string& oldDirectory,
                                       const std::string& newDirectory);
// Gives back the names a rebase changed.
void RestoreProjectNames(const ChangedProjectNames& changed);

// The files the project finds by their place in its own folder, not by a
// stored name: the outputs' help project files and the files below the
// images folder, those that exist, as names relative to that folder. Built
// files and the local cache are not.
std::vector<std::string> ProjectFolderFiles(TVessaroProject& project);

// Copies those files from oldDirectory into newDirectory where newDirectory
// has none of the name (never over an existing file); answers a line for
// each file that could not be copied, naming it and the system's reason,
// and for each file left out as reached through a symbolic link leading
// out of oldDirectory.
std::vector<std::string> CopyProjectFolderFiles(const std::vector<std::string>& files, const std::string& oldDirectory,
                                                const std::string& newDirectory);

}  // namespace vessaro
