// One-pass expansion of entity and character references.

#include "project/file/reference_expansion.h"

#include <cstdint>
#include <optional>

#include "foundation/base/utf8_ansi.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_nodes.h"
#include "foundation/documents/entities.h"

namespace vessaro {

namespace {

// The longest reference looked at: a name or number longer than this is no
// reference the system writes.
constexpr std::size_t kMaxReferenceLength = 64;

// The code of "#65" or "#x41"; nothing for a number that names no character.
std::optional<std::uint32_t> CharacterCode(std::string_view body) {
    // The size test lets a lone "#" through as decimal with no digits, which the next check
    // refuses.
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Leading zeros count towards the eight digits, so "#000000065" is refused although its value
    // is 65.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // For "#xE9" this goes 14, then 14 * 16 + 9 = 233. Since code is at most 0x10FFFF before
        // each step, the product cannot overflow 32 bits.
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        if (code > 0x10FFFF) return std::nullopt;
    }
    // Zero and the UTF-16 surrogates are numbers in range that stand for no character.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

}  // namespace

std::string ExpandReferences(std::string_view markup) {
    std::string result;
    result.reserve(markup.size());
    std::size_t p = 0;
    while (p < markup.size()) {
        const std::size_t amp = markup.find('&', p);
        if (amp == std::string_view::npos) break;
        result.append(markup, p, amp - p);
        // Stopping at "&" as well keeps a bare ampersand from swallowing the next reference: in "a
        // & b &lt;" the first one is copied as text and "&lt;" is still found.
        const std::size_t end = markup.find_first_of(";&", amp + 1);
        // The distance includes the ampersand, so a name or number of up to 63 characters passes.
        if (end == std::string_view::npos || markup[end] != ';' || end - amp > kMaxReferenceLength) {
            result += '&';
            p = amp + 1;
            continue;
        }
        const std::string_view body = markup.substr(amp + 1, end - amp - 1);
        const std::string_view reference = markup.substr(amp, end - amp + 1);
        if (!body.empty() && body[0] == '#') {
            if (const std::optional<std::uint32_t> code = CharacterCode(body))
                result += UTF8Of(*code);
            else
                result += reference;
        } else {
            result += GlobalEntityExpander().Expand(reference, &GlobalEntityRegister());
        }
        // Going on after the semicolon gives the single pass: "&amp;lt;" yields "&", then "lt;" is
        // copied as plain text, which leaves "&lt;".
        p = end + 1;
    }
    // The tail after the last reference, or the whole text when it holds no ampersand.
    if (p < markup.size()) result.append(markup, p);
    return result;
}

std::string ExpandedText(const TSGML_element& element) { return ExpandReferences(element.GetSubElementXMLText()); }

std::string ExpandedAttribute(const TSGML_element& element, const std::string& name) {
    const TSGML_Attribute* attribute = element.FindSpecifiedAttributeQuiet(name);
    return attribute ? ExpandReferences(attribute->GetValue()) : std::string();
}

}  // namespace vessaro
