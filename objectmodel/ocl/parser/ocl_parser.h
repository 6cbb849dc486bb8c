#pragma once
// The OCL parser: turns an expression, or a list of expressions separated by
// a given symbol, into an expression tree by recursive descent over the
// tokenizer's tokens. Type names resolve against the object models, variables
// against the environment, properties against the source's object type, and
// operators and other calls against the function providers. One parse runs
// at a time; earlier results stay valid.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"

namespace vessaro {

class IQ4X_ObjectModels;

class IQ4X_OCLParser : public virtual IInterface {
public:
    virtual IntfPtr<IOclExternalVariableDeclarations> GetExternalVariables() = 0;
    virtual void SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations> declarations) = 0;
    // Raises EQ4XSyntaxProblem for syntax and resolution errors; text left
    // after the expression is an error too.
    virtual IntfPtr<IOCLExpression> ParseExpression(const std::string& text) = 0;
    // The expressions separated by tokens of the kind given, each with the
    // offset of its first token (0 for the first expression).
    virtual IntfPtr<IOclExpressionListWithOffsets> ParseExpressionList(const std::string& text,
                                                                       std::uint8_t separator) = 0;
};

// A parser over the models given (the registry's service when none is).
IntfPtr<IQ4X_OCLParser> CreateOCLParser(IntfPtr<IQ4X_ObjectModels> models = nullptr);

}  // namespace vessaro
