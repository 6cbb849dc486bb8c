// The parser and binding of template files: what loads and runs, and every
// message that makes a load fail, at its line and column.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/templato/templato_parser.h"
#include "output/templato/tests/templato_fixture.h"

namespace vessaro {
namespace {

using testing_support::TemplatoTest;

// One template T on the first line: its body begins in column 18.
std::string OneLine(const std::string& body, const std::string& more = "") {
    // The extra text follows on the same line, so its columns can be counted too: with the body
    // "x", the second template starts in column 30 and its name in column 45.
    return "<Template Name=T>" + body + "</Template>" + more;
}

// One row for the parser test. Whether messages is empty selects the branch of the test that runs,
// so a failing load must list its full printed text.
struct ParserCase {
    const char* name;
    std::string file;
    std::string messages;  // as printed, the file's name as "F"; empty: the load succeeds
    std::string output;    // of T after the load, or while the window shows
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TemplatoParser : public TemplatoTest, public ::testing::WithParamInterface<ParserCase> {};

// A clean load must not open the window, and T is run afterwards. A failing load opens the window
// through the runner, which first runs the script and then prints the messages; only after that
// does EAbort reach the test.
TEST_P(TemplatoParser, LoadsAndRunsOrFailsWithItsMessages) {
    const ParserCase& c = GetParam();
    const std::string file = scratch.Write("T.tpl", c.file);
    std::string outputInWindow;
    // The output has to be taken while the window is open, because after the failed load
    // FindTemplate gives null. Run returns "<no template T>" when T was not compiled, which
    // differs from the empty string of a T that prints nothing.
    runner->script = [&](SimpleMessageViewerWindow&) { outputInWindow = Run("T"); };
    if (c.messages.empty()) {
        EXPECT_TRUE(engine.LoadTemplateFile(file));
        EXPECT_EQ(runner->runs, 0) << runner->printed.str();
        EXPECT_EQ(Run("T"), c.output);
        return;
    }
    EXPECT_THROW(engine.LoadTemplateFile(file), EAbort);
    std::string printed = runner->printed.str();
    // The scratch path varies between runs, so each occurrence is replaced by F before comparing.
    for (std::size_t at; (at = printed.find(file)) != std::string::npos;) printed.replace(at, file.size(), "F");
    EXPECT_EQ(printed, c.messages);
    EXPECT_EQ(outputInWindow, c.output);
    // A failed load leaves nothing behind, not even a T that could be run while the window was
    // showing.
    EXPECT_FALSE(engine.IsLoaded());
    EXPECT_EQ(engine.FindTemplate("T"), nullptr);
}

// Both templates stand after T in the file, so the cases using them need references to be resolved
// once later templates are known. Item is run once for each enumerated item, and the star appears
// only for the even index: 1=one;2=two*;3=three;
const std::string kItemTemplates =
    "<Template Name=Later>L</Template>\r\n"
    "<Template Name=Item>[%Item.Index%]=[%Item.Name%][%If Item.IsEven%]*[%Endif%];</Template>";
// Shared by the missing-Endif cases and the second-Else case: after one Else only an Endif can
// close the conditional, so another Else gets this same message.
const std::string kEndif = "[%Endif%] expected. Unexpected end of template.";

// In the nested case the outer condition holds and prints a, the inner one fails and takes its
// Else with c and d, and e follows the inner Endif, giving acde. A lone member without a default
// object loads without a message and prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Loads, TemplatoParser,
    ::testing::Values(
        ParserCase{"BlankLinesAroundACommand",
                   "<Template Name=\"T\">\r\na\r\n\r\n[%Demo.Name%]\r\n\r\nb\r\n</Template>", "", "a\r\nDemob"},
        ParserCase{"TemplatesDefinedLaterInTheFile", OneLine("[%%Later%]:[%Demo.EnumItems>>Item%]", kItemTemplates),
                   "", "L:1=one;2=two*;3=three;"},
        ParserCase{"ConditionalsWithAndWithoutElse",
                   OneLine("[%If Demo.No%]n[%Else%]y[%Endif%][%If Demo.Yes%]Y[%Endif%][%If Demo.No%]N[%Endif%]"), "",
                   "yY"},
        ParserCase{"NestedConditionals",
                   OneLine("[%If Demo.Yes%]a[%If Demo.No%]b[%Else%]c[%If Demo.Yes%]d[%Endif%][%Endif%]e[%Endif%]"),
                   "", "acde"},
        ParserCase{"NamesIgnoreCase", OneLine("[%demo.NAME%][%%t2%][%If DEMO.yes%]!![%Endif%]",
                                               "<Template Name=T2>2</Template>"),
                   "", "Demo2!!"},
        ParserCase{"WithoutADefaultObjectAMemberAloneIsDropped", OneLine("a[%Name%]b"), "", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fails, TemplatoParser,
    ::testing::Values(
        ParserCase{"TwoNamesDifferingInCase", OneLine("x", "<Template Name=t>y</Template>"),
                   "F: error 1:45 Template with this name is already defined in this file.\n", "<no template T>"},
        ParserCase{"AStrayElseIgnoresTheRest", OneLine("a[%Else%]b"),
                   "F: error 1:21 [%Else%] without matching [%If%]\n", "a"},
        ParserCase{"AStrayEndif", OneLine("[%endif%]"), "F: error 1:20 [%Endif%] without matching [%If%]\n", ""},
        ParserCase{"AnUnresolvedConditionalDisappears", OneLine("a[%If Demo.Maybe%]x[%Else%]y[%Endif%]b"),
                   "F: error 1:29 The object \"Demo\" doesn't have the property/query \"Maybe\".\n", "ab"},
        ParserCase{"ASecondElse", OneLine("[%If Demo.Yes%]a[%Else%]b[%Else%]c[%Endif%]"), "F: error 1:45 " + kEndif + "\n",
                   "<no template T>"},
        ParserCase{"IfWithTwoWordsUsesTheFirst", OneLine("[%If Demo.Yes Demo.No%]x[%Endif%]"),
                   "F: error 1:32 Complex expressions are not supported in this version.\n", "x"},
        ParserCase{"ATextQueryWithTwoDots", OneLine("[%Demo.Name.X%]"), "F: error 1:29 %] expected.\n",
                   "<no template T>"},
        ParserCase{"AConditionWithTwoDots", OneLine("[%If Demo.Yes.X%]y[%Endif%]"),
                   "F: error 1:31 Complex expressions are not supported in this version.\n", "y"},
        ParserCase{"AnUndefinedTemplateInvoked", OneLine("[%%Nope%]"),
                   "F: error 1:21 Reference to undefined template: \"Nope\".\n", "<no template T>"},
        ParserCase{"AnUndefinedTemplateEnumerated", OneLine("[%Demo.EnumItems>>Nope%]"),
                   "F: error 1:36 Reference to undefined template: \"Nope\".\n", "<no template T>"},
        ParserCase{"AnInvocationWithMore", OneLine("[%%T x%]"), "F: error 1:23 %] expected.\n", "<no template T>"},
        ParserCase{"AMemberMissingAfterTheDot", OneLine("[%Demo.%]"),
                   "F: error 1:25 Method or property name expected.\n", "<no template T>"},
        ParserCase{"ATemplateNameMissingAfterTheEnumMarker", OneLine("[%Demo.EnumItems>>%]"),
                   "F: error 1:36 Reference to template (name) expected.\n", "<no template T>"},
        ParserCase{"AnIdentifierMissingAfterIf", OneLine("[%If .Yes%]x[%Endif%]"), "F: error 1:23 Identifier expected\n",
                   "<no template T>"},
        ParserCase{"AnEndifMissing", OneLine("[%If Demo.Yes%]x"), "F: error 1:33 " + kEndif + "\n", "<no template T>"},
        ParserCase{"AnEndifMissingBeforeTheNextTemplate", "<Template Name=T>[%If Demo.Yes%]x\r\n<Template Name=U>u</Template>",
                   "F: error 1:33 " + kEndif + "\n", "<no template T>"},
        ParserCase{"AnUndefinedObject", OneLine("[%Nobody.Name%]"), "F: error 1:20 Undefined object \"Nobody\".\n", ""},
        ParserCase{"ATextQueryNotUnderstood", OneLine("[%Demo.Age%]"),
                   "F: error 1:25 The object \"Demo\" doesn't understand \"Age\".\n", ""},
        ParserCase{"NoSuchEnumerator", OneLine("[%Demo.Name>>T%]"),
                   "F: error 1:25 The object \"Demo\" doesn't have an enumerator named \"Name\".\n", ""},
        ParserCase{"MessagesOnLaterLines", "<Template Name=T>a\r\nb[%Demo.Age%]\rc\n[%Nobody.X%]</Template>",
                   "F: error 2:9 The object \"Demo\" doesn't understand \"Age\".\n"
                   "F: error 4:3 Undefined object \"Nobody\".\n",
                   "a\r\nbc"},
        ParserCase{"ALexerMessage", "<Template Name T>x</Template>", "F: error 1:16 '=' expected.\n", "<no template T>"},
        // The text ends inside a command: the message stands at its end.
        ParserCase{"ACommandOpenAtTheEndOfTheFile", "<Template Name=T>[%Demo.Name",
                   "F: error 1:29 %] expected.\n"
                   "F: error 2:1 Unexpected lexeme. Identifier, '.', '>>' or '%]' expected.\n",
                   "<no template T>"},
        ParserCase{"ANamePastItsLine", "\r\n<Template Name='T\r\n'>x</Template>",
                   "F: error 2:17 String literal exceeding end of line.\n", "<no template T>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Conditionals nested n deep in template T.
std::string NestedConditionals(int depth) {
    std::string body;
    for (int i = 0; i < depth; ++i) body += "[%If Demo.Yes%]";
    // This x is printed only if every enclosing condition holds, so an output of "x" shows that
    // all levels were parsed and run.
    body += "x";
    for (int i = 0; i < depth; ++i) body += "[%Endif%]";
    return OneLine(body);
}

// The limit itself is still allowed. This test takes it from the parser's constant, but the
// failing cases below spell out 257, the column and the message text, so a changed limit means
// changing those as well.
TEST_F(TemplatoTest, ConditionalsNestTwoHundredFiftySixDeep) {
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("T.tpl", NestedConditionals(TqsTemplatoParser::kMaximumConditionalNesting))));
    EXPECT_EQ(Run("T"), "x");
}

struct DeepCase {
    const char* name;
    int depth;
};

class TooDeepConditionals : public TemplatoTest, public ::testing::WithParamInterface<DeepCase> {};

// Both depths must give the same single message, so parsing has to stop at the first If over the
// limit: with 10000 levels, the 9743 Ifs after it add nothing. The command starts at 18 + 3840 =
// 3858, and the message points two columns further, at the word If behind [%.
TEST_P(TooDeepConditionals, FailTheLoadWithAMessage) {
    const std::string file = scratch.Write("T.tpl", NestedConditionals(GetParam().depth));
    EXPECT_THROW(engine.LoadTemplateFile(file), EAbort);
    // The 257th If starts at column 18 + 256 * 15.
    EXPECT_EQ(runner->printed.str(),
              file + ": error 1:3860 Conditionals nested too deep (over 256 levels) in template: T\n");
}

INSTANTIATE_TEST_SUITE_P(Depths, TooDeepConditionals,
                         ::testing::Values(DeepCase{"OneTooMany", 257}, DeepCase{"TenThousand", 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vessaro
