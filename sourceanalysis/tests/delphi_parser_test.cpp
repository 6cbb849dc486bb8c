// The parser's errors and its contract with the caller: where it gives a
// unit up and with which message, what it does with files that are no
// units, the settings it obeys and the services it asks about other units.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/tests/parser_test_support.h"

using namespace vessaro;
using testing_support::ParseFile;
using testing_support::ScratchDirectory;

namespace {

struct ErrorCase {
    const char* name;
    const char* source;
    const char* message;  // "<kind> <line>:<column> <text>", positions 0-based
};

// The position is mostly that of the token that could not be accepted, as in
// FieldWithoutSemicolon, where 5:2 is the 'end' after the field. Errors about a missing closing
// bracket point at the opening one instead: in UnclosedBracket 3:6 is the '('. When the text runs
// out, the position is just behind its last character, so "exports Foo" gives column 11.
const ErrorCase kErrorCases[] = {
    {"NamelessUnit", "unit;", "2 0:4 Identifier expected, ';' found."},
    {"MissingEnd", "unit U;\ninterface\ntype\n  T = class\n    procedure P;\n  42\n",
     "2 5:2 Reserved word 'end' expected, '42' found."},
    {"WordAfterClass", "unit U;\ninterface\ntype\n  T = class\n    class property X: Integer;\n  end;\n",
     "2 4:10 'Function', 'Procedure', 'var' or 'contructor' expected after 'class' in class definition"},
    {"PackedWhat", "unit U;\ninterface\ntype\n  T = packed string;\n",
     "2 3:13 'class', 'dispinterface', 'function', 'interface', 'procedure', 'record', 'set', 'array' or 'file' "
     "expected."},
    {"FieldWithoutSemicolon", "unit U;\ninterface\ntype\n  T = class\n    F: Integer\n  end;\n",
     "2 5:2 ';' to end the field definition expected."},
    {"ExportsToTheEnd", "unit U;\ninterface\nexports Foo", "2 2:11 ';' expected somewhere after 'exports' keyword."},
    {"LabelToTheEnd", "unit U;\ninterface\nlabel 10", "2 2:8 ';' expected somewhere after 'label' keyword."},
    {"TypedConstantWithoutValue", "unit U;\ninterface\nconst\n  C: Integer",
     "2 3:12 '=' expected somewhere after the typed constant's type declaration."},
    {"TypeWithoutSemicolon", "unit U;\ninterface\ntype\n  T = (a, b)\nend.",
     "2 4:0 ';' expected somewhere to end the declaration of type 'T'."},
    {"UnclosedBracket", "unit U;\ninterface\nconst\n  C = (1, 2",
     "2 3:6 Couldn't find properly nested '()' to end this construction."},
    {"MissingFactor", "unit U;\ninterface\nconst\n  C = ;", "2 3:6 Factor in Expression expected"},
    {"MissingMember", "unit U;\ninterface\nconst\n  C = A.;", "2 3:8 Identifier in Expression expected"},
    {"ExternalWithOtherDirective", "unit U;\ninterface\nprocedure P; external 'x' dispid 3;",
     "2 2:26 'Name' or 'Index' identifier expected in external declaration."},
    {"MissingEquals", "unit U;\ninterface\nconst\n  C 5;", "2 3:4 '=' expected, '5' found."},
    {"UsesWithFileName", "unit U;\ninterface\nuses A in 'a.pas';", "2 2:7 ';' expected, 'in' found."},
    {"UnclosedCallInBody", "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\n  X(\nend.",
     "2 5:3 Couldn't find properly nested ')' to end this construction."},
    {"MissingInterfaceEnd", "unit U;\ninterface\ntype\n  I = interface\n    procedure P;\nconst\n  X = 1;\n",
     "2 5:0 Reserved word 'end' expected, 'const' found."},
    // Text the parser cannot read is an error at its place, never skipped
    // together with the declarations after it.
    {"JunkAfterInterface",
     "unit U;\ninterface\n{$IFNDEF NEVER} junk here {$ENDIF}\ntype\n  {: Foo.}\n  TFoo = class\n    procedure M;\n"
     "  end;\nimplementation\nprocedure TFoo.M;\nbegin\nend;\nend.",
     "2 2:16 Reserved word 'implementation' expected, 'junk' found."},
    {"JunkBeforeInterface", "unit U;\n'not supported'\ninterface\nimplementation\nend.",
     "2 1:0 Reserved word 'interface' expected, ''not supported'' found."},
    {"JunkInTypeSection", "unit U;\ninterface\ntype\n  T = Integer;\n  42;\nimplementation\nend.",
     "2 4:2 Reserved word 'implementation' expected, '42' found."},
    {"JunkInConstSection", "unit U;\ninterface\nconst\n  C = 1;\n  (2);\nimplementation\nend.",
     "2 4:2 Reserved word 'implementation' expected, '(' found."},
    {"JunkInVarSection", "unit U;\ninterface\nvar\n  V: Integer;\n  [V]\nimplementation\nend.",
     "2 4:2 Reserved word 'implementation' expected, '[' found."},
    {"JunkInClassBody",
     "unit U;\ninterface\ntype\n  T = class\n    F: Integer;\n    junk here\n    procedure P;\n  end;\n"
     "implementation\nend.",
     "2 5:9 ':' expected, 'here' found."},
    {"UnknownDirectiveAfterMethod",
     "unit U;\ninterface\ntype\n  T = class\n    procedure P; virtual; unknown;\n    procedure Q;\n  end;\n"
     "implementation\nend.",
     "2 4:33 ':' expected, ';' found."},
};

// Lets GoogleTest print a failing case by its name instead of by the bytes of the struct.
void PrintTo(const ErrorCase& errorCase, std::ostream* out) { *out << errorCase.name; }

class ParserErrors : public ::testing::TestWithParam<ErrorCase> {};

// The whole list is compared, so a second message that follows from the first error fails the test
// just as a missing or changed one does.
TEST_P(ParserErrors, GiveTheUnitUpWithOneError) {
    ScratchDirectory scratch;
    const testing_support::ParseResult result = ParseFile(scratch.Write("U.pas", GetParam().source));
    EXPECT_EQ(result.unit, nullptr);
    EXPECT_EQ(result.messages, std::vector<std::string>{GetParam().message});
}

// The case name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParserErrors, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Records the hints and warnings given.
class RecordingLogger : public TqsLogger {
public:
    // Both kinds go into one list with a prefix, so a test can check their order and, by comparing
    // the whole list, that nothing else was logged.
    void LogHint(const std::string& text) override { entries.push_back("hint: " + text); }
    void LogUserWarning(const std::string& text) override { entries.push_back("user warning: " + text); }
    std::vector<std::string> entries;
};

// Without a list of messages the log says why a unit failed, its place
// first: the unit's file, or the include file the error stands in. With one,
// the error in the list is the one word about it.
TEST(DelphiParser, AFailedUnitIsOneMessageWithItsPlaceFirst) {
    ScratchDirectory scratch;
    RecordingLogger logger;
    // The scope has to be in place before the first parse, since the entries are read from this
    // logger.
    LoggerScope scope(logger);
    const std::string unit = scratch.Write("U.pas", "unit;");
    const std::string include = scratch.Write("Values.inc", "  A = 1;\n  B = ;\n");
    const std::string other =
        scratch.Write("V.pas", "unit V;\ninterface\nconst\n{$I Values.inc}\nimplementation\nend.\n");
    for (const std::string& file : {unit, other}) {
        IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
        // The parser is called directly, with fresh settings that are given no list of messages;
        // ParseFile collects messages and would take the other path, the one checked at the end of
        // this test.
        EXPECT_EQ(parser->ParseUnit(file, IntfPtr<IqsDelphiParserSettings>(new TqsDelphiParserSettings)), nullptr);
    }
    EXPECT_EQ(logger.entries,
              (std::vector<std::string>{"user warning: " + unit + ":1:5: Identifier expected, ';' found.",
                                        "user warning: " + include + ":2:7: Factor in Expression expected"}));
    logger.entries.clear();
    EXPECT_EQ(ParseFile(unit).messages, std::vector<std::string>{"2 0:4 Identifier expected, ';' found."});
    EXPECT_TRUE(logger.entries.empty());
}

// Where each routine's doc comment stood: its file ("" for the unit's own),
// line and column.
struct DocPlaceCase {
    // Line and column are 1-based here, in contrast to the 0-based positions of the parser's
    // messages.
    const char* routine;
    std::string file;
    int line;
    int column;
};

// The array's size is deduced from the argument. The function returns void because ASSERT_TRUE
// needs that; a failed one leaves only this helper, and the calling test goes on. The caller must
// have checked that result.unit is not null.
template <size_t N>
void ExpectDocPlaces(const testing_support::ParseResult& result, const DocPlaceCase (&cases)[N]) {
    for (const DocPlaceCase& c : cases) {
        const TOPascal_RoutineGroup* group = result.unit->FindRoutineGroup(c.routine);
        ASSERT_TRUE(group) << c.routine;
        const TJavaDocTags* tags = group->GetRoutine(0)->DocTags();
        ASSERT_TRUE(tags) << c.routine;
        EXPECT_EQ(tags->SourcePlace().file, c.file) << c.routine;
        EXPECT_EQ(tags->SourcePlace().line, c.line) << c.routine;
        EXPECT_EQ(tags->SourcePlace().column, c.column) << c.routine;
    }
}

// Each declaration's tags know where their doc comment starts: lines end
// at CR LF, CR or LF, and a comment of an include file names that file.
TEST(DelphiParser, DocTagsKeepTheirCommentsPlace) {
    ScratchDirectory scratch;
    const std::string include = scratch.Write("Doc.inc", "\n\n   {** Second. }\n");
    const std::string unit = scratch.Write(
        "U.pas", "unit U;\r\ninterface\r\n\r\n  {** First. }\r\nfunction A: Integer;\r\n{$I Doc.inc}\r\n"
                 "function B: Integer;\r\r\t{: Third. }\nfunction C: Integer;\nimplementation\nend.\n");
    const testing_support::ParseResult result = ParseFile(unit);
    ASSERT_TRUE(result.unit);
    const DocPlaceCase cases[] = {{"A", "", 4, 3}, {"B", include, 3, 4}, {"C", "", 9, 2}};
    ExpectDocPlaces(result, cases);
}

// An include file is read into new memory each time: read twice in a row
// (maybe elsewhere the second time), or after another of its size (maybe at
// that one's address), its comments keep the places in the file itself.
TEST(DelphiParser, DocTagsOfIncludeFilesReadAgainKeepTheirPlaces) {
    ScratchDirectory scratch;
    const std::string alpha = scratch.Write("A.inc", std::string(19, '\n') + "{** Alpha. }" + std::string(20, ' '));
    const std::string bravo = scratch.Write("B.inc", "\n\n" + std::string(30, ' ') + "{** Bravo. }" + std::string(7, ' '));
    // The order A, A, B, A covers a file read twice running, a change to another file of equal
    // size, and the return to the first.
    const std::string unit = scratch.Write(
        "U.pas", "unit U;\ninterface\n{$I A.inc}\nfunction A: Integer;\n{$I A.inc}\nfunction B: Integer;\n"
                 "{$I B.inc}\nfunction C: Integer;\n{$I A.inc}\nfunction D: Integer;\nimplementation\nend.\n");
    const testing_support::ParseResult result = ParseFile(unit);
    ASSERT_TRUE(result.unit);
    EXPECT_TRUE(result.messages.empty());
    const DocPlaceCase cases[] = {{"A", alpha, 20, 1}, {"B", alpha, 20, 1}, {"C", bravo, 3, 31}, {"D", alpha, 20, 1}};
    ExpectDocPlaces(result, cases);
}

// A procedural type with a calling convention reads the same in a class,
// a record, a variable and a parameter, and the declarations after it stay.
TEST(DelphiParser, ProceduralTypesWithCallingConventionsParseEverywhere) {
    ScratchDirectory scratch;
    // The last entry is a convention with a second directive after it, so the parser has to go on
    // reading directives after the first semicolon.
    const char* const conventions[] = {"cdecl", "stdcall", "safecall", "pascal", "register", "cdecl; varargs"};
    for (const char* convention : conventions) {
        for (const bool ofObject : {false, true}) {
            const std::string type = std::string("function(A: Integer): Integer") + (ofObject ? " of object" : "");
            // In a parameter list a ";" would end the group: the convention follows the type.
            std::string bare = convention;
            // Only the semicolon is removed, so "cdecl; varargs" becomes "cdecl varargs"; the
            // single-word conventions stay as they are.
            if (const size_t semicolon = bare.find(';'); semicolon != std::string::npos) bare.erase(semicolon, 1);
            const std::string inParameter = type + " " + bare;
            const std::string places[] = {
                "type\n  T = class\n  private\n    F: " + type + "; " + convention +
                    ";\n    G: Integer;\n  public\n    procedure M;\n  end;\n",
                "type\n  R = record\n    F: " + type + "; " + convention + ";\n  end;\n",
                "var\n  F: " + type + "; " + convention + ";\n  G: Integer;\n",
                "procedure P(F: " + inParameter + "; G: Integer);\n",
            };
            for (const std::string& place : places) {
                SCOPED_TRACE(place);
                // After is declared behind the type under test, so finding it shows that reading
                // went on at the right place and nothing was swallowed with the convention.
                const std::string source = "unit U;\ninterface\n" + place +
                                           "procedure After;\nimplementation\nprocedure After;\nbegin\nend;\nend.";
                const testing_support::ParseResult result = ParseFile(scratch.Write("U.pas", source));
                ASSERT_NE(result.unit, nullptr);
                // The streamed text is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(result.messages.empty()) << result.messages.front();
                EXPECT_NE(result.unit->FindRoutine("After", "", true), nullptr);
                // Only the first of the four places declares T. There M follows a further field
                // and a change of visibility, which must both have been read as such for M to be
                // found.
                if (result.unit->FindClass("T")) {
                    EXPECT_NE(result.unit->FindMethod("T", "M", "", true), nullptr);
                }
            }
        }
    }
}

// A deprecation may carry its message; the declarations after it stay.
TEST(DelphiParser, DeprecatedWithAMessageKeepsTheDeclarationsAfterIt) {
    ScratchDirectory scratch;
    // The message is tried after a constant, a method and a function. The constant has no
    // semicolon between its value and 'deprecated', while the other two have one, so both forms
    // are covered.
    const testing_support::ParseResult result = ParseFile(scratch.Write(
        "U.pas", "unit U;\ninterface\nconst\n  C = 1 deprecated 'Use D';\ntype\n  T = class\n"
                 "    procedure Old; deprecated 'Use New';\n    procedure New;\n  end;\n"
                 "function Gone: Integer; deprecated 'Use After';\nprocedure After;\nimplementation\nend."));
    ASSERT_NE(result.unit, nullptr);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    EXPECT_NE(result.unit->FindMethod("T", "New", "", true), nullptr);
    EXPECT_NE(result.unit->FindRoutine("After", "", true), nullptr);
}

// Declared(X) in a condition asks the declarations read before it.
TEST(DelphiParser, DeclaredAsksTheDeclarationsReadBefore) {
    ScratchDirectory scratch;
    // C has been read when the first condition is evaluated, so D is kept. E is declared only
    // inside the block that asks for it and Nowhere not at all, so the second condition is false
    // and E is left out.
    const testing_support::ParseResult result = ParseFile(scratch.Write(
        "U.pas", "unit U;\ninterface\nconst\n  C = 1;\n{$IF Declared(C)}\n  D = 2;\n{$IFEND}\n"
                 "{$IF Declared(E) or Declared(Nowhere)}\n  E = 3;\n{$IFEND}\nimplementation\nend."));
    ASSERT_NE(result.unit, nullptr);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    std::vector<std::string> names;
    for (int i = 0; i < result.unit->ConstantCount(); ++i) names.push_back(result.unit->GetConstant(i)->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "D"}));
}

