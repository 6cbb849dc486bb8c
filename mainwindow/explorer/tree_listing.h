#pragma once
// A built tree in memory as text: one item a line, indented two blanks per
// level, with its text, its node class ID in brackets and its image index.

#include <iosfwd>

#include "mainwindow/explorer/memory_generic_tree.h"

namespace vessaro {

void PrintMemoryTree(const MemoryTreeControl& control, std::ostream& out);

}  // namespace vessaro
