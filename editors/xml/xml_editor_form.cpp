// The XML editor's window without a display.

#include "editors/xml/xml_editor_form.h"

#include "foundation/base/errors.h"

namespace vessaro {

// The form is itself the tree's window, so the tree's request for focus ends up in Focus.
HeadlessXMLEditorForm::HeadlessXMLEditorForm() : tree_(this) {}

void HeadlessXMLEditorForm::SetColouring(IntfPtr<TqsScriptParser> parser) {
    memo_.SetParser(IntfPtr<IqsSyntaxMemoParser>(parser));
}

IntfPtr<IqsXMLEditor_HTMLViewer> HeadlessXMLEditorForm::CreateHTMLViewer(int viewerType) {
    if (ForcedViewerType >= 0) viewerType = ForcedViewerType;
    if (viewerType == 2) RaiseAssertionFailed("F_Q4RXMLEditor", __LINE__, "Mozilla not yet supported");
    // An unknown kind leaves viewer_ and ViewersMade alone, so ShownHTML still answers from the
    // viewer made before.
    if (viewerType != 0 && viewerType != 1) return nullptr;
    ++ViewersMade;
    viewer_ = MakeInterface<Viewer>();
    return viewer_;
}

const std::string& HeadlessXMLEditorForm::ShownHTML() const {
    // Static, so that the returned reference stays valid when no viewer was made.
    static const std::string none;
    return viewer_ ? viewer_->shown : none;
}

}  // namespace vessaro
