// Unique identifiers for the entries of map files.

#include "output/mapfiles/map_file_names.h"

#include <set>
#include <string_view>

#include "foundation/base/ansi_text.h"
#include "output/mapfiles/map_files.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// Turns free texts into names that a C header or a Pascal unit can declare. MapFileNames cleans
// each text with MapFileIdentifier, moves it away from the reserved words of the language and
// settles clashes through a set of upper-cased names that lives for one call. It goes over the
// texts twice, so that those needing no change claim their names before the altered ones.
bool IsCKeyword(const std::string& name) {
    // The look-up minds letter case: "int" is reserved here while "Int" is free.
    static const std::set<std::string_view> kKeywords = {
        "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn",
        "_Static_assert", "_Thread_local", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand",
        "bitor", "bool", "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl",
        "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
        "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
        "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq",
        "private", "protected", "public", "register", "reinterpret_cast", "requires", "restrict", "return",
        "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template",
        "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "typeof", "union",
        "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
    return kKeywords.count(name) > 0;
}

bool IsPascalReservedWord(const std::string& name) {
    int id = 0;
    // "operator" is reserved by Free Pascal as well.
    return IsReservedWord(name, id) || SameText(name, "operator");
}

}  // namespace

bool IsMapFileReservedWord(TMapFileLanguage language, const std::string& name) {
    return language == TMapFileLanguage::C ? IsCKeyword(name) : IsPascalReservedWord(name);
}

std::vector<std::string> MapFileNames(TMapFileLanguage language, const std::vector<std::string>& texts) {
    std::vector<std::string> names(texts.size());
    std::set<std::string> given;
    const auto give = [&](std::size_t index) {
        std::string wanted = MapFileIdentifier(texts[index]);
        if (IsMapFileReservedWord(language, wanted)) wanted += '_';
        std::string name = wanted;
        // The number is put after the wanted name, not after the last try, so a third clash gives
        // "a_b_3" and not "a_b_2_3". With the texts "a-b" and "A_B", the second keeps its name in
        // the first pass; "a-b" then becomes "a_b", finds "A_B" taken and ends as "a_b_2".
        for (int suffix = 2; given.count(UpperCase(name)) > 0; ++suffix) name = wanted + "_" + std::to_string(suffix);
        given.insert(UpperCase(name));
        names[index] = name;
    };
    const auto keepsItsName = [&](std::size_t index) {
        return MapFileIdentifier(texts[index]) == texts[index] && !IsMapFileReservedWord(language, texts[index]);
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (keepsItsName(i)) give(i);
    // This condition must stay the exact opposite of the first pass, so that each index is named
    // once. Results are stored by index, so the order of the passes does not show in the returned
    // list.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!keepsItsName(i)) give(i);
    return names;
}

}  // namespace vessaro
