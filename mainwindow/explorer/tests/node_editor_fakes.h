#pragma once
// Fakes of the explorer's window side for tests without a display: an
// editor panel, a header, a toolbar builder and an HTML pane that record
// what they are given, editors that log what is done to them, their
// add-in, and a view over trees in memory.

#include <string>
#include <vector>

#include "mainwindow/explorer/generic_tree_node_base.h"
#include "mainwindow/explorer/memory_generic_tree.h"
#include "mainwindow/explorer/project_explorer.h"

namespace vessaro::testing_support {

struct FakeEditorPanel final : NodeEditorPanel {
    void SetPanelVisible(bool visible) override { log.push_back(visible ? "show" : "hide"); }
    void PlaceForm(void* form) override {
        log.push_back("place");
        placed.push_back(form);
    }
    std::vector<std::string> log;
    std::vector<void*> placed;
};

struct FakeEditorHeader final : NodeEditorHeader {
    void SetHeaderCaption(const std::string& text) override { caption = text; }
    void SetHeaderImageIndex(int index) override { imageIndex = index; }
    std::string caption = "(unset)";
    int imageIndex = -2;
};

// Records each bar built (nil for an empty toolbar).
class TFakeToolbarBuilder final : public TInterfacedObject, public virtual IqsActionbarBuilder {
public:
    void Build(IqsActionbar* actionbar) override { built.push_back(actionbar); }
    std::vector<IqsActionbar*> built;
};

struct FakeHtmlPane final : HtmlPane {
    void SetHtml(const std::string& text) override { html = text; }
    std::string html = "(unset)";
};

// Writes "<name> <what> <node text>" into the log; binds the handlers given.
class TFakeNodeEditor final : public TInterfacedObject,
                              public virtual IqsInfoNodeEditor,
                              public virtual IqsInfoNodeEditorActions {
public:
    TFakeNodeEditor(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void* GetForm() override { return this; }
    IntfPtr<IqsWriteableInfoNode> GetCurrentNode() override { return node_; }
    void SetCurrentNode(IntfPtr<IqsWriteableInfoNode> node) override { node_ = std::move(node); }
    void SetController(IqsInfoNodeEditorController* controller) override { controller_ = controller; }
    void LoadFromCurrentNode() override { log_.push_back(name_ + " load " + Text()); }
    void SaveToCurrentNode() override { log_.push_back(name_ + " save " + Text()); }
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override {
        for (const auto& [id, run] : handlers) builder->AddHandler(id, run, {});
    }
    // What a user's edit does.
    void Edit() { controller_->NodeEditorModified(this); }

    std::vector<std::pair<std::string, ActionExecuteEvent>> handlers;

private:
    std::string Text() {
        const IntfPtr<IqsGenericTreeNode> visual = node_ ? node_->GetTreeNode() : nullptr;
        return visual ? visual->GetText() : "-";
    }
    std::string name_;
    std::vector<std::string>& log_;
    IntfPtr<IqsWriteableInfoNode> node_;
    IqsInfoNodeEditorController* controller_ = nullptr;
};

// Makes editors named "<name>1", "<name>2"...; keeps the last one.
class TFakeEditorAddIn final : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    TFakeEditorAddIn(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    IntfPtr<IInterface> CreateEditor() override {
        last = MakeInterface<TFakeNodeEditor>(name_ + std::to_string(++made), log_);
        last->handlers = handlers;
        return IntfPtr<IInterface>(static_cast<IqsInfoNodeEditor*>(last.get()));
    }
    int made = 0;
    IntfPtr<TFakeNodeEditor> last;
    // What the editors made bind.
    std::vector<std::pair<std::string, ActionExecuteEvent>> handlers;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The explorer's view over two trees in memory, with the pages and groups
// it was asked for.
class FakeExplorerView final : public ProjectExplorerView {
public:
    IntfPtr<IqsGenericTree> NewTree(ExplorerTree) override { return MakeInterface<TqsGenericTree_Memory>(); }
    void* TreeControl(ExplorerTree which) override { return which == ExplorerTree::Project ? &project : &global; }
    void AddSimpleActionGroups() override { log.push_back("simple action groups"); }
    void AddMiniToolGroups(IqsGenericTrees*) override { log.push_back("mini tool groups"); }
    void ShowPage(ExplorerPage shown) override { page = shown; }
    ExplorerPage ActivePage() override { return page; }
    void ActivateProjectGroup() override { log.push_back("project group"); }
    void LoadInfoFile(const std::string& fileName) override {
        if (fileName.find("missing") != std::string::npos) throw Exception("Cannot open file " + fileName);
        log.push_back("info " + fileName);
    }
    NodeEditorPanel& EditorPanel() override { return panel; }
    NodeEditorHeader& EditorHeader() override { return header; }
    IntfPtr<IqsActionbarBuilder> ToolbarBuilder() override { return toolbar; }
    HtmlPane& DocumentationPane() override { return documentation; }

    MemoryTreeControl project;
    MemoryTreeControl global;
    ExplorerPage page = ExplorerPage::Info;
    std::vector<std::string> log;
    FakeEditorPanel panel;
    FakeEditorHeader header;
    IntfPtr<TFakeToolbarBuilder> toolbar = MakeInterface<TFakeToolbarBuilder>();
    FakeHtmlPane documentation;
};

}  // namespace vessaro::testing_support
