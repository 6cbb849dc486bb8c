#pragma once
// The element pick list: a borderless list of the element types that may be
// inserted at the caret, with their images and summaries, shown right under
// the caret. Typing the start of a name focuses the first entry not less
// than it (Windows-1252 comparison without regard to case); Enter hands the
// focused type to the callback, Escape closes. TqsElementPickListPresenter
// is the logic without a window; the Qt popup (editors/qt) shows it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editors/xml/xml_editor_driver.h"
#include "foundation/base/geometry.h"

namespace vessaro {

class TSGML_DTD_Element;
class IqsXMLEditor_SchemaImageList;

class IqsXMLElementPickerCallback : public virtual IInterface {
public:
    virtual void ElementPicked(IqsXMLTextEditorAndDriver* pair, const TSGML_DTD_Element* type) = 0;
};

// (name, type) entries in the order shown.
using ElementTypeList = std::vector<std::pair<std::string, const TSGML_DTD_Element*>>;

class IqsXMLElementPicker : public virtual IInterface {
public:
    // The pair must have an editor and a driver; an empty list shows nothing.
    virtual void ShowPicker(IntfPtr<IqsXMLTextEditorAndDriver> pair, const ElementTypeList& list,
                            IntfPtr<IqsXMLElementPickerCallback> callback,
                            IntfPtr<IqsXMLEditor_SchemaImageList> imageList, TPoint screenPoint, int lineHeight) = 0;
};

struct PickListRow {
    // "<Name>" or "<Name/>" for a type declared empty.
    std::string element;
    std::string description;
    // -1: no image (the standard image of an ordinary element shows none).
    int imageIndex = -1;
    const TSGML_DTD_Element* type = nullptr;
};

// What the window does when the logic changes.
class PickListView {
public:
    virtual ~PickListView() = default;
    // Rows, caption or focus changed.
    virtual void Refresh() = 0;
    // Show below the line of lineHeight that ends at the point.
    virtual void ShowAt(TPoint screenPoint, int lineHeight) = 0;
    virtual void HideWindow() = 0;
};

enum class PickListKey { Backspace, Escape, Enter, Other };

class TqsElementPickListPresenter {
public:
    void ShowList(IntfPtr<IqsXMLTextEditorAndDriver> pair, const ElementTypeList& list, int lineHeight,
                  TPoint screenPoint, IntfPtr<IqsXMLEditor_SchemaImageList> imageList,
                  IntfPtr<IqsXMLElementPickerCallback> callback);

    const std::vector<PickListRow>& Rows() const { return rows_; }
    int FocusedRow() const { return focused_; }
    void FocusRow(int row);
    // The first column's caption: "Element", then two blanks and the prefix.
    const std::string& Caption() const { return caption_; }
    const std::string& Prefix() const { return prefix_; }
    bool Visible() const { return visible_; }
    const IntfPtr<IqsXMLEditor_SchemaImageList>& ImageList() const { return imageList_; }

    // "*", digits and letters extend the prefix.
    void KeyPress(char c);
    void KeyDown(PickListKey key);
    // The window lost the focus (also after Enter or Escape).
    void Deactivate();

    void SetView(PickListView* view) { view_ = view; }

private:
    void Search();
    void Hide();
    void Refresh();

    IntfPtr<IqsXMLTextEditorAndDriver> pair_;
    IntfPtr<IqsXMLElementPickerCallback> callback_;
    IntfPtr<IqsXMLEditor_SchemaImageList> imageList_;
    ElementTypeList list_;
    std::vector<PickListRow> rows_;
    int focused_ = -1;
    std::string prefix_;
    std::string caption_ = "Element";
    bool visible_ = false;
    PickListView* view_ = nullptr;
};

// The picker over one presenter (and, when the window layer set one, its view).
class TqsElementPicker : public TInterfacedObject, public virtual IqsXMLElementPicker {
public:
    void ShowPicker(IntfPtr<IqsXMLTextEditorAndDriver> pair, const ElementTypeList& list,
                    IntfPtr<IqsXMLElementPickerCallback> callback, IntfPtr<IqsXMLEditor_SchemaImageList> imageList,
                    TPoint screenPoint, int lineHeight) override;
    TqsElementPickListPresenter& Presenter() { return presenter_; }

private:
    TqsElementPickListPresenter presenter_;
};

}  // namespace vessaro
