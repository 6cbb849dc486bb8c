// Compiles colouring scripts: a lexer that keeps line and column, and a
// statement reader that knows which section it is in.

#include "editors/schemas/script_compiler.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "editors/schemas/script_engine.h"

namespace vessaro {

// Turns the text of a colouring script into a ColourScript and answers which class and style a
// token code has. CompileColourScript first lexes the whole text, then ScriptReader consumes the
// lexemes one statement per line, with section_ deciding how a line is read. Names become numbers
// as they are read, so a #define must stand before its first use. Rules are gathered aside and put
// in order at the end, words first. The first error throws EScriptError with its line and column,
// so no partial script is returned. ClassOf prefers a MAP entry, then the token's own name, then
// "Default".
std::string ColourScript::ClassOf(int code) const {
    if (code == 0) return "Default";
    auto mapped = classOfCode.find(code);
    if (mapped != classOfCode.end()) return mapped->second;
    auto named = tokenNameOfCode.find(code);
    return named != tokenNameOfCode.end() ? named->second : "Default";
}

// Names are compared with regard to case; null when the class has no style. The pointer goes into
// the styles vector, so adding a style can invalidate it.
const ScriptStyle* ColourScript::StyleOf(const std::string& className) const {
    for (const auto& style : styles)
        if (style.name == className) return &style;
    return nullptr;
}

ScriptStyle* ColourScript::StyleOf(const std::string& className) {
    for (auto& style : styles)
        if (style.name == className) return &style;
    return nullptr;
}

namespace {

// Line breaks are lexemes because they end statements; End closes the list and stops the reader.
enum class LexKind { Define, Name, Number, Text, Open, Close, OpenParen, CloseParen, Plus, Minus, Comma, LineEnd, End };

// The number counts only for LexKind::Number. Line and column start at 1 and point at the lexeme's
// first character, for error messages.
struct Lexeme {
    LexKind kind;
    std::string text;
    long long number = 0;
    int line = 1;
    int column = 1;
};

class ScriptLexer {
public:
    explicit ScriptLexer(const std::string& text) : text_(text) {}

