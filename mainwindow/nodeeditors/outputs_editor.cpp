// The outputs overview editor's logic.

#include "mainwindow/nodeeditors/outputs_editor.h"

#include <algorithm>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/components/component_registry.h"
#include "framework/actions/generic_trees.h"
#include "framework/components/q4x_objects.h"
#include "project/output_formats_loader.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {
// Keeps an in-memory table and a default-output list in step with the project's outputs. Load must
// come first, since the project is reached through the context of the node it stores. Adding,
// renaming and removing change the project and then call Refresh, which rebuilds the node and
// refills both table and list. Rows carry an output's ID, not a pointer, so commands look the
// output up in the project again.
const char* const kUnit = "F_InfoNodeEditor_Outputs";
}  // namespace

TOutputsEditorLogic::TOutputsEditorLogic() {
    rows_.AddField("Image", FieldType::Integer);
    rows_.AddField("Name", FieldType::String);
    rows_.AddField("EngineName", FieldType::String);
    rows_.AddField("InternalID", FieldType::Integer);
}

// "Image" values count from 1: value 1 reads slot 0, and with three outputs both 0 and 4 give -1.
// A slot can hold -1 itself, when the engine has no picture.
int TOutputsEditorLogic::ImageOfValue(std::int64_t value) const {
    if (value < 1 || value > static_cast<std::int64_t>(imageOfValue_.size())) return -1;
    return imageOfValue_[static_cast<std::size_t>(value - 1)];
}

TVessaroProject& TOutputsEditorLogic::Project() {
    QS_ASSERT(node_, kUnit);
    auto* project = dynamic_cast<TVessaroProject*>(node_->GetContext().get());
    QS_ASSERT(project, kUnit);
    return *project;
}

void TOutputsEditorLogic::Load(IntfPtr<IqsWriteableInfoNode> node) {
    rows_.Open();
    QS_ASSERT(node, kUnit);
    node_ = std::move(node);
    // Called for its assertions alone: a node whose context is not a project stops here, before
    // the table is refilled.
    Project();
    FillGrid();
}

// Tries the engine's name first, then the picture name its registered component gives. Without a
// lookup function, a registry or a matching component the result is -1.
int TOutputsEditorLogic::EngineImageIndex(IQ4ROutput* output) {
    QS_ASSERT(output, kUnit);
    QS_ASSERT(output->GetEngineInfo(), kUnit);
    if (!images_) return -1;
    const int byName = images_(output->GetEngineName());
    if (byName >= 0) return byName;
    // The shipped pictures are named by their category ("Explorer/HTMLHelp"):
    // the engine component names its own, as the engine chooser shows it.
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    const IntfPtr<IQ4XComponent> engine =
        registry ? registry->FindComponent(kOutputEnginesCategory, output->GetEngineName()) : nullptr;
    return engine ? images_(engine->GetImage()) : -1;
}

void TOutputsEditorLogic::FillGrid() {
    QS_ASSERT(node_ && node_->GetClass(), kUnit);
    QS_ASSERT(node_->GetClass()->GetChildClasses(), kUnit);
    QS_ASSERT(TheApplication(), kUnit);
    // Fetched anew at each fill, unless SetEngineImages has installed a lookup; that one is kept
    // even when it is empty.
    if (!imagesSet_) images_ = ApplicationSmallImages();
    imageOfValue_.clear();
    const IntfPtr<IQ4ROutputs> outputs = Project().GetOutputs();
    {
        // The inner block ends this object's life before the default list is filled and OnFilled
        // runs.
        const TGridRefill refill(rows_);
        EmptyDataSet(&rows_);
        for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
            const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
            const std::int64_t value = i + 1;
            // Pushed before the row is inserted, so output 0 pairs value 1 with slot 0 even if its
            // row is cancelled below, and later values still match their slots. Sorting by name
            // moves the rows, but each keeps its value and so its picture.
            imageOfValue_.push_back(EngineImageIndex(output.get()));
            rows_.Insert();
            try {
                rows_.SetValue("Image", value);
                rows_.SetValue("Name", output->GetName());
                rows_.SetValue("EngineName", output->GetEngineName());
                rows_.SetValue("InternalID", static_cast<std::int64_t>(output->GetID()));
                rows_.Post();
            } catch (...) {
                // An output whose values cannot be stored loses only its row; the loop goes on
                // with the next one.
                rows_.Cancel();
            }
        }
        rows_.SortBy({"Name"});
        rows_.First();
    }
    FillDefaultOutputCombo();
    if (OnFilled) OnFilled();
}

// Item 0 is the "(None)" entry, so output i sits at index i + 1, in the project's order and not in
// the table's order by name.
void TOutputsEditorLogic::FillDefaultOutputCombo() {
    TVessaroProject& project = Project();
    defaultItems_.clear();
    defaultItems_.push_back({kNoDefaultOutput, 0});
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        defaultItems_.push_back({output->GetName(), output->GetID()});
    }
    defaultIndex_ = 0;
    // With no default stored, the list stays on "(None)" and the project is not written to.
    if (project.GetDefaultOutputID() == 0) return;
    const IntfPtr<IQ4ROutput> chosen = project.GetDefaultOutput();
    if (chosen) {
        // Compares IDs, not names, so outputs that share a name stay distinct. Starting at 1 skips
        // the "(None)" entry.
        for (std::size_t i = 1; i < defaultItems_.size(); ++i)
            if (defaultItems_[i].outputID == chosen->GetID()) defaultIndex_ = static_cast<int>(i);
    }
    // A default that is no longer among the outputs is cleared.
    if (defaultIndex_ == 0) project.SetDefaultOutput(nullptr);
}