TEST(DelphiParser, ProgramsAndLibrariesAreSkippedWithAHint) {
    ScratchDirectory scratch;
    for (const char* source : {"program P;\nbegin\nend.", "library L;\nend."}) {
        // Each source gets a logger of its own, so the single entry expected below cannot be left
        // over from the source before.
        RecordingLogger logger;
        LoggerScope scope(logger);
        const testing_support::ParseResult result = ParseFile(scratch.Write("P.pas", source));
        EXPECT_EQ(result.unit, nullptr) << source;
        // A skipped file is no failure: the unit is null, as after an error, but the list of
        // messages stays empty, and that is how a caller can tell the two apart.
        EXPECT_TRUE(result.messages.empty()) << source;
        EXPECT_EQ(logger.entries, std::vector<std::string>{"hint: Skipping file because this is either a library or "
                                                           "program file, which Q4R currently doesn't handle."});
    }
}

TEST(DelphiParser, OtherFilesGiveNoUnitAndNoMessage) {
    ScratchDirectory scratch;
    // Empty text, text with only a comment, and a package share one outcome. Unlike a program or a
    // library, they do not even give a hint.
    for (const char* source : {"", "  { only a comment }  ", "package P;\nend."}) {
        RecordingLogger logger;
        LoggerScope scope(logger);
        const testing_support::ParseResult result = ParseFile(scratch.Write("P.pas", source));
        EXPECT_EQ(result.unit, nullptr) << source;
        EXPECT_TRUE(result.messages.empty()) << source;
        EXPECT_TRUE(logger.entries.empty()) << source;
    }
}

