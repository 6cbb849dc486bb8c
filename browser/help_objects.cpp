// Cutting the HTML Help objects out of a page, in one pass over its tags.

#include "browser/help_objects.h"

namespace vessaro {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the tag name (lower case, with its "<" or "</") starts at the
// position and ends there: a blank, "/" or ">" or the page's end follows.
bool TagAt(const std::string& page, size_t at, const char* name) {
    size_t i = at;
    for (const char* c = name; *c; ++c, ++i)
        if (i >= page.size() || Lower(page[i]) != *c) return false;
    if (i == page.size()) return true;
    const char next = page[i];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '\f' || next == '/' || next == '>';
}

}  // namespace

std::string WithoutHelpObjects(const std::string& page) {
    std::string shown;
    size_t copied = 0;
    size_t start = 0;
    int depth = 0;
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        if (TagAt(page, at, "<object")) {
            if (depth++ == 0) start = at;
        } else if (depth > 0 && TagAt(page, at, "</object") && --depth == 0) {
            const size_t close = page.find('>', at);
            shown.append(page, copied, start - copied);
            if (close == std::string::npos) return shown;
            copied = close + 1;
            at = close;
        }
    }
    shown.append(page, copied, std::string::npos);
    return shown;
}

}  // namespace vessaro
