/*
 * Decides by looking ahead from a pointer whether a "<" or "&" begins a complete construct. The
 * checks share one table of character classes and small helpers that take a position and the end
 * of the text and return how far they came, so nothing is remembered between calls. Tags are
 * walked piece by piece with one scan for qualified names, while comments, CDATA sections and
 * processing instructions need only their closing mark somewhere later. Character references go
 * through the number reader and then through the test of what a document may hold.
 */
#include "foundation/markup/markup_lookahead.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vessaro {

namespace {

// Made on first use: markup may be read while other static objects are made.
struct TMarkupCharClasses {
    // Members are initialised in the order they are declared, so a set must stay below the sets it
    // is built from.
    TCharSet whiteSpace = TCharSet::Of("\t\n\r ");
    TCharSet latinLetters = TCharSet::Range(192, 214) | TCharSet::Range(216, 246) | TCharSet::Range(248, 255);
    TCharSet nameStart = TCharSet::Of(":_") | TCharSet::Range('A', 'Z') | TCharSet::Range('a', 'z') | latinLetters;
    TCharSet nameChars = nameStart | TCharSet::Of("-.") | TCharSet::Range('0', '9') | TCharSet::Range(183, 183);
    TCharSet nameCharsBeforeColon = nameChars - TCharSet::Of(":");
    TCharSet unquotedValueChars = nameChars | TCharSet::Of(";");
    TCharSet referenceNameStart = nameStart - TCharSet::Range(128, 255);
    TCharSet referenceNameChars = nameChars - TCharSet::Range(128, 255);
    TCharSet digits = TCharSet::Range('0', '9');
    TCharSet hexDigits = digits | TCharSet::Range('A', 'F') | TCharSet::Range('a', 'f');
};

const TMarkupCharClasses& Classes() {
    static const TMarkupCharClasses classes;
    return classes;
}

const char* Skip(const char* p, const char* end, const TCharSet& set) {
    while (p < end && set.Contains(*p)) ++p;
    return p;
}

bool StartsWith(const char* p, const char* end, std::string_view text) {
    // p must not lie past end: a negative difference would turn into a huge unsigned length.
    return static_cast<std::size_t>(end - p) >= text.size() && std::memcmp(p, text.data(), text.size()) == 0;
}

bool StartsWithIgnoringCase(const char* p, const char* end, std::string_view text) {
    if (static_cast<std::size_t>(end - p) < text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = p[i];
        // Only the scanned text is raised to upper case, so the pattern must be given in upper
        // case.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != text[i]) return false;
    }
    return true;
}

bool Contains(const char* p, const char* end, std::string_view text) {
    return std::string_view(p, static_cast<std::size_t>(end - p)).find(text) != std::string_view::npos;
}

// A qualified name as the tokenizer scans one: name characters up to a
// colon, then name characters. Returns where it ends (p when empty).
const char* QualifiedNameEnd(const char* p, const char* end) {
    p = Skip(p, end, Classes().nameCharsBeforeColon);
    if (p < end && *p == ':') p = Skip(p + 1, end, Classes().nameChars);
    return p;
}

}  // namespace

const TCharSet& MarkupWhiteSpace() { return Classes().whiteSpace; }
const TCharSet& MarkupNameStart() { return Classes().nameStart; }
const TCharSet& MarkupNameChars() { return Classes().nameChars; }
const TCharSet& MarkupNameCharsBeforeColon() { return Classes().nameCharsBeforeColon; }
const TCharSet& MarkupUnquotedValueChars() { return Classes().unquotedValueChars; }

std::size_t MarkupNameLength(const char* p, const char* end) {
    // The name scan alone would accept a digit or "-" in front, so the first byte is checked
    // apart: "1a" gives 0, "a1" gives 2.
    if (p >= end || !MarkupNameStart().Contains(*p)) return 0;
    return static_cast<std::size_t>(QualifiedNameEnd(p, end) - p);
}

