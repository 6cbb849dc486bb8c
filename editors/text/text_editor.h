#pragma once
// The text editor of one document: the view the documents open (a memo
// coloured by its language's script, word wrap by kind), its window's logic
// (the modified flag follows the memo's; Find, Replace, Properties, Close),
// and the message highlighter over its memo. The window itself comes from a
// form maker the Qt layer installs; without one the editor keeps a memo of
// its own and has no control.

#include <functional>
#include <memory>
#include <string>

#include "editors/memo/syntax_memo.h"
#include "editors/schemas/script_parser.h"
#include "editors/text/highlighting_interfaces.h"
#include "framework/application/view_base.h"

namespace vessaro {

class TqsTextEditor;

// The text editor's window.
class TextEditorForm {
public:
    virtual ~TextEditorForm() = default;
    // The window, handed out as the view's control; nullptr without one.
    virtual void* Control() = 0;
    virtual TqsSyntaxMemo& Memo() = 0;
    // Colours the memo with the parser; nil leaves it plain.
    virtual void SetColouring(IntfPtr<TqsScriptParser> parser) = 0;
    // The memo's own properties dialog (its colouring options).
    virtual void ShowProperties() = 0;
};

using TextEditorFormMaker = std::function<std::unique_ptr<TextEditorForm>(TqsTextEditor& editor)>;
// nullptr goes back to editors without a window.
void InstallTextEditorForms(TextEditorFormMaker maker);

class TqsTextEditor : public TqsViewBase,
                      public virtual IqsDocumentEditor,
                      public virtual IqsMessageHighlightingView {
public:
    // Makes the window, colours its memo with the kind's script (through
    // the script provider) and sets its word wrap; the memo's controller
    // becomes the standard one.
    TqsTextEditor(IntfPtr<IqsQ4XApplication> application, int imageIndex, int kind);
    ~TqsTextEditor() override;

    // --- IqsDocumentView ---
    void* GetControl() override;
    // The doc/view manager's View_Close with this view.
    void Close(int saveOption) override;
    // Gives up the window, the highlighter and the document.
    void ReleaseView() override;
    IntfPtr<IqsDocument> GetDocument() override { return document_; }
    int GetImageIndex() override { return imageIndex_; }
    // The file's bytes into the memo, unchanged; a file that cannot be read
    // raises the error naming it and nothing is kept.
    void LoadDocument(IqsDocument* document) override;
    // The memo's bytes to the file, through a temporary file; on an error
    // (naming the file) the memo keeps its text and stays modified.
    void SaveDocument(IqsDocument* document, const std::string& fileName, bool saveAs) override;

    // --- IqsMessageHighlightingView ---
    IntfPtr<IqsControlSpecificMessageHighlighter> GetMessageHighlighter(IqsSourceInfo* source) override;
    bool IsPlainTextView(int) override { return true; }

    // --- The window ---
    int Kind() const { return kind_; }
    TextEditorForm& Form();
    TqsSyntaxMemo& Memo() { return Form().Memo(); }
    bool Loading() const { return loading_; }
    // The memo's text changed: the document's modified flag follows the memo's.
    void TextChanged();
    // The window's actions.
    void Find();
    void Replace();
    void Properties();
    void CloseWindow();

private:
    int imageIndex_;
    int kind_;
    bool loading_ = false;
    std::unique_ptr<TextEditorForm> form_;
    IntfPtr<IqsDocument> document_;
    IntfPtr<IqsControlSpecificMessageHighlighter> highlighter_;
};

}  // namespace vessaro
