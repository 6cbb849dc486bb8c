// The text editor's view and its window's logic.

#include "editors/text/text_editor.h"

#include "editors/memo/memo_routines.h"
#include "editors/schemas/script_addins.h"
#include "editors/text/standard_controller.h"
#include "editors/text/text_editor_kinds.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "framework/application/document_interfaces.h"
#include "framework/messages/message_highlighters.h"

namespace vessaro {

namespace {

const char* const kUnit = "F_SyntaxMemoTextEditor";

// The window without a display: a memo of its own.
class HeadlessTextEditorForm final : public TextEditorForm {
public:
    void* Control() override { return nullptr; }
    TqsSyntaxMemo& Memo() override { return memo_; }
    void SetColouring(IntfPtr<TqsScriptParser> parser) override {
        memo_.SetParser(IntfPtr<IqsSyntaxMemoParser>(parser));
    }
    void ShowProperties() override {
        // The cast yields null for a memo with no parser or with one of another type, and then no
        // dialog opens.
        if (auto* parser = dynamic_cast<TqsScriptParser*>(memo_.Parser().get())) ShowParserOptionsDialog(*parser);
    }

private:
    TqsSyntaxMemo memo_;
};

// The static inside the function is made on first use, so installing a maker works even during the
// start-up of other static objects.
TextEditorFormMaker& FormMaker() {
    static TextEditorFormMaker maker;
    return maker;
}

}  // namespace

void InstallTextEditorForms(TextEditorFormMaker maker) { FormMaker() = std::move(maker); }

TqsTextEditor::TqsTextEditor(IntfPtr<IqsQ4XApplication> application, int imageIndex, int kind)
    : imageIndex_(imageIndex), kind_(kind) {
    QS_ASSERT(application, kUnit);
    const TextEditorKind& info = TextEditorKindOf(kind);
    // The maker receives the editor while it is still being constructed: form_ is null until the
    // maker returns, so a maker must not call Form() or Memo() on it.
    form_ = FormMaker() ? FormMaker()(*this) : std::make_unique<HeadlessTextEditorForm>();
    TqsSyntaxMemo& memo = form_->Memo();
    memo.SetController(MakeInterface<TqsStandardSyntaxMemoController>());
    memo.SetOnChange([this] { TextChanged(); });
    IntfPtr<TqsScriptParser> parser = GetSyntaxMemoParser(info.scriptName);
    memo.SetWordWrap(info.wordWrap);
    // Without a parser for the script name the memo stays plain and the editor character set is
    // not applied.
    if (parser) {
        form_->SetColouring(parser);
        ApplyEditorCharset(memo);
    }
}

// The form goes with the editor, and its memo with it.
TqsTextEditor::~TqsTextEditor() = default;

TextEditorForm& TqsTextEditor::Form() {
    QS_ASSERT(form_, kUnit);
    return *form_;
}

void* TqsTextEditor::GetControl() { return form_ ? form_->Control() : nullptr; }

void TqsTextEditor::Close(int saveOption) { GetApplication()->GetDocViewManager()->View_Close(this, saveOption); }

void TqsTextEditor::ReleaseView() {
    QS_ASSERT(form_, kUnit);
    // Callers may still hold a reference to the highlighter, so it is detached from the memo
    // before the form that owns the memo is destroyed.
    if (highlighter_) highlighter_->SetControl(nullptr);
    highlighter_.reset();
    form_.reset();
    document_.reset();
}

void TqsTextEditor::LoadDocument(IqsDocument* document) {
    QS_ASSERT(document, kUnit);
    // Reading comes first, so a file that cannot be read leaves the document, the memo and the
    // loading flag as they were.
    const std::string bytes = ReadFileBytes(document->GetFileName());
    document_ = document;
    loading_ = true;
    try {
        Memo().LoadFromBytes(bytes);
    } catch (...) {
        // If the flag stayed set after a failure, later edits would no longer reach the document's
        // modified flag.
        loading_ = false;
        throw;
    }
    loading_ = false;
}

void TqsTextEditor::SaveDocument(IqsDocument* document, const std::string& fileName, bool) {
    // Only the document taken by LoadDocument can be saved, since the memo holds that document's
    // text.
    QS_ASSERT(document && document == document_.get(), kUnit);
    Memo().SaveToFile(fileName);
}

IntfPtr<IqsControlSpecificMessageHighlighter> TqsTextEditor::GetMessageHighlighter(IqsSourceInfo*) {
    QS_ASSERT(form_, kUnit);
    // Made on first request and then shared by later callers until ReleaseView; the source
    // argument plays no part.
    if (!highlighter_) highlighter_ = MakeInterface<TqsSyntaxMemoMessageHighlighter>(&form_->Memo());
    return highlighter_;
}

void TqsTextEditor::TextChanged() {
    if (document_ && form_ && !loading_) document_->SetModified(form_->Memo().GetModified());
}

void TqsTextEditor::Find() { Memo().HandleCommand(kMemoCommandFind); }

void TqsTextEditor::Replace() { Memo().HandleCommand(kMemoCommandReplace); }

void TqsTextEditor::Properties() { Form().ShowProperties(); }

void TqsTextEditor::CloseWindow() { Close(soAsk); }

}  // namespace vessaro
