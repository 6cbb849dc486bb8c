// The two schema-doc editors in the explorer frame over the sample project
// with one entry of the "ADO 2.1" driver, driven offscreen through their
// widgets and the nodes' actions with a scripted host: adding, the driver
// list and its properties (the password masked), the checks before a
// synchronisation and one over a SQLite database, and loading that writes
// nothing.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "foundation/documents/schema_lookup.h"
#include "foundation/host/scripted_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/qt/readable_colour.h"
#include "foundation/qt/dataset_model.h"
#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/view_base.h"
#include "framework/application/view_container.h"
#include "framework/qt/property_inspector.h"
#include "mainwindow/base/main_window_services.h"
#include "mainwindow/nodeeditors/schema_doc_commands.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/qt/path_edit.h"
#include "mainwindow/qt/schema_doc_editor_form.h"
#include "mainwindow/qt/schema_docs_editor_form.h"
#include "mainwindow/tests/explorer_sample_fixture.h"
#include "output/database/db_driver.h"
#include "output/database/db_driver_lookup.h"
#include "output/database/db_driver_registration.h"
#include "output/database/tests/odbc_scratch.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/resources/schema_services.h"
#include "framework/tests/stub_editor.h"
#include "output/schemadocsync/table_selection.h"
#include "platform/sqlite_table.h"
#include "project/database/db_schema_docs.h"

