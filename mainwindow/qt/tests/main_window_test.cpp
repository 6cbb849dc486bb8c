// The main window driven through its widgets: File > Open with the scripted
// file dialog, the caption and the output combo, a build from the toolbar
// with the progress window and the message panel, dropped files, the
// closing question, Ctrl+O, Ctrl+Q, Ctrl+S and File > Save All, the idle
// update, Abort during a compile, and placement across a restart.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/actions/action_bars_builder.h"
#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/view_base.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/status_reporter.h"
#include "framework/qt/message_grid_widget.h"
#include "foundation/qt/readable_colour.h"
#include "framework/tests/application_fixture.h"
#include "framework/tests/stub_editor.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/main_status_bar.h"
#include "mainwindow/qt/output_combo.h"
#include "mainwindow/qt/side_bar_menu.h"
#include "mainwindow/qt/tests/main_window_fixture.h"
#include "project/compilers/help_compiler.h"
#include "project/qt/gradient_bar.h"
#include "project/qt/progress_window.h"
#include "project/tasks/build_services.h"
#include "project/tasks/task_list_executors.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/task_for_output_interfaces.h"
#include "platform/registry.h"
#include "project/vessaro_project.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Gives the item texts in row order, so a comparison with a list checks the order as well as the
// content. An empty combo gives an empty list, which is why callers that use back() check the size
// first.
std::vector<std::string> ComboTexts(const QComboBox& combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo.count(); ++i) texts.push_back(combo.itemText(i).toStdString());
    return texts;
}

// Puts an error into the message list that the running task shares with its build. The position is
// passed as 0, 0. In the build test this one call is what makes LastBuild().errors 1 and opens the
// panel.
void AddError(IQ4RBuildProcess_ExecuteTaskArgs& args, const std::string& text) {
    args.GetMessages()->Add(TqsProcessingMessage::Create(text, 0, 0, kMessageError));
}

// Adds nothing to the fixture and only gives the tests their own suite name. GoogleTest builds a
// new fixture object for each TEST_F, so window, controller, host and scratch are not carried from
// one test to the next.
class MainWindowTest : public MainWindowFixture {};

// Opens a copy of the sample in the scratch folder, so nothing the window does to the project
// reaches the source tree. The answer of the file dialog has to be given before trigger(), because
// the dialog is asked for inside that call.
TEST_F(MainWindowTest, FileOpenOpensTheSampleProjectWithItsCaptionAndOutputs) {
    const std::string sample = scratch.File("SampleLib");
    std::filesystem::copy(SourceRoot() + "/samples/SampleLib", sample, std::filesystem::copy_options::recursive);
    host.ExpectDialog("", true, sample + "/SampleLib.Q4RProject");
    ASSERT_TRUE(window->FileMenu()->actions().contains(window->ActionOf("acProjectOpen")));
    window->ActionOf("acProjectOpen")->trigger();
    // The streamed part of a GoogleTest check is evaluated only when the check fails, so front()
    // is not called on an empty list of problems. The same form ends most tests here.
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    EXPECT_EQ(window->windowTitle().toStdString(), "Vessaro 1.0  -  SampleLib.Q4RProject");
    const std::vector<std::string> texts = ComboTexts(*window->OutputCombo());
    // Two is the least for one output and the closing "All" entry. The ASSERT form stops the test
    // here, as back() on an empty vector would be undefined.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.back(), "All");
    // A combo without a selection has index -1. Without this check the comparison below would also
    // pass if the combo and the controller both had nothing selected.
    ASSERT_GE(controller->OutputComboSelection(), 0);
    EXPECT_EQ(window->OutputCombo()->currentIndex(), controller->OutputComboSelection());
}

