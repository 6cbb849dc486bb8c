#pragma once
// The nodes of a parsed OCL expression and how each evaluates: literals,
// type names, function calls, property calls on objects and variables.
// Every node is also an expression list of exactly one element, itself.

#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"

namespace vessaro {

class IQ4X_Property;

class TOclExpression : public TInterfacedObject, public virtual IOCLExpression, public virtual IOCLExpressionList {
public:
    // Called by the parser with every node it builds; nothing to do.
    void AfterParse() override {}
    int GetCount() override { return 1; }
    // Index 0 only.
    IntfPtr<IOCLExpression> GetItem(int index) override;
    // Refused: the list has one element for good.
    void Add(IntfPtr<IOCLExpression> expression) override;
    void InsertFirst(IntfPtr<IOCLExpression> expression) override;
};

class TOCLLiteralExpression final : public TOclExpression, public virtual IOCLLiteralExpression {
public:
    explicit TOCLLiteralExpression(IntfPtr<IOCLValue> value);
    IntfPtr<IOCLType> GetType() override { return value_->GetType(); }
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment*) override { return value_; }

private:
    IntfPtr<IOCLValue> value_;
};

// An object type named in the source: its value is the type itself, its
// type the meta type.
class TOCLModelElementTypeExpression final : public TOclExpression, public virtual IOCLModelElementTypeExpression {
public:
    explicit TOCLModelElementTypeExpression(IntfPtr<IOCLModelElementInstanceType> type);
    IntfPtr<IOCLType> GetType() override;
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment*) override;

private:
    IntfPtr<IOCLModelElementInstanceType> type_;
};

class TOCLFunctionCallExpr final : public TOclExpression, public virtual IOCLFunctionCallExpression {
public:
    TOCLFunctionCallExpr(IntfPtr<IOCLFunction> function, IntfPtr<IOCLType> resultType,
                         IntfPtr<IOCLExpressionList> arguments);
    IntfPtr<IOCLType> GetType() override { return resultType_; }
    // A strict function gets no void argument: the first one is the result.
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment* context) override;
    IntfPtr<IOCLFunction> GetFunction() override { return function_; }

private:
    IntfPtr<IOCLFunction> function_;
    IntfPtr<IOCLType> resultType_;
    IntfPtr<IOCLExpressionList> arguments_;
    IntfPtr<IOCLValueList> values_;  // reused by every evaluation
    bool acceptsVoidArguments_;
};

class TOCLModelPropertyCallExpression final : public TOclExpression, public virtual IOCLModelPropertyCallExpression {
public:
    TOCLModelPropertyCallExpression(IntfPtr<IOCLExpression> source, IntfPtr<IQ4X_Property> property);
    IntfPtr<IOCLType> GetType() override;
    // Void propagates; a to-one end without a partner is void too.
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment* context) override;
    IntfPtr<IQ4X_Property> GetProperty() override;

private:
    IntfPtr<IOCLExpression> source_;
    IntfPtr<IQ4X_Property> property_;
};

class TOclVariableExpression final : public TOclExpression, public virtual IOclVariableExpression {
public:
    explicit TOclVariableExpression(IntfPtr<IOclVariableDeclaration> declaration);
    IntfPtr<IOCLType> GetType() override { return declaration_->GetType(); }
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment*) override { return declaration_->GetValue(); }
    IntfPtr<IOclVariableDeclaration> GetDeclaration() override { return declaration_; }

private:
    IntfPtr<IOclVariableDeclaration> declaration_;
};

// The expression as a list: itself when it is one, else a new list of one.
IntfPtr<IOCLExpressionList> OCLExpressionAsList(IntfPtr<IOCLExpression> expression);

}  // namespace vessaro
