/*
 * Checks the Delphi part of a project: how source and unit-doc file names are resolved, how files
 * and directories are found and removed, and which defines a compiler version adds. Most tests add
 * source directories, put files into them and then ask by full name. Relative directories are
 * resolved against the folder of the project file, so tests that depend on it call NameProjectFile
 * first. Changes are reported upwards, and the tests see them through the project's modified flag
 * or a counting callback.
 */
#include "project/project_delphi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "framework/components/q4x_strings.h"
#include "framework/properties/property_interfaces.h"
#include "project/tests/project_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

using ProjectDelphi = ProjectFixture;

// Copies the list into a vector so that one EXPECT_EQ compares number, order and spelling
// together.
std::vector<std::string> Strings(IQ4XStrings& strings) {
    std::vector<std::string> result;
    for (int i = 0; i < strings.GetCount(); ++i) result.push_back(strings.GetString(i));
    return result;
}

// Returns a plain reference to a directory that the project's list holds, so it must not be used
// once that directory has been removed.
TQ4RSourceDirectory& AddDirectory(TVessaroProject& project, const std::string& source, const std::string& doc) {
    TQ4RSourceDirectory& directory = *project.Delphi().SourceDirectories().AddNew();
    directory.GetSourceDir()->SetName(source);
    directory.GetDocDir()->SetName(doc);
    return directory;
}

TEST_F(ProjectDelphi, FullNamesOfSourceAndUnitDocFiles) {
    struct Case {
        std::string source, doc, file;
        std::string fullSource, fullDoc;
    };
    // Gives the project a file and so a folder. Without it a relative name would stay bare, as the
    // next test shows.
    NameProjectFile();
    const std::string here = ProjectDirectory();
    // Both kinds of slash are accepted, and a separator at the end of a directory is not doubled:
    // "/doc\" and "unit2.PAS" give /doc/unit2.UnitDoc. Only the last extension is replaced, so
    // Dotted.Name.pas becomes Dotted.Name.UnitDoc. Steps with ".." are worked out from the
    // project's folder.
    const Case cases[] = {
        {"/src", "/doc", "Unit1.pas", "/src/Unit1.pas", "/doc/Unit1.UnitDoc"},
        {"/src/", "/doc\\", "unit2.PAS", "/src/unit2.PAS", "/doc/unit2.UnitDoc"},
        {"\\src\\lib", "", "Unit3.pas", "/src/lib/Unit3.pas", here + "Unit3.UnitDoc"},
        // An empty source directory is the project directory, never the root.
        {"", "docs", "Unit4.pas", here + "Unit4.pas", here + "docs/Unit4.UnitDoc"},
        {"..\\Source", "..\\Doc", "Dotted.Name.pas", files.Path() + "/Source/Dotted.Name.pas",
         files.Path() + "/Doc/Dotted.Name.UnitDoc"},
        // An absolute name stays as it is; its unit-doc file stays in the
        // doc folder, joined with one separator.
        {"/src", "/doc", "/lib/Unit5.pas", "/lib/Unit5.pas", "/doc/lib/Unit5.UnitDoc"},
        {"/src/", "/doc/", "\\lib\\Unit6.pas", "/lib/Unit6.pas", "/doc/lib/Unit6.UnitDoc"},
        {"", "", "/lib/Unit7.pas", "/lib/Unit7.pas", here + "lib/Unit7.UnitDoc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " " + c.file);
        TQ4RSourceDirectory& directory = AddDirectory(*project, c.source, c.doc);
        const IntfPtr<IQ4RSourceFile> file = directory.GetFiles()->AddNew(c.file);
        // The stored name stays exactly as given, backslashes included; only GetFullName
        // normalises it.
        EXPECT_EQ(file->GetFileName(), c.file);
        EXPECT_EQ(file->GetFullName(kSourceFullName), c.fullSource);
        EXPECT_EQ(file->GetFullName(kUnitDocFullName), c.fullDoc);
    }
}

TEST_F(ProjectDelphi, AnUntitledProjectKeepsBareNamesAndOtherKindsFail) {
    TQ4RSourceDirectory& directory = AddDirectory(*project, "", "");
    const IntfPtr<IQ4RSourceFile> file = directory.GetFiles()->AddNew("Unit1.pas");
    EXPECT_EQ(file->GetFullName(kSourceFullName), "Unit1.pas");
    // 2 is neither of the two kinds of full name, and an unknown kind raises an exception instead
    // of giving an empty name.
    EXPECT_THROW(file->GetFullName(2), Exception);
}

// Both the given name and the stored one are resolved to full paths before they are compared.
// "Units\" and "Local.pas" are therefore found under the project directory as units/local.pas.
TEST_F(ProjectDelphi, RemoveSourceFileComparesResolvedPathsIgnoringCase) {
    NameProjectFile();
    TQ4RSourceDirectory& src = AddDirectory(*project, "/Src", "");
    src.AddFile("Unit1.pas");
    src.AddFile("Unit2.pas");
    TQ4RSourceDirectory& relative = AddDirectory(*project, "Units\\", "");
    relative.AddFile("Local.pas");
    struct Case {
        std::string fullName;
        bool removed;
    };
    // The order matters: the second case repeats the first to show that a file already removed
    // answers false.
    const Case cases[] = {
        {"/src/UNIT1.PAS", true},
        {"/src/UNIT1.PAS", false},  // already gone
        {"\\Src\\Unit2.pas", true},
        {"/other/Unit2.pas", false},
        {ProjectDirectory() + "units/local.pas", true},
    };
    for (const Case& c : cases) EXPECT_EQ(project->Delphi().RemoveSourceFile(c.fullName), c.removed) << c.fullName;
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 0);
}