// File > Save Project As... puts the project where the user chooses (a way
// out of a folder it cannot be saved in): the window goes on with the copy,
// whose names reach the same sources and files: relative inside its new
// folder, absolute elsewhere. The original file stays as it was.
TEST_F(MainWindowTest, SaveProjectAsKeepsTheProjectsFilesReachedFromTheNewFolder) {
    // One copy of the sample serves both cases, so the first save must leave it intact for the
    // second.
    const std::string sample = scratch.File("SampleLib");
    std::filesystem::copy(SourceRoot() + "/samples/SampleLib", sample, std::filesystem::copy_options::recursive);
    const std::string original = ReadFileBytes(sample + "/SampleLib.Q4RProject");
    // The first copy lies in the scratch folder itself, above SampleLib, so the sources are inside
    // its folder and are written as "SampleLib/Source". The second lies in Mine, beside SampleLib,
    // so nothing of the sample is inside its folder and the full paths are expected.
    const struct {
        const char* file;
        std::string sourceDir;
        std::string topicFile;
        std::string categoryFile;
    } cases[] = {{"Up.Q4RProject", "SampleLib/Source", "SampleLib/SampleLib.topics", "SampleLib/SampleLib.catdoc"},
                 {"Mine/Copy.Q4RProject", sample + "/Source", sample + "/SampleLib.topics",
                  sample + "/SampleLib.catdoc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The original is opened again in each round, because after a save the window holds the
        // copy. Without this the second case would start from Up.Q4RProject.
        host.ExpectDialog("", true, sample + "/SampleLib.Q4RProject");
        window->ActionOf("acProjectOpen")->trigger();
        const std::string copy = scratch.File(c.file);
        // Makes the folder Mine for the second case. For the first case the parent is the scratch
        // folder, which exists already, and the call does nothing.
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        host.ExpectDialog("Save Vessaro Project", true, copy);
        QAction* saveAs = window->ActionOf("acSaveProjectAs");
        ASSERT_TRUE(window->FileMenu()->actions().contains(saveAs));
        // The enabled state is brought up to date by the idle update. The test calls it by hand,
        // as no event loop is running that would do it.
        window->UpdateActions();
        ASSERT_TRUE(saveAs->isEnabled());
        saveAs->trigger();
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        EXPECT_EQ(window->windowTitle().toStdString(),
                  "Vessaro 1.0  -  " + std::filesystem::path(copy).filename().string());
        // The text of the file is searched, as only that shows whether a name was written relative
        // or absolute. Once the project is loaded, both forms lead to the same path, which the
        // checks further down make use of.
        const std::string saved = ReadFileBytes(copy);
        EXPECT_NE(saved.find("SourceDir=\"" + c.sourceDir + "\""), std::string::npos) << saved;
        EXPECT_NE(saved.find("<TopicFile>" + c.topicFile + "</TopicFile>"), std::string::npos) << saved;
        EXPECT_NE(saved.find("<CategoryFile>" + c.categoryFile + "</CategoryFile>"), std::string::npos) << saved;
        // Opened again, the copy finds the units where they are.
        ASSERT_TRUE(controller->LoadFile(copy));
        // The expected paths are the same in both rounds although the written names differ:
        // "SampleLib/Source" read from the scratch folder and the absolute name both end at the
        // sample's Source folder.
        TQ4RSourceDirectory& directory = controller->Project()->Delphi().SourceDirectories().Directory(0);
        EXPECT_EQ(directory.GetSourceDir()->GetPath(), sample + "/Source");
        EXPECT_EQ(directory.GetDocDir()->GetPath(), sample + "/UnitDocs");
        EXPECT_TRUE(controller->Project()->GetTopicFiles()->GetItem(0)->Exists());
        EXPECT_TRUE(controller->Project()->GetCategoryFiles()->GetItem(0)->Exists());
        // Compared with the bytes read before the loop, so a change made in either round is
        // noticed.
        EXPECT_EQ(ReadFileBytes(sample + "/SampleLib.Q4RProject"), original);
    }
    // Cancelled, nothing changes.
    host.ExpectDialog("Save Vessaro Project", false);
    // The window still holds the project of the last round, Mine/Copy.Q4RProject. After a
    // cancelled dialog its caption must go on naming that copy.
    window->ActionOf("acSaveProjectAs")->trigger();
    EXPECT_EQ(window->windowTitle().toStdString(), "Vessaro 1.0  -  Copy.Q4RProject");
}

// Saved into another folder, the project finds its help project files and
// images there: the ones of the old folder come along, an existing file of
// the new folder is kept, and a file that cannot be copied is named.
TEST_F(MainWindowTest, SaveProjectAsIntoAnotherFolderTakesTheFilesFoundByTheirPlaceAlong) {
    // Saves the same project into two prepared folders: Moved, where every copy can succeed, and
    // Blocked, where one of them has to fail.
    const std::string sample = scratch.File("SampleLib");
    std::filesystem::copy(SourceRoot() + "/samples/SampleLib", sample, std::filesystem::copy_options::recursive);
    // The text is distinctive, so that a help project file made anew in the target folder could
    // not pass for the one copied over.
    const std::string hhp = "[OPTIONS]\r\nTitle=The author's own\r\n";
    // Moved/images is made beforehand so that the folder can hold an image of its own before the
    // save, and Blocked so that it can hold the file that gets in the way.
    for (const char* folder : {"SampleLib/CHM", "SampleLib/LocalCache/CHM", "Moved/images", "Blocked"})
        std::filesystem::create_directories(scratch.File(folder));
    scratch.Write("SampleLib/CHM/SampleLib.hhp", hhp);
    // What a build wrote stays behind.
    scratch.Write("SampleLib/CHM/SampleLib.chm", "built");
    // Together with SampleLib.chm this stands for build results. The loop checks that neither
    // LocalCache nor the .chm turns up beside the copy.
    scratch.Write("SampleLib/LocalCache/CHM/SmplBase.topics", "built");
    // Its content differs from any real image, so the last check of the test can tell whether the
    // save replaced it.
    scratch.Write("Moved/images/Logo.GIF", "the new folder's own");
    // A plain file has the name WinHelp here, so no folder of that name can be made and a path
    // through it fails with "Not a directory". That is the reason the expected message quotes for
    // SampleLib.hpj.
    scratch.Write("Blocked/WinHelp", "a file where the folder would go");
    const std::string moved = scratch.File("Moved");
    const std::string blocked = scratch.File("Blocked");
    // The original is opened anew in each round, so the files that come along are taken from the
    // sample and not from the copy saved before.
    for (const std::string& folder : {moved, blocked}) {
        SCOPED_TRACE(folder);
        host.ExpectDialog("", true, sample + "/SampleLib.Q4RProject");
        window->ActionOf("acProjectOpen")->trigger();
        host.ExpectDialog("Save Vessaro Project", true, folder + "/Copy.Q4RProject");
        // Only the blocked folder leads to a message. It has to be announced before trigger(),
        // since it is shown while the save is still running.
        if (folder == blocked)
            host.ExpectMessage("The project was saved as " + folder +
                               "/Copy.Q4RProject, but not every file it uses was copied into its new folder:\r\n"
                               "Couldn't copy " + sample + "/WinHelp/SampleLib.hpj to " + folder +
                               "/WinHelp/SampleLib.hpj: Not a directory");
        // The save counts as done even when a file could not be copied: in both rounds the project
        // is then the copy, and the checks below read its outputs.
        window->ActionOf("acSaveProjectAs")->trigger();
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        // The build's check of the help project files passes.
        const IntfPtr<IQ4ROutputs> outputs = controller->Project()->GetOutputs();
        // Collects the help project names in output order and passes over outputs that have none,
        // which report an empty name.
        std::vector<std::string> helpProjects;
        for (int i = 0; i < outputs->GetCount(); ++i)
            if (const std::string file = outputs->GetItem(i)->GetHelpProjectFileName(); !file.empty())
                helpProjects.push_back(file);
        // The names point into the new folder in both rounds, also for Blocked, where
        // WinHelp/SampleLib.hpj could not be copied. A failed copy does not lead the project back
        // to the old folder.
        EXPECT_EQ(helpProjects,
                  (std::vector<std::string>{folder + "/CHM/SampleLib.hhp", folder + "/WinHelp/SampleLib.hpj"}));
        // Both folders get the .hhp and the image, so in Blocked the failure at WinHelp does not
        // keep the other files from being copied.
        EXPECT_EQ(ReadFileBytes(folder + "/CHM/SampleLib.hhp"), hhp);
        EXPECT_EQ(ReadFileBytes(folder + "/images/Canvas.png"), ReadFileBytes(sample + "/images/Canvas.png"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/LocalCache"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/CHM/SampleLib.chm"));
    }
    // Checked for Moved alone, as Blocked cannot hold this file.
    EXPECT_EQ(ReadFileBytes(moved + "/WinHelp/SampleLib.hpj"), ReadFileBytes(sample + "/WinHelp/SampleLib.hpj"));
    EXPECT_EQ(ReadFileBytes(moved + "/images/Logo.GIF"), "the new folder's own");
}

// The shipped welcome page takes its colours from the palette: under a dark
// one every text block, the heading and the links too, stands out from the
// background.
TEST_F(MainWindowTest, TheWelcomePageIsReadableOnADarkPalette) {
    QTextBrowser* info = window->Explorer()->InfoPage();
    QPalette dark = info->palette();
    // A palette keeps its colours per group. Both groups are set so that the result does not
    // depend on whether the test window is the active one.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
        dark.setColor(group, QPalette::Text, QColor(230, 230, 230));
    }
    // The palette comes before the load, so that the page is loaded with the dark colours already
    // in place.
    info->setPalette(dark);
    window->Explorer()->LoadInfoHTML(SourceRoot() + "/app/vessaro/html/welcome.html");
    int blocks = 0;
    int links = 0;
    // Goes through the text blocks and, inside each, through the fragments, the runs of text that
    // share one format. A line with a link in its middle gives three fragments, and each is judged
    // by its own colour.
    for (QTextBlock block = info->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor()) {
                // Links are measured by contrast ratio and other text by its difference in grey,
                // because a coloured link can be readable without being very light.
                EXPECT_GE(ContrastRatio(format.foreground().color(), dark.color(QPalette::Base)), 4.5)
                    << fragment.fragment().text().toStdString() << " "
                    << format.foreground().color().name().toStdString();
                ++links;
                continue;
            }
            // A fragment without a colour of its own is drawn in the palette's Text colour. Its
            // format would answer with a default brush, which is black, and the check would then
            // compare 0 with 30 and fail for text that is in fact light.
            const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                                   : dark.color(QPalette::Text);
            // With these palette colours plain text gives 230 - 30 = 200 and passes. A colour set
            // by the page needs a grey value of at least 131.
            EXPECT_GT(qGray(colour.rgb()) - qGray(dark.color(QPalette::Base).rgb()), 100)
                << fragment.fragment().text().toStdString();
            // Counts the fragments that are not links, so one block can add more than one.
            ++blocks;
        }
    }
    // With an empty or unloaded page the loop would check nothing and pass. The two counts make
    // sure that there was text and that there were links.
    EXPECT_GT(blocks, 3);
    EXPECT_GT(links, 3);
}

