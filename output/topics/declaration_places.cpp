// Finding a declaration's line and column among the words of a unit.

#include "output/topics/declaration_places.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

struct Word {
    std::string_view text;  // an identifier, or one special character
    int line;
    int column;
    int depth;  // of round and square brackets
};

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// The identifiers and special characters of the interface section.
std::vector<Word> InterfaceWords(std::string_view text) {
    std::vector<Word> words;
    int line = 1;
    size_t lineStart = 0;
    int depth = 0;
    size_t i = 0;
    // Passes a line break at i (CR LF, CR or LF), counting the line.
    auto lineBreak = [&]() {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
        lineStart = i;
    };
    auto skipTo = [&](std::string_view end) {
        while (i < text.size() && text.compare(i, end.size(), end) != 0) {
            if (text[i] == '\r' || text[i] == '\n')
                lineBreak();
            else
                ++i;
        }
        i = std::min(text.size(), i + end.size());
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lineBreak();
        } else if (c == '{') {
            skipTo("}");
        } else if (c == '(' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            skipTo("*)");
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        } else if (c == '\'') {
            ++i;
            while (i < text.size() && text[i] != '\'' && text[i] != '\r' && text[i] != '\n') ++i;
            if (i < text.size() && text[i] == '\'') ++i;
        } else if (IsIdentifierStart(c)) {
            const size_t start = i;
            while (i < text.size() && IsIdentifierChar(text[i])) ++i;
            const std::string_view word = text.substr(start, i - start);
            if (AnsiSameText(word, "implementation")) break;
            words.push_back({word, line, static_cast<int>(start - lineStart) + 1, depth});
        } else {
            if (c == ')' || c == ']') depth = std::max(0, depth - 1);
            if (c != ' ' && c != '\t')
                words.push_back({text.substr(i, 1), line, static_cast<int>(i - lineStart) + 1, depth});
            if (c == '(' || c == '[') ++depth;
            ++i;
        }
    }
    return words;
}

std::string LowerIdentifier(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The words of one file indexed by name (identifiers are ASCII, so their
// case folds as ASCII): where each name is first declared at unit level (a
// name followed by "=", ":" or "," outside brackets), and where it follows
// a member keyword.
struct IndexedWords {
    explicit IndexedWords(std::string_view text) : words(InterfaceWords(text)) {
        for (size_t i = 0; i < words.size(); ++i) {
            if (!IsIdentifierStart(words[i].text[0])) continue;
            if (i + 1 < words.size() && words[i].depth == 0) {
                const std::string_view next = words[i + 1].text;
                if (next == "=" || next == ":" || next == ",") declared.emplace(LowerIdentifier(words[i].text), i);
            }
            if (i == 0) continue;
            for (const char* keyword : {"procedure", "function", "constructor", "destructor", "property"})
                if (AnsiSameText(words[i - 1].text, keyword)) {
                    members[LowerIdentifier(words[i].text)].push_back(i);
                    break;
                }
        }
    }
    // The index of the unit-level declaration of the name, or -1.
    int DeclarationOf(std::string_view name) const {
        const auto found = declared.find(LowerIdentifier(name));
        return found == declared.end() ? -1 : static_cast<int>(found->second);
    }
    // The index of the first member of the name after `from`, or -1.
    int MemberOf(size_t from, std::string_view name) const {
        const auto found = members.find(LowerIdentifier(name));
        if (found == members.end()) return -1;
        const auto at = std::upper_bound(found->second.begin(), found->second.end(), from);
        return at == found->second.end() ? -1 : static_cast<int>(*at);
    }

    std::vector<Word> words;
    std::unordered_map<std::string, size_t> declared;
    std::unordered_map<std::string, std::vector<size_t>> members;
};

}  // namespace

std::string DeclarationPlace(const std::string& fileName, std::string_view owner, std::string_view name) {
    return DeclarationPlaces(fileName, {{owner, name}}).front();
}

std::vector<std::string> DeclarationPlaces(const std::string& fileName, const std::vector<OwnerAndName>& declarations) {
    std::vector<std::string> places(declarations.size(), fileName);
    std::string text;
    try {
        text = ReadFileBytes(fileName);
    } catch (const std::exception&) {
        return places;
    }
    const IndexedWords indexed(text);
    for (size_t d = 0; d < declarations.size(); ++d) {
        const auto& [owner, name] = declarations[d];
        int found = -1;
        if (owner.empty()) {
            found = indexed.DeclarationOf(name);
        } else {
            const int ownerAt = indexed.DeclarationOf(owner);
            if (ownerAt >= 0) found = indexed.MemberOf(static_cast<size_t>(ownerAt), name);
        }
        if (found < 0) continue;
        const Word& word = indexed.words[static_cast<size_t>(found)];
        places[d] = fileName + ":" + std::to_string(word.line) + ":" + std::to_string(word.column);
    }
    return places;
}

}  // namespace vessaro
