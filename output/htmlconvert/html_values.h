#pragma once
// Values of topic files in HTML pages and contents files: escaped for text,
// attributes and script strings, page names that stay inside the output
// directory, and page text saved as UTF-8.

#include <string>
#include <string_view>

namespace vessaro {

// A value as topic files hold it (references unexpanded) for an attribute
// in double quotes: "<", ">" and '"' escaped, "&" kept only where it starts
// a complete reference.
std::string HTMLAttributeText(std::string_view value);

// Plain text (references already expanded) for HTML text or an attribute
// in double quotes: "&", "<", ">" and '"' escaped.
std::string HTMLEscapedText(std::string_view text);

// A value as topic files hold it with its references expanded: character
// references ("&#N;", "&#xH;") as UTF-8, named ones through the entity
// register; an unknown name stays as written. Page file names are the
// expanded ids, which is what a browser reads from an escaped href.
std::string ExpandedValue(std::string_view value);

// The same for a script's string in single quotes inside a script element:
// quotes, backslashes and the bytes that could end the script are written
// as escapes of the script language.
std::string ScriptStringText(std::string_view value);

// False for an empty id and for one holding "/" or "\": its page would
// leave the output directory.
bool IsPageID(std::string_view id);

// Text that is valid UTF-8 passes unchanged; any other byte is read as
// Windows-1252 and converted.
std::string PageTextToUTF8(std::string_view text);

// Saves the text as UTF-8 as a generated file (WriteGeneratedFile).
void SavePageText(std::string_view text, const std::string& fileName);

}  // namespace vessaro
