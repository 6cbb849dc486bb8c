// The project's file-list editors over the sample project with a scripted
// host: including a listed file, creating a topic file, including an
// existing category file, removing, and the master topic file's combo.

#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/components/file_name_objects.h"
#include "mainwindow/qt/file_list_form.h"
#include "mainwindow/qt/node_editor_grid.h"
#include "mainwindow/qt/tests/project_setup_fixture.h"
#include "project/vessaro_project.h"

namespace vessaro {
namespace {

using testing_support::ProjectSetupFixture;

// Drives the project's file-list editors by running their actions and then comparing the project's
// list, the grid, the master combo and the files on disk. Each test selects a tree node to get its
// form, binds the form's actions to the builder, scripts the answer to the coming file dialog and
// runs the action by its id. The dialog answer has to be queued before the run, since the action
// asks the host while it runs. Paths are answered in full below the sample folder but listed
// relative to it.
class FileListEditors : public ProjectSetupFixture {
protected:
    static std::vector<std::string> Names(IQ4XFilenames& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetItem(i)->GetName());
        return names;
    }
    static std::vector<std::string> ComboItems(QComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
        return items;
    }
};

TEST_F(FileListEditors, IncludingAListedFileAddsAndRebuildsNothing) {
    // Each case pairs a node class with its file and the project getter for its list, so one body
    // covers both kinds of file.
    const struct {
        const char* nodeClass;
        const char* file;
        IntfPtr<IQ4XFilenames> (TVessaroProject::*list)();
    } cases[] = {{"topicfiles", "SampleLib.topics", &TVessaroProject::GetTopicFiles},
                 {"categoryfiles", "SampleLib.catdoc", &TVessaroProject::GetCategoryFiles}};
    for (const auto& c : cases) {
        auto* form = Select<TfrmInfoNodeEditor_ProjectFileList>(c.nodeClass);
        ASSERT_TRUE(form) << c.nodeClass;
        BindActions(*form);
        // Kept to compare by address after the action: a rebuilt tree would have a new item here.
        QTreeWidgetItem* child = ItemOf(form->Logic().Traits().childClass);
        ASSERT_TRUE(child);
        host.script.ExpectDialog("Include file", true, sample + c.file);
        builder->Run(form->Logic().Traits().includeAction);
        EXPECT_EQ(Names(*((*project).*c.list)()), std::vector<std::string>{c.file});
        // The tree was not rebuilt: its child item is the same.
        EXPECT_EQ(ItemOf(form->Logic().Traits().childClass), child);
        EXPECT_FALSE(project->GetModified());
    }
}

TEST_F(FileListEditors, ANewTopicFileGetsItsExtensionAndAnEmptyHelpSourceDocument) {
    auto* form = Select<TfrmInfoNodeEditor_ProjectFileList>("topicfiles");
    ASSERT_TRUE(form);
    BindActions(*form);
    // The answer has no extension; the action adds it, so More/x becomes More/x.topics on disk and
    // in the list.
    host.script.ExpectDialog("Create New Help Source File", true, sample + "More/x");
    builder->Run(form->Logic().Traits().createAction);
    std::ifstream in(sample + "More/x.topics");
    std::stringstream text;
    text << in.rdbuf();
    // The comparison is exact: CRLF between the lines and no line break after the last one.
    EXPECT_EQ(text.str(), "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n</QSHelpSource>");
    EXPECT_EQ(Names(*project->GetTopicFiles()), (std::vector<std::string>{"SampleLib.topics", "More/x.topics"}));
    EXPECT_EQ(form->Grid()->model()->rowCount(), 2);
    // The combo puts (None) ahead of the files, so two listed files give three entries.
    EXPECT_EQ(ComboItems(*form->MasterCombo()),
              (std::vector<std::string>{"(None)", "SampleLib.topics", "More/x.topics"}));
}

TEST_F(FileListEditors, AnExistingCategoryFileIsOnlyIncluded) {
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the action looks for the file.
    std::ofstream(sample + "Extra.catdoc") << "mine";
    auto* form = Select<TfrmInfoNodeEditor_ProjectFileList>("categoryfiles");
    ASSERT_TRUE(form);
    BindActions(*form);
    // No category schema is registered here: creating would fail.
    host.script.ExpectDialog("Create New Category File", true, sample + "Extra");
    builder->Run(form->Logic().Traits().createAction);
    EXPECT_EQ(Names(*project->GetCategoryFiles()), (std::vector<std::string>{"SampleLib.catdoc", "Extra.catdoc"}));
    std::ifstream in(sample + "Extra.catdoc");
    std::string text;
    std::getline(in, text);
    // The old content survives, which shows the create action did not write over the file it
    // found.
    EXPECT_EQ(text, "mine");
}

TEST_F(FileListEditors, TheMasterComboAndARemovedMaster) {
    auto* form = Select<TfrmInfoNodeEditor_ProjectFileList>("topicfiles");
    ASSERT_TRUE(form);
    BindActions(*form);
    QComboBox& combo = *form->MasterCombo();
    EXPECT_EQ(ComboItems(combo), (std::vector<std::string>{"(None)", "SampleLib.topics"}));
    EXPECT_EQ(combo.currentText(), "SampleLib.topics");
    // Index 0 is (None) and leaves the master with an empty name; index 1 is the first listed
    // file.
    combo.setCurrentIndex(0);
    EXPECT_EQ(project->GetMasterTopicFile()->GetName(), "");
    combo.setCurrentIndex(1);
    EXPECT_EQ(project->GetMasterTopicFile()->GetName(), "SampleLib.topics");
    EXPECT_TRUE(builder->Enabled(form->Logic().Traits().removeAction));
    // The file removed is also the master, so the list, the combo and the master name must all be
    // reset together. The action then goes disabled because nothing is left to remove, while the
    // file itself stays on disk.
    builder->Run(form->Logic().Traits().removeAction);
    EXPECT_EQ(project->GetTopicFiles()->GetCount(), 0);
    EXPECT_EQ(ComboItems(combo), std::vector<std::string>{"(None)"});
    EXPECT_EQ(combo.currentText(), "(None)");
    EXPECT_EQ(project->GetMasterTopicFile()->GetName(), "");
    EXPECT_FALSE(builder->Enabled(form->Logic().Traits().removeAction));
    EXPECT_TRUE(std::filesystem::exists(sample + "SampleLib.topics"));
}

TEST_F(FileListEditors, TheRTFListHasNoCreateActionAndCancelAddsNothing) {
    auto* form = Select<TfrmInfoNodeEditor_ProjectFileList>("ExtraWinHelpRTFFiles");
    ASSERT_TRUE(form);
    BindActions(*form);
    EXPECT_EQ(form->MasterCombo(), nullptr);
    // The other lists use include, create and remove; here two handlers are bound.
    EXPECT_EQ(builder->handlers.size(), 2u);
    // The first run is cancelled and the second accepted. The list is checked after both, so a
    // single entry proves that the cancelled run added nothing.
    host.script.ExpectDialog("Include file", false);
    builder->Run("9D56350E-A4FE-11D4-98BB-0080ADC83DCD");
    host.script.ExpectDialog("Include file", true, sample + "WinHelp/Extra.rtf");
    builder->Run("9D56350E-A4FE-11D4-98BB-0080ADC83DCD");
    EXPECT_EQ(Names(*project->GetWinHelpRTFFiles()), std::vector<std::string>{"WinHelp/Extra.rtf"});
    // Column 1 of the grid holds the file name, relative to the project like the list entry.
    EXPECT_EQ(form->Grid()->model()->index(0, 1).data().toString(), "WinHelp/Extra.rtf");
}

}  // namespace
}  // namespace vessaro
