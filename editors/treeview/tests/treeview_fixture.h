#pragma once
// A headless window, a node creator that builds a regular tree of a given
// fan-out per level, and a provider that names nodes by their path.

#include <map>
#include <string>
#include <vector>

#include "editors/treeview/tree_defaults.h"

namespace vessaro::treeview_test {

class THeadlessWindow : public IqsTreeviewWindow {
public:
    int ClientWidth() override { return Width; }
    int ClientHeight() override { return Height; }
    void InvalidateWindow() override { ++Invalidations; }
    void ApplyScrollbar(int bar, int min, int max, int page, int pos) override {
        Bars[bar] = {min, max, page, pos};
    }
    int ScrollbarTrackPos(int bar) override { return TrackPos[bar]; }
    void FocusWindow() override { ++Focused; }

    struct TBar {
        int Min, Max, Page, Pos;
    };
    int Width = 200;
    int Height = 100;
    int Invalidations = 0;
    int Focused = 0;
    std::map<int, TBar> Bars;
    int TrackPos[2] = {0, 0};
};

// Children per level: FanOut[0] top-level nodes, each with FanOut[1], ...
// A node's data is its path ("2.0.1") kept in Paths.
class TFanOutCreator : public TInterfacedObject, public IqsNodeCreator {
public:
    explicit TFanOutCreator(std::vector<int> fanOut) : FanOut(std::move(fanOut)) {}
    void CreateChildren(TqsVirtualTreeNode* node) override {
        const int level = node->GetLevel() + 1;
        if (level >= static_cast<int>(FanOut.size())) return;
        ++Calls;
        const std::string prefix = node->Data ? *static_cast<std::string*>(node->Data) + "." : "";
        for (int i = 0; i < FanOut[static_cast<std::size_t>(level)]; ++i) {
            Paths.push_back(std::make_unique<std::string>(prefix + std::to_string(i)));
            auto child = std::make_unique<TqsVirtualTreeNode>();
            child->Data = Paths.back().get();
            node->AddChild(std::move(child));
        }
    }
    std::vector<int> FanOut;
    std::vector<std::unique_ptr<std::string>> Paths;
    int Calls = 0;
};

// Rows 16 high; width 100 plus 19 a level; children below the last level
// of the fan-out only.
class TPathInfo : public TqsTreeNodeInfo_Base {
public:
    explicit TPathInfo(int levels) : levels_(levels) {}
    int GetNodeWidth(TqsVirtualTreeNode* node) override { return 100 + 19 * node->GetLevel(); }
    bool HasChildren(TqsVirtualTreeNode* node) override { return node->GetLevel() + 1 < levels_; }
    std::string GetText(TqsVirtualTreeNode* node) override {
        return node->Data ? *static_cast<std::string*>(node->Data) : "";
    }
    int GetImageIndex(TqsVirtualTreeNode* node) override { return node->GetLevel(); }

private:
    int levels_;
};

inline std::string PathOf(const TqsVirtualTreeNode* node) {
    return node && node->Data ? *static_cast<const std::string*>(node->Data) : "<nil>";
}

// A tree view over the fan-out, reloaded, in a headless window.
struct TTreeFixture {
    explicit TTreeFixture(std::vector<int> fanOut) : tree(&window) {
        creator = MakeInterface<TFanOutCreator>(fanOut);
        info = MakeInterface<TPathInfo>(static_cast<int>(fanOut.size()));
        tree.SetNodeCreator(creator);
        tree.SetNodeInfoProvider(info);
        painter = MakeInterface<TqsStandardTreeViewNodePainter>(tree, info);
        tree.SetNodePainter(painter);
        tree.Reload();
    }
    // The node at a path of child indexes.
    TqsVirtualTreeNode* At(std::initializer_list<int> path) {
        TqsVirtualTreeNode* node = tree.GetRoot();
        for (int index : path) node = node->GetChild(index);
        return node;
    }

    THeadlessWindow window;
    TqsVirtualTreeview tree;
    IntfPtr<TFanOutCreator> creator;
    IntfPtr<TPathInfo> info;
    IntfPtr<TqsStandardTreeViewNodePainter> painter;
};

}  // namespace vessaro::treeview_test
