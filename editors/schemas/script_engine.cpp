// The colouring engine: at each byte the longest rule that applies in the
// current states wins (words before tokens on a tie); a token's state
// changes follow it.

#include "editors/schemas/script_engine.h"

#include <algorithm>
#include <cctype>

namespace vessaro {

namespace {

// Paints a line with token codes and carries state from one line to the next. ColourLine first
// finishes a range left open above, then at each position asks MatchLength about the rules whose
// condition holds, paints the winner and lets ApplyTransitions change the state set.
// ScriptColouring::Update drives it over a whole text and keeps the text, codes, line starts and
// start states of the last run, so that it can reuse an unchanged head and tail. ColourLine takes
// its candidates from the lists IndexRules builds, so those must be rebuilt when rules or
// ignoreCase change.
bool IsNameByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

char Fold(char c, bool ignoreCase) {
    return ignoreCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
}

// The parts of a condition are alternatives, so one listed state being set is enough. The binary
// search relies on `states` being sorted, which ApplyTransitions keeps up.
bool Applies(const ScriptCondition& when, const std::vector<int>& states) {
    if (when.always) return true;
    if (when.whenEmpty && states.empty()) return true;
    for (int s : when.states)
        if (std::binary_search(states.begin(), states.end(), s)) return true;
    return false;
}

bool MatchesAt(std::string_view line, size_t at, const std::string& text, bool ignoreCase) {
    // This check comes first so that line[at + i] below stays inside the line.
    if (at + text.size() > line.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (Fold(line[at + i], ignoreCase) != Fold(text[i], ignoreCase)) return false;
    return true;
}

// The end of a range's closing from `from`, npos when the line ends first.
size_t RangeEnd(const ScriptRule& rule, std::string_view line, size_t from, bool ignoreCase) {
    for (size_t i = from; i < line.size(); ++i) {
        // The escape byte hides the byte after it: with a backslash as escape and a quote as
        // closing, a\"b" closes at the second quote and gives 5. An escape of 0 means the rule has
        // none. An escape as the last byte moves `i` past the end, and the range stays open.
        if (rule.escape && line[i] == rule.escape) {
            ++i;
            continue;
        }
        if (MatchesAt(line, i, rule.close, ignoreCase)) return i + rule.close.size();
    }
    return std::string_view::npos;
}

// Length of the rule's match at `at`, 0 when it does not match. `open` tells
// whether a range ran past the line's end.
size_t MatchLength(const ScriptRule& rule, std::string_view line, size_t at, bool ignoreCase, bool& open) {
    open = false;
    switch (rule.kind) {
        case ScriptRuleKind::Word: {
            // The left boundary counts only when the word itself starts with a name byte: `if` is
            // refused inside `elif`, while `</` may follow a letter.
            if (IsNameByte(rule.text[0]) && at > 0 && IsNameByte(line[at - 1])) return 0;
            if (!MatchesAt(line, at, rule.text, ignoreCase)) return 0;
            size_t end = at + rule.text.size();
            // With nonAlphaAfter, `in` does not match at the start of `int`. At the line's end
            // there is no next byte to test, and the word stands.
            if (rule.nonAlphaAfter && end < line.size() && IsNameByte(line[end])) return 0;
            return rule.text.size();
        }
        case ScriptRuleKind::Literal:
            return MatchesAt(line, at, rule.text, ignoreCase) ? rule.text.size() : 0;
        case ScriptRuleKind::ToLineEnd:
            return MatchesAt(line, at, rule.text, ignoreCase) ? line.size() - at : 0;
        case ScriptRuleKind::Range: {
            if (!MatchesAt(line, at, rule.text, ignoreCase)) return 0;
            size_t end = RangeEnd(rule, line, at + rule.text.size(), ignoreCase);
            // An unclosed range claims the rest of the line and competes with the other rules on
            // that length.
            if (end == std::string_view::npos) {
                open = true;
                return line.size() - at;
            }
            return end - at;
        }
        case ScriptRuleKind::Identifier: {
            // The extra characters count as name bytes inside a match and just before it, but
            // cannot start one. With `-` as an extra, `a-b` is one match of 3 bytes and none
            // starts at `b`.
            auto isName = [&](char c) { return IsNameByte(c) || rule.extraNameChars.find(c) != std::string::npos; };
            char first = line[at];
            if (!(std::isalpha(static_cast<unsigned char>(first)) || first == '_')) return 0;
            if (at > 0 && isName(line[at - 1])) return 0;
            size_t end = at + 1;
            while (end < line.size() && isName(line[end])) ++end;
            return end - at;
        }
        case ScriptRuleKind::Number: {
            if (!std::isdigit(static_cast<unsigned char>(line[at]))) return 0;
            if (at > 0 && IsNameByte(line[at - 1])) return 0;
            // After the first digit, letters, digits, `_` and dots are all taken: `0x1F` gives 4
            // and `1.5em` gives 5, while `1e-5` stops at the minus and gives 2.
            size_t end = at + 1;
            while (end < line.size() && (IsNameByte(line[end]) || line[end] == '.')) ++end;
            return end - at;
        }
    }
    return 0;
}

void ApplyTransitions(const ColourScript& script, int code, std::vector<int>& states) {
    auto found = script.transitions.find(code);
    if (found == script.transitions.end()) return;
    for (const auto& change : found->second) {
        for (int s : change.states) {
            // lower_bound serves both as the presence test and as the insertion point, so the set
            // stays sorted and free of duplicates; Applies and the state comparison in Update need
            // that. Changes run in their listed order: from {5}, adding 6 and then removing 5
            // leaves {6}.
            auto at = std::lower_bound(states.begin(), states.end(), s);
            bool present = at != states.end() && *at == s;
            if (change.add && !present) states.insert(at, s);
            if (!change.add && present) states.erase(at);
        }
    }
}

}  // namespace

// Identifiers and numbers test their own first byte (by the locale's
// classes), as does a rule whose text starts with a byte above ASCII: they
// are tried at bytes that may start them.
void IndexRules(ColourScript& script) {
    // Starting from empty lists lets a repeated call replace the index without listing a rule
    // twice.
    script.rulesByFirstByte.assign(256, {});
    for (size_t r = 0; r < script.rules.size(); ++r) {
        const ScriptRule& rule = script.rules[r];
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            bool candidate = false;
            if (rule.kind == ScriptRuleKind::Identifier || rule.kind == ScriptRuleKind::Number)
                candidate = true;
            else if (rule.text.empty())
                candidate = false;  // matches nothing
            else if (static_cast<unsigned char>(rule.text[0]) >= 0x80)
                candidate = byte >= 0x80;
            else
                candidate = byte < 0x80 && Fold(c, script.ignoreCase) == Fold(rule.text[0], script.ignoreCase);
            // A list may hold a rule that fails later in MatchLength, but must not miss one that
            // could match, since ColourLine tries no others. Rules go in by rising index, which
            // decides ties. With ignoreCase, a rule starting with `D` is listed under both 68 and
            // 100.
            if (candidate) script.rulesByFirstByte[static_cast<size_t>(byte)].push_back(static_cast<int>(r));
        }
    }
}

ScriptLineState ColourLine(const ColourScript& script, std::string_view line, const ScriptLineState& start,
                           std::vector<int>& codes) {
    // Bytes that no rule claims keep code 0.
    codes.assign(line.size(), 0);
    ScriptLineState state = start;
    size_t at = 0;
    if (state.openRule >= 0) {
        const ScriptRule& rule = script.rules[static_cast<size_t>(state.openRule)];
        // The opening text lies on an earlier line, so the search for the closing starts at byte
        // 0.
        size_t end = RangeEnd(rule, line, 0, script.ignoreCase);
        size_t stop = end == std::string_view::npos ? line.size() : end;
        std::fill(codes.begin(), codes.begin() + static_cast<long>(stop), rule.code);
        // The range is still open, so openRule stays set and its transitions wait for the line
        // that closes it. An empty line also passes the state on here.
        if (end == std::string_view::npos) return state;
        state.openRule = -1;
        ApplyTransitions(script, rule.code, state.states);
        at = end;
    }
    while (at < line.size()) {
        size_t best = 0;
        int bestRule = -1;
        bool bestOpen = false;
        auto tryRule = [&](size_t r) {
            const ScriptRule& rule = script.rules[r];
            if (!Applies(rule.when, state.states)) return;
            bool open = false;
            size_t length = MatchLength(rule, line, at, script.ignoreCase, open);
            // The strict comparison keeps the earlier rule when lengths are equal. A length of 0
            // cannot win, so a chosen rule moves `at` forward and the loop ends.
            if (length > best) {
                best = length;
                bestRule = static_cast<int>(r);
                bestOpen = open;
            }
        };
        // Without an index every rule is tried, in the same rising order, so ties fall the same
        // way.
        if (script.rulesByFirstByte.empty()) {
            for (size_t r = 0; r < script.rules.size(); ++r) tryRule(r);
        } else {
            for (int r : script.rulesByFirstByte[static_cast<unsigned char>(line[at])]) tryRule(static_cast<size_t>(r));
        }
        if (bestRule < 0) {
            ++at;
            continue;
        }
        const ScriptRule& rule = script.rules[static_cast<size_t>(bestRule)];
        std::fill(codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + best), rule.code);
        at += best;
        // The transitions are skipped here and applied when a later line closes the range.
        if (bestOpen) {
            state.openRule = bestRule;
            return state;
        }
        ApplyTransitions(script, rule.code, state.states);
    }
    return state;
}

