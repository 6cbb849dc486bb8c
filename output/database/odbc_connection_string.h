#pragma once
// ODBC connection strings: attributes KEY=value separated by ";", a value
// that holds ";" or starts with "{" enclosed in braces with each "}" inside
// doubled, so no value can add attributes of its own. Secrets (the values of
// PWD and PASSWORD) are masked wherever a connection string is shown.

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

// What stands for a secret in every text the drivers show.
inline constexpr const char* kMaskedSecret = "********";

// The value as written after "KEY=": unchanged, or in braces when it holds
// ";" or starts with "{".
std::string QuoteODBCValue(std::string_view value);

struct TqsODBCAttribute {
    std::string key;    // as written, trimmed
    std::string value;  // braces removed, doubled "}" made single
    std::size_t valueStart = 0;  // where the written value starts in the text
    std::size_t valueLength = 0;
};

// The attributes of a connection string; empty parts are skipped, a part
// without "=" has an empty value, an unclosed brace runs to the end.
std::vector<TqsODBCAttribute> SplitODBCConnectionString(std::string_view text);

// The text with the value of every PWD or PASSWORD attribute (any letter
// case) replaced by the mask.
std::string MaskODBCSecrets(std::string_view text);

// The values of the PWD and PASSWORD attributes of a connection string.
std::vector<std::string> ODBCSecretsOf(std::string_view text);

// The text with every occurrence of each non-empty secret, as given and as
// quoted for a connection string, replaced by the mask: for error texts,
// which drivers may make from the connection string.
std::string ScrubSecrets(std::string text, const std::vector<std::string>& secrets);

// Builds a connection string attribute by attribute.
class TqsODBCConnectionString {
public:
    // Adds KEY=value with the value quoted; nothing when the value is empty.
    void Add(std::string_view key, std::string_view value);
    // Appends attributes the user wrote, unchanged, after a separator when
    // something precedes them; nothing when the text is empty.
    void AppendRaw(std::string_view text);
    const std::string& Text() const { return text_; }

private:
    void Separate();
    std::string text_;
};

}  // namespace vessaro
