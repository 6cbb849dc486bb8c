// The project file: its exact layout, reading it back, the edge cases of
// loading and saving, and outputs of engines that are not installed.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "framework/components/q4x_strings.h"
#include "project/database/db_schema_docs.h"
#include "project/project_delphi.h"
#include "project/tests/project_file_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Sends projects through save and load and compares the exact bytes, the values read back and the
// error messages. The fixture's project member is the object Saved() writes, so a test that loads
// into another object assigns it to project before saving. FillProject and the golden file
// describe the same project: a value changed in one has to change in the other, and the tests of
// line ends and cut files also count on the golden file's layout. Tests of reading start from
// literal text instead, through LoadText or by writing the file and calling Load.
class ProjectFile : public ProjectFileFixture {
protected:
    // The project of the golden file: every part, names with "&", "<" and '"'.
    void FillProject() {
        // Markup characters have to be escaped on the way out and expanded on the way in: the
        // define "A&B" below, for example, stands in the golden file as "A&amp;B".
        project->SetName("Lib & <Co>");
        project->SetTitle("Lib & <Co> \"Help\"");
        project->SetDelphiVersion(7);
        // The outer spaces and the CR LF inside the value must survive the round trip, so a reader
        // that trims or normalises property text fails the golden test. A line break is accepted
        // in this property, while one in Title is refused at loading.
        project->GetProperties()->SetValueByName("Custom", "  two\r\n  lines ", true);
        TQ4RProject_Delphi& delphi = project->Delphi();
        delphi.GetDefines()->Add("DEBUG");
        delphi.GetDefines()->Add("A&B");
        const IntfPtr<TQ4RSourceDirectory> directory = delphi.SourceDirectories().AddNew();
        directory->SetName("Main <sources> \"1\"");
        directory->GetSourceDir()->SetName("..\\Source");
        directory->GetDocDir()->SetName("UnitDocs");
        directory->AddFile("Alpha.pas");
        directory->AddFile("B&B.pas");
        project->GetMasterTopicFile()->SetName("Main.topics");
        for (const char* name : {"Main.topics", "Q&A.topics", "\"Quoted\".topics"})
            project->GetTopicFiles()->Add(project->GetFileNameFactory()->CreateFilename(name));
        project->GetCategoryFiles()->Add(project->GetFileNameFactory()->CreateFilename("Lib.catdoc"));
        project->GetWinHelpRTFFiles()->Add(project->GetFileNameFactory()->CreateFilename("Extra&1.rtf"));
        TQ4R_DBSchemaDoc* entry = project->GetDBSchemaDocs().Add("Sales DB");
        entry->SetSchemaName("Sales");
        entry->SetDocFilename("Sales.dbSchemaDoc");
        entry->SetDriverName("ADO");
        entry->GetProperties()->SetValueByName("ConnectionString", "Provider=X;Data Source=a&b", true);
        const IntfPtr<IQ4ROutput> winHelp = Add("Help", "WinHelp");
        winHelp->GetEngineSettings()->GetProperties()->SetValueByName("KWF", "Yes", true);
        Add("HTML Help", "HTMLHelp");
        // The default is handed over as an object, but the file refers to it by the output's name,
        // so the reloaded project is asked for "Help".
        project->SetDefaultOutput(winHelp.get());
    }
    // Returns the error's message in place of the contents when the file cannot be read, so a
    // comparison fails showing the reason instead of the test ending in an exception.
    static std::string Golden() {
        try {
            return ReadFileBytes(PackageData("../golden/project_file.Q4RProject"));
        } catch (const EFileError& e) {
            return e.Message();
        }
    }
};