TEST(DelphiParser, DispinterfacesAreSkippedWithOrWithoutAGuid) {
    ScratchDirectory scratch;
    // The three forms are one with a GUID, one without, whose members carry dispids, and a forward
    // declaration that ends at its semicolon and has no 'end' to skip to.
    for (const char* body : {"  D = dispinterface\n    ['{00020400-0000-0000-C000-000000000046}']\n"
                             "    procedure P; dispid 1;\n  end;\n",
                             "  D = dispinterface\n    procedure P; dispid 1;\n    property X: Integer dispid 2;\n  end;\n",
                             "  D = dispinterface;\n"}) {
        const std::string source = std::string("unit U;\ninterface\ntype\n") + body +
                                   "  T = class\n  end;\nimplementation\nend.";
        const testing_support::ParseResult result = ParseFile(scratch.Write("U.pas", source));
        ASSERT_NE(result.unit, nullptr) << body;
        EXPECT_TRUE(result.messages.empty()) << body << result.messages.front();
        // T stands behind the dispinterface in the same type section, so a count of one shows that
        // skipping stopped at the right place. The dispinterface itself must appear neither as a
        // class nor as an interface.
        EXPECT_EQ(result.unit->ClassCount(), 1) << body;
        EXPECT_EQ(result.unit->InterfaceCount(), 0) << body;
    }
}

