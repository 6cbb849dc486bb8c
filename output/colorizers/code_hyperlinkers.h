#pragma once
// Object Pascal colorizers that also link the library's types: a token after
// ":", "^", "as", "is" or "of", and each name of the ancestor list of
// "class(...)", "interface(...)", "dispinterface(...)" or "object(...)", is
// asked for as a type; when the output holds its topic it is written as a
// link, else (and every other token) through an inner plain colorizer.

#include <memory>

#include "output/colorizers/code_colorizer.h"

namespace vessaro {

class TqsSymbolName;
class Tqs_BaseCodeColorizer;
class Tqs_HTMLCodeColorizer;

class Tqs_BaseCodeColorizerAndHyperLinker : public Tqs_CodeColorizer {
public:
    Tqs_BaseCodeColorizerAndHyperLinker();

    // Binds the inner colorizer with the same arguments; the translator may
    // be nil (nothing is linked then).
    void Bind(IntfPtr<IqsWriter> writer, IntfPtr<IVessaro_CombinedLinkTranslator> translator, IInterface* context,
              IInterface* context2) override;
    void BeginCode(bool block) override;
    void OutputToken(TqsDelphiToken& token) override;
    void EndCode() override;

protected:
    ~Tqs_BaseCodeColorizerAndHyperLinker() override;
    // Made on first use.
    virtual IntfPtr<Tqs_BaseCodeColorizer> CreateInnerColorizer() = 0;
    virtual void OutputLinkedToken(TqsDelphiToken& token, const std::string& link) = 0;
    Tqs_BaseCodeColorizer& Inner();
    IqsWriter& Writer();

private:
    IntfPtr<IqsWriter> writer_;
    std::unique_ptr<TqsSymbolName> symbol_;
    bool linkNext_ = false;
    // Where the tokens stand towards an ancestor list: after the word of a
    // structured type, or between its parentheses.
    enum class Heritage { None, AfterWord, InList };
    Heritage heritage_ = Heritage::None;
    IntfPtr<IVessaro_CombinedLinkTranslator> translator_;
    IntfPtr<Tqs_BaseCodeColorizer> inner_;
};

class Tqs_RTFCodeColorizerAndHyperlinker : public Tqs_BaseCodeColorizerAndHyperLinker {
protected:
    IntfPtr<Tqs_BaseCodeColorizer> CreateInnerColorizer() override;
    // A jump of the RTF writer (the bound writer must be one; assertion).
    void OutputLinkedToken(TqsDelphiToken& token, const std::string& link) override;
};

class Tqs_HTMLCodeColorizerAndHyperlinker : public Tqs_BaseCodeColorizerAndHyperLinker {
public:
    // With usePre the block form is only "<PRE>" and "</PRE>".
    explicit Tqs_HTMLCodeColorizerAndHyperlinker(bool usePre = false) : usePre_(usePre) {}

protected:
    IntfPtr<Tqs_BaseCodeColorizer> CreateInnerColorizer() override;
    void OutputLinkedToken(TqsDelphiToken& token, const std::string& link) override;

private:
    bool usePre_;
};

}  // namespace vessaro
