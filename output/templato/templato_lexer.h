#pragma once
// The lexer of Templato template files: skips the text between templates,
// reads each template header "<Template Name=...>" and splits the body up to
// "</Template>" into literal text and commands.

#include <cstdint>
#include <string>

#include "output/parsingkit/lexer.h"

namespace vessaro {

class TqsTemplatoLexer : public TqsLexer {
public:
    void HandleChar(char c) override;
    std::string ClassName() const override { return "TqsTemplatoLexer"; }

private:
    void SkipWhiteSpace();
    void SkipHeaderSpaces();
    void SkipLineBreaks();
    void ReadHeader();
    // Reads a double- or single-quoted string or an identifier; false, with
    // the message "<description> expected.", when none stands there.
    bool ReadNameOrQuotedString(const std::string& description, std::string& name, std::uint8_t& quoteKind);
    void ReadBody();
    void FlushText(std::string& text);
    void ReadCommand();
};

}  // namespace vessaro
