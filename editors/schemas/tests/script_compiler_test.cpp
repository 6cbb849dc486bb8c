// The colouring-script compiler: what it takes (defines, comments, state
// lists split by blanks, commas and line breaks) and where it reports faults.

#include <gtest/gtest.h>

#include "editors/schemas/script_compiler.h"

namespace vessaro {
namespace {

// Compiles script texts and checks both outcomes. One script with words, tokens, effects, a map
// and states is inspected field by field, and a table of faulty scripts must each throw
// EScriptError with the given line, column and a piece of the message. Lines and columns count
// from 1.
TEST(ScriptCompilerTest, TakesDefinesWordsTokensMapAndStates) {
    ColourScript script = CompileColourScript(
        "/* a header\r\n * over lines\r\n----*/\r\n"
        "#define tk_TAG 22   // the tag opening\n"
        "#define tk_NAME 60\n#define ss_IN 5\n#define ss_ATTR 6\n"
        "LANGUAGE 'XML'\n"
        "WORDS\n"
        "'Topic'   _non_alpha_   tk_NAME   [ss_IN]\n"
        "TOKENS\n"
        "tk_TAG '<'\n"
        "EFFECTS\n"
        "Tag 0x0000FF BOLD\n"
        "MAP\n"
        "tk_NAME    Tag\n"
        "STATES\n"
        "tk_TAG     (+[ss_IN] -[ss_ATTR])\n"
        "tk_NAME    (-[ss_IN\r\n        ss_ATTR,\n ])\n");
    EXPECT_EQ(script.language, "XML");
    // One WORDS entry and one TOKENS entry make two rules, the word first.
    ASSERT_EQ(script.rules.size(), 2u);
    EXPECT_EQ(script.rules[0].kind, ScriptRuleKind::Word);
    EXPECT_EQ(script.rules[0].code, 60);
    EXPECT_TRUE(script.rules[0].nonAlphaAfter);
    EXPECT_EQ(script.rules[0].when.states, std::vector<int>{5});
    EXPECT_EQ(script.ClassOf(60), "Tag");
    // Code 22 has no MAP entry, so its class is the name it was defined with, while 60 is mapped
    // to Tag.
    EXPECT_EQ(script.ClassOf(22), "tk_TAG");
    ASSERT_NE(script.StyleOf("Tag"), nullptr);
    EXPECT_EQ(script.StyleOf("Tag")->colour, 0x0000FFu);
    EXPECT_TRUE(script.StyleOf("Tag")->bold);
    ASSERT_EQ(script.transitions.at(60).size(), 1u);
    // The list is split by a CRLF and ends in a comma, yet gives a single change with both states,
    // 5 and 6.
    EXPECT_EQ(script.transitions.at(60)[0].states, (std::vector<int>{5, 6}));
}

struct CompileFault {
    const char* script;
    int line;
    int column;
    const char* text;
};

class ScriptCompilerFaultTest : public testing::TestWithParam<CompileFault> {};

TEST_P(ScriptCompilerFaultTest, NamesLineColumnAndFault) {
    const CompileFault& fault = GetParam();
    try {
        CompileColourScript(fault.script);
        FAIL() << "compiled: " << fault.script;
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Line(), fault.line);
        EXPECT_EQ(e.Column(), fault.column);
        EXPECT_NE(e.Text().find(fault.text), std::string::npos) << e.Text();
    }
}

// Unclosed items are reported where they open. In 'it''s t the doubled quote belongs to the text,
// so the fault is at column 1, not at the second half. In "#define t 12z" ten characters precede
// the number, hence column 11. The colour 0x1000000 is one above the largest 24-bit value. Of the
// two undefined states s1 and s2, the first is reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptCompilerFaultTest,
    testing::Values(CompileFault{"#define a 1\n/* open\n", 2, 1, "comment is not closed"},
                    CompileFault{"#include x\n", 1, 1, "unknown directive"},
                    CompileFault{"WORDS\n'if' tk_IF\n", 2, 6, "\"tk_IF\" is not defined"},
                    CompileFault{"#define t 1\nTOKENS\nt RANGE '{'\n", 3, 12, "closing"},
                    CompileFault{"#define t 1\nSTATES\nt (+[s1 s2])\n", 3, 6, "\"s1\" is not defined"},
                    CompileFault{"#define t 1\nSTATES\nt (+[t\n", 3, 5, "is not closed"},
                    CompileFault{"#define t 1\nTOKENS\nt 'x' ]\n", 3, 7, "unmatched"},
                    CompileFault{"'x' t\n", 1, 1, "expected #define or a section"},
                    CompileFault{"#define t 1\nWORDS\n'it''s t\n", 3, 1, "text is not closed"},
                    CompileFault{"#define t 1\nEFFECTS\nc 0x1000000\n", 3, 3, "colour"},
                    CompileFault{"#define t 12z\n", 1, 11, "bad number"},
                    CompileFault{"#define t 1\nTOKENS\nt SPAN 'x'\n", 3, 3, "unknown token kind"}));

}  // namespace
}  // namespace vessaro
