#pragma once
// The XML editor's window (frmQ4RXMLEditor): the element tree on the left;
// on the right a toolbar with Refresh, Edit and Preview above the text with
// the docked element inspector under it, or the HTML preview in its place.
// Its actions, shortcuts and the text's popup menu; its logic is the
// view's presenter (XMLEditorPresenter).

#include <QtWidgets/QWidget>

#include "editors/qt/qt_virtual_treeview.h"
#include "editors/qt/qt_xml_memo.h"
#include "editors/xml/xml_editor_view.h"

class QAction;
class QMenu;
class QStackedWidget;
class QTextBrowser;
class QToolBar;

namespace vessaro {

class TfrmQ4RXMLEditor : public QWidget {
public:
    explicit TfrmQ4RXMLEditor(TqsQ4RXMLEditor& view, QWidget* parent = nullptr);

    TQtXMLSyntaxMemo* SyntaxMemo() const { return memo_; }
    TQtVirtualTreeview* Treeview() const { return tree_; }
    QWidget* InspectorPanel() const { return inspectorPanel_; }
    QWidget* HTMLPanel() const { return htmlPanel_; }
    QStackedWidget* Panels() const { return panels_; }
    QToolBar* Toolbar() const { return toolbar_; }
    QMenu* Popup() const { return popup_; }
    QTextBrowser* Browser() const { return browser_; }
    // The action of that object name ("acRefreshTreeview", ...).
    QAction* Action(const char* name) const;

    // --- What the form offers the logic ---
    IntfPtr<IqsXMLEditor_HTMLViewer> CreateHTMLViewer(int viewerType);
    void ShowPanel(int mode);
    XMLEditorFocus ActiveControl() const;
    // Enabled and checked as the logic's state says.
    void UpdateActions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const char* name, const char* caption, const char* hint, const QIcon& icon,
                        const QKeySequence& key);
    void BuildPopup();

    TqsQ4RXMLEditor& view_;
    TQtVirtualTreeview* tree_;
    TQtXMLSyntaxMemo* memo_;
    QWidget* inspectorPanel_;
    QWidget* htmlPanel_;
    QStackedWidget* panels_;
    QToolBar* toolbar_;
    QMenu* popup_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

// Makes the XML editors' windows: installed by InstallEditorsWindows.
std::unique_ptr<XMLEditorForm> MakeXMLEditorWindow(TqsQ4RXMLEditor& view);

// The nine toolbar images of the XML editor, 16x16, drawn in code:
// Refresh, Edit, Preview, SpellCheck, LiveSpell, Thesaurus, Element
// Picklist, Inspect Element, Autoformat.
QIcon XMLEditorToolbarImage(int index);
inline constexpr int kXMLEditorToolbarImageCount = 9;

}  // namespace vessaro