TEST(DelphiParser, AnUnfinishedBodyAtTheEndOfTheTextStopsWithAPlainError) {
    ScratchDirectory scratch;
    const std::string file = scratch.Write("U.pas", "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\n");
    // This failure leaves ParseFile as an exception, whereas the errors in kErrorCases come back
    // as a null unit and a message. A caller that parses half-written files therefore has to be
    // ready for both.
    try {
        ParseFile(file);
        FAIL() << "no exception";
    } catch (const EQSParsingError&) {
        FAIL() << "a parsing error";
    } catch (const Exception& error) {
        // Calling rfind with position 0 looks for the text at the very start only: it gives 0 when
        // the message begins with it and npos otherwise. What follows that first sentence is left
        // open.
        EXPECT_EQ(std::string(error.what()).rfind("Problems with parsing the file, probably unexpected end-of-source.",
                                                  0),
                  0u)
            << error.what();
    }
}

TEST(DelphiParser, OneParserGoesOnAfterAFailedUnit) {
    ScratchDirectory scratch;
    IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    // Parser and settings are shared by both calls, so anything the failed file left behind in
    // them would show in the name or the constants of the second unit.
    EXPECT_EQ(parser->ParseUnit(scratch.Write("Bad.pas", "unit;"), settings), nullptr);
    std::unique_ptr<TOPascal_Unit> unit =
        parser->ParseUnit(scratch.Write("Good.pas", "unit Good;\ninterface\nconst C = 1;\nimplementation\nend."),
                          settings);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Name, "Good");
    EXPECT_EQ(unit->ConstantCount(), 1);
}

