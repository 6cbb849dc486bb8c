#pragma once
// The interfaces of the expression side of OCL: functions and their
// specifications, variable declarations, property-call providers, and the
// nodes of a parsed expression.

#include <string>

#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

class IQ4X_Property;
class IOCLFunction;

class IOCLFunctionSpecification : public virtual IInterface {
public:
    // When true, a call evaluates every argument and hands void values to the
    // function; otherwise the first void argument is the call's result.
    virtual bool AcceptsVoidArguments() = 0;
    // The type of a call with these arguments; raises when the function does
    // not take them.
    virtual IntfPtr<IOCLType> GetResultType(IOCLFunction* function, IOCLExpressionList* arguments) = 0;
};

class IOCLFunctionBase : public virtual IInterface {
public:
    virtual IntfPtr<IOCLFunctionSpecification> GetSpecification() = 0;
    virtual std::string GetName() = 0;
};

class IOCLFunction : public virtual IOCLFunctionBase {
public:
    virtual IntfPtr<IOCLValue> Execute(IOCLValueList* arguments) = 0;
};

class IOclVariableDeclaration : public virtual IInterface {
public:
    virtual std::string GetName() = 0;
    virtual IntfPtr<IOCLType> GetType() = 0;
    virtual IntfPtr<IOCLValue> GetValue() = 0;
};

// Variables a caller binds for the parser's top level.
class IOclExternalVariableDeclarations : public virtual IInterface {
public:
    virtual IntfPtr<IInterface> GetContext() = 0;
    // Nil when there is no variable of that name.
    virtual IntfPtr<IOclVariableDeclaration> FindVariable(const std::string& name) = 0;
};

// A source expression, or its type, that builds its own property calls.
class IOCLPropertyCallProvider : public virtual IInterface {
public:
    // Nil when it has none of that name.
    virtual IntfPtr<IOCLExpression> CreatePropertyCall(IOCLExpression* source, IOclNameListEntry* name) = 0;
};

class IOCLLiteralExpression : public virtual IOCLExpression {};

class IOCLModelElementTypeExpression : public virtual IOCLExpression {};

class IOCLFunctionCallExpression : public virtual IOCLExpression {
public:
    virtual IntfPtr<IOCLFunction> GetFunction() = 0;
};

class IOCLModelPropertyCallExpression : public virtual IOCLExpression {
public:
    virtual IntfPtr<IQ4X_Property> GetProperty() = 0;
};

class IOclVariableExpression : public virtual IOCLExpression {
public:
    virtual IntfPtr<IOclVariableDeclaration> GetDeclaration() = 0;
};

}  // namespace vessaro
