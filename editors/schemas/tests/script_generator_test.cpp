// The colouring script generated from a schema: a golden script, and a
// table of the edge cases of classes, identifiers and widths.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editors/schemas/script_generator.h"
#include "foundation/documents/schema.h"

namespace vessaro {
namespace {

// Each section names itself, so the golden script shows where it went.
ScriptSections NamedSections() {
    ScriptSections sections;
    // Every text is a line of the form "// name", so where a section lands in the script can be
    // checked by its name alone.
    for (int i = 0; i < kSectionCount; ++i) sections.texts[i] = std::string("// ") + ScriptSectionNames()[i] + "\r\n";
    // The header section only opens a block comment. The generator adds the schema name and date
    // after it and closes the comment with the dashed line, as the golden script shows.
    sections.texts[kSectionHeader] = "/* Header\r\n";
    return sections;
}

// Schema names are interned for the whole process: each schema gets its own.
std::unique_ptr<TSGML_DTD> Schema(const std::function<void(TSGML_DTD&)>& define, const std::string& name = "") {
    // The counter moves on only for schemas without a name of their own, giving Edge1, Edge2 and
    // so on across all the tests of the process.
    static int made = 0;
    auto schema = std::make_unique<TSGML_DTD>(name.empty() ? "Edge" + std::to_string(++made) : name);
    define(*schema);
    // Prepare comes after define, once all element types and attributes have been added.
    schema->Prepare();
    return schema;
}

// Adds an element type whose attributes are all implied and have an empty default, so that schemas
// in these tests differ only in their type and attribute names.
void Type(TSGML_DTD& schema, const std::string& name, std::initializer_list<const char*> attributes) {
    TSGML_DTD_Element* type = schema.AddElementType(name, 1, kContentMixed);
    for (const char* attribute : attributes) type->AddAttributeDef(attribute, true, kAttributeImplied, "");
}

// Each class takes two token codes and one state. Codes start at 60, so a-b has 60 and 61 and P
// has 62 and 63; states start at 5, giving 5 and 6. In the defines the name after the prefix is
// padded, not the whole identifier, which is why the numbers of the TAGNAME and ATTRIBUTE_IN_TAG
// lines stand in different columns.
const char* const kGolden =
    "/* Header\r\n"
    "* Schema : Golden\r\n"
    " * Date   : 12/15/26\r\n"
    "----------------------------*/\r\n"
    "// MacroDefs\r\n"
    "#define ht_TAGNAME_a_b                       60\r\n"
    "#define ht_ATTRIBUTE_IN_TAG_a_b                       61\r\n"
    "#define ht_TAGNAME_P                         62\r\n"
    "#define ht_ATTRIBUTE_IN_TAG_P                         63\r\n"
    "// Statedefines\r\n"
    "#define ss_IN_TAG_a_b                       5\r\n"
    "#define ss_IN_TAG_P                         6\r\n"
    "// Language\r\n"
    "// Words\r\n"
    "/* \r\n"
    " ---- a-b ----\r\n"
    "*/\r\n"
    "'a-b'                     _non_alpha_       ht_TAGNAME_a_b            [ss_INTAG]\r\n"
    "'X'                       _non_alpha_       ht_ATTRIBUTENAME      [ss_IN_TAG_a_b]\r\n"
    "/* \r\n"
    " ---- P ----\r\n"
    "*/\r\n"
    "'P'                       _non_alpha_       ht_TAGNAME_P              [ss_INTAG]\r\n"
    "// WordsEnd\r\n"
    "// Handler\r\n"
    "// Tokens\r\n"
    "// Effects\r\n"
    "// Map\r\n"
    "ht_TAGNAME_a_b            ht_TAGNAME\r\n"
    "ht_TAGNAME_P              ht_TAGNAME\r\n"
    "// States\r\n"
    "\r\n"
    "ht_TAGEND                     (-[ss_INTAG ss_ATTRIBUTES ss_IN_TAG_a_b\r\n"
    "              ss_IN_TAG_P])\r\n"
    "ht_TAGNAME_a_b            (+[ss_IN_TAG_a_b, ss_ATTRIBUTES] -[ss_INTAG])\r\n"
    "ht_TAGNAME_P              (+[ss_IN_TAG_P, ss_ATTRIBUTES] -[ss_INTAG])\r\n"
    "// Commands\r\n";

TEST(ScriptGeneratorTest, GoldenScriptOfTwoTypes) {
    auto schema = Schema([](TSGML_DTD& s) {
        // P is added first but a-b must be written first. That is neither the order of definition
        // nor plain byte order, in which the capital P would precede the small a.
        Type(s, "P", {});
        Type(s, "a-b", {"X"});
    }, "Golden");
    // The date is passed in as text, so the script does not depend on the day of the run and can
    // be compared whole.
    EXPECT_EQ(GenerateSchemaScript(*schema, NamedSections(), "12/15/26"), kGolden);
}

// One row of the table: a schema, the texts its script must contain and the texts it must not. The
// name appears only in failure messages.
struct GeneratorCase {
    const char* name;
    std::function<void(TSGML_DTD&)> define;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// Empty on purpose: it only ties the row type to the parameterised test.
class ScriptGeneratorEdgeTest : public testing::TestWithParam<GeneratorCase> {};

TEST_P(ScriptGeneratorEdgeTest, Writes) {
    const GeneratorCase& c = GetParam();
    // The temporary schema lives until the end of this statement, which is long enough because the
    // script comes back as a string of its own.
    std::string script = GenerateSchemaScript(*Schema(c.define), NamedSections(), "d");
    for (const auto& text : c.present) EXPECT_NE(script.find(text), std::string::npos) << c.name << ": " << text;
    for (const auto& text : c.absent) EXPECT_EQ(script.find(text), std::string::npos) << c.name << ": " << text;
}

// A class is named after its first member. A and B without attributes share ht_TAGNAME_A with
// codes 60 and 61, so the absence of " 62" shows that B was given no codes. The same holds for
// {id, Kind} and {ID, kind}, where B's word line carries A's token.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ScriptGeneratorEdgeTest,
    testing::Values(
        GeneratorCase{"no attributes: one class",
                      [](TSGML_DTD& s) { Type(s, "A", {}); Type(s, "B", {}); },
                      {"#define ht_TAGNAME_A                         60\r\n",
                       "#define ht_ATTRIBUTE_IN_TAG_A                         61\r\n",
                       "#define ss_IN_TAG_A                         5\r\n",
                       "(-[ss_INTAG ss_ATTRIBUTES ss_IN_TAG_A\r\n             ])\r\n"},
                      {" 62\r\n", "ss_IN_TAG_B"}},
        GeneratorCase{"names with '-', '.', ':' quoted as they are, '_' in identifiers",
                      [](TSGML_DTD& s) { Type(s, "x.y:z-w", {"a:b"}); },
                      {"'x.y:z-w'                 _non_alpha_       ht_TAGNAME_x_y_z_w",
                       "'a:b'                     _non_alpha_       ht_ATTRIBUTENAME      [ss_IN_TAG_x_y_z_w]",
                       "#define ss_IN_TAG_x_y_z_w "},
                      {"ht_TAGNAME_x.y"}},
        GeneratorCase{"attribute names differing in case share a class",
                      [](TSGML_DTD& s) { Type(s, "A", {"id", "Kind"}); Type(s, "B", {"ID", "kind"}); },
                      {"/* Same attributes as: A ----*/\r\n", "'B'                       _non_alpha_       ht_TAGNAME_A "},
                      {"ht_TAGNAME_B", "ss_IN_TAG_B"}},
        GeneratorCase{"a member without attributes gets no 'same attributes' line",
                      [](TSGML_DTD& s) { Type(s, "A", {}); Type(s, "B", {}); },
                      {" ---- B ----\r\n*/\r\n'B'                       _non_alpha_       ht_TAGNAME_A              [ss_INTAG]\r\n// WordsEnd"},
                      {"Same attributes as"}},
        GeneratorCase{"a name longer than 25 characters stays whole",
                      [](TSGML_DTD& s) { Type(s, "AVeryLongElementTypeNameIndeed", {}); },
                      {"#define ht_TAGNAME_AVeryLongElementTypeNameIndeed 60\r\n",
                       "ht_TAGNAME_AVeryLongElementTypeNameIndeed ht_TAGNAME\r\n"},
                      {}},
        GeneratorCase{"a line break after every fifth state",
                      [](TSGML_DTD& s) {
                          // Seven classes reach both line breaks: one after the first state and
                          // one after the sixth, that is after indexes 0 and 5. The seventh class,
                          // g, gets code 60 + 2 * 6 = 72 and state 5 + 6 = 11.
                          const char* names[] = {"a", "b", "c", "d", "e", "f", "g"};
                          // Each type gets an attribute of its own name; with equal attributes
                          // they would all fall into one class and leave a single state.
                          for (int i = 0; i < 7; ++i) Type(s, names[i], {names[i]});
                      },
                      {"ss_IN_TAG_a\r\n              ss_IN_TAG_b ss_IN_TAG_c ss_IN_TAG_d ss_IN_TAG_e ss_IN_TAG_f\r\n"
                       "              ss_IN_TAG_g])\r\n",
                       "#define ht_TAGNAME_g                         72\r\n", "#define ss_IN_TAG_g                         11\r\n"},
                      {}}));

TEST(ScriptGeneratorTest, IdentifierAndWidth) {
    EXPECT_EQ(ScriptIdentifier("a b-c.d:e"), "a_b_c_d_e");
    // Outer blanks are trimmed before padding: "ab" is 2 characters and gets 23 spaces, for a
    // field of 25.
    EXPECT_EQ(PadScriptField("  ab "), "ab" + std::string(23, ' '));
}

}  // namespace
}  // namespace vessaro
