// The new-project generators: the files each choice writes and lists, the
// template lists, the source directories of a library, and the question
// before an existing file is replaced.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "mainwindow/wizards/new_help_project.h"
#include "mainwindow/wizards/new_library_project.h"
#include "mainwindow/wizards/new_project_pages.h"
#include "mainwindow/tests/wizard_fixture.h"
#include "project/project_delphi.h"

namespace vessaro {
namespace {

using testing_support::WizardFixture;

// Generates help and library projects into a scratch folder and reads the written project file
// back, so the checks see what was stored and not what was held in memory. Topic files come from
// templates that a test puts in place first; without them a generator has nothing to copy. The
// stem names the project and its topic files, and the target folder decides whether names are
// stored as relative or absolute. When a target file already exists, one question is asked before
// anything is written, and a No ends in EAbort.
class NewProjectGenerators : public WizardFixture {
protected:
    // Company, title and stem are fixed, so the tests can expect Tides.Q4RProject and the title
    // "Tide Tables". The generator reports the path of the project through projectFile, which is
    // returned for reading back.
    std::string MakeAppHelp(const std::string& directory, const std::string& templateName, bool whatsThis) {
        TL0NewHelpProject generator;
        std::string projectFile;
        GenerateNewHelpProject(generator, "Harbour Docs", "Tide Tables", projectFile, directory, whatsThis,
                               templateName, "Tides", Templates());
        return projectFile;
    }
    // Returns the names as they stand in the project, without resolving them against its folder.
    static std::vector<std::string> TopicFiles(TVessaroProject& project) {
        std::vector<std::string> names;
        for (int i = 0; i < project.GetTopicFiles()->GetCount(); ++i)
            names.push_back(project.GetTopicFiles()->GetItem(i)->GetName());
        return names;
    }
};

TEST_F(NewProjectGenerators, NoTemplateWritesNoTopicFileAndNoMaster) {
    // A usable template exists and the What's This box is ticked, so the missing topics can only
    // be due to kNoTemplate.
    PutTopicTemplate("Standard");
    const std::string file = MakeAppHelp(scratch.File("Out"), kNoTemplate, true);
    EXPECT_EQ(file, scratch.File("Out/Tides.Q4RProject"));
    const IntfPtr<TVessaroProject> read = ReadProject(file);
    EXPECT_TRUE(TopicFiles(*read).empty());
    EXPECT_TRUE(read->GetMasterTopicFile()->GetName().empty());
    EXPECT_EQ(read->GetName(), "Tides");
    EXPECT_EQ(read->GetTitle(), "Tide Tables");
    EXPECT_FALSE(Exists("Out/Tides.topics"));
    // The images folder belongs to the project itself and is made even when no topic file is.
    EXPECT_TRUE(std::filesystem::is_directory(scratch.File("Out/images")));
}

TEST_F(NewProjectGenerators, TheWhatsThisFileIsWrittenOnlyWhenAskedForAndItsTemplateIsThere) {
    const struct {
        bool companion;
        bool ticked;
        // The first name is also the expected master topic file, so the order matters.
        std::vector<std::string> topics;
    } cases[] = {{true, true, {"Tides.topics", "Tides_WT.topics"}},
                 {false, true, {"Tides.topics"}},
                 {true, false, {"Tides.topics"}}};
    int run = 0;
    for (const auto& c : cases) {
        // Templates from the last pass must go. Otherwise Standard_WT from case 1 would still be
        // there in case 2, which tests that it is missing.
        std::filesystem::remove_all(scratch.File("Templates"));
        PutTopicTemplate("Standard");
        if (c.companion) PutTopicTemplate("Standard_WT");
        // A folder of its own (Run1, Run2, Run3) keeps a case from meeting files of an earlier one
        // and raising the replace question.
        const std::string directory = scratch.File("Run" + std::to_string(++run));
        const IntfPtr<TVessaroProject> read = ReadProject(MakeAppHelp(directory, "Standard", c.ticked));
        // Beside the project, they are stored relative to its folder.
        EXPECT_EQ(TopicFiles(*read), c.topics) << run;
        EXPECT_EQ(read->GetMasterTopicFile()->GetName(), c.topics.front());
        // The title passed to the generator has to appear in the topic file, which shows that the
        // template was filled in and not just copied.
        EXPECT_EQ(ReadFileBytes(directory + "/" + c.topics.front()), "<!DOCTYPE QSHelpSource>\n<QSHelpSource>Tide Tables "
                                                   "Standard</QSHelpSource>\n");
        // Only the first case expects two topics, so the companion file must exist there and be
        // absent in the other two.
        EXPECT_EQ(std::filesystem::exists(directory + "/Tides_WT.topics"), c.topics.size() == 2) << run;
    }
}

TEST_F(NewProjectGenerators, ATrailingSeparatorGivesTheSameFiles) {
    PutTopicTemplate("Standard");
    PutTopicTemplate("Standard_WT");
    const NewHelpProjectFiles without = PlanNewHelpProject(scratch.File("Out"), true, "Standard", "Tides", Templates());
    // Only the ending "Out/" differs. Joining it carelessly would give "Out//Tides.Q4RProject",
    // which is not equal to the plain form.
    const NewHelpProjectFiles with = PlanNewHelpProject(scratch.File("Out/"), true, "Standard", "Tides", Templates());
    EXPECT_EQ(with.projectFile, without.projectFile);
    EXPECT_EQ(with.topicFiles, without.topicFiles);
    EXPECT_EQ(with.imagesDirectory, without.imagesDirectory);
    // Two empty lists would also compare equal, so the count makes sure both topic files were
    // really planned.
    EXPECT_EQ(without.topicFiles.size(), 2u);
}

TEST_F(NewProjectGenerators, NoWhatsThisTemplateIsListedInAnyCase) {
    TStringList list;
    // The folder and extension are ignored and the ending is compared without regard to case:
    // "/dir/c_Wt.topics" counts as c_Wt and is removed, and so is "x_WT.y". "WTx" stays, because
    // WT is not at its end.
    for (const char* name : {"a_WT", "B_wt", "/dir/c_Wt.topics", "WTx", "plain", "x_WT.y"}) list.Add(name);
    RemoveWhatsThisTemplates(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "WTx");
    EXPECT_EQ(list[1], "plain");

    for (const char* name : {"Standard", "Standard_WT", "Other_wt", "Brief"}) PutTopicTemplate(name);
    // "[None]" comes first and the rest is sorted: Brief was put in place last but is listed
    // before Standard.
    EXPECT_EQ(TopicFileTemplateChoices(Templates()), (std::vector<std::string>{"[None]", "Brief", "Standard"}));
}

TEST_F(NewProjectGenerators, TheHelpProjectFileLeavesFilesAndMapsEmpty) {
    // The template has bare line feeds, while the generated file is expected with CR LF
    // throughout.
    Put("Templates/HPJ/Standard.HPJ", "TITLE=[#Title]\nHLP=[#Name].hlp\n[FILES]\n[@Files]\n[MAP]\n[@Maps]\n");
    TL0NewHelpProject generator;
    // New/Out does not exist yet, so the generator has to create the folders as well.
    GenerateHelpProjectFile(generator, "Harbour Docs", "Tide Tables", scratch.File("New/Out/Tides.HPJ"),
                            kHPJTemplates, "Standard", "Tides", Templates());
    // The placeholders for files and maps are replaced by nothing, but their lines remain, hence
    // the blank line under each section.
    EXPECT_EQ(ReadFileBytes(scratch.File("New/Out/Tides.HPJ")),
              "TITLE=Tide Tables\r\nHLP=Tides.hlp\r\n[FILES]\r\n\r\n[MAP]\r\n\r\n");
}

// Fixture for library projects. A test starts from Values(), fills in the folders, .dpr or
// template it is about, and hands the result to Make().
class NewLibraryProject : public WizardFixture {
protected:
    // Library folder, doc folder, .dpr file and template are left at their defaults for the test
    // to set. The project folder is created here, so files can already lie in it before the
    // generator runs.
    NewLibraryProjectValues Values() {
        NewLibraryProjectValues values;
        values.company = "Harbour Docs";
        values.title = "Shapes";
        values.stem = "Shapes";
        values.projectDirectory = scratch.File("Proj");
        std::filesystem::create_directories(values.projectDirectory);
        return values;
    }
    // Returns the project as read from disk, so relative and absolute names can be checked as they
    // were stored.
    IntfPtr<TVessaroProject> Make(const NewLibraryProjectValues& values) {
        TL0NewLibraryHelpProject generator;
        std::string projectFile;
        GenerateNewLibraryProject(generator, values, projectFile, Templates());
        return ReadProject(projectFile);
    }
    static std::vector<std::string> DirectoryNames(TVessaroProject& project) {
        std::vector<std::string> names;
        TQ4RSourceDirectories& directories = project.Delphi().SourceDirectories();
        for (int i = 0; i < directories.GetCount(); ++i) names.push_back(directories.Directory(i).GetName());
        return names;
    }
};

TEST_F(NewLibraryProject, WithADirectoryAndADprOnlyTheDirectoryIsUsed) {
    Put("src/lib/Circles.pas", "unit Circles; interface implementation end.");
    Put("src/lib/Squares.PAS", "unit Squares; interface implementation end.");
    // A text file among the units checks that only .pas files are taken; Squares.PAS checks that
    // the case of the extension does not matter.
    Put("src/lib/notes.txt", "x");
    Put("other/Other.pas", "unit Other; interface implementation end.");
    NewLibraryProjectValues values = Values();
    values.libraryDirectory = scratch.File("src/lib");
    values.docDirectory = scratch.File("src/DeveloperDoc");
    // The .dpr leads to a unit in another folder. Had it been used as well, "other" would appear
    // as a second source directory.
    values.dprFile = Put("other/P.dpr", "program P; uses Other in 'Other.pas'; begin end.");
    const IntfPtr<TVessaroProject> read = Make(values);
    ASSERT_EQ(DirectoryNames(*read), std::vector<std::string>{"lib"});
    TQ4RSourceDirectory& directory = read->Delphi().SourceDirectories().Directory(0);
    // src/lib lies outside Proj, so it is stored as an absolute path.
    EXPECT_EQ(directory.GetSourceDir()->GetName(), scratch.File("src/lib"));
    EXPECT_EQ(directory.GetDocDir()->GetName(), scratch.File("src/DeveloperDoc"));
    ASSERT_EQ(directory.GetFiles()->GetCount(), 2);
    // Files are listed by bare name in the spelling they have on disk; the folder is held once, by
    // the source directory.
    EXPECT_EQ(directory.GetFiles()->GetItem(0)->GetFileName(), "Circles.pas");
    EXPECT_EQ(directory.GetFiles()->GetItem(1)->GetFileName(), "Squares.PAS");
}

TEST_F(NewLibraryProject, ADprOverThreeDirectoriesGivesThreeUniquelyNamedSourceDirectories) {
    // One and Two lie in different folders that are both called src, so naming the directories
    // after their folders alone would give a duplicate.
    Put("a/src/One.pas", "unit One; interface implementation end.");
    Put("b/src/Two.pas", "unit Two; interface implementation end.");
    Put("c/lib/Three.pas", "unit Three; interface implementation end.");
    NewLibraryProjectValues values = Values();
    // The paths mix backslashes and slashes, and both have to lead to the right folder.
    values.dprFile = Put("P.dpr",
                         "program P;\r\nuses\r\n  One in 'a\\src\\One.pas',\r\n  Two in 'b/src/Two.pas',\r\n"
                         "  Three in 'c/lib/Three.pas';\r\nbegin\r\nend.");
    const IntfPtr<TVessaroProject> read = Make(values);
    std::vector<std::string> names = DirectoryNames(*read);
    ASSERT_EQ(names.size(), 3u);
    // std::unique only finds equal neighbours, so the names must be sorted first. It returns end()
    // when there was no duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    // "lib" clashes with nothing and therefore keeps its plain folder name.
    EXPECT_NE(std::find(names.begin(), names.end(), "lib"), names.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->Delphi().SourceDirectories().Directory(i).GetFiles()->GetCount(), 1) << i;
}

// What lies in the project's folder is stored relative to it (the folder
// itself as "."), what lies outside as the absolute path.
TEST_F(NewLibraryProject, NamesInsideTheProjectFolderAreStoredRelativeToIt) {
    PutTopicTemplate("Standard");
    Put("Proj/Circles.pas", "unit Circles; interface implementation end.");
    Put("Proj/src/Squares.pas", "unit Squares; interface implementation end.");
    const struct {
        std::string library;
        std::string doc;
        std::string storedLibrary;
        std::string storedDoc;
    } cases[] = {{scratch.File("Proj"), scratch.File("Proj/DeveloperDoc"), ".", "DeveloperDoc"},
                 {scratch.File("Proj/src"), scratch.File("Proj"), "src", "."},
                 {scratch.File("Proj/src/"), scratch.File("Proj/Docs/Units"), "src", "Docs/Units"},
                 {scratch.File("Proj/src"), scratch.File("Elsewhere/Docs"), "src", scratch.File("Elsewhere/Docs")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        NewLibraryProjectValues values = Values();
        values.libraryDirectory = c.library;
        values.docDirectory = c.doc;
        values.templateName = "Standard";
        // Every case writes the same two files. Leaving them would raise the replace question, for
        // which no answer is queued.
        for (const char* made : {"Proj/Shapes.Q4RProject", "Proj/Shapes.topics"})
            std::filesystem::remove(scratch.File(made));
        const IntfPtr<TVessaroProject> read = Make(values);
        TQ4RSourceDirectory& directory = read->Delphi().SourceDirectories().Directory(0);
        // A trailing separator must not be stored: "Proj/src/" gives "src", just as "Proj/src"
        // does.
        EXPECT_EQ(directory.GetSourceDir()->GetName(), c.storedLibrary);
        EXPECT_EQ(directory.GetDocDir()->GetName(), c.storedDoc);
        // With Proj itself as the library folder, only Circles.pas counts; Proj/src/Squares.pas is
        // not taken from the subfolder.
        EXPECT_EQ(directory.GetFiles()->GetCount(), 1);
        ASSERT_EQ(read->GetTopicFiles()->GetCount(), 1);
        EXPECT_EQ(read->GetTopicFiles()->GetItem(0)->GetName(), "Shapes.topics");
        EXPECT_EQ(read->GetMasterTopicFile()->GetName(), "Shapes.topics");
        // Searches the raw file, so an absolute path into the project folder is caught in any
        // field, including those not checked above.
        EXPECT_EQ(ReadFileBytes(scratch.File("Proj/Shapes.Q4RProject")).find(scratch.File("Proj")), std::string::npos);
    }
}

TEST_F(NewLibraryProject, ExistingFilesAreReplacedOnlyAfterAYes) {
    PutTopicTemplate("Standard");
    NewLibraryProjectValues values = Values();
    values.libraryDirectory = scratch.File("Proj");
    values.templateName = "Standard";
    const std::string projectFile = Put("Proj/Shapes.Q4RProject", "mine");
    const std::string topics = Put("Proj/Shapes.topics", "my topics");
    // Both files are named in a single question, the project first, so one answer covers them
    // together.
    const std::string question = "These files already exist:\r\n\r\n" + projectFile + "\r\n" + topics +
                                 "\r\n\r\nReplace them?";
    host.ExpectMessage(question, DialogResult::No);
    TL0NewLibraryHelpProject generator;
    std::string written;
    // The answer must be known before the first write; otherwise a No could leave one file
    // replaced and the other not.
    EXPECT_THROW(GenerateNewLibraryProject(generator, values, written, Templates()), EAbort);
    EXPECT_EQ(ReadFileBytes(projectFile), "mine");
    EXPECT_EQ(ReadFileBytes(topics), "my topics");
    // The output path stays empty on a refusal, so the caller cannot take it for a written
    // project.
    EXPECT_TRUE(written.empty());

    host.ExpectMessage(question, DialogResult::Yes);
    GenerateNewLibraryProject(generator, values, written, Templates());
    EXPECT_EQ(written, projectFile);
    EXPECT_NE(ReadFileBytes(topics), "my topics");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

TEST_F(NewLibraryProject, AnExistingAppHelpProjectIsAskedAboutByName) {
    const std::string projectFile = Put("Out/Tides.Q4RProject", "mine");
    // With a single existing file the wording changes to the singular, and the answer again
    // decides before anything is written.
    host.ExpectMessage("This file already exists:\r\n\r\n" + projectFile + "\r\n\r\nReplace it?", DialogResult::No);
    TNewHelpProjectPages pages(Templates());
    pages.ExeName = "Tides";
    pages.OutputPath = scratch.File("Out");
    bool opened = false;
    // The callback receives the finished project. A No must throw before it is reached, or the
    // user's old file would be opened as if it were new.
    EXPECT_THROW(pages.Finish([&](const std::string&) { opened = true; }), EAbort);
    EXPECT_FALSE(opened);
    EXPECT_EQ(ReadFileBytes(projectFile), "mine");
    // Not even the images folder may be made before the question is answered.
    EXPECT_FALSE(Exists("Out/images"));
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

}  // namespace
}  // namespace vessaro
