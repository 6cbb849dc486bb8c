#pragma once
// What the project's node editors take from the node they edit: the project
// (or another object) its context holds, and names stored relative to the
// project's directory where they lie below it.

#include <string>

#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TVessaroProject;

// The node and its context must exist (internal error otherwise); the
// context is taken as the project.
TVessaroProject& ProjectOfNode(IqsWriteableInfoNode* node, const char* unit);

// The path as the project stores it: relative to the project's directory
// when it lies below it, else unchanged. A project without a file keeps
// every path as given.
std::string ProjectRelativeName(TVessaroProject& project, const std::string& path);

// The directory of the project file with a trailing separator; empty while
// the project has no file. Never asks to save.
std::string ProjectDirectoryOf(TVessaroProject& project);

}  // namespace vessaro
