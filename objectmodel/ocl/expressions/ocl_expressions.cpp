/*
 * Evaluates parsed OCL expressions by recursion: a call node evaluates its arguments or its source
 * with the environment it was given, then works on the values that come back. The constructors
 * assert their parts, so evaluation uses them without further nil checks. Void is an ordinary
 * value here and travels upwards as a result, while a nil value from a child counts as an internal
 * failure.
 */
#include "objectmodel/ocl/expressions/ocl_expressions.h"

#include "foundation/base/errors.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_Expressions_Imp";

// Empties the reused argument values however the call ends, so that a node
// keeps no value alive between evaluations.
struct TClearValuesOnExit {
    // Not owned: the calling node's values_ keeps the list alive.
    IOCLValueList* values;
    ~TClearValuesOnExit() { values->Clear(); }
};

}  // namespace

// Lets code that walks an argument list take a lone node as it is: count 1, item 0 the node.
IntfPtr<IOCLExpression> TOclExpression::GetItem(int index) {
    if (index != 0) throw Exception("Tried to access index<>0 in \"atomic\" \"expressionlist\"");
    return IntfPtr<IOCLExpression>(this);
}

void TOclExpression::Add(IntfPtr<IOCLExpression>) {
    throw Exception("Not supposed to be able to add expressions to this \"atomic\" \"expressionlist\"");
}

void TOclExpression::InsertFirst(IntfPtr<IOCLExpression>) {
    throw Exception("Not supposed to be able to add expressions to this \"atomic\" \"expressionlist\"");
}

TOCLLiteralExpression::TOCLLiteralExpression(IntfPtr<IOCLValue> value) : value_(std::move(value)) {
    QS_ASSERT(value_, kUnit);
}

TOCLModelElementTypeExpression::TOCLModelElementTypeExpression(IntfPtr<IOCLModelElementInstanceType> type)
    : type_(std::move(type)) {
    QS_ASSERT(type_, kUnit);
}

// Evaluate ignores its environment, so nil will do here.
IntfPtr<IOCLType> TOCLModelElementTypeExpression::GetType() { return Evaluate(nullptr)->GetType(); }

IntfPtr<IOCLValue> TOCLModelElementTypeExpression::Evaluate(OCLEnvironment*) {
    // The type is held through its type interface, so the value interface has to be queried; a
    // type object that does not also implement IOCLValue fails the assertion.
    IntfPtr<IOCLValue> value = Supports<IOCLValue>(type_.get());
    QS_ASSERT(value, kUnit);
    return value;
}

TOCLFunctionCallExpr::TOCLFunctionCallExpr(IntfPtr<IOCLFunction> function, IntfPtr<IOCLType> resultType,
                                           IntfPtr<IOCLExpressionList> arguments)
    : function_(std::move(function)), resultType_(std::move(resultType)), arguments_(std::move(arguments)) {
    QS_ASSERT(function_, kUnit);
    const IntfPtr<IOCLFunctionSpecification> signature = function_->GetSpecification();
    QS_ASSERT(signature, kUnit);
    QS_ASSERT(resultType_, kUnit);
    QS_ASSERT(arguments_, kUnit);
    // Sized once from the argument count, while Evaluate reads the count again, so the argument
    // list must keep its length after the call is built.
    values_ = IntfPtr<IOCLValueList>(new TOCLValueList(arguments_->GetCount()));
    values_->Clear();
    acceptsVoidArguments_ = signature->AcceptsVoidArguments();
}

// Arguments are evaluated from first to last. With a strict function and the arguments 1, void, 3
// the loop returns the void at i = 1: the third is not evaluated, the function does not run, and
// the guard still empties the slot filled at i = 0.
IntfPtr<IOCLValue> TOCLFunctionCallExpr::Evaluate(OCLEnvironment* context) {
    const TClearValuesOnExit clear{values_.get()};
    const int count = arguments_->GetCount();
    for (int i = 0; i < count; ++i) {
        IntfPtr<IOCLValue> value = arguments_->GetItem(i)->Evaluate(context);
        QS_ASSERT(value, kUnit);
        if (!acceptsVoidArguments_ && value->IsVoid()) return value;
        values_->SetItem(i, std::move(value));
    }
    return function_->Execute(values_.get());
}

TOCLModelPropertyCallExpression::TOCLModelPropertyCallExpression(IntfPtr<IOCLExpression> source,
                                                                 IntfPtr<IQ4X_Property> property)
    : source_(std::move(source)), property_(std::move(property)) {
    QS_ASSERT(source_, kUnit);
    QS_ASSERT(property_, kUnit);
}

IntfPtr<IOCLType> TOCLModelPropertyCallExpression::GetType() { return property_->GetOCLType(); }

IntfPtr<IQ4X_Property> TOCLModelPropertyCallExpression::GetProperty() { return property_; }

IntfPtr<IOCLValue> TOCLModelPropertyCallExpression::Evaluate(OCLEnvironment* context) {
    const IntfPtr<IOCLValue> value = source_->Evaluate(context);
    if (!value) RaiseInternalError("The source of a property call has no value", kUnit);
    if (value->IsVoid()) return value;
    // The choice goes by the kind of the value actually obtained, not by the static type of the
    // source expression.
    const std::uint8_t kind = value->GetType()->GetTypeKind();
    if (kind == kOCLModelElementInstanceTypeKind) {
        const IntfPtr<IQ4X_Object> object = Supports<IQ4X_Object>(value.get());
        QS_ASSERT(object, kUnit);
        IntfPtr<IOCLValue> result = property_->GetOCLValue(object.get());
        // A property without a value becomes void, because an enclosing call node asserts that its
        // arguments are not nil.
        if (!result) result = GetOCLValueFactory()->GetVoid();
        return result;
    }
    if (kind == kOCLCollectionTypeKind) RaiseAssertionFailed(kUnit, __LINE__, "todo");
    throw Exception("Expected instance or collection of objects in OCL evaluation of relation: " +
                    property_->GetName());
}

// Keeps the declaration and not its value, so each evaluation asks the declaration again.
TOclVariableExpression::TOclVariableExpression(IntfPtr<IOclVariableDeclaration> declaration)
    : declaration_(std::move(declaration)) {
    QS_ASSERT(declaration_, kUnit);
}

IntfPtr<IOCLExpressionList> OCLExpressionAsList(IntfPtr<IOCLExpression> expression) {
    QS_ASSERT(expression, kUnit);
    // Nodes derived from TOclExpression take this way out, so no list is allocated for them.
    if (IntfPtr<IOCLExpressionList> list = Supports<IOCLExpressionList>(expression.get())) return list;
    IntfPtr<IOCLExpressionList> list(new TOclExpressionList);
    list->Add(std::move(expression));
    return list;
}

}  // namespace vessaro
