/*
 * Keeps rows in a vector with a 0-based current index and two end flags, and lays a small edit
 * state machine over them. Edit and Insert fill a buffer, Post moves it into the rows, and Value
 * and SetValue use the buffer while one is open. First, Last, Next and Prior, like Append and
 * SortBy, settle a pending edit first, so that the index and flags are worked out on the rows as
 * they then stand.
 */
#include "foundation/base/dataset.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {

std::string ValueText(const FieldValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

// Nulls sort first; values of one field share a type.
bool Less(const FieldValue& a, const FieldValue& b) {
    // The variant's index is 0 for monostate, which puts nulls first; past this line both hold the
    // same alternative, so std::get cannot throw.
    if (a.index() != b.index()) return a.index() < b.index();
    if (const auto* s = std::get_if<std::string>(&a)) return AnsiCompareText(*s, std::get<std::string>(b)) < 0;
    return a < b;
}

}  // namespace

void TqsDataSet::AddField(const std::string& name, FieldType type) {
    // Rows take their length from fields_ when they are made, so a field added later would leave
    // older rows too short to index.
    if (active_) throw Exception("Cannot perform this operation on an open dataset");
    if (FieldIndex(name) >= 0) throw Exception("Duplicate field name '" + name + "'");
    fields_.push_back({name, type, false});
}

void TqsDataSet::AddAutoIncrementField(const std::string& name) {
    AddField(name, FieldType::Integer);
    fields_.back().autoIncrement = true;
}

const DatasetFieldDef& TqsDataSet::FieldDef(int index) const {
    if (index < 0 || index >= FieldCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return fields_[static_cast<size_t>(index)];
}

int TqsDataSet::FieldIndex(const std::string& name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (SameText(fields_[i].name, name)) return static_cast<int>(i);
    return -1;
}

int TqsDataSet::FieldIndexOrRaise(const std::string& name) const {
    const int index = FieldIndex(name);
    if (index < 0) throw Exception("Field '" + name + "' not found");
    return index;
}

void TqsDataSet::CheckActive() const {
    if (!active_) throw Exception("Cannot perform this operation on a closed dataset");
}

void TqsDataSet::Close() {
    // lastId_ and lastAutoIncrement_ are kept, so rows made after reopening go on counting and no
    // id comes back.
    active_ = false;
    editing_ = DataSetState::Browse;
    buffer_.clear();
    rows_.clear();
    current_ = 0;
    eof_ = bof_ = true;
}

DataSetState TqsDataSet::State() const { return active_ ? editing_ : DataSetState::Inactive; }

int TqsDataSet::RecordCount() const { return active_ ? static_cast<int>(rows_.size()) : 0; }
int TqsDataSet::RecNo() const { return RecordCount() == 0 ? 0 : current_ + 1; }
bool TqsDataSet::Eof() const { return RecordCount() == 0 || eof_; }
bool TqsDataSet::Bof() const { return RecordCount() == 0 || bof_; }

void TqsDataSet::First() {
    CheckActive();
    Settle();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void TqsDataSet::Last() {
    CheckActive();
    Settle();
    current_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

void TqsDataSet::Next() {
    CheckActive();
    Settle();
    bof_ = false;
    // At the last row only the flag changes: of three rows, a third Next after First leaves
    // current_ at 2 and sets eof_.
    if (current_ + 1 < static_cast<int>(rows_.size()))
        ++current_;
    else
        eof_ = true;
}

void TqsDataSet::Prior() {
    CheckActive();
    Settle();
    eof_ = false;
    if (current_ > 0)
        --current_;
    else
        bof_ = true;
}

void TqsDataSet::SetRecNo(int recNo) {
    CheckActive();
    Settle();
    if (recNo < 1 || recNo > static_cast<int>(rows_.size()))
        throw EListError("Record number out of range (" + std::to_string(recNo) + ")");
    current_ = recNo - 1;
    eof_ = bof_ = false;
}

bool TqsDataSet::Locate(std::int64_t recordId) {
    CheckActive();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == recordId) {
            SetRecNo(static_cast<int>(i) + 1);
            return true;
        }
    return false;
}

std::int64_t TqsDataSet::RecordId() const {
    // Called only for its checks: it raises when the dataset is closed or there is no row to read.
    CurrentRow();
    return editing_ == DataSetState::Insert ? 0 : rows_[static_cast<size_t>(current_)].id;
}

const FieldValue& TqsDataSet::ValueAt(int row, int field) const {
    CheckActive();
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        throw EListError("List index out of bounds (" + std::to_string(row) + ")");
    FieldDef(field);  // raises for a field out of range
    return rows_[static_cast<size_t>(row)].values[static_cast<size_t>(field)];
}

std::vector<FieldValue> TqsDataSet::NewRow() {
    std::vector<FieldValue> values(fields_.size());
    bool counted = false;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].autoIncrement) {
            // Auto-increment fields of one row share the same number, as the counter moves once
            // per row. Insert draws it before Post, so cancelling leaves a gap: if 4 was last, a
            // cancelled insert uses 5 and the next row gets 6.
            values[i] = lastAutoIncrement_ + 1;
            counted = true;
        }
    if (counted) ++lastAutoIncrement_;
    return values;
}

