/*
 * Exercises the reading of the uses clause of a Delphi project file, the expansion of relative
 * file names against a directory, and the sorting of files into directory groups with unique
 * names. The parse tests write a project into a scratch directory, install a RecordingHost and
 * compare the returned flag, the two output lists and whatever the host was asked to show. The
 * error tests also publish an application through TheApp(), because the way errors reach the user
 * depends on the services found there. The grouping tests work on path text alone and need no
 * files on disk.
 */
#include "sourceanalysis/parsing/delphi_project_file.h"
#include "sourceanalysis/parsing/delphi_project_file_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../../foundation/tests/scratch_directory.h"
#include "foundation/files/string_list_routines.h"
#include "foundation/host/ui_host.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;
using Strings = std::vector<std::string>;

// Copies in list order, so a comparison also fails when the right entries come in the wrong order.
Strings ToVector(const TStringList& list) {
    Strings result;
    for (int i = 0; i < list.Count(); ++i) result.push_back(list.Strings(i));
    return result;
}

std::unique_ptr<TStringList> FromVector(const Strings& strings) { return MakeStringList(strings); }

// Records what the parse shows, so that nothing reaches the shared headless host.
class RecordingHost : public UserInterfaceHost {
public:
    // The object is the global host from here until its destructor, which sets none instead of the
    // host that was there before. Two of them must therefore not overlap, as the end of one would
    // unhook the other.
    RecordingHost() { SetUIHost(this); }
    ~RecordingHost() override { SetUIHost(nullptr); }
    DialogResult MessageBox(DialogKind, const std::string& text, DialogButtons) override {
        shown.push_back(text);
        return DialogResult::Ok;
    }
    // Both calls are kept in order, so a test can see that the busy cursor was set and then taken
    // back.
    void SetBusyCursor(bool busy) override { cursor.push_back(busy ? "busy" : "default"); }
    void SetClipboardText(const std::string&) override {}
    void ProcessMessages() override {}
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }

    Strings shown;
    Strings cursor;
};

// One source text with the symbols defined for it. expectedFiles takes the units with a file after
// "in", expectedNames those listed by name alone, so each list keeps source order but not the
// order across both.
struct ParseCase {
    std::string source;
    Strings defines;
    bool expectedResult;
    Strings expectedFiles;
    Strings expectedNames;
};

TEST(DelphiProjectFileParser, ReadsTheUsesClause) {
    const std::vector<ParseCase> cases = {
        {"program P;\r\nuses\r\n  Unit1 in 'Unit1.pas',\r\n  Unit2,\r\n  Unit3 in 'sub\\Unit3.pas';\r\nbegin\r\nend.",
         {}, true, {"Unit1.pas", "sub\\Unit3.pas"}, {"Unit2"}},
        {"program P;\nbegin\nend.", {}, true, {}, {}},
        // Comments, form names and directives as unit names.
        {"program P; { uses Fake; }\nuses Forms, Main in 'main.pas' {MainForm}, (* c *) Index in 'Idx.pas', Name;",
         {}, true, {"main.pas", "Idx.pas"}, {"Forms", "Name"}},
        {"program P; uses {$IFDEF DEBUG} Tracer, {$ENDIF} Main in 'Main.pas';", {"DEBUG"}, true, {"Main.pas"},
         {"Tracer"}},
        {"program P; uses {$IFDEF DEBUG} Tracer, {$ENDIF} Main in 'Main.pas';", {}, true, {"Main.pas"}, {}},
        // A dotted name ends the list at its dot.
        {"program P; uses System.SysUtils, Unit1 in 'Unit1.pas';", {}, true, {}, {"System"}},
        // Something other than a string after "in" gives no file and ends the list.
        {"program P; uses A in B, C;", {}, true, {}, {}},
        {"library L; uses , A;", {}, true, {}, {"", "A"}},
        // An open conditional hides the rest of the file and is an error.
        {"program P; {$IFDEF NEVER} uses A;", {}, false, {}, {}},
    };
    ScratchDirectory scratch;
    RecordingHost host;
    for (const ParseCase& c : cases) {
        // Each case writes its own source to the same name just before parsing it.
        const std::string file = scratch.Write("Project.dpr", c.source);
        const std::unique_ptr<TStringList> defines = FromVector(c.defines);
        TStringList files;
        TStringList names;
        // The false asks for errors not to be shown. The last case fails to parse, so without it
        // that case would put a message box into host.shown.
        EXPECT_EQ(ParseDelphiProjectFile(file, defines.get(), false, &files, &names), c.expectedResult) << c.source;
        EXPECT_EQ(ToVector(files), c.expectedFiles) << c.source;
        EXPECT_EQ(ToVector(names), c.expectedNames) << c.source;
    }
    EXPECT_EQ(host.shown, Strings{});
}

