/*
 * Turns a stored value into one line of text for display, choosing the form by the value's kind.
 * The date flag matters for integers alone; IsCacheDateField works it out from the table's layout.
 */
#include "sourceanalysis/cache/cache_field_text.h"

#include <ctime>

namespace vessaro {

namespace {

std::string Printable(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string result;
    for (unsigned char c : text) {
        // A tab becomes \x09. The backslash is escaped as well, to \x5C, so a literal "\x09" in
        // the text cannot be mistaken for a tab. Bytes from 0x80 up pass through, which keeps
        // UTF-8 readable.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            result += "\\x";
            result += kHex[c >> 4];
            result += kHex[c & 15];
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

std::string UtcText(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char buffer[32];
    // A time that has no calendar form is shown as its plain number of seconds.
    if (!gmtime_r(&time, &utc) || std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc) == 0)
        return std::to_string(seconds);
    return buffer;
}

}  // namespace

std::string CacheFieldText(const TqsSqliteValue& value, bool isDate) {
    switch (value.kind) {
        case SqliteValueKind::Null:
            return "";
        case SqliteValueKind::Integer:
            return isDate ? UtcText(value.integer) : std::to_string(value.integer);
        case SqliteValueKind::Text:
            return Printable(value.bytes);
        case SqliteValueKind::Blob:
            return "<" + std::to_string(value.bytes.size()) + " bytes>";
    }
    return "";
}

bool IsCacheDateField(const CacheTableDef* definition, const std::string& field) {
    if (!definition) return false;
    for (const CacheFieldDef& f : definition->fields)
        if (f.name == field) return f.type == CacheFieldType::DateTime;
    return false;
}

}  // namespace vessaro
