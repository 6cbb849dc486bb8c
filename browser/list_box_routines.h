#pragma once
// Small routines over the browser's lists that every window of the browser
// uses: selecting by text or by point, the selected text, and Enter or Space
// as a double click.

#include <string>

namespace vessaro {

class IBrowserControl;
class IBrowserComboBox;
class IBrowserListBox;

// Selects the item with the text (by the items' own case rule); true when
// there is one.
bool SelectListItemByText(IBrowserListBox& list, const std::string& text);
// Selects the item at the point, when there is one; its index or -1.
int SelectListItemAtPoint(IBrowserListBox& list, int x, int y);
// The selected item's text; empty when nothing, or nothing that exists, is
// selected.
std::string GetSelectedListItemText(IBrowserListBox& list);
// Selects the item with the text, or nothing when there is none; true when
// found.
bool SelectComboItemByText(IBrowserComboBox& combo, const std::string& text);

inline constexpr int kEnterKey = 13;
inline constexpr int kSpaceKey = 32;
// Enter or Space on a list box with a double-click event runs that event;
// true when it ran.
bool L0InvokeListBoxDblClickOnEnterOrSpace(IBrowserControl& control, int key);

}  // namespace vessaro