// Compares the button with a width worked out from the same text measure, so the test holds for
// whatever font the machine has.
TEST_F(MainWindowTest, TheToolbarsAreMeasuredWithTheWindowsFont) {
    const TqsToolbar97& main = window->ToolbarModel(0);
    // The cast below is unchecked and relies on control 1 being a button. The count stops the test
    // first if the toolbar is made up differently.
    ASSERT_EQ(main.ControlCount(), 3);
    const auto& open = static_cast<const ToolbarButton97&>(main.Control(1));
    EXPECT_EQ(open.GetCaption(), "Open");
    // A text width of 0 would satisfy the comparison below just as well, so the measure itself has
    // to be shown to work.
    EXPECT_GT(main.TextWidth("Open"), 0);
    EXPECT_EQ(open.GetWidth(), Toolbar97ButtonWidth(main.TextWidth("Open")));
    EXPECT_FALSE(window->Toolbar(QStringLiteral("ContextHelpToolbar"))->isVisible());
    // The two ends of the colour scale: 0 gives black and 255 gives full red.
    EXPECT_EQ(TSideBarMenu::BandColour(0), QColor(Qt::black));
    EXPECT_EQ(TSideBarMenu::BandColour(255), QColor(255, 0, 0));
}

// The command is first shown to be enabled with a project open, so that its disabled state
// afterwards is the effect of closing the project and not its state from the start.
TEST_F(MainWindowTest, OneIdleUpdateWithoutAProjectDisablesTheProjectCommands) {
    // The first list holds the build tasks, the second the names of the outputs. With {} and
    // {"Help"} the project has one output and no task given by the test.
    const std::string file = PrepareProject({}, {"Help"});
    controller->LoadFile(file);
    window->UpdateActions();
    EXPECT_TRUE(window->ActionOf("acDeepBuild")->isEnabled());
    controller->CloseProject();
    window->UpdateActions();
    for (const char* name : {"acDeepBuild", "acNormalBuild", "acShallowBuild", "acView_Properties", "acOpenQ4RBrowser",
                             "acOpenInHTMLBrowser", "acOpenWinHelp"})
        EXPECT_FALSE(window->ActionOf(name)->isEnabled()) << name;
    EXPECT_TRUE(window->ActionOf("acProjectOpen")->isEnabled());
}

