#pragma once
// The building blocks of the standard OCL functions: a function made of a
// name, a rule that gives its result type for the argument types (or refuses
// them) and a body, and a provider that holds a type's functions by name.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"

namespace vessaro {

// The result type for the argument types, nil when they are refused.
using TOCLResultTypeRule = std::function<IntfPtr<IOCLType>(const std::vector<IntfPtr<IOCLType>>& types)>;
using TOCLFunctionBody = std::function<IntfPtr<IOCLValue>(IOCLValueList& values)>;

class TOCLStandardFunction final : public TInterfacedObject,
                                   public virtual IOCLFunction,
                                   public virtual IOCLFunctionSpecification {
public:
    // A strict function (acceptsVoid false) never sees a void argument.
    TOCLStandardFunction(std::string name, bool acceptsVoid, TOCLResultTypeRule rule, TOCLFunctionBody body);
    IntfPtr<IOCLFunctionSpecification> GetSpecification() override {
        return IntfPtr<IOCLFunctionSpecification>(this);
    }
    std::string GetName() override { return name_; }
    IntfPtr<IOCLValue> Execute(IOCLValueList* arguments) override;
    bool AcceptsVoidArguments() override { return acceptsVoid_; }
    // Refused types raise "Function "<name>" does not accept arguments of
    // the types (<type>, ...)".
    IntfPtr<IOCLType> GetResultType(IOCLFunction* function, IOCLExpressionList* arguments) override;

private:
    std::string name_;
    bool acceptsVoid_;
    TOCLResultTypeRule rule_;
    TOCLFunctionBody body_;
};

class TOCLFunctionTable final : public TInterfacedObject, public virtual IOCLFunctionProvider {
public:
    void Add(const std::string& name, bool acceptsVoid, TOCLResultTypeRule rule, TOCLFunctionBody body);
    // By the exact name.
    IntfPtr<IOCLFunction> FindFunction(const std::string& name) override;

private:
    std::map<std::string, IntfPtr<IOCLFunction>> functions_;
};

// Type tests of the rules: a primitive of that name; void (which stands
// anywhere); Integer, Real or void.
bool IsOCLPrimitiveNamed(IOCLType* type, const char* name);
bool IsOCLVoidType(IOCLType* type);
bool IsOCLNumericOrVoid(IOCLType* type);

// The argument's value as the interface a function needs; a value of another
// kind raises "Function "<name>" got the value <text> of the type <type>".
template <class I>
IntfPtr<I> OCLArgument(IOCLValueList& values, int index, const std::string& function);
[[noreturn]] void RaiseOCLArgumentOfWrongKind(IOCLValue* value, const std::string& function);

template <class I>
IntfPtr<I> OCLArgument(IOCLValueList& values, int index, const std::string& function) {
    const IntfPtr<IOCLValue> value = values.GetItem(index);
    IntfPtr<I> result = Supports<I>(value.get());
    if (!result) RaiseOCLArgumentOfWrongKind(value.get(), function);
    return result;
}

// The groups of standard functions, each added to the tables of its types.
void AddOCLNumericFunctions(TOCLFunctionTable& table);
void AddOCLStringFunctions(TOCLFunctionTable& table);
void AddOCLBooleanFunctions(TOCLFunctionTable& table);
void AddOCLEqualityFunctions(TOCLFunctionTable& table);
void AddOCLCollectionFunctions(TOCLFunctionTable& table);
void AddOCLMetaTypeFunctions(TOCLFunctionTable& table);

}  // namespace vessaro
