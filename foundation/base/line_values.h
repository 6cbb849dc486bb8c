#pragma once
// Values written on one line of a line-based file (help projects, contents
// and keyword lists, INI-like files): a CR or LF inside one would start a
// line of its own there, a section or a file entry the value's author chose,
// so such a value is refused with its name.

#include <string>
#include <string_view>

namespace vessaro {

// True when text holds a CR or an LF.
bool HoldsLineBreak(std::string_view text);

// The text with each CR shown as "\r" and each LF as "\n".
std::string ShowLineBreaks(std::string_view text);

// The value itself; raises an Exception "<what> holds a line break: "..."."
// when it holds one, the value shown with its CR and LF as "\r" and "\n".
// what names the value and where it belongs ("The property \"Title\" of the
// project").
const std::string& OneLineValue(const std::string& value, std::string_view what);

}  // namespace vessaro
