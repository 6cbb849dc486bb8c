// The XML editor's view.

#include "editors/xml/xml_editor_view.h"

#include "foundation/base/errors.h"
#include "framework/application/document_interfaces.h"

namespace vessaro {

namespace {

// Ties a document to an editor window by owning a form and the presenter that works on it, and
// passes loading, numbering and spelling changes on to the presenter. The form is made first and
// goes last, because the presenter is built on a reference to it. The document is held from the
// start of a load until release or a failed load. After release the accessors for form and
// presenter assert.
const char* const kViewUnit = "U_Q4RXMLEditor";

// A static inside a function is made on first use, so a maker can be installed even while other
// static objects are being initialised.
XMLEditorFormMaker& FormMaker() {
    static XMLEditorFormMaker maker;
    return maker;
}

}  // namespace

void InstallXMLEditorForms(XMLEditorFormMaker maker) { FormMaker() = std::move(maker); }

TqsQ4RXMLEditor::TqsQ4RXMLEditor(IntfPtr<IqsQ4XApplication> application, int imageIndex) : imageIndex_(imageIndex) {
    QS_ASSERT(application, kViewUnit);
    // The maker runs before the presenter exists, so it must not call Presenter() on the editor it
    // receives. A maker installed later affects only editors made after that.
    form_ = FormMaker() ? FormMaker()(*this) : std::make_unique<HeadlessXMLEditorForm>();
    presenter_ = std::make_unique<XMLEditorPresenter>(*form_);
}

// The logic goes before its form.
TqsQ4RXMLEditor::~TqsQ4RXMLEditor() {
    presenter_.reset();
    form_.reset();
}

XMLEditorForm& TqsQ4RXMLEditor::Form() {
    QS_ASSERT(form_, kViewUnit);
    return *form_;
}

XMLEditorPresenter& TqsQ4RXMLEditor::Presenter() {
    QS_ASSERT(presenter_, kViewUnit);
    return *presenter_;
}

// Gives null after release, where Form() would assert.
void* TqsQ4RXMLEditor::GetControl() { return form_ ? form_->Control() : nullptr; }

void TqsQ4RXMLEditor::SetID(int id) {
    TqsViewBase::SetID(id);
    Presenter().Instance().SourceInfo->SetNumber(id);
}

void TqsQ4RXMLEditor::Close(int saveOption) { GetApplication()->GetDocViewManager()->View_Close(this, saveOption); }

void TqsQ4RXMLEditor::ReleaseView() {
    QS_ASSERT(form_, kViewUnit);
    presenter_.reset();
    form_.reset();
    document_.reset();
}

void TqsQ4RXMLEditor::LoadDocument(IqsDocument* document) {
    QS_ASSERT(document, kViewUnit);
    document_ = document;
    XMLEditorPresenter& presenter = Presenter();
    presenter.SetDocument(document);
    presenter.SetLoading(true);
    try {
        presenter.LoadDocument(document);
    } catch (...) {
        presenter.SetLoading(false);
        // The document keeps this view as its master: no reference back.
        presenter.SetDocument(nullptr);
        document_.reset();
        throw;
    }
    presenter.SetLoading(false);
}

void TqsQ4RXMLEditor::SaveDocument(IqsDocument* document, const std::string& fileName, bool) {
    // Only the document that was loaded into this view can be saved through it.
    QS_ASSERT(document && document == document_.get(), kViewUnit);
    Form().Memo().SaveToFile(fileName);
}

IntfPtr<IqsControlSpecificMessageHighlighter> TqsQ4RXMLEditor::GetMessageHighlighter(IqsSourceInfo*) {
    TqsSyntaxMemoMessageHighlighter& highlighter = GetXMLEditorServices().MessageHighlighter();
    highlighter.SetControl(&Form().Memo());
    return IntfPtr<IqsControlSpecificMessageHighlighter>(&highlighter);
}

void TqsQ4RXMLEditor::ReloadSpellConfiguration() {
    // Does nothing after release, when there is no presenter left.
    if (presenter_) presenter_->ReloadSpellConfiguration();
}

}  // namespace vessaro
