// Drawing a dataset in a Qt view and writing its edits back.

#include "foundation/qt/dataset_model.h"

#include <charconv>

#include "foundation/base/errors.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

// Only a bool or an integer can be true, and any nonzero integer is. Null, strings and
// floating-point values count as false, even the string "True" or 1.0.
bool Truth(const FieldValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* n = std::get_if<std::int64_t>(&value)) return *n != 0;
    return false;
}

std::string Text(const FieldValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double, whatever the locale: 0.1 gives "0.1". That is at most 24 characters, so 32 are
        // enough.
        std::string operator()(double d) const {
            char text[32];
            auto end = std::to_chars(text, text + sizeof text, d).ptr;
            return std::string(text, end);
        }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

// Turns edited text into a value of the field's type, or throws naming the text and the field.
// Numbers must use up the whole text: "12a" stops at the "a" and is refused, as are "", " 12" and
// "+5". Types without a case of their own take the text unchanged.
FieldValue ParseFieldText(const std::string& text, const DatasetFieldDef& field) {
    auto refuse = [&](const char* what) -> FieldValue {
        throw Exception("'" + text + "' is not " + what + " (field " + field.name + ")");
    };
    switch (field.type) {
        case FieldType::Integer: {
            std::int64_t n = 0;
            // An integer beyond 64 bits, such as 9223372036854775808, comes back with an error
            // code and is refused, not wrapped.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) return refuse("an integer");
            return n;
        }
        case FieldType::Float: {
            double d = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) return refuse("a number");
            return d;
        }
        case FieldType::Boolean:
            if (text == "True" || text == "1") return true;
            if (text == "False" || text == "0") return false;
            return refuse("True or False");
        default: return text;
    }
}

TDataSetTableModel::TDataSetTableModel(TqsDataSet& data, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), data_(data), columns_(std::move(columns)) {}

// Row counts and values are read live from the dataset, so a reset is enough to make the views ask
// again. It also drops their selection and current cell.
void TDataSetTableModel::Reload() {
    beginResetModel();
    endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children.
int TDataSetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : data_.RecordCount();
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const GridColumn& TDataSetTableModel::Column(const QModelIndex& index) const {
    return columns_.at(static_cast<size_t>(index.column()));
}

// The field is looked up by name on each call, so the columns may stand in another order than the
// dataset's fields or leave some out.
int TDataSetTableModel::FieldOf(const QModelIndex& index) const {
    const int field = data_.FieldIndex(Column(index).field);
    if (field < 0) throw Exception("Field '" + Column(index).field + "' not found");
    return field;
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const {
    // The dataset may have lost records since the view last asked, so a row past its end gives an
    // empty value.
    if (!index.isValid() || index.row() >= data_.RecordCount()) return {};
    const GridColumn& column = Column(index);
    const FieldValue& value = data_.ValueAt(index.row(), FieldOf(index));
    switch (column.kind) {
        case GridColumnKind::Text:
        case GridColumnKind::Button:
            if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(Text(value));
            break;
        case GridColumnKind::Check:
            if (role == Qt::CheckStateRole) return Truth(value) ? Qt::Checked : Qt::Unchecked;
            break;
        case GridColumnKind::Image:
            if (role == Qt::DecorationRole) {
                const auto* n = std::get_if<std::int64_t>(&value);
                // The value is an index into images_: with three images, 0 to 2 draw one, and
                // anything else, null included, leaves the cell empty.
                if (n && *n >= 0 && *n < static_cast<std::int64_t>(images_.size())) return images_[static_cast<size_t>(*n)];
            }
            break;
    }
    return {};
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(columns_.size()))
        return {};
    return Q(columns_[static_cast<size_t>(section)].caption);
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || Column(index).readOnly) return flags;
    if (Column(index).kind == GridColumnKind::Text) flags |= Qt::ItemIsEditable;
    if (Column(index).kind == GridColumnKind::Check) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Stores one edit as a complete Edit, SetValue and Post on the row's record. The result is true
// only once Post has returned; a wrong role, a read-only column or a failed step gives false or
// leaves the dataset without the new value.
bool TDataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    bool stored = false;
    Guarded([&] {
        const int field = FieldOf(index);
        // The value is parsed before the dataset is touched, so refused text neither moves the
        // current record nor starts an edit.
        FieldValue newValue;
        if (Column(index).kind == GridColumnKind::Check && role == Qt::CheckStateRole)
            newValue = value.value<int>() == Qt::Checked;
        else if (Column(index).kind == GridColumnKind::Text && role == Qt::EditRole)
            newValue = ParseFieldText(value.toString().toUtf8().toStdString(), data_.FieldDef(field));
        else
            return;
        // Rows count from 0 and record numbers from 1: row 0 is record 1. The dataset stays on
        // this record afterwards.
        data_.SetRecNo(index.row() + 1);
        data_.Edit();
        try {
            data_.SetValue(data_.FieldDef(field).name, std::move(newValue));
            data_.Post();
        } catch (...) {
            // Leaves edit mode before the error goes on to Guarded, so a failed SetValue or Post
            // does not leave the record half edited.
            data_.Cancel();
            throw;
        }
        stored = true;
    });
    if (stored) emit dataChanged(index, index, {role});
    return stored;
}

// Does nothing for cells of other kinds or while no handler is set. The handler gets the row
// counted from 0, and the dataset's current record is not moved to it first.
void TDataSetTableModel::PressButton(const QModelIndex& index) {
    if (!index.isValid() || Column(index).kind != GridColumnKind::Button || !OnButton) return;
    Guarded([&] { OnButton(index.row(), Column(index).field); });
}

}  // namespace vessaro
