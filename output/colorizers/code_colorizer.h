#pragma once
// The common part of the Object Pascal colorizers: the lexer run over a code
// sample, and the plain colorizers' writer with the prefixes and suffixes of
// the block and the inline form.

#include <string>

#include "output/colorizers/code_colorizer_interfaces.h"

namespace vessaro {

class Tqs_DelphiLexer;

class Tqs_CodeColorizer : public TInterfacedObject, public virtual Iqs_DelphiCodeColorizer {
public:
    Tqs_CodeColorizer();

    void Colorize(const std::string& text, bool allTokens, bool block, bool ignored) override;

protected:
    ~Tqs_CodeColorizer() override;

private:
    IntfPtr<Tqs_DelphiLexer> lexer_;
};

class Tqs_BaseCodeColorizer : public Tqs_CodeColorizer {
public:
    void BeginCode(bool block) override;
    void EndCode() override;

    void SetBlockPrefix(const std::string& text) { blockPrefix_ = text; }
    void SetBlockSuffix(const std::string& text) { blockSuffix_ = text; }
    void SetInlinePrefix(const std::string& text) { inlinePrefix_ = text; }
    void SetInlineSuffix(const std::string& text) { inlineSuffix_ = text; }

protected:
    virtual void WritePrefix();
    virtual void WriteSuffix();
    // Asserts that a writer is bound.
    IqsWriter& Writer();
    void SetWriter(IntfPtr<IqsWriter> writer);
    bool Block() const { return block_; }

private:
    IntfPtr<IqsWriter> writer_;
    bool block_ = true;
    std::string blockPrefix_;
    std::string inlinePrefix_;
    std::string blockSuffix_;
    std::string inlineSuffix_;
};

}  // namespace vessaro
