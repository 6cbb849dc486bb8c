#pragma once
// A compiled colouring script: its named numbers, words, token rules, the
// class of every token, the look of every class and the state changes that
// follow tokens. The compiler (script_compiler.h) makes it; the engine
// (script_engine.h) runs it over lines.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/base/errors.h"

namespace vessaro {

// A compile error with its 1-based line and column in the script.
class EScriptError : public Exception {
public:
    EScriptError(int line, int column, const std::string& text)
        : Exception(std::to_string(line) + ":" + std::to_string(column) + " " + text),
          line_(line), column_(column), text_(text) {}
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Text() const { return text_; }

private:
    int line_;
    int column_;
    std::string text_;
};

// When a rule applies: always (no list), or when any listed state is set;
// `anyEmpty` lets it apply also when no state at all is set.
struct ScriptCondition {
    bool always = true;
    bool whenEmpty = false;
    std::vector<int> states;  // sorted
};

enum class ScriptRuleKind { Word, Literal, Range, ToLineEnd, Identifier, Number };

struct ScriptRule {
    ScriptRuleKind kind = ScriptRuleKind::Literal;
    std::string tokenName;
    int code = 0;
    std::string text;        // word, literal, or the opening of a range/line
    std::string close;       // the end of a range
    char escape = 0;         // a range's escape character, 0 for none
    std::string extraNameChars;  // identifiers: characters beyond letters, digits, '_'
    bool nonAlphaAfter = false;  // a word must not run on into a letter or digit
    ScriptCondition when;
};

// The look of a class of tokens.
struct ScriptStyle {
    std::string name;
    std::uint32_t colour = 0;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
};

// The states a token sets and clears, in the order written.
struct ScriptTransition {
    bool add = true;
    std::vector<int> states;
};

struct ColourScript {
    std::string language;
    bool ignoreCase = false;
    std::map<std::string, int> defines;
    std::vector<ScriptRule> rules;  // words first, then tokens, each in script order
    std::vector<ScriptStyle> styles;  // the classes with a look, in script order
    std::map<int, std::string> classOfCode;  // token code -> class name
    std::map<int, std::vector<ScriptTransition>> transitions;  // token code -> changes
    std::map<int, std::string> tokenNameOfCode;
    // For each byte, the rules a match can start at it with, in rule order
    // (IndexRules in script_engine.h); empty: every rule is tried everywhere.
    std::vector<std::vector<int>> rulesByFirstByte;

    // The class of a token code: its mapped class, or the token's own name;
    // "Default" for text no token covers (code 0).
    std::string ClassOf(int code) const;
    // The style of a class, nullptr when the script gives it no look.
    const ScriptStyle* StyleOf(const std::string& className) const;
    ScriptStyle* StyleOf(const std::string& className);
};

}  // namespace vessaro
