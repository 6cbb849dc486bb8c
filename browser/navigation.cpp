// Navigation in the browser's main window.

#include "browser/navigation.h"

#include <algorithm>
#include <cctype>

#include "browser/help_displayer.h"
#include "browser/list_box_routines.h"
#include "browser/main_window_model.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "foundation/host/dialogs.h"
#include "sourceanalysis/diagram/tree_diagram.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/library_symbol_table_entries.h"

namespace vessaro {

namespace {

// Connects the main window's lists with the help displayer, the diagrams and the class inspector.
// A single click fills the dependent lists and draws a diagram; a double click also opens the help
// topic. Most ways to a class end in ShowClass, which selects its unit and then the class, fills
// the member lists and tells the inspector. Entries and stored diagrams belong to the open
// database, so the model's releaseTable hook makes this code drop them before another database
// takes over. Hooks that are not set are skipped.
template <class Hook, class... Args>
void CallIfSet(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// Gives null when nothing is selected, when the index is past the end, and when the item has no
// object or one of another type, so callers need just one test.
template <class Entry>
Entry* SelectedEntry(TBrowserList& list) {
    const int index = list.ItemIndex();
    if (index < 0 || index >= list.Items().Count()) return nullptr;
    return dynamic_cast<Entry*>(list.Items().Objects(index));
}

// Unlike a plain append, this empties the list first, which also drops its selection. The entry
// pointers go along with the texts, because SelectedEntry reads them back.
void FillList(TBrowserList& list, const TStringList& source) {
    list.Clear();
    for (int i = 0; i < source.Count(); ++i) list.Items().Add(source[i], source.Objects(i));
}

bool HasRoot(const TBrowserDiagram& diagram) { return diagram.diagram && diagram.diagram->Root(); }

}  // namespace

// Searches depth first with its own stack, without recursion, and compares names without regard to
// case. The first match in drawing order of the children wins; null when there is none.
TqsTreeDiagramNode* FindDiagramNode(TqsTreeDiagramNode* root, const std::string& name) {
    std::vector<TqsTreeDiagramNode*> pending{root};
    while (!pending.empty()) {
        TqsTreeDiagramNode* node = pending.back();
        pending.pop_back();
        // Covers a null root as well as a null child.
        if (!node) continue;
        if (SameText(node->GetName(), name)) return node;
        // Pushed last to first, so the first child is popped next: for children B and C, all of
        // B's subtree is searched before C.
        for (int i = node->ChildCount() - 1; i >= 0; --i) pending.push_back(node->GetChild(i));
    }
    return nullptr;
}

// For the entry "Count (TList)" this gives "Count" and EntryOwnerPart gives "TList".
std::string EntryMemberPart(const std::string& entry) { return TextBefore(entry, " "); }

std::string EntryOwnerPart(const std::string& entry) { return TextBetween(entry, '(', ')'); }

int ZoomPercentOfText(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    // A text that doesn't start with a digit, the empty one included, means 100 percent.
    if (digits == 0) return 100;
    // More digits than any zoom needs are the largest zoom.
    if (digits > 6) return kMaxZoomPercent;
    // At most six digits get here, so std::stoi can't overflow. "150 %" gives 150 before the
    // clamp, as reading stops at the first character that is no digit.
    return std::clamp(std::stoi(text.substr(0, digits)), kMinZoomPercent, kMaxZoomPercent);
}

// Takes over two of the model's hooks and the lists' double clicks. The handlers capture this
// object, so the model must not run them once it is gone.
TBrowserNavigation::TBrowserNavigation(TBrowserMainWindowModel& model, TqsVessaroBrowser& browser,
                                       TL1HelpDisplayer& help)
    : model_(model), browser_(browser), help_(help) {
    // Runs in Connect just before the old database is replaced; afterwards neither the help
    // displayer nor the diagrams may point into it.
    model_.Hooks.releaseTable = [this] {
        help_.SetSymbolTable(nullptr);
        ForgetDiagrams();
    };
    model_.Hooks.setHelpFile = [this](const std::string& helpFile, TL1OPascalSymbolTable& table) {
        help_.SetHelpFile(help_.OwnerWindow(), helpFile);
        help_.SetSymbolTable(&table);
        // Connect has not yet given the document its new name at this point, so Document() would
        // still name the previous file; FileBeingOpened is already the new one.
        CallIfSet(onDatabaseOpened, model_.FileBeingOpened());
    };
    InstallDoubleClicks();
}

void TBrowserNavigation::InstallDoubleClicks() {
    TBrowserMainWindowModel& m = model_;
    m.lstUnits.OnDoubleClick = [this](TBrowserList&) {
        const std::string unit = GetSelectedUnit();
        if (!unit.empty()) help_.ShowUnit(unit);
    };
    // One handler serves three lists, and the sender tells which was clicked. For
    // lstClassesInUnit, ShowClass refills the very list that sent the event, which is why the
    // entry is fetched first.
    const auto classDoubleClick = [this](TBrowserList& sender) {
        if (auto* entry = SelectedEntry<TL1OPascalSymbolTable_Class>(sender)) ShowClass(*entry, true, true);
    };
    m.lstClassesInUnit.OnDoubleClick = classDoubleClick;
    m.lstClasses.OnDoubleClick = classDoubleClick;
    m.lstAllClasses.OnDoubleClick = classDoubleClick;
    // The interface is already selected under its unit here, so its members are shown directly,
    // without selecting the unit again and refilling this list.
    m.lstInterfacesInUnit.OnDoubleClick = [this](TBrowserList& sender) {
        if (auto* entry = SelectedEntry<TL1OPascalSymbolTable_Interface>(sender))
            ShowInterfaceMembers(*entry, true, true);
    };
    const auto interfaceDoubleClick = [this](TBrowserList& sender) {
        if (auto* entry = SelectedEntry<TL1OPascalSymbolTable_Interface>(sender)) ShowInterface(*entry, true, true);
    };
    m.lstInterfaces.OnDoubleClick = interfaceDoubleClick;
    m.lstAllInterfaces.OnDoubleClick = interfaceDoubleClick;
    // The items here are plain routine names; the unit comes from the selection in lstUnits.
    m.lstRoutinesInUnit.OnDoubleClick = [this](TBrowserList& sender) {
        const std::string routine = GetSelectedListItemText(sender);
        if (!routine.empty()) help_.ShowRoutine(GetSelectedUnit(), routine);
    };

    using MemberJump = void (TL1HelpDisplayer::*)(bool, const std::string&, const std::string&);
    // Builds the handler for the six member lists of the "Units" page. Their items don't name an
    // owner, so it is read at click time from the class or interface list beside them.
    const auto paneMember = [this](MemberJump jump, bool ownerIsClass) {
        return [this, jump, ownerIsClass](TBrowserList& sender) {
            const std::string member = GetSelectedListItemText(sender);
            if (member.empty()) return;
            TBrowserList& owners = ownerIsClass ? model_.lstClassesInUnit : model_.lstInterfacesInUnit;
            (help_.*jump)(ownerIsClass, GetSelectedListItemText(owners), member);
        };
    };
    m.lstPropertiesInClass.OnDoubleClick = paneMember(&TL1HelpDisplayer::ShowProperty, true);
    m.lstMethodsInClass.OnDoubleClick = paneMember(&TL1HelpDisplayer::ShowMethod, true);
    m.lstEventsInClass.OnDoubleClick = paneMember(&TL1HelpDisplayer::ShowEvent, true);
    m.lstPropertiesInInterface.OnDoubleClick = paneMember(&TL1HelpDisplayer::ShowProperty, false);
    m.lstMethodsInInterface.OnDoubleClick = paneMember(&TL1HelpDisplayer::ShowMethod, false);
    m.lstEventsInInterface.OnDoubleClick = paneMember(&TL1HelpDisplayer::ShowEvent, false);

    m.lstAllRoutines.OnDoubleClick = [this](TBrowserList& sender) {
        const std::string entry = GetSelectedListItemText(sender);
        // The entry "Beep (SysUtils)" asks for routine Beep of unit SysUtils.
        if (!entry.empty()) help_.ShowRoutine(EntryOwnerPart(entry), EntryMemberPart(entry));
    };
    using NameJump = void (TL1HelpDisplayer::*)(const std::string&);
    const auto named = [this](NameJump jump) {
        return [this, jump](TBrowserList& sender) {
            const std::string name = GetSelectedListItemText(sender);
            if (!name.empty()) (help_.*jump)(name);
        };
    };
    m.lstAllTypes.OnDoubleClick = named(&TL1HelpDisplayer::ShowType);
    m.lstAllVariables.OnDoubleClick = named(&TL1HelpDisplayer::ShowVariable);
    m.lstAllConstants.OnDoubleClick = named(&TL1HelpDisplayer::ShowConstant);
    m.lstAllResourceStrings.OnDoubleClick = named(&TL1HelpDisplayer::ShowResourceString);
    // The table-wide member lists mix members of classes and interfaces, so the kind of owner is
    // looked up for the clicked entry, not fixed when the handler is built.
    const auto tableMember = [this](MemberJump jump) {
        return [this, jump](TBrowserList& sender) {
            const std::string entry = GetSelectedListItemText(sender);
            if (entry.empty()) return;
            (help_.*jump)(IsClassMemberEntry(sender), EntryOwnerPart(entry), EntryMemberPart(entry));
        };
    };
    m.lstAllProperties.OnDoubleClick = tableMember(&TL1HelpDisplayer::ShowProperty);
    m.lstAllMethods.OnDoubleClick = tableMember(&TL1HelpDisplayer::ShowMethod);
    m.lstAllEvents.OnDoubleClick = tableMember(&TL1HelpDisplayer::ShowEvent);
}

TL1OPascalSymbolTable* TBrowserNavigation::Table() const { return browser_.GetSymbolTable(); }

// Fills what depends on the clicked list: a unit fills its classes, interfaces and routines, a
// class or interface its members and diagram. The two lists of the diagrams page just draw. Clicks
// in other lists do nothing here.
void TBrowserNavigation::ListClicked(TBrowserList& list) {
    TBrowserMainWindowModel& m = model_;
    if (&list == &m.lstUnits) {
        TL1OPascalSymbolTable* table = Table();
        const TL1OPascalSymbolTable_Unit* unit = table ? table->FindUnit(GetSelectedUnit()) : nullptr;
        // Without an open table or a known unit the dependent lists keep their contents.
        if (!unit) return;
        FillList(m.lstClassesInUnit, unit->Classes());
        FillList(m.lstInterfacesInUnit, unit->Interfaces());
        FillList(m.lstRoutinesInUnit, unit->Routines());
        SetGlyph(TBrowserTab::Classes, m.lstClassesInUnit);
        SetGlyph(TBrowserTab::Interfaces, m.lstInterfacesInUnit);
        SetGlyph(TBrowserTab::Routines, m.lstRoutinesInUnit);
        // After a change of unit no class or interface is selected, so the member tabs lose their
        // glyphs and the member lists are emptied; otherwise they would show members of the
        // previous unit's class.
        for (TBrowserTab tab : {TBrowserTab::ClassProperties, TBrowserTab::ClassMethods, TBrowserTab::ClassEvents,
                                TBrowserTab::InterfaceProperties, TBrowserTab::InterfaceMethods,
                                TBrowserTab::InterfaceEvents})
            glyphs_[static_cast<int>(tab)] = 0;
        for (TBrowserList* members : {&m.lstPropertiesInClass, &m.lstMethodsInClass, &m.lstEventsInClass,
                                      &m.lstPropertiesInInterface, &m.lstMethodsInInterface, &m.lstEventsInInterface})
            members->Clear();
    } else if (&list == &m.lstClassesInUnit) {
        // A single click draws the diagram but opens no help topic; the double click passes true
        // for both.
        if (auto* entry = SelectedEntry<TL1OPascalSymbolTable_Class>(list)) ShowClassMembers(*entry, false, true);
    } else if (&list == &m.lstInterfacesInUnit) {
        if (auto* entry = SelectedEntry<TL1OPascalSymbolTable_Interface>(list))
            ShowInterfaceMembers(*entry, false, true);
    } else if (&list == &m.lstClasses) {
        const std::string name = GetSelectedListItemText(list);
        if (!name.empty()) ShowClassDiagram(name);
    } else if (&list == &m.lstInterfaces) {
        const std::string name = GetSelectedListItemText(list);
        if (!name.empty()) ShowInterfaceDiagram(name);
    }
}

void TBrowserNavigation::SetGlyph(TBrowserTab tab, const TBrowserList& list) {
    glyphs_[static_cast<int>(tab)] = list.Items().Count() > 0 ? 1 : 0;
}

std::string TBrowserNavigation::GetSelectedUnit() const { return GetSelectedListItemText(model_.lstUnits); }

bool TBrowserNavigation::SelectUnitByName(const std::string& name) {
    if (!SelectListItemByText(model_.lstUnits, name)) return false;
    // Setting the index by code raises no click, so the click's work is run here; it fills the
    // unit's lists, in which callers then select a class or interface.
    ListClicked(model_.lstUnits);
    return true;
}

// Brings the "Units" page to the class, then shows its members, topic and diagram as asked. A
// class without a unit, or with one not in the list, still gets the latter part.
void TBrowserNavigation::ShowClass(TL1OPascalSymbolTable_Class& entry, bool showTopic, bool showDiagram) {
    // The entry's unit is read before the lists are refilled: the entry
    // belongs to the table, not to a list.
    const std::string unit = entry.Unit ? entry.Unit->GetName() : std::string();
    if (SelectUnitByName(unit)) {
        // Must follow the selection of the unit, which has just refilled this list and cleared its
        // selection.
        SelectListItemByText(model_.lstClassesInUnit, entry.GetName());
    }
    ShowClassMembers(entry, showTopic, showDiagram);
    // The sync flag is off while the inspector itself asked for the class, so the selection isn't
    // sent back to it.
    if (syncInspector_ && Hooks.inspectorOpen && Hooks.inspectorOpen()) CallIfSet(Hooks.inspectorSelect, entry.GetName());
}

// Works like ShowClass, but the class inspector is not told about interfaces.
void TBrowserNavigation::ShowInterface(TL1OPascalSymbolTable_Interface& entry, bool showTopic, bool showDiagram) {
    const std::string unit = entry.Unit ? entry.Unit->GetName() : std::string();
    if (SelectUnitByName(unit)) SelectListItemByText(model_.lstInterfacesInUnit, entry.GetName());
    ShowInterfaceMembers(entry, showTopic, showDiagram);
}

// Fills the member lists straight from the entry, whatever the class list has selected, so it also
// works when the unit couldn't be selected.
void TBrowserNavigation::ShowClassMembers(TL1OPascalSymbolTable_Class& entry, bool showTopic, bool showDiagram) {
    FillList(model_.lstPropertiesInClass, entry.Properties());
    FillList(model_.lstMethodsInClass, entry.Methods());
    FillList(model_.lstEventsInClass, entry.Events());
    SetGlyph(TBrowserTab::ClassProperties, model_.lstPropertiesInClass);
    SetGlyph(TBrowserTab::ClassMethods, model_.lstMethodsInClass);
    SetGlyph(TBrowserTab::ClassEvents, model_.lstEventsInClass);
    const std::string name = entry.GetName();
    // An entry without a name gets its member lists, but no topic or diagram, and the current
    // class stays as it was.
    if (name.empty()) return;
    if (showTopic) help_.ShowClass(name);
    if (showDiagram) ShowClassDiagram(name);
    currentClass_ = name;
}

void TBrowserNavigation::ShowInterfaceMembers(TL1OPascalSymbolTable_Interface& entry, bool showTopic,
                                              bool showDiagram) {
    FillList(model_.lstPropertiesInInterface, entry.Properties());
    FillList(model_.lstMethodsInInterface, entry.Methods());
    FillList(model_.lstEventsInInterface, entry.Events());
    SetGlyph(TBrowserTab::InterfaceProperties, model_.lstPropertiesInInterface);
    SetGlyph(TBrowserTab::InterfaceMethods, model_.lstMethodsInInterface);
    SetGlyph(TBrowserTab::InterfaceEvents, model_.lstEventsInInterface);
    const std::string name = entry.GetName();
    if (name.empty()) return;
    if (showTopic) help_.ShowInterface(name);
    if (showDiagram) ShowInterfaceDiagram(name);
}

// Returns false before anything changes when no table is open or the class is unknown. The page
// hooks run last, when the lists are already filled.
bool TBrowserNavigation::SelectClassByName(const std::string& name, bool showTopic, bool showDiagram,
                                           bool toUnitsPage, bool toDiagramPage) {
    TL1OPascalSymbolTable* table = Table();
    TL1OPascalSymbolTable_Class* entry = table ? table->FindClass(name) : nullptr;
    if (!entry) return false;
    ShowClass(*entry, showTopic, showDiagram);
    if (toUnitsPage) CallIfSet(Hooks.showUnitsPage);
    if (toDiagramPage) CallIfSet(Hooks.showDiagramPage);
    return true;
}

// The caller must have checked that there is a diagram. Name and kind are kept beside it so that
// RefreshDiagram can ask for the same one again.
void TBrowserNavigation::ShowInBox(const TShownDiagram& diagram, const std::string& name, bool isInterface) {
    diagram.diagram->SetNodesDiagram();
    boxDiagram_ = diagram;
    boxName_ = name;
    boxInterface_ = isInterface;
    CallIfSet(Hooks.showInDiagramBox, *boxDiagram_.diagram, name, horizontal_);
}

// Shows the class in both the diagram box and the painted view. Without a table or a root node
// nothing changes, and the previous diagram stays.
void TBrowserNavigation::ShowClassDiagram(const std::string& name) {
    if (!Table()) return;
    TBrowserDiagram got = browser_.GetTreeDiagram(name, horizontal_);
    if (!HasRoot(got)) return;
    // Takes over the ownership held in got.built. As a shared pointer it lets the box and the
    // painted view keep the same diagram, and lets either go on holding it when the other moves
    // on.
    TShownDiagram diagram{got.diagram, std::shared_ptr<TqsTreeDiagram>(std::move(got.built))};
    ShowInBox(diagram, name, false);
    viewDiagram_ = diagram;
    // The view also gets the node of the class itself, or null when the diagram has no node of
    // that name.
    CallIfSet(Hooks.showInPaintedView, viewDiagram_.diagram, FindDiagramNode(viewDiagram_.diagram->Root(), name));
}

void TBrowserNavigation::ShowInterfaceDiagram(const std::string& name) {
    if (!Table()) return;
    TBrowserDiagram got = browser_.GetInterfaceTreeDiagram(name, horizontal_);
    if (!HasRoot(got)) return;
    // Interfaces go to the box alone, so the painted view keeps the last class diagram.
    ShowInBox({got.diagram, std::shared_ptr<TqsTreeDiagram>(std::move(got.built))}, name, true);
}

void TBrowserNavigation::ForgetDiagrams() {
    // A stored diagram belongs to the database that is about to go.
    CallIfSet(Hooks.showInPaintedView, nullptr, nullptr);
    // Released only after the view was told to show nothing, so that it isn't left with a pointer
    // to a freed diagram.
    viewDiagram_ = {};
    boxDiagram_ = {};
    // The empty name makes RefreshDiagram do nothing until another diagram is shown.
    boxName_.clear();
}

void TBrowserNavigation::RefreshDiagram() {
    if (boxName_.empty()) return;
    // Copied: showing the diagram again replaces the name.
    const std::string name = boxName_;
    // Class and interface diagrams come from different calls, so the kind remembered with the name
    // picks the right one.
    if (boxInterface_)
        ShowInterfaceDiagram(name);
    else
        ShowClassDiagram(name);
}

bool TBrowserNavigation::IsClassMemberEntry(TBrowserList& list) const {
    TL1OPascalSymbolTable* table = Table();
    // For "Count (TList)" the table is asked for class TList. An owner that is no class, such as
    // an interface, gives false, and so does a missing table.
    return table && table->FindClass(EntryOwnerPart(GetSelectedListItemText(list))) != nullptr;
}

void TBrowserNavigation::TreeDirectionChosen(bool horizontal) {
    // Set before the refresh, because the diagram is fetched anew in the direction stored here.
    horizontal_ = horizontal;
    RefreshDiagram();
}

void TBrowserNavigation::ZoomChosen(const std::string& text) {
    zoom_ = ZoomPercentOfText(text);
    CallIfSet(Hooks.setZoom, zoom_);
}

void TBrowserNavigation::DiagramActorChosen(int index) {
    // Index 1 is the edit mode; every other index, -1 included, turns it off.
    editMode_ = index == 1;
    CallIfSet(Hooks.setEditActor, editMode_);
}

void TBrowserNavigation::ShowTopicOfDiagramNode(const std::string& name) {
    // The node has only a name, so the tab in front decides whether it is taken as an interface or
    // a class.
    if (interfacesTab_)
        help_.ShowInterface(name);
    else
        help_.ShowClass(name);
}

void TBrowserNavigation::ShowCannotDisplayTotalDiagram(const std::string& name) {
    ShowInformation("Sorry. Can't display the total diagram for " + name +
                    " because it is located in another file, or a diagram for it doesn't exist.");
}

void TBrowserNavigation::ShowDiagramOfNode(const std::string& name) {
    TL1OPascalSymbolTable* table = Table();
    if (interfacesTab_) {
        if (table && table->HasInterface(name))
            ShowInterfaceDiagram(name);
        else
            ShowCannotDisplayTotalDiagram(name);
        return;
    }
    // Kept for the last step: a class the table doesn't have gets the message and is not passed to
    // the inspector.
    const bool known = table && table->HasClass(name);
    if (known)
        ShowClassDiagram(name);
    else
        ShowCannotDisplayTotalDiagram(name);
    if (known && Hooks.inspectorOpen && Hooks.inspectorOpen()) CallIfSet(Hooks.inspectorSelect, name);
}

void TBrowserNavigation::VisualDiagramNodeClick(const std::string& name, bool rightButton) {
    // The node's name is copied: drawing another diagram frees the node.
    TL1OPascalSymbolTable* table = Table();
    // The right button draws the class's diagram or explains why it can't; with either button a
    // known class is then selected in an open inspector.
    if (rightButton) {
        if (table && table->HasClass(name))
            ShowClassDiagram(name);
        else
            ShowCannotDisplayTotalDiagram(name);
    }
    table = Table();
    if (table && table->HasClass(name) && Hooks.inspectorOpen && Hooks.inspectorOpen())
        CallIfSet(Hooks.inspectorSelect, name);
}

// The search dialog's list gives just a name, so the entry is looked up in the current table. No
// selection is ignored silently, while a name the table lacks gets a message.
void TBrowserNavigation::SearchDialogSelectClass(TBrowserList& sender) {
    const std::string name = GetSelectedListItemText(sender);
    if (name.empty()) return;
    TL1OPascalSymbolTable* table = Table();
    TL1OPascalSymbolTable_Class* entry = table ? table->FindClass(name) : nullptr;
    if (!entry) {
        ShowInformation("Couldn't find the class: " + name + " in the symbol table. This is a strange error.");
        return;
    }
    ShowClass(*entry, true, true);
}

void TBrowserNavigation::SearchDialogSelectInterface(TBrowserList& sender) {
    const std::string name = GetSelectedListItemText(sender);
    if (name.empty()) return;
    TL1OPascalSymbolTable* table = Table();
    TL1OPascalSymbolTable_Interface* entry = table ? table->FindInterface(name) : nullptr;
    if (!entry) {
        ShowInformation("Couldn't find the interface: " + name + " in the symbol table. This is a strange error.");
        return;
    }
    ShowInterface(*entry, true, true);
}

namespace {

// Clears the inspector's sync for the scope, also when a step raises.
class NoSync {
public:
    explicit NoSync(bool& sync) : sync_(sync) { sync_ = false; }
    // Sets true whatever the flag was before, so two of these scopes must not be nested.
    ~NoSync() { sync_ = true; }
    NoSync(const NoSync&) = delete;
    NoSync& operator=(const NoSync&) = delete;

private:
    bool& sync_;
};

}  // namespace

void TBrowserNavigation::InspectorSelectClass(const std::string& name) {
    // It needs a name: an unnamed temporary would end with this statement, and the sync would be
    // on again before the class is selected.
    const NoSync noSync(syncInspector_);
    // Opens the topic and the "Units" page but draws no diagram; InspectorShowDiagram asks for the
    // reverse, with the diagram page.
    SelectClassByName(name, true, false, true, false);
}

void TBrowserNavigation::InspectorShowDiagram(const std::string& name) {
    const NoSync noSync(syncInspector_);
    SelectClassByName(name, false, true, false, true);
}

void TBrowserNavigation::InspectorShowMemberTopic(const std::string& owner, const std::string& member, int kind) {
    // Kind 0 is a property, 1 a method and 2 an event; other values are ignored. The owner is
    // passed as a class each time, since the request comes from the class inspector.
    switch (kind) {
        case 0:
            help_.ShowProperty(true, owner, member);
            break;
        case 1:
            help_.ShowMethod(true, owner, member);
            break;
        case 2:
            help_.ShowEvent(true, owner, member);
            break;
        default:
            break;
    }
}

}  // namespace vessaro