void TqsDataSet::Append() {
    CheckActive();
    Settle();
    rows_.push_back({++lastId_, NewRow()});
    current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = bof_ = false;
}

void TqsDataSet::Delete() {
    CheckActive();
    if (editing_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    editing_ = DataSetState::Browse;
    if (rows_.empty()) throw Exception("Cannot perform this operation on an empty dataset");
    rows_.erase(rows_.begin() + current_);
    // Deleting row 3 of 3 takes current_ from 2 to 1. The end flag stays false while a row is
    // left, which lets a loop of Delete until Eof empty the table.
    if (current_ >= static_cast<int>(rows_.size())) current_ = std::max(0, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty();
    bof_ = rows_.empty();
    if (OnAfterDelete) OnAfterDelete(*this);
}

void TqsDataSet::CheckBrowsing() {
    CheckActive();
    if (editing_ != DataSetState::Browse) throw Exception("Dataset not in browse mode: post or cancel the edit first");
}

void TqsDataSet::Edit() {
    CheckBrowsing();
    buffer_ = CurrentRow();
    editing_ = DataSetState::Edit;
    if (OnAfterEdit) OnAfterEdit(*this);
}

void TqsDataSet::Insert() {
    CheckBrowsing();
    buffer_ = NewRow();
    editing_ = DataSetState::Insert;
}

void TqsDataSet::Post() {
    CheckActive();
    if (editing_ == DataSetState::Browse) throw Exception("Dataset not in edit or insert mode");
    if (editing_ == DataSetState::Edit) {
        rows_[static_cast<size_t>(current_)].values = std::move(buffer_);
    } else {
        // With rows A, B, C and current_ at 1, the new row lands between A and B and is current
        // without a change of index. Its id is drawn here, so a cancelled insert uses up none.
        const int at = rows_.empty() ? 0 : current_;
        rows_.insert(rows_.begin() + at, {++lastId_, std::move(buffer_)});
        current_ = at;
        eof_ = bof_ = false;
    }
    buffer_.clear();
    editing_ = DataSetState::Browse;
    // Fired last, when the state is Browse again, so a handler may start the next edit.
    if (OnAfterPost) OnAfterPost(*this);
}

void TqsDataSet::Cancel() {
    CheckActive();
    buffer_.clear();
    editing_ = DataSetState::Browse;
}

void TqsDataSet::Settle() {
    if (editing_ != DataSetState::Browse) Post();
}

const std::vector<FieldValue>& TqsDataSet::CurrentRow() const {
    CheckActive();
    // The buffer comes before the empty check because an insert into an empty dataset has values
    // but no row yet.
    if (editing_ != DataSetState::Browse) return buffer_;
    if (rows_.empty()) throw Exception("Cannot perform this operation on an empty dataset");
    return rows_[static_cast<size_t>(current_)].values;
}

const FieldValue& TqsDataSet::Value(const std::string& field) const {
    return CurrentRow()[static_cast<size_t>(FieldIndexOrRaise(field))];
}

void TqsDataSet::SetValue(const std::string& field, FieldValue value) {
    const int index = FieldIndexOrRaise(field);
    CurrentRow();
    auto& row = editing_ != DataSetState::Browse ? buffer_ : rows_[static_cast<size_t>(current_)].values;
    row[static_cast<size_t>(index)] = std::move(value);
}

std::string TqsDataSet::AsString(const std::string& field) const { return ValueText(Value(field)); }

void TqsDataSet::SortBy(const std::vector<std::string>& fields, bool descending) {
    CheckActive();
    Settle();
    std::vector<size_t> keys;
    // Names are resolved before sorting, so an unknown field raises while the rows still stand in
    // their old order.
    for (const std::string& f : fields) keys.push_back(static_cast<size_t>(FieldIndexOrRaise(f)));
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        // Each key is tested both ways instead of negating one result, so equal rows return false
        // in descending order too; std::stable_sort needs that strict order and then keeps their
        // sequence.
        for (size_t k : keys) {
            if (Less(a.values[k], b.values[k])) return !descending;
            if (Less(b.values[k], a.values[k])) return descending;
        }
        return false;
    });
    First();
}

void TqsDataSet::EnableControls() {
    if (disabledControls_ > 0) --disabledControls_;
}

void EmptyDataSet(TqsDataSet* dataset) {
    QS_ASSERT(dataset, "L1DataSetUtils");
    if (!dataset->Active()) return;
    dataset->DisableControls();
    try {
        dataset->First();
        while (!dataset->Eof()) dataset->Delete();
    } catch (...) {
        // Delete can raise through an OnAfterDelete handler; without this the count would stay up
        // and the controls disabled.
        dataset->EnableControls();
        throw;
    }
    dataset->EnableControls();
}

}  // namespace vessaro
