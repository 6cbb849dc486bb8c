/*
 * Turns a lexeme into one line of text by testing its dynamic type against the known classes in
 * turn. ListTemplatoLexeme puts the resulting class name between the start offset and the written
 * text.
 */
#include "output/templato/templato_lexeme_listing.h"

#include "foundation/base/line_values.h"
#include "output/templato/templato_lexemes.h"

namespace vessaro {

namespace {

template <class T>
bool Is(const TqsLexeme& lexeme) {
    return dynamic_cast<const T*>(&lexeme) != nullptr;
}

}  // namespace

std::string TemplatoLexemeClassName(const TqsLexeme& lexeme) {
    // Derived classes before their bases.
    if (Is<TqsTemplatoLexeme_TemplateName>(lexeme)) return "TqsTemplatoLexeme_TemplateName";
    if (Is<TqsTemplatoLexeme_QuotedStringOrIdentifier>(lexeme)) return "TqsTemplatoLexeme_QuotedStringOrIdentifier";
    if (Is<TqsTemplatoLexeme_Identifier>(lexeme)) return "TqsTemplatoLexeme_Identifier";
    if (Is<TqsTemplatoLexeme_ReservedWord>(lexeme)) return "TqsTemplatoLexeme_ReservedWord";
    if (Is<TqsTemplatoLexeme_InvokeTemplate>(lexeme)) return "TqsTemplatoLexeme_InvokeTemplate";
    if (Is<TqsTemplatoLexeme_NormalText>(lexeme)) return "TqsTemplatoLexeme_NormalText";
    if (Is<TqsTemplatoLexeme_CommandStart>(lexeme)) return "TqsTemplatoLexeme_CommandStart";
    if (Is<TqsTemplatoLexeme_CommandEnd>(lexeme)) return "TqsTemplatoLexeme_CommandEnd";
    if (Is<TqsTemplatoLexeme_EnumMarker>(lexeme)) return "TqsTemplatoLexeme_EnumMarker";
    if (Is<TqsTemplatoLexeme_Dot>(lexeme)) return "TqsTemplatoLexeme_Dot";
    // A new class derived straight from TqsLexeme is listed under this name until it gets a test
    // of its own above.
    return "TqsLexeme";
}

// An invocation of Main at offset 12 gives: 12 TqsTemplatoLexeme_InvokeTemplate "%Main". Quotes
// inside the written text are not escaped.
std::string ListTemplatoLexeme(const TqsLexeme& lexeme) {
    return std::to_string(lexeme.StartOffset()) + " " + TemplatoLexemeClassName(lexeme) + " \"" +
           ShowLineBreaks(lexeme.GetWrittenText()) + "\"";
}

}  // namespace vessaro