// Choosing an output and clicking Build runs its tasks in the progress
// window; the build's error opens the message panel to 80 pixels.
TEST_F(MainWindowTest, BuildRunsTheChosenOutputInTheProgressWindowAndShowsItsErrors) {
    // Filled by the task, which holds it by reference and runs inside the click further down.
    std::vector<std::string> built;
    const std::string file = PrepareProject(
        {{"Write", [&](IQ4RBuildProcess_ExecuteTaskArgs& args) {
              // The task notes the outputs it is given. With "Manual" chosen in the combo the list
              // must hold that one name; with "All" it would show the others too.
              const IntfPtr<IQ4ROutputs_ReadOnly> outputs = args.GetOutputs();
              for (int i = 0; i < outputs->GetCount(); ++i) built.push_back(outputs->GetItem(i)->GetName());
              AddError(args, "Topic file broken");
          }}},
        {"Help", "Manual"});
    bool progressShown = false;
    // The executor is reached through an interface, and the cast gives null if it is of another
    // class. The next line stops the test in that case.
    auto* inner = dynamic_cast<TQ4RBuildProcess_TaskListExecutor_Inner*>(StandardTaskListExecutorInner().get());
    ASSERT_TRUE(inner);
    inner->SetViewMaker([&] {
        // The view maker hands ownership to the executor, so a plain pointer is taken before the
        // return. The callback that uses it belongs to the window itself.
        auto made = std::make_unique<TBuildProgressWindow>();
        TBuildProgressWindow* progress = made.get();
        // Called when the window waits for the user. The click gives the answer, as nobody is
        // there to press the button, and the visibility is read before it because the click may
        // close the window.
        progress->WhenWaiting([&progressShown, progress] {
            progressShown = progress->isVisible();
            QTest::mouseClick(progress->Button(), Qt::LeftButton);
        });
        return made;
    });
    ASSERT_TRUE(controller->LoadFile(file));
    // The project was loaded through the controller and not by a command of the window, so the
    // window is told to take over the new outputs before the combo is read.
    window->RefreshFromController();
    window->UpdateActions();
    EXPECT_EQ(ComboTexts(*window->OutputCombo()), (std::vector<std::string>{"Help", "Manual", "All"}));
    EXPECT_EQ(window->PanelHeight(), 0);
    // The rows are Help, Manual and All, so index 1 is "Manual".
    window->OutputCombo()->setCurrentIndex(1);
    QToolButton* build = ButtonOf("BuildToolbar", "acDeepBuild");
    ASSERT_TRUE(build);
    // The whole build runs inside this click. The checks below can therefore read its results
    // without waiting.
    QTest::mouseClick(build, Qt::LeftButton);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(built, std::vector<std::string>{"Manual"});
    EXPECT_EQ(controller->LastBuild().errors, 1);
    // The height was 0 before the build, so the panel was opened by the error and by nothing else.
    EXPECT_EQ(window->PanelHeight(), kMessagePanelMinimumHeight);
    ASSERT_TRUE(window->GridWidget());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// Aborts the second of three tasks while it waits for an outside program. The script stands in for
// a slow compiler, a timer presses the button, and the panel must then say how far the build had
// come.
TEST_F(MainWindowTest, AbortDuringTheCompileSaysInThePanelWhereTheBuildStopped) {
    // Window events run where the program asks for them, as with the Qt host.
    host.whileProcessingMessages = [] { QApplication::processEvents(); };
    // A help compiler that would run long: the build waits for it.
    const std::string compiler = scratch.File("slowhc");
    // With exec the shell is replaced by sleep, so the process that was started is the one that
    // runs on. Ending it leaves no child behind for the rest of the 60 seconds.
    std::ofstream(compiler) << "#!/bin/sh\nexec sleep 60\n";
    ::chmod(compiler.c_str(), 0755);
    const std::string helpProject = scratch.Write("Lib.hpj", "[OPTIONS]\n");
    // Set by the view maker when the build begins and read by the timer inside the second task. It
    // is null until then.
    TBuildProgressWindow* progress = nullptr;
    bool busy = false;
    std::string statusWhileCompiling;
    const std::string file = PrepareProject(
        {{"Write", [](IQ4RBuildProcess_ExecuteTaskArgs&) {}},
         {"Compile", [&](IQ4RBuildProcess_ExecuteTaskArgs& args) {
              // While the compiler runs, the user looks at the window and aborts.
              QTimer::singleShot(0, [&] {
                  // A timer of 0 ms fires the next time events are handled, which happens inside
                  // CompileFile below through the host's hook. Both values are read before the
                  // click, because they describe the running compile and the click ends it.
                  busy = progress->ProgressBar()->Busy();
                  statusWhileCompiling = progress->StatusPanel()->text().toStdString();
                  QTest::mouseClick(progress->Button(), Qt::LeftButton);
              });
              // This object hides the string of the same name outside the lambda, so the path of
              // the script is put together again from the scratch folder.
              Tqs_HelpCompiler compiler;
              compiler.SetProgram(scratch.File("slowhc"));
              compiler.CompileFile(helpProject, true, {}, args.GetStatusReporter().get());
          }},
         {"Contents", [](IQ4RBuildProcess_ExecuteTaskArgs&) {}}},
        {"Help"});
    auto* inner = dynamic_cast<TQ4RBuildProcess_TaskListExecutor_Inner*>(StandardTaskListExecutorInner().get());
    ASSERT_TRUE(inner);
    // No answer is scripted for a waiting window here; the only click is the one made by the
    // timer.
    inner->SetViewMaker([&] {
        auto made = std::make_unique<TBuildProgressWindow>();
        progress = made.get();
        return made;
    });
    ASSERT_TRUE(controller->LoadFile(file));
    window->RefreshFromController();
    window->UpdateActions();
    window->OutputCombo()->setCurrentIndex(0);
    QTest::mouseClick(ButtonOf("BuildToolbar", "acDeepBuild"), Qt::LeftButton);
    // Taken off once the build is over, so that later calls of the host no longer run window
    // events.
    host.whileProcessingMessages = nullptr;

    EXPECT_TRUE(busy);
    // The seconds are left open, since they depend on the speed of the machine. "Running slowhc...
    // 0:01" would match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Running slowhc\\.\\.\\. \\d+:\\d\\d$"))
                    .match(QString::fromStdString(statusWhileCompiling))
                    .hasMatch())
        << "status: " << statusWhileCompiling;
    // The panel says the user stopped the build, and in which task.
    ASSERT_TRUE(window->GridWidget());
    EXPECT_GE(window->PanelHeight(), kMessagePanelMinimumHeight);
    const auto lists = window->GridWidget()->findChildren<QTreeWidget*>();
    // The grid has two lists, and the message about the stop is the only entry of the second.
    ASSERT_EQ(lists.size(), 2);
    ASSERT_EQ(lists[1]->topLevelItemCount(), 1);
    // "Write" has finished, "Compile" is running and "Contents" has not begun: task 2 of 3, with 1
    // task run.
    EXPECT_EQ(lists[1]->topLevelItem(0)->text(0).toStdString(),
              "The build was stopped by the user during task 2 of 3, \"Compile\"; 1 task had run.");
    EXPECT_EQ(window->GetStatusText(), "Build stopped by the user");
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// Follows the height through its three rules: from 0 it opens to the minimum, a larger height set
// meanwhile is kept, and an emptied list closes the panel.
TEST_F(MainWindowTest, TheMessagePanelOpensToAtLeast80PixelsAndClosesWhenEmptied) {
    IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
    messages->Add(TqsProcessingMessage::Create("broken", 0, 0, kMessageError));
    grid->ShowMessages(messages);
    EXPECT_EQ(window->PanelHeight(), kMessagePanelMinimumHeight);
    window->SetPanelHeight(150);
    // Shown again at 150, above the minimum of 80. The height must stay, as the minimum only lifts
    // a panel that is lower.
    grid->ShowMessages(messages);
    EXPECT_EQ(window->PanelHeight(), 150);
    grid->Clear();
    EXPECT_EQ(window->PanelHeight(), 0);
}

// Keeps the views it embeds; no window.
class TPlainContainer final : public TqsViewBase, public virtual IqsViewContainer {
public:
    // The list of views comes from the running application, so a container can be made only while
    // there is one.
    TPlainContainer() : views_(TheApplication()->CreateViews()) {}
    void* GetControl() override { return nullptr; }
    // The view embedded last becomes the active one, and no other record of it is kept here.
    void Embed(IqsView* view) override { active_ = view; }
    // Removing another view leaves the active one in place. Removing the active one clears the
    // pointer, which would otherwise outlive its view.
    void Remove(IqsView* view) override {
        if (active_ == view) active_ = nullptr;
    }
    // Asks the active view for its document interface. Since Embed makes a view active, an opened
    // document becomes the active one without a separate call of Activate.
    IntfPtr<IqsDocumentView> GetActiveView() override { return Supports<IqsDocumentView>(active_); }
    void Activate(IqsView* view) override { active_ = view; }
    void Show() override {}
    IntfPtr<IqsViews> GetViews() override { return views_; }

private:
    IntfPtr<IqsViews> views_;
    // Borrowed and not counted, unlike views_. It stays valid only because a view is taken out
    // with Remove before it goes away.
    IqsView* active_ = nullptr;
};

// Makes the plain container available to the application. The ids of the three add-ins of this
// file end in F1, F2 and F3, so they stay distinct when registered together.
class TPlainContainerAddIn final : public TTestAddIn, public virtual IqsViewContainerAddIn {
public:
    TPlainContainerAddIn() : TTestAddIn("{55555555-0000-0000-0000-0000000000F2}", "Plain") {}
    IntfPtr<IqsViewContainer> CreateViewContainer() override { return IntfPtr<IqsViewContainer>(new TPlainContainer); }
};

// Writes what its editors do into a list of the test: the bare name for a load and "saved " with
// the name for a save. One list thus shows the order of loads and saves across documents.
class TNotingEditorAddIn final : public TTestAddIn, public virtual IqsDocumentEditorAddIn {
public:
    // Keeps a reference to the caller's list, and so does each editor it makes. The list must
    // outlive them all, which is why the tests declare it before the add-in.
    explicit TNotingEditorAddIn(std::vector<std::string>& loaded)
        : TTestAddIn("{55555555-0000-0000-0000-0000000000F1}", "Noting"), loaded_(loaded) {}
    // The same score for each document, so the add-in offers itself for whatever file the test
    // opens.
    int GetEditScore(IqsDocument*) override { return 1; }
    bool WantsMasterView(IqsDocument*) override { return true; }
    IntfPtr<IqsDocumentEditor> CreateEditor() override {
        // Notes the documents it loads and saves.
        TStubEditor::Actions actions;
        // The editor gets its own copy of onLoad when it is made. A function set later does not
        // reach editors that exist already, so a test has to set it before it opens files.
        actions.loaded = [&loaded = loaded_, onLoad = onLoad](const std::string& name) {
            loaded.push_back(name);
            // Calling an empty std::function throws, and onLoad stays empty in tests that do not
            // need it.
            if (onLoad) onLoad();
        };
        actions.saved = [&loaded = loaded_](const std::string& fileName) {
            // The path is reduced to the bare name, so saving a.txt in the scratch folder is noted
            // as "saved a".
            loaded.push_back("saved " + ExtractFileNameOnly(fileName));
        };
        return IntfPtr<IqsDocumentEditor>(new TStubEditor(std::move(actions)));
    }
    int GetImageIndex(IqsDocument*) override { return 0; }

    std::function<void()> onLoad;

private:
    // Not owned; see the constructor for how long it must live.
    std::vector<std::string>& loaded_;
};

// An editor whose view is a line edit shown in the main window.
TStubEditorAddIn* NewLineEditorAddIn(QWidget* parent) {
    // The function runs once for each editor. The parent is kept as a plain pointer, so the window
    // has to exist for as long as editors can be made.
    return new TStubEditorAddIn("{55555555-0000-0000-0000-0000000000F3}", "Line", [parent] {
        // The line edit belongs to its parent widget, not to the editor. The QPointer turns null
        // when the parent deletes it, so the view then reports no control instead of a dead one.
        QPointer<QLineEdit> edit(new QLineEdit(parent));
        // A child added to a window that is already visible stays hidden until it is shown, and a
        // hidden widget cannot hold the focus.
        edit->show();
        return new TStubEditor({[edit]() -> void* { return edit.data(); }});
    });
}

// A file opened from the window (the open dialog, the recent list, a
// topic file's repair in the text editor) takes the keyboard.
TEST_F(MainWindowTest, AnOpenedFileTakesTheKeyboard) {
    app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TPlainContainerAddIn))
        ->SetInstalled(true);
    app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(NewLineEditorAddIn(window.get())))
        ->SetInstalled(true);
    // A widget has the keyboard focus only while its window is active, and activation may take
    // some time. Without the wait hasFocus() could be false for a reason that has nothing to do
    // with opening the file.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Goes through the window's own LoadFile, where other tests call the controller, since taking
    // the keyboard is checked for files opened from the window.
    ASSERT_TRUE(window->LoadFile(scratch.Write("a.txt", "text")));
    const IntfPtr<IqsDocumentView> view = app->GetActiveDocumentView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(static_cast<QWidget*>(view->GetControl())->hasFocus());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    // Closes the documents while the window and the add-ins still exist, and with soDontSave no
    // question about changes can come up.
    app->GetDocuments()->CloseAll(soDontSave);
}

