#pragma once
// The explorer frame over a copy of the sample project with the project
// set-up editors installed, a scripted host that also records the value
// each dialog was opened with, and helpers to select a node by class and
// to run an editor's action by its id.

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/host/scripted_host.h"
#include "mainwindow/nodeeditors/project_setup_editor_addins.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/tests/explorer_sample_fixture.h"

namespace vessaro::testing_support {

// The scripted host, recording what each dialog showed first.
class TRecordingHost final : public UserInterfaceHost {
public:
    ScriptedUserInterfaceHost script;
    std::vector<std::string> shown;
    bool busySeen = false;

    DialogResult MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) override {
        return script.MessageBox(kind, text, buttons);
    }
    void SetBusyCursor(bool busy) override { busySeen = busySeen || busy; }
    void SetClipboardText(const std::string&) override {}
    void ProcessMessages() override {}
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }
    bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) override {
        shown.push_back(value);
        return script.InputBox(caption, prompt, value);
    }
    bool OpenFileDialog(const FileDialogRequest& request, std::string& fileName) override {
        shown.push_back(fileName);
        return script.OpenFileDialog(request, fileName);
    }
    bool SaveFileDialog(const FileDialogRequest& request, std::string& fileName) override {
        shown.push_back(fileName);
        return script.SaveFileDialog(request, fileName);
    }
    // Scripted by the message, as the folder dialogs have no caption.
    bool FolderDialog(const std::string&, const std::string& message, std::string& folder) override {
        shown.push_back(folder);
        return script.FolderDialog(message, message, folder);
    }
};

// Records the handlers an editor binds.
class TRecordingMappingBuilder final : public TInterfacedObject, public virtual IqsActionHandlerMapping_Builder {
public:
    void AddHandler(const std::string& id, ActionExecuteEvent onExecute, ActionUpdateEvent onUpdate) override {
        handlers[id] = {std::move(onExecute), std::move(onUpdate)};
    }
    int GetCount() override { return static_cast<int>(handlers.size()); }
    void Clear() override { handlers.clear(); }
    void Run(const std::string& id) {
        ASSERT_TRUE(handlers.count(id)) << id;
        handlers[id].first(nullptr, nullptr);
    }
    // True when the action is enabled.
    bool Enabled(const std::string& id) {
        bool disabled = false;
        if (handlers.at(id).second) handlers.at(id).second(nullptr, nullptr, disabled);
        return !disabled;
    }
    std::map<std::string, std::pair<ActionExecuteEvent, ActionUpdateEvent>> handlers;
};

class ProjectSetupFixture : public ExplorerSampleFixture {
protected:
    void SetUp() override {
        ExplorerSampleFixture::SetUp();
        InstallMainWindowWindows();
        RegisterProjectSetupEditorAddIns(*TheInfoNodeSystem());
        SetUIHost(&host);
        sample = project->GetProjectFileName()->GetPath();
        sample = sample.substr(0, sample.rfind('/') + 1);
        frame = std::make_unique<TExplorerFrame>();
        frame->Logic().Initialize(IntfPtr<IInterface>(project.get()));
        frame->resize(900, 600);
        frame->show();
        LetEventsRun();
    }
    void TearDown() override {
        frame.reset();
        SetUIHost(nullptr);
        EXPECT_EQ(host.script.Problems(), std::vector<std::string>{});
        ExplorerSampleFixture::TearDown();
    }
    static void LetEventsRun() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    QTreeWidgetItem* ItemOf(const std::string& classID) {
        const IntfPtr<IqsGenericTreeNode> node = NodeOf(frame->Logic().ProjectTree(), classID);
        return node ? static_cast<QTreeWidgetItem*>(node->GetControlNode()) : nullptr;
    }
    // Clicks the node in the project tree.
    void Click(QTreeWidgetItem* item) {
        QTreeWidget* tree = frame->ProjectTreeWidget();
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        LetEventsRun();
    }
    // Clicks the first node of the class and answers its editor form.
    template <class Form>
    Form* Select(const std::string& classID) {
        QTreeWidgetItem* item = ItemOf(classID);
        if (!item) return nullptr;
        Click(item);
        return FormIn<Form>(*frame->EditorPanelWidget());
    }
    // The form of that class in the panel (the forms have no meta-object
    // of their own, so they are found by their C++ type).
    template <class Form>
    static Form* FormIn(QWidget& panel) {
        for (QWidget* child : panel.findChildren<QWidget*>())
            if (auto* form = dynamic_cast<Form*>(child)) return form;
        return nullptr;
    }
    template <class Form>
    void BindActions(Form& form) {
        builder = MakeInterface<TRecordingMappingBuilder>();
        form.RegisterActionHandlers(builder.get());
    }

    TRecordingHost host;
    std::unique_ptr<TExplorerFrame> frame;
    IntfPtr<TRecordingMappingBuilder> builder;
    // The sample copy's directory, with its trailing separator.
    std::string sample;
};

}  // namespace vessaro::testing_support
