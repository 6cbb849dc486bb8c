// Evaluates the condition of {$IF} and {$ELSEIF}: a small recursive-descent
// reader over the directive's text with Pascal's precedence (not; and; or,
// xor; comparisons).

#include "sourceanalysis/parsing/conditional_expression.h"

#include <cctype>
#include <cstdlib>

#include "foundation/base/ansi_text.h"

namespace vessaro {

namespace {

// number counts only while isBool is false, and flag only while it is true. A fresh Value is thus
// the number 0.
struct Value {
    bool isBool = false;
    bool flag = false;
    double number = 0;
};

// Works with one token of lookahead: kind_ and word_ hold the current token, and each rule starts
// on its first token and leaves the one after its last. An empty result means the condition cannot
// be evaluated and is passed up through all the rules.
class ConditionReader {
public:
    ConditionReader(std::string_view text, const ConditionalNames& names) : text_(text), names_(names) { Next(); }

    std::optional<bool> Read() {
        const std::optional<Value> value = Comparison();
        // The whole text must be used up and give a boolean. A bare number such as "1" is refused,
        // and so is "True False", where a word is left over.
        if (!value || !value->isBool || kind_ != Kind::End) return std::nullopt;
        return value->flag;
    }

private:
    // Bad matches neither IsWord nor IsSymbol nor a number, so each rule that meets it fails.
    enum class Kind { End, Word, Number, Symbol, Bad };

    void Next() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        word_.clear();
        if (pos_ >= text_.size()) {
            kind_ = Kind::End;
            return;
        }
        const char c = text_[pos_];
        const size_t start = pos_;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            // Dots belong to the word, so a qualified name such as System.Name is one token.
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                           text_[pos_] == '_' || text_[pos_] == '.'))
                ++pos_;
            kind_ = Kind::Word;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Takes any run of digits and dots; "1.2.3" becomes one token, which Factor then
            // refuses because strtod stops before its end.
            while (pos_ < text_.size() &&
                   (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
                ++pos_;
            kind_ = Kind::Number;
        } else if ((c == '<' || c == '>') && pos_ + 1 < text_.size() &&
                   (text_[pos_ + 1] == '=' || (c == '<' && text_[pos_ + 1] == '>'))) {
            pos_ += 2;
            kind_ = Kind::Symbol;
        } else if (c == '(' || c == ')' || c == '=' || c == '<' || c == '>' || c == '-' || c == '+') {
            ++pos_;
            kind_ = Kind::Symbol;
        } else {
            kind_ = Kind::Bad;
            pos_ = text_.size();
        }
        word_.assign(text_.substr(start, pos_ - start));
    }

    bool IsWord(const char* word) const { return kind_ == Kind::Word && SameText(word_, word); }
    bool IsSymbol(const char* symbol) const { return kind_ == Kind::Symbol && word_ == symbol; }

    // Reads at most one comparison. In "1 < 2 = True" the "=" is left over and Read refuses the
    // text, while "(1 < 2) = True" compares two booleans and gives true.
    std::optional<Value> Comparison() {
        std::optional<Value> left = Disjunction();
        if (!left) return std::nullopt;
        static const char* const kOperators[] = {"=", "<>", "<", ">", "<=", ">="};
        for (const char* op : kOperators) {
            if (!IsSymbol(op)) continue;
            const std::string which = op;
            Next();
            const std::optional<Value> right = Disjunction();
            // Both sides must be of one sort, and booleans can only be tested for equality. They
            // are compared as 1 and 0.
            if (!right || right->isBool != left->isBool) return std::nullopt;
            if (left->isBool && which != "=" && which != "<>") return std::nullopt;
            const double a = left->isBool ? left->flag : left->number;
            const double b = right->isBool ? right->flag : right->number;
            Value result;
            result.isBool = true;
            if (which == "=") result.flag = a == b;
            if (which == "<>") result.flag = a != b;
            if (which == "<") result.flag = a < b;
            if (which == ">") result.flag = a > b;
            if (which == "<=") result.flag = a <= b;
            if (which == ">=") result.flag = a >= b;
            return result;
        }
        return left;
    }

