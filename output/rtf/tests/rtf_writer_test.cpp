// The RTF writer: the bytes of every kind of call, the blank that ends a
// control word only before text, hotspots and footnotes, and the script of
// writer calls the tool reads.

#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "output/rtf/rtf_call_script.h"
#include "output/rtf/rtf_macro_strings.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {
namespace {

// Checks the RTF writer by its exact output. Written hands a fresh writer to a lambda of calls and
// returns the text, and the parameterised cases compare that with a literal. Much of what they pin
// down is state carried from one call to the next: a control word leaves a blank pending, and the
// following call writes it or discards it. Further tests cover the paragraph-start flag, Reset and
// the escaping of macro strings. The last ones run the same kinds of calls from a text script,
// whose golden run must give the same bytes as the direct calls.
std::string Written(const std::function<void(IqsRTFWriter&)>& calls) {
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    calls(*writer);
    return writer->GetText();
}

struct TWriterCase {
    const char* name;
    // Takes the interface, so a case can use nothing that TqsRTFWriter adds to it, such as
    // PendingBlank.
    std::function<void(IqsRTFWriter&)> calls;
    std::string expected;
};

class RTFWriterCases : public ::testing::TestWithParam<TWriterCase> {};

// One fresh writer per case, so no pending blank leaks from one case into the next.
TEST_P(RTFWriterCases, WriteTheExactBytes) { EXPECT_EQ(Written(GetParam().calls), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    RTFWriter, RTFWriterCases,
    ::testing::Values(
        TWriterCase{"BlankOnlyBeforeText",
                    [](IqsRTFWriter& w) {
                        w.WriteControlWord("b");
                        w.WriteText("x");
                        w.WriteControlWord("b");
                        // The brace ends \b by itself, so the pending blank is dropped and \b{
                        // comes out without a gap.
                        w.BeginGroup();
                        w.WriteControlWord("par");
                        w.WriteControlWord("pard");
                        w.EndGroup();
                    },
                    "\\b x\\b{\\par\\pard}"},
        TWriterCase{"EmptyTextAfterAControlWordIsTheBlank",
                    [](IqsRTFWriter& w) {
                        // Nothing is pending yet, so an empty text writes nothing at all.
                        w.WriteText("");
                        w.WriteControlWord("i");
                        // Writes the blank left pending by \i; the second empty text finds none
                        // left, and the result holds a single blank.
                        w.WriteText("");
                        w.WriteText("");
                    },
                    "\\i "},
        TWriterCase{"TextEscapesBracesBackslashAndHighBytes",
                    [](IqsRTFWriter& w) { w.WriteText("a{b}\\c\xE9\x80"); }, "a\\{b\\}\\\\c\\'E9\\'80"},
        TWriterCase{"TextLinesBreakAtLineFeedsAndKeepHighBytes",
                    [](IqsRTFWriter& w) { w.WriteTextLines("a\r\nb{\xE9"); }, "a\\line b\\{\xE9"},
        // UTF-8 text goes into the Windows-1252 RTF as characters: the byte
        // of the character, else a Unicode escape (a surrogate pair above
        // U+FFFF); a byte that starts no UTF-8 sequence is Windows-1252.
        TWriterCase{"TextOfUTF8IsWrittenInWindows1252",
                    [](IqsRTFWriter& w) {
                        // The traced values: C3 A9 is the character E9; E2 82 AC, the euro sign,
                        // is byte 80 in Windows-1252; E4 B8 AD is U+4E2D, 20013. N is signed, so
                        // U+FFFD, 65533, becomes -3. U+1F600 splits into D83D and DE00, written as
                        // -10179 and -8704. The last E9 is followed by "!", which cannot continue
                        // a UTF-8 sequence, so it is taken as a Windows-1252 byte.
                        w.WriteText("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD \xEF\xBF\xBD \xF0\x9F\x98\x80 \xE9!");
                    },
                    "caf\\'E9 \\'80 \\u20013? \\u-3? \\u-10179?\\u-8704? \\'E9!"},
        TWriterCase{"TextLinesOfUTF8AreWrittenInWindows1252",
                    [](IqsRTFWriter& w) { w.WriteTextLines("caf\xC3\xA9\n\xE2\x82\xAC\xE4\xB8\xAD\xE9"); },
                    "caf\xE9\\line \x80\\u20013?\xE9"},
        TWriterCase{"FootnotesOfUTF8AreWrittenInWindows1252",
                    [](IqsRTFWriter& w) { w.WriteFootnote('K', "caf\xC3\xA9;{\xE4\xB8\xAD}"); },
                    "K{\\footnote K caf\xE9;\\{\\u20013?\\}}"},
        TWriterCase{"JumpsOfUTF8AreWrittenInWindows1252",
                    [](IqsRTFWriter& w) { w.WriteJump("\xE2\x82\xAC", "IDH_X"); }, "{\\uldb \\'80\\v IDH_X}"},
        TWriterCase{"NormalizedTextFoldsEveryRunOfControlBytes",
                    [](IqsRTFWriter& w) { w.WriteNormalizedText("  a \t\r\n b "); }, " a b "},
        TWriterCase{"EntityTextExpandsThePredefinedEntitiesOnly",
                    [](IqsRTFWriter& w) { w.WriteEntityText("a&amp;b &lt;&foo;"); }, "a&b <&foo;"},
        TWriterCase{"RawSpacedTakesThePendingBlankButNotForNothing",
                    [](IqsRTFWriter& w) {
                        w.WriteControlWord("par");
                        // The empty text leaves the blank pending, so it is still there for the
                        // "&" of the next call.
                        w.WriteRawSpaced("");
                        w.WriteRawSpaced("&");
                        w.WriteRaw("{x}");
                    },
                    "\\par &{x}"},
        TWriterCase{"ControlWordNumbersAndSemicolon",
                    [](IqsRTFWriter& w) {
                        w.WriteControlWordNumber("fi", -420);
                        // The semicolon ends \fi-420 and uses up the pending blank, so "x" follows
                        // it directly.
                        w.WriteSemicolon();
                        w.WriteText("x");
                    },
                    "\\fi-420;x"},
        TWriterCase{"BorderLines",
                    [](IqsRTFWriter& w) {
                        // Style 7 is none of the known ones: the group and its two paragraphs are
                        // still written, but without a line-style word after \brdrt.
                        for (int style : {0, 1, 2, 7}) w.WriteBorderLine(style);
                    },
                    "{\\sa0\\sb0\\fs1\\par\\brdrt\\brdrs\\fs1\\par}{\\sa0\\sb0\\fs1\\par\\brdrt\\brdrdb\\fs1\\par}"
                    "{\\sa0\\sb0\\fs1\\par\\brdrt\\brdrdot\\fs1\\par}{\\sa0\\sb0\\fs1\\par\\brdrt\\fs1\\par}"},
        TWriterCase{"Buttons",
                    [](IqsRTFWriter& w) {
                        w.WriteControlWord("b");
                        // An empty caption also loses its "&", giving "button , Back()". The
                        // escaped brace ends \b, so no blank is written before the button or
                        // before the "x" after it.
                        w.WriteButton("", "Back()");
                        w.WriteText("x");
                        // Entities are expanded in caption and macro alike; the "&" in front of
                        // the A is the one the writer adds, the one before the B comes from
                        // "&amp;".
                        w.WriteButton("A&amp;B", "JI(`a&amp;`)");
                    },
                    "\\b\\{button , Back()\\}x\\{button &A&B, JI(`a&`)\\}"},
        // A brace or backslash of the caption or macro is text, not RTF.
        TWriterCase{"ButtonCaptionsAndMacrosAreEscaped",
                    [](IqsRTFWriter& w) {
                        // The caption's own brace comes out as \}, just like the one that closes
                        // the button; commas, backquotes and parentheses pass unchanged.
                        w.WriteButton("Step 2 }", "Exit()");
                        w.WriteButton("C:\\Temp", "ExecFile(`C:\\Temp`, `{x}`)");
                    },
                    "\\{button &Step 2 \\}, Exit()\\}\\{button &C:\\\\Temp, ExecFile(`C:\\\\Temp`, `\\{x\\}`)\\}"},
        TWriterCase{"JumpsAndPopups",
                    [](IqsRTFWriter& w) {
                        w.WriteJump("see", "IDH_X");
                        w.WritePopup("pop", "IDH_P");
                        w.WriteJumpToFile("lib", "w2", "T", "see");
                        // The name already has a ".", so nothing is appended and its case is kept;
                        // the empty window drops the ">" part.
                        w.WriteJumpToFile("Lib.HLP", "", "T", "x");
                        // Without a help file the "@" part goes as well, leaving the bare topic.
                        w.WriteJumpToFile("", "", "T", "y");
                    },
                    "{\\uldb see\\v IDH_X}{\\ul pop\\v IDH_P}{\\uldb see\\v T>w2@lib.hlp}{\\uldb x\\v T@Lib.HLP}"
                    "{\\uldb y\\v T}"},
        TWriterCase{"KeywordHotspots",
                    [](IqsRTFWriter& w) {
                        w.WriteMacroHotspot("", "x;y", "k", "main", "");
                        // A help file switches the macro from KL to JK, which is written without
                        // the window: "main" does not appear in the output.
                        w.WriteMacroHotspot("", "k1", "t", "main", "other");
                        w.WriteMacroHotspot("a1", "", "a", "", "");
                        // The K keyword wins and a1 is lost. Its entity is expanded to k&2 before
                        // it enters the macro, and Other.Hlp keeps its spelling.
                        w.WriteMacroHotspot("a1", "k&amp;2", "both", "", "Other.Hlp");
                        // A window and a help file are not enough: without keywords even the
                        // visible text is left out.
                        w.WriteMacroHotspot("", "", "none", "main", "other");
                    },
                    "{\\uldb k\\v !KL(\"x;y\",1,,main)}{\\uldb t\\v !JK(other.hlp,\"k1\")}{\\uldb a\\v !AL(\"a1\",1)}"
                    "{\\uldb both\\v !JK(Other.Hlp,\"k&2\")}"},
        // A quote or backslash in the keywords cannot end the macro's string.
        TWriterCase{"KeywordsAreEscapedInsideTheMacroString",
                    [](IqsRTFWriter& w) {
                        // The macro string needs \" for a quote, and RTF in turn needs that
                        // backslash doubled, so two backslashes stand before the quote. An RTF
                        // reader turns the pair back into one.
                        w.WriteMacroHotspot("", "say \"hi\"", "k", "", "");
                        w.WriteMacroHotspot("it's\\", "", "a", "", "");
                    },
                    "{\\uldb k\\v !KL(\"say \\\\\"hi\\\\\"\",1)}{\\uldb a\\v !AL(\"it\\\\'s\\\\\\\\\",1)}"},
        TWriterCase{"FootnotesRunOnAfterAControlWord",
                    [](IqsRTFWriter& w) {
                        w.WriteControlWord("b");
                        // The "#" is no letter or digit, so it ends \b without a blank; the
                        // pending blank is gone afterwards and "x" follows the brace directly.
                        w.WriteFootnote('#', "T");
                        w.WriteText("x");
                    },
                    "\\b#{\\footnote # T}x"},
        // A brace or backslash in a title cannot end the footnote group.
        TWriterCase{"FootnotesEscapeBracesAndBackslashesOnly",
                    [](IqsRTFWriter& w) { w.WriteFootnote('$', "a{b}\\c \xE9"); }, "${\\footnote $ a\\{b\\}\\\\c \xE9}"},
        TWriterCase{"SuperFootnotes", [](IqsRTFWriter& w) { w.WriteSuperFootnote('#', "T"); },
                    "#{\\footnote\\pard{\\Super #}T}"},
        TWriterCase{"EmbeddedMacrosAreRaw",
                    [](IqsRTFWriter& w) {
                        w.WriteControlWord("b");
                        // The outer braces are escaped but those inside the text are not, so
                        // a{b}.bmp arrives as given.
                        w.WriteEmbeddedMacro("bmc a{b}.bmp");
                        w.WriteText("x");
                    },
                    "\\b\\{bmc a{b}.bmp\\}x"},
        TWriterCase{"FormattingWords",
                    [](IqsRTFWriter& w) {
                        w.BoldOn();
                        w.BoldOff();
                        w.UnderlineOn();
                        w.UnderlineOff();
                        w.ItalicOn();
                        w.ItalicOff();
                        w.WriteKeepNext();
                        w.WriteParPard();
                        // Words followed by another word need no blank; a single one appears,
                        // after \pard, because text comes next.
                        w.WriteText("x");
                    },
                    "\\b\\b0\\ul\\ul0\\i\\i0\\keepn\\par\\pard x"}),
    [](const ::testing::TestParamInfo<TWriterCase>& info) { return std::string(info.param.name); });

// The sequence of the writer's acceptance: every kind of call in one run.
const char* const kGoldenRun =
    "\\b a\\{b\\}\\\\c\\'E9\\b0{\\i}{\\uldb see\\v IDH_X}#{\\footnote # T}{\\uldb k\\v !KL(\"x;y\",1,,main)}"
    "{\\uldb t\\v !JK(other.hlp,\"k1\")}";

TEST(RTFWriter, TheGoldenRunOfCalls) {
    // Compared with the same constant as the script test further down, so a change to the writer's
    // bytes shows up in both.
    EXPECT_EQ(Written([](IqsRTFWriter& w) {
                  w.BoldOn();
                  w.WriteText("a{b}\\c\xE9");
                  w.BoldOff();
                  w.BeginGroup();
                  w.WriteControlWord("i");
                  w.EndGroup();
                  w.WriteJump("see", "IDH_X");
                  w.WriteFootnote('#', "T");
                  w.WriteMacroHotspot("", "x;y", "k", "main", "");
                  // The window is empty here, yet the bytes equal those of the keyword case that
                  // passes "main", since JK carries no window.
                  w.WriteMacroHotspot("", "k1", "t", "", "other");
              }),
              kGoldenRun);
}

TEST(RTFWriter, ParagraphStartIsSetByParagraphsAndClearedByText) {
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    EXPECT_FALSE(writer->GetAtParagraphStart());
    writer->WritePar();
    EXPECT_TRUE(writer->GetAtParagraphStart());
    // A control word other than a paragraph one leaves the flag as it is: formatting may change
    // before the paragraph has text.
    writer->WriteControlWord("b");
    EXPECT_TRUE(writer->GetAtParagraphStart());
    // An empty text counts as text here: it writes the pending blank of \b and clears the flag.
    writer->WriteText("");
    EXPECT_FALSE(writer->GetAtParagraphStart());
    writer->WritePard();
    EXPECT_TRUE(writer->GetAtParagraphStart());
    writer->WriteTextLines("x");
    EXPECT_FALSE(writer->GetAtParagraphStart());
}

TEST(RTFWriter, ResetForgetsThePendingBlank) {
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    writer->WriteControlWord("b");
    writer->Reset();
    // Had the blank survived the Reset, the text would be " x".
    writer->WriteText("x");
    EXPECT_EQ(writer->GetText(), "x");
}

TEST(RTFWriter, MacroStringsEscapeQuotesAndBackslashesOnceOrTwice) {
    EXPECT_EQ(EscapeMacroString("a\"b'c`d\\e\xE9", 1), "a\\\"b\\'c\\`d\\\\e\xE9");
    // The second argument is the number of backslashes put in front of a quote or backslash. With
    // 2 the final backslash becomes three: two added and the character itself. Values such as 3
    // are refused by an assertion.
    EXPECT_EQ(EscapeMacroString("a\"b\\", 2), "a\\\\\"b\\\\\\");
    EXPECT_EQ(EscapeMacroString("", 2), "");
    EXPECT_THROW(EscapeMacroString("x", 3), EAssertionFailed);
}

// ------------------------------------------------------------ call scripts

std::string ScriptOutput(const std::string& script) {
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    // An error in the script leaves this function as an exception, so no partial text is returned.
    RunRTFCallScript(script, *writer);
    return writer->GetText();
}

TEST(RTFCallScript, RunsTheGoldenRun) {
    EXPECT_EQ(ScriptOutput("BoldOn\n"
                           "WriteText\ta{b}\\\\c\\xE9\n"
                           "BoldOff\r\n"
                           "\n"
                           "BeginGroup\nWriteControlWord\ti\nEndGroup\n"
                           "WriteJump\tsee\tIDH_X\n"
                           "WriteFootnote\t#\tT\n"
                           "WriteMacroHotspot\t\tx;y\tk\tmain\t\n"
                           "WriteMacroHotspot\t\tk1\tt\t\tother"),
              kGoldenRun);
}

TEST(RTFCallScript, ReadsTheEscapesOfArguments) {
    // Arguments are split at real tabs before escapes are decoded, so \t puts a tab inside the
    // argument. The writer then drops the decoded carriage return, turns the line feed into \line
    // and escapes the brace that \x7B stands for.
    EXPECT_EQ(ScriptOutput("WriteTextLines\ta\\tb\\r\\nc\\x7B\n"), "a\tb\\line c\\{");
}

TEST(RTFCallScript, RefusesWhatItCannotRunNamingTheLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"BoldOn\nBoldOnce", "Line 2: unknown writer call \"BoldOnce\""},
        {"WriteJump\tsee", "Line 1: WriteJump takes 2 arguments, 1 given"},
        {"BoldOn\t", "Line 1: BoldOn takes 0 arguments, 1 given"},
        {"WriteText\ta\\q", "Line 1: unknown escape \\q"},
        {"WriteText\ta\\x4", "Line 1: \\x needs two hexadecimal digits"},
        {"WriteText\ta\\", "Line 1: a backslash ends the argument"},
        {"WriteFootnote\t##\tT", "Line 1: WriteFootnote needs a footnote character of one byte"},
        {"\nWriteControlWordNumber\tfi\tten", "Line 2: 'ten' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        try {
            ScriptOutput(c.script);
            ADD_FAILURE() << c.script;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.script;
        }
    }
}

}  // namespace
}  // namespace vessaro
