/*
 * Follows a selection from a list, diagram node, inspector or search result through the navigation
 * to the places that show it. The fixture connects a real model to a small library and records
 * help macros in one place and diagram, page and inspector calls in another, so a test can tell
 * which of them a step caused. Single clicks fill dependent lists and draw diagrams, and double
 * clicks also jump to a help topic. Message boxes must be announced to the scripted host before
 * the step that shows them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/help_displayer.h"
#include "browser/list_box_routines.h"
#include "browser/main_window_model.h"
#include "browser/navigation.h"
#include "browser/tests/recording_win_help.h"
#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"
#include "sourceanalysis/diagram/tree_diagram.h"

using namespace vessaro;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;

namespace {

// The bar stands between items, so an empty list gives an empty string.
std::string Items(const TBrowserList& list) {
    std::string text;
    for (int i = 0; i < list.Items().Count(); ++i) text += (i ? "|" : "") + list.Items()[i];
    return text;
}

// Builds the macro expected for a jump: IDH_Type_TKind becomes JumpID(">main","IDH_Type_TKind").
std::string MainJump(const std::string& context) { return "JumpID(\">main\",\"" + context + "\")"; }

}  // namespace

// Members are destroyed in reverse order, so the help recorder and the scripted host, declared
// before the scopes that refer to them, outlive those scopes. The navigation likewise comes after
// the model, browser and help displayer it is given.
class BrowserNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        // An interface's diagram has an empty root name, which leaves two spaces in a row in the
        // recorded text, as in "box  IShape horizontal".
        nav_.Hooks.showInDiagramBox = [this](TqsTreeDiagram& diagram, const std::string& name, bool horizontal) {
            events_.push_back("box " + diagram.GetRootName() + " " + name + (horizontal ? " horizontal" : " vertical"));
        };
        // Both pointers may be null: no diagram is recorded as "view none", and a diagram without
        // a selected node gets a dash.
        nav_.Hooks.showInPaintedView = [this](TqsTreeDiagram* diagram, TqsTreeDiagramNode* selected) {
            events_.push_back(diagram ? "view " + diagram->GetRootName() + " " + (selected ? selected->GetName() : "-")
                                      : std::string("view none"));
        };
        nav_.Hooks.showUnitsPage = [this] { events_.push_back("units page"); };
        nav_.Hooks.showDiagramPage = [this] { events_.push_back("diagram page"); };
        nav_.Hooks.inspectorOpen = [this] { return inspectorOpen_; };
        nav_.Hooks.inspectorSelect = [this](const std::string& name) { events_.push_back("inspector " + name); };
        WriteSmallLibrary(scratch_.File("Small.Q4R"));
        ASSERT_TRUE(model_.Connect(scratch_.File("Small.Q4R")));
        // Drops what the opening itself caused, so the tests see just their own events.
        events_.clear();
    }
    // Runs after each test, so a problem noted by the scripted host fails the test even if its own
    // checks passed.
    void TearDown() override {
        EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    }

    // The item is selected first because the handler works on the list's current selection. A
    // failed assertion leaves this helper but not the test that called it.
    void DoubleClick(TBrowserList& list, const std::string& item) {
        ASSERT_TRUE(SelectListItemByText(list, item)) << item;
        list.DoubleClick();
    }
    // Selecting by text does not itself report a click, so the navigation is told directly.
    void Click(TBrowserList& list, const std::string& item) {
        ASSERT_TRUE(SelectListItemByText(list, item)) << item;
        nav_.ListClicked(list);
    }

    ScratchDirectory scratch_;
    TqsRegistryStore store_{scratch_.File("registry")};
    TVessaroBrowserSettings settings_{store_};
    TqsVessaroBrowser browser_;
    TBrowserMainWindowModel model_{browser_, settings_};
    TL1HelpDisplayer help_;
    TBrowserNavigation nav_{model_, browser_, help_};
    RecordingWinHelp winHelp_;
    ScopedWinHelpTarget target_{winHelp_};
    ScriptedUserInterfaceHost host_;
    ScopedUIHost hostScope_{host_};
    std::vector<std::string> events_;
    bool inspectorOpen_ = false;
};

TEST_F(BrowserNavigation, AClickOnAUnitFillsItsListsAndEmptiesTheMembers) {
    Click(model_.lstUnits, "UnitA");
    Click(model_.lstClassesInUnit, "TBase");
    EXPECT_EQ(Items(model_.lstPropertiesInClass), "Width");
    // Changing the unit must empty the member lists, since they still show members of TBase, a
    // class of the unit before.
    Click(model_.lstUnits, "UnitB");
    EXPECT_EQ(Items(model_.lstClassesInUnit), "TDerived");
    EXPECT_EQ(Items(model_.lstInterfacesInUnit), "IShape");
    EXPECT_EQ(Items(model_.lstRoutinesInUnit), "Build|Count");
    // The entry behind the text must be the class itself, not just a matching name.
    EXPECT_EQ(model_.lstClassesInUnit.Items().Objects(0), browser_.GetSymbolTable()->FindClass("TDerived"));
    EXPECT_EQ(Items(model_.lstPropertiesInClass), "");
    // The glyph is 1 for a tab whose list has items and 0 for one whose list is empty.
    EXPECT_EQ(nav_.TabGlyph(TBrowserTab::Classes), 1);
    EXPECT_EQ(nav_.TabGlyph(TBrowserTab::ClassProperties), 0);
    // No topic on a single click; the class's members and diagram.
    Click(model_.lstInterfacesInUnit, "IShape");
    EXPECT_EQ(Items(model_.lstMethodsInInterface), "Draw");
    EXPECT_EQ(nav_.TabGlyph(TBrowserTab::InterfaceMethods), 1);
    EXPECT_EQ(nav_.TabGlyph(TBrowserTab::InterfaceEvents), 0);
    EXPECT_TRUE(winHelp_.Macros().empty());
    // The class draws a box diagram and a painted view, the interface a box diagram alone.
    EXPECT_EQ(events_, (std::vector<std::string>{"box TObject TBase horizontal", "view TObject TBase",
                                                 "box  IShape horizontal"}));
    // Choosing another unit and then an interface does not change the current class.
    EXPECT_EQ(nav_.CurrentClass(), "TBase");
}

TEST_F(BrowserNavigation, ADoubleClickInAllClassesShowsTheClassEverywhere) {
    // The inspector is told of a selection only while it is open.
    inspectorOpen_ = true;
    DoubleClick(model_.lstAllClasses, "TBase");
    EXPECT_EQ(GetSelectedListItemText(model_.lstUnits), "UnitA");
    EXPECT_EQ(GetSelectedListItemText(model_.lstClassesInUnit), "TBase");
    EXPECT_EQ(Items(model_.lstPropertiesInClass), "Width");
    EXPECT_EQ(Items(model_.lstMethodsInClass), "Paint");
    EXPECT_EQ(Items(model_.lstEventsInClass), "OnPaint");
    // Several lists are selected along the way, yet there is one jump, to the class.
    EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump("IDH_Class_TBase")}));
    EXPECT_EQ(events_, (std::vector<std::string>{"box TObject TBase horizontal", "view TObject TBase", "inspector TBase"}));
    EXPECT_EQ(nav_.CurrentClass(), "TBase");
}

TEST_F(BrowserNavigation, DoubleClicksJumpToTheirTopics) {
    struct Case {
        TBrowserList& list;
        std::string item;
        std::string context;
    };
    // Fills the lists of the unit and the class, from which the last cases take their items.
    Click(model_.lstUnits, "UnitA");
    Click(model_.lstClassesInUnit, "TBase");
    const Case cases[] = {
        {model_.lstAllRoutines, "Build (UnitB)", "IDH_UnitB_Build"},
        {model_.lstAllRoutines, "Count", "IDH_UnitB_Count"},
        {model_.lstAllProperties, "Width (TBase)", "IDH_TBase_Width"},
        {model_.lstAllMethods, "Draw (IShape)", "IDH_IShape_Draw"},
        {model_.lstAllTypes, "TKind", "IDH_Type_TKind"},
        {model_.lstAllVariables, "Current", "IDH_Var_Current"},
        {model_.lstAllConstants, "MaxCount", "IDH_Const_MaxCount"},
        {model_.lstAllResourceStrings, "SNoShape", "IDH_RString_SNoShape"},
        {model_.lstUnits, "UnitA", "IDH_Unit_UnitA"},
        {model_.lstRoutinesInUnit, "Build", "IDH_UnitA_Build"},
        {model_.lstEventsInClass, "OnPaint", "IDH_TBase_OnPaint"},
    };
    for (const Case& c : cases) {
        // Each case is compared with the whole list of macros, so the jump of the case before has
        // to go.
        winHelp_.calls.clear();
        DoubleClick(c.list, c.item);
        EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump(c.context)})) << c.item;
    }
    // Enter in a list is its double click.
    winHelp_.calls.clear();
    EXPECT_TRUE(model_.ListKeyDown(model_.lstAllTypes, kEnterKey));
    EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump("IDH_Type_TKind")}));
}

TEST_F(BrowserNavigation, TheMemberPanesJumpInTheirOwnOwner) {
    // A unit with a class and an interface, each with a member of every kind.
    WriteDatabase(scratch_.File("Boxes.Q4R"), [](TL1OPascalSymbolTable& table) {
        TL1OPascalSymbolTable_Unit* unit = table.AddUnit("Boxes");
        // The casts give both elements one common type, which the braced list needs before the
        // loop can deduce it.
        for (auto* owner : {static_cast<TL1OPascalSymbolTable_ClassOrInterface*>(unit->AddClass("TBox")),
                            static_cast<TL1OPascalSymbolTable_ClassOrInterface*>(unit->AddInterface("IBox"))}) {
            owner->AddProperty("Size", 0x02);
            owner->AddMethod("Grow", 0x02);
            owner->AddEvent("OnGrow", 0x02);
        }
    });
    ASSERT_TRUE(model_.Connect(scratch_.File("Boxes.Q4R")));
    Click(model_.lstUnits, "Boxes");
    Click(model_.lstClassesInUnit, "TBox");
    // A class and an interface are now both chosen and have members of the same names, so only the
    // owner in the topic shows whether a pane asked the right one.
    Click(model_.lstInterfacesInUnit, "IBox");
    const std::pair<TBrowserList*, std::string> cases[] = {
        {&model_.lstPropertiesInClass, "IDH_TBox_Size"},   {&model_.lstMethodsInClass, "IDH_TBox_Grow"},
        {&model_.lstEventsInClass, "IDH_TBox_OnGrow"},     {&model_.lstPropertiesInInterface, "IDH_IBox_Size"},
        {&model_.lstMethodsInInterface, "IDH_IBox_Grow"},  {&model_.lstEventsInInterface, "IDH_IBox_OnGrow"},
    };
    for (const auto& [list, context] : cases) {
        winHelp_.calls.clear();
        // Takes the member name from the end of the context: IDH_TBox_Size gives Size.
        DoubleClick(*list, context.substr(context.rfind('_') + 1));
        EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump(context)})) << list->Name();
    }
}

TEST_F(BrowserNavigation, DoubleClicksWithoutASelectionDoNothing) {
    for (TBrowserList* list : model_.Lists()) {
        list->SetItemIndex(-1);
        // Lists without a double click handler are passed over.
        if (list->HasDoubleClick()) list->DoubleClick();
    }
    EXPECT_TRUE(winHelp_.Macros().empty());
    EXPECT_TRUE(events_.empty());
}

TEST_F(BrowserNavigation, TheOwnerOfATableWideMemberTellsClassFromInterface) {
    ASSERT_TRUE(SelectListItemByText(model_.lstAllProperties, "Width (TBase)"));
    EXPECT_TRUE(nav_.IsClassMemberEntry(model_.lstAllProperties));
    ASSERT_TRUE(SelectListItemByText(model_.lstAllMethods, "Draw (IShape)"));
    // The entry's text has the same form for both kinds, so the owner in brackets has to be looked
    // up to tell them apart.
    EXPECT_FALSE(nav_.IsClassMemberEntry(model_.lstAllMethods));
    EXPECT_EQ(EntryMemberPart("Caption (IControl)"), "Caption");
    EXPECT_EQ(EntryOwnerPart("Caption (IControl)"), "IControl");
    // An entry without brackets has no owner part, and the result is empty.
    EXPECT_EQ(EntryOwnerPart("Count"), "");
}

TEST_F(BrowserNavigation, ZoomTextsGiveClampedPercents) {
    // Numbers are held between 25 and 400, so 900 gives 400 and 10 gives 25. Text without a number
    // gives 100, while one too long for an int counts as large and gives 400.
    const std::pair<const char*, int> cases[] = {{"150 %", 150}, {"900", 400}, {"10 %", 25}, {"zoom", 100},
                                                 {"", 100},      {"25 %", 25}, {"99999999999999", 400}};
    std::vector<int> set;
    nav_.Hooks.setZoom = [&](int percent) { set.push_back(percent); };
    for (const auto& [text, percent] : cases) {
        nav_.ZoomChosen(text);
        EXPECT_EQ(nav_.ZoomPercent(), percent) << text;
    }
    // The hook is called once for each text, including those that fall back to 100.
    EXPECT_EQ(set.size(), std::size(cases));
}

TEST_F(BrowserNavigation, ChangingTheDirectionRedrawsTheDiagramShownWhicheverListShowedIt) {
    // No diagram is shown yet, so the direction is just remembered and nothing is drawn.
    nav_.TreeDirectionChosen(false);
    EXPECT_TRUE(events_.empty());
    // The diagram page's list of classes, then its interfaces.
    Click(model_.lstClasses, "TDerived");
    Click(model_.lstInterfaces, "IShape");
    events_.clear();
    nav_.TreeDirectionChosen(true);
    nav_.DiagramTabChosen(true);
    nav_.TreeDirectionChosen(false);
    // Three calls leave two entries, both for the diagram shown last. TDerived, shown before it,
    // is not drawn again.
    EXPECT_EQ(events_, (std::vector<std::string>{"box  IShape horizontal", "box  IShape vertical"}));
    EXPECT_FALSE(nav_.BoxDiagram()->Horizontal);
    // The Units page's list, while the diagram page's list keeps its choice.
    nav_.DiagramTabChosen(false);
    Click(model_.lstUnits, "UnitA");
    Click(model_.lstClassesInUnit, "TBase");
    events_.clear();
    nav_.TreeDirectionChosen(true);
    // A class shown from the Units page has two diagrams, and both must turn.
    EXPECT_EQ(events_, (std::vector<std::string>{"box TObject TBase horizontal", "view TObject TBase"}));
    EXPECT_TRUE(nav_.BoxDiagram()->Horizontal);
    EXPECT_TRUE(nav_.ViewDiagram()->Horizontal);
}

TEST_F(BrowserNavigation, NodesOfTheDiagramsLeadToTopicsAndDiagrams) {
    nav_.ShowTopicOfDiagramNode("TDerived");
    nav_.DiagramTabChosen(true);
    nav_.ShowTopicOfDiagramNode("IShape");
    // The topic's prefix follows the kind of the node: Class for TDerived and Interface for
    // IShape.
    EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump("IDH_Class_TDerived"), MainJump("IDH_Interface_IShape")}));
    nav_.ShowDiagramOfNode("IShape");
    nav_.DiagramTabChosen(false);
    inspectorOpen_ = true;
    nav_.ShowDiagramOfNode("TDerived");
    const std::string missing =
        "Sorry. Can't display the total diagram for TObject because it is located in another file, or a diagram "
        "for it doesn't exist.";
    // TObject is the root of the class diagrams but has no class entry in the library, so asking
    // for its own diagram ends in this message.
    host_.ExpectMessage(missing);
    nav_.ShowDiagramOfNode("TObject");
    // The painted view: a left click changes no diagram, a right click on an
    // unknown class says so.
    nav_.VisualDiagramNodeClick("TBase", false);
    host_.ExpectMessage(missing);
    nav_.VisualDiagramNodeClick("TObject", true);
    // The last entry comes from the left click on TBase, which tells the inspector although it
    // draws nothing. The two requests for TObject leave no entry.
    EXPECT_EQ(events_, (std::vector<std::string>{"box  IShape horizontal", "box TObject TDerived horizontal",
                                                 "view TObject TDerived", "inspector TDerived", "inspector TBase"}));
}

TEST_F(BrowserNavigation, TheInspectorsCallbacksAreNotSentBack) {
    // With the inspector open, a selection would normally be sent to it. Calls that come from the
    // inspector must not be, or the two would keep answering each other.
    inspectorOpen_ = true;
    nav_.InspectorSelectClass("TDerived");
    nav_.InspectorShowDiagram("TBase");
    nav_.InspectorShowMemberTopic("TBase", "Paint", 1);
    nav_.InspectorShowMemberTopic("TBase", "Paint", 3);
    EXPECT_TRUE(nav_.SyncInspector());
    // No entry starts with "inspector", not even after the synchronisation. The first call brings
    // up the units page, and the second draws TBase and brings up the diagram page.
    EXPECT_EQ(events_, (std::vector<std::string>{"units page", "box TObject TBase horizontal", "view TObject TBase",
                                                 "diagram page"}));
    // Two topics were asked for the same member with different kinds, but just one of them led to
    // a jump. Showing the diagram of TBase added no class topic.
    EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump("IDH_Class_TDerived"), MainJump("IDH_TBase_Paint")}));
    EXPECT_EQ(GetSelectedListItemText(model_.lstClassesInUnit), "TBase");
}

TEST_F(BrowserNavigation, TheSearchWindowsChoicesAreLookedUp) {
    // This list stands apart from the model's lists, as a search window's results do, so the
    // navigation has nothing but the text to go by.
    TBrowserList results{"results", 0};
    results.Items().Add("TGone");
    results.SetItemIndex(0);
    // The name is looked up in the table each time, and a miss ends in a message that names the
    // kind searched for.
    host_.ExpectMessage("Couldn't find the class: TGone in the symbol table. This is a strange error.");
    nav_.SearchDialogSelectClass(results);
    host_.ExpectMessage("Couldn't find the interface: TGone in the symbol table. This is a strange error.");
    nav_.SearchDialogSelectInterface(results);
    results.Items().Add("IShape");
    results.SetItemIndex(1);
    nav_.SearchDialogSelectInterface(results);
    // A hit is carried over to the list of the unit that holds the interface, and its topic is
    // shown.
    EXPECT_EQ(GetSelectedListItemText(model_.lstInterfacesInUnit), "IShape");
    EXPECT_EQ(winHelp_.Macros(), (std::vector<std::string>{MainJump("IDH_Interface_IShape")}));
}

TEST_F(BrowserNavigation, AFailedOpeningLeavesTheLibraryBeforeWhole) {
    DoubleClick(model_.lstAllClasses, "TDerived");
    // Kept to compare the object's identity later: the failed opening must neither free nor
    // rebuild the diagram.
    TqsTreeDiagram* shown = nav_.ViewDiagram();
    ASSERT_NE(shown, nullptr);
    TL1OPascalSymbolTable* table = browser_.GetSymbolTable();
    WriteBytes(scratch_.File("Notes.Q4R"), "no database");
    // The failure's box names the file's problem; the headless host takes it.
    SetUIHost(nullptr);
    HeadlessHost().SetOutput(nullptr);
    EXPECT_FALSE(model_.Connect(scratch_.File("Notes.Q4R")));
    // The scripted host has to be back before the checks below, so that an unexpected box in them
    // is noticed.
    SetUIHost(&host_);
    // Looks at the last box because the shared host may still hold boxes of earlier tests.
    EXPECT_EQ(HeadlessHost().Shown().back().rfind(kOpeningFailedText, 0), 0u);
    EXPECT_EQ(browser_.GetSymbolTable(), table);
    // The help displayer holds its own reference to the table, which must not have been cleared or
    // changed either.
    EXPECT_EQ(help_.SymbolTable(), table);
    EXPECT_EQ(nav_.ViewDiagram(), shown);
    EXPECT_EQ(Items(model_.lstClasses), "TBase|TDerived");
    // Jumps and diagrams still go to the library before.
    winHelp_.calls.clear();
    events_.clear();
    nav_.ShowTopicOfDiagramNode("TBase");
    // The lookup, the jump and the drawing all read the old table here, so a table freed by the
    // failed opening would show up at this point.
    EXPECT_TRUE(nav_.SelectClassByName("TDerived", true, true, false, false));
    EXPECT_EQ(winHelp_.Macros(),
              (std::vector<std::string>{MainJump("IDH_Class_TBase"), MainJump("IDH_Class_TDerived")}));
    EXPECT_EQ(events_.back(), "view TObject TDerived");
}