    // "or" and "xor" rank alike and group from the left: "True or True xor True" is (True or True)
    // xor True, so false. The right side is read even when the left already decides, so an unknown
    // name there makes the whole condition unknown.
    std::optional<Value> Disjunction() {
        std::optional<Value> left = Conjunction();
        while (left && (IsWord("or") || IsWord("xor"))) {
            const bool isXor = IsWord("xor");
            Next();
            const std::optional<Value> right = Conjunction();
            // The left side is checked only once an operator follows; a lone number passes through
            // for Comparison to use.
            if (!right || !left->isBool || !right->isBool) return std::nullopt;
            left->flag = isXor ? left->flag != right->flag : left->flag || right->flag;
        }
        return left;
    }

    // Binds tighter than "or": in "True or False and False" the right part is joined first, and
    // the result is true.
    std::optional<Value> Conjunction() {
        std::optional<Value> left = Factor();
        while (left && IsWord("and")) {
            Next();
            const std::optional<Value> right = Factor();
            if (!right || !left->isBool || !right->isBool) return std::nullopt;
            left->flag = left->flag && right->flag;
        }
        return left;
    }

    // The identifier in Defined(X) or Declared(X).
    std::optional<std::string> Argument() {
        if (!IsSymbol("(")) return std::nullopt;
        Next();
        if (kind_ != Kind::Word) return std::nullopt;
        // Copied because Next overwrites word_.
        std::string name = word_;
        Next();
        if (!IsSymbol(")")) return std::nullopt;
        Next();
        return name;
    }

    std::optional<Value> Factor() {
        Value value;
        if (IsWord("not")) {
            Next();
            // Applies to the next factor alone: "not Defined(A) and Defined(B)" negates only the
            // first part. "not 1 < 2" fails, as its operand is the number 1; "not (1 < 2)" works.
            std::optional<Value> operand = Factor();
            if (!operand || !operand->isBool) return std::nullopt;
            operand->flag = !operand->flag;
            return operand;
        }
        // Signs are read only in front of a number. There is no arithmetic, so "3 - 1" leaves "-"
        // over and is refused.
        if (IsSymbol("-") || IsSymbol("+")) {
            const bool negate = IsSymbol("-");
            Next();
            std::optional<Value> operand = Factor();
            if (!operand || operand->isBool) return std::nullopt;
            if (negate) operand->number = -operand->number;
            return operand;
        }
        if (IsSymbol("(")) {
            Next();
            // Starts again at the loosest rule, so parentheses may hold a whole comparison.
            std::optional<Value> inner = Comparison();
            if (!inner || !IsSymbol(")")) return std::nullopt;
            Next();
            return inner;
        }
        if (kind_ == Kind::Number) {
            char* end = nullptr;
            value.number = std::strtod(word_.c_str(), &end);
            if (!end || *end != '\0') return std::nullopt;
            Next();
            return value;
        }
        if (kind_ != Kind::Word) return std::nullopt;
        if (IsWord("Defined") || IsWord("Declared")) {
            const bool isDefined = IsWord("Defined");
            Next();
            const std::optional<std::string> name = Argument();
            if (!name) return std::nullopt;
            const auto& ask = isDefined ? names_.defined : names_.declared;
            // Without a callback to ask, the answer is unknown rather than false.
            if (!ask) return std::nullopt;
            value.isBool = true;
            value.flag = ask(*name);
            return value;
        }
        // Tested before the constants are asked, so a constant of either name is not looked up.
        if (IsWord("True") || IsWord("False")) {
            value.isBool = true;
            value.flag = IsWord("True");
            Next();
            return value;
        }
        const std::string name = word_;
        Next();
        // A function the reader does not know, or a name without a value.
        if (IsSymbol("(") || !names_.constant) return std::nullopt;
        // A named constant is a number here. If the callback gives 36 for CompilerVersion,
        // "CompilerVersion >= 20" compares 36 with 20 and is true.
        const std::optional<double> constant = names_.constant(name);
        if (!constant) return std::nullopt;
        value.number = *constant;
        return value;
    }

    std::string_view text_;
    // A reference, like the view above it: both must outlive the reader.
    const ConditionalNames& names_;
    size_t pos_ = 0;
    Kind kind_ = Kind::End;
    std::string word_;
};

}  // namespace

// The reader lives only for this call. Callers must tell an empty result, a condition that could
// not be evaluated, from false.
std::optional<bool> EvaluateConditional(std::string_view text, const ConditionalNames& names) {
    return ConditionReader(text, names).Read();
}

}  // namespace vessaro
