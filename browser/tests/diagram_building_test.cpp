/*
 * Checks how tree diagrams of classes and interfaces are built from the ancestor names in a symbol
 * table. Some tests feed a builder directly, others write a database and go through the browser,
 * which builds the hierarchies when it connects. The hierarchies have to be built before a diagram
 * is asked for, and the table's merged lists before the hierarchies. A diagram holds the line of
 * ancestors above the chosen class and what descends from it, without its siblings; the tests
 * compare it as text, where R(A B) means R with the children A and B.
 */
#include "browser/diagram_building.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/diagrams/tests/dev_warnings_logger.h"
#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/tests/tree_shape.h"

using namespace vessaro;
using namespace vessaro::testing_support;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;

namespace {

TEST(DiagramBuilding, ARepeatedNameIsSkippedWithItsTrace) {
    TL1OPascalSymbolTable table;
    // The names differ only in case and so count as the same. The ancestors differ, so the shape
    // of the diagram shows which of the two was kept.
    table.AddUnit("UnitA")->AddClass("TFoo")->AncestorName = "TObject";
    table.AddUnit("UnitB")->AddClass("tfoo")->AncestorName = "TOther";
    table.GetUnit(0)->AddInterface("IFoo");
    table.GetUnit(1)->AddInterface("ifoo");
    table.BuildMergedLists();
    DevWarningsLogger logger;
    LoggerScope scope(logger);
    TL1Q4RBrowser_DiagramBuilding building;
    building.BuildHierarchies(table);
    // Which of the two comes first in the merged list is not assumed; the expected texts are made
    // from whichever did.
    const std::string first = table.GetClass(0)->GetName();
    // ElementsAre checks number and order too: one warning for the classes, then one for the
    // interfaces, and nothing else.
    EXPECT_THAT(logger.warnings, testing::ElementsAre("Two classes with the same name: " + first,
                                                      "Two interfaces with the same name: " +
                                                          table.GetInterface(0)->GetName()));
    EXPECT_EQ(building.ClassForest().Members().Count(), 1);
    // The lookup ignores case as well: "TFOO" finds the entry that was kept.
    EXPECT_EQ(Shape(*building.GetClassDiagram("TFOO", false)->Root()),
              (first == "TFoo" ? "TObject(TFoo)" : "TOther(tfoo)"));
}

TEST(DiagramBuilding, ALoneClassComesBackUnlaid) {
    TL1OPascalSymbolTable table;
    // A class that names itself as ancestor gets no parent, so it ends up as a tree of one node.
    table.AddUnit("UnitA")->AddClass("TSelf")->AncestorName = "TSelf";
    table.BuildMergedLists();
    TL1Q4RBrowser_DiagramBuilding building;
    building.BuildHierarchies(table);
    // Asked for horizontally, yet Horizontal stays false and the rectangle stays zero: a single
    // node is returned without a layout.
    auto diagram = building.GetClassDiagram("TSelf", true);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(Shape(*diagram->Root()), "TSelf");
    EXPECT_FALSE(diagram->Horizontal);
    const TqsTreeDiagramNode* root = diagram->Root();
    EXPECT_EQ(std::vector<int>({root->Left, root->Top, root->Right, root->Bottom}), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(building.GetClassDiagram("TMissing", false), nullptr);
    // Classes and interfaces are looked up separately, so a class name finds no interface.
    EXPECT_EQ(building.GetInterfaceDiagram("TSelf", false), nullptr);
}

TEST(DiagramBuilding, ADatabaseWithAncestorCyclesOpensWithEveryDiagram) {
    ScratchDirectory scratch;
    const std::string file = scratch.File("Cycles.Q4R");
    WriteDatabase(file, [](TL1OPascalSymbolTable& table) {
        // TA and TB name each other from two units, and TC hangs below TB. The cycle is cut above
        // TB, which becomes the root. TA's diagram is then TB(TA), without the sibling TC, while
        // TB's own shows both children.
        TL1OPascalSymbolTable_Unit* one = table.AddUnit("UnitOne");
        one->AddClass("TA")->AncestorName = "TB";
        one->AddClass("TSelf")->AncestorName = "TSelf";
        TL1OPascalSymbolTable_Unit* two = table.AddUnit("UnitTwo");
        two->AddClass("TB")->AncestorName = "TA";
        two->AddClass("TC")->AncestorName = "TB";
    });
    TqsVessaroBrowser browser;
    browser.Connect(file);
    struct Case {
        const char* name;
        const char* shape;
    };
    for (const Case& c : {Case{"TA", "TB(TA)"}, Case{"TB", "TB(TA TC)"}, Case{"TC", "TB(TC)"},
                          Case{"TSelf", "TSelf"}}) {
        TBrowserDiagram diagram = browser.GetTreeDiagram(c.name, false);
        ASSERT_NE(diagram.diagram, nullptr) << c.name;
        EXPECT_EQ(Shape(*diagram.diagram->Root()), c.shape) << c.name;
    }
}

// Classes T1(T0), T2(T1), ... in one unit.
void WriteChain(const std::string& file, int levels) {
    // The loop starts at 1, and T0 exists only as the ancestor name of T1. So 5 levels need 4
    // classes, T1 to T4, with T0 as the root.
    WriteDatabase(file, [levels](TL1OPascalSymbolTable& table) {
        TL1OPascalSymbolTable_Unit* unit = table.AddUnit("UnitChain");
        for (int i = 1; i < levels; ++i)
            unit->AddClass("T" + std::to_string(i))->AncestorName = "T" + std::to_string(i - 1);
    });
}

TEST(DiagramBuilding, AHostileDepthIsRefusedNamingTheClass) {
    ScratchDirectory scratch;
    const std::string deep = scratch.File("Deep.Q4R");
    WriteChain(deep, 5000);
    TqsVessaroBrowser browser;
    // Opening the deep library succeeds; the depth is refused only when a diagram is asked for.
    browser.Connect(deep);
    try {
        browser.GetTreeDiagram("T4000", true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The count covers the whole line through T4000, ancestors and descendants together: T0 to
        // T4999.
        EXPECT_THAT(e.what(), testing::HasSubstr("The diagram of T4000 has 5000 levels"));
    }
    const std::string drawn = scratch.File("Drawn.Q4R");
    WriteChain(drawn, 900);
    // The same browser goes on to another library after the refusal.
    browser.Connect(drawn);
    TBrowserDiagram diagram = browser.GetTreeDiagram("T450", true);
    ASSERT_NE(diagram.diagram, nullptr);
    int levels = 1;
    // Follows the line while a node has exactly one child, with the root counted beforehand. T450
    // lies in the middle, so 900 levels mean that both the part above and the part below it are
    // there.
    for (const TqsTreeNode* node = diagram.diagram->Root(); node->ChildCount() == 1; node = node->GetChild(0))
        ++levels;
    EXPECT_EQ(levels, 900);
}

TEST(DiagramBuilding, AFailedOpeningKeepsTheHierarchiesBefore) {
    ScratchDirectory scratch;
    const std::string good = scratch.File("Good.Q4R");
    WriteSmallLibrary(good);
    TqsVessaroBrowser browser;
    browser.Connect(good);
    ASSERT_NE(browser.GetTreeDiagram("TDerived", false).diagram, nullptr);
    // The shape before the failed opening; the same must come back after it.
    EXPECT_EQ(Shape(*browser.GetTreeDiagram("TDerived", false).diagram->Root()), "TObject(TBase(TDerived))");
    const std::string noTable = scratch.File("NoTable.Q4R");
    WriteRawDatabase(noTable, 7, "");
    // The opening fails for want of a symbol table, and the hierarchies built from the good
    // library must not have been touched by then.
    EXPECT_THROW(browser.Connect(noTable), Exception);
    ASSERT_NE(browser.GetTreeDiagram("TDerived", false).diagram, nullptr);
    EXPECT_EQ(Shape(*browser.GetTreeDiagram("TDerived", false).diagram->Root()), "TObject(TBase(TDerived))");
}

}  // namespace

namespace {

TEST(DiagramBuilding, BuiltDiagramsAreLaidOutInTheirDirection) {
    TL1OPascalSymbolTable table;
    TL1OPascalSymbolTable_Unit* unit = table.AddUnit("UnitA");
    // R is no class of the table; it enters the tree only as the ancestor of A and B.
    unit->AddClass("A")->AncestorName = "R";
    unit->AddClass("B")->AncestorName = "R";
    table.BuildMergedLists();
    TL1Q4RBrowser_DiagramBuilding building;
    building.BuildHierarchies(table);
    auto vertical = building.GetClassDiagram("R", false);
    EXPECT_FALSE(vertical->Horizontal);
    // The bounds cover R and its two children after the vertical layout.
    const TRect bounds = vertical->GetBounds();
    EXPECT_EQ(std::vector<int>({bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}),
              std::vector<int>({6, 6, 118, 96}));
    auto horizontal = building.GetClassDiagram("A", true);
    EXPECT_TRUE(horizontal->Horizontal);
    // B is left out as a sibling of A, and in the horizontal layout the child stands to the right
    // of the root.
    EXPECT_EQ(Shape(*horizontal->Root()), "R(A)");
    EXPECT_EQ(horizontal->Root()->GetChild(0)->Left, 95);
}

}  // namespace
