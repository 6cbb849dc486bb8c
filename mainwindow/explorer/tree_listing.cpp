// Printing a tree held in memory.

#include "mainwindow/explorer/tree_listing.h"

#include <ostream>

namespace vessaro {

namespace {
// Walks depth first: an item's line comes before those of its children, and siblings keep their
// stored order.
void PrintItems(const std::vector<std::unique_ptr<MemoryTreeItem>>& items, int depth, std::ostream& out) {
    for (const std::unique_ptr<MemoryTreeItem>& item : items) {
        // An item without an info node, or whose info node has no class, prints empty brackets
        // instead of failing.
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = item->node ? item->node->GetNodeClass() : nullptr;
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << item->text << " ["
            << (nodeClass ? nodeClass->GetID() : std::string()) << "] " << item->imageIndex << '\n';
        PrintItems(item->children, depth + 1, out);
    }
}
}  // namespace

void PrintMemoryTree(const MemoryTreeControl& control, std::ostream& out) { PrintItems(control.items, 0, out); }

}  // namespace vessaro
