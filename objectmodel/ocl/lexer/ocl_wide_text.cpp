/*
 * Converts text between 8-bit and UTF-16 form and answers questions about single characters. The
 * conversions use only ICU's header macros and work without its library. The letter, digit and
 * upper-case tests call functions looked up at run time, so the first such test loads the library
 * and may throw. White space is decided by fixed ranges and needs no library.
 */
#include "objectmodel/ocl/lexer/ocl_wide_text.h"

#include <dlfcn.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {

// ICU's character classes, from the library opened with the first question
// (ICU names its functions with its version, as the header spells them).
#define VESSARO_ICU_NAME_TEXT(name) #name
// The extra macro level lets the name expand before it is turned into a string. With the inner
// macro alone, dlsym would be asked for the plain name instead of the versioned one.
#define VESSARO_ICU_NAME(name) VESSARO_ICU_NAME_TEXT(name)
struct CharacterClasses {
    decltype(&u_isalpha) isAlpha = nullptr;
    decltype(&u_isalnum) isAlnum = nullptr;
    decltype(&u_isupper) isUpper = nullptr;
};

const CharacterClasses& Icu() {
    // Initialised once, even with several threads asking. If loading throws, the variable stays
    // uninitialised and the next call tries again.
    static const CharacterClasses classes = [] {
        // Never closed: the classes serve until the program ends.
        void* handle = dlopen(VESSARO_ICU_UC_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            throw Exception(std::string("Cannot load " VESSARO_ICU_UC_SONAME ": ") + (why ? why : "not found"));
        }
        CharacterClasses loaded;
        loaded.isAlpha = reinterpret_cast<decltype(&u_isalpha)>(dlsym(handle, VESSARO_ICU_NAME(u_isalpha)));
        loaded.isAlnum = reinterpret_cast<decltype(&u_isalnum)>(dlsym(handle, VESSARO_ICU_NAME(u_isalnum)));
        loaded.isUpper = reinterpret_cast<decltype(&u_isupper)>(dlsym(handle, VESSARO_ICU_NAME(u_isupper)));
        // Checked together here so that the callers can use the pointers without testing them.
        if (!loaded.isAlpha || !loaded.isAlnum || !loaded.isUpper)
            throw Exception(VESSARO_ICU_UC_SONAME " lacks the character classes");
        return loaded;
    }();
    return classes;
}

}  // namespace

std::u16string OCLTextToWide(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        // U8_NEXT may step over several bytes of a broken sequence. Remembering the start lets the
        // loop convert just the first byte and look at the next one afresh: in E2 82 41, E2 and 82
        // are each converted alone, then 41 is read as "A".
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Not UTF-8 here: this one byte is a Windows-1252 character.
            result += AnsiToWide(text.substr(static_cast<size_t>(start), 1));
            i = start + 1;
            continue;
        }
        if (U_IS_BMP(c)) {
            result.push_back(static_cast<char16_t>(c));
        } else {
            // Beyond U+FFFF a character takes two units: U+1F600 becomes D83D DE00 and counts as 2
            // in OCLWideLength.
            result.push_back(static_cast<char16_t>(U16_LEAD(c)));
            result.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return result;
}

std::string OCLWideToText(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U16_NEXT(text.data(), i, length, c);
        // UTF-8 cannot encode a surrogate. Without the replacement U8_APPEND would fail, write
        // nothing and drop the character.
        if (U_IS_SURROGATE(c)) c = 0xFFFD;
        std::uint8_t buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        [[maybe_unused]] UBool failed = false;
        U8_APPEND(buffer, written, U8_MAX_LENGTH, c, failed);
        result.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(written));
    }
    return result;
}

std::int32_t OCLWideLength(std::string_view text) { return static_cast<std::int32_t>(OCLTextToWide(text).size()); }

bool IsOCLLetter(char32_t c) { return Icu().isAlpha(static_cast<UChar32>(c)) != 0; }

bool IsOCLLetterOrDigit(char32_t c) { return Icu().isAlnum(static_cast<UChar32>(c)) != 0; }

bool IsOCLUpperCase(char32_t c) { return Icu().isUpper(static_cast<UChar32>(c)) != 0; }

bool IsOCLWhiteSpace(char32_t c) {
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x3000;
}

}  // namespace vessaro
