#pragma once
// The XML editor window's logic over its form: loading a document into the
// tree and the text, refreshing the tree from the text, showing an element
// in the text or as a preview, the edit and preview modes, Autoformat, F5,
// Ctrl+E, dropped files and context help. The text is the document; the tree
// shows the last successful parse of it (the stale-tree flag says the text
// changed since).

#include <memory>
#include <string>
#include <vector>

#include "editors/previews/preview_interfaces.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/xml/element_inspector.h"
#include "editors/xml/memo_spell_checker.h"
#include "editors/xml/xml_document_positions.h"
#include "editors/xml/xml_editor_form.h"
#include "editors/xml/xml_editor_services.h"
#include "editors/xml/xml_tree_resync.h"
#include "editors/xml/xml_tree_state.h"
#include "framework/application/document_interfaces.h"

namespace vessaro {

// Texts at least this long refresh with the status bar's progress.
inline constexpr int kLargeXMLDocumentBytes = 256 * 1024;

class XMLEditorPresenter {
public:
    // The form must outlive the presenter. Docks an inspector into the
    // form's inspector panel when the inspectors' provider is registered.
    explicit XMLEditorPresenter(XMLEditorForm& form);
    ~XMLEditorPresenter();
    XMLEditorPresenter(const XMLEditorPresenter&) = delete;
    XMLEditorPresenter& operator=(const XMLEditorPresenter&) = delete;

    XMLEditorForm& Form() { return form_; }
    TqsXMLSyntaxMemo& Memo() { return form_.Memo(); }
    TqsVirtualTreeview& Tree() { return form_.Tree(); }
    TqsXMLEditorInstance& Instance() { return instance_; }

    // --- Loading ---
    // The document whose modified flag follows the text (may be nil).
    void SetDocument(IqsDocument* document) { document_ = document; }
    void SetLoading(bool loading) { loading_ = loading; }
    bool Loading() const { return loading_; }
    // Parses the document's file against the schema of its doctype
    // ("QSHelpSource" when it has none) and shows it. An unknown doctype
    // raises; a file that does not parse stops silently (EAbort) after the
    // parser reported its messages, and nothing is shown.
    void LoadDocument(IqsDocument* document);
    // Colouring, images and preview generator of the doctype.
    void PrepareForDocumentType(const std::string& docType);
    // Shows the parsed document and loads the text from the file.
    void EditDocument(IntfPtr<IqsQ4RMLDocument> document, const std::string& fileName);

    // --- Operations ---
    // Re-parses the text; false (messages shown, nothing else changed) when
    // it does not parse. Keeps the expanded nodes, the focus and the caret.
    bool RefreshTreeview();
    void ShowElementInText(TSGML_element* element);
    // Nil shows an empty page.
    void ShowPreview(TSGML_element* element);
    void SetViewMode(int mode);
    // The Preview action: refreshes first when the text changed.
    void Preview();
    void AutoFormat();
    // The memo's change notice.
    void TextChanged();
    // F5 anywhere in the window.
    void KeyboardPreview();
    // Ctrl+E: from the tree to the text and back.
    void SwitchFocus();
    // Image files among the names become image tags; the names then go
    // into the text at the position, one a line, the caret after them.
    void DropFiles(std::vector<std::string> names, int position);
    bool ShowContextHelp();

    // --- Spelling, through the spelling data module ---
    // The check dialog over the whole text.
    void CheckSpelling();
    // Live spelling turned over; the memo's flag afterwards.
    bool ToggleLiveSpelling();
    void Thesaurus();
    void ShowSpellOptions();
    // The window's own checker reloads the shared configuration.
    void ReloadSpellConfiguration();
    TSyntaxMemoAddictSpell& SpellChecker() { return *spell_; }
    // The tree's focus moved.
    void TreeFocusChanged(TqsVirtualTreeNode* previous, TqsVirtualTreeNode* node);

    // --- State the window's actions show ---
    int ViewMode() const { return mode_; }
    bool StaleTree() const { return staleTree_; }
    bool CanPreview() const { return static_cast<bool>(generator_); }
    IqsQ4RMLDocument* CurrentDocument() const { return view_.Document.get(); }
    TqsXMLDocumentPositions& Positions() { return *view_.Positions; }
    const IntfPtr<IqsXMLElementInspector>& Inspector() const { return inspector_; }
    const IntfPtr<IqsXMLEditor_HTMLViewer>& Viewer() const { return viewer_; }
    const IntfPtr<IqsXMLEditor_SchemaImageList>& SchemaImages() const { return schemaImages_; }
    TSGML_element* FocusedElement() const;

private:
    // The file's bytes as the text, unmodified.
    void LoadText(const std::string& fileName);
    // The parsed document in the tree, its root focused, the text at its start.
    void ShowDocument(IntfPtr<IqsQ4RMLDocument> document);
    void CreateHTMLViewer();
    // Replaces the text as loading does; true when the text changed.
    bool SetEditorText(const std::string& text);
    void SetStaleTree(bool stale);

    XMLEditorForm& form_;
    TqsXMLEditorInstance instance_;
    TqsXMLTreeView view_;
    IntfPtr<TqsXMLNodeCreator> creator_;
    IntfPtr<TqsXMLTreeNodeInfo> info_;
    IntfPtr<IqsXMLElementInspector> inspector_;
    IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> generator_;
    IntfPtr<IqsXMLEditor_HTMLViewer> viewer_;
    IntfPtr<IqsXMLEditor_SchemaImageList> schemaImages_;
    IntfPtr<IqsXMLWriter> writer_;
    std::unique_ptr<TSyntaxMemoAddictSpell> spell_;
    IqsDocument* document_ = nullptr;
    int mode_ = kXMLEditorEditMode;
    bool staleTree_ = false;
    bool loading_ = false;
};

// The image tag a dropped image file becomes, or the name unchanged.
std::string DroppedFileText(const std::string& fileName);

}  // namespace vessaro