TEST_F(ProjectDelphi, RemoveSourceFilesTakesAsManyOfEachAsGivenInOnePass) {
    NameProjectFile();
    int changes = 0;
    // Made separately from the project's own Delphi part so that its change callback can count the
    // reports.
    TQ4RProject_Delphi delphi(project.get(), [&](IInterface*) { ++changes; }, project->GetFileNameFactory());
    const std::string src = files.Path() + "/Src/", lib = files.Path() + "/Lib/";
    TQ4RSourceDirectory& first = *delphi.SourceDirectories().AddNew();
    first.GetSourceDir()->SetName(src);
    for (const char* name : {"A.pas", "B.pas", "C.pas", "b.PAS", "D.pas", "B.pas"}) first.AddFile(name);
    TQ4RSourceDirectory& second = *delphi.SourceDirectories().AddNew();
    second.GetSourceDir()->SetName(lib);
    for (const char* name : {"E.pas", "F.pas", "G.pas"}) second.AddFile(name);
    // Filling the directories may have been reported as well, so counting starts afresh before the
    // removal.
    changes = 0;
    // B twice of three, in other letter case; one name nobody has.
    EXPECT_EQ(delphi.RemoveSourceFiles({src + "b.pas", lib + "G.pas", src + "D.pas", src + "B.PAS", src + "Z.pas",
                                        lib + "E.pas"}),
              5);
    TStringList left;
    delphi.CollectFiles(kSourceFullName, &left);
    std::vector<std::string> names;
    for (int i = 0; i < left.Count(); ++i) names.push_back(left[i]);
    // The earliest matches go first. Of B.pas, b.PAS and B.pas the first two are removed, and the
    // one left stands after C.pas, which shows that it is the last.
    EXPECT_EQ(names, (std::vector<std::string>{src + "A.pas", src + "C.pas", src + "B.pas", lib + "F.pas"}));
    // One report a directory, not one a file.
    EXPECT_EQ(changes, 2);
}

