#pragma once
// The edit control of every directory or file name a person types: a text
// with a small browse button beside it. What the button does depends on the
// editor's style; the directory and file editors bind it to the shared
// folder and file dialogs (fancy_dialogs.h). The Qt widget
// (mainwindow/qt/path_edit.h) draws an editor and sends it its clicks.

#include <functional>
#include <string>

namespace vessaro {

class TqsFancyFileDialog;
class TqsFancyPathDialog;

enum class TqsPathEditorStyle { _SelectFile, _SelectDirectory, _SaveFile, _Dots, _Custom };

// The name of the button's picture for a style: "QS_BMP_OPEN_FILE",
// "QS_BMP_BROWSE_FOLDERS", "QS_BMP_SAVE_FILE", "QS_BMP_DOTS"; "QS_BMP_BROWSE"
// for any other value. A _Custom editor keeps the picture it had.
std::string PathEditorGlyphName(TqsPathEditorStyle style);

class TqsCustomPathEditor {
public:
    using TSuggestEvent = std::function<void(TqsCustomPathEditor& sender, std::string& suggestion)>;
    using TNotifyEvent = std::function<void(TqsCustomPathEditor& sender)>;

    TqsCustomPathEditor(std::string name, TqsPathEditorStyle style);
    virtual ~TqsCustomPathEditor() = default;

    const std::string& Name() const { return name_; }
    TqsPathEditorStyle Style() const { return style_; }
    // Reloads the picture, except for _Custom.
    void SetStyle(TqsPathEditorStyle style);
    const std::string& GlyphName() const { return glyph_; }

    const std::string& Text() const { return text_; }
    // Fires OnChange when the text differs.
    void SetText(const std::string& text);

    std::string Title;
    std::string Hint;
    bool EditControlIsReadOnly = false;
    // A start value for a field that is empty after trimming.
    TSuggestEvent OnSuggest;
    // Runs instead of the style's browse.
    TNotifyEvent OnButtonClick;
    // After a browse the user confirmed.
    TNotifyEvent AfterSelection;
    // After every change of the text.
    TNotifyEvent OnChange;

    // The button, Ctrl+Enter or Alt+Down: OnButtonClick when set, else the
    // style's browse (_Dots and _Custom: the custom browse); AfterSelection
    // when the browse reports a selection.
    void ButtonClick();
    // The text, or the suggestion when the text is empty after trimming.
    std::string StartValue();

protected:
    virtual void DoAfterSelection();
    // The browses report whether something was chosen; the base versions do
    // nothing and report nothing.
    virtual bool BrowseForFileToOpen() { return false; }
    virtual bool BrowseForFileToSave() { return false; }
    virtual bool BrowseForDirectory() { return false; }
    virtual bool CustomBrowse() { return false; }

private:
    std::string name_;
    TqsPathEditorStyle style_;
    std::string glyph_;
    std::string text_;
};

// A directory: the folder dialog with the editor's title and its status
// text (or hint) as message, starting at StartValue.
class TqsFancyPathEditor : public TqsCustomPathEditor {
public:
    // dialog may be nullptr (browsing then raises) and is not owned.
    explicit TqsFancyPathEditor(std::string name, TqsFancyPathDialog* dialog = nullptr);
    TqsFancyPathDialog* PathDialog = nullptr;
    std::string StatusText;

protected:
    bool BrowseForDirectory() override;
};

// A file to open: the file dialog with the editor's title, default
// extension, filter and filter index, starting at StartValue.
class TqsFancyFileNameEditor : public TqsCustomPathEditor {
public:
    explicit TqsFancyFileNameEditor(std::string name, TqsFancyFileDialog* dialog = nullptr);
    TqsFancyFileDialog* FileDialog = nullptr;
    std::string DefaultExt;
    std::string Filter;
    int FilterIndex = 1;

protected:
    bool BrowseForFileToOpen() override;
};

}  // namespace vessaro