TEST(DelphiParser, SettingsMustBeGiven) {
    IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
    // Missing settings are a mistake of the caller and throw, instead of giving the null unit that
    // stands for a file without a usable unit.
    EXPECT_THROW(parser->ParseUnit("U.pas", nullptr), Exception);
}

// Shared by the tests of what is left unread. The names in both uses clauses are out of
// alphabetical order, and there is a constant behind the first clause and a body behind the
// second, so each stage of parsing leaves something to count.
const char* const kUsesUnit =
    "unit U;\ninterface\nuses Zeta, Alpha, Mid;\nconst C = 1;\nimplementation\nuses Omega, Beta;\n"
    "procedure P;\nbegin\nend;\nend.";

TEST(DelphiParser, InterfaceUsesOnlyStopsAfterTheInterfaceUses) {
    ScratchDirectory scratch;
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetInterfaceUsesOnly(true);
    settings->SetParseImplementation(false);
    const testing_support::ParseResult result = ParseFile(scratch.Write("U.pas", kUsesUnit), settings);
    ASSERT_NE(result.unit, nullptr);
    ASSERT_NE(result.unit->InterfaceUses(), nullptr);
    EXPECT_EQ(result.unit->InterfaceUses()->Count(), 3);
    // The constant stands right behind the uses clause, so a count of zero shows that reading
    // stopped there. The list of implementation uses exists all the same and is merely empty,
    // while Implementation() is null.
    EXPECT_EQ(result.unit->ConstantCount(), 0);
    EXPECT_EQ(result.unit->ImplementationUses()->Count(), 0);
    EXPECT_EQ(result.unit->Implementation(), nullptr);
}

