// The list-box routines of the browser.

#include "browser/list_box_routines.h"

#include "browser/list_controls.h"

namespace vessaro {

bool SelectListItemByText(IBrowserListBox& list, const std::string& text) {
    const int index = list.Items().IndexOf(text);
    // A text that is not found leaves the selection as it was, unlike SelectComboItemByText.
    if (index < 0) return false;
    list.SetItemIndex(index);
    return true;
}

int SelectListItemAtPoint(IBrowserListBox& list, int x, int y) {
    const int index = list.ItemAtPoint(x, y);
    // A point beside the items may give an index outside the list; the selection then stays and
    // the answer is -1.
    if (index >= 0 && index < list.Items().Count()) {
        list.SetItemIndex(index);
        return index;
    }
    return -1;
}

std::string GetSelectedListItemText(IBrowserListBox& list) {
    // Whatever the list throws becomes an empty text, which callers cannot tell from an item whose
    // text is empty.
    try {
        const int index = list.ItemIndex();
        if (index < 0 || index >= list.Items().Count()) return {};
        return list.Items()[index];
    } catch (...) {
        return {};
    }
}

bool SelectComboItemByText(IBrowserComboBox& combo, const std::string& text) {
    const int index = combo.Items().IndexOf(text);
    // Set even when the text is not found: the -1 then clears the selection.
    combo.SetItemIndex(index);
    return index >= 0;
}

bool L0InvokeListBoxDblClickOnEnterOrSpace(IBrowserControl& control, int key) {
    if (key != kEnterKey && key != kSpaceKey) return false;
    auto* list = dynamic_cast<IBrowserListBox*>(&control);
    // False tells the caller that the key was not used, so it can be handled otherwise.
    if (!list || !list->HasDoubleClick()) return false;
    list->DoubleClick();
    return true;
}

}  // namespace vessaro
