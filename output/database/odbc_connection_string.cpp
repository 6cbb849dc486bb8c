// Building, splitting and masking ODBC connection strings.

#include "output/database/odbc_connection_string.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"

namespace vessaro {

namespace {

// A connection string is split into attributes that remember where each written value stands, and
// masking uses those positions to overwrite secrets in place and leave the rest of the text as it
// was. Secrets can also be collected as a list and then searched for in other texts, such as error
// messages that repeat a connection string. The builder works in the other direction and joins
// attributes with ";". Masking and collecting share one key test, so they agree on what counts as
// a secret.
bool IsSecretKey(std::string_view key) { return SameText(key, "PWD") || SameText(key, "PASSWORD"); }

}  // namespace

std::string QuoteODBCValue(std::string_view value) {
    // The empty test must come before front(), which has no defined result on an empty view. A
    // value such as a}b stays as it is, since a brace means nothing to the splitter unless the
    // value starts with "{".
    if (value.find(';') == std::string_view::npos && (value.empty() || value.front() != '{')) return std::string(value);
    std::string quoted = "{";
    for (char c : value) {
        quoted += c;
        // Without the doubling the first inner brace would end the value: a;b}c is written as
        // {a;b}}c}.
        if (c == '}') quoted += '}';
    }
    return quoted + '}';
}

std::vector<TqsODBCAttribute> SplitODBCConnectionString(std::string_view text) {
    std::vector<TqsODBCAttribute> attributes;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t partStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != ';') ++i;
        TqsODBCAttribute attribute;
        attribute.key = TrimText(text.substr(partStart, i - partStart));
        if (i < text.size() && text[i] == '=') {
            ++i;
            std::size_t start = i;
            while (start < text.size() && text[start] == ' ') ++start;
            attribute.valueStart = start;
            if (start < text.size() && text[start] == '{') {
                i = start + 1;
                while (i < text.size()) {
                    if (text[i] == '}') {
                        // A pair of closing braces is one character of the value, a lone one ends
                        // it: {a}}b} gives the value a}b with a valueLength of 6.
                        if (i + 1 < text.size() && text[i + 1] == '}') {
                            attribute.value += '}';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    attribute.value += text[i++];
                }
                attribute.valueLength = i - start;
                while (i < text.size() && text[i] != ';') ++i;
            } else {
                i = attribute.valueStart;
                while (i < text.size() && text[i] != ';') ++i;
                attribute.value = TrimText(text.substr(start, i - start));
                // The length runs to the ";" and counts trailing blanks that the value leaves out:
                // "PWD= ab ;" gives valueStart 5, valueLength 3 and the value ab.
                attribute.valueLength = i - start;
            }
        } else {
            attribute.valueStart = i;
        }
        if (!attribute.key.empty() || attribute.valueLength > 0) attributes.push_back(std::move(attribute));
        if (i < text.size()) ++i;  // the ";"
    }
    return attributes;
}

std::string MaskODBCSecrets(std::string_view text) {
    std::string masked(text);
    const std::vector<TqsODBCAttribute> attributes = SplitODBCConnectionString(text);
    // From the end, so earlier positions stay valid.
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
        if (IsSecretKey(it->key) && it->valueLength > 0) masked.replace(it->valueStart, it->valueLength, kMaskedSecret);
    return masked;
}

std::vector<std::string> ODBCSecretsOf(std::string_view text) {
    std::vector<std::string> secrets;
    for (const TqsODBCAttribute& attribute : SplitODBCConnectionString(text))
        if (IsSecretKey(attribute.key) && !attribute.value.empty()) secrets.push_back(attribute.value);
    return secrets;
}

std::string ScrubSecrets(std::string text, const std::vector<std::string>& secrets) {
    std::vector<std::string> forms;
    for (const std::string& secret : secrets) {
        // An empty form would be found at every position, and the replacing loop below would
        // insert masks without end.
        if (secret.empty()) continue;
        forms.push_back(secret);
        forms.push_back(QuoteODBCValue(secret));
    }
    // Longer forms first, so a quoted form goes whole before its inside.
    std::sort(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
        // Forms of equal length are ordered by their text, so duplicates stand side by side as
        // unique needs. A secret that needs no quoting gives the same form twice.
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    for (const std::string& form : forms) {
        const std::string_view mask = kMaskedSecret;
        // The search goes on behind the inserted mask; otherwise a secret of "*" would be found
        // inside its own mask again and again.
        for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + mask.size()))
            text.replace(at, form.size(), mask);
    }
    return text;
}

void TqsODBCConnectionString::Separate() {
    if (!text_.empty()) text_ += ';';
}

void TqsODBCConnectionString::Add(std::string_view key, std::string_view value) {
    if (value.empty()) return;
    Separate();
    text_ += key;
    text_ += '=';
    text_ += QuoteODBCValue(value);
}

void TqsODBCConnectionString::AppendRaw(std::string_view text) {
    if (text.empty()) return;
    Separate();
    text_ += text;
}

}  // namespace vessaro