TEST(DelphiParser, GetInterfaceUsesListAppendsSortedNamesAndRestoresTheSettings) {
    ScratchDirectory scratch;
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    IntfPtr<IqsDocCommentProcessor> processor(new TQ4R_DocCommentProcessor);
    settings->SetDocCommentProcessor(processor);
    IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
    TStringList names;
    // An entry from before the call shows that names are appended. It also shows that only the new
    // ones are sorted: sorting the whole list would put "Alpha" ahead of "Already".
    names.Add("Already");
    ASSERT_TRUE(parser->GetInterfaceUsesList(scratch.Write("U.pas", kUsesUnit), settings, names));
    std::vector<std::string> listed;
    for (int i = 0; i < names.Count(); ++i) listed.push_back(names[i]);
    EXPECT_EQ(listed, (std::vector<std::string>{"Already", "Alpha", "Mid", "Zeta"}));
    // The caller's settings object is used for the call, so the comment processor and both
    // switches must read as before once it returns; otherwise the next full parse with the same
    // object would stop at the uses clause or lose its doc comments.
    EXPECT_EQ(settings->GetDocCommentProcessor(), processor);
    EXPECT_FALSE(settings->GetInterfaceUsesOnly());
    EXPECT_TRUE(settings->GetParseImplementation());
    // A file that gives no unit is reported by the result alone, so the caller has to test it
    // before using the names.
    EXPECT_FALSE(parser->GetInterfaceUsesList(scratch.Write("P.pas", "program P;"), settings, names));
}

