#pragma once
// The framework's debug viewers: the components viewer (the registry as a
// tree, with "Active" switches), the action browser (every action of the
// action system) and the image-list viewer (the named image lists, their
// categories and images); and the image-list browser add-in's window. Their logic is in framework/application; these
// windows draw it.

#include <QDialog>
#include <QWidget>

#include "framework/application/debug_viewers.h"
#include "framework/application/image_list_viewer.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vessaro {

class TComponentsViewerDialog final : public QDialog {
public:
    explicit TComponentsViewerDialog(IQ4XApplication& registry, QWidget* parent = nullptr);
    QTreeWidget* Tree() const { return tree_; }
    void Fill();

    enum Column { colName = 0, colActive = 1, colSummary = 2, colDesc = 3 };

private:
    void ActiveToggled(QTreeWidgetItem* item);

    IQ4XApplication& registry_;
    QTreeWidget* tree_;
};

class TActionBrowserWindow final : public QWidget {
public:
    explicit TActionBrowserWindow(QWidget* parent = nullptr);
    QTreeWidget* Grid() const { return grid_; }
    void Fill(IqsQ4XApplication& application);

    enum Column { colRecId = 0, colImage, colID, colShortCaption, colLongCaption, colHint, colName, colHasHandler };

private:
    QTreeWidget* grid_;
};

class TImageListViewerWindow final : public QWidget {
public:
    explicit TImageListViewerWindow(QWidget* parent = nullptr);
    QTreeWidget* Tree() const { return tree_; }
    QListWidget* Images() const { return images_; }
    void Fill(IqsQ4XImageLists& system);

private:
    void ShowNode(QTreeWidgetItem* item);

    QTreeWidget* tree_;
    QListWidget* images_;
    std::vector<ImageListViewerNode> nodes_;
};

// The image-list browser: the application's numbered image lists, the
// chosen one's number, description and images.
class TImageListBrowserWindow final : public QWidget {
public:
    explicit TImageListBrowserWindow(IqsQ4XApplication& application, QWidget* parent = nullptr);
    QPushButton* RefreshButton() const { return refresh_; }
    QListWidget* Lists() const { return lists_; }
    QLineEdit* CategoryId() const { return categoryId_; }
    QPlainTextEdit* Description() const { return description_; }
    QListWidget* Images() const { return images_; }
    void Refresh();

private:
    void ShowSelected();

    IntfPtr<IqsQ4XApplication> application_;
    QPushButton* refresh_;
    QListWidget* lists_;
    QLineEdit* categoryId_;
    QPlainTextEdit* description_;
    QListWidget* images_;
};

// The windows the debug simple actions show: the components viewer modally,
// the other two as one window each, filled again when shown again.
class TQtDebugViewerWindows final : public DebugViewerWindows {
public:
    void ShowComponentsViewer(IQ4XApplication& registry) override;
    void ShowActionBrowser(IqsQ4XApplication& application) override;
    void ShowImageListViewer(IqsQ4XImageLists& system) override;
    void ShowImageListBrowser(IqsQ4XApplication& application) override;
};

// The action browser and image-list viewer windows now open; nil when closed.
TActionBrowserWindow* OpenActionBrowser();
TImageListViewerWindow* OpenImageListViewer();
TImageListBrowserWindow* OpenImageListBrowser();

}  // namespace vessaro
