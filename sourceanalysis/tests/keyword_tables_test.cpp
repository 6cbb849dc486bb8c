/*
 * Checks how keywords, compiler directive names and operators are recognised. The two word lists
 * give the expected ids by position, and a shared helper uses them to show that the hash tables
 * have one slot per word without collisions. The separate keyword indexes are then held against
 * those tables, and the hash formulas are checked on tiny tables with weights that can be added up
 * by hand. The tables remember their last probe, so a test reads that slot directly after the
 * lookup it belongs to.
 */
#include "sourceanalysis/parsing/keyword_tables.h"
#include "sourceanalysis/parsing/keyword_index.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

using namespace vessaro;

namespace {

// The position of a word is its expected id, so the order must agree with the ids the lookups
// return: a word put in the middle shifts the ids of those after it.
const std::vector<std::string> kReservedWords = {
    "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor", "dispinterface",
    "div", "do", "downto", "else", "end", "except", "exports", "file", "finalization", "finally", "for", "function",
    "goto", "if", "implementation", "in", "inherited", "initialization", "interface", "is", "label", "library",
    "mod", "nil", "not", "object", "of", "or", "out", "packed", "procedure", "program", "property", "raise",
    "record", "repeat", "resourcestring", "set", "shl", "shr", "string", "stringresource", "then", "threadvar",
    "to", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor"};

// Ids start again at 0 here, so an id means something only together with the list it comes from.
const std::vector<std::string> kDirectives = {
    "absolute", "abstract", "assembler", "automated", "cdecl", "default", "deprecated", "dispid", "dynamic",
    "experimental", "export", "external", "far", "forward", "implements", "index", "inline", "message", "name",
    "near", "nodefault", "overload", "override", "pascal", "platform", "private", "protected", "public",
    "published", "read", "readonly", "register", "reintroduce", "resident", "safecall", "static", "stdcall",
    "stored", "strict", "virtual", "write", "writeonly"};

// Needs a word of at least one character, which holds for the entries of both lists.
std::string Capitalized(std::string word) {
    word[0] = UpCaseChar(word[0]);
    return word;
}

// Shows that the hash gives n words n different slots from 0 to n - 1, so a lookup needs to
// compare just one candidate. The lookup function is passed along with the table to check ids in
// three spellings.
void ExpectEveryKeywordInItsOwnSlot(TqsHashTable& table, const std::vector<std::string>& words,
                                    bool (*lookUp)(std::string_view, int&)) {
    std::set<std::int64_t> slots;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::int64_t slot = table.Hash(words[i]);
        ASSERT_GE(slot, 0) << words[i];
        ASSERT_LT(slot, static_cast<std::int64_t>(words.size())) << words[i];
        // insert reports false when an earlier word already had the slot.
        EXPECT_TRUE(slots.insert(slot).second) << words[i] << " shares slot " << slot;
        EXPECT_EQ(table.SlotWord(static_cast<int>(slot)), words[i]);
        for (const std::string& variant : {words[i], UpperCase(words[i]), Capitalized(words[i])}) {
            int id = -1;
            EXPECT_TRUE(lookUp(variant, id)) << variant;
            EXPECT_EQ(id, static_cast<int>(i)) << variant;
        }
    }
    // There is one slot more than there are words, and that last one holds the empty string.
    EXPECT_EQ(table.SlotCount(), static_cast<int>(words.size()) + 1);
    EXPECT_EQ(table.SlotWord(static_cast<int>(words.size())), "");
}

TEST(KeywordTables, EveryReservedWordLandsInItsOwnSlotAndMatchesInAnyCase) {
    ExpectEveryKeywordInItsOwnSlot(ReservedWordTable(), kReservedWords, &IsReservedWord);
    for (size_t i = 0; i < kReservedWords.size(); ++i)
        EXPECT_EQ(GetReservedWordText(static_cast<int>(i)), kReservedWords[i]);
}

TEST(KeywordTables, EveryDirectiveLandsInItsOwnSlotAndMatchesInAnyCase) {
    ExpectEveryKeywordInItsOwnSlot(DirectiveTable(), kDirectives, &IsDirective);
}

TEST(KeywordTables, OtherWordsAreNeitherReservedNorDirectives) {
    // The words include near misses: "begi" and "beginx" are one letter off "begin", so a match
    // must cover the whole word. A failed lookup leaves id untouched.
    for (const char* word : {"Foo", "", "beginx", "begi", "strings", "absolut", "x", "_"}) {
        int id = -1;
        EXPECT_FALSE(IsReservedWord(word, id)) << word;
        EXPECT_FALSE(IsDirective(word, id)) << word;
        EXPECT_EQ(id, -1);
    }
    // Each table must refuse the other's words.
    int id = -1;
    EXPECT_FALSE(IsDirective("begin", id));
    EXPECT_FALSE(IsReservedWord("absolute", id));
}

// The hash is the length plus the weights of the first and last character, so it can fall on
// either side of the slots. The 65 reserved words use slots 0 to 64, which 96 and -12 miss; the 42
// directives end at 41, which 84 misses.
TEST(KeywordTables, HashOutsideTheSlotsFailsWithoutComparing) {
    int id = -1;
    EXPECT_FALSE(IsReservedWord("pp", id));  // 2 + 47 + 47
    EXPECT_EQ(ReservedWordTable().LastProbedSlot(), 96);
    EXPECT_FALSE(IsReservedWord("rr", id));  // 2 - 7 - 7
    EXPECT_EQ(ReservedWordTable().LastProbedSlot(), -12);
    EXPECT_FALSE(IsDirective("gg", id));  // 2 + 41 + 41
    EXPECT_EQ(DirectiveTable().LastProbedSlot(), 84);
}

// The lexer's immutable indexes answer as the tables do: every keyword in
// any letter case, and no word that only starts or ends like one.
TEST(KeywordIndex, AnswersAsTheTablesDoForKeywordsInAnyCaseAndLookalikes) {
    // The bytes C9 and E9 differ by 0x20, just as upper and lower case letters do, but are no
    // ASCII letters. The literal with ED is split because the c after it would otherwise be read
    // as another hex digit.
    std::vector<std::string> words = {"Foo", "beginx", "Begi", "STRINGS", "absolut", "x", "_", "end_", "enD1",
                                      "ifdef", "Ofs", "inn", "\xC9nd", "\xE9nd", "procedur", "ProcedureX", "pp",
                                      "rr", "gg", "implements_", "Str\xED" "ct", "READONLY", "wRiTeOnLy"};
    for (const std::vector<std::string>* list : {&kReservedWords, &kDirectives})
        for (const std::string& word : *list)
            for (const std::string& variant : {word, UpperCase(word), Capitalized(word), word + "s", word.substr(1)})
                words.push_back(variant);
    // The tables give the expected answer, as some variants are keywords themselves: "export" with
    // an s is "exports", and "for" without its first letter is "or".
    for (const std::string& word : words) {
        int reserved = -1, directive = -1;
        // Find answers -1 for an unknown word, so a failed table lookup is brought to the same
        // value before comparing.
        if (!IsReservedWord(word, reserved)) reserved = -1;
        if (!IsDirective(word, directive)) directive = -1;
        EXPECT_EQ(ReservedWordIndex().Find(word), reserved) << word;
        EXPECT_EQ(DirectiveIndex().Find(word), directive) << word;
    }
    EXPECT_EQ(ReservedWordIndex().Find("ImPlEmEnTaTiOn"), rwImplementation);
    EXPECT_EQ(DirectiveIndex().Find("wRiTeOnLy"), drWriteonly);
    EXPECT_EQ(ReservedWordIndex().Find("Implementations"), -1);
}

// The sums are length + first + last: "axxb" gives 4 + 1 + 10 = 15. In a word of one letter that
// letter is both first and last, and a character without a weight adds 0.
TEST(HashTable, PlainHashWeighsFirstAndLastCharacterAndLoadsOnlyValidSlots) {
    TqsHashTable table;
    table.SetCharWeights("ab", {1, 10}, true);
    EXPECT_EQ(table.Hash(""), 0);
    EXPECT_EQ(table.Hash("a"), 3);      // a twice + 1
    EXPECT_EQ(table.Hash("axxb"), 15);  // 1 + 10 + 4
    EXPECT_EQ(table.Hash("Axxb"), 14);  // case-sensitive: A weighs 0
    table.SetCharWeights("ab", {1, 10}, false);
    EXPECT_EQ(table.Hash("AxxB"), 15);
    // The first argument is a slot number that may still be used: slot 15 is accepted with 15,
    // whereas below slot 4 is refused with 3.
    table.LoadSlots(15, {"axxb"}, {15}, {7});
    EXPECT_TRUE(table.Find("AXXB"));
    EXPECT_EQ(table.FoundObject(), 7);
    EXPECT_THROW(table.LoadSlots(3, {"x"}, {4}, {0}), EListError);
}

// With limit 3, "abcxyz" takes its third character instead of its last: 6 + 1 + 100 = 107. "AB" is
// shorter than the limit, so its last character counts as usual: 2 + 1 + 10 = 13.
TEST(HashTable, PositionLimitedHashUsesTheCharacterAtMinOfLengthAndLimit) {
    TqsHashTable2 table(3);
    table.SetCharWeights("abc", {1, 10, 100}, false);
    EXPECT_EQ(table.Hash("AB"), 13);       // 2 + a + b
    EXPECT_EQ(table.Hash("abcxyz"), 107);  // 6 + a + c (third)
}

struct DirectiveKindCase {
    const char* name;
    int kind;
};

// GoogleTest finds this by argument type and prints the directive's name for a case instead of its
// raw bytes.
void PrintTo(const DirectiveKindCase& k, std::ostream* os) { *os << k.name; }

class CompilerDirectiveKindTest : public ::testing::TestWithParam<DirectiveKindCase> {};

TEST_P(CompilerDirectiveKindTest, MapsTheName) {
    EXPECT_EQ(GetCompilerDirectiveKind(GetParam().name), GetParam().kind) << GetParam().name;
}

// Names match as a whole and in any case: "I" is an include, but "I+" and "Ifdefx" are not
// special. Unknown names and the empty one give cdUninteresting rather than an error.
INSTANTIATE_TEST_SUITE_P(Names, CompilerDirectiveKindTest,
                         ::testing::Values(DirectiveKindCase{"Define", cdDefine}, DirectiveKindCase{"DEFINE", cdDefine},
                                           DirectiveKindCase{"else", cdElse}, DirectiveKindCase{"ENDIF", cdEndif},
                                           DirectiveKindCase{"ElseIf", cdElseIf}, DirectiveKindCase{"elseif", cdElseIf},
                                           DirectiveKindCase{"If", cdIf}, DirectiveKindCase{"ifdef", cdIfDef},
                                           DirectiveKindCase{"IfEnd", cdIfEnd}, DirectiveKindCase{"IFNDEF", cdIfnDef},
                                           DirectiveKindCase{"IfOpt", cdIfOpt}, DirectiveKindCase{"I", cdInclude},
                                           DirectiveKindCase{"i", cdInclude}, DirectiveKindCase{"Include", cdInclude},
                                           DirectiveKindCase{"UNDEF", cdUnDef},
                                           DirectiveKindCase{"I+", cdUninteresting},
                                           DirectiveKindCase{"R", cdUninteresting},
                                           DirectiveKindCase{"Ifdefx", cdUninteresting},
                                           DirectiveKindCase{"", cdUninteresting}));

TEST(KeywordTables, OperatorsInAnyCase) {
    for (const char* op : {"*",  "/",   "div", "MOD", "And", "shl", "SHR", "as", "+",  "-",
                           "or", "xor", "<",   "<=",  ">",   ">=",  "=",   "<>", "in", "IS"})
        EXPECT_TRUE(IsOperator(op)) << op;
    // "not", "@" and "^" do not count as operators here, nor do ":=" and "..", so callers must
    // handle them on their own.
    for (const char* other : {"not", ":=", "..", "^", "@", "", "divx"}) EXPECT_FALSE(IsOperator(other)) << other;
}

}  // namespace
