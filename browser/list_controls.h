#pragma once
// The small list interface that the browser's list-box routines and its
// main window's model work on; the window's widgets stand behind it.

#include <functional>
#include <string>

#include "foundation/base/string_list.h"

namespace vessaro {

// Any control the routines may be handed.
class IBrowserControl {
public:
    virtual ~IBrowserControl() = default;
};

// A control with items of which one may be selected (-1: none).
class IBrowserItemsControl : public IBrowserControl {
public:
    virtual TStringList& Items() = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
};

class IBrowserComboBox : public IBrowserItemsControl {};

class IBrowserListBox : public IBrowserItemsControl {
public:
    // The index of the item at the point, -1 when no item lies there.
    virtual int ItemAtPoint(int x, int y) const = 0;
    virtual bool HasDoubleClick() const = 0;
    // Runs the double-click event with the list as its sender.
    virtual void DoubleClick() = 0;
};

// A list box as the browser's main window holds it: its items with their
// objects, the number of columns (0: one column) and the size its view
// gives it. Items stand in columns of equal width, filled top to bottom.
class TBrowserList : public IBrowserListBox {
public:
    TBrowserList(std::string name, int designedColumns);

    const std::string& Name() const { return name_; }
    TStringList& Items() override { return items_; }
    const TStringList& Items() const { return items_; }
    int ItemIndex() const override { return itemIndex_; }
    void SetItemIndex(int index) override { itemIndex_ = index; }
    int ItemAtPoint(int x, int y) const override;
    bool HasDoubleClick() const override { return static_cast<bool>(OnDoubleClick); }
    void DoubleClick() override;
    // Empties the items and the selection.
    void Clear();

    int Columns = 0;
    int Width = 0;
    int Height = 0;
    int ItemHeight = 16;
    std::function<void(TBrowserList& sender)> OnDoubleClick;

private:
    std::string name_;
    TStringList items_;
    int itemIndex_ = -1;
};

}  // namespace vessaro