// Both the defines and the list of bare names are null here: A is dropped without an error and
// only b.pas is reported. With display asked for, the cursor turns busy and is restored.
TEST(DelphiProjectFileParser, NamesWithoutFileMayBeOmitted) {
    ScratchDirectory scratch;
    RecordingHost host;
    const std::string file = scratch.Write("P.dpr", "program P; uses A, B in 'b.pas';");
    TStringList files;
    EXPECT_TRUE(ParseDelphiProjectFile(file, nullptr, true, &files, nullptr));
    EXPECT_EQ(ToVector(files), Strings{"b.pas"});
    EXPECT_EQ(host.cursor, (Strings{"busy", "default"}));
}

// An application that offers nothing but its services. They hold no message viewer until a test
// registers one, which is what separates the two display tests.
struct FakeApplication : TInterfacedObject, IqsApplication {
    IntfPtr<IqsServices> services{new TqsServices};
    IntfPtr<IqsServices> GetServices() override { return services; }
    void RegisterAddIn(IqsAddInContainer*, const TGUID&, IntfPtr<IInterface>, bool) override {}
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
};

class DelphiProjectFileErrors : public ::testing::Test {
protected:
    // app_ and TheApp() refer to one object. app_ keeps its concrete type, so a test can reach the
    // services member and register a viewer that the parse then finds through TheApp().
    void SetUp() override {
        app_ = IntfPtr<FakeApplication>(new FakeApplication);
        TheApp() = IntfPtr<IqsApplication>(app_.get());
        // The tests pass no defines, so NEVER is undefined and its $IFDEF is still open when the
        // file ends. That is the error each of them provokes.
        file_ = scratch_.Write("P.dpr", "program P;\n{$IFDEF NEVER}\nuses A;\n");
    }
    // The application is global, so it has to be withdrawn or later tests would find this one.
    void TearDown() override { TheApp().reset(); }

    IntfPtr<FakeApplication> app_;
    ScratchDirectory scratch_;
    RecordingHost host_;
    std::string file_;
};

// With no viewer registered the parse falls back to a message box that says so. The cursor is
// restored on this failing path too.
TEST_F(DelphiProjectFileErrors, WithoutViewerTheUserIsTold) {
    TStringList files;
    EXPECT_FALSE(ParseDelphiProjectFile(file_, nullptr, true, &files, nullptr));
    EXPECT_EQ(host_.shown, Strings{"Errors occurred during parsing of the project file, and unfortunately, no error "
                                   "viewer service is available in the application (this may be a bug)."});
    EXPECT_EQ(host_.cursor, (Strings{"busy", "default"}));
}

TEST_F(DelphiProjectFileErrors, TheViewerShowsTheMessages) {
    std::ostringstream out;
    // Must come before the parse, which looks for the viewer when it has errors to report. The
    // message box still appears, with another text, and the messages themselves go to out.
    app_->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(new HeadlessMessageViewer(&out)));
    TStringList files;
    EXPECT_FALSE(ParseDelphiProjectFile(file_, nullptr, true, &files, nullptr));
    EXPECT_EQ(host_.shown, Strings{"Errors encounted during parsing of the project file. Error messages will be "
                                   "displayed, but unfortunately the New Project Wizard dialog is modal, so you may "
                                   "want to close this dialog, fix the errors, and then retry the Wizard."});
    EXPECT_EQ(out.str(), "2 1:0 $IF without matching $ENDIF\n");
}

