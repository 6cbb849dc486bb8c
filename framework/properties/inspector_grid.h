#pragma once
// The property inspector's grid of rows without a display: the rows the type
// infos add, the focused row, the in-place editor of the focused row and the
// events the inspector listens to. The Qt grid draws it and hands the user's
// keys, edits and clicks to it; tests drive it directly.

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/property_rows.h"

namespace vessaro {

// What the grid tells its inspector. A row is its index, -1 for none.
class InspectorGridEvents {
public:
    virtual ~InspectorGridEvents() = default;
    // The editor's text was posted into the row.
    virtual void RowEdited(int row) = 0;
    // A key was pressed in the grid itself (not in an in-place editor).
    virtual void KeyPressed() = 0;
    virtual void FocusChanged(int row) = 0;
    // The edit button of a button row.
    virtual void ButtonClicked(int row) = 0;
};

// What the grid tells the window that draws it.
class InspectorGridView {
public:
    virtual ~InspectorGridView() = default;
    // Rows were added or removed.
    virtual void RowsChanged() = 0;
    // A row's text changed from inside (a button's dialog, a check toggled).
    virtual void RowTextChanged(int row) = 0;
};

class TInspectorGrid final : public InspectorRows {
public:
    InspectorRow& AddRow(InspectorRowKind kind) override;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // index must be a row (an Exception otherwise).
    InspectorRow& Row(int index);
    // Removes every row; an open editor is dropped without posting.
    void RemoveAllRows();

    int FocusedRow() const { return focused_; }
    // When the focus moves (-1 for none): posts an open editor, then tells
    // the inspector.
    void SetFocusedRow(int row);

    // The in-place editor of the focused row: opened with the row's text by
    // the first edit, posted by Enter or by leaving the row.
    bool Editing() const { return editing_; }
    const std::string& EditText() const { return editText_; }
    void SetEditText(const std::string& text);
    // Ends editing, posting the editor's text into the row; nothing when no
    // editor is open.
    void CloseEditor();
    // Focuses the row and posts text into it, as one edit (a pick row's
    // choice, a check row's click).
    void EditRow(int row, const std::string& text);
    // A check row flips between its checked and unchecked texts.
    void ToggleCheck(int row);
    void PressKey();
    // Focuses the row and tells the inspector its button was clicked.
    void ClickButton(int row);
    // Sets a row's text from outside the editor and redraws it.
    void SetRowText(int row, const std::string& text);

    void SetEvents(InspectorGridEvents* events) { events_ = events; }
    InspectorGridEvents* Events() const { return events_; }
    void SetView(InspectorGridView* view) { view_ = view; }

private:
    std::vector<std::unique_ptr<InspectorRow>> rows_;
    int focused_ = -1;
    bool editing_ = false;
    std::string editText_;
    InspectorGridEvents* events_ = nullptr;
    InspectorGridView* view_ = nullptr;
};

}  // namespace vessaro
