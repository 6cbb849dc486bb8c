// The See-tag commands: which arguments each popup command sends after
// asking for the edit context, the connection made once, and the messages
// of a failed call. A recording connection stands in for the bus.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/list_box_routines.h"
#include "browser/main_window_model.h"
#include "browser/see_tags.h"
#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

using namespace vessaro;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;

namespace see_tags_tests {

// What the main program's object would answer, and every call it was sent.
struct RecordedBus {
    // Holds only the calls that succeeded; a refused one leaves no entry.
    std::vector<std::string> calls;
    std::string contextUnit;
    std::string contextClass;
    // When false, calls fail whatever the failure text holds.
    bool offered = true;
    // A text here makes calls fail with it; empty lets them through.
    std::string failure;
    // What the insert calls answer: whether an XML editor took the tag.
    bool inserted = true;
    // Counted by the fixture's factory when it makes a connection, not by the connection itself.
    int connections = 0;
};

// Keeps only a reference to the bus, so a test can change the answers and read the calls after the
// connection has been handed over to the application object.
class RecordingConnection final : public IAutomationConnection {
public:
    explicit RecordingConnection(RecordedBus& bus) : bus_(bus) {}
    AutomationOutcome Call(const std::string& method, const std::vector<std::string>& arguments) override {
        AutomationOutcome outcome;
        // Refuses before anything is recorded, which is why a test can take an empty call list as
        // proof that nothing got through.
        if (!bus_.offered || !bus_.failure.empty()) {
            outcome.error = bus_.offered ? bus_.failure : "The name is not owned";
            return outcome;
        }
        std::string call = method + "(";
        // Quotes the arguments and joins them with commas, so an empty one stays visible: an empty
        // unit and Build give InsertSeeRoutineTag("","Build").
        for (size_t i = 0; i < arguments.size(); ++i) call += (i ? "," : "") + ("\"" + arguments[i] + "\"");
        bus_.calls.push_back(call + ")");
        outcome.succeeded = true;
        // The context request answers through its out strings, unit first and then class; other
        // methods answer with the inserted flag. A tag can therefore be turned down although the
        // call itself succeeded.
        if (method == "GetEditContext")
            outcome.outStrings = {bus_.contextUnit, bus_.contextClass};
        else
            outcome.result = bus_.inserted;
        return outcome;
    }
    bool IsOffered() override { return bus_.offered; }

private:
    RecordedBus& bus_;
};

}  // namespace see_tags_tests

using namespace see_tags_tests;

// Wires the commands to a real model and database, with only the bus replaced. The members are
// built in the order they are declared, and later ones take references to earlier ones, so the
// order matters.
class SeeTags : public ::testing::Test {
protected:
    void SetUp() override {
        // Adds a third unit to the small library, whose TControl has a property, an event and a
        // method for the member commands to name.
        WriteDatabase(scratch_.File("Tags.Q4R"), [](TL1OPascalSymbolTable& table) {
            FillSmallLibrary(table);
            TL1OPascalSymbolTable_Class* control = table.AddUnit("UnitC")->AddClass("TControl");
            control->AddProperty("Caption", 3);
            control->AddEvent("OnClick", 3);
            control->AddMethod("Paint", 2);
        });
        ASSERT_TRUE(model_.Connect(scratch_.File("Tags.Q4R")));
    }
    void Run(TBrowserList& list, const std::string& item) {
        // A fatal check in a helper leaves only the helper. If the item is not found, nothing is
        // executed and the test goes on, so LastCall may still show an earlier call.
        ASSERT_TRUE(SelectListItemByText(list, item)) << list.Name() << " " << item;
        commands_.Execute(list);
    }
    std::string LastCall() const { return bus_.calls.empty() ? std::string() : bus_.calls.back(); }

    ScratchDirectory scratch_;
    TqsRegistryStore store_{scratch_.File("registry")};
    TVessaroBrowserSettings settings_{store_};
    TqsVessaroBrowser browser_;
    TBrowserMainWindowModel model_{browser_, settings_};
    RecordedBus bus_;
    // The factory counts its runs, which lets tests see whether a connection was reused. The
    // symbol table is fetched through a function because the database is connected only later, in
    // SetUp.
    TQ4R_OA_Application application_{[this](const std::string& progId) {
                                         EXPECT_EQ(progId, kAutomationProgID);
                                         ++bus_.connections;
                                         return std::make_unique<RecordingConnection>(bus_);
                                     },
                                     [this] { return browser_.GetSymbolTable(); }};
    std::string currentClass_;
    // The current class is asked for through a function, so a test can change it between two
    // commands.
    TBrowserSeeTagCommands commands_{model_, application_, [this] { return currentClass_; }};
};