namespace {

// Line starts of a text; CR LF, lone CR and lone LF each end a line.
std::vector<size_t> LineStartsOf(const std::string& text) {
    // Even an empty text has one line. `a`, CR LF, `b` gives {0, 3}; a text that finishes with a
    // line end gets an empty last line.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
    }
    return starts;
}

size_t ContentEnd(const std::string& text, size_t start, size_t nextStart) {
    size_t end = nextStart;
    while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    return end;
}

}  // namespace

std::vector<int> ColourText(const ColourScript& script, const std::string& text) {
    ScriptColouring colouring(script);
    colouring.Update(text);
    return colouring.Codes();
}

int ScriptColouring::Update(const std::string& text) {
    std::vector<size_t> starts = LineStartsOf(text);
    size_t lines = starts.size();
    // The first line whose bytes (with line end) differ from before.
    size_t firstChanged = 0;
    size_t common = std::min(lines, lineStarts_.size());
    // Line ends are part of the comparison, so turning an LF into CR LF counts as a change to that
    // line.
    while (firstChanged < common && starts[firstChanged] == lineStarts_[firstChanged]) {
        size_t begin = starts[firstChanged];
        size_t endNew = firstChanged + 1 < lines ? starts[firstChanged + 1] : text.size();
        size_t endOld = firstChanged + 1 < lineStarts_.size() ? lineStarts_[firstChanged + 1] : text_.size();
        if (endNew != endOld || text.compare(begin, endNew - begin, text_, begin, endOld - begin) != 0) break;
        ++firstChanged;
    }
    if (firstChanged == lines && lines == lineStarts_.size() && text.size() == text_.size()) {
        lastColoured_ = 0;
        return static_cast<int>(lines);
    }
    // Lines after the change keep their old codes and states, shifted; the
    // old tail is matched from the end of the text.
    std::vector<int> newCodes(text.size(), 0);
    std::copy(codes_.begin(), codes_.begin() + static_cast<long>(firstChanged < lineStarts_.size() ? lineStarts_[firstChanged] : 0),
              newCodes.begin());
    std::vector<ScriptLineState> newStates(lines + 1);
    // The first changed line's own start state is still good, because it depends only on the lines
    // above it.
    for (size_t i = 0; i <= firstChanged && i < startStates_.size(); ++i) newStates[i] = startStates_[i];
    if (firstChanged == 0) newStates[0] = ScriptLineState{};
    size_t tailLines = 0;  // unchanged lines at the end, counted from the end
    // The two limits keep the tail from overlapping the unchanged head in either text.
    while (tailLines < lines - firstChanged && tailLines < lineStarts_.size() - std::min(lineStarts_.size(), firstChanged)) {
        size_t newLine = lines - 1 - tailLines, oldLine = lineStarts_.size() - 1 - tailLines;
        size_t newEnd = newLine + 1 < lines ? starts[newLine + 1] : text.size();
        size_t oldEnd = oldLine + 1 < lineStarts_.size() ? lineStarts_[oldLine + 1] : text_.size();
        if (newEnd - starts[newLine] != oldEnd - lineStarts_[oldLine] ||
            text.compare(starts[newLine], newEnd - starts[newLine], text_, lineStarts_[oldLine], oldEnd - lineStarts_[oldLine]) != 0)
            break;
        ++tailLines;
    }
    std::vector<int> lineCodes;
    int coloured = 0;
    size_t line = firstChanged;
    for (; line < lines; ++line) {
        size_t begin = starts[line];
        size_t next = line + 1 < lines ? starts[line + 1] : text.size();
        size_t end = ContentEnd(text, begin, next);
        ScriptLineState after =
            ColourLine(script_, std::string_view(text).substr(begin, end - begin), newStates[line], lineCodes);
        ++coloured;
        std::copy(lineCodes.begin(), lineCodes.end(), newCodes.begin() + static_cast<long>(begin));
        int endCode = after.openRule >= 0 ? script_.rules[static_cast<size_t>(after.openRule)].code : 0;
        std::fill(newCodes.begin() + static_cast<long>(end), newCodes.begin() + static_cast<long>(next), endCode);
        newStates[line + 1] = after;
        // Once past the edit, a line that starts as it did before keeps the rest.
        if (lines - 1 - line < tailLines) {
            size_t oldLine = lineStarts_.size() - (lines - line - 1) - 1;
            if (oldLine + 1 < startStates_.size() && startStates_[oldLine + 1] == after && line + 1 < lines) {
                size_t oldNext = lineStarts_[oldLine + 1];
                // The remaining lines are equal byte for byte, so both stretches have the same
                // length even when their offsets differ.
                std::copy(codes_.begin() + static_cast<long>(oldNext), codes_.end(),
                          newCodes.begin() + static_cast<long>(next));
                // This runs up to `lines` itself, to carry over the state after the last line as
                // well.
                for (size_t k = line + 1; k <= lines; ++k)
                    newStates[k] = startStates_[oldLine + 1 + (k - line - 1)];
                break;
            }
        }
    }
    text_ = text;
    codes_ = std::move(newCodes);
    lineStarts_ = std::move(starts);
    startStates_ = std::move(newStates);
    lastColoured_ = coloured;
    return static_cast<int>(firstChanged);
}

// Runs cover the codes without gaps, code 0 included: 0 0 5 5 5 0 gives (0, 2, 0), (2, 3, 5), (5,
// 1, 0). No codes give no runs.
std::vector<ScriptRun> RunsOf(const std::vector<int>& codes) {
    std::vector<ScriptRun> runs;
    for (size_t i = 0; i < codes.size();) {
        size_t j = i;
        while (j < codes.size() && codes[j] == codes[i]) ++j;
        runs.push_back({static_cast<int>(i), static_cast<int>(j - i), codes[i]});
        i = j;
    }
    return runs;
}

}  // namespace vessaro
