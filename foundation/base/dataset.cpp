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
    if (a.index() != b.index()) return a.index() < b.index();
    if (const auto* s = std::get_if<std::string>(&a)) return AnsiCompareText(*s, std::get<std::string>(b)) < 0;
    return a < b;
}

}  // namespace

void TqsDataSet::AddField(const std::string& name, FieldType type) {
    if (active_) throw Exception("Cannot perform this operation on an open dataset");
    if (FieldIndex(name) >= 0) throw Exception("Duplicate field name '" + name + "'");
    fields_.push_back({name, type});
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
    active_ = false;
    rows_.clear();
    current_ = 0;
    eof_ = bof_ = true;
}

int TqsDataSet::RecordCount() const { return active_ ? static_cast<int>(rows_.size()) : 0; }
int TqsDataSet::RecNo() const { return RecordCount() == 0 ? 0 : current_ + 1; }
bool TqsDataSet::Eof() const { return RecordCount() == 0 || eof_; }
bool TqsDataSet::Bof() const { return RecordCount() == 0 || bof_; }

void TqsDataSet::First() {
    CheckActive();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void TqsDataSet::Last() {
    CheckActive();
    current_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

void TqsDataSet::Next() {
    CheckActive();
    bof_ = false;
    if (current_ + 1 < static_cast<int>(rows_.size()))
        ++current_;
    else
        eof_ = true;
}

void TqsDataSet::Prior() {
    CheckActive();
    eof_ = false;
    if (current_ > 0)
        --current_;
    else
        bof_ = true;
}

void TqsDataSet::Append() {
    CheckActive();
    rows_.emplace_back(fields_.size());
    current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = bof_ = false;
}

void TqsDataSet::Delete() {
    CheckActive();
    if (rows_.empty()) throw Exception("Cannot perform this operation on an empty dataset");
    rows_.erase(rows_.begin() + current_);
    if (current_ >= static_cast<int>(rows_.size())) current_ = std::max(0, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty();
    bof_ = rows_.empty();
}

const std::vector<FieldValue>& TqsDataSet::CurrentRow() const {
    CheckActive();
    if (rows_.empty()) throw Exception("Cannot perform this operation on an empty dataset");
    return rows_[static_cast<size_t>(current_)];
}

const FieldValue& TqsDataSet::Value(const std::string& field) const {
    return CurrentRow()[static_cast<size_t>(FieldIndexOrRaise(field))];
}

void TqsDataSet::SetValue(const std::string& field, FieldValue value) {
    const int index = FieldIndexOrRaise(field);
    CurrentRow();
    rows_[static_cast<size_t>(current_)][static_cast<size_t>(index)] = std::move(value);
}

std::string TqsDataSet::AsString(const std::string& field) const { return ValueText(Value(field)); }

void TqsDataSet::SortBy(const std::vector<std::string>& fields, bool descending) {
    CheckActive();
    std::vector<size_t> keys;
    for (const std::string& f : fields) keys.push_back(static_cast<size_t>(FieldIndexOrRaise(f)));
    std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
        for (size_t k : keys) {
            if (Less(a[k], b[k])) return !descending;
            if (Less(b[k], a[k])) return descending;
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
        dataset->EnableControls();
        throw;
    }
    dataset->EnableControls();
}

}  // namespace vessaro
