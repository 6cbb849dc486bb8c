#pragma once
// Everything the user does in the browser's main window once a file is
// open: clicks in the lists fill the lists below them and draw diagrams,
// double clicks jump to help topics, the diagram page's list, direction,
// zoom and mode, and the callbacks of the class inspector, the search
// window and the diagram views. The controller works on the main window's
// model; the views it does not hold (diagram box, painted view, pages,
// inspector) are reached through hooks.

#include <functional>
#include <memory>
#include <string>

#include "browser/vessaro_browser.h"

namespace vessaro {

class TBrowserList;
class TBrowserMainWindowModel;
class TL1HelpDisplayer;
class TL1OPascalSymbolTable;
class TL1OPascalSymbolTable_Class;
class TL1OPascalSymbolTable_Interface;
class TqsTreeDiagram;
class TqsTreeDiagramNode;

inline constexpr int kMinZoomPercent = 25;
inline constexpr int kMaxZoomPercent = 400;

// The tabs whose glyph tells whether their list has items (1) or not (0).
enum class TBrowserTab {
    Classes,
    Interfaces,
    Routines,
    ClassProperties,
    ClassMethods,
    ClassEvents,
    InterfaceProperties,
    InterfaceMethods,
    InterfaceEvents,
};
inline constexpr int kBrowserTabCount = 9;

struct TBrowserNavigationHooks {
    std::function<void()> showUnitsPage;
    std::function<void()> showDiagramPage;
    // The diagram box shows the diagram with the name as the chosen node.
    std::function<void(TqsTreeDiagram& diagram, const std::string& name, bool horizontal)> showInDiagramBox;
    // The painted view is reset and shows the diagram (null: none) with the
    // node selected, scrolled home.
    std::function<void(TqsTreeDiagram* diagram, TqsTreeDiagramNode* selected)> showInPaintedView;
    std::function<void(int percent)> setZoom;
    std::function<void(bool editMode)> setEditActor;
    // The class inspector: whether it is open, and selecting a class in it.
    std::function<bool()> inspectorOpen;
    std::function<void(const std::string& name)> inspectorSelect;
};

class TBrowserNavigation {
public:
    // None is owned; all outlive the controller. The controller takes the
    // model's releaseTable and setHelpFile hooks: the help displayer holds
    // the table of the last good opening, and none (with no diagram kept)
    // from the moment an opening frees it.
    TBrowserNavigation(TBrowserMainWindowModel& model, TqsVessaroBrowser& browser, TL1HelpDisplayer& help);
    TBrowserNavigation(const TBrowserNavigation&) = delete;
    TBrowserNavigation& operator=(const TBrowserNavigation&) = delete;

    TBrowserNavigationHooks Hooks;
    // Told the database of each good opening, for the pages beside it.
    std::function<void(const std::string& databaseFile)> onDatabaseOpened;

    // A single click in one of the model's lists.
    void ListClicked(TBrowserList& list);

    // Shared operations.
    std::string GetSelectedUnit() const;
    bool SelectUnitByName(const std::string& name);
    void ShowClass(TL1OPascalSymbolTable_Class& entry, bool showTopic, bool showDiagram);
    void ShowInterface(TL1OPascalSymbolTable_Interface& entry, bool showTopic, bool showDiagram);
    void ShowClassMembers(TL1OPascalSymbolTable_Class& entry, bool showTopic, bool showDiagram);
    void ShowInterfaceMembers(TL1OPascalSymbolTable_Interface& entry, bool showTopic, bool showDiagram);
    // False (nothing shown) when no table is open or it lacks the class.
    bool SelectClassByName(const std::string& name, bool showTopic, bool showDiagram, bool toUnitsPage,
                           bool toDiagramPage);
    void ShowClassDiagram(const std::string& name);
    void ShowInterfaceDiagram(const std::string& name);
    // Draws the diagram the box shows again (in the chosen direction),
    // whichever list or page showed it; nothing when none is shown.
    void RefreshDiagram();
    bool IsClassMemberEntry(TBrowserList& list) const;

    // The diagram page's controls.
    void TreeDirectionChosen(bool horizontal);
    void ZoomChosen(const std::string& text);
    void DiagramActorChosen(int index);
    void DiagramTabChosen(bool interfaces) { interfacesTab_ = interfaces; }

    // Callbacks of the diagram views, the search window and the inspector.
    void ShowTopicOfDiagramNode(const std::string& name);
    void ShowDiagramOfNode(const std::string& name);
    void VisualDiagramNodeClick(const std::string& name, bool rightButton);
    void SearchDialogSelectClass(TBrowserList& sender);
    void SearchDialogSelectInterface(TBrowserList& sender);
    void InspectorSelectClass(const std::string& name);
    void InspectorShowDiagram(const std::string& name);
    void InspectorShowMemberTopic(const std::string& owner, const std::string& member, int kind);

    // What the window shows.
    int TabGlyph(TBrowserTab tab) const { return glyphs_[static_cast<int>(tab)]; }
    bool Horizontal() const { return horizontal_; }
    bool InterfacesTabActive() const { return interfacesTab_; }
    int ZoomPercent() const { return zoom_; }
    bool EditMode() const { return editMode_; }
    const std::string& CurrentClass() const { return currentClass_; }
    bool SyncInspector() const { return syncInspector_; }
    // The diagram the box shows last (null: none) and its chosen name.
    TqsTreeDiagram* BoxDiagram() const { return boxDiagram_.diagram; }
    const std::string& BoxDiagramName() const { return boxName_; }
    // The diagram the painted view shows last (null: none).
    TqsTreeDiagram* ViewDiagram() const { return viewDiagram_.diagram; }

private:
    // A diagram shown: the database's own (stored) or one built, which the
    // views that show it own together.
    struct TShownDiagram {
        TqsTreeDiagram* diagram = nullptr;
        std::shared_ptr<TqsTreeDiagram> built;
    };

    void InstallDoubleClicks();
    TL1OPascalSymbolTable* Table() const;
    void SetGlyph(TBrowserTab tab, const TBrowserList& list);
    void ForgetDiagrams();
    void ShowInBox(const TShownDiagram& diagram, const std::string& name, bool isInterface);
    void ShowCannotDisplayTotalDiagram(const std::string& name);

    TBrowserMainWindowModel& model_;
    TqsVessaroBrowser& browser_;
    TL1HelpDisplayer& help_;
    int glyphs_[kBrowserTabCount] = {};
    bool horizontal_ = true;
    bool interfacesTab_ = false;
    int zoom_ = 100;
    bool editMode_ = false;
    std::string currentClass_;
    bool syncInspector_ = true;
    TShownDiagram boxDiagram_;
    std::string boxName_;
    bool boxInterface_ = false;
    TShownDiagram viewDiagram_;
};

// The node of the tree named like name, ignoring case; null when none.
TqsTreeDiagramNode* FindDiagramNode(TqsTreeDiagramNode* root, const std::string& name);

// The member or routine of a table-wide entry ("Name (Owner)"): the text
// before the first blank; the owner or unit: the text between the last "("
// before and the first ")" after it, empty when there is none.
std::string EntryMemberPart(const std::string& entry);
std::string EntryOwnerPart(const std::string& entry);
// The leading digits of a zoom text (100 when none), clamped to 25..400.
int ZoomPercentOfText(const std::string& text);

}  // namespace vessaro
