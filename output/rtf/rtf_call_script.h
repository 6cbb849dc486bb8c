#pragma once
// Writer calls written as text, one a line, for trying the RTF writer from
// the shell: the operation's name, then its arguments, each after a tab.
// In arguments "\t", "\r", "\n", "\\" and "\xHH" stand for a tab, CR, LF, a
// backslash and the byte HH. Blank lines are skipped.
//
//   BoldOn
//   WriteText	a{b}\\c\xE9
//   WriteJump	see	IDH_X

#include <string>
#include <string_view>

namespace vessaro {

class IqsRTFWriter;

// Runs every call on the writer. An unknown operation, a wrong number of
// arguments or an unreadable argument raises EConvertError naming the line.
void RunRTFCallScript(std::string_view script, IqsRTFWriter& writer);

}  // namespace vessaro
