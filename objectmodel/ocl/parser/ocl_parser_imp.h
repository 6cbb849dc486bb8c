#pragma once
// The parser's class: its rules, its tokenizer, environments and operator
// functions.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/expressions/ocl_environment.h"
#include "objectmodel/ocl/expressions/ocl_grammar_functions.h"
#include "objectmodel/ocl/parser/ocl_parser.h"

namespace vessaro {

class IQ4X_OCLTokenizer;
class TQ4X_OCLToken;
class IOCLExpressionList;

class TQ4X_OCLParser : public TInterfacedObject, public virtual IQ4X_OCLParser {
public:
    // Trees deeper than this, or expressions nested deeper in the text, are
    // refused: their evaluation and release would run the stack down.
    static constexpr int kMaxDepth = 256;

    explicit TQ4X_OCLParser(IntfPtr<IQ4X_ObjectModels> models);

    IntfPtr<IOclExternalVariableDeclarations> GetExternalVariables() override;
    void SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations> declarations) override;
    IntfPtr<IOCLExpression> ParseExpression(const std::string& text) override;
    IntfPtr<IOclExpressionListWithOffsets> ParseExpressionList(const std::string& text,
                                                               std::uint8_t separator) override;

protected:
    // Made on the first parse.
    virtual IntfPtr<IQ4X_OCLTokenizer> CreateTokenizer();

private:
    // An expression with the depth of its tree.
    struct TParsed {
        IntfPtr<IOCLExpression> expression;
        int depth = 0;
    };
    // What an error at a token names: its offset and the length of its text.
    struct TPlace {
        std::int32_t offset = 0;
        std::int32_t length = 0;
    };

    void Start(const std::string& text);
    void Next();
    bool AtSymbol(std::uint8_t kind) const;
    bool AtKeyword(std::uint8_t code) const;
    TPlace Here() const;
    void CheckEnd();

    TParsed MatchExpression();
    TParsed MatchLogical();
    TParsed MatchRelational();
    TParsed MatchAdditive();
    TParsed MatchMultiplicative();
    TParsed MatchUnary();
    TParsed MatchPostfix();
    TParsed MatchPrimary();
    TParsed MatchExpression_If();
    TParsed MatchPropertyCall(std::uint8_t symbol, const TParsed* source);
    TParsed FunctionCall(const std::string& name, const TParsed& source, IntfPtr<IOCLExpressionList> arguments,
                         int argumentsDepth);
    TParsed TypeExpression(IQ4X_ObjectType* type, const TParsed* source, const std::string& joined, TPlace place);

    std::string MatchIdentifier(std::int32_t& offset);
    void MatchKeyword(std::uint8_t code);
    void MatchSymbol(std::uint8_t kind);

    // A node over operands of the depths given, checked against the limit.
    TParsed Built(IntfPtr<IOCLExpression> expression, int operandDepth, TPlace place);
    [[noreturn]] void RaiseAt(const std::string& text, TPlace place);
    [[noreturn]] void RaiseAtEnd(const std::string& lookingFor);

    IntfPtr<IQ4X_OCLTokenizer> tokenizer_;
    TQ4X_OCLToken* current_ = nullptr;
    IntfPtr<IQ4X_OCLTopLevelEnvironment> topLevel_;
    IntfPtr<IQ4X_OCLEnvironment> environment_;
    TQ4X_OCLGrammarEncodedFunctions functions_;
    int nesting_ = 0;
};

}  // namespace vessaro