TEST_F(MainWindowTest, DroppedFilesOpenInTheOrderOfTheDrop) {
    // Declared before the add-in, which keeps a reference to it.
    std::vector<std::string> loaded;
    app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TPlainContainerAddIn))
        ->SetInstalled(true);
    const IntfPtr<TNotingEditorAddIn> editor(new TNotingEditorAddIn(loaded));
    // While the files open, the status bar says so with its progress bar.
    std::vector<std::string> statusSeen;
    // Runs once for each file, in the middle of its load, so it sees the status bar as it is while
    // the drop is being worked through. It is set before the drop, because editors copy it when
    // they are made.
    editor->onLoad = [&] {
        statusSeen.push_back(window->MainStatusBar()->GetPanelText(0) +
                             (window->MainStatusBar()->ProgressBar()->isVisibleTo(window.get()) ? " (bar)" : ""));
    };
    app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(editor.get()))->SetInstalled(true);
    // Connects the status reporter with this window's status bar, so that the text and progress of
    // the drop can be read there.
    window->BindStatusReporter();
    QStringList files;
    // The names are out of alphabetical order on purpose: a sorted list would open a, b, c, while
    // the drop has c, a, b.
    for (const char* name : {"c.txt", "a.txt", "b.txt"}) files << QString::fromStdString(scratch.Write(name, "text"));
    window->DropFiles(files);
    EXPECT_EQ(loaded, (std::vector<std::string>{"c", "a", "b"}));
    // Each of the three loads sees the same text. The number in it is the size of the drop, not a
    // count that goes up.
    EXPECT_EQ(statusSeen, std::vector<std::string>(3, "Opening 3 dropped files... (bar)"));
    EXPECT_EQ(window->MainStatusBar()->GetPanelText(0), "ready");
    EXPECT_FALSE(window->MainStatusBar()->ProgressBar()->isVisibleTo(window.get()));
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    app->GetDocuments()->CloseAll(soDontSave);
}

