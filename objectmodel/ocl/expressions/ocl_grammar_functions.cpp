/*
 * Turns operators met by the parser into function-call nodes. Each operator method maps its code
 * to a function name and packs the operands into an argument list; CreateFunctionCall then takes
 * the provider from the first argument's type, and CallOn looks the function up, has its
 * specification check the argument types and builds the node. Unknown functions and refused types
 * therefore raise while the tree is being built, before anything is evaluated.
 */
#include "objectmodel/ocl/expressions/ocl_grammar_functions.h"

#include "foundation/base/errors.h"
#include "objectmodel/ocl/expressions/ocl_expressions.h"
#include "objectmodel/ocl/lexer/ocl_tokens.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_GrammarEncodedFunctions_Imp";

// The left operand must go in first, since item 0 decides which type's provider is asked for the
// function.
IntfPtr<IOCLExpressionList> OperandPair(IntfPtr<IOCLExpression> left, IntfPtr<IOCLExpression> right) {
    QS_ASSERT(left, kUnit);
    QS_ASSERT(right, kUnit);
    IntfPtr<IOCLExpressionList> list(new TOclExpressionList);
    list->Add(std::move(left));
    list->Add(std::move(right));
    return list;
}

// The code is an index into the names, so their order in each caller is fixed by the codes. With
// {"+", "-"} code 1 gives "-" and code 2 fails the assertion, as the size is 2. The names are
// string literals, so the returned pointer stays valid after the list is gone.
const char* OperatorName(std::uint8_t code, std::initializer_list<const char*> names) {
    if (code >= names.size()) RaiseAssertionFailed(kUnit, __LINE__, "unknown operator code");
    return names.begin()[code];
}

}  // namespace

IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::Additive(std::uint8_t code, IntfPtr<IOCLExpression> left,
                                                                  IntfPtr<IOCLExpression> right) {
    return CreateFunctionCall(OperatorName(code, {"+", "-"}), OperandPair(std::move(left), std::move(right)));
}

IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::Multiplicative(std::uint8_t code,
                                                                        IntfPtr<IOCLExpression> left,
                                                                        IntfPtr<IOCLExpression> right) {
    return CreateFunctionCall(OperatorName(code, {"*", "std div"}), OperandPair(std::move(left), std::move(right)));
}

IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::Relational(std::uint8_t code, IntfPtr<IOCLExpression> left,
                                                                    IntfPtr<IOCLExpression> right) {
    const std::string name = OperatorName(code, {"=", ">", ">=", "<", "<=", "<>"});
    IntfPtr<IOCLExpressionList> arguments = OperandPair(std::move(left), std::move(right));
    // Only the left operand's type is tested. If it does not conform to OCLAny, equality is looked
    // up on that type's own provider, like the ordering operators.
    if (name == "=" || name == "<>") {
        const IntfPtr<IOCLType> any = GetOCLTypeFactory()->GetOCLAnyType();
        if (arguments->GetItem(0)->GetType()->ConformsTo(any.get())) {
            const IntfPtr<IOCLFunctionProvider> provider = any->GetFunctionProvider();
            QS_ASSERT(provider, kUnit);
            return CallOn(provider.get(), name, std::move(arguments));
        }
    }
    return CreateFunctionCall(name, std::move(arguments));
}

IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::Unary(std::uint8_t code, IntfPtr<IOCLExpression> operand) {
    // A node that is already a list of itself serves directly as the argument list.
    return CreateFunctionCall(OperatorName(code, {"negation", "not"}), OCLExpressionAsList(std::move(operand)));
}

IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::Logical(std::uint8_t keyword, IntfPtr<IOCLExpression> left,
                                                                 IntfPtr<IOCLExpression> right) {
    // Keyword codes are token constants and not indexes from 0, hence the switch. The capitals
    // matter: the Boolean functions are registered as "And", "Implies", "Or" and "Xor", and the
    // function table compares names exactly.
    const char* name = nullptr;
    switch (keyword) {
        case kOCLKeywordAnd: name = "And"; break;
        case kOCLKeywordImplies: name = "Implies"; break;
        case kOCLKeywordOr: name = "Or"; break;
        case kOCLKeywordXor: name = "Xor"; break;
        default: RaiseAssertionFailed(kUnit, __LINE__, "unknown logical operator");
    }
    return CreateFunctionCall(name, OperandPair(std::move(left), std::move(right)));
}

IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::CreateFunctionCall(const std::string& name,
                                                                            IntfPtr<IOCLExpressionList> arguments) {
    // At least one argument is needed, because the first one selects the provider.
    QS_ASSERT(arguments && arguments->GetCount() >= 1, kUnit);
    const IntfPtr<IOCLType> type = arguments->GetItem(0)->GetType();
    const IntfPtr<IOCLFunctionProvider> provider = type->GetFunctionProvider();
    if (!provider) throw Exception("Expected FunctionProvider on OCL type: " + type->GetName());
    return CallOn(provider.get(), name, std::move(arguments));
}

// Takes the provider as a parameter so that Relational can use OCLAny's instead of that of the
// first argument's type.
IntfPtr<IOCLExpression> TQ4X_OCLGrammarEncodedFunctions::CallOn(IOCLFunctionProvider* provider,
                                                                const std::string& name,
                                                                IntfPtr<IOCLExpressionList> arguments) {
    const IntfPtr<IOCLFunction> function = provider->FindFunction(name);
    if (!function)
        throw Exception("Function not supported/registered: \"" + name + "\"" + "\r\nOn type: \"" +
                        arguments->GetItem(0)->GetType()->GetName() + "\"");
    // Raises when the function refuses the argument types. It has to run before the next line,
    // which moves the argument list into the node.
    IntfPtr<IOCLType> resultType = function->GetSpecification()->GetResultType(function.get(), arguments.get());
    return IntfPtr<IOCLExpression>(new TOCLFunctionCallExpr(function, std::move(resultType), std::move(arguments)));
}

}  // namespace vessaro
