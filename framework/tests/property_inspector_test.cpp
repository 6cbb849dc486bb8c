// The property inspector's logic over a grid without a display: rows per
// property, edits written back and notified once, buttons, documentation,
// context help.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/properties/property_definitions.h"
#include "framework/properties/property_inspector.h"
#include "framework/properties/property_system.h"
#include "framework/properties/property_types.h"
#include "framework/properties/typed_properties.h"

using namespace vessaro;

namespace {

class TWarningLogger : public TqsLogger {
public:
    void LogDevWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// Answers at once in place of a real dialog. Accepting replaces the folder with the picked one,
// while cancelling leaves the folder that the inspector had set, so a test can see where the
// dialog would have opened.
class TFolderDialog : public FolderBrowseDialog {
public:
    void SetCaption(const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetFolder(const std::string& folder) override { this->folder = folder; }
    std::string GetFolder() override { return folder; }
    bool Execute() override {
        ++shown;
        if (accept) folder = picked;
        return accept;
    }
    std::string folder, picked;
    bool accept = true;
    int shown = 0;
};

// Keeps the summary of each documentation it is given, with "(nil)" for none, so the order of the
// calls can be compared.
class TDocumentationViewer : public TInterfacedObject, public virtual IQ4XGUIItemDocumentationViewer {
public:
    void ShowDocumentation(IQ4XGUIItemDocumentation* documentation) override {
        shown.push_back(documentation ? documentation->GetSummary() : "(nil)");
    }
    void ClearDocumentation() override {}
    std::vector<std::string> shown;
};

// A set with one property of each standard type (rows 0 to 4), then one
// whose definition names no registered type and one without definition.
struct InspectedSet {
    InspectedSet() {
        Define("Title", "Title", "String", "Help for SampleLib");
        Define("Compress", "Compress", "Boolean", "1");
        Define("OutputDir", "Output directory", "Directory", "/out");
        Define("Sources", "Source directories", "DirectorySet", "/a;/b");
        PropertyTypeParameters items;
        // Pairs of title and value: the grid shows "Yes" while the property stores "1".
        items.enumItems = {{"No", "0"}, {"Yes", "1"}, {"All", "2"}};
        Define("Warnings", "Warnings", "Enumeration", "0")->GetTypeInfo()->ReadTypeParameters(items);
        Define("Colour", "Colour", "", "red");
        // The properties are made from the definitions that exist by now, so the Define calls must
        // come first.
        properties = classes->CreateTypedProperties(nullptr);
        properties->Add(IntfPtr<IQ4XTypedProperty>(new TqsTypedProperty("Bare")));
        // The two counters are kept apart because the set and the inspector notify separately.
        // Both are expected to pass no sender.
        properties->SetOnChanged([this](void* sender) {
            EXPECT_EQ(sender, nullptr);
            ++changed;
        });
        // The handlers are in place before any row exists, so a notification sent while the rows
        // are built would be counted.
        inspector->SetOnModified([this](void* sender) {
            EXPECT_EQ(sender, nullptr);
            ++modified;
        });
        inspector->SetFolderDialog(&folderDialog);
        inspector->SetDocumentationViewer(IntfPtr<IQ4XGUIItemDocumentationViewer>(viewer));
        inspector->Attach(&grid, IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem));
        inspector->ShowProperties(properties);
    }
    // Detaches while the grid and the dialog still exist, as the inspector holds plain pointers to
    // them.
    ~InspectedSet() { inspector->Detach(); }

    // Adds a definition and returns it, so the caller can add to its type info. If
    // CreateStandardPropertyType returns nothing, the definition stays without type info, and its
    // property gets no row.
    IntfPtr<IQ4XPropertyClass> Define(const char* name, const char* title, const char* type, const char* value) {
        const IntfPtr<IQ4XPropertyClass> definition = classes->Add();
        definition->SetName(name);
        definition->SetTitle(title);
        definition->SetDefaultValue(value);
        definition->GetDocumentation()->SetSummary(std::string("About ") + title);
        if (const IntfPtr<IQ4XPropertyType> propertyType = CreateStandardPropertyType(type))
            definition->SetTypeInfo(propertyType->GetTypeInfo());
        return definition;
    }
    std::string Value(int row) { return inspector->PropertyOfRow(row)->GetValue(); }

