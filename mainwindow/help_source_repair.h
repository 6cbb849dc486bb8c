#pragma once
// A topic file that is not help-source XML: the parser's first error with
// its place, and the offer to open the file in the text editor to repair it.

#include <string>

namespace vessaro {

// Empty when the file parses as help-source XML, else the parser's first
// error and its place: "<message> (line L, column C)".
std::string HelpSourceParseProblem(const std::string& fileName);

// For a ".topics" file that does not parse: asks whether to open it in the
// HTML text editor and does so on Yes. False when the file parses (the
// caller opens it as usual); true when the question was asked.
bool OfferTextEditorForBrokenTopicFile(const std::string& fileName);

}  // namespace vessaro
