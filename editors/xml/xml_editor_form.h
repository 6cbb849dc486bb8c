#pragma once
// What the XML editor's logic needs of its window: the text memo, the
// element tree, the panel the inspector docks into, the HTML viewer it
// makes, which panel is in front, the memo's first visible line, the focus,
// and a notice that the actions' state changed. The Qt window implements it;
// the headless form below stands in for it without a display.

#include <memory>
#include <string>

#include "editors/previews/preview_interfaces.h"
#include "editors/schemas/script_parser.h"
#include "editors/treeview/virtual_treeview.h"
#include "editors/xml/xml_syntax_memo.h"

namespace vessaro {

// The two modes of the window: the text in front, or the HTML preview.
inline constexpr int kXMLEditorEditMode = 0;
inline constexpr int kXMLEditorPreviewMode = 1;

// Where the keyboard focus is.
enum class XMLEditorFocus { Tree, Memo, Other };

class XMLEditorForm {
public:
    virtual ~XMLEditorForm() = default;
    // The window, handed out as the view's control; nullptr without one.
    virtual void* Control() = 0;
    virtual TqsXMLSyntaxMemo& Memo() = 0;
    virtual TqsVirtualTreeview& Tree() = 0;
    // The parent the element inspector docks into (nullptr: none).
    virtual void* InspectorParent() = 0;
    // Colours the memo with the parser.
    virtual void SetColouring(IntfPtr<TqsScriptParser> parser) = 0;
    // A viewer of the kind the setting HTMLViewerType names, in the HTML
    // panel; nil for an unknown kind. May raise.
    virtual IntfPtr<IqsXMLEditor_HTMLViewer> CreateHTMLViewer(int viewerType) = 0;
    // Brings the text panel (edit mode) or the HTML panel to the front.
    virtual void ShowPanel(int mode) = 0;
    // Lines count from 0.
    virtual int FirstVisibleLine() = 0;
    virtual void SetFirstVisibleLine(int line) = 0;
    virtual XMLEditorFocus ActiveControl() = 0;
    virtual void FocusTree() = 0;
    virtual void FocusMemo() = 0;
    // The logic's state changed: enabled and checked actions follow it.
    virtual void ActionsChanged() = 0;
};

// Without a display: a memo, a tree on a window of fixed size, a recording
// viewer; the focus and the first visible line are plain values.
class HeadlessXMLEditorForm final : public XMLEditorForm, private IqsTreeviewWindow {
public:
    HeadlessXMLEditorForm();

    void* Control() override { return nullptr; }
    TqsXMLSyntaxMemo& Memo() override { return memo_; }
    TqsVirtualTreeview& Tree() override { return tree_; }
    void* InspectorParent() override { return nullptr; }
    void SetColouring(IntfPtr<TqsScriptParser> parser) override;
    // Kind 0 and 1 make a viewer that keeps the last text; 2 raises the
    // assertion failure "Mozilla not yet supported"; others give nil.
    IntfPtr<IqsXMLEditor_HTMLViewer> CreateHTMLViewer(int viewerType) override;
    void ShowPanel(int mode) override { Panel = mode; }
    int FirstVisibleLine() override { return TopLine; }
    void SetFirstVisibleLine(int line) override { TopLine = line; }
    XMLEditorFocus ActiveControl() override { return Focus; }
    void FocusTree() override { Focus = XMLEditorFocus::Tree; }
    void FocusMemo() override { Focus = XMLEditorFocus::Memo; }
    void ActionsChanged() override { ++ActionChanges; }

    // When 0 or more, the kind made in place of the setting's.
    int ForcedViewerType = -1;
    // The text the last made viewer shows.
    const std::string& ShownHTML() const;
    int ViewersMade = 0;
    int Panel = kXMLEditorEditMode;
    int TopLine = 0;
    XMLEditorFocus Focus = XMLEditorFocus::Other;
    int ActionChanges = 0;

private:
    // Keeps the last text it was shown.
    class Viewer : public TInterfacedObject, public virtual IqsXMLEditor_HTMLViewer {
    public:
        void ShowHTML(const std::string& html) override { shown = html; }
        std::string shown;
    };

    // --- IqsTreeviewWindow ---
    int ClientWidth() override { return 300; }
    int ClientHeight() override { return 400; }
    void InvalidateWindow() override {}
    void ApplyScrollbar(int, int, int, int, int) override {}
    int ScrollbarTrackPos(int) override { return 0; }
    void FocusWindow() override { Focus = XMLEditorFocus::Tree; }

    TqsXMLSyntaxMemo memo_;
    TqsVirtualTreeview tree_;
    IntfPtr<Viewer> viewer_;
};

}  // namespace vessaro