    IntfPtr<IQ4XPropertyClasses> classes{new TqsPropertyClasses};
    IntfPtr<IQ4XTypedProperties> properties;
    TInspectorGrid grid;
    TFolderDialog folderDialog;
    // A plain pointer for reading the record. The IntfPtr made in the constructor takes over
    // ownership.
    TDocumentationViewer* viewer = new TDocumentationViewer;
    IntfPtr<PropertyInspector> inspector{new PropertyInspector};
    int modified = 0;
    int changed = 0;
};

// Of the seven properties only five get a row: Colour has no registered type and Bare has no
// definition. The Warnings row shows the title "No", not its stored value "0".
TEST(PropertyInspector, EachPropertyWithARegisteredTypeGetsARowCaptionedWithItsTitle) {
    InspectedSet set;
    ASSERT_EQ(set.grid.RowCount(), 5);
    const struct {
        const char* caption;
        InspectorRowKind kind;
        const char* text;
    } rows[] = {
        {"Title", InspectorRowKind::Text, "Help for SampleLib"},
        {"Compress", InspectorRowKind::TextCheck, "1"},
        {"Output directory", InspectorRowKind::TextButton, "/out"},
        {"Source directories", InspectorRowKind::TextButton, "/a;/b"},
        {"Warnings", InspectorRowKind::TextPick, "No"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].caption);
        EXPECT_EQ(set.grid.Row(i).caption, rows[i].caption);
        EXPECT_EQ(set.grid.Row(i).kind, rows[i].kind);
        EXPECT_EQ(set.grid.Row(i).text, rows[i].text);
        EXPECT_EQ(set.inspector->PropertyOfRow(i)->GetTitle(), rows[i].caption);
    }
    // Both counters only go up, so a sum of zero means that showing the properties notified
    // nobody.
    EXPECT_EQ(set.modified + set.changed, 0);
}

// What is typed in an enumeration row is turned into a value before the comparison. "ALL" matches
// the title "All" without regard to case and stores "2", while "No" gives the "0" that is already
// there and notifies nobody.
TEST(PropertyInspector, AnEditChangesThePropertyAndNotifiesOnceOnlyWhenTheValueDiffers) {
    const struct {
        int row;
        const char* typed;
        const char* stored;
        int notified;
    } cases[] = {
        {0, "Help for the RTL", "Help for the RTL", 1},
        {0, "Help for SampleLib", "Help for SampleLib", 0},
        {0, "help for samplelib", "help for samplelib", 1},  // the comparison is exact
        {4, "Yes", "1", 1},                                  // the title becomes the value
        {4, "ALL", "2", 1},
        {4, "No", "0", 0},
        {4, "Maybe", "Maybe", 1},  // a title of no item is stored as typed
        {1, "0", "0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new set for each case brings the values back to their defaults and the counters to
        // zero.
        InspectedSet set;
        set.grid.SetFocusedRow(c.row);
        set.grid.SetEditText(c.typed);
        EXPECT_EQ(set.modified, 0) << "typing alone notifies nothing";
        // Closing the editor is what posts the typed text to the property.
        set.grid.CloseEditor();
        EXPECT_EQ(set.Value(c.row), c.stored);
        EXPECT_EQ(set.modified, c.notified);
        EXPECT_EQ(set.changed, c.notified);
    }
}

TEST(PropertyInspector, MovingToAnotherRowPostsTheOpenEditor) {
    InspectedSet set;
    set.grid.SetFocusedRow(0);
    set.grid.SetEditText("Posted");
    // Focusing the row that already has the focus must not count as leaving it, or half-typed text
    // would be posted.
    set.grid.SetFocusedRow(0);
    EXPECT_TRUE(set.grid.Editing()) << "staying on the row keeps the editor open";
    EXPECT_EQ(set.modified, 0);
    set.grid.SetFocusedRow(2);
    EXPECT_EQ(set.Value(0), "Posted");
    EXPECT_EQ(set.modified, 1);
}

TEST(PropertyInspector, ACheckRowTogglesBetweenItsTwoValues) {
    InspectedSet set;
    // Compress starts as "1", so the first toggle gives "0" and the second brings "1" back, with
    // one notification each.
    set.grid.ToggleCheck(1);
    EXPECT_EQ(set.Value(1), "0");
    set.grid.ToggleCheck(1);
    EXPECT_EQ(set.Value(1), "1");
    EXPECT_EQ(set.modified, 2);
    // Row 0 is a plain text row and has no two values to switch between.
    EXPECT_THROW(set.grid.ToggleCheck(0), Exception);
}

// A key press notifies both handlers even though no value has changed, unlike a posted edit, which
// notifies only for a different value.
TEST(PropertyInspector, AnyKeyInTheGridNotifiesModified) {
    InspectedSet set;
    set.grid.PressKey();
    EXPECT_EQ(set.modified, 1);
    EXPECT_EQ(set.changed, 1);
}

// The answer counts as an edit only if it is accepted and differs from the stored value. Accepting
// "/out" over "/out" therefore notifies nobody, just like cancelling.
TEST(PropertyInspector, AButtonRowTakesWhatItsDialogAnswers) {
    const struct {
        const char* name;
        bool accept;
        const char* picked;
        const char* stored;
        int notified;
    } cases[] = {
        {"accepted", true, "/elsewhere", "/elsewhere", 1},
        {"cancelled", false, "/elsewhere", "/out", 0},
        {"accepted unchanged", true, "/out", "/out", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InspectedSet set;
        set.folderDialog.accept = c.accept;
        set.folderDialog.picked = c.picked;
        set.grid.ClickButton(2);
        EXPECT_EQ(set.folderDialog.shown, 1);
        // The text in the grid must follow the property, so both are compared.
        EXPECT_EQ(set.grid.Row(2).text, c.stored);
        EXPECT_EQ(set.Value(2), c.stored);
        EXPECT_EQ(set.modified, c.notified);
    }
}

TEST(PropertyInspector, AButtonClickPostsTheOpenEditorFirst) {
    InspectedSet set;
    // Cancelling leaves the dialog's folder as the inspector set it, which shows that the typed
    // text was posted before the dialog opened. It also shows that cancelling does not take that
    // edit back.
    set.folderDialog.accept = false;
    set.grid.SetFocusedRow(2);
    set.grid.SetEditText("/typed");
    set.grid.ClickButton(2);
    EXPECT_EQ(set.folderDialog.folder, "/typed");
    EXPECT_EQ(set.Value(2), "/typed");
}

TEST(PropertyInspector, AButtonClickWithoutFocusedRowIsAnInternalError) {
    InspectedSet set;
    try {
        // Raises the event directly, so no row has the focus. The grid's own ClickButton works
        // without a prior SetFocusedRow, as the other button tests show.
        set.grid.Events()->ButtonClicked(2);
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("Inspector.FocusedNode=nil"), std::string::npos) << error.what();
    }
}

TEST(PropertyInspector, TheFocusedRowsDocumentationGoesToTheViewer) {
    InspectedSet set;
    set.grid.SetFocusedRow(4);
    // Row -1 means no focused row, and the viewer is told so with a null documentation, the last
    // "(nil)" in the list.
    set.grid.SetFocusedRow(-1);
    EXPECT_EQ(set.viewer->shown, (std::vector<std::string>{"(nil)", "About Warnings", "(nil)"}));
}

TEST(PropertyInspector, ContextHelpOpensThePageOfTheFocusedProperty) {
    testing_support::ScratchDirectory scratch;
    // Records what would be opened, so that no browser is started by the test.
    testing_support::RecordingOpener opener(scratch.Path());
    InspectedSet set;
    // Without a focused row there is nothing to explain: the call returns false and opens nothing.
    EXPECT_FALSE(set.inspector->ShowContextHelp());
    EXPECT_FALSE(opener.OpenedAnything());
    set.grid.SetFocusedRow(2);
    set.inspector->SetManualPage("projects-and-outputs.html");
    EXPECT_TRUE(set.inspector->ShowContextHelp());
    const std::vector<std::string> opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    // The file is named after the title, not the name OutputDir, and the blank in it becomes an
    // underscore.
    EXPECT_EQ(opened[0], scratch.Path() + "/cache/vessaro/help/property-Output_directory.html");
    const std::string page = ReadFileBytes(opened[0]);
    EXPECT_NE(page.find("<h1>Output directory</h1>\n<p>About Output directory</p>"), std::string::npos) << page;
    // The link at the end of the page leads to the manual page set above.
    EXPECT_NE(page.find("manual/projects-and-outputs.html\">More in the manual</a>"), std::string::npos) << page;
}

TEST(PropertyInspector, AnEditAfterClearingOrOfAnUnmappedRowChangesNothing) {
    InspectedSet set;
    set.grid.SetFocusedRow(0);
    set.inspector->Clear();
    EXPECT_EQ(set.grid.RowCount(), 0);
    // The new row again has index 0, where Title used to be. If the inspector still linked that
    // index to the old property, the edit would be written to it and counted.
    set.grid.AddRow(InspectorRowKind::Text);
    set.grid.EditRow(0, "x");
    EXPECT_EQ(set.modified, 0);
}

TEST(PropertyInspector, ARowWithoutPropertyIsWarnedAbout) {
    // Declared before the scope and the set, so it outlives both and can take warnings until the
    // end of the test.
    TWarningLogger logger;
    LoggerScope scope(logger);
    InspectedSet set;
    // The set fills rows 0 to 4, so this one is row 5 and has no property behind it. Clicking its
    // button gives a warning, and no dialog is opened.
    set.grid.AddRow(InspectorRowKind::TextButton);
    set.grid.ClickButton(5);
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{"Property not found in TqsPropertyInspector.HandleButtonClick"}));
    EXPECT_EQ(set.folderDialog.shown, 0);
}

TEST(PropertyInspector, DetachingRemovesTheRowsAndStopsListening) {
    InspectedSet set;
    // The destructor of the set detaches once more, so Detach must allow being called twice.
    set.inspector->Detach();
    EXPECT_EQ(set.grid.RowCount(), 0);
    set.grid.AddRow(InspectorRowKind::Text);
    // A key press would notify if the inspector were still listening, as the key test above shows.
    set.grid.PressKey();
    EXPECT_EQ(set.modified, 0);
    // Attaching without a property system is refused with an exception.
    EXPECT_THROW(set.inspector->Attach(&set.grid, nullptr), Exception);
}

}  // namespace