TEST(DelphiParser, WithoutParseImplementationNoBodiesAreKept) {
    ScratchDirectory scratch;
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetParseImplementation(false);
    const testing_support::ParseResult result = ParseFile(scratch.Write("U.pas", kUsesUnit), settings);
    ASSERT_NE(result.unit, nullptr);
    EXPECT_EQ(result.unit->Implementation(), nullptr);
    // The source names Omega and Beta in the implementation's uses clause, so an empty list shows
    // that the switch leaves out the whole section and not just the routine bodies.
    EXPECT_EQ(result.unit->ImplementationUses()->Count(), 0);
}

TEST(DelphiParser, DefinesOfTheSettingsDecideConditionalCode) {
    ScratchDirectory scratch;
    const std::string file = scratch.Write(
        "U.pas", "unit U;\ninterface\n{$IFDEF FEATURE}\nconst WithFeature = 1;\n{$ELSE}\nconst Without = 0;\n"
                 "{$ENDIF}\nimplementation\nend.");
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    TStringList defines;
    // Given in lower case while the source asks for FEATURE, because names of defines are compared
    // without regard to case.
    defines.Add("feature");
    settings->SetDefines(&defines);
    const testing_support::ParseResult with = ParseFile(file, settings);
    ASSERT_NE(with.unit, nullptr);
    ASSERT_EQ(with.unit->ConstantCount(), 1);
    EXPECT_EQ(with.unit->GetConstant(0)->Name, "WithFeature");
    // The same file without these settings has to take the other branch, which shows that the
    // define decided and that it did not outlive the first parse.
    const testing_support::ParseResult without = ParseFile(file);
    ASSERT_NE(without.unit, nullptr);
    ASSERT_EQ(without.unit->ConstantCount(), 1);
    EXPECT_EQ(without.unit->GetConstant(0)->Name, "Without");
}

// A directive after the dot of a qualified type name, in a parameter list
// as in a variable's declaration.
TEST(DelphiParser, ADirectiveInsideAQualifiedParameterTypeIsPassedBy) {
    ScratchDirectory scratch;
    // All four spellings must end in the same type name. In the second, X is not defined, so the
    // text between the directives is kept and only the directives go; in the third, an ordinary
    // comment stands where the first has a directive.
    const struct {
        const char* type;
        const char* expected;
    } cases[] = {
        {"Controls.{$DEFINE Y}TDate", "Controls.TDate"},
        {"{$IFNDEF X}Controls.{$ENDIF}TDate", "Controls.TDate"},
        {"Controls.{ the unit's }TDate", "Controls.TDate"},
        {"Controls.TDate", "Controls.TDate"},
    };
    for (const auto& c : cases) {
        // The type is written three times: in the parameter list of the declaration, in the
        // variable and in the header of the body.
        const std::string text = std::string("unit U;\ninterface\nprocedure P(A: ") + c.type +
                                 ");\nvar V: " + c.type + ";\nimplementation\nprocedure P(A: " + c.type +
                                 ");\nbegin\nend;\nend.\n";
        const testing_support::ParseResult result = ParseFile(scratch.Write("U.pas", text));
        ASSERT_NE(result.unit, nullptr) << c.type << ": " << ::testing::PrintToString(result.messages);
        ASSERT_EQ(result.unit->RoutineGroupCount(), 1) << c.type;
        // The signature holds the parameter's type without its name, and with no trace of the
        // directive or comment.
        EXPECT_EQ(result.unit->GetRoutineGroup(0)->GetRoutine(0)->Signature, c.expected) << c.type;
        EXPECT_EQ(result.unit->VariableCount(), 1) << c.type;
    }
}

