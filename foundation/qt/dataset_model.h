#pragma once
// The table model that lets a Qt view draw a TqsDataSet: one row per record,
// one column per GridColumn, as text, a check box, an image of a list or a
// button. Edits made in the view go back through the dataset's Edit and Post.

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/dataset.h"

namespace vessaro {

enum class GridColumnKind { Text, Check, Image, Button };

struct GridColumn {
    std::string field;
    std::string caption;
    GridColumnKind kind = GridColumnKind::Text;
    bool readOnly = false;
};

class TDataSetTableModel final : public QAbstractTableModel {
public:
    // The dataset must outlive the model.
    TDataSetTableModel(TqsDataSet& data, std::vector<GridColumn> columns, QObject* parent = nullptr);

    // An image column's integer value indexes these.
    void SetImages(std::vector<QIcon> images) { images_ = std::move(images); }
    // Run (through the guard) when a button cell is pressed.
    std::function<void(int row, const std::string& field)> OnButton;
    void PressButton(const QModelIndex& index);
    // Redraws everything after the dataset changed behind the model's back.
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const GridColumn& Column(const QModelIndex& index) const;
    int FieldOf(const QModelIndex& index) const;

    TqsDataSet& data_;
    std::vector<GridColumn> columns_;
    std::vector<QIcon> images_;
};

// The text typed for a field of that type as the value stored; raises with a
// message naming the field when it is not of that type.
FieldValue ParseFieldText(const std::string& text, const DatasetFieldDef& field);

}  // namespace vessaro
