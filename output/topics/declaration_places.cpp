// Finding a declaration's line and column among the words of a unit.

#include "output/topics/declaration_places.h"

#include <exception>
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

// The index of the unit-level declaration of the name from `from` on, or -1.
int DeclarationOf(const std::vector<Word>& words, size_t from, std::string_view name) {
    for (size_t i = from; i + 1 < words.size(); ++i) {
        const std::string_view next = words[i + 1].text;
        if (words[i].depth == 0 && AnsiSameText(words[i].text, name) && (next == "=" || next == ":" || next == ","))
            return static_cast<int>(i);
    }
    return -1;
}

int MemberOf(const std::vector<Word>& words, size_t from, std::string_view name) {
    for (size_t i = from + 1; i < words.size(); ++i) {
        if (!AnsiSameText(words[i].text, name)) continue;
        for (const char* keyword : {"procedure", "function", "constructor", "destructor", "property"})
            if (AnsiSameText(words[i - 1].text, keyword)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string DeclarationPlace(const std::string& fileName, std::string_view owner, std::string_view name) {
    std::string text;
    try {
        text = ReadFileBytes(fileName);
    } catch (const std::exception&) {
        return fileName;
    }
    const std::vector<Word> words = InterfaceWords(text);
    int found = -1;
    if (owner.empty()) {
        found = DeclarationOf(words, 0, name);
    } else {
        const int ownerAt = DeclarationOf(words, 0, owner);
        if (ownerAt >= 0) found = MemberOf(words, static_cast<size_t>(ownerAt), name);
    }
    if (found < 0) return fileName;
    const Word& word = words[static_cast<size_t>(found)];
    return fileName + ":" + std::to_string(word.line) + ":" + std::to_string(word.column);
}

}  // namespace vessaro