    std::vector<Lexeme> Run() {
        std::vector<Lexeme> out;
        // Counts '[' and '(' together. While it is above 0 no LineEnd is emitted, which lets a
        // state list run over several lines. The kinds are not matched here: a '[' closed by ')'
        // passes the lexer and fails in the reader.
        int depth = 0;
        std::vector<Lexeme> opened;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            // Taken before anything is consumed, so errors point at the start of the lexeme and
            // not at its end.
            int line = line_, column = Column();
            if (c == '\r' || c == '\n') {
                Advance();
                // CR LF is one line break and gives one LineEnd.
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') Advance();
                if (depth == 0) out.push_back({LexKind::LineEnd, "", 0, line, column});
            } else if (c == ' ' || c == '\t' || c == '\f') {
                Advance();
            } else if (c == '/' && Next() == '*') {
                size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string::npos) throw EScriptError(line, column, "comment is not closed");
                bool hadBreak = false;
                // Goes through Advance one character at a time, instead of jumping to the end, to
                // keep the line count right.
                while (pos_ < end + 2) {
                    if (text_[pos_] == '\n' || text_[pos_] == '\r') hadBreak = true;
                    Advance();
                }
                // A comment that spans lines ends the statement before it, as a plain line break
                // would; one within a line just disappears.
                if (hadBreak && depth == 0) out.push_back({LexKind::LineEnd, "", 0, line, column});
            } else if (c == '/' && Next() == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') Advance();
            } else if (c == '#') {
                size_t start = pos_;
                Advance();
                while (pos_ < text_.size() && IsNameChar(text_[pos_])) Advance();
                std::string word = text_.substr(start, pos_ - start);
                // Compared with regard to case, unlike the section words: "#DEFINE" is refused.
                if (word != "#define") throw EScriptError(line, column, "unknown directive \"" + word + "\"");
                out.push_back({LexKind::Define, word, 0, line, column});
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                // Takes letters along with the digits, so "12ab" is refused as one bad number and
                // not read as 12 followed by a name.
                size_t start = pos_;
                while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) Advance();
                std::string digits = text_.substr(start, pos_ - start);
                Lexeme lexeme{LexKind::Number, digits, 0, line, column};
                try {
                    size_t used = 0;
                    // "0xFF" is parsed as "FF" in base 16 and gives 255. A bare "0x" is too short
                    // to count as hex, and the decimal parse stops after the 0, so it is refused.
                    // "012" is decimal 12.
                    bool hex = digits.size() > 2 && (digits[1] == 'x' || digits[1] == 'X') && digits[0] == '0';
                    lexeme.number = std::stoll(hex ? digits.substr(2) : digits, &used, hex ? 16 : 10);
                    // stoll stops quietly at the first character it cannot use, so the used length
                    // must cover all digits. The throw lands in the catch below, as does stoll's
                    // own overflow error, and both get a position there.
                    if (used != (hex ? digits.size() - 2 : digits.size())) throw std::invalid_argument("");
                } catch (const std::exception&) {
                    throw EScriptError(line, column, "bad number \"" + digits + "\"");
                }
                out.push_back(lexeme);
            } else if (IsNameChar(c)) {
                // Digits were handled above, so a name begins with a letter or an underscore.
                size_t start = pos_;
                while (pos_ < text_.size() && IsNameChar(text_[pos_])) Advance();
                out.push_back({LexKind::Name, text_.substr(start, pos_ - start), 0, line, column});
            } else if (c == '\'') {
                Advance();
                std::string value;
                while (true) {
                    // A quoted text must close on its own line, so a forgotten quote is reported
                    // where it was opened.
                    if (pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n')
                        throw EScriptError(line, column, "text is not closed");
                    if (text_[pos_] == '\'') {
                        Advance();
                        // A doubled quote stands for one quote and the text goes on: 'it''s' gives
                        // it's, and '''' gives a single quote.
                        if (pos_ < text_.size() && text_[pos_] == '\'') {
                            value += '\'';
                            Advance();
                            continue;
                        }
                        break;
                    }
                    value += text_[pos_];
                    Advance();
                }
                out.push_back({LexKind::Text, value, 0, line, column});
            } else {
                LexKind kind;
                switch (c) {
                    case '[': kind = LexKind::Open; ++depth; break;
                    case ']': kind = LexKind::Close; --depth; break;
                    case '(': kind = LexKind::OpenParen; ++depth; break;
                    case ')': kind = LexKind::CloseParen; --depth; break;
                    case '+': kind = LexKind::Plus; break;
                    case '-': kind = LexKind::Minus; break;
                    case ',': kind = LexKind::Comma; break;
                    default:
                        throw EScriptError(line, column, std::string("unexpected character '") + c + "'");
                }
                // Must come before the pop below, since pop_back on an empty vector is undefined.
                if (depth < 0) throw EScriptError(line, column, std::string("unmatched '") + c + "'");
                if (kind == LexKind::Open || kind == LexKind::OpenParen) opened.push_back({kind, std::string(1, c), 0, line, column});
                if (kind == LexKind::Close || kind == LexKind::CloseParen) opened.pop_back();
                Advance();
                out.push_back({kind, std::string(1, c), 0, line, column});
            }
        }
        // Reports the innermost bracket still open, at the place where it was opened.
        if (depth > 0)
            throw EScriptError(opened.back().line, opened.back().column, "'" + opened.back().text + "' is not closed");
        // The extra LineEnd lets a last line without a line break end like the others; Run in the
        // reader demands one after each statement.
        out.push_back({LexKind::LineEnd, "", 0, line_, Column()});
        out.push_back({LexKind::End, "", 0, line_, Column()});
        return out;
    }

private:
    // The cast is needed because std::isalnum is undefined for negative char values, which bytes
    // above 127 can be.
    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
    char Next() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }
    int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }
    void Advance() {
        char c = text_[pos_++];
        if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) {
            ++line_;
            lineStart_ = pos_;
        }
    }

    // Only a reference, so the text must outlive the lexer.
    const std::string& text_;
    size_t pos_ = 0;
    size_t lineStart_ = 0;
    int line_ = 1;
};

