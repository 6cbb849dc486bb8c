// Refusing connection-string values that would name a library or a file of
// settings to the driver manager or the driver.

#include "output/database/odbc_connection_checks.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {

// Screens property values before they go into a connection string. RefusedODBCKeyIn tries each
// refused key at each position of a text through SetsKeyAt, and CheckODBCPropertyValue turns a hit
// into an error that names the property. CheckODBCDriverName handles the driver's name separately,
// by comparing it with the installed ones. The scan does not parse attributes, so a key followed
// by "=" is refused even inside another attribute's value.
bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSkippedBeforeEquals(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '}'; }

bool SetsKeyAt(std::string_view text, std::size_t at, std::string_view key) {
    // The key must start a word: in "MYDRIVER=x" the match at position 2 follows a "Y" and doesn't
    // count.
    if (at > 0 && IsKeyCharacter(text[at - 1])) return false;
    if (!SameText(text.substr(at, key.size()), key)) return false;
    std::size_t i = at + key.size();
    while (i < text.size() && IsSkippedBeforeEquals(text[i])) ++i;
    // An equals sign must follow, after skipped blanks or braces: "DRIVER =x" sets the key,
    // "DRIVERS=x" does not.
    return i < text.size() && text[i] == '=';
}

std::string Quoted(std::string_view property) { return "\"" + std::string(property) + "\""; }

}  // namespace

const std::vector<std::string>& RefusedODBCKeys() {
    // This spelling and order also appear in the error text, where the last two keys are joined by
    // "or".
    static const std::vector<std::string> keys{"DRIVER",    "FILEDSN",    "SAVEFILE", "DMEnvAttr",
                                               "DMConnAttr", "DMStmtAttr", "LoadExt"};
    return keys;
}

std::optional<std::string> RefusedODBCKeyIn(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        for (const std::string& key : RefusedODBCKeys())
            if (at + key.size() <= text.size() && SetsKeyAt(text, at, key)) return key;
    return std::nullopt;
}

void CheckODBCPropertyValue(std::string_view property, std::string_view value) {
    // A NUL would end the text early for C functions that read it, so it is refused before the key
    // scan.
    if (value.find('\0') != std::string_view::npos)
        throw Exception("The " + Quoted(property) + " property holds a NUL character.");
    if (const std::optional<std::string> key = RefusedODBCKeyIn(value)) {
        std::string keys;
        const std::vector<std::string>& refused = RefusedODBCKeys();
        for (std::size_t i = 0; i < refused.size(); ++i)
            keys += (i == 0 ? "" : i + 1 == refused.size() ? " or " : ", ") + refused[i];
        throw Exception("The " + Quoted(property) + " property sets " + *key +
                        "; a project's database settings may not set " + keys +
                        " (the ODBC driver is named by the \"Provider\" property, a driver of odbcinst.ini).");
    }
}

void CheckODBCDriverName(std::string_view property, std::string_view name,
                         const std::vector<std::string>& installedDrivers) {
    // An empty name means that no driver was chosen, which is allowed.
    if (name.empty()) return;
    // Path separators are refused ahead of the list, because unixODBC can take a path in DRIVER as
    // the library to load.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        throw Exception("The " + Quoted(property) +
                        " property names a file; it takes only the name of an ODBC driver of odbcinst.ini: " +
                        std::string(name));
    for (const std::string& installed : installedDrivers)
        if (SameText(installed, name)) return;
    throw Exception("The " + Quoted(property) + " property names no ODBC driver of odbcinst.ini: " +
                    std::string(name));
}

}  // namespace vessaro