// Answers for the types of other units.
class OtherUnits : public TInterfacedObject, public IqsPropertySearcher, public IqsEventTypeOracle {
public:
    // The question is noted before it is answered, so misses are recorded too. The result points
    // into this object, which therefore has to live as long as the pointer is used; isEvent and
    // ownerName are set only on a hit.
    TOPascal_Property* FindProperty(bool isClass, const std::string& propertyName, const std::string& typeName,
                                    bool& isEvent, std::string& ownerName, std::string&) override {
        asked.push_back((isClass ? "class " : "interface ") + typeName + "." + propertyName);
        if (propertyName != "Known") return nullptr;
        isEvent = true;
        ownerName = typeName;
        return &known;
    }
    bool IsEventType(const std::string& typeName) override { return typeName == "TForeignEvent"; }

    std::vector<std::string> asked;
    TOPascal_Event known;
};

TEST(DelphiParser, OtherUnitsAnswerForInheritedPropertiesAndEventTypes) {
    ScratchDirectory scratch;
    const std::string file = scratch.Write(
        "U.pas",
        "unit U;\ninterface\ntype\n  TMiddle = class(TOutside)\n  end;\n  TDerived = class(TMiddle)\n  published\n"
        "    property Known;\n    property Missing;\n    property OnForeign: TForeignEvent read F;\n"
        "    property Plain: TPlain read G;\n  end;\n  IDerived = interface(IOutside)\n    property Count;\n"
        "  end;\nimplementation\nend.");
    // One object serves in both roles, and this reference keeps it alive for the checks on its
    // notes after the parse.
    IntfPtr<OtherUnits> others(new OtherUnits);
    others->known.ReadSpecifier = "FKnown";
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetPropertySearcher(others);
    settings->SetEventTypeOracle(others);
    const testing_support::ParseResult result = ParseFile(file, settings);
    ASSERT_NE(result.unit, nullptr);
    // TMiddle is declared in the unit and lacks both properties, so the search passes through it
    // and asks about TOutside, the first ancestor that the unit does not contain. OnForeign and
    // Plain state their own types and cause no question. An interface's ancestor is asked about as
    // an interface.
    EXPECT_EQ(others->asked, (std::vector<std::string>{"class TOutside.Known", "class TOutside.Missing",
                                                       "interface IOutside.Count"}));
    TOPascal_Class* derived = result.unit->FindClass("TDerived");
    ASSERT_NE(derived, nullptr);
    bool isEvent = false;
    TOPascal_Property* known = derived->FindPropertyOrEvent("Known", true, isEvent);
    ASSERT_NE(known, nullptr);
    EXPECT_TRUE(isEvent);
    // The source gives Known no read specifier, so this value can only come from the searcher's
    // answer.
    EXPECT_EQ(known->ReadSpecifier, "FKnown");
    ASSERT_NE(derived->FindPropertyOrEvent("OnForeign", true, isEvent), nullptr);
    EXPECT_TRUE(isEvent);
    ASSERT_NE(derived->FindPropertyOrEvent("Plain", true, isEvent), nullptr);
    // isEvent is still true from the lookups before, so the lookup of Plain must have set it to
    // false itself; its type is one the oracle does not call an event type.
    EXPECT_FALSE(isEvent);
}

// A class that is its own ancestor in bad source must not make the search
// for a redeclared property's declaration go round for ever.
TEST(DelphiParser, AnAncestorCycleEndsTheInheritedPropertySearch) {
    ScratchDirectory scratch;
    RecordingLogger logger;
    LoggerScope scope(logger);
    // P has no type, so its declaration is looked for in the ancestors: from TB to TA, then to TB
    // and to TA again.
    const testing_support::ParseResult result = ParseFile(scratch.Write(
        "U.pas", "unit U;\ninterface\ntype\n  TA = class(TB)\n  end;\n  TB = class(TA)\n    property P;\n  end;\n"
                 "implementation\nend."));
    // The cycle costs one warning and not the unit, which is still returned.
    ASSERT_NE(result.unit, nullptr);
    EXPECT_EQ(logger.entries, std::vector<std::string>{"user warning: Ancestor chain of 'TB' returns to 'TA'."});
}

}  // namespace
