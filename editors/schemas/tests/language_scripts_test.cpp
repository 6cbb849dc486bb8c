// The language scripts: each compiles, and per language a snippet gives a
// keyword, a comment and a string their classes.

#include <gtest/gtest.h>

#include "editors/schemas/language_scripts.h"

namespace vessaro {
namespace {

// Checks the built-in language scripts by colouring short snippets and comparing the class of one
// piece of each. The parameterized test takes its rows from the table below it, fetches the parser
// by language name, colours the whole text and maps the codes of the piece to class names through
// the parser's script. A separate test pins the list of scripts.
struct LanguageSnippet {
    const char* language;
    const char* text;
    const char* part;  // a piece of the text
    const char* className;
};

class LanguageScriptTest : public testing::TestWithParam<LanguageSnippet> {};

TEST_P(LanguageScriptTest, GivesThePieceItsClass) {
    const LanguageSnippet& s = GetParam();
    IntfPtr<TqsScriptParser> parser = LanguageScriptParser(s.language);
    // Stops here on a nil parser, which the next lines would dereference.
    ASSERT_TRUE(parser) << s.language;
    const std::string text = s.text;
    std::vector<int> codes = parser->TokenCodes(text);
    // Takes the first occurrence only: for "body" in the HTML row that is the opening tag at index
    // 1, and the closing tag is not checked.
    const size_t at = text.find(s.part);
    ASSERT_NE(at, std::string::npos);
    // Each byte of the piece must have the class, delimiters included. In "x := 'it''s'; // done"
    // the string starts at 5 and has 7 bytes, so codes 5 to 11 are compared.
    for (size_t i = at; i < at + std::string(s.part).size(); ++i)
        EXPECT_EQ(parser->Script().ClassOf(codes[i]), s.className) << s.language << " '" << s.part << "' at " << i;
}

// The second row asks for "pascal" in lower case and has a line end inside the comment, so the
// name lookup must ignore case and the comment must carry on over the line. In the Java string row
// the b after the escaped quote fails if that quote ends the string.
INSTANTIATE_TEST_SUITE_P(
    Snippets, LanguageScriptTest,
    testing::Values(LanguageSnippet{"Pascal", "unit A; { note } x := 'it''s';", "unit", "Keyword"},
                    LanguageSnippet{"pascal", "unit A; { note\n more } x := 'it''s';", "{ note\n more }", "Comment"},
                    LanguageSnippet{"Pascal", "x := 'it''s'; // done", "'it''s'", "String"},
                    LanguageSnippet{"Pascal", "x := 'it''s'; // done", "// done", "Comment"},
                    LanguageSnippet{"VB", "Dim s As String ' note", "Dim", "Keyword"},
                    LanguageSnippet{"VB", "Dim s As String ' note", "' note", "Comment"},
                    LanguageSnippet{"VB", "s = \"text\"", "\"text\"", "String"},
                    LanguageSnippet{"Java", "public class A { /* c */ }", "class", "Keyword"},
                    LanguageSnippet{"Java", "public class A { /* c */ }", "/* c */", "Comment"},
                    LanguageSnippet{"Java", "String s = \"a\\\"b\";", "\"a\\\"b\"", "String"},
                    LanguageSnippet{"CPP", "#include <x>\nint main() { return 0; } // c", "return", "Keyword"},
                    LanguageSnippet{"CPP", "#include <x>\nint main() { return 0; } // c", "// c", "Comment"},
                    LanguageSnippet{"CPP", "#include <x>\n", "#include <x>", "Directive"},
                    LanguageSnippet{"CPP", "char c = '\\'';", "'\\''", "String"},
                    LanguageSnippet{"HTML", "<body class=\"x\"><!-- c --></body>", "body", "Keyword"},
                    LanguageSnippet{"HTML", "<body class=\"x\"><!-- c --></body>", "<!-- c -->", "Comment"},
                    LanguageSnippet{"HTML", "<body class=\"x\"><!-- c --></body>", "\"x\"", "String"},
                    LanguageSnippet{"HTML", "<body class=\"x\">a &amp; b</body>", "&amp;", "Entity"}));

TEST(LanguageScripts, FiveAreCompiledInAndAnUnknownNameHasNone) {
    std::vector<std::string> names;
    for (const auto& script : LanguageScriptTexts()) names.push_back(script.name);
    // The comparison includes the order, so a new script must be entered here at its place in the
    // list.
    EXPECT_EQ(names, (std::vector<std::string>{"CPP", "HTML", "Java", "Pascal", "VB"}));
    EXPECT_FALSE(LanguageScriptParser("Cobol"));
}

}  // namespace
}  // namespace vessaro
