#pragma once
// The outputs overview editor's logic without a window: the project's
// outputs as rows of an in-memory table (each with its engine's picture),
// the default-output list with each output's id, adding an output through
// the engine chooser and the engine's wizard (undone when the wizard is
// cancelled or fails), renaming, removing, and going to an output's node.
// The window (mainwindow/qt/outputs_editor_form.h) draws it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/dataset.h"
#include "mainwindow/base/output_wizards.h"
#include "mainwindow/explorer/node_editor_protocol.h"

namespace vessaro {

class IQ4ROutput;
class TVessaroProject;

inline constexpr const char* kOutputsEditorName = "outputs";
inline constexpr const char* kOutputsEditorDescription = "Overview of all outputs in the project";
inline constexpr const char* kNoDefaultOutput = "(None)";
inline constexpr const char* kAddOutputActionID = "{9528B8C1-C153-11D4-990A-0080ADC83DCD}";
inline constexpr const char* kRenameOutputActionID = "{9528B8C2-C153-11D4-990A-0080ADC83DCD}";
inline constexpr const char* kRemoveOutputActionID = "{9528B8C3-C153-11D4-990A-0080ADC83DCD}";

// One item of the default-output list; id 0 for "(None)".
struct DefaultOutputItem {
    std::string text;
    std::int32_t outputID = 0;
};

class TOutputsEditorLogic {
public:
    TOutputsEditorLogic();

    // Fields "Image", "Name", "EngineName", "InternalID"; sorted by name.
    TqsDataSet& Rows() { return rows_; }
    // The picture of an "Image" value in the application's 16 x 16 list;
    // -1 for none.
    int ImageOfValue(std::int64_t value) const;
    // Where engine pictures are looked up; the application's 16 x 16 list
    // unless set.
    void SetEngineImages(TImageIndexOf images) {
        images_ = std::move(images);
        imagesSet_ = true;
    }

    const std::vector<DefaultOutputItem>& DefaultItems() const { return defaultItems_; }
    int DefaultIndex() const { return defaultIndex_; }

    // The node and its project (its context) must exist; fills the rows.
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    void FillGrid();
    // The user chose an item of the default list (-1 for none).
    void DefaultOutputChosen(int index);
    // The output of the current row; nil for an empty table.
    IntfPtr<IQ4ROutput> SelectedOutput();

    void AddOutput();
    void RenameOutput();
    void RemoveOutput();
    // Selects the node of the selected output in the project tree.
    void SelectOutputNode();
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder);

    // Run after every fill, for the window to redraw.
    std::function<void()> OnFilled;

private:
    TVessaroProject& Project();
    int EngineImageIndex(IQ4ROutput* output);
    void FillDefaultOutputCombo();
    void Refresh();

    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    TImageIndexOf images_;
    bool imagesSet_ = false;
    std::vector<int> imageOfValue_;
    std::vector<DefaultOutputItem> defaultItems_;
    int defaultIndex_ = -1;
};

}  // namespace vessaro
