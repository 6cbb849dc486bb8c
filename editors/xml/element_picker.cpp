// The element pick list's logic: rows, prefix search and keys.

#include "editors/xml/element_picker.h"

#include "editors/schemas/schema_image_lists.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

// Drives a pop-up list of element types: ShowList fills it, typed characters move the focus by
// prefix, and Enter hands the focused type to the callback. Enter, Escape and loss of focus all
// close it through Deactivate, which returns the focus to the editor and drops the references.
// Rows and list entries share their order, so an index into one fits the other while the list is
// open.
constexpr const char* kUnit = "F_XMLElementPicker_DXGrid";

bool IsPrefixChar(char c) {
    return c == '*' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void TqsElementPickListPresenter::ShowList(IntfPtr<IqsXMLTextEditorAndDriver> pair, const ElementTypeList& list,
                                           int lineHeight, TPoint screenPoint,
                                           IntfPtr<IqsXMLEditor_SchemaImageList> imageList,
                                           IntfPtr<IqsXMLElementPickerCallback> callback) {
    // An empty list returns before anything is changed, so an earlier list stays as it was.
    if (list.empty()) return;
    pair_ = std::move(pair);
    list_ = list;
    callback_ = std::move(callback);
    imageList_ = std::move(imageList);
    prefix_.clear();
    caption_ = "Element";

    rows_.clear();
    for (const auto& [name, type] : list_) {
        PickListRow row;
        row.type = type;
        const bool empty = type && type->ContentKind == kContentEmpty;
        row.element = "<" + name + (empty ? "/>" : ">");
        row.description = type ? type->Summary : std::string();
        // An entry without a type still gets a row, but with no image or description, and Enter
        // does not pick it.
        const int index = imageList_ && type ? imageList_->GetImageIndexForType(type) : -1;
        row.imageIndex = index == kStandardElementImage ? -1 : index;
        rows_.push_back(std::move(row));
    }
    focused_ = 0;
    visible_ = true;
    Refresh();
    if (view_) view_->ShowAt(screenPoint, lineHeight);
}

void TqsElementPickListPresenter::FocusRow(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) focused_ = row;
}

void TqsElementPickListPresenter::KeyPress(char c) {
    if (!IsPrefixChar(c)) return;
    prefix_ += c;
    Search();
}

void TqsElementPickListPresenter::KeyDown(PickListKey key) {
    switch (key) {
        case PickListKey::Backspace:
            // Search also runs on an emptied prefix; no name is less than that, so the focus
            // returns to the first row.
            if (!prefix_.empty()) prefix_.pop_back();
            Search();
            break;
        case PickListKey::Escape:
            Deactivate();
            break;
        case PickListKey::Enter:
            if (pair_) {
                // Local references keep the pair and the callback alive should the callback lead
                // to Deactivate, which resets the members.
                const IntfPtr<IqsXMLTextEditorAndDriver> pair = pair_;
                const IntfPtr<IqsXMLElementPickerCallback> callback = callback_;
                const TSGML_DTD_Element* type =
                    focused_ >= 0 && focused_ < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(focused_)].type
                                                                                : nullptr;
                if (type && callback) callback->ElementPicked(pair.get(), type);
            }
            Deactivate();
            break;
        case PickListKey::Other:
            break;
    }
}

// Taking the first name not less than the prefix needs entries in ascending order. With body, list
// and para, "l" focuses row 1 and "m" row 2; "z" finds nothing and leaves the focus where it was.
void TqsElementPickListPresenter::Search() {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (AnsiCompareText(list_[i].first, prefix_) >= 0) {
            focused_ = static_cast<int>(i);
            break;
        }
    }
    caption_ = "Element  " + prefix_;
    Refresh();
}

void TqsElementPickListPresenter::Deactivate() {
    // A further call after closing, such as the focus loss that follows Enter or Escape, finds
    // nothing visible and no pair and returns.
    if (!visible_ && !pair_) return;
    Hide();
    if (pair_) {
        QS_ASSERT(pair_->GetDriver() && pair_->GetEditor(), kUnit);
        pair_->GetDriver()->SetFocus(*pair_->GetEditor());
    }
    // The rows themselves stay, but without a pair Enter picks nothing.
    pair_.reset();
    imageList_.reset();
    callback_.reset();
    list_.clear();
}

void TqsElementPickListPresenter::Hide() {
    visible_ = false;
    if (view_) view_->HideWindow();
}

void TqsElementPickListPresenter::Refresh() {
    if (view_) view_->Refresh();
}

void TqsElementPicker::ShowPicker(IntfPtr<IqsXMLTextEditorAndDriver> pair, const ElementTypeList& list,
                                  IntfPtr<IqsXMLElementPickerCallback> callback,
                                  IntfPtr<IqsXMLEditor_SchemaImageList> imageList, TPoint screenPoint,
                                  int lineHeight) {
    // Deactivate later needs both the editor and the driver to give the focus back.
    QS_ASSERT(pair && pair->GetEditor() && pair->GetDriver(), kUnit);
    QS_ASSERT(callback, kUnit);
    presenter_.ShowList(std::move(pair), list, lineHeight, screenPoint, std::move(imageList), std::move(callback));
}

}  // namespace vessaro