// The return value is then the only sign of the error.
TEST_F(DelphiProjectFileErrors, NothingIsShownUnlessAsked) {
    TStringList files;
    EXPECT_FALSE(ParseDelphiProjectFile(file_, nullptr, false, &files, nullptr));
    EXPECT_EQ(host_.shown, Strings{});
}

TEST(DelphiProjectFiles, ExpandsNamesFromTheProjectDirectory) {
    ScratchDirectory scratch;
    std::filesystem::create_directories(scratch.File("Sub"));
    scratch.Write("Sub/Unit3.pas", "");
    scratch.Write("Unit1.pas", "");
    const std::unique_ptr<TStringList> list =
        FromVector({"sub\\unit3.pas", "Unit1.pas", "..\\Gone.pas", "new\\Unit4.pas"});
    ExpandFileNamesFromDirectory(scratch.Path(), list.get());
    const std::string parent = std::filesystem::path(scratch.Path()).parent_path().string();
    EXPECT_EQ(ToVector(*list), (Strings{scratch.File("Sub/Unit3.pas"), scratch.File("Unit1.pas"),
                                       parent + "/Gone.pas", scratch.File("new/Unit4.pas")}));
}

// taken holds group names already in use, which AssignGroupNames must avoid.
struct GroupCase {
    Strings files;
    Strings taken;
    // Per entry: directory, group name and file names joined by blanks.
    Strings expected;
};

TEST(DelphiProjectFiles, GroupsFilesByDirectory) {
    // In the second case the directories come out sorted. A file without directory falls back to
    // FileGroup, which is taken, so it gets FileGroup1. "common" is taken as well, so lib gets
    // common1 and src common2. Directories differing only in case merge under the first spelling,
    // and a.PAS is dropped as a duplicate of A.pas.
    const std::vector<GroupCase> cases = {
        {{"C:\\src\\common\\A.pas", "D:\\lib\\common\\B.pas"}, {}, {"C:\\src\\common common A.pas",
                                                                    "D:\\lib\\common common1 B.pas"}},
        {{"/w/src/common/b.pas", "/w/src/common/A.pas", "/w/SRC/Common/a.PAS", "/w/lib/common/C.pas", "Top.pas"},
         {"common", "FileGroup"},
         {" FileGroup1 Top.pas", "/w/lib/common common1 C.pas", "/w/src/common common2 A.pas b.pas"}},
        {{"/x/Units/One.pas", "/x/units/Two.pas"}, {"units"}, {"/x/Units Units1 One.pas Two.pas"}},
    };
    for (const GroupCase& c : cases) {
        const std::unique_ptr<TStringList> files = FromVector(c.files);
        std::unique_ptr<TqsDirectoriesWithFilenames> groups = GroupFilesByDirectory(files.get());
        const std::unique_ptr<TStringList> taken = FromVector(c.taken);
        // Matching against these names ignores case: with "units" taken, the directory Units gets
        // Units1.
        taken->SetSorted(true);
        groups->AssignGroupNames(taken.get());
        Strings described;
        for (int i = 0; i < groups->Count(); ++i) {
            const TqsDirectoryWithFilenames* entry = groups->GetDirectory(i);
            // A group without directory gives a line that starts with a blank, as in " FileGroup1
            // Top.pas".
            std::string line = entry->Directory() + " " + entry->GroupName();
            for (const std::string& name : ToVector(entry->Filenames())) line += " " + name;
            described.push_back(line);
        }
        // The first file labels a failure, so each case needs at least one.
        EXPECT_EQ(described, c.expected) << c.files.front();
    }
}

TEST(DelphiProjectFiles, GroupNamesWithoutTakenNames) {
    const std::unique_ptr<TStringList> files = FromVector({"/a/x/1.pas", "/b/x/2.pas", "/c/x/3.pas"});
    std::unique_ptr<TqsDirectoriesWithFilenames> groups = GroupFilesByDirectory(files.get());
    // Without taken names only the names given out in this call can clash: the first x stays bare
    // and the next two are numbered from 1.
    groups->AssignGroupNames(nullptr);
    Strings names;
    for (int i = 0; i < groups->Count(); ++i) names.push_back(groups->GetDirectory(i)->GroupName());
    EXPECT_EQ(names, (Strings{"x", "x1", "x2"}));
}

}  // namespace
}  // namespace vessaro
