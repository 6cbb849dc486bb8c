// The class inspector's tree, glyphs, labels and clicks on a table of our
// own: the TButton chain, a class whose ancestor is missing, and ancestor
// cycles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/class_inspector.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

using namespace vessaro;

namespace class_inspector_tests {

// The same numbers serve as image index and data of the member nodes, which is why the tests
// compare Image and Data with them.
constexpr std::uint8_t kInspectorPrivate = 0, kInspectorProtected = 1, kInspectorPublic = 2, kInspectorPublished = 3;

// Keeps the texts of user warnings and drops other entries and the task calls, so a test can check
// exactly what the inspector warned about.
class InspectorWarnings : public TqsBaseLogger {
public:
    void BeginTaskEx(const std::string&, int, LogLevel, int) override {}
    void TaskSucceeded() override {}
    TqsLogEntry_Task* EndTask() override { return nullptr; }
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

// TButton < TButtonControl < TWinControl < TControl < TComponent <
// TPersistent < TObject < TRoot; TWinControl has only a private property,
// TRoot (above TObject) one that must never show.
void FillControls(TL1OPascalSymbolTable& table) {
    TL1OPascalSymbolTable_Unit* unit = table.AddUnit("Controls");
    // The ancestor is given by name only, so a class may name one that is added later, that is
    // itself, or that does not exist.
    const auto add = [unit](const char* name, const char* ancestor) {
        TL1OPascalSymbolTable_Class* entry = unit->AddClass(name);
        entry->AncestorName = ancestor;
        return entry;
    };
    // Published is a visibility the inspector shows by default, so if Hidden is absent from the
    // tree, only the stop at TObject can be the reason.
    add("TRoot", "")->AddProperty("Hidden", kInspectorPublished);
    add("TObject", "TRoot");
    add("TPersistent", "TObject")->AddProperty("Owner", kInspectorProtected);
    TL1OPascalSymbolTable_Class* component = add("TComponent", "TPersistent");
    component->AddProperty("Name", kInspectorPublished);
    component->AddMethod("Loaded", kInspectorProtected);
    TL1OPascalSymbolTable_Class* control = add("TControl", "TComponent");
    control->AddProperty("Color", kInspectorPublished);
    control->AddProperty("Caption", kInspectorPublished);
    // TComponent has a Name as well. Both are expected in the tree, each under its own class: a
    // redeclared property does not hide the inherited one.
    control->AddProperty("Name", kInspectorPublic);
    control->AddEvent("OnClick", kInspectorPublished);
    // Private members are not shown by default, so TWinControl gets no node of its own until the
    // private box is checked.
    add("TWinControl", "TControl")->AddProperty("Handle", kInspectorPrivate);
    add("TButtonControl", "TWinControl")->AddProperty("Checked", kInspectorPublic);
    add("TButton", "TButtonControl")->AddProperty("Default", kInspectorPublished);
    // Its ancestor is in no unit of the table.
    add("TOrphan", "TMissing")->AddProperty("Lonely", kInspectorPublic);
    // Two classes naming each other, and a class naming itself.
    add("TCycleA", "TCycleB")->AddProperty("A", kInspectorPublic);
    add("TCycleB", "TCycleA")->AddProperty("B", kInspectorPublic);
    add("TSelf", "TSelf")->AddMethod("Me", kInspectorPublic);
    // Called once the classes are all in, so that the merged lists cover them.
    table.BuildMergedLists();
}

// Writes the tree as one line: "TButton:Default | TControl:Color,Caption". A node without children
// has no colon, so the flat alphabetical list comes out as bare texts. Only one level of children
// is written, which is as deep as the grouped tree goes in these tests.
std::string InspectorTreeText(const std::vector<TInspectorNode>& nodes) {
    std::string text;
    for (const TInspectorNode& node : nodes) {
        if (!text.empty()) text += " | ";
        text += node.Text;
        if (node.Children.empty()) continue;
        text += ":";
        for (size_t i = 0; i < node.Children.size(); ++i) text += (i ? "," : "") + node.Children[i].Text;
    }
    return text;
}

}  // namespace class_inspector_tests

using namespace class_inspector_tests;

class ClassInspector : public ::testing::Test {
protected:
    // The three handlers write into one list, so a test checks the order of the calls as well as
    // their arguments. The number at the end of a member call is the tab: 0 for properties, 2 for
    // events.
    void SetUp() override {
        FillControls(table);
        inspector.SetSymbolTable(&table);
        inspector.OnSelectClass = [this](const std::string& name) { calls.push_back("class " + name); };
        inspector.OnShowDiagram = [this](const std::string& name) { calls.push_back("diagram " + name); };
        inspector.OnShowMemberTopic = [this](const std::string& owner, const std::string& member, int kind) {
            calls.push_back("member " + owner + "." + member + " " + std::to_string(kind));
        };
    }
    // The order of the members matters: the scope refers to the logger and the inspector points at
    // the table, and members are destroyed in reverse order, so the users go first.
    InspectorWarnings logger;
    LoggerScope scope{logger};
    TL1OPascalSymbolTable table;
    TClassInspectorModel inspector;
    std::vector<std::string> calls;
};


TEST_F(ClassInspector, TheTButtonChainGroupsVisibleMembersAndStopsAtTObject) {
    inspector.SelectClass("TButton");
    // TWinControl is missing because its one property is private, and TObject because it has no
    // members. The walk ends there, so TRoot's published property does not appear.
    EXPECT_EQ(InspectorTreeText(inspector.Nodes()),
              "TButton:Default | TButtonControl:Checked | TControl:Color,Caption,Name | TComponent:Name | "
              "TPersistent:Owner");
    const TInspectorNode& first = inspector.Nodes().front();
    EXPECT_TRUE(first.Bold);
    // Class nodes carry no image; only member nodes show their visibility.
    EXPECT_EQ(first.Image, -1);
    EXPECT_EQ(first.Children[0].Image, kInspectorPublished);
    EXPECT_EQ(first.Children[0].Data, kInspectorPublished);
    // Node 2 is TControl and its third child is Name, which TControl declares public although
    // TComponent publishes it.
    EXPECT_EQ(inspector.Nodes()[2].Children[2].Image, kInspectorPublic);
    EXPECT_EQ(inspector.Selected().top, 0);
    EXPECT_EQ(inspector.ComboIndex(), inspector.ClassItems().IndexOf("TButton"));
    EXPECT_EQ(inspector.ClassTopicHint(), "Show class topic for TButton");
    EXPECT_EQ(inspector.DiagramTopicHint(), "Show diagram for TButton");
    // Glyph 1 marks a tab with something visible anywhere in the chain, whichever tab is open:
    // Default for the properties, the protected Loaded for the methods, OnClick for the events.
    for (int tab = 0; tab < kInspectorTabCount; ++tab) EXPECT_EQ(inspector.TabGlyph(tab), 1) << tab;
    EXPECT_TRUE(logger.warnings.empty());
}

TEST_F(ClassInspector, TheTabsAndTheVisibilitiesChooseTheMembers) {
    inspector.SelectClass("TButton");
    // Tab 1 holds the methods, and Loaded of TComponent is the only one in TButton's chain.
    inspector.TabChanged(1);
    EXPECT_EQ(InspectorTreeText(inspector.Nodes()), "TComponent:Loaded");
    inspector.TabChanged(0);
    // The first flag is the private box. With it alone, the property left out before is now the
    // only one shown.
    inspector.UpdateVisibilitySet(true, false, false, false);
    EXPECT_EQ(InspectorTreeText(inspector.Nodes()), "TWinControl:Handle");
    // The glyph of a tab that is not open follows the boxes too: the chain's only method is
    // protected, so nothing is left to show there.
    EXPECT_EQ(inspector.TabGlyph(1), 0);
    // Every box unchecked: an empty tree and every glyph 0.
    inspector.UpdateVisibilitySet(false, false, false, false);
    EXPECT_TRUE(inspector.Nodes().empty());
    for (int tab = 0; tab < kInspectorTabCount; ++tab) EXPECT_EQ(inspector.TabGlyph(tab), 0) << tab;
}

TEST_F(ClassInspector, AMissingAncestorEndsTheChainAndNamesItInTheLabels) {
    inspector.SelectClass("TOrphan");
    // TMissing is not in the table, so the walk stops after TOrphan and the labels tell the user
    // where more members may come from.
    EXPECT_EQ(InspectorTreeText(inspector.Nodes()), "TOrphan:Lonely");
    EXPECT_EQ(inspector.AdditionalText(), "Additional properties may be inherited from");
    EXPECT_EQ(inspector.AdditionalClassName(), "TMissing");
    // The labels keep their texts until they are set again.
    inspector.SelectClass("TButton");
    EXPECT_EQ(inspector.AdditionalClassName(), "TMissing");
    inspector.SelectClass("TOrphan");
    // Changing the tab sets the label again for the new kind of member, even though TOrphan has no
    // events itself.
    inspector.TabChanged(2);
    EXPECT_EQ(inspector.AdditionalText(), "Additional events may be inherited from");
}

TEST_F(ClassInspector, AlphabeticalModeSortsTheWholeTextOfTheChain) {
    inspector.SelectClass("TButton");
    inspector.SetAlphabetically(true);
    // Sorting uses the text with the class in parentheses, not the member name alone. The two Name
    // entries therefore stand in the order of their classes: "TComponent" comes before "TControl"
    // because m sorts before n.
    EXPECT_EQ(InspectorTreeText(inspector.Nodes()),
              "Caption   (TControl) | Checked   (TButtonControl) | Color   (TControl) | Default   (TButton) | "
              "Name   (TComponent) | Name   (TControl) | Owner   (TPersistent)");
    // In this mode the top nodes are the members themselves, so they carry the visibility image
    // that class nodes lack.
    EXPECT_EQ(inspector.Nodes()[0].Image, kInspectorPublished);
    EXPECT_EQ(inspector.Nodes()[6].Image, kInspectorProtected);
}

TEST_F(ClassInspector, AncestorCyclesEndTheWalksWithAWarning) {
    // One row per cycle. The tab is chosen so that the classes have something to show: TSelf has
    // only a method, so it needs tab 1. cycleAt is the class the walk meets a second time: from
    // TCycleA to TCycleB and back to TCycleA.
    struct Case {
        const char* name;
        int tab;
        const char* grouped;
        const char* alphabetical;
        const char* cycleAt;
    } const cases[] = {
        {"TCycleA", 0, "TCycleA:A | TCycleB:B", "A   (TCycleA) | B   (TCycleB)", "TCycleA"},
        {"TSelf", 1, "TSelf:Me", "Me   (TSelf)", "TSelf"},
    };
    for (const Case& c : cases) {
        // Mode and tab are set before the warnings are cleared, so that a walk over the class
        // still selected from the previous row leaves no warning behind in this one.
        inspector.SetAlphabetically(false);
        inspector.TabChanged(c.tab);
        logger.warnings.clear();
        inspector.SelectClass(c.name);
        EXPECT_EQ(InspectorTreeText(inspector.Nodes()), c.grouped) << c.name;
        inspector.SetAlphabetically(true);
        EXPECT_EQ(InspectorTreeText(inspector.Nodes()), c.alphabetical) << c.name;
        const std::string warning = std::string("The ancestors of ") + c.name + " form a cycle at " + c.cycleAt +
                                    "; the walk up the ancestors stops there.";
        ASSERT_FALSE(logger.warnings.empty()) << c.name;
        // Only the first warning is compared. Both modes have built the tree by now, and how many
        // warnings that gives is left open.
        EXPECT_EQ(logger.warnings.front(), warning) << c.name;
    }
}

TEST_F(ClassInspector, ClicksShowTopicsOrSelectClasses) {
    inspector.SelectClass("TButton");
    // A position is the index of the top node and of its child: node 2 is TControl, child 1 is
    // Caption. Clicking a member also makes its class the one the topic and diagram buttons act
    // on.
    inspector.NodeClicked({2, 1});
    EXPECT_EQ(inspector.ButtonClassName(), "TControl");
    // Child -1 means the top node itself, here the class TButtonControl. The two button clicks
    // that follow must then name this class.
    inspector.NodeClicked({1, -1});
    inspector.ShowClassTopicClicked();
    inspector.ShowDiagramTopicClicked();
    inspector.TabChanged(2);
    inspector.SetAlphabetically(true);
    // In the flat list a top node is a member, so -1 now leads to a member topic. OnClick is the
    // only event, and index 7 lies beyond the list and gives no call: six actions, five entries.
    inspector.NodeClicked({0, -1});
    inspector.NodeClicked({7, -1});
    EXPECT_EQ(calls, (std::vector<std::string>{"member TControl.Caption 0", "class TButtonControl",
                                               "class TButtonControl", "diagram TButtonControl",
                                               "member TControl.OnClick 2"}));
}

TEST_F(ClassInspector, ATableGivenAgainKeepsOneEntryPerClassAndNoneEmpties) {
    // SetUp has already given this table, so a list that was not cleared first would now hold two
    // entries per class.
    inspector.SetSymbolTable(&table);
    inspector.SelectClass("TButton");
    EXPECT_EQ(inspector.ClassItems().Count(), table.ClassCount());
    // Without a table both the class list and the tree shown for TButton must be emptied, as
    // nothing may refer to the old table any longer.
    inspector.SetSymbolTable(nullptr);
    EXPECT_EQ(inspector.ClassItems().Count(), 0);
    EXPECT_TRUE(inspector.Nodes().empty());
    // A class not in the table, or no table: an empty tree and glyphs 0.
    inspector.SelectClass("TButton");
    EXPECT_TRUE(inspector.Nodes().empty());
    EXPECT_EQ(inspector.TabGlyph(0), 0);
}
