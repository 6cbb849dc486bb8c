#pragma once
// The dependency tree of a build's expanded tasks, as the build-task viewer
// and "vessaro-tool build plan --tree" show it: the tasks no other task
// names as a dependent at the top, under each task its dependents, a task
// once for every path that reaches it, within a bound.

#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro {

class IQ4RBuildProcess_TasksForOutput;

struct TDependencyTreeNode {
    std::string title;  // the task's display name
    std::vector<TDependencyTreeNode> children;
};

// Over the expanded list after its edges are linked. Every task's counter
// starts at the number of tasks + 2 and drops by one each time the task is
// added under another; a task stops adding children at the first child
// whose counter went below zero, and that child is not added. The counters
// are left as the walk leaves them.
std::vector<TDependencyTreeNode> BuildDependencyTree(IQ4RBuildProcess_TasksForOutput& expanded);

// Each node on its own line, indented two spaces a level below indent.
void PrintDependencyTree(const std::vector<TDependencyTreeNode>& nodes, std::ostream& out, int indent = 0);

}  // namespace vessaro
