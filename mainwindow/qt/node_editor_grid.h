#pragma once
// The grid the project's node editors draw their dataset in: a table view
// over the dataset's model whose current row follows the dataset's, an
// in-place edit that can be posted from outside (a save while the cell is
// open), and the navigator's four buttons (insert, delete, post, cancel).

#include <QTableView>
#include <QWidget>
#include <functional>
#include <vector>

#include "foundation/qt/dataset_model.h"

class QToolButton;

namespace vessaro {

class TNodeEditorGrid final : public QTableView {
public:
    TNodeEditorGrid(TqsDataSet& data, std::vector<GridColumn> columns, QWidget* parent = nullptr);

    TDataSetTableModel& Model() { return *model_; }
    TqsDataSet& Data() { return data_; }
    // Redraws after the dataset changed and shows its current row.
    void Reload();
    // Commits an open in-place edit (into the dataset) and closes it.
    void PostEditor();
    // Closes an open in-place edit without storing it.
    void CancelEditor();
    // Makes the dataset's current row the view's current row; false when
    // the view has none.
    bool TakeCurrentRow();

    // Every change of the in-place editor's text.
    std::function<void()> editChanged;
    // A double click on a row.
    std::function<void()> doubleClicked;

private:
    TqsDataSet& data_;
    TDataSetTableModel* model_;
};

// The navigator over a grid's text field: insert (a new row, its cell
// opened), delete (the current row), post and cancel (the open edit).
class TDataSetNavigator final : public QWidget {
public:
    TDataSetNavigator(TNodeEditorGrid& grid, int editColumn, QWidget* parent = nullptr);
    QToolButton* InsertButton() const { return insert_; }
    QToolButton* DeleteButton() const { return delete_; }
    QToolButton* PostButton() const { return post_; }
    QToolButton* CancelButton() const { return cancel_; }

private:
    QToolButton* insert_;
    QToolButton* delete_;
    QToolButton* post_;
    QToolButton* cancel_;
};

// Deletes the form's child widgets: a form calls it in its destructor, so
// its grids go while the datasets they draw still exist.
void DeleteChildWidgets(QWidget& form);

// The icons of a grid's image column: the value 1 shows the command image
// of that index (none for -1).
std::vector<QIcon> NodeImageIcons(int imageIndex);

}  // namespace vessaro