namespace vessaro {
namespace {

using testing_support::ExplorerSampleFixture;

// The schema-doc schema of the resources, read once (a schema is prepared
// once per process), found from the project tests' data the fixture uses.
TSGML_DTD* SchemaDocSchema() {
    // The static owns the schema until the process ends and callers borrow the pointer. The parser
    // is registered before the loader is put to work. The one test that needs the schema asserts
    // that the pointer is not null before it goes on.
    static const std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(
            testing_support::PackageData("../../../../resources/schemas/QSDatabaseSchemaDoc.schema"));
    }();
    return schema.get();
}

class SchemaDocProvider final : public TInterfacedObject, public IqsDTDProvider {
public:
    // Knows a single schema by its exact name and answers null for any other.
    TSGML_DTD* FindDTD(const std::string& name) override {
        return name == "QSDatabaseSchemaDoc" ? SchemaDocSchema() : nullptr;
    }
};

class RecordingServices final : public MainWindowServices {
public:
    void OpenUnitDoc(TQ4RSourceDirectory&, IQ4RSourceFile&, bool) override {}
    // Notes the file name and reports success without opening anything, so a test can check what
    // would have been opened.
    bool OpenDBSchemaDoc(const std::string& fileName) override {
        opened.push_back(fileName);
        return true;
    }
    std::vector<std::string> opened;
};

// An editor that takes every file and shows nothing.
TStubEditorAddIn* NewQuietEditorAddIn() {
    // The add-in comes back as a bare new object; the caller puts it into an IntfPtr, which then
    // holds it. The editor factory makes a new stub for each call.
    return new TStubEditorAddIn("{6A1B0C55-0000-0000-0000-0000000000E7}", "Editor", [] { return new TStubEditor; });
}

class SchemaDocEditorsTest : public ExplorerSampleFixture {
protected:
    void SetUp() override {
        // The registry takes the drivers when the fixture first asks it.
        RegisterDatabaseDrivers(*factory);
        ExplorerSampleFixture::SetUp();
        // The shipped property definitions are loaded before the entry below gets the properties
        // of its driver.
        LoadPackage(MakePackage(
            "Drivers", {{"DatabaseDrivers.PropertyDefs", testing_support::ShippedFile("DatabaseDrivers.PropertyDefs")}}));
        InstallMainWindowWindows();
        SetUIHost(&host);
        SetMainWindowServices(&services);
        // The entry lives in the project's list and the test keeps a bare pointer to it, through
        // which it reads what the editors have written.
        entry = project->GetDBSchemaDocs().Add("Shop");
        entry->SetSchemaName("Shop");
        entry->SetSchemaIdentifier("ShopDB");
        entry->SetDocFilename(scratch.File("Shop.dbSchemaDoc"));
        entry->SetDriverName(kADODriverName);
        // The property set is made for the driver first, and the values are then put into it by
        // name. The password is there to be masked on the screen and to be found unchanged in the
        // entry.
        entry->SetProperties(CreateDatabaseDriverProperties(*Driver(kADODriverName)));
        entry->GetProperties()->SetValueByName("Provider", "SQLite3", true);
        entry->GetProperties()->SetValueByName("Password", "s3cret", true);
        // Filling the entry is not an edit by the user, so the flag is cleared for the tests that
        // expect the project to stay unmodified.
        project->SetModified(false);
        // Built after the entry, so the project tree has a node for it from the start.
        frame = std::make_unique<TExplorerFrame>();
        frame->Logic().Initialize(IntfPtr<IInterface>(project.get()));
        frame->resize(900, 600);
        frame->show();
        LetEventsRun();
    }
    void TearDown() override {
        // The frame goes before the documents and the services it may use. Documents are closed
        // without saving, so no question about changes comes up, and the view containers follow
        // once they have no documents to show.
        frame.reset();
        app->GetDocuments()->CloseAll(soDontSave);
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        // Taken back here and not in the test that set them, as a failed ASSERT leaves a test
        // early. The next test must not meet a view or a provider from this one.
        SetDBSchemaDocTableSelectorView(nullptr);
        SetDTDProviderLookup(nullptr);
        SetMainWindowServices(nullptr);
        SetUIHost(nullptr);
        // Read after the frame and the documents are gone, so a message raised while they close is
        // noticed too.
        EXPECT_EQ(host.Problems(), std::vector<std::string>{});
        ExplorerSampleFixture::TearDown();
    }
    static void LetEventsRun() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    IntfPtr<IQ4XComponent> Driver(const std::string& name) {
        return TheComponentRegistry()->FindComponent(kDatabaseDriversCategory, name);
    }
    // Clicks the first node of the class in the project tree.
    void Click(const std::string& classID) {
        const IntfPtr<IqsGenericTreeNode> node = NodeOf(frame->Logic().ProjectTree(), classID);
        // A failed ASSERT leaves this function but not the test, which is why the tests go on to
        // check the editor they get.
        ASSERT_TRUE(node) << classID;
        auto* item = static_cast<QTreeWidgetItem*>(node->GetControlNode());
        QTreeWidget* tree = frame->ProjectTreeWidget();
        // An item below a collapsed parent has no rectangle to click in, so all its parents are
        // opened first, and then the tree is scrolled to bring it into view.
        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        LetEventsRun();
    }
    // Null while the panel shows another node's editor, so the tests assert on the result before
    // they use it.
    TfrmInfoNodeEditor_DatabaseDoc* EntryEditor() {
        return frame->EditorPanelWidget()->findChild<TfrmInfoNodeEditor_DatabaseDoc*>();
    }
    TfrmInfoNodeEditor_DatabaseDocs* ListEditor() {
        return frame->EditorPanelWidget()->findChild<TfrmInfoNodeEditor_DatabaseDocs*>();
    }
    // True means that the action was executed. A synchronisation that stops at one of its own
    // checks with a message gives true as well; a refused action gives false.
    bool Run(const std::string& action) {
        const bool ran = app->GetActionSystem()->ExecuteByName(action, 0, nullptr, nullptr);
        LetEventsRun();
        return ran;
    }
    // Searches the inspector's rows by property name, as the rows change with the chosen driver.
    // Rows without a property are passed over, and -1 means that the driver has no such property.
    static int RowOf(TfrmInfoNodeEditor_DatabaseDoc& editor, const std::string& name) {
        PropertyInspector& inspector = editor.Inspector().Inspector();
        for (int row = 0; row < editor.Inspector().Grid().RowCount(); ++row)
            if (const auto property = inspector.PropertyOfRow(row); property && property->GetName() == name) return row;
        return -1;
    }
    static QString RowText(TfrmInfoNodeEditor_DatabaseDoc& editor, const std::string& name) {
        const int row = RowOf(editor, name);
        // A missing row gives a text of its own, so a failed comparison says what is wrong and no
        // line edit is asked for at row -1.
        return row < 0 ? QStringLiteral("<no row>") : editor.Inspector().LineEdit(row)->text();
    }
    // Types into the property's line as a user would and ends the entry with Return. The property
    // must have a row under the current driver.
    static void Type(TfrmInfoNodeEditor_DatabaseDoc& editor, const std::string& name, const QString& text) {
        QLineEdit* line = editor.Inspector().LineEdit(RowOf(editor, name));
        line->setFocus();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    // Chooses with the keyboard: Home goes to entry 0, then one Down for each step. The list is
    // closed, so every entry on the way is selected in turn: going to index 2 selects 0, 1 and
    // then 2. An entry's values therefore have to outlast the drivers passed through as well.
    static void ChooseDriver(TfrmInfoNodeEditor_DatabaseDoc& editor, const QString& name) {
        QComboBox* drivers = editor.Drivers();
        const int index = drivers->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        drivers->setFocus();
        QTest::keyClick(drivers, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(drivers, Qt::Key_Down);
        LetEventsRun();
    }
    // Puts the name in place of the first "%s". The text must contain one, since
    // std::string::replace throws when find has found nothing.
    static std::string WithName(std::string text, const std::string& name) {
        return text.replace(text.find("%s"), 2, name);
    }

    ScriptedUserInterfaceHost host;
    RecordingServices services;
    // Belongs to the project, so it must not be used after the fixture has let the project go.
    TQ4R_DBSchemaDoc* entry = nullptr;
    std::unique_ptr<TExplorerFrame> frame;
};

TEST_F(SchemaDocEditorsTest, ANewEntryKeepsItsNameAsSchemaNameAndGetsAnIdentifierOfIt) {
    Click("DatabaseDocs");
    TfrmInfoNodeEditor_DatabaseDocs* list = ListEditor();
    ASSERT_TRUE(list);
    // One row for the entry made in SetUp, with its driver's name in column 3.
    ASSERT_EQ(list->Model()->rowCount(), 1);
    EXPECT_EQ(list->Model()->index(0, 3).data().toString(), "ADO 2.1");
    EXPECT_EQ(list->Model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Documentation Filename");
    // The answer holds a space, a dot and a percent sign, none of which can stay in the identifier
    // checked below.
    host.ExpectDialog("Project-internal name for new DatabaseSchemaDoc", true, "My db.x%");
    EXPECT_TRUE(Run("NewDatabaseDoc"));
    ASSERT_EQ(project->GetDBSchemaDocs().GetCount(), 2);
    // The new entry is at index 0, ahead of "Shop" that was there before it, and the grid shows it
    // in row 0 as well.
    const TQ4R_DBSchemaDoc* added = project->GetDBSchemaDocs().GetItem(0);
    EXPECT_EQ(added->GetName(), "My db.x%");
    EXPECT_EQ(added->GetSchemaName(), "My db.x%");
    // Each of the three characters becomes an underscore: "My db.x%" turns into "My_db_x_", while
    // name and schema name keep the text as typed.
    EXPECT_EQ(added->GetStoredSchemaIdentifier(), "My_db_x_");
    EXPECT_TRUE(project->GetModified());
    ASSERT_EQ(list->Model()->rowCount(), 2);
    EXPECT_EQ(list->Model()->index(0, 1).data().toString(), "My db.x%");
    EXPECT_EQ(list->Model()->index(0, 2).data().toString(), "My db.x%");
    // Its node is in the tree.
    EXPECT_TRUE(frame->Logic().GetCurrentNode()->FindChildByDataObject(project->GetDBSchemaDocs().GetItem(0), 1));
}

TEST_F(SchemaDocEditorsTest, SelectingAnEntryShowsItMaskedAndChangesNothing) {
    // Windows-1252 text the edits cannot hold as it is: showing it must not
    // write it back.
    entry->SetSchemaIdentifier("Caf\xE9" "DB");
    project->SetModified(false);
    Click("DatabaseDoc");
    TfrmInfoNodeEditor_DatabaseDoc* editor = EntryEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->SchemaName()->text(), "Shop");
    // Just the start is compared, because the lone byte after it is not valid UTF-8 and the edit
    // shows something else in its place.
    EXPECT_TRUE(editor->SchemaIdentifier()->text().startsWith("Caf"));
    EXPECT_EQ(editor->SchemaDocFilename()->Text().toStdString(), scratch.File("Shop.dbSchemaDoc"));
    EXPECT_EQ(editor->Drivers()->itemText(0), "Manual");
    EXPECT_EQ(editor->Drivers()->currentText(), "ADO 2.1");
    const int password = RowOf(*editor, "Password");
    ASSERT_GE(password, 0);
    QLineEdit* line = editor->Inspector().LineEdit(password);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    // displayText is what the line paints, while text would still give the real password.
    EXPECT_FALSE(line->displayText().contains("s3cret"));
    // Shows that the masking goes by property and is not put on the whole grid.
    EXPECT_EQ(editor->Inspector().LineEdit(RowOf(*editor, "Provider"))->echoMode(), QLineEdit::Normal);
    // Moving on saves the editor and asks nothing: nothing was changed.
    Click("DatabaseDocs");
    EXPECT_FALSE(project->GetModified());
    EXPECT_EQ(entry->GetSchemaName(), "Shop");
    // The literal is split after the escape because D and B are hex digits and would otherwise be
    // read as part of it. The stored byte has to be the one set above, not the replacement shown
    // in the edit.
    EXPECT_EQ(entry->GetStoredSchemaIdentifier(), "Caf\xE9" "DB");
    EXPECT_EQ(entry->GetProperties()->GetValueDef("Password", "?"), "s3cret");
}

// On a dark palette the entry's edits and their labels show the palette's
// light text, not black on the dark fields.
TEST_F(SchemaDocEditorsTest, TheEntrysFieldsAreReadableOnADarkPalette) {
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    // Takes the current palette when it is made, so it must stand before the dark one is set. Its
    // destructor puts the old palette back even when an ASSERT ends the test early, as the palette
    // is shared by the whole application.
    struct Restore {
        QPalette old = QApplication::palette();
        ~Restore() { QApplication::setPalette(old); }
    } restore;
    QApplication::setPalette(dark);
    // The editor is opened after the change of palette, so any colours it chooses on being built
    // are chosen for the dark one.
    Click("DatabaseDoc");
    TfrmInfoNodeEditor_DatabaseDoc* editor = EntryEditor();
    ASSERT_TRUE(editor);
    // Qt polishes a widget late, at the latest when it is first shown, and the style may change
    // its palette then. Polishing now makes the colours read below the final ones.
    editor->ensurePolished();
    for (QLineEdit* edit : {editor->SchemaName(), editor->SchemaIdentifier()}) {
        edit->ensurePolished();
        EXPECT_GE(ContrastRatio(edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base)), 4.5)
            << edit->objectName().toStdString();
    }
    for (QLabel* label : editor->findChildren<QLabel*>()) {
        // The check is for the labels of the two edits above; other labels in the editor are
        // passed over.
        if (label->text() != "Schema Name" && label->text() != "Schema Identifier") continue;
        label->ensurePolished();
        // A label is drawn on the background of its window, so its text is measured against the
        // window colour and not against the Base colour of the edits.
        EXPECT_GE(ContrastRatio(label->palette().color(QPalette::WindowText), dark.color(QPalette::Window)), 4.5)
            << label->text().toStdString();
    }
}

TEST_F(SchemaDocEditorsTest, EditsWriteIntoTheEntryAtOnce) {
    Click("DatabaseDoc");
    TfrmInfoNodeEditor_DatabaseDoc* editor = EntryEditor();
    ASSERT_TRUE(editor);
    // A single key without Return: the "s" goes behind "Shop", and the entry must already read
    // "Shops".
    QTest::keyClicks(editor->SchemaName(), "s");
    EXPECT_EQ(entry->GetSchemaName(), "Shops");
    EXPECT_TRUE(project->GetModified());
    // Cleared between the two edits, so the inspector's edit has to set the flag by itself.
    project->SetModified(false);
    Type(*editor, "User ID", "bob");
    EXPECT_EQ(entry->GetProperties()->GetValueDef("User ID", "?"), "bob");
    EXPECT_TRUE(project->GetModified());
}

TEST_F(SchemaDocEditorsTest, ADriverNoLongerRegisteredSelectsManualAndTheEntryKeepsItsProperties) {
    entry->SetDriverName("Gone 1.0");
    project->SetModified(false);
    // Announced before the click, since the message comes while the editor loads the entry.
    host.ExpectMessage(WithName(kDriverNotRegisteredText, "Gone 1.0"));
    Click("DatabaseDoc");
    TfrmInfoNodeEditor_DatabaseDoc* editor = EntryEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Drivers()->currentText(), "Manual");
    EXPECT_EQ(editor->Inspector().Grid().RowCount(), 0);
    // "Manual" is just what the list shows here. The entry keeps the name it cannot resolve, and
    // its properties with it, until the user chooses a driver.
    EXPECT_EQ(entry->GetDriverName(), "Gone 1.0");
    EXPECT_EQ(entry->GetProperties()->GetValueDef("Password", "?"), "s3cret");
    // Choosing a driver again brings the old values back.
    ChooseDriver(*editor, "ADO 2.1");
    EXPECT_EQ(entry->GetDriverName(), "ADO 2.1");
    EXPECT_EQ(RowText(*editor, "Provider"), "SQLite3");
}

TEST_F(SchemaDocEditorsTest, SwitchingDriversAndBackRestoresEachDriversValues) {
    Click("DatabaseDoc");
    TfrmInfoNodeEditor_DatabaseDoc* editor = EntryEditor();
    ASSERT_TRUE(editor);
    Type(*editor, "User ID", "bob");
    ChooseDriver(*editor, "Access DAO 3.X");
    EXPECT_EQ(entry->GetDriverName(), "Access DAO 3.X");
    // The inspector now shows the rows of the other driver, which has no "User ID".
    EXPECT_EQ(RowOf(*editor, "User ID"), -1);
    Type(*editor, "Connect String", "x=1");
    ChooseDriver(*editor, "ADO 2.1");
    // ChooseDriver reached this driver by way of "Manual" at entry 0, so the values have survived
    // that detour as well as the other driver.
    EXPECT_EQ(RowText(*editor, "User ID"), "bob");
    EXPECT_EQ(RowText(*editor, "Provider"), "SQLite3");
    // The password was never typed in this test, so values the user did not touch are kept along
    // with the edited ones.
    EXPECT_EQ(entry->GetProperties()->GetValueDef("Password", "?"), "s3cret");
    ChooseDriver(*editor, "Access DAO 3.X");
    EXPECT_EQ(RowText(*editor, "Connect String"), "x=1");
    ChooseDriver(*editor, "Manual");
    // Choosing "Manual" by hand does change the entry, unlike the fallback for a driver that is
    // not registered.
    EXPECT_EQ(entry->GetDriverName(), "");
    EXPECT_EQ(editor->Inspector().Grid().RowCount(), 0);
}

TEST_F(SchemaDocEditorsTest, SynchronisingWhileTheFileIsOpenInAnEditorDoesNotRun) {
    // A container and an editor are registered in this test so that the file can be opened as a
    // document, which the check before a synchronisation looks for.
    app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TqsMultiDocContainerAddIn))
        ->SetInstalled(true);
    app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(NewQuietEditorAddIn()))
        ->SetInstalled(true);
    // No schema doc but a text easy to recognise: the quiet editor takes any file, and the same
    // text at the end shows that nothing was written.
    scratch.Write("Shop.dbSchemaDoc", "as it was");
    ASSERT_TRUE(app->OpenOrActivateDocument(scratch.File("Shop.dbSchemaDoc")));
    Click("DatabaseDoc");
    host.ExpectMessage(kSyncWhileOpenText);
    // The action itself is executed; it stops at its check after giving the message.
    EXPECT_TRUE(Run("SyncDatabaseDoc"));
    EXPECT_EQ(scratch.Read("Shop.dbSchemaDoc"), "as it was");
}

