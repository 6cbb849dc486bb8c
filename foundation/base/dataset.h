#pragma once
// A small in-memory table: typed fields, rows, a current row, sorting, and a
// count of disabled controls, as grids and the cache's callers use it. A row
// is changed in place in browse state, or through an edit buffer: Edit or
// Insert, then Post or Cancel, with events after edit, post and delete.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

enum class FieldType { String, Integer, Float, Boolean, DateTime, Blob };

struct DatasetFieldDef {
    std::string name;
    FieldType type = FieldType::String;
    // An integer field that each new row gets the next number in (1, 2, ...).
    bool autoIncrement = false;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

// An empty value (monostate) is a null field.
using FieldValue = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

class TqsDataSet : public TObject {
public:
    // Fields can be added while the dataset is closed.
    void AddField(const std::string& name, FieldType type);
    void AddAutoIncrementField(const std::string& name);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const DatasetFieldDef& FieldDef(int index) const;
    // Field position by name ignoring case; -1 when absent.
    int FieldIndex(const std::string& name) const;

    void Open() { active_ = true; }
    // Drops the rows and any edit under way.
    void Close();
    bool Active() const { return active_; }
    DataSetState State() const;

    int RecordCount() const;
    // 1-based number of the current row; 0 when there is none.
    int RecNo() const;
    bool Eof() const;
    bool Bof() const;
    void First();
    void Last();
    void Next();
    void Prior();
    // Makes the 1-based row current.
    void SetRecNo(int recNo);
    // Makes the row with that id current; false (and nothing moved) when there is none.
    bool Locate(std::int64_t recordId);
    // Moving posts an edit under way first.

    // The id a row keeps for its life, whatever the sorting: 1, 2, ... in
    // the order the rows were made; 0 for a row being inserted.
    std::int64_t RecordId() const;
    // A field of any row (0-based), as stored: an edit under way is not in it.
    const FieldValue& ValueAt(int row, int field) const;

    // Appends an empty row and makes it current.
    void Append();
    // Deletes the current row; the row behind it (or the new last row)
    // becomes current. An insert under way is cancelled instead, an edit
    // dropped before the row goes.
    void Delete();

    // Edit buffers: Edit copies the current row, Insert starts a new row
    // that Post puts before the current one (last when there is none).
    // Value and SetValue work on the buffer until Post stores it or Cancel
    // drops it.
    void Edit();
    void Insert();
    void Post();
    void Cancel();

    std::function<void(TqsDataSet&)> OnAfterEdit;
    std::function<void(TqsDataSet&)> OnAfterPost;
    std::function<void(TqsDataSet&)> OnAfterDelete;

    const FieldValue& Value(const std::string& field) const;
    void SetValue(const std::string& field, FieldValue value);
    std::string AsString(const std::string& field) const;

    // Stable sort of the rows by the fields given, first field first; texts
    // compare ignoring case.
    void SortBy(const std::vector<std::string>& fields, bool descending = false);

    void DisableControls() { ++disabledControls_; }
    void EnableControls();
    bool ControlsDisabled() const { return disabledControls_ > 0; }

private:
    void CheckActive() const;
    int FieldIndexOrRaise(const std::string& name) const;
    const std::vector<FieldValue>& CurrentRow() const;
    std::vector<FieldValue> NewRow();
    void CheckBrowsing();
    // Posts an edit under way.
    void Settle();

    struct Row {
        std::int64_t id = 0;
        std::vector<FieldValue> values;
    };
    std::vector<DatasetFieldDef> fields_;
    std::vector<Row> rows_;
    DataSetState editing_ = DataSetState::Browse;
    std::vector<FieldValue> buffer_;
    std::int64_t lastId_ = 0;
    std::int64_t lastAutoIncrement_ = 0;
    int current_ = 0;  // 0-based
    bool eof_ = true;
    bool bof_ = true;
    bool active_ = false;
    int disabledControls_ = 0;
};

// Deletes every row of an open dataset with its controls disabled meanwhile;
// a closed dataset is left alone.
void EmptyDataSet(TqsDataSet* dataset);

}  // namespace vessaro
