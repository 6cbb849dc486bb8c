// The lexer run shared by the Object Pascal colorizers, and the prefixes and
// suffixes of the plain ones.

#include "output/colorizers/code_colorizer.h"

#include "foundation/base/errors.h"
#include "foundation/files/writer.h"
#include "sourceanalysis/parsing/delphi_lexer.h"

namespace vessaro {

namespace {
// Runs the lexer over a code sample and hands its tokens one by one to the virtual OutputToken,
// between a BeginCode and an EndCode that write a prefix and a suffix. The plain colorizers keep
// the block flag given to BeginCode until EndCode, so both ends come from the same form.
constexpr const char* kUnit = "L1CodeColorizers";
}

Tqs_CodeColorizer::Tqs_CodeColorizer() : lexer_(new Tqs_DelphiLexer) {}

Tqs_CodeColorizer::~Tqs_CodeColorizer() = default;

void Tqs_CodeColorizer::Colorize(const std::string& text, bool allTokens, bool block, bool /*ignored*/) {
    lexer_->SetSourceText(text);
    BeginCode(block);
    try {
        while (TqsDelphiToken* token = lexer_->NextToken())
            if (allTokens || token->IsSignificant()) OutputToken(*token);
    } catch (...) {
        EndCode();
        lexer_->Detach();
        throw;
    }
    // Stands outside the try, so a failure while writing the suffix does not lead to a second
    // EndCode.
    EndCode();
    lexer_->Detach();
}

void Tqs_BaseCodeColorizer::BeginCode(bool block) {
    block_ = block;
    WritePrefix();
}

void Tqs_BaseCodeColorizer::EndCode() { WriteSuffix(); }

void Tqs_BaseCodeColorizer::WritePrefix() { Writer().WriteString(block_ ? blockPrefix_ : inlinePrefix_); }

void Tqs_BaseCodeColorizer::WriteSuffix() { Writer().WriteString(block_ ? blockSuffix_ : inlineSuffix_); }

IqsWriter& Tqs_BaseCodeColorizer::Writer() {
    QS_ASSERT(writer_, kUnit);
    return *writer_;
}

void Tqs_BaseCodeColorizer::SetWriter(IntfPtr<IqsWriter> writer) { writer_ = std::move(writer); }

}  // namespace vessaro