TEST_F(SchemaDocEditorsTest, WithoutAFileNameOpeningAndSynchronisingSayWhatIsMissing) {
    entry->SetDocFilename("");
    Click("DatabaseDoc");
    // Opening is refused without a message when there is no file name, while synchronising runs
    // and says what is missing.
    EXPECT_FALSE(Run("OpenDatabaseDocFile"));
    host.ExpectMessage(
        "First you must set the Doocumentation File property to an existing file or to where you want to create it.");
    EXPECT_TRUE(Run("SyncDatabaseDoc"));
    // Manual has no driver to synchronise with.
    entry->SetDocFilename("Shop.dbSchemaDoc");
    // With a file name in place the first check passes, so the missing driver is what remains to
    // be reported.
    entry->SetDriverName("");
    host.ExpectMessage(kSyncNeedsDriverText);
    EXPECT_TRUE(Run("SyncDatabaseDoc"));
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(SchemaDocEditorsTest, OpeningGoesThroughTheMainWindowsServices) {
    // Started from the list of entries and not from the entry's own node; the action takes the one
    // entry listed there.
    Click("DatabaseDocs");
    EXPECT_TRUE(Run("OpenDatabaseDocFile"));
    // Comparing the whole list shows that the file was opened once and under its full name.
    EXPECT_EQ(services.opened, std::vector<std::string>{scratch.File("Shop.dbSchemaDoc")});
}

TEST_F(SchemaDocEditorsTest, OverSQLiteTheSelectedTablesAreWrittenAndTheFileOffered) {
    testing_support::ODBCScratch::Get();
    // Loaded here, so a schema that cannot be read fails at this line and not somewhere inside the
    // synchronisation.
    ASSERT_TRUE(SchemaDocSchema());
    const IntfPtr<IqsDTDProvider> provider(new SchemaDocProvider);
    // The lambda holds its own reference to the provider, which therefore lives until TearDown
    // takes the lookup back.
    SetDTDProviderLookup([provider] { return provider; });
    const std::string database = scratch.File("shop.db");
    // The database object is a temporary and is gone at the end of the statement, so the file is
    // written and closed before the driver opens it.
    SqliteDatabase(database, SqliteOpenMode::Create).Execute("CREATE TABLE Customers (id INTEGER NOT NULL)");
    entry->GetProperties()->SetValueByName("Extra Params", "Database=" + database, true);
    // Stands in for the dialog that selects tables and takes them all, so the list of names stays
    // empty. It is a local whose address is handed on, so it has to outlive both synchronisations
    // below.
    THeadlessTableSelectorView view(THeadlessTableSelection{THeadlessTableSelection::TKind::All, {}});
    SetDBSchemaDocTableSelectorView(&view);
    Click("DatabaseDocs");
    // Answered with No, so the written file is offered but not opened.
    host.ExpectMessage(kOpenSyncedDocText, DialogResult::No);
    EXPECT_TRUE(Run("SyncDatabaseDoc"));
    EXPECT_NE(scratch.Read("Shop.dbSchemaDoc").find("Customers"), std::string::npos);
    // The count is back at 0, so each wait cursor shown during the run was taken away again.
    EXPECT_EQ(WaitCursor().Count(), 0);
    // A driver's failure is said and leaves the file as it was.
    const std::string written = scratch.Read("Shop.dbSchemaDoc");
    // The failure is brought about by the entry's own property, with file name, tables and schema
    // left as they were for the run that succeeded.
    entry->GetProperties()->SetValueByName("Provider", "NoSuchODBCDriver", true);
    host.ExpectMessage(
        "The driver returned the following error messages: \r\n\r\n"
        "The \"Provider\" property names no ODBC driver of odbcinst.ini: NoSuchODBCDriver");
    EXPECT_TRUE(Run("SyncDatabaseDoc"));
    // The whole text is compared, so a file emptied or partly rewritten before the driver failed
    // would be noticed.
    EXPECT_EQ(scratch.Read("Shop.dbSchemaDoc"), written);
}

}  // namespace
}  // namespace vessaro
