#pragma once
// Text for HTML: escaping that lets complete references through, and page
// file names.

#include <string>
#include <string_view>

namespace vessaro {

class IqsHTMLTransliterator {
public:
    virtual ~IqsHTMLTransliterator() = default;
    virtual std::string Transliterate(std::string_view text) = 0;
};

// "<" and ">" become "&lt;" and "&gt;"; an "&" stays bare only where it
// starts a complete reference ("&name;", "&#N;", "&#xH;"), any other becomes
// "&amp;". All other bytes are copied.
class TqsHTMLTransliterator : public IqsHTMLTransliterator {
public:
    std::string Transliterate(std::string_view text) override;
};

std::string HTMLTransliterate(std::string_view text);

// The name with ".htm" appended unless its extension is ".htm" or ".html"
// (any letter case).
std::string EnsureHTMLExtension(std::string_view fileName);

}  // namespace vessaro
