#pragma once
// Lexemes of template files as text, one a line, for the diagnostics tool:
// the start offset, the class and the written text in double quotes with CR
// and LF shown as \r and \n.

#include <string>

namespace vessaro {

class TqsLexeme;

std::string TemplatoLexemeClassName(const TqsLexeme& lexeme);
std::string ListTemplatoLexeme(const TqsLexeme& lexeme);

}  // namespace vessaro
