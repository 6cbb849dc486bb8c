/*
 * Checks the project object through its public getters and setters: what counts as a modification,
 * how compiler versions are read, how stored file names become paths, and what is left after a
 * reset. The fixture supplies the project, a scratch project directory and the list of messages
 * shown to the user. Relative names need a named project file, so tests that resolve paths call
 * NameProjectFile first or let a save action set the name. The modified flag is cleared between
 * steps, so that each check answers for one edit.
 */
#include "project/vessaro_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "framework/properties/property_interfaces.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/tests/project_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

using VessaroProject = ProjectFixture;

// Copies the list into a vector, so that one comparison covers count, order and content.
std::vector<std::string> Lines(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

// Catches only Exception and what derives from it. The text for no failure can't match the
// "Internal error: " prefix the tests look for, so a call that wrongly succeeds is noticed.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

TEST_F(VessaroProject, ANewProjectIsEmptyAndUnmodified) {
    EXPECT_FALSE(project->GetModified());
    EXPECT_EQ(project->GetName(), "");
    EXPECT_EQ(project->GetTitle(), "");
    EXPECT_EQ(project->GetTitleOrName(), "");
    EXPECT_EQ(project->GetDefaultOutputName(), "");
    EXPECT_FALSE(project->GetDefaultOutput());
    EXPECT_FALSE(project->Delphi().IsUsed());
    EXPECT_EQ(project->GetProjectFileName()->GetName(), "");
}

TEST_F(VessaroProject, NamesMarkTheProjectModifiedOnlyWhenTheyChange) {
    // The name is already empty, so setting it to empty is no change and must leave the flag down.
    project->SetName("");
    EXPECT_FALSE(project->GetModified());
    project->SetName("Lib");
    EXPECT_TRUE(project->GetModified());
    // No title is set yet, so the name is used. Once a title exists it takes precedence, as the
    // check further down shows.
    EXPECT_EQ(project->GetTitleOrName(), "Lib");
    project->SetModified(false);
    project->SetName("Lib");
    EXPECT_FALSE(project->GetModified());
    project->SetTitle("Library Help");
    EXPECT_TRUE(project->GetModified());
    EXPECT_EQ(project->GetTitleOrName(), "Library Help");

    project->SetModified(false);
    project->GetTopicFiles()->AddNew()->SetName("a.topics");
    EXPECT_TRUE(project->GetModified());
    project->SetModified(false);
    project->GetMasterTopicFile()->SetName("a.topics");
    EXPECT_TRUE(project->GetModified());
    project->SetModified(false);
    project->Delphi().GetDefines()->Add("DEBUG");  // defines do not count as a change
    EXPECT_FALSE(project->GetModified());
    // The change is made two levels down, on the directory name of a new entry, and still has to
    // reach the project's flag.
    project->Delphi().SourceDirectories().AddNew()->GetSourceDir()->SetName("src");
    EXPECT_TRUE(project->GetModified());
}

TEST_F(VessaroProject, CompilerVersionsReadAsDelphiVersions) {
    // A version of 0 means that the getter has to throw. The message field tells whether the user
    // is also shown a text, which is not so for the bare word "Delphi".
    struct Case {
        const char* stored;
        int version;  // 0: fails
        bool message;
    };
    // Letter case, outer spaces and the Delphi prefix don't matter. "Delphi2005win32" reads as 9
    // and "2005dotnet" as 10, but "Delphi2005" alone fails. The number 255 is accepted and 261 is
    // not, and a blank value reads as 6.
    const Case cases[] = {
        {"Delphi5", 5, false},        {"delphi5", 5, false},       {"5", 5, false},
        {" Delphi7 ", 7, false},      {"Delphi2005win32", 9, false}, {"2005dotnet", 10, false},
        {"DELPHI2005DOTNET", 10, false}, {"Delphi", 0, false},      {"abc", 0, true},
        {"Delphi0", 0, true},         {"Delphi2005", 0, true},      {"Delphi261", 0, true},
        {"Delphi255", 255, false},    {"", 6, false},              {"   ", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.stored + "\"");
        project->GetProperties()->SetValueByName("CompilerVersion", c.stored, true);
        // The list of shown messages grows over all cases, so each case compares with the count
        // taken just before its call.
        const size_t shownBefore = Shown().size();
        if (c.version != 0) {
            EXPECT_EQ(project->GetDelphiVersion(), c.version);
        } else {
            EXPECT_EQ(FailureOf([&] { project->GetDelphiVersion(); }).rfind("Internal error: ", 0), 0u);
        }
        const std::vector<std::string> shown = Shown();
        if (c.message) {
            // An ASSERT, because back() on an empty list would be undefined if no message had been
            // shown.
            ASSERT_EQ(shown.size(), shownBefore + 1);
            EXPECT_EQ(shown.back(), std::string("Unable to interpret delphi version: ") + c.stored +
                                        ". This is unexpected, please contact support.");
        } else {
            EXPECT_EQ(shown.size(), shownBefore);
        }
        // Reading leaves the stored text as it was, with its spaces and even when it can't be
        // interpreted.
        EXPECT_EQ(project->GetProperties()->GetValueDef("CompilerVersion", "?"), c.stored);
    }
}

TEST_F(VessaroProject, SetDelphiVersionStoresDelphiAndTheNumber) {
    project->SetDelphiVersion(9);
    // Version 9 is written as "Delphi9", although "Delphi2005win32" reads as 9 too, so the setter
    // doesn't restore a former spelling.
    EXPECT_EQ(project->GetProperties()->GetValueDef("CompilerVersion", ""), "Delphi9");
    EXPECT_EQ(project->GetDelphiVersion(), 9);
    EXPECT_TRUE(project->GetModified());
    project->SetModified(false);
    project->SetDelphiVersion(9);
    // Storing the same version again yields the same text and so doesn't count as a change.
    EXPECT_FALSE(project->GetModified());
    EXPECT_EQ(FailureOf([&] { project->SetDelphiVersion(0); }).rfind("Internal error: ", 0), 0u);
}

TEST_F(VessaroProject, AnUntitledProjectRunsTheSaveActionAndAbortsSilentlyWhenStillUnsaved) {
    try {
        project->GetProjectDirectory();
        FAIL() << "no exception";
    } catch (const EAbort& e) {
        EXPECT_EQ(e.Message(), "User didn't save project");
    }
    int asked = 0;
    // This action returns without naming the file, so the getter asks once and then gives up with
    // a silent abort instead of asking again.
    SaveProjectAction() = [&](TVessaroProject&) { ++asked; };  // the user cancels
    EXPECT_THROW(project->GetImagesDirectory(), EAbort);
    EXPECT_EQ(asked, 1);

    // Now the action sets the file name, and the getter that was waiting for it goes on and
    // returns the directory. The two calls after it find the name already set.
    SaveProjectAction() = [&](TVessaroProject& p) { p.GetProjectFileName()->SetName(ProjectDirectory() + "New.Q4RProject"); };
    EXPECT_EQ(project->GetProjectDirectory(), ProjectDirectory());
    EXPECT_EQ(project->GetLocalCacheDirectory(), ProjectDirectory() + "LocalCache/");
    EXPECT_EQ(project->GetImagesDirectory(), ProjectDirectory() + "images/");
}

TEST_F(VessaroProject, CollectFilesByKind) {
    NameProjectFile();
    project->GetTopicFiles()->AddNew()->SetName("Topics\\Main.topics");
    project->GetTopicFiles()->AddNew()->SetName("/abs/Other.topics");
    project->GetWinHelpRTFFiles()->AddNew()->SetName("extra.rtf");
    // Both source directories hold the same two file names and share one doc directory, which
    // makes the doc paths collide.
    for (const char* directory : {"/src/a", "/src/b"}) {
        TQ4RSourceDirectory& d = *project->Delphi().SourceDirectories().AddNew();
        d.GetSourceDir()->SetName(directory);
        d.GetDocDir()->SetName("/doc");
        d.AddFile("One.pas");
        d.AddFile("Two.PAS");
    }
    TStringList units;
    EXPECT_EQ(project->CollectFiles(kCollectDelphiUnits, &units), 4);
    EXPECT_EQ(Lines(units), (std::vector<std::string>{"/src/a/One.pas", "/src/a/Two.PAS", "/src/b/One.pas",
                                                       "/src/b/Two.PAS"}));
    TStringList docs;
    // Four and not two: /doc/One.UnitDoc and /doc/Two.UnitDoc are each listed twice, since
    // duplicates are kept. The extension is replaced whatever its letter case, so Two.PAS becomes
    // Two.UnitDoc.
    EXPECT_EQ(project->CollectFiles(kCollectUnitDocs, &docs), 4);
    EXPECT_EQ(docs[1], "/doc/Two.UnitDoc");
    TStringList topics;
    EXPECT_EQ(project->CollectFiles(kCollectTopicFiles, &topics), 2);
    // The relative name is joined to the project directory and its backslash becomes a slash,
    // while the absolute name is left alone.
    EXPECT_EQ(Lines(topics), (std::vector<std::string>{ProjectDirectory() + "Topics/Main.topics", "/abs/Other.topics"}));
    TStringList rtf;
    EXPECT_EQ(project->CollectFiles(kCollectWinHelpRTFFiles, &rtf), 1);
    EXPECT_EQ(rtf[0], ProjectDirectory() + "extra.rtf");
    TStringList none;
    EXPECT_EQ(project->CollectFiles(kCollectDBSchemaDocs, &none), 0);
    // An unknown kind such as 42 is no error: it returns 0 and adds nothing, just like a known
    // kind that has no files.
    EXPECT_EQ(project->CollectFiles(42, &none), 0);
    EXPECT_EQ(none.Count(), 0);

    // These kinds depend on the current output engine, and the project has none here. The second
    // value is the routine that the error message must name.
    const std::pair<int, const char*> failing[] = {
        {kCollectGeneratedTopicFiles, "TVessaroProject.TempTopicFileDirectory_Slashed"},
        {kCollectGeneratedRTFFiles, "TVessaroProject.GetResultDirectory"},
        {kCollectGeneratedHTMLFiles, "TVessaroProject.GetResultDirectory"},
    };
    for (const auto& [kind, context] : failing) {
        const std::string message = FailureOf([&] { project->CollectFiles(kind, &none); });
        EXPECT_NE(message.find("This operation makes no sense because no current output engine."), std::string::npos);
        EXPECT_NE(message.find(context), std::string::npos) << message;
    }
    // A null list is refused with an internal error instead of being treated as an empty one.
    EXPECT_EQ(FailureOf([&] { project->CollectFiles(0, nullptr); }).rfind("Internal error: ", 0), 0u);
}

TEST_F(VessaroProject, StoredNamesResolveAgainstTheProjectFileIgnoringLetterCase) {
    NameProjectFile();
    // The files are created with one spelling and stored in the project with another. GetName
    // returns the stored spelling, while GetPath returns the one found on disk.
    const std::string onDisk = Touch("Help/Topics/Main.topics");
    const std::string source = Touch("Source/Units/SmplBase.pas");
    const IntfPtr<IQ4XFilename> topic = project->GetTopicFiles()->AddNew();
    topic->SetName("TOPICS\\main.TOPICS");  // written on Windows
    EXPECT_EQ(topic->GetName(), "TOPICS\\main.TOPICS");
    EXPECT_EQ(topic->GetPath(), onDisk);
    EXPECT_TRUE(topic->Exists());

    TQ4RSourceDirectory& directory = *project->Delphi().SourceDirectories().AddNew();
    // Goes up from the Help folder of the project and down into Source/Units, with Windows
    // separators and different letter case in both the folder and the file name.
    directory.GetSourceDir()->SetName("..\\source\\UNITS\\");
    directory.AddFile("smplbase.PAS");
    EXPECT_TRUE(directory.GetSourceDir()->Exists());
    EXPECT_EQ(directory.GetFiles()->GetItem(0)->GetFullName(kSourceFullName), source);

    // The working directory plays no part.
    const IntfPtr<IQ4XFilename> missing = project->GetTopicFiles()->AddNew();
    missing->SetName("Gone.topics");
    // With no file to match, the path is still built from the project directory and the name as
    // stored.
    EXPECT_EQ(missing->GetPath(), ProjectDirectory() + "Gone.topics");
    EXPECT_FALSE(missing->Exists());
}

TEST_F(VessaroProject, NamesKeptAfterTheProjectDiesReportToNoOne) {
    NameProjectFile();
    // These two references outlive the project. Setting the name after its end would normally
    // report a change to the project, so this link has to be cut when the project goes.
    const IntfPtr<IQ4XFilenames> topics = project->GetTopicFiles();
    const IntfPtr<IQ4XFilename> topic = topics->AddNew();
    topic->SetName("a.topics");
    project = nullptr;
    topic->SetName("b.topics");
    EXPECT_EQ(topic->GetPath(), "b.topics");  // no project directory any more
}

TEST_F(VessaroProject, ResetEmptiesAllButTheProjectFileName) {
    NameProjectFile();
    project->SetName("Lib");
    project->GetProperties()->SetValueByName("FromFileOnly", "x", true);
    project->GetTopicFiles()->AddNew()->SetName("a.topics");
    project->Delphi().GetDefines()->Add("DEBUG");
    project->Reset();
    EXPECT_EQ(project->GetName(), "");
    EXPECT_FALSE(project->GetProperties()->FindByName("FromFileOnly"));
    EXPECT_EQ(project->GetTopicFiles()->GetCount(), 0);
    EXPECT_FALSE(project->Delphi().IsUsed());
    // The file name survives, so relative names added after the reset still resolve against the
    // same directory.
    EXPECT_EQ(project->GetProjectFileName()->GetName(), ProjectDirectory() + "Lib.Q4RProject");
    project->SetModified(false);
    // Asks the project for its topic files again after the reset instead of using a list fetched
    // before it. The flag was cleared just above, so only this call can raise it.
    project->GetTopicFiles()->AddNew();
    EXPECT_TRUE(project->GetModified());  // the new parts report to the project
}

}  // namespace
