// The main window's list boxes.

#include "browser/list_controls.h"

#include <algorithm>

namespace vessaro {

// Finds which item of a list lies under a point, passes a double click to the list's handler, and
// empties the items and the selection together.
TBrowserList::TBrowserList(std::string name, int designedColumns) : Columns(designedColumns), name_(std::move(name)) {}

int TBrowserList::ItemAtPoint(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height || ItemHeight <= 0) return -1;
    const int row = y / ItemHeight;
    int index = row;
    if (Columns > 1) {
        const int rowsPerColumn = std::max(1, Height / ItemHeight);
        // Below the last whole row lies no item.
        if (row >= rowsPerColumn) return -1;
        const int columnWidth = std::max(1, Width / Columns);
        // With Width 300, Height 160, ItemHeight 16 and 3 columns, the point (150, 40) is column
        // 1, row 2: index 12.
        index = (x / columnWidth) * rowsPerColumn + row;
    }
    return index < items_.Count() ? index : -1;
}

void TBrowserList::DoubleClick() {
    if (OnDoubleClick) OnDoubleClick(*this);
}

void TBrowserList::Clear() {
    items_.Clear();
    itemIndex_ = -1;
}

}  // namespace vessaro
