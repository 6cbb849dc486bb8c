// The colouring engine over lines: longest match, words before tokens,
// ranges over line ends, state conditions and changes, the rules indexed by
// first byte, and recolouring after an edit from the edited line on.

#include <gtest/gtest.h>

#include <string>

#include "editors/schemas/language_scripts.h"
#include "editors/schemas/script_compiler.h"
#include "editors/schemas/script_engine.h"

namespace vessaro {
namespace {

// Runs the colouring engine on compiled scripts and compares the code it gives to each byte. This
// small script serves the snippet table, the rule-index comparison and the update test. Picture
// turns codes into characters, so an expected result lines up with its text byte for byte. The
// update test checks that a ScriptColouring, which keeps its result between calls, ends with the
// same codes as colouring the whole text afresh.
const char* const kSmallScript =
    "#define tk_KEY 1\n#define tk_COMMENT 2\n#define tk_STRING 3\n#define tk_IDENT 4\n"
    "#define tk_NUMBER 5\n#define tk_OPEN 22\n#define tk_CLOSE 23\n#define tk_NAME 60\n#define tk_ATTR 61\n"
    "#define tk_LINE 6\n#define ss_INTAG 1\n#define ss_ATTRS 2\n"
    "IGNORECASE\n"
    "WORDS\n'begin' _non_alpha_ tk_KEY\n'end' _non_alpha_ tk_KEY\n"
    "'Topic' _non_alpha_ tk_NAME [ss_INTAG]\n'ID' _non_alpha_ tk_ATTR [ss_ATTRS]\n"
    "TOKENS\n"
    "tk_COMMENT RANGE '{' '}'\ntk_COMMENT RANGE '(*' '*)'\ntk_LINE LINE '//'\n"
    "tk_STRING RANGE '\"' '\"' ESCAPE '\\'\n"
    "tk_IDENT IDENT [_empty_]\ntk_NUMBER NUMBER\n"
    "tk_OPEN '<'\ntk_CLOSE '>' [ss_ATTRS]\n"
    "STATES\n"
    "tk_OPEN (+[ss_INTAG])\ntk_NAME (-[ss_INTAG] +[ss_ATTRS])\ntk_CLOSE (-[ss_ATTRS ss_INTAG])\n";

// One letter per byte: the code's letter, '.' for 0.
std::string Picture(const std::vector<int>& codes) {
    std::string out;
    // Codes from 60 on become letters, 60 as A and 61 as B. The last branch gives a digit only for
    // 1 to 9, which covers the remaining codes of the scripts pictured here.
    for (int c : codes) out += c == 0 ? '.' : c == 22 ? '<' : c == 23 ? '>' : c >= 60 ? char('A' + c - 60) : char('0' + c);
    return out;
}

struct ColourCase {
    const char* text;
    const char* picture;
};

class ScriptEngineTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ScriptEngineTest, ColoursText) {
    ColourScript script = CompileColourScript(kSmallScript);
    EXPECT_EQ(Picture(ColourText(script, GetParam().text)), GetParam().picture) << GetParam().text;
}

// In <Topic ID="x"> the "<" sets ss_INTAG, which lets Topic match; Topic swaps it for ss_ATTRS,
// which lets ID and ">" match. In <Other ID> the name is unknown, so ss_INTAG stays set:
// identifiers need the empty state and ID and ">" need ss_ATTRS, so everything after "<" is 0.
// "beginning" is an identifier because the word needs a non-letter after it.
INSTANTIATE_TEST_SUITE_P(
    Snippets, ScriptEngineTest,
    testing::Values(ColourCase{"begin x end", "11111.4.111"},
                    ColourCase{"BEGIN beginning", "11111.444444444"},
                    ColourCase{"a {b} c", "4.222.4"},
                    ColourCase{"a {b\r\nc} d", "4.222222.4"},
                    ColourCase{"(* x *) 12", "2222222.55"},
                    ColourCase{"x // rest", "4.6666666"},
                    ColourCase{"\"a\\\"b\" c", "333333.4"},
                    ColourCase{"<Topic ID=\"x\">", "<AAAAA.BB.333>"},
                    ColourCase{"ID <Other ID>", "44.<........."}));

// Every compiled-in script and the small one colour a text of all kinds of
// bytes alike with their rules indexed by first byte and with every rule
// tried at every byte.
TEST(ScriptEngineRuleIndex, ColoursAsTryingEveryRule) {
    // Mixes all three line endings and bytes from 0x80 up, which as signed char values would be
    // negative and must still pick the right entry of the index.
    const std::string text =
        "unit Shapes; {$IFDEF X} (* c *) // line\r\nBEGIN Begin x := 12.5e3; s := 'it''s \xc3\xa9';\n"
        "<Topic ID=\"a\" Title='T'>Text &amp; <B>bold</B><!-- note --></Topic>\r"
        "#include <x>\nint main() { return 0x1F; } /* c */ \"q\\\"\" \xe9t\xe9 _x9 9x \x80\xff\t end.";
    std::vector<ColourScript> scripts{CompileColourScript(kSmallScript)};
    for (const LanguageScriptText& language : LanguageScriptTexts()) scripts.push_back(CompileColourScript(language.text));
    for (const ColourScript& indexed : scripts) {
        SCOPED_TRACE(indexed.language);
        ASSERT_EQ(indexed.rulesByFirstByte.size(), 256u);
        ColourScript everyRule = indexed;
        // The copy differs in the index alone, so any difference in colouring comes from it.
        everyRule.rulesByFirstByte.clear();
        EXPECT_EQ(ColourText(indexed, text), ColourText(everyRule, text));
    }
}

TEST(ScriptEngineStates, AHundredStateClassesWork) {
    std::string text = "#define tk_OPEN 1\n#define tk_WORD 2\n";
    // The states get the numbers 5 to 104, so a set of states has to reach beyond 64 members.
    for (int i = 0; i < 100; ++i) text += "#define ss_S" + std::to_string(i) + " " + std::to_string(5 + i) + "\n";
    text += "#define tk_T99 3\nWORDS\n'w' tk_WORD [ss_S99]\n'x' tk_T99\nTOKENS\ntk_OPEN '<'\nSTATES\n"
            "tk_OPEN (+[ss_S99])\ntk_T99 (-[ss_S99] +[ss_S98])\n";
    ColourScript script = CompileColourScript(text);
    // The first w has no state and stays 0. The "<" sets ss_S99, which holds over the line end, so
    // the next two w give 2. Then x gives 3 and removes the state, and the last w is 0 again.
    EXPECT_EQ(Picture(ColourText(script, "w<w\nw x w")), ".12.2.3..");
}

TEST(ScriptEngineUpdate, RecoloursFromTheEditedLineUntilStatesMeet) {
    ColourScript script = CompileColourScript(kSmallScript);
    std::string text;
    // Each line is 12 bytes with its line break, which the offsets below rely on.
    for (int i = 0; i < 50; ++i) text += "begin x end\n";
    ScriptColouring colouring(script);
    colouring.Update(text);
    // The 50 lines plus the empty one after the last line break.
    EXPECT_EQ(colouring.LinesColouredLastTime(), 51);

    std::string renamed = text;
    renamed.replace(12 * 10 + 6, 1, "yy");  // line 10 only
    EXPECT_EQ(colouring.Update(renamed), 10);
    EXPECT_EQ(colouring.Codes(), ColourText(script, renamed));
    // A bound rather than an exact count: colouring may stop soon after the edit, once the state
    // at a line's end is what it was before.
    EXPECT_LT(colouring.LinesColouredLastTime(), 4);

    std::string opened = renamed;
    opened.insert(12 * 20 + 1, "{");  // line 20 opens a comment that runs on
    EXPECT_EQ(colouring.Update(opened), 20);
    EXPECT_EQ(colouring.Codes(), ColourText(script, opened));
    EXPECT_GT(colouring.LinesColouredLastTime(), 30);
}

}  // namespace
}  // namespace vessaro
