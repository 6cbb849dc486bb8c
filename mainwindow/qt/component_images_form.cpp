// The component-image files editor drawn.

#include "mainwindow/qt/component_images_form.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "mainwindow/qt/node_editor_grid.h"

namespace vessaro {

// Draws the editor of component-image file names and turns the images of a chosen file into icons.
// The form lays out the widgets, while logic_ holds the rows and does the loading, saving and file
// choice; the two are joined by callbacks set in the constructor. User actions first take the
// grid's current row and then call logic_, which answers through OnFilled and OnPreview.
// ComponentImagePicture converts one bitmap for the preview list.
QImage ComponentImagePicture(const TqsBitmap& bitmap) {
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_ARGB32);
    // An empty bitmap has no bottom-left pixel to read, so it must leave before the transparent
    // colour is looked up.
    if (bitmap.Width <= 0 || bitmap.Height <= 0) return image;
    const bool paletted = !bitmap.Palette.empty();
    const auto colour = [&](int x, int y) -> std::uint32_t {
        const std::uint32_t value = bitmap.At(x, y);
        // A palette index past the end counts as black instead of reading outside the palette. The
        // mask drops the high byte, so colours compare by red, green and blue alone.
        if (paletted) return value < bitmap.Palette.size() ? bitmap.Palette[value] & 0xFFFFFF : 0;
        return value & 0xFFFFFF;
    };
    const std::uint32_t transparent = colour(0, bitmap.Height - 1);
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x) {
            const std::uint32_t c = colour(x, y);
            // Compared by colour and not by palette index: two entries of the same colour both
            // become transparent. The others get full alpha, so 0x0000FF is stored as 0xFF0000FF.
            image.setPixel(x, y, c == transparent ? 0u : (0xFF000000u | c));
        }
    return image;
}

TfrmInfoNodeEditor_DelphiComponentImages::TfrmInfoNodeEditor_DelphiComponentImages() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_DelphiComponentImages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    grid_ = new TNodeEditorGrid(
        logic_.Rows(), {{"Filename", "Component Image Files (.dcr)", GridColumnKind::Text, false}}, splitter);
    grid_->setObjectName(QStringLiteral("grdComponentImages"));
    navigator_ = new TDataSetNavigator(*grid_, 0, top);
    fileButton_ = new QToolButton(top);
    fileButton_->setObjectName(QStringLiteral("gridColDCRFilenameButton"));
    fileButton_->setText(QStringLiteral("\u2026"));
    fileButton_->setToolTip(QStringLiteral("Choose the current row's .dcr file"));
    fileButton_->setAutoRaise(true);
    topLayout->addWidget(navigator_);
    topLayout->addWidget(fileButton_);
    topLayout->addStretch(1);
    preview_ = new QListWidget(splitter);
    preview_->setObjectName(QStringLiteral("lvImages"));
    preview_->setViewMode(QListView::IconMode);
    preview_->setIconSize(QSize(kDCRPreviewSize, kDCRPreviewSize));
    // A cell is 98 pixels wider and 32 higher than the icon, which leaves room for the name under
    // it.
    preview_->setGridSize(QSize(kDCRPreviewSize + 8 + 90, kDCRPreviewSize + 8 + 24));
    preview_->setResizeMode(QListView::Adjust);
    splitter->addWidget(grid_);
    splitter->addWidget(preview_);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(top);
    layout->addWidget(splitter, 1);

    grid_->editChanged = [this] { logic_.MarkNodeAsModified(); };
    grid_->doubleClicked = [this] {
        // The current row is taken before the images are shown, so that logic_ works on the row
        // that was double-clicked.
        grid_->TakeCurrentRow();
        logic_.ShowImages();
    };
    logic_.NotifyModified = [this] { NotifyModified(); };
    logic_.OnFilled = [this] { grid_->Reload(); };
    logic_.OnPreview = [this] { ShowPreview(); };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Guarded([&] { grid_->TakeCurrentRow(); }); });
    connect(fileButton_, &QToolButton::clicked, this, [this] {
        Guarded([&] {
            grid_->TakeCurrentRow();
            logic_.ChooseFile();
        });
    });
}

void TfrmInfoNodeEditor_DelphiComponentImages::ShowPreview() {
    preview_->clear();
    for (const TqsDCRBitmap& bitmap : logic_.Preview()) {
        // Passing the list as parent adds the item to it and makes the list its owner; clear()
        // above deletes the items of the preview before.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(ComponentImagePicture(bitmap.Bitmap))),
                                         QString::fromStdString(bitmap.Name), preview_);
        item->setSizeHint(preview_->gridSize());
    }
}

// Runs while logic_ still exists. QWidget's own destructor would delete the children only after
// the members are gone, yet the grid's callbacks use logic_.
TfrmInfoNodeEditor_DelphiComponentImages::~TfrmInfoNodeEditor_DelphiComponentImages() { DeleteChildWidgets(*this); }

void TfrmInfoNodeEditor_DelphiComponentImages::LoadFromCurrentNode() {
    // The open cell belongs to the node before, so it is closed without posting. The grid's reload
    // is wired to logic_.OnFilled.
    grid_->CancelEditor();
    logic_.Load(GetCurrentNode());
}

void TfrmInfoNodeEditor_DelphiComponentImages::SaveToCurrentNode() {
    // An open cell has to be posted before the save, or its text would be missing from it.
    grid_->PostEditor();
    logic_.Save();
}

void TfrmInfoNodeEditor_DelphiComponentImages::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    logic_.RegisterActionHandlers(builder);
}

}  // namespace vessaro