enum class Section { None, Words, Tokens, Effects, Map, States };

// Reads by looking one lexeme ahead. It works once: Run moves the finished script out.
class ScriptReader {
public:
    explicit ScriptReader(std::vector<Lexeme> lexemes) : lx_(std::move(lexemes)) {}

    ColourScript Run() {
        while (Peek().kind != LexKind::End) {
            if (Peek().kind == LexKind::LineEnd) {
                ++at_;
                continue;
            }
            Statement();
            Expect(LexKind::LineEnd, "end of line");
        }
        // Every word and token must have a number, every class name a token.
        for (const auto& rule : pendingRules_) script_.rules.push_back(rule);
        // Moves the word rules to the front and keeps the written order within both groups, so it
        // makes no difference whether WORDS stands before or after TOKENS.
        std::stable_partition(script_.rules.begin(), script_.rules.end(),
                              [](const ScriptRule& r) { return r.kind == ScriptRuleKind::Word; });
        // Comes last, when the rules have their final order.
        IndexRules(script_);
        return std::move(script_);
    }

private:
    // Peek and Take do not check bounds; they rely on the closing End, which no statement takes.
    // The list does not change after construction, so references to lexemes stay valid while
    // reading goes on.
    const Lexeme& Peek() const { return lx_[at_]; }
    const Lexeme& Take() { return lx_[at_++]; }
    [[noreturn]] void Fail(const Lexeme& at, const std::string& text) { throw EScriptError(at.line, at.column, text); }
    // Checks before it takes, so the error points at the lexeme that did not fit.
    const Lexeme& Expect(LexKind kind, const std::string& what) {
        if (Peek().kind != kind) Fail(Peek(), "expected " + what + Found(Peek()));
        return Take();
    }
    static std::string Found(const Lexeme& l) {
        switch (l.kind) {
            case LexKind::LineEnd: return ", found the end of the line";
            case LexKind::End: return ", found the end of the script";
            case LexKind::Text: return ", found '" + l.text + "'";
            default: return ", found \"" + l.text + "\"";
        }
    }
    static std::string Upper(std::string s) {
        for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    // The word must be passed in capitals. A quoted text does not match, even with the same
    // letters.
    bool PeekWord(const char* word) const { return Peek().kind == LexKind::Name && Upper(Peek().text) == word; }

    // Names are compared with regard to case, even in a script with IGNORECASE. A #define further
    // down does not help.
    int NumberOf(const Lexeme& name) {
        auto it = script_.defines.find(name.text);
        if (it == script_.defines.end()) Fail(name, "\"" + name.text + "\" is not defined");
        return it->second;
    }

    void Statement() {
        const Lexeme& first = Peek();
        // Allowed in each section, and the section stays open.
        if (first.kind == LexKind::Define) {
            Take();
            const Lexeme& name = Expect(LexKind::Name, "a name after #define");
            const Lexeme& value = Expect(LexKind::Number, "a number after the name");
            // The upper limit keeps the cast to int below exact. 0 may be defined, for instance
            // for a state, but NameToken refuses it as a token code.
            if (value.number < 0 || value.number > 1000000) Fail(value, "number out of range");
            // A repeated #define replaces the number for the lines after it; rules already read
            // keep the old one.
            script_.defines[name.text] = static_cast<int>(value.number);
            return;
        }
        if (first.kind == LexKind::Name) {
            // The keywords are tested before the section's own lines and in any case, so a token
            // line in TOKENS that starts with the name "Map" would open the MAP section.
            std::string word = Upper(first.text);
            if (word == "LANGUAGE") {
                Take();
                script_.language = Expect(LexKind::Text, "the language's name in quotes").text;
                return;
            }
            if (word == "IGNORECASE") { Take(); script_.ignoreCase = true; return; }
            if (word == "WORDS") { Take(); section_ = Section::Words; return; }
            if (word == "TOKENS") { Take(); section_ = Section::Tokens; return; }
            if (word == "EFFECTS") { Take(); section_ = Section::Effects; return; }
            if (word == "MAP") { Take(); section_ = Section::Map; return; }
            if (word == "STATES") { Take(); section_ = Section::States; return; }
            // END is optional between sections, since a new section word simply switches over.
            if (word == "END") { Take(); section_ = Section::None; return; }
        }
        switch (section_) {
            case Section::Words: WordLine(); return;
            case Section::Tokens: TokenLine(); return;
            case Section::Effects: EffectLine(); return;
            case Section::Map: MapLine(); return;
            case Section::States: StateLine(); return;
            case Section::None: break;
        }
        Fail(first, "expected #define or a section (WORDS, TOKENS, EFFECTS, MAP, STATES)" + Found(first));
    }

    void NameToken(ScriptRule& rule, const Lexeme& name) {
        rule.tokenName = name.text;
        rule.code = NumberOf(name);
        // ClassOf answers "Default" for code 0 before it looks at any map, so a token with that
        // code could not get a colour.
        if (rule.code == 0) Fail(name, "token code 0 is for uncoloured text");
        // emplace keeps the first name: when A and B are both defined as 5 and A is used first,
        // code 5 stays named A.
        script_.tokenNameOfCode.emplace(rule.code, name.text);
    }

    // Reads a line such as 'begin' _non_alpha_ Keyword [Code], where the marker and the state list
    // may be left out.
    void WordLine() {
        ScriptRule rule;
        rule.kind = ScriptRuleKind::Word;
        const Lexeme& word = Expect(LexKind::Text, "a word in quotes");
        if (word.text.empty()) Fail(word, "a word may not be empty");
        rule.text = word.text;
        // Stands before the token name and is matched with regard to case, so no token in a word
        // line can bear this name.
        if (Peek().kind == LexKind::Name && Peek().text == "_non_alpha_") {
            Take();
            rule.nonAlphaAfter = true;
        }
        NameToken(rule, Expect(LexKind::Name, "a token name"));
        rule.when = Condition();
        pendingRules_.push_back(rule);
    }

    // The token name comes first here, then either a quoted text, which makes a literal, or a kind
    // word with its own arguments.
    void TokenLine() {
        ScriptRule rule;
        const Lexeme& name = Expect(LexKind::Name, "a token name");
        NameToken(rule, name);
        if (Peek().kind == LexKind::Text) {
            rule.kind = ScriptRuleKind::Literal;
            rule.text = Take().text;
            if (rule.text.empty()) Fail(name, "a token's text may not be empty");
        } else {
            const Lexeme& kind = Expect(LexKind::Name, "a token's text in quotes or RANGE, LINE, IDENT or NUMBER");
            std::string word = Upper(kind.text);
            if (word == "RANGE") {
                rule.kind = ScriptRuleKind::Range;
                rule.text = Expect(LexKind::Text, "the range's opening in quotes").text;
                rule.close = Expect(LexKind::Text, "the range's closing in quotes").text;
                if (rule.text.empty() || rule.close.empty()) Fail(kind, "a range needs an opening and a closing");
                if (PeekWord("ESCAPE")) {
                    Take();
                    const Lexeme& escape = Expect(LexKind::Text, "the escape character in quotes");
                    // The size is in bytes, so a character encoded in several bytes is refused. A
                    // quote as escape is written ''''.
                    if (escape.text.size() != 1) Fail(escape, "the escape is one character");
                    rule.escape = escape.text[0];
                }
            } else if (word == "LINE") {
                rule.kind = ScriptRuleKind::ToLineEnd;
                rule.text = Expect(LexKind::Text, "the line token's opening in quotes").text;
                if (rule.text.empty()) Fail(kind, "a line token needs an opening");
            } else if (word == "IDENT") {
                rule.kind = ScriptRuleKind::Identifier;
                // The quoted text is optional and lists further characters allowed in names.
                if (Peek().kind == LexKind::Text) rule.extraNameChars = Take().text;
            } else if (word == "NUMBER") {
                rule.kind = ScriptRuleKind::Number;
            } else {
                Fail(kind, "unknown token kind \"" + kind.text + "\" (RANGE, LINE, IDENT, NUMBER)");
            }
        }
        rule.when = Condition();
        pendingRules_.push_back(rule);
    }

    // Reads a line such as Comment 0x008000 ITALIC; the colour becomes 32768. Flags may come in
    // any order.
    void EffectLine() {
        const Lexeme& name = Expect(LexKind::Name, "a class name");
        ScriptStyle style;
        style.name = name.text;
        const Lexeme& colour = Expect(LexKind::Number, "a colour as 0xRRGGBB");
        if (colour.number < 0 || colour.number > 0xFFFFFF) Fail(colour, "a colour is 0x000000 to 0xFFFFFF");
        style.colour = static_cast<std::uint32_t>(colour.number);
        while (Peek().kind == LexKind::Name) {
            std::string flag = Upper(Peek().text);
            if (flag == "BOLD") style.bold = true;
            else if (flag == "ITALIC") style.italic = true;
            else Fail(Peek(), "unknown effect \"" + Peek().text + "\" (BOLD, ITALIC)");
            Take();
        }
        // A second line for the same class replaces the whole style, so BOLD from the first line
        // is lost unless it is repeated.
        if (ScriptStyle* existing = script_.StyleOf(style.name)) *existing = style;
        else script_.styles.push_back(style);
    }

    void MapLine() {
        const Lexeme& token = Expect(LexKind::Name, "a token name");
        int code = NumberOf(token);
        const Lexeme& className = Expect(LexKind::Name, "a class name");
        // The last mapping of a code wins. The class name is not checked against EFFECTS, so the
        // two sections may come in either order.
        script_.classOfCode[code] = className.text;
        script_.tokenNameOfCode.emplace(code, token.text);
    }

    // Reads a line such as Open (+[InText] -[Code]), with any number of changes, kept in their
    // written order.
    void StateLine() {
        const Lexeme& token = Expect(LexKind::Name, "a token name");
        int code = NumberOf(token);
        Expect(LexKind::OpenParen, "'(' before the state changes");
        // Creates the entry even for empty parentheses. A second line for the same token adds to
        // the changes of the first.
        auto& changes = script_.transitions[code];
        while (Peek().kind == LexKind::Plus || Peek().kind == LexKind::Minus) {
            ScriptTransition change;
            change.add = Take().kind == LexKind::Plus;
            // With false, "_empty_" has no special meaning and needs a #define like other state
            // names.
            change.states = StateList(false).states;
            changes.push_back(change);
        }
        Expect(LexKind::CloseParen, "'+[', '-[' or ')'");
    }

    ScriptCondition Condition() {
        if (Peek().kind != LexKind::Open) return ScriptCondition{};
        return StateList(true);
    }

    // "[" names split by blanks, commas or line breaks "]".
    ScriptCondition StateList(bool allowEmptyWord) {
        ScriptCondition list;
        // Written brackets make the condition depend on the listed states, even when the list is
        // empty.
        list.always = false;
        Expect(LexKind::Open, "'['");
        // Sorts the numbers and drops duplicates: with A as 1 and B as 2, [B A B] gives 1, 2.
        std::set<int> states;
        while (Peek().kind != LexKind::Close) {
            // Commas are optional and may repeat. Line breaks do not show up here, as the lexer
            // leaves them out inside brackets.
            if (Peek().kind == LexKind::Comma) { Take(); continue; }
            const Lexeme& name = Expect(LexKind::Name, "a state name or ']'");
            if (allowEmptyWord && name.text == "_empty_") list.whenEmpty = true;
            else states.insert(NumberOf(name));
        }
        Take();
        list.states.assign(states.begin(), states.end());
        return list;
    }

    std::vector<Lexeme> lx_;
    size_t at_ = 0;
    Section section_ = Section::None;
    ColourScript script_;
    // Rules wait here in written order until Run copies them into the script and sorts words from
    // tokens.
    std::vector<ScriptRule> pendingRules_;
};

}  // namespace

ColourScript CompileColourScript(const std::string& text) {
    ScriptLexer lexer(text);
    ScriptReader reader(lexer.Run());
    return reader.Run();
}

}  // namespace vessaro
