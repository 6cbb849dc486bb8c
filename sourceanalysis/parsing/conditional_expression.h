#pragma once
// The condition of a {$IF} or {$ELSEIF} directive, evaluated as the compiler
// would: Defined(X), Declared(X), named numeric constants (CompilerVersion,
// RTLVersion), integer and real numbers, True and False, the comparisons
// = <> < > <= >=, not, and, or, xor and parentheses. What it cannot evaluate
// (another function, an unknown name, a type mismatch) gives no value.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vessaro {

struct ConditionalNames {
    // Whether a conditional symbol is defined.
    std::function<bool(const std::string&)> defined;
    // Whether an identifier is declared.
    std::function<bool(const std::string&)> declared;
    // The value of a named constant; none when it has no known value.
    std::function<std::optional<double>(const std::string&)> constant;
};

// True or false, or none when the text is no condition it can evaluate.
std::optional<bool> EvaluateConditional(std::string_view text, const ConditionalNames& names);

}  // namespace vessaro
