#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;

namespace {

// Copies the list into a vector, so that a failed comparison prints both sides item by item.
std::vector<std::string> Texts(const TStringList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list[i]);
    return texts;
}

// Names the diagrams it builds after what was asked.
class NamingBuilding : public IBrowserDiagramBuilding {
public:
    void BuildHierarchies(const TL1OPascalSymbolTable& table) override { classes = table.ClassCount(); }
    std::unique_ptr<TqsTreeDiagram> GetClassDiagram(const std::string& name, bool) override {
        return Named("class " + name);
    }
    std::unique_ptr<TqsTreeDiagram> GetInterfaceDiagram(const std::string& name, bool) override {
        return Named("interface " + name);
    }
    // Stays -1 until BuildHierarchies runs, which tells "not called" from a table without classes.
    int classes = -1;

private:
    // Only the root gets a name, which is enough to see which method was asked and for what.
    static std::unique_ptr<TqsTreeDiagram> Named(const std::string& name) {
        auto diagram = std::make_unique<TqsTreeDiagram>();
        diagram->Root()->SetName(name);
        return diagram;
    }
};

}  // namespace

TEST(VessaroBrowser, RoutinesOfSeveralUnitsAreListedOncePerUnit) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> routines;  // unit, routine
        std::vector<std::string> listed;
    };
    // A routine name found in one unit is listed bare; one found in several gets one entry per
    // unit, with the unit in parentheses, sorted. In the third case "build" and "Build" count as
    // the same name, and both entries take the spelling "Build".
    const std::vector<Case> cases = {
        {{{"UnitB", "Build"}, {"UnitA", "Build"}, {"UnitA", "Apply"}, {"UnitB", "Count"}},
         {"Apply", "Build (UnitA)", "Build (UnitB)", "Count"}},
        {{{"UnitB", "Build"}, {"UnitA", "Build"}, {"UnitA", "Apply"}}, {"Apply", "Build (UnitA)", "Build (UnitB)"}},
        {{{"UnitB", "build"}, {"UnitA", "Build"}, {"UnitC", "Halt"}}, {"Build (UnitA)", "Build (UnitB)", "Halt"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        const std::string file = scratch.File("Lib.Q4R");
        WriteDatabase(file, [&](TL1OPascalSymbolTable& table) {
            for (const auto& [unit, routine] : c.routines) {
                // The unit is looked up first, so a second routine of UnitA joins the existing
                // entry instead of adding another UnitA.
                TL1OPascalSymbolTable_Unit* entry = table.FindUnit(unit);
                (entry ? entry : table.AddUnit(unit))->AddRoutine(routine);
            }
        });
        TqsVessaroBrowser browser;
        browser.Connect(file);
        TStringList listed;
        browser.AddRoutineNamesWithUnits(listed);
        EXPECT_EQ(Texts(listed), c.listed) << c.routines.size();
    }
}

TEST(VessaroBrowser, StoredClassDiagramsComeFromTheFileAndTheOthersAreBuilt) {
    ScratchDirectory scratch;
    const std::string file = scratch.File("Lib.Q4R");
    WriteSmallLibrary(file);
    {
        // Puts one diagram into the file's horizontal storage under the class name. The inner
        // block ends with the detach, so the file is released before the browser opens it.
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(file, false, false);
        TqsTreeDiagram stored;
        stored.Root()->SetName("TBase");
        L1SaveObjectToItsOwnStream(&stored, database.GetHorizontalDiagramStorage(), "TBase");
        database.Detach();
    }
    TqsVessaroBrowser browser;
    auto building = std::make_unique<NamingBuilding>();
    // The browser takes ownership below; this plain pointer is kept only to read the counter
    // afterwards and is valid while the browser holds the builder.
    NamingBuilding* builder = building.get();
    browser.SetDiagramBuilding(std::move(building));
    browser.Connect(file);
    EXPECT_EQ(builder->classes, 2);

    // The diagram was stored as a horizontal one, so asking with true finds it and built stays
    // null. With false there is nothing stored for TBase, and the builder answers.
    TBrowserDiagram stored = browser.GetTreeDiagram("TBase", true);
    ASSERT_NE(stored.diagram, nullptr);
    EXPECT_EQ(stored.built, nullptr);
    EXPECT_EQ(stored.diagram->GetRootName(), "TBase");
    EXPECT_EQ(browser.GetTreeDiagram("TBase", false).diagram->GetRootName(), "class TBase");
    EXPECT_EQ(browser.GetTreeDiagram("TDerived", true).built->GetRootName(), "class TDerived");
    EXPECT_EQ(browser.GetInterfaceTreeDiagram("IShape", true).built->GetRootName(), "interface IShape");

    // The file is closed between the readings: it may go, and a later
    // reading says so.
    std::filesystem::remove(file);
    // A stored diagram is read from the file at each request, so it fails once the file is gone.
    // The symbol table was loaded by Connect and stays in memory.
    EXPECT_THROW(browser.GetTreeDiagram("TBase", true), Exception);
    EXPECT_NE(browser.GetSymbolTable(), nullptr);
}

TEST(VessaroBrowser, AFailedOpeningKeepsTheDatabaseBefore) {
    ScratchDirectory scratch;
    const std::string good = scratch.File("Good.Q4R");
    WriteSmallLibrary(good);
    const std::string noTable = scratch.File("NoTable.Q4R");
    WriteRawDatabase(noTable, 7, "");
    TqsVessaroBrowser browser;
    EXPECT_EQ(browser.GetSymbolTable(), nullptr);
    EXPECT_THROW(browser.Connect(noTable), Exception);
    EXPECT_EQ(browser.GetSymbolTable(), nullptr);
    browser.Connect(good);
    TL1OPascalSymbolTable* table = browser.GetSymbolTable();
    ASSERT_NE(table, nullptr);
    // Three ways to fail: no file, a database without a symbol table, and a directory.
    for (const std::string& bad : {scratch.File("Missing.Q4R"), noTable, scratch.Path()}) {
        EXPECT_THROW(browser.Connect(bad), Exception) << bad;
        // The same address shows that the old table itself survived, not that an equal one was
        // loaded again.
        EXPECT_EQ(browser.GetSymbolTable(), table) << bad;
        EXPECT_EQ(table->UnitCount(), 2) << bad;
        TStringList routines;
        browser.AddRoutineNamesWithUnits(routines);
        EXPECT_EQ(routines.Count(), 4) << bad;
        ASSERT_NE(browser.GetTreeDiagram("TDerived", true).diagram, nullptr) << bad;
    }
}