// Directories are compared by resolved path, ignoring case and a trailing separator. An empty
// source directory stands for the project's folder, so both "" and the full path find it, while
// "/" finds nothing.
TEST_F(ProjectDelphi, FindBySourceDirAndByID) {
    NameProjectFile();
    TQ4RSourceDirectory& absolute = AddDirectory(*project, "/Src/", "");
    TQ4RSourceDirectory& here = AddDirectory(*project, "", "");
    TQ4RSourceDirectories& directories = project->Delphi().SourceDirectories();
    EXPECT_EQ(directories.FindBySourceDir("/src").get(), &absolute);
    EXPECT_EQ(directories.FindBySourceDir("\\SRC\\").get(), &absolute);
    EXPECT_EQ(directories.FindBySourceDir(ProjectDirectory()).get(), &here);
    EXPECT_EQ(directories.FindBySourceDir("").get(), &here);
    EXPECT_FALSE(directories.FindBySourceDir("/"));
    EXPECT_EQ(directories.FindByID(here.GetID()).get(), &here);
    EXPECT_NE(absolute.GetID(), here.GetID());
    EXPECT_FALSE(directories.FindByID(-1));
    // Remove answers the position the directory had, here 0 for the first one added.
    EXPECT_EQ(directories.Remove(&absolute), 0);
    EXPECT_EQ(directories.GetCount(), 1);
}

// RemoveFile answers the position of the file, or -1 when there is none, and marks the project
// modified even then. SetName, by contrast, reports nothing when the name stays the same.
TEST_F(ProjectDelphi, SourceFilesCompareIgnoringCaseAndReportEveryRemoval) {
    TQ4RSourceDirectory& directory = AddDirectory(*project, "/src", "");
    directory.AddFile("Unit1.pas");
    EXPECT_TRUE(directory.ContainsFile("UNIT1.PAS"));
    EXPECT_EQ(directory.GetFiles()->GetItem(0)->GetBaseName(), "Unit1");
    project->SetModified(false);
    EXPECT_EQ(directory.RemoveFile("unit9.pas"), -1);
    EXPECT_TRUE(project->GetModified());
    EXPECT_EQ(directory.RemoveFile("unit1.PAS"), 0);
    project->SetModified(false);
    directory.SetName("Group");
    EXPECT_TRUE(project->GetModified());
    project->SetModified(false);
    directory.SetName("Group");
    EXPECT_FALSE(project->GetModified());
}

// The project's own defines come first, in their order and spelling, followed by the symbols of
// the version. Those already present in any letter case are left out: with "clr" defined, Delphi8
// adds only VER160 and no second CLR.
TEST_F(ProjectDelphi, AllDefinesAddTheVersionsSymbolsThatAreMissing) {
    struct Case {
        const char* version;
        std::vector<std::string> defines;
        std::vector<std::string> all;
    };
    const Case cases[] = {
        {"Delphi5", {"DEBUG", "win32"}, {"DEBUG", "win32", "VER130", "CPU386", "MSWINDOWS"}},
        {"Delphi1", {}, {"WINDOWS", "VER80", "CPU86", "CPU87"}},
        {"Delphi8", {"clr"}, {"clr", "VER160"}},
        {"Delphi2005win32", {}, {"WIN32", "VER170", "CPU386", "MSWINDOWS"}},
        {"Delphi2005dotnet", {}, {"VER170", "CLR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A new project for each version keeps the defines of one case out of the next.
        const IntfPtr<TVessaroProject> p(new TVessaroProject);
        for (const std::string& define : c.defines) p->Delphi().GetDefines()->Add(define);
        p->GetProperties()->SetValueByName("CompilerVersion", c.version, true);
        EXPECT_EQ(Strings(*p->GetDelphi()->GetAllDefines()), c.all);
    }
    project->GetProperties()->SetValueByName("CompilerVersion", "Delphi11", true);
    try {
        project->GetDelphi()->GetAllDefines();
        // FAIL returns from the test and throws nothing, so the handler below does not catch it.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Unknown Delphi version."), std::string::npos);
        EXPECT_NE(e.Message().find("TQ4RProject_Delphi.GetAllDefines"), std::string::npos);
    }
}

TEST_F(ProjectDelphi, IsUsedByAnyDefineDirectoryOrImage) {
    EXPECT_FALSE(project->Delphi().IsUsed());
    project->Delphi().GetDefines()->Add("X");
    EXPECT_TRUE(project->Delphi().IsUsed());
    // The first project already counts as used because of its define, so the image file needs a
    // project of its own to show its effect.
    const IntfPtr<TVessaroProject> other(new TVessaroProject);
    other->Delphi().GetComponentImageFiles()->AddNew();
    EXPECT_TRUE(other->Delphi().IsUsed());
}

}  // namespace
