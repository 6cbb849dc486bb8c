/*
 * Runs UpdateDocFile and compares the resulting unit doc file with golden files or with markup
 * written in the tests. Update is the usual way through: it optionally writes a doc file, parses
 * an interface section from Shapes.pas, merges the two and returns the file's bytes. Called again
 * without a doc text it works on its own output, which is how the tests show that a second update
 * changes nothing. Questions to the user go to a headless host whose answer a test can set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/tests/parser_test_support.h"
#include "sourceanalysis/unitdocs/unit_doc_file_updater.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;

namespace {

// Reads from the directory in VESSARO_TEST_DATA, or from "data" under the working directory when
// that is not set. Binary mode keeps CR LF as it is, which the byte comparisons need. A file that
// cannot be opened gives an empty string.
std::string ReadDataFile(const std::string& path) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    std::ifstream in(std::string(data ? data : "data") + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class UnitDocFileUpdater : public UnitDocTest {
protected:
    UnitDocFileUpdater() {
        host.SetOutput(nullptr);
        SetUIHost(&host);
    }
    // The host is registered by address and destroyed after this body has run, so the global is
    // cleared here first.
    ~UnitDocFileUpdater() override { SetUIHost(nullptr); }

    // The unit's interface section, read as the refresh reads it: no doc
    // comments, no implementation.
    std::unique_ptr<TOPascal_Unit> Parse(const std::string& interfaceSection) {
        const std::string file =
            scratch.Write("Shapes.pas", "unit Shapes;\r\n\r\ninterface\r\n\r\n" + interfaceSection +
                                            "\r\nimplementation\r\n\r\nend.\r\n");
        IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
        settings->SetParseImplementation(false);
        auto result = testing_support::ParseFile(file, settings);
        // The callers dereference the result at once, so a null must not get out of here.
        if (!result.unit) throw Exception("Shapes.pas did not parse");
        return std::move(result.unit);
    }

    // Updates Shapes.UnitDoc (written first when text is given) from the
    // source and returns the file's bytes.
    std::string Update(const std::string& interfaceSection, const std::string& docText = {}) {
        // An empty docText leaves the file on disk alone, so a second Update reads what the first
        // one wrote.
        if (!docText.empty()) scratch.Write("Shapes.UnitDoc", docText);
        UpdateDocFile(*Parse(interfaceSection), scratch.File("Shapes.UnitDoc"));
        return scratch.Read("Shapes.UnitDoc");
    }

    testing_support::ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
};

// Holds at least one declaration of each kind that gets a section, with overloads, an event and an
// empty class among them. The golden file lists the same names, so the two have to be changed
// together.
const char* const kShapesSource =
    "type\r\n"
    "  TShapeKind = (skRound, skSquare);\r\n"
    "  TNotify = procedure(Sender: TObject) of object;\r\n"
    "  IShape = interface\r\n"
    "    function Area: Double;\r\n"
    "  end;\r\n"
    "  TShape = class(TObject)\r\n"
    "  private\r\n"
    "    FWidth: Integer;\r\n"
    "    FOnChange: TNotify;\r\n"
    "  public\r\n"
    "    procedure Draw(Canvas: TObject); overload;\r\n"
    "    procedure Draw(Canvas: TObject; Scale: Double); overload;\r\n"
    "    function Area: Double;\r\n"
    "    property Width: Integer read FWidth write FWidth;\r\n"
    "  published\r\n"
    "    property OnChange: TNotify read FOnChange write FOnChange;\r\n"
    "  end;\r\n"
    "  TEmptyShape = class(TShape)\r\n"
    "  end;\r\n"
    "\r\n"
    "var\r\n"
    "  DefaultKind: TShapeKind;\r\n"
    "\r\n"
    "const\r\n"
    "  MaxShapes = 10;\r\n"
    "\r\n"
    "function MakeShape(Kind: TShapeKind): TShape;\r\n"
    "procedure Register;\r\n";

// The element's markup (its first occurrence) with the layout taken out:
// every line trimmed of its indent and joined without line ends.
std::string Section(const std::string& text, const std::string& name) {
    // Matches the tag only without attributes: "Methods" is found as <Methods>, while <Method
    // Name="Draw"> is passed over.
    const size_t begin = text.find("<" + name + ">");
    const size_t end = text.find("</" + name + ">", begin);
    // When the opening tag is missing, the second find starts at npos and fails too. The text
    // returned then shows up in the failed comparison and tells which element was absent.
    if (begin == std::string::npos || end == std::string::npos) return "(no " + name + ")";
    std::string result;
    bool lineStart = true;
    // The closing tag is name.size() + 3 characters long, as </Methods> is 7 + 3 = 10, so the
    // slice ends just behind it.
    for (char c : text.substr(begin, end + name.size() + 3 - begin)) {
        if (c == '\r' || c == '\n') {
            // Spaces are dropped until the next other character; spaces inside a line stay.
            lineStart = true;
        } else if (!(lineStart && c == ' ')) {
            lineStart = false;
            result += c;
        }
    }
    return result;
}

std::string ReadGolden(const std::string& name) { return ReadDataFile("unitdoc_update/" + name); }

TEST_F(UnitDocFileUpdater, NewFileIsTheSkeletonWithAnItemForEveryDeclaration) {
    EXPECT_EQ(Update(kShapesSource), ReadGolden("Shapes.UnitDoc"));
    // The copy of the file before the update is the bare skeleton.
    EXPECT_EQ(scratch.Read("Shapes.bak"), ReadGolden("Skeleton.UnitDoc"));
}

TEST_F(UnitDocFileUpdater, UnitWithoutDeclarationsStillGetsClassesAndInterfaces) {
    // A bare unit gives LF line ends although its source has CR LF: a new file does not take them
    // over from the source.
    EXPECT_EQ(Update(""),
              "<!DOCTYPE QSUnitDoc>\n<QSUnitDoc ExplicitSummary=\"true\">\n   <Classes>\n   </Classes>\n"
              "   <Interfaces>\n   </Interfaces>\n   <Summary></Summary>\n   <Desc></Desc>\n</QSUnitDoc>");
}

TEST_F(UnitDocFileUpdater, UpdatingTwiceChangesNothingButTheBackup) {
    const std::string first = Update(kShapesSource);
    EXPECT_EQ(Update(kShapesSource), first);
    // The backup is taken before the update, so the second run copies the output of the first.
    EXPECT_EQ(scratch.Read("Shapes.bak"), first);
}

// The text with every line ending in lineEnd.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the CR of a CR LF pair and lets the LF that follows write lineEnd, so "a\r\nb"
        // does not end up with two line ends. A CR that stands alone is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i] == '\n' ? lineEnd : std::string(1, text[i]);
    }
    return result;
}

const char* const kDemoSource =
    "type\r\n  TDemo = class\r\n  public\r\n    procedure Run;\r\n    procedure Stop;\r\n  end;\r\n\r\n"
    "procedure Start;\r\nprocedure Finish;\r\n";

// Authors' files (code blocks, lists, tables, text with inline elements),
// each with LF and with CR LF line ends: a refresh adds what the source has
// and keeps what the author wrote byte for byte; refreshing again writes the
// same bytes.
TEST_F(UnitDocFileUpdater, RefreshingAnAuthorsFileKeepsTheirTextAndIsAFixedPoint) {
    const struct {
        const char* file;
        const char* lineEnd;
        std::vector<std::string> kept;  // passages of the file, with LF line ends
    } cases[] = {
        {"Demo.UnitDoc", "\n",
         {"<!-- Written by hand; keep the examples compiling. -->", "<Summary>Runs the <B>demo</B>.</Summary>",
          "<Desc>Create a demo and run it:\n  <Code>\n    Demo := TDemo.Create;\n    try\n      Demo.Run;\n"
          "    finally\n      Demo.Free;\n    end;\n  </Code>\n  What it does:\n  <UL>",
          "<LI>Logs to <See Class=\"TDemo\"/>.</LI>", "<TD>Skips the &lt;checks&gt;.</TD>",
          "<Desc>\n          <P>First paragraph, with <I>emphasis</I>.</P>\n"
          "          <P>Second one.<Br/>With a break.</P>\n        </Desc>",
          "<Code>\nDemo.Run;\n</Code>"}},
        {"Demo.UnitDoc", "\r\n", {"<Code>\n    Demo := TDemo.Create;\n    try\n", "<Code>\nDemo.Run;\n</Code>"}},
        {"Compact.UnitDoc", "\r\n",
         {"<Desc>One <B>line</B><Br/>and <Pre>  two\n    lines</Pre>",
          "<Desc>Call <Code>Run</Code> then <OL>", "<Summary>Compact &#169; file.</Summary>"}},
        {"Compact.UnitDoc", "\n", {"<Pre>  two\n    lines</Pre>", "<LI>check</LI>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.lineEnd[0] == '\r' ? " CR LF" : " LF"));
        // The fixture is converted to the row's line ends first, so the file's own line ends on
        // disk do not matter.
        const std::string fixture = ReadDataFile(std::string("unitdoc_rewrite/") + c.file);
        const std::string first = Update(kDemoSource, WithLineEnds(fixture, c.lineEnd));
        // Called without a doc text, so it refreshes the output of the first run.
        EXPECT_EQ(Update(kDemoSource), first);
        // Converting to line ends the file should already have must change nothing; a single LF
        // among CR LF, or the other way round, makes the two differ.
        EXPECT_EQ(WithLineEnds(first, c.lineEnd), first) << "line ends mixed";
        for (const std::string& passage : c.kept)
            EXPECT_NE(first.find(WithLineEnds(passage, c.lineEnd)), std::string::npos) << passage;
        // The refresh also has to add items, or a file left untouched would pass the checks above.
        for (const char* added : {"<Method Name=\"Stop\">", "<Routine Name=\"Finish\">"})
            EXPECT_NE(first.find(added), std::string::npos) << added;
    }
}

// An author's file: a documented class with a single and an overloaded
// method, and a method marked as gone.
const char* const kDocumentedShape =
    "<!DOCTYPE QSUnitDoc>\r\n<QSUnitDoc ExplicitSummary=\"true\">\r\n<Summary>Shapes.</Summary>\r\n<Desc></Desc>\r\n"
    "<Classes><Class Name=\"TShape\"><Summary>A shape.</Summary><Desc>Draws <b>itself</b>.</Desc>\r\n<Methods>\r\n"
    "<Method Name=\"Draw\" Params=\"TObject\"><Summary>Draws.</Summary><Desc>On a canvas.</Desc>"
    "<Params><Param Name=\"Canvas\"><Desc>Where.</Desc></Param></Params></Method>\r\n"
    "<Method Name=\"Hide\" Exists=\"false\"><Summary>Hides.</Summary></Method>\r\n"
    "<Method Name=\"Move\" Params=\"Integer\"><Summary>Moves.</Summary></Method>\r\n"
    "<Method Name=\"Move\" Params=\"Integer@Integer\"><Summary>Moves both ways.</Summary></Method>\r\n"
    "</Methods></Class></Classes>\r\n</QSUnitDoc>\r\n";

// members must be empty or end with a line end, because "  end;" follows directly.
std::string ShapeClass(const std::string& members) {
    return "type\r\n  TShape = class\r\n  public\r\n" + members + "  end;\r\n";
}

// Written without line breaks or indent, the form in which Section returns markup.
const char* const kDraw =
    "<Method Name=\"Draw\" Params=\"TObject\"><Summary>Draws.</Summary><Desc>On a canvas.</Desc>"
    "<Params><Param Name=\"Canvas\"><Desc>Where.</Desc></Param></Params></Method>";
const char* const kHideGone = "<Method Name=\"Hide\" Exists=\"false\"><Summary>Hides.</Summary></Method>";
const char* const kMoves =
    "<Method Name=\"Move\" Params=\"Integer\"><Summary>Moves.</Summary></Method>"
    "<Method Name=\"Move\" Params=\"Integer@Integer\"><Summary>Moves both ways.</Summary></Method>";
// The same items as in kMoves with Exists="false" added and the author's summaries left in place.
const char* const kMovesGone =
    "<Method Name=\"Move\" Params=\"Integer\" Exists=\"false\"><Summary>Moves.</Summary></Method>"
    "<Method Name=\"Move\" Params=\"Integer@Integer\" Exists=\"false\"><Summary>Moves both ways.</Summary></Method>";
// Gives the Params "Integer" and "Integer@Integer": the type of each parameter, joined by "@", so
// "X, Y: Integer" counts twice. Rows that leave these out expect kMovesGone.
const char* const kMoveOverloads =
    "    procedure Move(X: Integer); overload;\r\n    procedure Move(X, Y: Integer); overload;\r\n";

// An item is matched by name and Params. When these do not fit, a method with a single item is
// still found by its name and gets new Params, as Draw goes from "TObject" to "TObject@Double".
// With two Move items the name does not tell which is meant, so both are marked as gone and new
// ones are added. An item that has lost its method is marked, not removed, because it holds the
// author's text.
TEST_F(UnitDocFileUpdater, MethodItemsFollowTheSourceAndKeepWhatTheAuthorWrote) {
    const struct {
        const char* what;
        std::string members;
        std::string methods;
    } cases[] = {
        {"nothing changed", std::string("    procedure Draw(Canvas: TObject);\r\n") + kMoveOverloads,
         std::string("<Methods>") + kDraw + kHideGone + kMoves + "</Methods>"},
        {"a method back in the source loses its mark",
         std::string("    procedure Draw(Canvas: TObject);\r\n    procedure Hide;\r\n") + kMoveOverloads,
         std::string("<Methods>") + kDraw + "<Method Name=\"Hide\"><Summary>Hides.</Summary></Method>" + kMoves +
             "</Methods>"},
        {"names match ignoring case", std::string("    procedure draw(Canvas: TObject);\r\n") + kMoveOverloads,
         std::string("<Methods>") + kDraw + kHideGone + kMoves + "</Methods>"},
        {"the only overload changed its parameters: found by name, new Params",
         std::string("    procedure Draw(Canvas: TObject; Scale: Double);\r\n") + kMoveOverloads,
         std::string("<Methods><Method Name=\"Draw\" Params=\"TObject@Double\"><Summary>Draws.</Summary>"
                     "<Desc>On a canvas.</Desc><Params><Param Name=\"Canvas\"><Desc>Where.</Desc></Param></Params>"
                     "</Method>") +
             kHideGone + kMoves + "</Methods>"},
        {"both overloads changed: the old items are marked, two new ones added",
         "    procedure Draw(Canvas: TObject);\r\n    procedure Move(X: Double); overload;\r\n"
         "    procedure Move(X, Y: Double); overload;\r\n",
         std::string("<Methods>") + kDraw + kHideGone + kMovesGone +
             "<Method Name=\"Move\" Params=\"Double\"><Summary></Summary><Desc></Desc></Method>"
             "<Method Name=\"Move\" Params=\"Double@Double\"><Summary></Summary><Desc></Desc></Method></Methods>"},
        {"a renamed method: the old item is marked, the new name gets an item",
         std::string("    procedure Paint(Canvas: TObject);\r\n") + kMoveOverloads,
         "<Methods><Method Name=\"Draw\" Params=\"TObject\" Exists=\"false\"><Summary>Draws.</Summary>"
         "<Desc>On a canvas.</Desc><Params><Param Name=\"Canvas\"><Desc>Where.</Desc></Param></Params></Method>" +
             std::string(kHideGone) + kMoves +
             "<Method Name=\"Paint\" Params=\"TObject\"><Summary></Summary><Desc></Desc></Method></Methods>"},
        {"no methods left: every item is marked", "",
         "<Methods><Method Name=\"Draw\" Params=\"TObject\" Exists=\"false\"><Summary>Draws.</Summary>"
         "<Desc>On a canvas.</Desc><Params><Param Name=\"Canvas\"><Desc>Where.</Desc></Param></Params></Method>" +
             std::string(kHideGone) + kMovesGone + "</Methods>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string updated = Update(ShapeClass(c.members), kDocumentedShape);
        EXPECT_EQ(Section(updated, "Methods"), c.methods);
        // Section takes the first occurrence, which here is the summary of the unit and not that
        // of the class.
        EXPECT_EQ(Section(updated, "Summary"), "<Summary>Shapes.</Summary>");
        // The author's <b> comes back as <B>. Only the start is compared, because the methods
        // differ from row to row and are checked above.
        EXPECT_THAT(Section(updated, "Classes"),
                    testing::StartsWith("<Classes><Class Name=\"TShape\"><Summary>A shape.</Summary>"
                                        "<Desc>Draws <B>itself</B>.</Desc><Methods>"));
        // The marks must hold on a second run: an item with Exists="false" is neither marked again
        // nor dropped.
        EXPECT_EQ(Update(ShapeClass(c.members)), updated);
    }
}

TEST_F(UnitDocFileUpdater, RenamedDeclarationsGetNewItemsAndOnlyRoutinesAreMarked) {
    const std::string updated =
        Update("type\r\n  TFigure = class\r\n  end;\r\n  TNewSize = Integer;\r\n"
               "procedure NewRoutine;\r\nprocedure Keep(A: Integer);\r\n",
               "<!DOCTYPE QSUnitDoc>\r\n<QSUnitDoc ExplicitSummary=\"true\">\r\n<Summary></Summary>\r\n"
               "<Desc></Desc>\r\n<Classes><Class Name=\"TShape\"><Summary>Old.</Summary></Class></Classes>\r\n"
               "<Routines><Routine Name=\"keep\" Params=\"Integer\"><Summary>Kept.</Summary></Routine>"
               "<Routine Name=\"OldRoutine\"><Summary>Old.</Summary></Routine></Routines>\r\n"
               "<Types><Type Name=\"TOldSize\"><Summary>Old.</Summary></Type></Types>\r\n</QSUnitDoc>\r\n");
    // TShape is no longer in the source but keeps its item without an Exists mark, unlike
    // OldRoutine below. TFigure goes before it, as "F" sorts before "S".
    EXPECT_EQ(Section(updated, "Classes"),
              "<Classes><Class Name=\"TFigure\"><Summary></Summary><Desc></Desc></Class>"
              "<Class Name=\"TShape\"><Summary>Old.</Summary></Class></Classes>");
    // New items go by byte order: "NewRoutine" sorts before "keep".
    EXPECT_EQ(Section(updated, "Routines"),
              "<Routines><Routine Name=\"NewRoutine\"><Summary></Summary><Desc></Desc></Routine>"
              "<Routine Name=\"keep\" Params=\"Integer\"><Summary>Kept.</Summary></Routine>"
              "<Routine Name=\"OldRoutine\" Exists=\"false\"><Summary>Old.</Summary></Routine></Routines>");
    // Types behave like classes: the old item stays unmarked, and TNewSize goes before TOldSize.
    EXPECT_EQ(Section(updated, "Types"),
              "<Types><Type Name=\"TNewSize\"><Summary></Summary><Desc></Desc></Type>"
              "<Type Name=\"TOldSize\"><Summary>Old.</Summary></Type></Types>");
}

// A directory that does not exist is not made silently: the host is asked, and negative and cancel
// both end in EAbort with neither directory nor file left behind.
TEST_F(UnitDocFileUpdater, MissingDirectoryIsMadeOnlyWhenTheUserAgrees) {
    const struct {
        HeadlessAnswer answer;
        bool made;
    } cases[] = {{HeadlessAnswer::Affirmative, true}, {HeadlessAnswer::Negative, false},
                 {HeadlessAnswer::Cancel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        host.SetAnswer(c.answer);
        // The answer's number is part of the name, so each row has a directory that does not exist
        // yet. With a shared name, the one made in the first row would stop the later rows from
        // asking.
        const std::string directory = scratch.File("docs" + std::to_string(static_cast<int>(c.answer)));
        const std::string fileName = directory + "/Shapes.UnitDoc";
        if (c.made)
            UpdateDocFile(*Parse(""), fileName);
        else
            EXPECT_THROW(UpdateDocFile(*Parse(""), fileName), EAbort);
        EXPECT_EQ(FileExists(fileName), c.made);
        EXPECT_EQ(IsDirectory(directory), c.made);
        // Guards the back() below, which needs at least one shown text.
        ASSERT_FALSE(host.Shown().empty());
        EXPECT_EQ(host.Shown().back(),
                  "Do you want to create the directory:\r\n" + directory +
                      "?\r\n\r\nThis directory is specified to hold the documentation file for the unit named: "
                      "Shapes");
    }
}

// Without an error viewer (batch runs) the parser's error passes on with its
// message; the file is neither written nor copied.
TEST_F(UnitDocFileUpdater, FileThatDoesNotLoadIsLeftAsItWas) {
    // 100000 open elements against a limit of 1000. The parser has to report the depth as an
    // ordinary error, since following such nesting by recursion could use up the stack.
    std::string deep = "<QSUnitDoc><Desc>";
    for (int i = 0; i < 100000; ++i) deep += "<Span>";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"not a unit doc", "''n'' found"},
        {deep, "Element: <Span> nested more than 1000 levels deep"},
        // Cut at a line end.
        {"<!DOCTYPE QSUnitDoc>\r\n<QSUnitDoc ExplicitSummary=\"true\">\r\n   <Classes>\r\n",
         "The text ends before the element <Classes> is closed (</Classes> expected)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        scratch.Write("Shapes.UnitDoc", c.text);
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE does not
        // leave the test, so the remaining rows and the file checks below still run.
        try {
            UpdateDocFile(*Parse(kShapesSource), scratch.File("Shapes.UnitDoc"));
            ADD_FAILURE() << "no exception";
        } catch (const EQSParsingError& e) {
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.error));
        }
        EXPECT_EQ(scratch.Read("Shapes.UnitDoc"), c.text);
        // No backup either: the file has to load before it is copied, or a broken file would
        // replace the last good backup.
        EXPECT_FALSE(FileExists(scratch.File("Shapes.bak")));
    }
}

// Calls UpdateItems on its own with a null container. It must throw an Exception whose text is the
// name of the method, and not dereference the null.
TEST_F(UnitDocFileUpdater, AddingItemsNeedsAContainer) {
    TqsVessaroDocFileUpdater updater;
    try {
        updater.UpdateItems({"TShape"}, nullptr, "Class");
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "TqsVessaroDocFileUpdater.UpdateItems");
    }
}

}  // namespace
