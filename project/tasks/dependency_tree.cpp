// Building and printing the dependency tree of expanded tasks.

#include "project/tasks/dependency_tree.h"

#include <map>
#include <ostream>

#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

// Turns the dependent edges of expanded tasks into a tree of titles and prints it.
// BuildDependencyTree finds the roots, and the recursion here goes down from each. All the walks
// lower the same task counters, which ends the recursion even on a cycle.
void AddDependentsOf(IQ4RBuildProcess_TaskForOutput& task, TDependencyTreeNode& node) {
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents = task.GetDependents();
    for (int i = 0; dependents && i < dependents->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> child = dependents->GetItem(i);
        child->SetCounter(child->GetCounter() - 1);
        if (child->GetCounter() < 0) return;
        node.children.push_back({child->GetDisplayName(), {}});
        // The reference to the new child is used only until the recursion returns, since the next
        // push_back may move the children.
        AddDependentsOf(*child, node.children.back());
    }
}

}  // namespace

std::vector<TDependencyTreeNode> BuildDependencyTree(IQ4RBuildProcess_TasksForOutput& expanded) {
    const int count = expanded.GetCount();
    std::map<IQ4RBuildProcess_TaskForOutput*, int> named;
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents = expanded.GetItem(i)->GetDependents();
        for (int j = 0; dependents && j < dependents->GetCount(); ++j) ++named[dependents->GetItem(j).get()];
    }
    // With 3 tasks each counter starts at 5: a task can be added five times in the whole tree, and
    // the sixth attempt brings it to -1 and stops that parent.
    for (int i = 0; i < count; ++i) expanded.GetItem(i)->SetCounter(count + 2);
    std::vector<TDependencyTreeNode> roots;
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = expanded.GetItem(i);
        // Only the key's presence matters, not its count. A cycle that no root leads into does not
        // appear in the tree.
        if (named.count(task.get())) continue;
        roots.push_back({task->GetDisplayName(), {}});
        AddDependentsOf(*task, roots.back());
    }
    return roots;
}

void PrintDependencyTree(const std::vector<TDependencyTreeNode>& nodes, std::ostream& out, int indent) {
    for (const TDependencyTreeNode& node : nodes) {
        out << std::string(static_cast<size_t>(indent) * 2, ' ') << node.title << '\n';
        PrintDependencyTree(node.children, out, indent + 1);
    }
}

}  // namespace vessaro