TEST_F(ProjectFile, AFullProjectSavesToTheGoldenFileAndLoadsBackUnchanged) {
    LoadProjectProperties();
    FillProject();
    const std::string saved = Saved();
    EXPECT_EQ(saved, Golden());
    // Saving clears the modified mark. Loading must leave it clear too, although it fills in many
    // values.
    EXPECT_FALSE(project->GetModified());

    const IntfPtr<TVessaroProject> loaded = MakeProject();
    loaded->Load();
    EXPECT_FALSE(loaded->GetModified());
    EXPECT_EQ(loaded->GetTitle(), "Lib & <Co> \"Help\"");
    EXPECT_EQ(loaded->GetProperties()->GetValueDef("Custom", ""), "  two\r\n  lines ");
    EXPECT_EQ(loaded->Delphi().GetDefines()->GetString(1), "A&B");
    EXPECT_EQ(loaded->GetName(), "Lib & <Co>");
    EXPECT_EQ(loaded->Delphi().SourceDirectories().Directory(0).GetName(), "Main <sources> \"1\"");
    EXPECT_EQ(loaded->GetWinHelpRTFFiles()->GetItem(0)->GetName(), "Extra&1.rtf");
    EXPECT_EQ(loaded->Delphi().SourceDirectories().Directory(0).GetFiles()->GetItem(1)->GetFileName(), "B&B.pas");
    EXPECT_EQ(loaded->GetTopicFiles()->GetItem(1)->GetName(), "Q&A.topics");
    EXPECT_EQ(loaded->GetTopicFiles()->GetItem(2)->GetName(), "\"Quoted\".topics");
    EXPECT_EQ(loaded->GetDefaultOutputName(), "Help");
    EXPECT_EQ(loaded->GetDBSchemaDocs().GetItem(0)->GetDriverName(), "ADO");

    // Saved again unchanged: the same bytes, and the file is not rewritten.
    struct stat before {};
    // Putting a new file under the same name would give it another inode, so equal inode numbers
    // before and after show that the second save did not replace the file.
    ASSERT_EQ(::stat(FileName().c_str(), &before), 0);
    const IntfPtr<TVessaroProject> again = MakeProject();
    again->Load();
    project = again;
    EXPECT_EQ(Saved(), Golden());
    struct stat after {};
    ASSERT_EQ(::stat(FileName().c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// A project file read keeps its line ends when written back, so one added
// define is one added line; a new project file has LF line ends.
TEST_F(ProjectFile, ASavedFileKeepsTheLineEndsItWasReadWith) {
    LoadProjectProperties();
    const std::string lf = Golden();
    const std::string define = "         <Define>A&amp;B</Define>\n";
    // Guards the offset computed in the loop: if the define were missing, find would give npos and
    // the sum would wrap round to a meaningless position.
    ASSERT_NE(lf.find(define), std::string::npos);
    std::string crlf;
    // Each LF becomes CR LF, so both rounds of the loop handle the same project and differ only in
    // their line ends.
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& lineEnd : {std::string("\n"), std::string("\r\n")}) {
        const std::string original = lineEnd == "\n" ? lf : crlf;
        std::string expected = original;
        // 24 is the length of "<Define>A&amp;B</Define>": 8 for the start tag, 7 for the text and
        // 9 for the end tag. Adding the line end (1 or 2 characters) gives the start of the next
        // line, where the new define has to appear because Add appends it after "A&B", the last
        // one.
        const std::size_t after = expected.find("<Define>A&amp;B</Define>" + lineEnd) + 24 + lineEnd.size();
        expected.insert(after, "         <Define>RELEASE</Define>" + lineEnd);
        project = LoadText(original);
        project->Delphi().GetDefines()->Add("RELEASE");
        EXPECT_EQ(Saved(), expected) << (lineEnd == "\n" ? "LF" : "CR LF");
    }
}

TEST_F(ProjectFile, ANewProjectWritesTheDocumentTypeTheRootAndEmptyOutputs) {
    // With an empty name the root element carries no Name attribute. The Properties and Outputs
    // elements are written even though they hold nothing.
    project->SetName("");
    EXPECT_EQ(Saved(), ProjectText({"<VessaroProject_1_0>", "   <Properties>", "   </Properties>", "   <Outputs>",
                                    "   </Outputs>", "</VessaroProject_1_0>"}));
    // Without registered property classes the Properties element is left out altogether, while an
    // empty Outputs element stays. The project is made again after the clearing so that it is
    // built without those classes.
    ThePropertySystem()->GetProjectPropertyClasses()->Clear();
    project = MakeProject();
    EXPECT_EQ(Saved(), ProjectText({"<VessaroProject_1_0>", "   <Outputs>", "   </Outputs>", "</VessaroProject_1_0>"}));
}

// Each row supplies only what stands inside the root element; head and tail wrap it into a
// complete file. The loop checks what the rows have in common, and the row's own function checks
// the detail.
TEST_F(ProjectFile, ReadingEdgeCases) {
    const std::string head = "<!DOCTYPE VessaroProject_1_0>\n<VessaroProject_1_0 Name=\"Lib\">\n";
    const std::string tail = "</VessaroProject_1_0>";
    struct Case {
        const char* name;
        std::string body;
        std::function<void(TVessaroProject&)> check;
    } cases[] = {
        {"an empty property reads as empty, and no outputs is an empty list",
         "<Properties><Property Name=\"Title\"></Property></Properties>",
         [](TVessaroProject& p) {
             EXPECT_EQ(p.GetTitle(), "");
             // A file without an Outputs element still gives a list object, so callers can count
             // it without a null check first.
             ASSERT_TRUE(p.GetOutputs());
             EXPECT_EQ(p.GetOutputs()->GetCount(), 0);
         }},
        {"topic files written as File",
         "<TopicFiles Master=\"A.topics\"><File>A.topics</File><TopicFile>B.topics</TopicFile></TopicFiles>",
         [](TVessaroProject& p) {
             // Both spellings of the element go into one list in the order of the file, and the
             // Master attribute is read separately from that list.
             ASSERT_EQ(p.GetTopicFiles()->GetCount(), 2);
             EXPECT_EQ(p.GetTopicFiles()->GetItem(0)->GetName(), "A.topics");
             EXPECT_EQ(p.GetMasterTopicFile()->GetName(), "A.topics");
         }},
        {"references expanded in leaves and attributes",
         "<TopicFiles Master=\"Q&amp;A.topics\"><TopicFile>Q&amp;A.topics</TopicFile></TopicFiles>"
         "<Delphi><Defines><Define>A&amp;B</Define><Define>&#65;&#xE9;&amp;#66;&amp;#0;&bogus;</Define></Defines>"
         "<SourceDirectories>"
         "<SourceDirectory Name=\"x&lt;y\" SourceDir=\"S&amp;T\"><File>C&amp;D.pas</File></SourceDirectory>"
         "</SourceDirectories></Delphi>",
         [](TVessaroProject& p) {
             EXPECT_EQ(p.GetTopicFiles()->GetItem(0)->GetName(), "Q&A.topics");
             EXPECT_EQ(p.GetMasterTopicFile()->GetName(), "Q&A.topics");
             // In the second define "&#xE9;" arrives as its two UTF-8 bytes C3 A9, and a reference
             // with an unknown name, "&bogus;", is kept as written instead of failing the load.
             EXPECT_EQ(p.Delphi().GetDefines()->GetString(0), "A&B");
             // Character references too, in the same pass: "&amp;#66;" stays "&#66;".
             EXPECT_EQ(p.Delphi().GetDefines()->GetString(1), "A\xC3\xA9&#66;&#0;&bogus;");
             TQ4RSourceDirectory& directory = p.Delphi().SourceDirectories().Directory(0);
             EXPECT_EQ(directory.GetName(), "x<y");
             EXPECT_EQ(directory.GetSourceDir()->GetName(), "S&T");
             EXPECT_EQ(directory.GetFiles()->GetItem(0)->GetFileName(), "C&D.pas");
         }},
        {"an output with only an engine or only a name",
         "<Outputs><Output Engine=\"WinHelp\"><Properties/></Output><Output Name=\"HTMLHelp\"/></Outputs>",
         [](TVessaroProject& p) {
             // Name and engine stand in for each other: an output with only an engine takes the
             // engine's name as its own, and one with only a name uses that name as its engine.
             EXPECT_EQ(p.GetOutputs()->GetItem(0)->GetName(), "WinHelp");
             EXPECT_EQ(p.GetOutputs()->GetItem(0)->GetEngineName(), "WinHelp");
             EXPECT_EQ(p.GetOutputs()->GetItem(1)->GetEngineName(), "HTMLHelp");
         }},
        {"a default that names no output",
         "<Outputs Default=\"Gone\"><Output Name=\"A\" Engine=\"WinHelp\"/></Outputs>",
         [](TVessaroProject& p) {
             // A default without a matching output is dropped quietly: there is no default output,
             // and the name reads as empty rather than as "Gone".
             EXPECT_FALSE(p.GetDefaultOutput());
             EXPECT_EQ(p.GetDefaultOutputName(), "");
         }},
        {"the default found ignoring case",
         "<Outputs Default=\"help\"><Output Name=\"Help\" Engine=\"WinHelp\"/></Outputs>",
         [](TVessaroProject& p) { EXPECT_EQ(p.GetDefaultOutputName(), "Help"); }},
        {"element names ignoring case, in any order",
         "<outputs><output name=\"H\" engine=\"HTMLHelp\"/></outputs><properties><property "
         "name=\"Title\">T</property></properties>",
         [](TVessaroProject& p) {
             EXPECT_EQ(p.GetTitle(), "T");
             EXPECT_EQ(p.GetOutputs()->GetItem(0)->GetName(), "H");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file is loaded for each row, so nothing carries over from the row before.
        const IntfPtr<TVessaroProject> loaded = LoadText(head + c.body + tail);
        EXPECT_EQ(loaded->GetName(), "Lib");
        EXPECT_FALSE(loaded->GetModified());
        c.check(*loaded);
        loaded->SetOutputs(nullptr);
    }
}

// The output names an engine "PDF" that the test does not provide. Loading must not fail or drop
// the output, because its settings would then be lost at the next save.
TEST_F(ProjectFile, AnOutputOfAnEngineNotInstalledLoadsAsUnknownAndKeepsItsProperties) {
    const IntfPtr<TVessaroProject> loaded = LoadText(ProjectText(
        {"<VessaroProject_1_0>", "   <Outputs Default=\"Paper\">", "      <Output Name=\"Paper\" Engine=\"PDF\">",
         "         <Properties>", "            <Property Name=\"PageSize\">A4</Property>", "         </Properties>",
         "      </Output>", "   </Outputs>", "</VessaroProject_1_0>"}));
    // The default is matched by the output's name, so it is found even though its engine is not.
    const IntfPtr<IQ4ROutput> output = loaded->GetDefaultOutput();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->GetEngineName(), "Unknown");
    EXPECT_EQ(output->GetEngineSettings()->GetHelpFileName(), "");
    EXPECT_EQ(output->GetEngineSettings()->GetContentsFileName(), "");
    EXPECT_EQ(output->GetEngineSettings()->GetProperties()->GetValueDef("PageSize", ""), "A4");
    project = loaded;
    // The page size is written back, but the engine is now stored as "Unknown", the name the
    // loaded output reports, and no longer as "PDF".
    EXPECT_NE(Saved().find("<Output Name=\"Paper\" Engine=\"Unknown\">\n         <Properties>\n"
                           "            <Property Name=\"PageSize\">A4</Property>"),
              std::string::npos);
    project->SetOutputs(nullptr);
}

// A name of fewer than three characters counts as no name, for loading and saving alike; the rows
// try two characters and none.
TEST_F(ProjectFile, FailuresNameWhatWentWrong) {
    struct Case {
        std::string fileName;
        std::string load, save;
    } cases[] = {
        {"ab", "No filename for project, aborting loading project.",
         "No filename for project, aborting saving project."},
        {"", "No filename for project, aborting loading project.",
         "No filename for project, aborting saving project."},
    };
    for (const Case& c : cases) {
        project->GetProjectFileName()->SetName(c.fileName);
        EXPECT_EQ(MessageOf([&] { project->Load(); }), c.load);
        EXPECT_EQ(MessageOf([&] { project->Save(); }), c.save);
    }
    // Three characters pass the check: the file is then simply missing.
    project->GetProjectFileName()->SetName("a.x");
    // Only a different message is required here, so the test does not depend on the wording used
    // for a missing file.
    EXPECT_NE(MessageOf([&] { project->Load(); }), "No filename for project, aborting loading project.");
}

// The title is set in memory and not saved, so it can only survive if the failed load leaves the
// object as it was.
TEST_F(ProjectFile, AFileThatDoesNotParseLeavesTheProjectUnchanged) {
    project->SetTitle("Kept");
    WriteFileAtomically(FileName(), "<!DOCTYPE VessaroProject_1_0>\n<VessaroProject_1_0><Nonsense/></VessaroProject_1_0>");
    EXPECT_EQ(MessageOf([&] { project->Load(); }),
              "Problem during processing of file: " + FileName() +
                  "\r\n\r\nParsing error (no errorviewer active): \r\nAt line: 1 column: 21\r\n\r\n"
                  "'Unknown element: <Nonsense>'");
    EXPECT_EQ(project->GetTitle(), "Kept");
    EXPECT_EQ(project->GetName(), "Lib");
}

// A file cut at a line end is refused naming the file and the innermost
// element still open (at its start tag; lines count from 0), never read as
// a smaller project.
TEST_F(ProjectFile, AFileCutAtALineEndIsRefusedNamingTheOpenElement) {
    LoadProjectProperties();
    const std::string whole = Golden();
    const struct {
        int lines;
        std::string at, element;
    } cases[] = {
        {2, "At line: 1 column: 1", "VessaroProject_1_0"}, {8, "At line: 7 column: 7", "Property"},
        {13, "At line: 11 column: 7", "Defines"},          {40, "At line: 1 column: 1", "VessaroProject_1_0"},
        {51, "At line: 40 column: 4", "Outputs"},          {62, "At line: 52 column: 10", "Properties"},
        {65, "At line: 1 column: 1", "VessaroProject_1_0"},
    };
    for (const auto& c : cases) {
        std::size_t end = 0;
        // Each round moves end just past the next LF, so the text handed to LoadText ends with a
        // complete line. A search that fails in the last round gives npos, and adding 1 wraps it
        // to 0, which the assertion below catches.
        for (int i = 0; i < c.lines; ++i) end = whole.find('\n', end) + 1;
        ASSERT_NE(end, 0u);
        const std::string message = MessageOf([&] { LoadText(whole.substr(0, end)); });
        EXPECT_EQ(message, "Problem during processing of file: " + FileName() +
                               "\r\n\r\nParsing error (no errorviewer active): \r\n" + c.at +
                               "\r\n\r\n'The text ends before the element <" + c.element + "> is closed (</" +
                               c.element + "> expected)'")
            << c.lines;
    }
    // The uncut text loads, so the refusals above come from the cutting and not from the golden
    // file itself.
    EXPECT_EQ(LoadText(whole)->GetDefaultOutputName(), "Help");
}

TEST_F(ProjectFile, ALineBreakInANameOrTitleIsRefusedNamingIt) {
    // The breaks are written as character references, so they become real line breaks only once
    // the value is expanded; a check on the raw text would miss them. "[FILES]" is a section
    // heading in HTML Help project files, where a name containing a line break could start a
    // section of its own.
    const std::string injected = "Sample&#13;&#10;[FILES]&#13;&#10;../../outside-secret.txt";
    // The message shows the breaks as the visible escapes \r and \n, which keeps the report of a
    // bad name on one line.
    const std::string shown = "\"Sample\\r\\n[FILES]\\r\\n../../outside-secret.txt\".";
    const struct {
        std::string body;
        std::string named;
    } cases[] = {
        {"<Properties><Property Name=\"Title\">" + injected + "</Property></Properties>",
         "The property \"Title\" of the project"},
        {"<Properties><Property Name=\"Title\">Two\nlines</Property></Properties>",
         "The property \"Title\" of the project"},
        {"<Outputs><Output Name=\"" + injected + "\" Engine=\"HTMLHelp\"/></Outputs>", "The name of an output"},
        {"<Outputs><Output Name=\"CHM\" Engine=\"HTMLHelp\"><Properties><Property Name=\"CustomDefaultTopic\">" +
             injected + "</Property></Properties></Output></Outputs>",
         "The property \"CustomDefaultTopic\" of the output \"CHM\""},
        {"<Outputs><Output Name=\"CHM\" Engine=\"HTMLHelp\"><Properties><Property Name=\"HHPFilename\">" + injected +
             "</Property></Properties></Output></Outputs>",
         "The property \"HHPFilename\" of the output \"CHM\""},
        {"<Outputs><Output Name=\"WH\" Engine=\"WinHelp\"><Properties><Property Name=\"HPJFilename\">" + injected +
             "</Property></Properties></Output></Outputs>",
         "The property \"HPJFilename\" of the output \"WH\""},
        {"<TopicFiles><TopicFile>" + injected + "</TopicFile></TopicFiles>", "A file of the project's TopicFiles"},
        {"<WinHelpRTFFiles><File>" + injected + "</File></WinHelpRTFFiles>", "A file of the project's WinHelpRTFFiles"},
    };
    // The rows cover the project's title, output names, output properties that hold a topic or a
    // file name, and two of the file lists. The text before "holds a line break" has to tell which
    // of them is at fault, including the output a property belongs to.
    for (const auto& c : cases) {
        WriteFileAtomically(FileName(), "<!DOCTYPE VessaroProject_1_0>\n<VessaroProject_1_0 Name=\"Lib\">" + c.body +
                                            "</VessaroProject_1_0>");
        const IntfPtr<TVessaroProject> loaded = MakeProject();
        const std::string message = MessageOf([&] { loaded->Load(); });
        // The row with "Two\nlines" holds a bare LF typed into the text, so its message shows a
        // single \n where the other rows show the longer value with \r\n.
        const std::string expected = c.body.find("Two\nlines") != std::string::npos
                                         ? c.named + " holds a line break: \"Two\\nlines\"."
                                         : c.named + " holds a line break: " + shown;
        EXPECT_EQ(message, "The project " + FileName() + " cannot be used: " + expected);
        // Nothing of the refused file stays loaded.
        EXPECT_EQ(loaded->GetOutputs() ? loaded->GetOutputs()->GetCount() : 0, 0) << c.named;
        loaded->SetOutputs(nullptr);
    }
    // A project name with a line break is refused too.
    WriteFileAtomically(FileName(), "<!DOCTYPE VessaroProject_1_0>\n<VessaroProject_1_0 Name=\"A&#10;B\"/>");
    // The name is an attribute of the root, and here a lone "&#10;" is enough for the refusal.
    EXPECT_EQ(MessageOf([&] { MakeProject()->Load(); }),
              "The project " + FileName() + " cannot be used: The project's name holds a line break: \"A\\nB\".");
}

// Runs a project in a setup where the schema of the project file is not available.
class ProjectFileWithoutSchema : public OutputsFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag already has its value
    // when the setup runs. Changing it in a test body would be too late for that.
    ProjectFileWithoutSchema() { withProjectSchema = false; }
};

TEST_F(ProjectFileWithoutSchema, NothingLoads) {
    // The message names the document type that is missing, so the cause is not mistaken for a bad
    // project file.
    EXPECT_EQ(MessageOf([&] { project->Load(); }), "Unable to find the VessaroProject_1_0 Document Type");
}

}  // namespace
