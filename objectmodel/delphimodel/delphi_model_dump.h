#pragma once
// The Delphi model of one DelphiCode object as indented text, read back
// through the object model: for developers and golden tests. One line per
// item, two blanks per level: its object type, name, a member's visibility
// and the summary of its Doc object, quoted with C-style escapes.

#include <string>

namespace vessaro {

class IQ4X_Object;

std::string DumpDelphiModel(IQ4X_Object* delphiCode);

}  // namespace vessaro
