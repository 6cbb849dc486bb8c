#pragma once
// A small in-memory table: typed fields, rows, a current row, sorting, and a
// count of disabled controls, as grids and the cache's callers use it.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

enum class FieldType { String, Integer, Float, Boolean, DateTime, Blob };

struct DatasetFieldDef {
    std::string name;
    FieldType type = FieldType::String;
};

// An empty value (monostate) is a null field.
using FieldValue = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

class TqsDataSet : public TObject {
public:
    // Fields can be added while the dataset is closed.
    void AddField(const std::string& name, FieldType type);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const DatasetFieldDef& FieldDef(int index) const;
    // Field position by name ignoring case; -1 when absent.
    int FieldIndex(const std::string& name) const;

    void Open() { active_ = true; }
    void Close();
    bool Active() const { return active_; }

    int RecordCount() const;
    // 1-based number of the current row; 0 when there is none.
    int RecNo() const;
    bool Eof() const;
    bool Bof() const;
    void First();
    void Last();
    void Next();
    void Prior();

    // Appends an empty row and makes it current.
    void Append();
    // Deletes the current row; the row behind it (or the new last row) becomes current.
    void Delete();

    const FieldValue& Value(const std::string& field) const;
    void SetValue(const std::string& field, FieldValue value);
    std::string AsString(const std::string& field) const;

    // Stable sort of the rows by the fields given, first field first.
    void SortBy(const std::vector<std::string>& fields, bool descending = false);

    void DisableControls() { ++disabledControls_; }
    void EnableControls();
    bool ControlsDisabled() const { return disabledControls_ > 0; }

private:
    void CheckActive() const;
    int FieldIndexOrRaise(const std::string& name) const;
    const std::vector<FieldValue>& CurrentRow() const;

    std::vector<DatasetFieldDef> fields_;
    std::vector<std::vector<FieldValue>> rows_;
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
