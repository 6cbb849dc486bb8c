/*
 * Hands out one static end marker, built on the first call, so comparing pointers is enough to
 * recognise it.
 */
#include "output/parsingkit/lexemes.h"

namespace vessaro {

std::string TqsDummyLexeme_EndOfLexemesMarker::GetText() const {
    return "#!¤)9g This is obviously no real lexeme. Contact support if you see this text!";
}

TqsLexeme* EndOfLexemesMarker() {
    static TqsDummyLexeme_EndOfLexemesMarker marker;
    return &marker;
}

}  // namespace vessaro
