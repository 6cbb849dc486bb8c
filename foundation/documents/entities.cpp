/*
 * Replaces named entity references in a string with texts from a table that ignores letter case.
 * Expand finds the references and asks the register for each name; Add keeps the table sorted so
 * that Lookup can search it by halves. The two global functions hand out one shared register and
 * one shared expander, so an entity added to that register affects later expansions that use it.
 */
#include "foundation/documents/entities.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/char_set.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {

// Add and Lookup must order names by this same comparison, or the binary search would miss
// entries.
bool NameLess(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) < 0; }

// Narrower than the tokenizer's name characters: no ':' and only six of the
// accented letters (Å Æ Ø å æ ø in Windows-1252).
const TCharSet& EntityNameChars() {
    static const TCharSet chars = TCharSet::Of("-._") | TCharSet::Range('0', '9') | TCharSet::Range('A', 'Z') |
                                  TCharSet::Range('a', 'z') | TCharSet::Of("\xC5\xC6\xD8\xE5\xE6\xF8");
    return chars;
}

}  // namespace

IntfPtr<TqsEntityRegister> TqsEntityRegister::CreateWithPredefined() {
    IntfPtr<TqsEntityRegister> entityRegister(new TqsEntityRegister);
    entityRegister->Add("amp", "&");
    entityRegister->Add("lt", "<");
    entityRegister->Add("gt", ">");
    entityRegister->Add("apos", "'");
    entityRegister->Add("quot", "\"");
    return entityRegister;
}

bool TqsEntityRegister::Lookup(std::string_view name, std::string& text) {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), name,
                                        [](const auto& entry, std::string_view n) { return NameLess(entry.first, n); });
    // The search yields the first entry not less than the name, which may be a different name, so
    // equality is checked separately.
    if (found == entries_.end() || AnsiCompareText(found->first, name) != 0) return false;
    text = found->second;
    return true;
}

void TqsEntityRegister::Add(const std::string& name, const std::string& text) {
    // Inserting after equal names keeps the earliest one first, where the search in Lookup lands.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), name,
                                     [](std::string_view n, const auto& entry) { return NameLess(n, entry.first); });
    entries_.emplace(at, name, text);
}

std::string TqsEntityExpander::Expand(std::string_view text, IqsEntityRegister* entityRegister) {
    QS_ASSERT(entityRegister, "L1EntityRegister");
    const TCharSet& nameChars = EntityNameChars();
    std::string result;
    std::size_t copied = 0;  // text[0, copied) is accounted for
    std::size_t p = 0;
    while (p < text.size()) {
        if (text[p] != '&') {
            ++p;
            continue;
        }
        std::size_t q = p + 1;
        while (q < text.size() && nameChars.Contains(text[q])) ++q;
        // The name ran to the end of the text, so no complete reference can follow; the tail is
        // copied below as it stands.
        if (q == text.size()) break;
        if (text[q] != ';') {
            // In "&a&lt;" the first scan stops at the second '&', which must be examined again and
            // not skipped.
            p = q;  // the character that stopped the scan may start a reference
            continue;
        }
        std::string replacement;
        if (entityRegister->Lookup(text.substr(p + 1, q - p - 1), replacement)) {
            // For "a&lt;b", p is 1 and q is 4: "a" and the replacement are appended, copied
            // becomes 5, and the last append adds "b".
            result.append(text, copied, p - copied);
            result += replacement;
            copied = q + 1;
        }
        // After an unknown name copied has not moved, so the reference goes out unchanged with the
        // next stretch of text.
        p = q + 1;
    }
    result.append(text, copied);
    return result;
}

IqsEntityRegister& GlobalEntityRegister() {
    // Held by a static pointer, so the returned reference stays valid after the call and needs no
    // release by the caller.
    static const IntfPtr<TqsEntityRegister> entityRegister = TqsEntityRegister::CreateWithPredefined();
    return *entityRegister;
}

IqsEntityExpander& GlobalEntityExpander() {
    static const IntfPtr<TqsEntityExpander> expander(new TqsEntityExpander);
    return *expander;
}

}  // namespace vessaro
