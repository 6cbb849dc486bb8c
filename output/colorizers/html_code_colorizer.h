#pragma once
// Object Pascal code in HTML: reserved words and directives bold, comments
// blue, quoted strings green, in a shaded table (block) or the code font
// (inline). Every token is escaped, so the code reads as written.

#include "output/colorizers/code_colorizer.h"

namespace vessaro {

class Tqs_HTMLCodeColorizer : public Tqs_BaseCodeColorizer {
public:
    Tqs_HTMLCodeColorizer();

    // The writer is required (assertion); nothing else is used.
    void Bind(IntfPtr<IqsWriter> writer, IntfPtr<IVessaro_CombinedLinkTranslator> translator, IInterface* context,
              IInterface* context2) override;
    void OutputToken(TqsDelphiToken& token) override;

private:
    std::string buffer_;
};

inline constexpr const char* kHTMLCodeBlockPrefix =
    "<table border=\"0\" bgcolor=\"#FFFED9\"  style=\"margin-top: 10; margin-bottom: 10;\"> <tr> <td><pre>";
inline constexpr const char* kHTMLCodeBlockSuffix = "</pre></td></tr></Table>";
inline constexpr const char* kHTMLCodeInlinePrefix = "<Font Face=\"Courier New\">";
inline constexpr const char* kHTMLCodeInlineSuffix = "</Font>";

}  // namespace vessaro