TEST_F(SeeTags, EachCommandSendsTheArgumentsItsContextLeavesOut) {
    struct Case {
        const char* contextUnit;
        const char* contextClass;
        // A pointer to member, so a row can name a list of the model that the fixture builds anew
        // for the test.
        TBrowserList TBrowserMainWindowModel::*list;
        const char* item;
        // The arguments of InsertSeeTag run unit, class, one that is empty in these rows,
        // property, method and event.
        const char* call;
    } const cases[] = {
        // A routine of the context's unit goes without it; Build is in two units.
        {"UnitA", "", &TBrowserMainWindowModel::lstAllRoutines, "Build (UnitA)", "InsertSeeRoutineTag(\"\",\"Build\")"},
        {"UnitA", "", &TBrowserMainWindowModel::lstAllRoutines, "Build (UnitB)",
         "InsertSeeRoutineTag(\"UnitB\",\"Build\")"},
        // A unique routine name never needs its unit.
        {"UnitB", "", &TBrowserMainWindowModel::lstAllRoutines, "Apply", "InsertSeeRoutineTag(\"\",\"Apply\")"},
        // The context class in any case is left out.
        {"", "tcontrol", &TBrowserMainWindowModel::lstAllProperties, "Caption (TControl)",
         "InsertSeeTag(\"\",\"\",\"\",\"Caption\",\"\",\"\")"},
        {"", "TBase", &TBrowserMainWindowModel::lstAllMethods, "Paint (TControl)",
         "InsertSeeTag(\"\",\"TControl\",\"\",\"\",\"Paint\",\"\")"},
        {"", "", &TBrowserMainWindowModel::lstAllEvents, "OnClick (TControl)",
         "InsertSeeTag(\"\",\"TControl\",\"\",\"\",\"\",\"OnClick\")"},
        // A class named once in the table goes without its unit.
        {"", "", &TBrowserMainWindowModel::lstAllClasses, "TBase", "InsertSeeTag(\"\",\"TBase\",\"\",\"\",\"\",\"\")"},
        {"", "", &TBrowserMainWindowModel::lstUnits, "UnitB", "InsertSeeTag(\"UnitB\",\"\",\"\",\"\",\"\",\"\")"},
    };
    for (const Case& c : cases) {
        bus_.contextUnit = c.contextUnit;
        bus_.contextClass = c.contextClass;
        // The calls are not cleared between rows, as the total is checked after the loop.
        Run(model_.*(c.list), c.item);
        EXPECT_EQ(LastCall(), c.call) << c.item;
    }
    // Every tag but the unit's asked for the context first.
    EXPECT_EQ(bus_.calls.size(), 2 * std::size(cases) - 1);
    EXPECT_EQ(bus_.calls.front(), "GetEditContext(\"\",\"\")");
    // The connection was made once.
    EXPECT_EQ(bus_.connections, 1);
}

TEST_F(SeeTags, TheUnitsPageSendsTheSelectedUnitAndTheCurrentClass) {
    Run(model_.lstUnits, "UnitA");
    // Drops the tag that choosing the unit has just sent; the selection in the list is what the
    // next steps need.
    bus_.calls.clear();
    model_.lstClassesInUnit.Items().Add("TBase");
    Run(model_.lstClassesInUnit, "TBase");
    EXPECT_EQ(LastCall(), "InsertSeeTag(\"\",\"TBase\",\"\",\"\",\"\",\"\")");
    model_.lstRoutinesInUnit.Items().Add("Build");
    Run(model_.lstRoutinesInUnit, "Build");
    // The edit context is empty here and Build is in two units, so the unit selected on the page
    // is sent along. TBase above needed none.
    EXPECT_EQ(LastCall(), "InsertSeeRoutineTag(\"UnitA\",\"Build\")");
    // Members need the current class.
    model_.lstMethodsInClass.Items().Add("Paint");
    // Compares the number of calls, since LastCall would go on returning the routine's tag. An
    // equal count also rules out a context request.
    const size_t before = bus_.calls.size();
    Run(model_.lstMethodsInClass, "Paint");
    EXPECT_EQ(bus_.calls.size(), before);
    currentClass_ = "TControl";
    Run(model_.lstMethodsInClass, "Paint");
    EXPECT_EQ(LastCall(), "InsertSeeTag(\"\",\"TControl\",\"\",\"\",\"Paint\",\"\")");
}

TEST_F(SeeTags, NothingIsSentWithoutASelection) {
    commands_.Execute(model_.lstAllClasses);
    EXPECT_TRUE(bus_.calls.empty());
    // Without a selection the command stops before it even connects.
    EXPECT_EQ(bus_.connections, 0);
}

TEST_F(SeeTags, AFailedCallRaisesItsReasonOrThatVessaroIsNotRunning) {
    bus_.offered = false;
    try {
        Run(model_.lstUnits, "UnitA");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The user gets the browser's own text, not the bus error about the name.
        EXPECT_EQ(e.Message(), kVessaroNotRunningText);
    }
    bus_.offered = true;
    bus_.failure = "No editor is active";
    try {
        Run(model_.lstAllClasses, "TBase");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // While the bus is offered, its error text reaches the user unchanged.
        EXPECT_EQ(e.Message(), "No editor is active");
    }
    EXPECT_TRUE(bus_.calls.empty());
    // The connection stays for the next command.
    bus_.failure.clear();
    Run(model_.lstUnits, "UnitA");
    EXPECT_EQ(bus_.connections, 1);
    // One call, because a unit's tag is sent without asking for the context.
    EXPECT_EQ(bus_.calls.size(), 1u);
}

TEST_F(SeeTags, ATagNoEditorTookRaisesThatAnXMLEditorIsNeeded) {
    // Only the insert calls answer with this flag, so the context requests still work and the
    // commands get as far as sending the tag.
    bus_.inserted = false;
    const struct {
        TBrowserList TBrowserMainWindowModel::*list;
        const char* item;
    } cases[] = {
        {&TBrowserMainWindowModel::lstUnits, "UnitA"},
        {&TBrowserMainWindowModel::lstAllRoutines, "Build (UnitA)"},
        {&TBrowserMainWindowModel::lstAllProperties, "Caption (TControl)"},
    };
    for (const auto& c : cases) {
        try {
            Run(model_.*(c.list), c.item);
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << "no exception for " << c.item;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), kNoXMLEditorText) << c.item;
        }
        // The tag was sent; the answer said nobody took it.
        EXPECT_EQ(LastCall().rfind("Insert", 0), 0u) << c.item;
    }
}
