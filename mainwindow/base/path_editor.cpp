// The path editors' browse button: styles, start value and selection.

#include "mainwindow/base/path_editor.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "mainwindow/base/fancy_dialogs.h"

namespace vessaro {

// Implements the browse button of a path field. A click goes to OnButtonClick when that is set;
// otherwise the style picks one of the virtual browse methods. The directory and file editors
// override one each, start their dialog at StartValue and store a confirmed result through
// SetText. OnChange therefore runs before AfterSelection.
std::string PathEditorGlyphName(TqsPathEditorStyle style) {
    switch (style) {
        case TqsPathEditorStyle::_SelectFile:
            return "QS_BMP_OPEN_FILE";
        case TqsPathEditorStyle::_SelectDirectory:
            return "QS_BMP_BROWSE_FOLDERS";
        case TqsPathEditorStyle::_SaveFile:
            return "QS_BMP_SAVE_FILE";
        case TqsPathEditorStyle::_Dots:
            return "QS_BMP_DOTS";
        default:
            return "QS_BMP_BROWSE";
    }
}

// A new _Custom editor has no earlier picture to keep, so it starts with "QS_BMP_BROWSE".
TqsCustomPathEditor::TqsCustomPathEditor(std::string name, TqsPathEditorStyle style)
    : name_(std::move(name)), style_(style), glyph_(PathEditorGlyphName(style)) {}

void TqsCustomPathEditor::SetStyle(TqsPathEditorStyle style) {
    style_ = style;
    if (style != TqsPathEditorStyle::_Custom) glyph_ = PathEditorGlyphName(style);
}

void TqsCustomPathEditor::SetText(const std::string& text) {
    // Stopping on equal text also keeps an OnChange handler that writes the same value back from
    // recursing.
    if (text == text_) return;
    text_ = text;
    if (OnChange) OnChange(*this);
}

std::string TqsCustomPathEditor::StartValue() {
    // Trimming only decides which value is used: " docs " is returned with its spaces, while a
    // text of blanks alone asks OnSuggest.
    if (!TrimText(text_).empty()) return text_;
    std::string suggestion;
    if (OnSuggest) OnSuggest(*this, suggestion);
    return suggestion;
}

void TqsCustomPathEditor::DoAfterSelection() {
    if (AfterSelection) AfterSelection(*this);
}

void TqsCustomPathEditor::ButtonClick() {
    // The handler replaces the whole browse, so AfterSelection does not run from here even if the
    // handler changes the text.
    if (OnButtonClick) {
        OnButtonClick(*this);
        return;
    }
    bool selected = false;
    switch (style_) {
        case TqsPathEditorStyle::_SelectFile:
            selected = BrowseForFileToOpen();
            break;
        case TqsPathEditorStyle::_SelectDirectory:
            selected = BrowseForDirectory();
            break;
        case TqsPathEditorStyle::_SaveFile:
            selected = BrowseForFileToSave();
            break;
        default:
            selected = CustomBrowse();
            break;
    }
    if (selected) DoAfterSelection();
}

TqsFancyPathEditor::TqsFancyPathEditor(std::string name, TqsFancyPathDialog* dialog)
    : TqsCustomPathEditor(std::move(name), TqsPathEditorStyle::_SelectDirectory), PathDialog(dialog) {}

bool TqsFancyPathEditor::BrowseForDirectory() {
    if (!PathDialog) throw Exception("PathEditor: " + Name() + " must be assigned a path dialog!");
    std::string folder = StartValue();
    if (!PathDialog->Execute(Title, StatusText.empty() ? Hint : StatusText, folder)) return false;
    // Confirming the folder already shown fires no OnChange, yet the result is still true and
    // AfterSelection runs.
    SetText(folder);
    return true;
}

TqsFancyFileNameEditor::TqsFancyFileNameEditor(std::string name, TqsFancyFileDialog* dialog)
    : TqsCustomPathEditor(std::move(name), TqsPathEditorStyle::_SelectFile), FileDialog(dialog) {}

bool TqsFancyFileNameEditor::BrowseForFileToOpen() {
    if (!FileDialog) throw Exception("FileNameEditor: " + Name() + " must be assigned an openfile dialog!");
    FileDialogRequest request;
    request.title = Title;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.fileName = StartValue();
    // Starts empty because the name first shown travels in the request; this string only receives
    // the result.
    std::string fileName;
    if (!FileDialog->Execute(request, DefaultExt, fileName)) return false;
    SetText(fileName);
    return true;
}

}  // namespace vessaro
