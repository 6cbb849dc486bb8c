#pragma once
// The compiler of colouring scripts: text in, ColourScript out, or an
// EScriptError with the line and column of the first fault. The language
// is described in this folder's README.md.

#include <string>

#include "editors/schemas/colour_script.h"

namespace vessaro {

ColourScript CompileColourScript(const std::string& text);

}  // namespace vessaro
