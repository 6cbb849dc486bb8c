/*
 * Holds the texts of token kinds and keywords in tables indexed by their codes, with bounds checks
 * in front. The keyword look-up in ocl_keywords.cpp builds its hash slots from the same keyword
 * texts, so both directions share one list.
 */
#include "objectmodel/ocl/lexer/ocl_tokens.h"

#include "foundation/base/errors.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_Tokens";

// Indexed by token kind, so the order must follow the kind codes.
const char* const kKindNames[] = {
    "[keyword]", "[identifier]", "[comment]", "[integer]", "[real]", "[string]", "[collectionKind]",
    "->",        "@",            "|",         ":",         "::",     ",",        ".",
    "..",        "=",            ">",         ">=",        "<",      "<=",       "<>",
    "#",         "{",            "}",         "[",         "]",      "(",        ")",
    "-",         "+",            ";",         "/",         "*",      "[whitespace]",
};

struct Keyword {
    const char* text;
    const char* name;
};

// Indexed by keyword code. A new or changed word must also get a hash slot of its own in
// ocl_keywords.cpp, where a later word silently replaces an earlier one in the same slot.
const Keyword kKeywords[kOCLKeywordCount] = {
    {"and", "And"},         {"attr", "Attr"},       {"context", "Context"}, {"def", "Def"},
    {"else", "Else"},       {"endif", "Endif"},     {"endpackage", "Endpackage"},
    {"if", "If"},           {"implies", "Implies"}, {"in", "In"},           {"inv", "Inv"},
    {"let", "Let"},         {"not", "Not"},         {"oper", "Oper"},       {"or", "Or"},
    {"package", "Package"}, {"post", "Post"},       {"pre", "Pre"},         {"then", "Then"},
    {"xor", "Xor"},
};

const Keyword& KeywordOf(std::uint8_t code) {
    // Refuses kOCLKeywordCount too, which the look-up uses to mark an empty slot.
    if (code >= kOCLKeywordCount) RaiseInternalError("unknown ocl-keyword", kUnit);
    return kKeywords[code];
}

}  // namespace

std::string OCLTokenKindName(std::uint8_t kind) {
    if (kind > kOCLWhitespaceToken) RaiseAssertionFailed(kUnit, __LINE__, "unknown ocl token kind");
    return kKindNames[kind];
}

std::string OCLKeywordText(std::uint8_t code) { return KeywordOf(code).text; }

std::string OCLKeywordName(std::uint8_t code) { return KeywordOf(code).name; }

// The two-operand logical operators; "not" is left out.
bool IsOCLLogicalOperatorKeyword(std::uint8_t code) {
    return code == kOCLKeywordAnd || code == kOCLKeywordImplies || code == kOCLKeywordOr || code == kOCLKeywordXor;
}

// Derived from the kind, not from the source spelling, so "SET" and "set" give the same text.
std::string TQ4X_CollectionKindToken::GetText() { return OCLCollectionKindName(kind_); }

}  // namespace vessaro
