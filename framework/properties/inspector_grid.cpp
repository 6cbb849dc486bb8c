// The inspector's grid of rows, its focus and its in-place editor.

#include "framework/properties/inspector_grid.h"

#include "foundation/base/errors.h"

namespace vessaro {

InspectorRow& TInspectorGrid::AddRow(InspectorRowKind kind) {
    // Each row is its own heap object, so the returned reference stays valid while later rows make
    // the vector grow; it ends with RemoveAllRows.
    rows_.push_back(std::make_unique<InspectorRow>());
    rows_.back()->kind = kind;
    if (view_) view_->RowsChanged();
    return *rows_.back();
}

InspectorRow& TInspectorGrid::Row(int index) {
    if (index < 0 || index >= RowCount())
        throw Exception("The inspector has no row " + std::to_string(index) + " (it has " +
                        std::to_string(RowCount()) + ")");
    return *rows_[static_cast<size_t>(index)];
}

void TInspectorGrid::RemoveAllRows() {
    editing_ = false;
    editText_.clear();
    rows_.clear();
    // The focus drops to -1 without a FocusChanged event; only the view hears of the removal.
    focused_ = -1;
    if (view_) view_->RowsChanged();
}

void TInspectorGrid::SetFocusedRow(int row) {
    if (row < -1 || row >= RowCount()) Row(row);  // names the bad row
    if (row == focused_) return;
    // Must come before focused_ changes: CloseEditor posts into the focused row, so moving the
    // focus first would write the text into the wrong row.
    CloseEditor();
    focused_ = row;
    if (events_) events_->FocusChanged(row);
}

void TInspectorGrid::SetEditText(const std::string& text) {
    if (focused_ < 0) throw Exception("The inspector has no focused row to edit");
    editing_ = true;
    editText_ = text;
}

void TInspectorGrid::CloseEditor() {
    if (!editing_) return;
    // Cleared before the event goes out, so a handler that moves the focus or closes the editor
    // again finds nothing left to post.
    editing_ = false;
    const int row = focused_;
    Row(row).text = editText_;
    editText_.clear();
    if (events_) events_->RowEdited(row);
}

void TInspectorGrid::EditRow(int row, const std::string& text) {
    // Posts an edit still open in another row first. If this row already has the focus, nothing is
    // posted here and the new text replaces the open one.
    SetFocusedRow(row);
    SetEditText(text);
    CloseEditor();
}

void TInspectorGrid::ToggleCheck(int row) {
    const InspectorRow& check = Row(row);
    if (check.kind != InspectorRowKind::TextCheck)
        throw Exception("Row " + std::to_string(row) + " of the inspector is not a check row");
    // A text that is neither of the two values counts as unchecked and becomes checkedValue.
    EditRow(row, check.text == check.checkedValue ? check.uncheckedValue : check.checkedValue);
    if (view_) view_->RowTextChanged(row);
}

void TInspectorGrid::PressKey() {
    if (events_) events_->KeyPressed();
}

void TInspectorGrid::ClickButton(int row) {
    if (Row(row).kind != InspectorRowKind::TextButton)
        throw Exception("Row " + std::to_string(row) + " of the inspector has no button");
    SetFocusedRow(row);
    if (events_) events_->ButtonClicked(row);
}

void TInspectorGrid::SetRowText(int row, const std::string& text) {
    Row(row).text = text;
    if (view_) view_->RowTextChanged(row);
}

}  // namespace vessaro
