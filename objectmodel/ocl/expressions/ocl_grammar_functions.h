#pragma once
// The operator functions: each operator rule of the parser hands its code
// and operands here, which names the function and builds the call through
// the function provider of the first operand's type.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"

namespace vessaro {

class TQ4X_OCLGrammarEncodedFunctions {
public:
    // 0 "+", 1 "-".
    IntfPtr<IOCLExpression> Additive(std::uint8_t code, IntfPtr<IOCLExpression> left, IntfPtr<IOCLExpression> right);
    // 0 "*", 1 "std div".
    IntfPtr<IOCLExpression> Multiplicative(std::uint8_t code, IntfPtr<IOCLExpression> left,
                                           IntfPtr<IOCLExpression> right);
    // 0 "=", 1 ">", 2 ">=", 3 "<", 4 "<=", 5 "<>"; equality of operands that
    // conform to OCLAny goes through OCLAny's provider.
    IntfPtr<IOCLExpression> Relational(std::uint8_t code, IntfPtr<IOCLExpression> left,
                                       IntfPtr<IOCLExpression> right);
    // 0 "negation", 1 "not".
    IntfPtr<IOCLExpression> Unary(std::uint8_t code, IntfPtr<IOCLExpression> operand);
    // By keyword code: and "And", implies "Implies", or "Or", xor "Xor".
    IntfPtr<IOCLExpression> Logical(std::uint8_t keyword, IntfPtr<IOCLExpression> left,
                                    IntfPtr<IOCLExpression> right);
    // The function of that name on the first argument's type, called with
    // the arguments. Raises when the type has no provider or no such function.
    IntfPtr<IOCLExpression> CreateFunctionCall(const std::string& name, IntfPtr<IOCLExpressionList> arguments);

private:
    IntfPtr<IOCLExpression> CallOn(IOCLFunctionProvider* provider, const std::string& name,
                                   IntfPtr<IOCLExpressionList> arguments);
};

}  // namespace vessaro
