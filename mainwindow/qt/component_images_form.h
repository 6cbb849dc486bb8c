#pragma once
// The component-image files editor drawn: the navigator and the cell
// button above a grid of .dcr names, and below a splitter the preview of
// the chosen file's images in a list of large icons.

#include <QImage>

#include "mainwindow/nodeeditors/component_images_editor.h"
#include "mainwindow/qt/node_editor_form.h"

class QListWidget;
class QToolButton;

namespace vessaro {

class TNodeEditorGrid;
class TDataSetNavigator;

class TfrmInfoNodeEditor_DelphiComponentImages final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_DelphiComponentImages();
    ~TfrmInfoNodeEditor_DelphiComponentImages() override;

    void LoadFromCurrentNode() override;
    void SaveToCurrentNode() override;
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override;

    ComponentImagesEditor& Logic() { return logic_; }
    TNodeEditorGrid* Grid() const { return grid_; }
    TDataSetNavigator* Navigator() const { return navigator_; }
    // The file-name cell's button.
    QToolButton* FileButton() const { return fileButton_; }
    QListWidget* Preview() const { return preview_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_DelphiComponentImages"; }

private:
    void ShowPreview();

    ComponentImagesEditor logic_;
    TNodeEditorGrid* grid_;
    TDataSetNavigator* navigator_;
    QToolButton* fileButton_;
    QListWidget* preview_;
};

// The picture of a component image: its pixels, the colour of its
// bottom-left pixel drawn transparent.
QImage ComponentImagePicture(const TqsBitmap& bitmap);

}  // namespace vessaro
