#pragma once
// A parse that failed, with the place of its first error: the file (empty
// when the text came from memory), the line counted from 0, the column and
// the parser's message, for those that name the place themselves.

#include <string>
#include <utility>

#include "foundation/base/errors.h"

namespace vessaro {

struct ParsingErrorPlace {
    std::string file;
    int line = 0;
    int column = 0;
    std::string text;
};

class EQSParsingErrorAt : public EQSParsingError {
public:
    EQSParsingErrorAt(std::string message, ParsingErrorPlace place)
        : EQSParsingError(std::move(message)), place_(std::move(place)) {}
    const ParsingErrorPlace& Where() const noexcept { return place_; }

private:
    ParsingErrorPlace place_;
};

// "<file>:<line>:<column>: <text>" (line and column from 1, as a compiler
// says them) for a parse error that knows its file; else the message.
inline std::string ErrorWithPlace(const Exception& e) {
    const auto* at = dynamic_cast<const EQSParsingErrorAt*>(&e);
    if (!at || at->Where().file.empty()) return e.Message();
    const ParsingErrorPlace& place = at->Where();
    return place.file + ":" + std::to_string(place.line + 1) + ":" + std::to_string(place.column + 1) + ": " +
           place.text;
}

}  // namespace vessaro
