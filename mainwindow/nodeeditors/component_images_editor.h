#pragma once
// The editor of the project's component image files (.dcr): their names
// buffered in a grid and written back when the controller asks to save, a
// preview of a file's images of at most 24 by 24 pixels, and the search for
// the .dcr files that lie beside the project's units.

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/dataset.h"
#include "framework/actions/actions.h"
#include "framework/actions/info_node_trees.h"
#include "output/images/dcr_reader.h"

namespace vessaro {

class TVessaroProject;

inline constexpr const char* kFindDCRFilesAction = "9D563510-A4FE-11D4-98BB-0080ADC83DCD";
inline constexpr const char* kShowDCRImagesAction = "9D563511-A4FE-11D4-98BB-0080ADC83DCD";
// The largest image the preview shows, in pixels each way.
inline constexpr int kDCRPreviewSize = 24;

class ComponentImagesEditor {
public:
    ComponentImagesEditor();

    // Fields "Filename", "ID" and "Included" (left empty).
    TqsDataSet& Rows() { return rows_; }
    bool Modified() const { return modified_; }
    // The images of the last preview, in file order.
    const std::vector<TqsDCRBitmap>& Preview() const { return preview_; }

    // The node's context is the project (both must exist).
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    void MarkNodeAsModified();
    // Posts a pending edit; when modified, the project's list becomes the
    // grid's names.
    void Save();

    // The cell button: only with rows; the file dialog starts at the current
    // row's name. A confirmed name goes into a new row, unless the current
    // row is being edited (or is a new, still empty row).
    void ChooseFile();
    // Reads the current row's file (a relative name counts from the
    // project's directory). A missing file or an empty grid is told; a file
    // the reader refuses raises its error and keeps the last preview.
    void ShowImages();
    // Adds the .dcr files beside the project's units that it lacks, after
    // asking; tells when there are none.
    void FindDCRFilesForUnits();

    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder);

    std::function<void()> NotifyModified;
    // After the rows or the preview changed.
    std::function<void()> OnFilled;
    std::function<void()> OnPreview;

private:
    TVessaroProject& Project();
    void FillGrid();

    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    std::vector<TqsDCRBitmap> preview_;
    bool modified_ = false;
    bool loading_ = false;
};

}  // namespace vessaro
