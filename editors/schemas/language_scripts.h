#pragma once
// The colouring scripts of the languages the text editors open (Pascal, VB,
// Java, CPP, HTML): script files in scripts/, compiled into the program.

#include <string>
#include <vector>

#include "editors/schemas/script_parser.h"

namespace vessaro {

struct LanguageScriptText {
    const char* name;
    const char* text;
};

// In name order.
const std::vector<LanguageScriptText>& LanguageScriptTexts();

// The language's parser, compiled on first use and kept for the run; nil
// for a name (any case) no language script has.
IntfPtr<TqsScriptParser> LanguageScriptParser(const std::string& name);

}  // namespace vessaro