// With both the document and the project changed, one press saves one of them. The log shows
// which, as only documents opened in the noting editor write to it.
TEST_F(MainWindowTest, CtrlSSavesTheChangedDocumentFirstThenTheProject) {
    std::vector<std::string> log;
    app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TPlainContainerAddIn))
        ->SetInstalled(true);
    app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(new TNotingEditorAddIn(log)))
        ->SetInstalled(true);
    // The project is loaded through the controller and leaves no entry in the log, so the first
    // entry is the "a" of the text file.
    ASSERT_TRUE(controller->LoadFile(PrepareProject({}, {"Help"})));
    ASSERT_TRUE(controller->LoadFile(scratch.Write("a.txt", "text")));
    const IntfPtr<IqsDocument> document = app->GetActiveDocument();
    ASSERT_TRUE(document);
    document->SetModified(true);
    controller->Project()->SetModified(true);
    // Shortcuts are matched in the active window, so the key press has to wait for the activation.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->UpdateActions();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "saved a"}));
    EXPECT_TRUE(controller->IsProjectModified());
    // Brings the actions up to date between the two presses, as idle time would for a user. The
    // document is now unchanged and the project is not.
    window->UpdateActions();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    // Still two entries: the second press did not save the document again but went to the project,
    // whose flag is now clear.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(controller->IsProjectModified());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    app->GetDocuments()->CloseAll(soDontSave);
}

