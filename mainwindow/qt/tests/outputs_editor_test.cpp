// The outputs overview editor in the explorer frame over the sample
// project, driven offscreen through its grid, its default-output list and
// the outputs node's actions, with a scripted host, a fake engine chooser
// and a fake new-output wizard.

#include "mainwindow/qt/outputs_editor_form.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <stdexcept>

#include "foundation/host/scripted_host.h"
#include "foundation/qt/dataset_model.h"
#include "mainwindow/nodeeditors/outputs_editor_addin.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/tests/explorer_sample_fixture.h"
#include "project/output_interfaces.h"

namespace vessaro {
namespace {

using testing_support::ExplorerSampleFixture;

// Chooses the engine it is told, once per call; counts the calls.
class FakeChooser final : public OutputEngineChooserRunner {
public:
    // Answers the index of the first row with the engine asked for, or -1 when no row has it,
    // which is how a test plays a chooser that was cancelled. The run is counted before the
    // search, so a fruitless call counts too.
    int RunModal(const std::vector<OutputEngineRow>& rows) override {
        ++runs;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].engine == engine) return static_cast<int>(i);
        return -1;
    }
    std::string engine;
    int runs = 0;
};

// The "PlainHTML" wizard: names the output, cancels, or fails, as told.
class FakeWizard final : public TInterfacedObject, public virtual IQ4RNewOutputWizard {
public:
    // Finish keeps the output, Cancel reports a cancelled wizard through the arguments, and Fail
    // leaves by an exception before the arguments are told anything.
    enum class Answer { Finish, Cancel, Fail };
    // Names the output first, whatever the answer. A cancelled or failed run has thus already
    // changed the new output, and the tests can look for "Pages" to see that the add was taken
    // back.
    void Execute(IQ4RNewOutputWizard_SelectedOutput_Args* args) override {
        args->GetOutput()->SetName("Pages");
        if (answer == Answer::Fail) throw std::runtime_error("the wizard broke");
        args->SetCancelled(answer == Answer::Cancel);
    }
    // Stays as set until the test changes it, so two runs in a row give the same answer.
    Answer answer = Answer::Finish;
};

class OutputsEditorTest : public ExplorerSampleFixture {
protected:
    void SetUp() override {
        // The registry takes these when the fixture first asks it.
        RegisterOutputsNodeEditor(*factory);
        // The name after the category is that of the engine, which pairs this wizard with the
        // choice of "PlainHTML" in the chooser.
        factory->RegisterInstanceWithInfo(std::string(kNewOutputWizardsCategory) + "PlainHTML", "Fake",
                                          IntfPtr<IInterface>(wizard.get()), "", "", nullptr);
        ExplorerSampleFixture::SetUp();
        InstallMainWindowWindows();
        InstallOutputEngineChooser(chooser);
        SetUIHost(&host);
        frame = std::make_unique<TExplorerFrame>();
        frame->Logic().Initialize(IntfPtr<IInterface>(project.get()));
        // The tests click at positions taken from the grid, so the frame needs a real size and has
        // to be shown, with its pending events handled, before a test starts.
        frame->resize(900, 600);
        frame->show();
        LetEventsRun();
    }
    void TearDown() override {
        // The frame goes first, while the project, the host and the chooser it worked with are
        // still in place. The host's problems are read after that, so a dialog raised while the
        // frame closes is counted as well.
        frame.reset();
        SetUIHost(nullptr);
        InstallOutputEngineChooser(nullptr);
        EXPECT_EQ(host.Problems(), std::vector<std::string>{});
        ExplorerSampleFixture::TearDown();
    }
    static void LetEventsRun() {
        // Several rounds, as handling one event can post others. It is a fixed number and no wait
        // for a condition, so work on a timer may still be outstanding afterwards.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Goes to the outputs node; its editor with the engines' pictures of
    // the test.
    TfrmInfoNodeEditor_Outputs& OpenEditor() {
        frame->Logic().GotoProjectNode("Outputs");
        LetEventsRun();
        auto* editor = frame->EditorPanelWidget()->findChild<TfrmInfoNodeEditor_Outputs*>();
        // Throws where the other checks would use ASSERT, because gtest's ASSERT macros need a
        // function returning void and this one returns a reference.
        if (!editor) throw std::runtime_error("no outputs editor");
        // Each engine of the sample gets a number of its own, so a test can tell from a row's
        // picture which engine the row belongs to. An engine not in the map gets -1.
        editor->Logic().SetEngineImages([](const std::string& engine) {
            static const std::map<std::string, int> images{{"PlainHTML", 3}, {"HTMLHelp", 5}, {"WinHelp", 7}};
            const auto found = images.find(engine);
            return found == images.end() ? -1 : found->second;
        });
        // The editor was opened before the pictures were set, so the grid is filled again to have
        // its rows made with them.
        editor->Logic().FillGrid();
        return *editor;
    }
    // Removes an output directly in the project, past the editor and its action. The name must be
    // one the project has. The local pointer holds the output beyond its removal from the list, so
    // DeepRelease still has an object to work on.
    void RemoveOutputNamed(const std::string& name) {
        const IntfPtr<IQ4ROutput> output = project->GetOutputs()->FindByName(name);
        project->GetOutputs()->Remove(output.get());
        output->DeepRelease();
    }
    // Answers whether the action was executed, not whether it achieved anything: a cancelled
    // "NewOutput" still gives true. The events run before the result is handed back, so the grid
    // and the tree can be checked straight away.
    bool Run(const std::string& action) {
        const bool ran = app->GetActionSystem()->ExecuteByName(action, 0, nullptr, nullptr);
        LetEventsRun();
        return ran;
    }
    // Reads the text through the model, so the cell need not be visible. Column 1 holds the
    // output's name and column 2 its engine.
    static QString Cell(TfrmInfoNodeEditor_Outputs& editor, int row, int column) {
        return editor.Model()->index(row, column).data().toString();
    }
    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    // Selects by a real mouse click in the middle of the name cell, so the selection reaches the
    // editor the way a user's does. The row is that of the sorted grid: in the untouched sample 0
    // is CHM, 1 is HTML and 2 is WinHelp.
    void ClickRow(TfrmInfoNodeEditor_Outputs& editor, int row) {
        QTableView* grid = editor.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(editor.Model()->index(row, 1)).center());
        LetEventsRun();
    }