bool IsCompleteReference(const char* p, const char* end) {
    if (end - p < 2 || *p != '&') return false;
    const char* body = p + 1;
    if (*body == '#') {
        ++body;
        const char* semicolon = static_cast<const char*>(std::memchr(body, ';', static_cast<std::size_t>(end - body)));
        if (!semicolon) return false;
        // The semicolon may lie far behind the reference; in "&#12 a;" the body is then "12 a",
        // which the number reader refuses.
        const std::optional<std::uint32_t> code =
            CharacterReferenceNumber(std::string_view(body, static_cast<std::size_t>(semicolon - body)));
        return code && IsDocumentCharacter(*code);
    }
    if (!Classes().referenceNameStart.Contains(*body)) return false;
    const char* after = Skip(body, end, Classes().referenceNameChars);
    return after < end && *after == ';';
}

std::optional<std::uint32_t> CharacterReferenceNumber(std::string_view body) {
    const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
    if (hex) body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    const TCharSet& digits = hex ? Classes().hexDigits : Classes().digits;
    std::uint32_t code = 0;
    for (const char c : body) {
        if (!digits.Contains(c)) return std::nullopt;
        const std::uint32_t digit = c <= '9' ? static_cast<std::uint32_t>(c - '0')
                                             : static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
        // Capping at each digit prevents overflow: the largest step is 0x110000 * 16 + 15 =
        // 0x110000F, which fits 32 bits. A capped number stays capped, and IsDocumentCharacter
        // refuses it.
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + digit, 0x110000);
    }
    return code;
}

bool IsDocumentCharacter(std::uint32_t code) {
    return code != 0 && (code < 0xD800 || code > 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

std::size_t ReferenceNameFault(std::string_view name) {
    // "a b" gives 1 and "1a" gives 0; an empty name gives npos, the same as a faultless one.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (!(i == 0 ? Classes().referenceNameStart : Classes().referenceNameChars).Contains(name[i])) return i;
    return std::string_view::npos;
}

bool IsWellFormedStartTag(const char* p, const char* end) {
    if (end - p < 2 || *p != '<' || !MarkupNameStart().Contains(p[1])) return false;
    p = Skip(QualifiedNameEnd(p + 1, end), end, MarkupWhiteSpace());
    while (p < end && *p != '/' && *p != '>') {
        const char* name = p;
        p = QualifiedNameEnd(p, end);
        // Without this an attribute with no name, as in <a ="x">, would pass.
        if (p == name) return false;
        p = Skip(p, end, MarkupWhiteSpace());
        if (p >= end || *p != '=') return false;
        p = Skip(p + 1, end, MarkupWhiteSpace());
        if (p < end && (*p == '"' || *p == '\'')) {
            const char quote = *p++;
            while (p < end && *p != quote) ++p;
            // Only the same quote ends the value, so a ">" inside it does not end the tag; a quote
            // left open fails here.
            if (p >= end) return false;
            ++p;
        } else {
            const char* value = p;
            // "/" is no value character, so <a b=c/> has the value "c" and still closes as an
            // empty tag.
            p = Skip(p, end, MarkupUnquotedValueChars());
            if (p == value) return false;
        }
        p = Skip(p, end, MarkupWhiteSpace());
    }
    if (p >= end) return false;
    // A "/" counts only with ">" right behind it: "<a/>" passes, "<a / >" does not.
    return *p == '>' || (end - p >= 2 && p[1] == '>');
}

bool IsWellFormedEndTag(const char* p, const char* end) {
    if (!StartsWith(p, end, "</")) return false;
    const std::size_t name = MarkupNameLength(p + 2, end);
    if (name == 0) return false;
    p = Skip(p + 2 + name, end, MarkupWhiteSpace());
    return p < end && *p == '>';
}

bool IsCompleteSpecialMarkup(const char* p, const char* end) {
    // The search starts behind the opening mark, so its own dashes cannot serve as the closing
    // ones: "<!-->" is no complete comment.
    if (StartsWith(p, end, "<!--")) return Contains(p + 4, end, "-->");
    if (StartsWith(p, end, "<![") && StartsWithIgnoringCase(p + 3, end, "CDATA["))
        return Contains(p + 9, end, "]]>");
    if (StartsWith(p, end, "<?")) return Contains(p + 2, end, "?>");
    return false;
}

}  // namespace vessaro