void TOutputsEditorLogic::DefaultOutputChosen(int index) {
    TVessaroProject& project = Project();
    if (index <= 0 || index >= static_cast<int>(defaultItems_.size())) {
        // Each index that gets here ends as 0: with three items, -1 is raised to 0 and 3 is
        // replaced by 0.
        defaultIndex_ = index < static_cast<int>(defaultItems_.size()) ? std::max(index, 0) : 0;
        project.SetDefaultOutput(nullptr);
        return;
    }
    defaultIndex_ = index;
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    project.SetDefaultOutput(outputs ? outputs->FindByID(defaultItems_[static_cast<std::size_t>(index)].outputID).get()
                                     : nullptr);
}

IntfPtr<IQ4ROutput> TOutputsEditorLogic::SelectedOutput() {
    // The record count is checked before the current row is read. The node test also makes this
    // return nil before Load, so action updates can call it at that stage.
    if (!rows_.Active() || rows_.RecordCount() == 0 || !node_) return nullptr;
    const FieldValue& id = rows_.Value("InternalID");
    const IntfPtr<IQ4ROutputs> outputs = Project().GetOutputs();
    if (!outputs || !std::holds_alternative<std::int64_t>(id)) return nullptr;
    return outputs->FindByID(static_cast<std::int32_t>(std::get<std::int64_t>(id)));
}

void TOutputsEditorLogic::Refresh() {
    node_->Rebuild();
    FillGrid();
}

void TOutputsEditorLogic::AddOutput() {
    const IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const IntfPtr<IQ4XComponent> engine = SelectOutputEngine(*registry);
    if (!engine) return;
    TVessaroProject& project = Project();
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    QS_ASSERT(outputs, kUnit);
    // Read before AddNew, so that undo can restore the flag: a project that was unmodified is
    // unmodified again after a cancelled wizard.
    const bool wasModified = project.GetModified();
    const IntfPtr<IQ4ROutput> output = outputs->AddNew("", engine.get());
    // The output and its settings hold each other: a removed one is
    // released deeply.
    const auto undo = [&] {
        outputs->Remove(output.get());
        output->DeepRelease();
        project.SetModified(wasModified);
    };
    bool finished = false;
    try {
        // The output is already in the project while the wizard runs, which is why both cancelling
        // and failing have to take it out again.
        finished = RunNewOutputWizard(*registry, &project, output.get(), true);
    } catch (...) {
        undo();
        throw;
    }
    // After a cancel the refresh below still runs; after an exception the rethrow above skips it.
    if (!finished) undo();
    // A project's first output is what its builds make until the author
    // chooses another.
    if (finished && outputs->GetCount() == 1 && !project.GetDefaultOutput()) project.SetDefaultOutput(output.get());
    Refresh();
}

void TOutputsEditorLogic::RenameOutput() {
    const IntfPtr<IQ4ROutput> output = SelectedOutput();
    if (!output) return;
    // A copy, so a cancelled input box leaves the output's own name alone.
    std::string name = output->GetName();
    if (!UIHost().InputBox("Rename Output", "Enter new name", name)) return;
    output->SetName(name);
    Project().SetModified(true);
    Refresh();
}

// If the default output is removed, the refill under Refresh no longer finds it in the list and
// clears the project's default.
void TOutputsEditorLogic::RemoveOutput() {
    const IntfPtr<IQ4ROutput> output = SelectedOutput();
    if (!output) return;
    const IntfPtr<IQ4ROutputs> outputs = Project().GetOutputs();
    outputs->Remove(output.get());
    Refresh();
    // Comes last: the local pointer keeps the removed output alive until the node and the table
    // have been rebuilt without it.
    output->DeepRelease();
}

// Finds the child by the output as its context, so it depends on output nodes being created with
// that context. Without such a child, or a tree to show it in, nothing happens.
void TOutputsEditorLogic::SelectOutputNode() {
    const IntfPtr<IQ4ROutput> output = SelectedOutput();
    if (!output || !node_) return;
    const IntfPtr<IqsWriteableInfoNode> child = node_->FindChildByContext(output.get(), 1);
    const IntfPtr<IqsGenericTreeNode> treeNode = child ? child->GetTreeNode() : nullptr;
    if (treeNode && treeNode->GetTree()) treeNode->GetTree()->SelectNode(treeNode.get());
}

void TOutputsEditorLogic::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    QS_ASSERT(builder, kUnit);
    // Worked out at each update, so Rename and Remove follow the current row. The handlers capture
    // this object by pointer and must not be called after it is gone.
    const ActionUpdateEvent needsOutput = [this](IqsAction*, IqsActionArgs*, bool& disabled) {
        disabled = !SelectedOutput();
    };
    builder->AddHandler(kAddOutputActionID, [this](IqsAction*, IqsActionArgs*) { AddOutput(); }, nullptr);
    builder->AddHandler(kRenameOutputActionID, [this](IqsAction*, IqsActionArgs*) { RenameOutput(); }, needsOutput);
    builder->AddHandler(kRemoveOutputActionID, [this](IqsAction*, IqsActionArgs*) { RemoveOutput(); }, needsOutput);
}

}  // namespace vessaro
