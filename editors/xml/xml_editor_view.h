#pragma once
// The XML editor of one document: the view the documents open (load, save,
// close, release, number), the message highlighter over its text, the
// reload of the spelling configuration, and its window with the window's
// logic. The window comes from a form maker the Qt layer installs; without
// one the editor has a headless form.

#include <functional>
#include <memory>

#include "editors/text/highlighting_interfaces.h"
#include "editors/xml/xml_editor_form.h"
#include "editors/xml/xml_editor_presenter.h"
#include "editors/xml/xml_editor_spell_config.h"
#include "framework/application/view_base.h"

namespace vessaro {

class TqsQ4RXMLEditor;

using XMLEditorFormMaker = std::function<std::unique_ptr<XMLEditorForm>(TqsQ4RXMLEditor& editor)>;
// nullptr goes back to the headless form.
void InstallXMLEditorForms(XMLEditorFormMaker maker);

class TqsQ4RXMLEditor : public TqsViewBase,
                        public virtual IqsDocumentEditor,
                        public virtual IqsMessageHighlightingView,
                        public virtual IqsXMLEditorSpellConfig {
public:
    TqsQ4RXMLEditor(IntfPtr<IqsQ4XApplication> application, int imageIndex);
    ~TqsQ4RXMLEditor() override;

    // --- IqsView ---
    void* GetControl() override;
    // Also numbers the editor text's source, so messages about it find
    // this view.
    void SetID(int id) override;

    // --- IqsDocumentView ---
    // The doc/view manager's View_Close with this view.
    void Close(int saveOption) override;
    // Clears the inspector, gives up the window and the document.
    void ReleaseView() override;
    IntfPtr<IqsDocument> GetDocument() override { return document_; }
    int GetImageIndex() override { return imageIndex_; }
    // Parses and shows the document with the loading flag set; a file that
    // does not parse stops silently and the view keeps no document.
    void LoadDocument(IqsDocument* document) override;
    // Writes the text unchanged, whatever the tree holds.
    void SaveDocument(IqsDocument* document, const std::string& fileName, bool saveAs) override;

    // --- IqsMessageHighlightingView ---
    // The services' shared highlighter, bound to this editor's text.
    IntfPtr<IqsControlSpecificMessageHighlighter> GetMessageHighlighter(IqsSourceInfo* source) override;
    bool IsPlainTextView(int) override { return false; }

    // --- IqsXMLEditorSpellConfig ---
    void ReloadSpellConfiguration() override;

    // --- The window ---
    XMLEditorForm& Form();
    XMLEditorPresenter& Presenter();
    // Nil while the view makes its window, and after release.
    XMLEditorPresenter* PresenterIfMade() { return presenter_.get(); }
    // The window's Close action.
    void CloseWindow() { Close(soAsk); }

private:
    int imageIndex_;
    std::unique_ptr<XMLEditorForm> form_;
    std::unique_ptr<XMLEditorPresenter> presenter_;
    IntfPtr<IqsDocument> document_;
};

}  // namespace vessaro
