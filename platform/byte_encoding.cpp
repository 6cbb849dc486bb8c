// iconv conversions for dictionaries.

#include "platform/byte_encoding.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>

namespace vessaro {

namespace {

// Cuts exactly the ten characters of the prefix, so "microsoft-cp1251" becomes "cp1251"; the test
// is case-sensitive, and other names pass through unchanged.
std::string IconvName(std::string name) {
    if (name.rfind("microsoft-", 0) == 0) name = name.substr(10);
    return name;
}

// Ignores case, hyphens and underscores, so "utf-8" and "UTF_8" both match; an empty name counts
// as UTF-8 too.
bool IsUTF8Name(const std::string& name) {
    std::string upper;
    for (const char c : name)
        if (c != '-' && c != '_') upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return upper.empty() || upper == "UTF8";
}

// Converts all of text; nullopt on a character the target lacks (when
// strict) or on a failure.
std::optional<std::string> Convert(const std::string& from, const std::string& to, const std::string& text,
                                   bool strict) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        // E2BIG only says that the 256-byte buffer is full: its contents are appended already, and
        // the next round goes on from where iconv left in and inLeft.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            if (strict) {
                iconv_close(cd);
                return std::nullopt;
            }
            ++in;  // skip the byte it cannot read
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

ByteEncoding::ByteEncoding(const std::string& name) : name_(IconvName(name)), utf8_(IsUTF8Name(name)) {
    if (!utf8_) {
        // A trial opening in the direction FromUTF8 uses; when iconv does not know the name, the
        // object falls back to handing text through unchanged both ways.
        iconv_t cd = iconv_open(name_.c_str(), "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1))
            utf8_ = true;
        else
            iconv_close(cd);
    }
}

std::optional<std::string> ByteEncoding::FromUTF8(const std::string& text) const {
    if (utf8_) return text;
    return Convert("UTF-8", name_, text, true);
}

std::string ByteEncoding::ToUTF8(const std::string& text) const {
    if (utf8_) return text;
    // Without strict, Convert gives nullopt only when iconv_open fails, and the result is then
    // empty.
    return Convert(name_, "UTF-8", text, false).value_or(std::string());
}

}  // namespace vessaro
