// bench-treeview: a virtual tree view over 200,000 nodes (20 top-level
// nodes, 99 children each, 100 grandchildren each) in a window of 800 by
// 600; prints the time to expand every node, to page down to the end, and
// for 10,000 NodeNear look-ups at random offsets. Not a test: timings
// depend on the machine.

#include <chrono>
#include <cstdio>
#include <random>

#include "editors/treeview/tree_defaults.h"

using namespace vessaro;

namespace {

// Drives a tree view without a real window: BenchWindow reports a fixed client size and ignores
// painting, scrollbar and focus requests, while FanOutCreator supplies the children the tree asks
// for and counts them. The main function loads the tree, expands it, pages through it and then
// probes it, each stage relying on the state the one before left. The exit code is 1 when a probe
// finds no node.
class BenchWindow : public IqsTreeviewWindow {
public:
    int ClientWidth() override { return 800; }
    int ClientHeight() override { return 600; }
    void InvalidateWindow() override {}
    void ApplyScrollbar(int, int, int, int, int) override {}
    int ScrollbarTrackPos(int) override { return 0; }
    void FocusWindow() override {}
};

class FanOutCreator : public TInterfacedObject, public IqsNodeCreator {
public:
    void CreateChildren(TqsVirtualTreeNode* node) override {
        static const int fanOut[] = {20, 99, 100};
        // This is the level of the children, not of the node itself. A node at level -1 gets 20
        // children, level 0 gets 99 and level 1 gets 100, so 20 + 1,980 + 198,000 = 200,000 nodes.
        const int level = node->GetLevel() + 1;
        // Nodes at level 2 stay leaves; without this return the index would run past the end of
        // fanOut.
        if (level > 2) return;
        for (int i = 0; i < fanOut[level]; ++i) {
            node->AddChild(std::make_unique<TqsVirtualTreeNode>());
            ++Count;
        }
    }
    long Count = 0;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    BenchWindow window;
    TqsVirtualTreeview tree(&window);
    const IntfPtr<FanOutCreator> creator = MakeInterface<FanOutCreator>();
    // The creator must be set before Reload, and the reference kept here lets Count be read
    // afterwards.
    tree.SetNodeCreator(creator);
    tree.Reload();

    auto start = std::chrono::steady_clock::now();
    TqsVirtualTreeNode* root = tree.GetRoot();
    for (int i = 0; i < root->GetChildCount(); ++i) root->GetChild(i)->Expand(true);
    const double expandMs = MillisecondsSince(start);
    std::printf("nodes: %ld, tree height: %d pixels\n", creator->Count, root->GetHeight());
    std::printf("expand every node: %.1f ms\n", expandMs);

    start = std::chrono::steady_clock::now();
    int pages = 0;
    // Paging stops once a page down leaves the scroll position unchanged. Starting from -1 forces
    // a first pass even at position 0, so pages is at least 1 when it is divided by. Positions 0,
    // 500, 900, 900 count as 3 pages, the last of which moved nothing.
    for (int previous = -1; previous != tree.GetScrollTop(); ++pages) {
        previous = tree.GetScrollTop();
        tree.ScrollVertically(kScrollPageDown);
    }
    const double pageMs = MillisecondsSince(start);
    std::printf("page down to the end: %d pages in %.1f ms (%.1f us a page)\n", pages, pageMs,
                1000.0 * pageMs / pages);

    // A fixed seed repeats the same generator sequence on each run, which keeps runs comparable.
    std::mt19937 random(20261215);
    // Both bounds are inclusive, so the last pixel is height - 1.
    std::uniform_int_distribution<int> offsets(0, root->GetHeight() - 1);
    long found = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i) {
        int rowTop = 0;
        if (tree.NodeNear(offsets(random), rowTop)) ++found;
    }
    const double nearMs = MillisecondsSince(start);
    // Milliseconds over 10,000 calls become microseconds a call by dividing by 10: 25 ms is 2.50
    // us each.
    std::printf("10,000 NodeNear at random offsets: %.1f ms (%.2f us each, %ld found)\n", nearMs, nearMs / 10.0,
                found);
    return found == 10000 ? 0 : 1;
}
