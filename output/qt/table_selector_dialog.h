#pragma once
// The window that picks the tables of a schema-doc synchronisation: the grid
// of tables ("Sync", "Table", "In Database", "Currently In Documentation"),
// the three marking buttons, OK and Cancel. Only Cancel cancels; OK and the
// close box end it with OK. The logic is TDBSchemaDocSyncSelectorModel's;
// the view installed with SetDBSchemaDocTableSelectorView shows it modally.

#include <QDialog>
#include <functional>

#include "output/schemadocsync/table_selection.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vessaro {

class TTableSelectorDialog final : public QDialog {
public:
    enum TColumn { kSync, kTable, kInDatabase, kInDocumentation };

    explicit TTableSelectorDialog(TDBSchemaDocSyncSelectorModel& model, QWidget* parent = nullptr);

    QTreeWidget* Grid() const { return grid_; }
    QPushButton* AllButton() const { return all_; }
    QPushButton* NoneButton() const { return none_; }
    QPushButton* DocumentedButton() const { return documented_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Escape is Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The rows drawn from the model.
    void Redraw();
    void SyncClicked(QTreeWidgetItem* item, int column);
    // One of the marking buttons.
    void Mark(const std::function<void()>& action);

    TDBSchemaDocSyncSelectorModel& model_;
    QTreeWidget* grid_;
    QPushButton* all_;
    QPushButton* none_;
    QPushButton* documented_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool drawing_ = false;
};

class TQtTableSelectorView final : public IDBSchemaDocTableSelectorView {
public:
    void ShowModal(TDBSchemaDocSyncSelectorModel& model) override;
};

}  // namespace vessaro
