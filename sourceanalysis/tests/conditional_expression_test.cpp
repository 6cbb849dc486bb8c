// The conditions of {$IF} and {$ELSEIF}: what they evaluate to, and which
// they leave unevaluated.

#include "sourceanalysis/parsing/conditional_expression.h"

#include <gtest/gtest.h>

#include "foundation/base/ansi_text.h"

using namespace vessaro;

namespace {

struct ConditionCase {
    const char* text;
    int expected;  // 1 true, 0 false, -1 not evaluated
};

// Lets a failed case show its condition text instead of the raw bytes of the struct.
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.text; }

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// A is defined, TFoo declared, CompilerVersion 15 and RTLVersion 14.5.
TEST_P(ConditionTest, EvaluatesAsTheCompilerWould) {
    // The three callbacks supply what a compiler would know about names. They compare with
    // SameText, which ignores letter case, so Defined(A) and defined(a) give the same answer.
    ConditionalNames names;
    names.defined = [](const std::string& name) { return SameText(name, "A"); };
    names.declared = [](const std::string& name) { return SameText(name, "TFoo"); };
    names.constant = [](const std::string& name) -> std::optional<double> {
        if (SameText(name, "CompilerVersion")) return 15.0;
        if (SameText(name, "RTLVersion")) return 14.5;
        // No value means the name is unknown. MyConst > 2 therefore has no answer at all, rather
        // than comparing as if MyConst were zero.
        return std::nullopt;
    };
    const std::optional<bool> value = EvaluateConditional(GetParam().text, names);
    // Not evaluated is a third outcome beside true and false. The value is read only after the
    // assertion that there is one.
    if (GetParam().expected < 0) {
        EXPECT_FALSE(value.has_value());
    } else {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, GetParam().expected == 1);
    }
}

// Operators bind as in Pascal, where "and" is stronger than a comparison. CompilerVersion >= 14
// and Defined(A) therefore groups 14 and Defined(A) first, a number with a Boolean, and is not
// evaluated; the case with its comparisons in parentheses is. "not" binds tighter still: not
// (Defined(B) or Declared(TBar)) and Defined(A) becomes (not false) and true, so 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    ::testing::Values(ConditionCase{"Defined(A)", 1}, ConditionCase{"defined(a)", 1}, ConditionCase{"Defined(B)", 0},
                      ConditionCase{"not Defined(B)", 1}, ConditionCase{"Declared(TFoo)", 1},
                      ConditionCase{"Declared(TBar)", 0}, ConditionCase{"CompilerVersion < 15", 0},
                      ConditionCase{"CompilerVersion >= 15", 1}, ConditionCase{"CompilerVersion = 15.0", 1},
                      ConditionCase{"CompilerVersion <> 15", 0}, ConditionCase{"CompilerVersion > 14", 1},
                      ConditionCase{"RTLVersion <= 14", 0}, ConditionCase{"RTLVersion >= 14.5", 1},
                      ConditionCase{"Defined(A) and Defined(B)", 0}, ConditionCase{"Defined(A) or Defined(B)", 1},
                      ConditionCase{"Defined(A) xor Defined(A)", 0}, ConditionCase{"True", 1},
                      ConditionCase{"(CompilerVersion >= 14) and not (CompilerVersion >= 16)", 1},
                      ConditionCase{"not (Defined(B) or Declared(TBar)) and Defined(A)", 1},
                      ConditionCase{"10 < -2", 0}, ConditionCase{"3 = 3", 1},
                      // Not evaluated: an unknown name or function, a number
                      // alone, a type mismatch, a text left over.
                      ConditionCase{"SizeOf(Pointer) = 8", -1}, ConditionCase{"MyConst > 2", -1},
                      ConditionCase{"15", -1}, ConditionCase{"Defined(A) = 1", -1},
                      ConditionCase{"CompilerVersion >= 14 and Defined(A)", -1},
                      ConditionCase{"Defined(A) B", -1}, ConditionCase{"Defined(A", -1}, ConditionCase{"", -1},
                      ConditionCase{"Defined(A) 'x'", -1}));

// The empty braces set no callbacks. Without a declared callback the result must be no value,
// which is different from false: false would say that X is known not to be declared.
TEST(Condition, DeclaredWithoutAnAnswerIsNotEvaluated) {
    EXPECT_FALSE(EvaluateConditional("Declared(X)", {}).has_value());
}

}  // namespace
