#pragma once
// What the writers of help output call to put a code sample into their
// output in colour: the Object Pascal colorizers, the XML colorizers, and the
// tables an RTF colorizer registers its fonts and colours in.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsWriter;
class TqsDelphiToken;
class TqsHelp_FontTable;
class TqsHelp_ColorTable;
class IVessaro_CombinedLinkTranslator;

class Iqs_DelphiCodeColorizer : public virtual IInterface {
public:
    // The writer the code goes to; the translator (may be nil) links type
    // names; the contexts are what the writer's owner offers (the RTF
    // colorizers need an IqsRTFColorizerContext as the first).
    virtual void Bind(IntfPtr<IqsWriter> writer, IntfPtr<IVessaro_CombinedLinkTranslator> translator,
                      IInterface* context, IInterface* context2) = 0;
    // Remembers the form (block or inline) and writes its prefix.
    virtual void BeginCode(bool block) = 0;
    virtual void OutputToken(TqsDelphiToken& token) = 0;
    // Writes the suffix of the form BeginCode chose.
    virtual void EndCode() = 0;
    // Lexes the text and writes every token between prefix and suffix; with
    // allTokens false white space, line breaks, comments and compiler
    // directives are left out. The suffix is written also when lexing fails.
    virtual void Colorize(const std::string& text, bool allTokens, bool block, bool ignored) = 0;
};

class Iqs_XMLCodeColorizer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{BD9FEA41-1B6B-11D4-97A9-0080ADC83DCD}");
    // The tables are those of the RTF file being written (not owned); the
    // HTML colorizer needs only the writer.
    virtual void Bind(IntfPtr<IqsWriter> writer, TqsHelp_FontTable* fontTable, TqsHelp_ColorTable* colorTable) = 0;
    // Nothing for an empty text or without a writer.
    virtual void Colorize(const std::string& text, bool block) = 0;
    virtual void Unbind() = 0;
};

// The font and colour tables of the RTF file an RTF colorizer writes into;
// the converter writing that file offers them.
class IqsRTFColorizerContext : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6C3E2F0A-8D51-4B7E-9A26-3F1B7C5D9E42}");
    virtual TqsHelp_FontTable& GetFontTable() = 0;
    virtual TqsHelp_ColorTable& GetColorTable() = 0;
};

// The font of code in RTF.
inline constexpr const char* kCodeFontName = "Courier New";

}  // namespace vessaro