TEST_F(MainWindowTest, CtrlUClearsTheProjectsModifiedFlagWithoutSaving) {
    const std::string file = PrepareProject({}, {"Help"});
    ASSERT_TRUE(controller->LoadFile(file));
    // Read takes a name relative to the scratch folder. The folder's length plus one for the slash
    // is cut off, so "/tmp/s/Lib.x" in "/tmp/s" becomes "Lib.x".
    const std::string saved = scratch.Read(file.substr(scratch.Path().size() + 1));
    controller->Project()->SetModified(true);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->UpdateActions();
    QTest::keyClick(window.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(controller->IsProjectModified());
    EXPECT_EQ(scratch.Read(file.substr(scratch.Path().size() + 1)), saved);
}

// Each answer is announced before close(), because the question is asked inside that call. Cancel
// keeps the window open and the project changed, so the second close asks again, and No lets it
// go.
TEST_F(MainWindowTest, ClosingTheWindowAsksOnceToSaveAModifiedProject) {
    const std::string file = PrepareProject({}, {"Help"});
    ASSERT_TRUE(controller->LoadFile(file));
    controller->Project()->SetModified(true);
    host.ExpectMessage("Save changes to project?", DialogResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    host.ExpectMessage("Save changes to project?", DialogResult::No);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// The project's cleared flag is the sign of the save here. The answer No, in the test before,
// would also let the window close.
TEST_F(MainWindowTest, ClosingTheWindowAnsweredYesSavesTheModifiedProject) {
    ASSERT_TRUE(controller->LoadFile(PrepareProject({}, {"Help"})));
    controller->Project()->SetModified(true);
    host.ExpectMessage("Save changes to project?", DialogResult::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(controller->IsProjectModified());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// Uses the menu action with only the project changed and no document open, so the command must be
// available for the project alone.
TEST_F(MainWindowTest, FileSaveAllSavesTheModifiedProject) {
    ASSERT_TRUE(controller->LoadFile(PrepareProject({}, {"Help"})));
    controller->Project()->SetModified(true);
    window->UpdateActions();
    QAction* saveAll = window->ActionOf("acSaveAll");
    ASSERT_TRUE(window->FileMenu()->actions().contains(saveAll));
    ASSERT_TRUE(saveAll->isEnabled());
    saveAll->trigger();
    EXPECT_FALSE(controller->IsProjectModified());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// The flag is set directly on the project, and the caption is read only after the idle update that
// carries it over. The second half checks that the mark goes away again and is not left in the
// title.
TEST_F(MainWindowTest, TheIdleUpdateMarksTheCaptionOfAModifiedProject) {
    ASSERT_TRUE(controller->LoadFile(PrepareProject({}, {"Help"})));
    controller->Project()->SetModified(true);
    window->UpdateActions();
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("*"))) << window->windowTitle().toStdString();
    controller->Project()->SetModified(false);
    window->UpdateActions();
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("*"))) << window->windowTitle().toStdString();
}

TEST_F(MainWindowTest, OpenProjectAndExitHaveTheirStandardKeys) {
    // Open uses the platform's standard key as Qt defines it, so the test follows the platform,
    // while the key for Exit is fixed as Ctrl+Q.
    const std::pair<const char*, QKeySequence> keys[] = {{"acProjectOpen", QKeySequence(QKeySequence::Open)},
                                                         {"acClose", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (const auto& [name, key] : keys) {
        // ASSERT stops the test at a missing action, before the next line reads through the
        // pointer. The streamed name tells which one it was.
        ASSERT_NE(window->ActionOf(name), nullptr) << name;
        EXPECT_EQ(window->ActionOf(name)->shortcut(), key) << name;
    }
}

TEST_F(MainWindowTest, CtrlQAsksToSaveAModifiedProjectAndQuits) {
    const std::string file = PrepareProject({}, {"Help"});
    ASSERT_TRUE(controller->LoadFile(file));
    controller->Project()->SetModified(true);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    host.ExpectMessage("Save changes to project?", DialogResult::Cancel);
    // Sent without a running message loop. The answer Cancel has to keep the window, so the same
    // window can take the key again below.
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    EXPECT_TRUE(window->isVisible());
    // Exit ends the message loop: run one, with a guard that ends it with 1
    // should the key not.
    host.ExpectMessage("Save changes to project?", DialogResult::No);
    // The key must arrive while exec() is running, since an exit asked for before the loop starts
    // has no effect. A timer of 0 ms fires once the loop handles events.
    QTimer::singleShot(0, window.get(), [this] { QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // Ten seconds at most: if Ctrl+Q does not end the loop, the guard does, and exec() returns 1.
    // The test then fails instead of hanging.
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// The signal is sent directly in place of a click on a link, so the test needs no page with such a
// link. The path of the address is the name of the action, and the page shown by the explorer
// tells that it ran.
TEST_F(MainWindowTest, TheInfoPagesActionLinksRunTheirCommand) {
    EXPECT_EQ(window->Explorer()->CurrentPage(), window->Explorer()->InfoPage());
    emit window->Explorer()->InfoPage()->anchorClicked(QUrl(QStringLiteral("action:/acView_OpenDocuments")));
    EXPECT_EQ(window->Explorer()->CurrentPage(), window->Explorer()->OpenDocumentsPage());
}

TEST_F(MainWindowTest, PlacementAndToolbarsSurviveARestart) {
    // Inside the screen, which the window is kept on.
    window->setGeometry(60, 50, 600, 420);
    // One toolbar is hidden and another left as it is, so that both states are checked after the
    // restart.
    window->Toolbar(QStringLiteral("ExitToolbar"))->hide();
    // The window system may apply or adjust a new geometry later. The rectangle is therefore read
    // after the events have run, so that the comparison uses the place the window really got.
    LetEventsRun();
    const QRect placed = window->geometry();
    // The old window must be gone before the new one is made, because it writes its placement on
    // the way out and the new one reads it.
    DropWindow();
    MakeWindow();
    EXPECT_EQ(window->geometry().size(), placed.size());
    EXPECT_EQ(window->geometry().topLeft(), placed.topLeft());
    EXPECT_FALSE(window->Toolbar(QStringLiteral("ExitToolbar"))->isVisible());
    EXPECT_TRUE(window->Toolbar(QStringLiteral("BuildToolbar"))->isVisible());
}

// Run by the check mainwindow_qt.PlacementAtScaleTwo with QT_SCALE_FACTOR=2.
TEST_F(MainWindowTest, PlacementAtScaleTwoIsKeptInDevicePixelsAndOnTheScreen) {
    if (window->devicePixelRatio() != 2) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
    // In Qt's own units, not in device pixels. At scale 2 a screen 3840 device pixels wide has a
    // width of 1920 here.
    const QRect area = window->screen()->availableGeometry();
    // Writes a placement as if a former run had left it, then makes a window from it. The old
    // window is dropped first, because it saves its own placement when it goes and would overwrite
    // these values. At scale 2 the numbers are halved: 100, 60, 640, 500 becomes 50, 30, 320, 250.
    const auto restoreFrom = [&](int left, int top, int width, int height) {
        DropWindow();
        TL1Registry registry;
        EXPECT_TRUE(registry.OpenKey(kMainFormPlacementKey, true));
        registry.WriteInteger("Left", left);
        registry.WriteInteger("Top", top);
        registry.WriteInteger("Width", width);
        registry.WriteInteger("Height", height);
        registry.WriteBool("Maximized", false);
        MakeWindow();
        return window->geometry();
    };
    // Saved in device pixels (at scale 1 they are the window's own), it
    // comes back at the same place and size on the screen.
    EXPECT_EQ(restoreFrom(100, 60, 640, 500), QRect(50, 30, 320, 250));
    // A placement larger than the screen is cut to it and kept on it.
    restoreFrom(area.width() * 2 - 20, area.height(), area.width() * 3, area.height() * 3);
    // The values written were in device pixels: on an area 1920 wide, a left of 3820 is 1910 and a
    // width of 5760 is 2880, one and a half times the area. The frame is compared, not the inner
    // geometry, so the title bar and borders have to fit on the screen too.
    const QRect large = window->frameGeometry();
    EXPECT_TRUE(area.contains(large)) << large.x() << "," << large.y() << " " << large.width() << "x" << large.height()
                                      << " in " << area.width() << "x" << area.height();
    // What the window writes is in device pixels too.
    window->setGeometry(20, 10, 330, 260);
    LetEventsRun();
    DropWindow();
    TL1Registry registry;
    // The key is only read here, so the values below are the ones the dropped window has written.
    ASSERT_TRUE(registry.OpenKeyReadOnly(kMainFormPlacementKey));
    // Twice the window's own units: 20, 10, 330, 260 is stored as 40, 20, 660, 520.
    EXPECT_EQ(registry.ReadInteger("Left"), 40);
    EXPECT_EQ(registry.ReadInteger("Top"), 20);
    EXPECT_EQ(registry.ReadInteger("Width"), 660);
    EXPECT_EQ(registry.ReadInteger("Height"), 520);
    // Reading the stored values back must give the rectangle set above, so saving and restoring
    // cancel each other out and the window does not grow or move with each restart.
    MakeWindow();
    EXPECT_EQ(window->geometry(), QRect(20, 10, 330, 260));
}

// Drives the reporter by hand, without a load or a build. The reporter is bound to this window
// first, then the bar must appear with BeginProgress and go with EndProgress.
TEST_F(MainWindowTest, TheStatusBarCarriesTheReportersTextAndProgress) {
    window->BindStatusReporter();
    TL1ProgressBarStatusReporter& reporter = ProgressBarStatusReporter();
    reporter.SetTaskText("Loading project");
    reporter.BeginProgress(5);
    reporter.SetProgress(2);
    EXPECT_EQ(window->MainStatusBar()->GetPanelText(0), "Loading project");
    EXPECT_TRUE(window->MainStatusBar()->ProgressBar()->isVisible());
    reporter.EndProgress();
    EXPECT_FALSE(window->MainStatusBar()->ProgressBar()->isVisible());
}

}  // namespace
}  // namespace vessaro
