// The missing-files dialog driven by clicks inside the check before a build:
// removing, aborting by the button or the close box, copying the list.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "project/checks/non_existing_files.h"
#include "project/project_delphi.h"
#include "project/qt/missing_files_dialog.h"
#include "project/qt/tests/qt_test_host.h"
#include "project/tests/project_fixture.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Works on a project that lists three source files of which one exists on disk, so the check finds
// Gone.pas and Lost.pas missing. Check posts a script and starts the real check, and the script
// then acts on the dialog from inside its modal loop.
class MissingFilesDialog : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        NameProjectFile();
        TQ4RSourceDirectory& directory = *project->Delphi().SourceDirectories().AddNew();
        directory.GetSourceDir()->SetName(files.Path() + "/Src");
        for (const char* name : {"Here.pas", "Gone.pas", "Lost.pas"}) directory.AddFile(name);
        Touch("Src/Here.pas");
        // Adding the files is part of the setup, so the flag is cleared here; a modified project
        // at the end of a test then comes from the check.
        project->SetModified(false);
        SetNonExistingFilesView(&view);
        SetUIHost(&host);
    }
    void TearDown() override {
        // Both pointers refer to members of this fixture, so they are taken back before those
        // members are destroyed.
        SetUIHost(nullptr);
        SetNonExistingFilesView(nullptr);
        ProjectFixture::TearDown();
    }
    std::string Source(const std::string& name) const { return files.Path() + "/Src/" + name; }

    // Runs the interactive check with script inside the dialog's modal loop;
    // a dialog the script leaves open fails the test. "returned" or what
    // stopped the check.
    std::string Check(const std::function<void(TNonExistingFilesDialog&)>& script) {
        // The script has to be queued before the check starts, because the check does not return
        // while the dialog is open. The dialog's own event loop then delivers the call.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto* dialog = dynamic_cast<TNonExistingFilesDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(dialog);
                script(*dialog);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    // Ends the modal loop, without which the check would not return and the test
                    // run would hang.
                    dialog->done(0);
                }
            },
            Qt::QueuedConnection);
        try {
            return CheckNonExistingProjectFiles(project.get(), true) ? "returned true" : "returned false";
        } catch (const EAbort&) {
            return "stopped silently";
        }
    }

    TQtNonExistingFilesView view;
    TQtTestHost host;
};

TEST_F(MissingFilesDialog, RemoveTakesTheListedFilesOutOfTheProjectAndMarksItModified) {
    QStringList listed;
    QString explanation;
    const std::string outcome = Check([&](TNonExistingFilesDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Non-existing Files");
        EXPECT_EQ(dialog.FileList()->headerItem()->text(0), "Filename");
        for (int i = 0; i < dialog.FileList()->topLevelItemCount(); ++i)
            listed << dialog.FileList()->topLevelItem(i)->text(0);
        // Joins the text of the labels found in the dialog, so the comparison below also fails
        // when a further label with text appears.
        for (QLabel* label : dialog.findChildren<QLabel*>()) explanation += label->text();
        EXPECT_EQ(dialog.RemoveButton()->text(), "Remove these files from the Vessaro project");
        QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    });
    EXPECT_EQ(outcome, "returned true");
    // Here.pas exists and is not listed; the other two appear with full paths in the order SetUp
    // added them.
    EXPECT_EQ(listed, QStringList({QString::fromStdString(Source("Gone.pas")), QString::fromStdString(Source("Lost.pas"))}));
    EXPECT_EQ(explanation,
              "There appears to be some files referenced in this project which doesn't \n"
              "exist on disk. In order for Vessaro to build its output, these files \n"
              "must be removed from the Vessaro project.");
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 1);
    EXPECT_TRUE(project->GetModified());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MissingFilesDialog, TheAbortButtonAndTheCloseBoxStopTheBuildWithoutAMessage) {
    const std::pair<const char*, std::function<void(TNonExistingFilesDialog&)>> ways[] = {
        {"abort button", [](TNonExistingFilesDialog& d) { QTest::mouseClick(d.AbortButton(), Qt::LeftButton); }},
        {"close box", [](TNonExistingFilesDialog& d) { d.close(); }},
        {"Escape", [](TNonExistingFilesDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    // The rounds share one project. That works because an abort leaves the three files in place,
    // so the next check finds the same two missing and opens the dialog again.
    for (const auto& [way, script] : ways) {
        EXPECT_EQ(Check(script), "stopped silently") << way;
        EXPECT_EQ(project->Delphi().GetSourceFileCount(), 3) << way;
        EXPECT_FALSE(project->GetModified()) << way;
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MissingFilesDialog, CopyPutsOneNameALineOnTheClipboardAndTheDialogStays) {
    bool stayed = false;
    Check([&](TNonExistingFilesDialog& dialog) {
        QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
        stayed = dialog.isVisible();
        // Copying leaves the dialog open, so the script must still close it or Check reports a
        // failure.
        QTest::mouseClick(dialog.AbortButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(stayed);
    // The last name is followed by a line break too. The text comes from the test host, which
    // records it in place of the system clipboard.
    EXPECT_EQ(host.clipboard, Source("Gone.pas") + "\r\n" + Source("Lost.pas") + "\r\n");
}

}  // namespace
}  // namespace vessaro