    ScriptedUserInterfaceHost host;
    // Shared with the installed hook, so a test can still change the engine after set-up.
    std::shared_ptr<FakeChooser> chooser = std::make_shared<FakeChooser>();
    IntfPtr<FakeWizard> wizard = MakeInterface<FakeWizard>();
    std::unique_ptr<TExplorerFrame> frame;
};

TEST_F(OutputsEditorTest, TheRegistryFindsTheEditorForTheOutputsClass) {
    const IntfPtr<IQ4XComponent> component = TheComponentRegistry()->FindComponent("InfoNodeEditors", "outputs");
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GetSummary(), "Overview of all outputs in the project");
    // Looks at the instance as well, since finding the component alone would not show that it can
    // serve as a node editor.
    EXPECT_TRUE(Supports<IqsInfoNodeEditorAddIn>(component->GetActiveInstance().get()));
}

TEST_F(OutputsEditorTest, ListsTheOutputsSortedWithTheDefaultAmongThem) {
    // Set before the editor opens, so the first fill of the list has to show it.
    project->SetDefaultOutput(project->GetOutputs()->FindByName("HTML").get());
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    ASSERT_EQ(editor.Model()->rowCount(), 3);
    EXPECT_EQ(editor.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Output Engine");
    EXPECT_EQ(Cell(editor, 0, 1) + " " + Cell(editor, 0, 2), "CHM HTMLHelp");
    EXPECT_EQ(Cell(editor, 2, 1) + " " + Cell(editor, 2, 2), "WinHelp WinHelp");
    // The grid is sorted by name but the list is not: CHM is row 0 of the grid, yet entry 2 of the
    // list, behind "(None)" and HTML.
    EXPECT_EQ(Items(editor.DefaultOutput()), (QStringList{"(None)", "HTML", "CHM", "WinHelp"}));
    EXPECT_EQ(editor.DefaultOutput()->currentText(), "HTML");
    // Choosing in the list sets the project's default; "(None)" clears it.
    editor.DefaultOutput()->setFocus();
    // Down moves from HTML, entry 1, to CHM, entry 2. Home then goes to entry 0, "(None)", and a
    // default id of 0 means that the project has no default.
    QTest::keyClick(editor.DefaultOutput(), Qt::Key_Down);
    EXPECT_EQ(project->GetDefaultOutputName(), "CHM");
    QTest::keyClick(editor.DefaultOutput(), Qt::Key_Home);
    EXPECT_EQ(project->GetDefaultOutputID(), 0);
}

TEST_F(OutputsEditorTest, WithoutOutputsTheGridIsEmptyAndTheListHoldsNoneAlone) {
    // Emptied before the editor opens, so its very first fill meets a project without outputs.
    for (const char* name : {"HTML", "CHM", "WinHelp"}) RemoveOutputNamed(name);
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    EXPECT_EQ(editor.Model()->rowCount(), 0);
    EXPECT_EQ(Items(editor.DefaultOutput()), QStringList{"(None)"});
    EXPECT_FALSE(editor.Logic().SelectedOutput());
    // With nothing selected the action does not run at all, unlike one that runs and is cancelled.
    EXPECT_FALSE(Run("RemoveOutput"));
}

TEST_F(OutputsEditorTest, ADefaultThatWasRemovedIsClearedWhenTheListRefills) {
    project->SetDefaultOutput(project->GetOutputs()->FindByName("WinHelp").get());
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    // Row 2 of the sorted grid is WinHelp, the default set above, so the action removes the very
    // output the default refers to.
    ClickRow(editor, 2);
    ASSERT_EQ(editor.Logic().SelectedOutput()->GetName(), "WinHelp");
    EXPECT_TRUE(Run("RemoveOutput"));
    EXPECT_EQ(Items(editor.DefaultOutput()), (QStringList{"(None)", "HTML", "CHM"}));
    EXPECT_EQ(editor.DefaultOutput()->currentIndex(), 0);
    // Read from the project and not from the list: showing "(None)" is not enough, the stored id
    // must be cleared too.
    EXPECT_EQ(project->GetDefaultOutputID(), 0);
    EXPECT_TRUE(project->GetModified());
}

TEST_F(OutputsEditorTest, AfterRemovingTheFirstOfTwoTheOtherKeepsItsOwnEngineImage) {
    RemoveOutputNamed("WinHelp");
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    TqsDataSet& rows = editor.Logic().Rows();
    ASSERT_EQ(rows.RecordCount(), 2);
    // Takes the value stored in the row's "Image" field and has the editor turn it into a picture
    // number, the same two steps for whichever row is asked.
    const auto imageOfRow = [&](int row) {
        return editor.Logic().ImageOfValue(std::get<std::int64_t>(rows.ValueAt(row, rows.FieldIndex("Image"))));
    };
    EXPECT_EQ(imageOfRow(0), 5);  // CHM, HTMLHelp
    EXPECT_EQ(imageOfRow(1), 3);  // HTML, PlainHTML
    ClickRow(editor, 0);
    EXPECT_TRUE(Run("RemoveOutput"));
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(Cell(editor, 0, 1), "HTML");
    // HTML has moved from row 1 to row 0. A picture found by row number would now be 5, that of
    // the removed CHM; 3 shows that it belongs to the output.
    EXPECT_EQ(imageOfRow(0), 3);
}

TEST_F(OutputsEditorTest, AddingRunsTheChosenEnginesWizardAndListsTheNewOutput) {
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    // Cleared after the editor has opened, so the flag found set below can come from the adding
    // alone.
    project->SetModified(false);
    chooser->engine = "PlainHTML";
    EXPECT_TRUE(Run("NewOutput"));
    EXPECT_EQ(chooser->runs, 1);
    ASSERT_EQ(editor.Model()->rowCount(), 4);
    // "Pages" sorts between HTML and WinHelp, which makes it row 2 of the four.
    EXPECT_EQ(Cell(editor, 2, 1) + " " + Cell(editor, 2, 2), "Pages PlainHTML");
    EXPECT_TRUE(project->GetModified());
    // The new output needs a node below the current one as well as a row in the grid.
    EXPECT_TRUE(frame->Logic().GetCurrentNode()->FindChildByContext(project->GetOutputs()->FindByName("Pages").get(), 1));
}

// A new project's first output is what its builds make: the default, shown
// so on the page; a second output leaves the default as it is.
TEST_F(OutputsEditorTest, TheFirstOutputAddedBecomesTheDefault) {
    for (const char* name : {"HTML", "CHM", "WinHelp"}) RemoveOutputNamed(name);
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    chooser->engine = "PlainHTML";
    EXPECT_TRUE(Run("NewOutput"));
    EXPECT_EQ(project->GetDefaultOutputName(), "Pages");
    EXPECT_EQ(Items(editor.DefaultOutput()), (QStringList{"(None)", "Pages"}));
    EXPECT_EQ(editor.DefaultOutput()->currentText(), "Pages");
    // The wizard answers as before and names this output "Pages" too, so the default is compared
    // by id below, where a name could not tell the two apart.
    EXPECT_TRUE(Run("NewOutput"));
    EXPECT_EQ(project->GetOutputs()->GetCount(), 2);
    EXPECT_EQ(project->GetDefaultOutputID(), project->GetOutputs()->GetItem(0)->GetID());
}

TEST_F(OutputsEditorTest, CancellingTheWizardOrTheChooserLeavesTheProjectAsItWas) {
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    // Tried with both values, as the flag has to be put back to what it was: an undo that always
    // cleared it would pass with false, and one that left it set would pass with true.
    for (const bool modified : {false, true}) {
        project->SetModified(modified);
        chooser->engine = "PlainHTML";
        wizard->answer = FakeWizard::Answer::Cancel;
        EXPECT_TRUE(Run("NewOutput"));
        EXPECT_EQ(project->GetOutputs()->GetCount(), 3);
        EXPECT_FALSE(project->GetOutputs()->FindByName("Pages"));
        EXPECT_EQ(project->GetModified(), modified);
        EXPECT_EQ(editor.Model()->rowCount(), 3);
    }
    // No row has this engine, so the fake chooser answers -1 and no wizard is run.
    chooser->engine = "none chosen";
    project->SetModified(false);
    EXPECT_TRUE(Run("NewOutput"));
    EXPECT_EQ(project->GetOutputs()->GetCount(), 3);
    EXPECT_FALSE(project->GetModified());
}

TEST_F(OutputsEditorTest, AnExceptionInTheWizardUndoesTheAddAndPassesOn) {
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    project->SetModified(false);
    chooser->engine = "PlainHTML";
    wizard->answer = FakeWizard::Answer::Fail;
    // Called directly and not by Run, so the exception comes to the test without passing through
    // the action system.
    EXPECT_THROW(editor.Logic().AddOutput(), std::runtime_error);
    EXPECT_EQ(project->GetOutputs()->GetCount(), 3);
    // The wizard had named the output before it threw, so this would find it if the add had not
    // been undone.
    EXPECT_FALSE(project->GetOutputs()->FindByName("Pages"));
    EXPECT_FALSE(project->GetModified());
}

TEST_F(OutputsEditorTest, RenamingAsksForTheNameAndADoubleClickGoesToTheOutputsNode) {
    TfrmInfoNodeEditor_Outputs& editor = OpenEditor();
    ClickRow(editor, 1);
    ASSERT_EQ(editor.Logic().SelectedOutput()->GetName(), "HTML");
    project->SetModified(false);
    // Announced before the action runs, because the dialog opens and is answered within that call.
    host.ExpectDialog("Enter new name", true, "Web pages");
    EXPECT_TRUE(Run("RenameOutput"));
    EXPECT_TRUE(project->GetOutputs()->FindByName("Web pages"));
    EXPECT_TRUE(project->GetModified());
    // In the list the renamed output keeps its place behind "(None)".
    EXPECT_EQ(Items(editor.DefaultOutput()), (QStringList{"(None)", "Web pages", "CHM", "WinHelp"}));
    // The list re-sorted.
    ASSERT_EQ(Cell(editor, 1, 1), "Web pages");
    QTableView* grid = editor.Grid();
    // The position is taken anew after the renaming. The rows are now CHM, Web pages and WinHelp,
    // as "We" sorts before "Wi".
    const QPoint at = grid->visualRect(editor.Model()->index(1, 1)).center();
    // A plain click goes ahead of the double click, as it does when a user double-clicks, so the
    // row is selected first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    LetEventsRun();
    const IntfPtr<IqsWriteableInfoNode> selected = frame->Logic().GetSelectedProjectInfoNode();
    ASSERT_TRUE(selected);
    // The node's context is the output object itself, so the two are compared as pointers to the
    // same interface and not by name.
    EXPECT_EQ(selected->GetContext().get(),
              static_cast<IInterface*>(project->GetOutputs()->FindByName("Web pages").get()));
}

TEST_F(OutputsEditorTest, GoingToOutputsThenNewOutputOpensTheChooser) {
    chooser->engine = "";
    // Takes the bare steps of going to the node and running the action by name, without the
    // pictures and the second fill of OpenEditor, to show that the action is ready as soon as the
    // node is selected.
    frame->Logic().GotoProjectNode("Outputs");
    EXPECT_TRUE(Run("NewOutput"));
    EXPECT_EQ(chooser->runs, 1);
}

}  // namespace
}  // namespace vessaro
