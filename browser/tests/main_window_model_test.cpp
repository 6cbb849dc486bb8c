/*
 * Drives the main window model without a window, using small databases written to a scratch
 * directory. Connect loads a file, fills the lists and reports each stage through hooks, which the
 * fixture records as text in one sequence so that their order can be checked. Message boxes go to
 * the shared headless host. Further tests change the file on disk, the column width or the input
 * to a list, then look at the lists, settings and boxes that result.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/list_box_routines.h"
#include "browser/main_window_model.h"
#include "browser/tests/test_databases.h"
#include "browser/vessaro_browser.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"

using namespace vessaro;
using namespace vessaro::browser_tests;
using testing_support::ScratchDirectory;

namespace {

// Puts a bar before each item but the first, so Alpha and Beta give "Alpha|Beta" and an empty list
// gives an empty string.
std::string Joined(const TBrowserList& list) {
    std::string text;
    for (int i = 0; i < list.Items().Count(); ++i) text += (i ? "|" : "") + list.Items()[i];
    return text;
}

// Keeps the status texts in order, including the empty one that ends an opening.
class RecordingReporter : public TL1StatusReporter {
public:
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

}  // namespace

// The members are declared in order of dependence: the store needs the scratch path, the settings
// need the store, and the model refers to the browser and the settings. Moving one of them up
// would use a member before it is constructed.
class BrowserMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHost().SetOutput(nullptr);
        // The headless host is shared and may already hold boxes from earlier tests, so the count
        // at the start marks where this test's boxes begin.
        shownBefore_ = HeadlessHost().Shown().size();
        model_.Hooks.addRecentFile = [this](const std::string& file) { calls_.push_back("recent " + file); };
        model_.Hooks.releaseTable = [this] { calls_.push_back("release"); };
        // A null table means that the inspector must let go of the table it has, and it is
        // recorded under a different text.
        model_.Hooks.setInspectorTable = [this](TL1OPascalSymbolTable* table) {
            calls_.push_back(table ? "inspector table" : "inspector none");
        };
        model_.Hooks.setHelpFile = [this](const std::string& file, TL1OPascalSymbolTable&) {
            calls_.push_back("help " + file);
        };
        // The unit count is read from the table during the call, which shows that the table is
        // already loaded by then.
        model_.Hooks.computeStatistics = [this](const std::string& name, TL1OPascalSymbolTable& table) {
            calls_.push_back("statistics " + name + " " + std::to_string(table.UnitCount()));
        };
    }

    // What the user-interface host showed since the test began.
    std::vector<std::string> Shown() const {
        const auto& shown = HeadlessHost().Shown();
        return {shown.begin() + static_cast<long>(shownBefore_), shown.end()};
    }

    int FilledLists() {
        int filled = 0;
        // The comparison adds 1 for a list with items and 0 for an empty one.
        for (TBrowserList* list : model_.Lists()) filled += list->Items().Count() > 0;
        return filled;
    }

    ScratchDirectory scratch_;
    TqsRegistryStore store_{scratch_.File("registry")};
    TVessaroBrowserSettings settings_{store_};
    TqsVessaroBrowser browser_;
    TBrowserMainWindowModel model_{browser_, settings_};
    std::vector<std::string> calls_;
    size_t shownBefore_ = 0;
};

TEST_F(BrowserMainWindow, OpeningFillsEveryListFromTheTable) {
    const std::string file = scratch_.File("Small.Q4R");
    WriteSmallLibrary(file);
    RecordingReporter reporter;
    model_.StatusReporter = &reporter;
    ASSERT_TRUE(model_.Connect(file));
    EXPECT_EQ(reporter.texts, (std::vector<std::string>{"Opening " + file, ""}));
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"lstUnits", "UnitA|UnitB"},
        {"lstClasses", "TBase|TDerived"},
        {"lstInterfaces", "IShape"},
        {"lstAllInterfaces", "IShape"},
        {"lstAllClasses", "TBase|TDerived"},
        {"lstAllRoutines", "Apply|Build (UnitA)|Build (UnitB)|Count"},
        {"lstAllProperties", "Width (TBase)"},
        {"lstAllMethods", "Draw (IShape)|Paint (TBase)"},
        {"lstAllEvents", "OnPaint (TBase)"},
        {"lstAllTypes", "TKind"},
        {"lstAllVariables", "Current"},
        {"lstAllConstants", "MaxCount"},
        {"lstAllResourceStrings", "SNoShape"},
        {"lstClassesInUnit", ""},
    };
    for (const auto& [name, items] : expected) EXPECT_EQ(Joined(*model_.FindList(name)), items) << name;
    // These are the non-empty lists of the table above. Lists that depend on a chosen unit, class
    // or interface stay empty until something is selected.
    EXPECT_EQ(FilledLists(), 13);
    // Units, classes and interfaces carry their entries.
    TL1OPascalSymbolTable* table = browser_.GetSymbolTable();
    // Checking the object by index guards the pairing of text and entry: UnitB is the second text,
    // so the second object must be its unit.
    EXPECT_EQ(model_.lstUnits.Items().Objects(1), table->FindUnit("UnitB"));
    EXPECT_EQ(model_.lstAllClasses.Items().Objects(0), table->FindClass("TBase"));
    EXPECT_EQ(model_.lstInterfaces.Items().Objects(0), table->FindInterface("IShape"));

    // The order matters here: the inspector drops its table before the release, and it gets the
    // new one last, after help and statistics have been set up.
    EXPECT_EQ(calls_, (std::vector<std::string>{"recent " + file, "inspector none", "release",
                                                "help " + scratch_.File("Small.HLP"), "statistics Small 2",
                                                "inspector table"}));
    EXPECT_EQ(model_.HelpFile(), scratch_.File("Small.HLP"));
    EXPECT_EQ(model_.LibraryName(), "Small");
    EXPECT_EQ(model_.Document().FileName(), file);
    EXPECT_TRUE(model_.ShowStatisticsEnabled());
    // The wait cursor must be back at zero, or the busy state would outlast the opening.
    EXPECT_EQ(WaitCursor().Count(), 0);
    EXPECT_FALSE(HeadlessHost().Busy());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BrowserMainWindow, AFailedOpeningShowsOneBoxAndKeepsTheLibraryBefore) {
    const std::string good = scratch_.File("Good.Q4R");
    WriteSmallLibrary(good);
    ASSERT_TRUE(model_.Connect(good));
    // The pointer is kept to show later that the same table object survived, not an equal one
    // loaded again.
    TL1OPascalSymbolTable* table = browser_.GetSymbolTable();
    const std::string text = scratch_.File("Notes.Q4R");
    WriteBytes(text, "These are notes, no database.\n");
    // Forgets the calls of the good opening, so that whatever is recorded from here on comes from
    // the failed one.
    calls_.clear();
    EXPECT_FALSE(model_.Connect(text));
    ASSERT_EQ(Shown().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The rest of the text varies with the failure.
    EXPECT_EQ(Shown()[0].rfind(kOpeningFailedText, 0), 0u) << Shown()[0];
    EXPECT_NE(Shown()[0].find("Notes.Q4R"), std::string::npos) << Shown()[0];
    // Nothing was let go, cleared or listed as recent.
    EXPECT_EQ(FilledLists(), 13);
    EXPECT_EQ(Joined(model_.lstAllClasses), "TBase|TDerived");
    EXPECT_EQ(browser_.GetSymbolTable(), table);
    // The message part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(calls_.empty()) << calls_.front();
    EXPECT_EQ(model_.HelpFile(), scratch_.File("Good.HLP"));
    EXPECT_EQ(model_.Document().FileName(), good);
    EXPECT_EQ(model_.LibraryName(), "Good");
    EXPECT_TRUE(model_.ShowStatisticsEnabled());
    EXPECT_EQ(WaitCursor().Count(), 0);
}

TEST_F(BrowserMainWindow, AnOlderDatabaseGivesTheVersionMessageOnlyAndNoTable) {
    const std::string old = scratch_.File("Old.Q4R");
    WriteRawDatabase(old, 6, "");
    EXPECT_FALSE(model_.Connect(old));
    ASSERT_EQ(Shown().size(), 1u);
    // The single box starts with the version message itself, not with the general text for a
    // failed opening.
    EXPECT_EQ(Shown()[0].rfind("This program tried to attach to an old version of database (", 0), 0u) << Shown()[0];
    EXPECT_EQ(FilledLists(), 0);
    EXPECT_FALSE(model_.ShowStatisticsEnabled());
    EXPECT_EQ(browser_.GetSymbolTable(), nullptr);
}

TEST_F(BrowserMainWindow, TheRecentFileListGetsTheAbsolutePathOfAFileThatOpened) {
    WriteSmallLibrary(scratch_.File("Small.Q4R"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The relative path below is resolved against the current directory, which belongs to the
    // whole process.
    std::filesystem::current_path(scratch_.Path());
    const bool opened = model_.Connect("./Small.Q4R");
    // Goes back before the assertion, since a failed assertion leaves the test at once and later
    // tests would then run in a scratch directory.
    std::filesystem::current_path(before);
    ASSERT_TRUE(opened);
    EXPECT_EQ(calls_.front(), "recent " + scratch_.File("Small.Q4R"));
}

TEST_F(BrowserMainWindow, ColumnsFollowTheListWidthsAndTheColumnWidth) {
    struct Case {
        int listWidth;
        int columnWidth;
        int columns;
        int memberColumns;
    };
    // 103 * 1.5 = 154.5 goes to 154, and 770 div 154 is 5 where 155 gives 4.
    for (const Case& c : {Case{700, 150, 4, 3}, Case{700, 0, 7, 4}, Case{700, -20, 7, 4}, Case{770, 103, 7, 5},
                          Case{100, 150, 0, 0}}) {
        // The member lists use one and a half times the column width. At 700 and 150 the plain
        // lists get 700 div 150 = 4 columns and the member lists 700 div 225 = 3. Widths of 0 and
        // -20 count as 100, which gives 7 and 4. A list narrower than one column gets 0.
        for (TBrowserList* list : model_.Lists()) list->Width = c.listWidth;
        model_.ApplyColumnWidth(c.columnWidth);
        for (TBrowserList* list : {&model_.lstClassesInUnit, &model_.lstRoutinesInUnit, &model_.lstPropertiesInClass,
                                   &model_.lstMethodsInClass, &model_.lstEventsInClass, &model_.lstAllClasses,
                                   &model_.lstAllRoutines})
            EXPECT_EQ(list->Columns, c.columns) << list->Name() << " at " << c.columnWidth;
        for (TBrowserList* list : {&model_.lstAllProperties, &model_.lstAllMethods, &model_.lstAllEvents})
            EXPECT_EQ(list->Columns, c.memberColumns) << list->Name() << " at " << c.columnWidth;
    }
    // Lists of one column as designed keep it.
    EXPECT_EQ(model_.lstUnits.Columns, 0);
    // This list keeps its 3 columns at each width tried.
    EXPECT_EQ(model_.lstAllTypes.Columns, 3);
}

TEST_F(BrowserMainWindow, TheColumnWidthEditSetsTheSettingOnceStarted) {
    for (TBrowserList* list : model_.Lists()) list->Width = 700;
    // Before Start the edit's text is ignored, so filling the control early cannot overwrite the
    // stored width.
    model_.ColumnWidthTextChanged("300");
    EXPECT_EQ(settings_.ColumnWidth, 150);
    EXPECT_FALSE(model_.ColumnWidthUpDownEnabled());
    model_.Start();
    EXPECT_EQ(model_.ColumnWidthText(), "150");
    EXPECT_EQ(model_.lstAllClasses.Columns, 4);
    struct Case {
        const char* text;
        int width;
        int columns;
    };
    // Text that is no positive number, or too large for an int, falls back to 100. 350 gives 700
    // div 350 = 2 columns, and 2000 is wider than the list and gives 0.
    for (const Case& c : {Case{"abc", 100, 7}, Case{"0", 100, 7}, Case{"-7", 100, 7}, Case{"", 100, 7},
                          Case{"99999999999", 100, 7}, Case{"350", 350, 2}, Case{"2000", 2000, 0}}) {
        model_.ColumnWidthTextChanged(c.text);
        EXPECT_EQ(settings_.ColumnWidth, c.width) << c.text;
        EXPECT_EQ(model_.lstAllClasses.Columns, c.columns) << c.text;
    }
    // The position stops at 1000 although the setting itself keeps 2000.
    EXPECT_EQ(model_.ColumnWidthPosition(), 1000);
    model_.ColumnWidthTextChanged("300");
    settings_.Save();
    // A second settings object on the same store reads back what was saved, so the check does not
    // rest on the first object's memory.
    EXPECT_EQ(TVessaroBrowserSettings(store_).ColumnWidth, 300);
}

TEST_F(BrowserMainWindow, ADroppedDatabaseOpensAndAnotherFileIsRefused) {
    // The lower-case extension must be accepted just like the upper-case one.
    const std::string lower = scratch_.File("Small.q4r");
    WriteSmallLibrary(lower);
    EXPECT_FALSE(model_.FilesDropped({}));
    // The first file decides: a help file in front is refused even though a database follows it.
    EXPECT_FALSE(model_.FilesDropped({scratch_.File("Small.hlp"), lower}));
    EXPECT_EQ(Shown(), std::vector<std::string>{kWrongExtensionText});
    EXPECT_EQ(FilledLists(), 0);
    // With the database in front, the help file behind it is ignored and adds no box.
    EXPECT_TRUE(model_.FilesDropped({lower, scratch_.File("Other.hlp")}));
    EXPECT_EQ(model_.Document().FileName(), lower);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(BrowserMainWindow, ARebuiltDatabaseIsReloadedOnceAtTheNextActivation) {
    const std::string file = scratch_.File("Lib.Q4R");
    WriteSmallLibrary(file);
    ASSERT_TRUE(model_.Connect(file));
    // An activation right after the opening finds the file unchanged and must not load it again.
    EXPECT_FALSE(model_.ApplicationActivate());

    WriteDatabase(file, [](TL1OPascalSymbolTable& table) { table.AddUnit("Rebuilt")->AddClass("TNew"); });
    EXPECT_TRUE(model_.ApplicationActivate());
    EXPECT_EQ(Joined(model_.lstUnits), "Rebuilt");
    // The reload has to remember the new file state, otherwise each later activation would load
    // the file again.
    EXPECT_FALSE(model_.ApplicationActivate());

    // A broken rebuild fails at every activation until a good one comes.
    WriteBytes(file, "half a file");
    EXPECT_FALSE(model_.ApplicationActivate());
    EXPECT_FALSE(model_.ApplicationActivate());
    // Each of the two failed activations showed its own box.
    EXPECT_EQ(Shown().size(), 2u);
    std::filesystem::remove(file);
    WriteSmallLibrary(file);
    EXPECT_TRUE(model_.ApplicationActivate());
    EXPECT_EQ(Joined(model_.lstUnits), "UnitA|UnitB");
    EXPECT_FALSE(model_.ApplicationActivate());

    // A deleted database is no change.
    std::filesystem::remove(file);
    EXPECT_FALSE(model_.ApplicationActivate());
    // The count is still 2, so the missing file was passed over in silence.
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(BrowserMainWindow, ARebuildWithinTheSecondOfTheOpeningIsReloaded) {
    const std::string file = scratch_.File("Lib.Q4R");
    // Both stamps below fall in this same whole second, one 0.1 and the other 0.9 into it. A
    // comparison in whole seconds would see no change.
    const std::time_t second = std::time(nullptr) - 30;
    const auto stamp = [&](long nanoseconds) {
        // The first entry sets the access time and the second the modification time.
        const timespec times[2] = {{second, nanoseconds}, {second, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    WriteSmallLibrary(file);
    stamp(100000000);
    ASSERT_TRUE(model_.Connect(file));
    // The same size again, written through a new file or in place: only the
    // time within the second may tell.
    const std::string bytes = ReadBytes(file);
    WriteBytes(file, bytes);
    // Replaces the time that the write just gave the file, which would lie in another second and
    // make the change too easy to see.
    stamp(900000000);
    EXPECT_TRUE(model_.ApplicationActivate());
    // The new time was remembered by the reload, so the second activation finds nothing to do.
    EXPECT_FALSE(model_.ApplicationActivate());
}

TEST_F(BrowserMainWindow, EnterAndRightClicksReachEveryListButThreeOfThem) {
    for (TBrowserList* list : model_.Lists()) {
        int clicks = 0;
        list->Items().Add("Only");
        // Gives the list a real area, so that the point 5,5 below falls on its single item.
        list->Width = 100;
        list->Height = 100;
        list->OnDoubleClick = [&](TBrowserList&) { ++clicks; };
        // These three lists refuse both Enter and the right click, even though a handler is set
        // and an item lies at the point.
        const bool takes = list != &model_.lstInterfacesInUnit && list != &model_.lstClasses &&
                           list != &model_.lstInterfaces;
        EXPECT_EQ(model_.ListKeyDown(*list, kEnterKey), takes) << list->Name();
        EXPECT_EQ(clicks, takes ? 1 : 0) << list->Name();
        EXPECT_EQ(model_.ListRightMouseDown(*list, 5, 5), takes ? 0 : -1) << list->Name();
        EXPECT_EQ(list->ItemIndex(), takes ? 0 : -1) << list->Name();
        // The handler refers to a counter that ends with this pass of the loop, so it must not
        // stay behind in the list.
        list->OnDoubleClick = nullptr;
    }
}
