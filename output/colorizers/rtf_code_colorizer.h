#pragma once
// Object Pascal code in WinHelp RTF: reserved words and directives bold,
// comments in the comment colour (colour 0 of the file), bold and small, all
// in the code font.

#include "output/colorizers/code_colorizer.h"

namespace vessaro {

class Tqs_RTFCodeColorizer : public Tqs_BaseCodeColorizer {
public:
    // The writer is required; the context must offer the RTF file's tables
    // (assertions). Registers the code font and takes its number.
    void Bind(IntfPtr<IqsWriter> writer, IntfPtr<IVessaro_CombinedLinkTranslator> translator, IInterface* context,
              IInterface* context2) override;
    void OutputToken(TqsDelphiToken& token) override;
};

// Plain text to RTF as code needs it: a tab as three blanks, each line break
// (CR LF, CR or LF) as "\line ", backslash and braces escaped, characters
// as RTFCharacters writes them.
std::string CodeTextToRtf(std::string_view text);

}  // namespace vessaro
