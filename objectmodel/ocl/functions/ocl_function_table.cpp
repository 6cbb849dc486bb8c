/*
 * Implements functions assembled from a name, a type rule and a body, and the table that finds
 * them by name. A function is its own specification: GetResultType runs the rule on static types
 * when a call is built, and Execute runs the body on values when it is evaluated.
 */
#include "objectmodel/ocl/functions/ocl_function_table.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_StandardFunctions";

}  // namespace

TOCLStandardFunction::TOCLStandardFunction(std::string name, bool acceptsVoid, TOCLResultTypeRule rule,
                                           TOCLFunctionBody body)
    : name_(std::move(name)), acceptsVoid_(acceptsVoid), rule_(std::move(rule)), body_(std::move(body)) {}

IntfPtr<IOCLValue> TOCLStandardFunction::Execute(IOCLValueList* arguments) {
    QS_ASSERT(arguments, kUnit);
    // Nil is an error even for functions that accept void, which is a value of its own.
    for (int i = 0; i < arguments->GetCount(); ++i) QS_ASSERT(arguments->GetItem(i), kUnit);
    return body_(*arguments);
}

IntfPtr<IOCLType> TOCLStandardFunction::GetResultType(IOCLFunction*, IOCLExpressionList* arguments) {
    QS_ASSERT(arguments, kUnit);
    std::vector<IntfPtr<IOCLType>> types;
    // Only the static types are collected; no argument is evaluated here.
    for (int i = 0; i < arguments->GetCount(); ++i) types.push_back(arguments->GetItem(i)->GetType());
    if (IntfPtr<IOCLType> result = rule_(types)) return result;
    std::string names;
    // Builds the list for the message: Integer and String become "Integer, String".
    for (const IntfPtr<IOCLType>& type : types) names += (names.empty() ? "" : ", ") + type->GetName();
    throw Exception("Function \"" + name_ + "\" does not accept arguments of the types (" + names + ")");
}

void TOCLFunctionTable::Add(const std::string& name, bool acceptsVoid, TOCLResultTypeRule rule,
                            TOCLFunctionBody body) {
    // Adding a name again replaces the earlier function.
    functions_[name] =
        IntfPtr<IOCLFunction>(new TOCLStandardFunction(name, acceptsVoid, std::move(rule), std::move(body)));
}

IntfPtr<IOCLFunction> TOCLFunctionTable::FindFunction(const std::string& name) {
    const auto found = functions_.find(name);
    // Nil for an unknown name; the grammar functions turn that into their own error.
    return found == functions_.end() ? nullptr : found->second;
}

bool IsOCLPrimitiveNamed(IOCLType* type, const char* name) {
    // Kind and name must both match, so a type of another kind that is called "Integer" is not
    // taken for the primitive. Nil gives false.
    return type && type->GetTypeKind() == kOCLPrimitiveTypeKind && type->GetName() == name;
}

bool IsOCLVoidType(IOCLType* type) { return type && type->GetTypeKind() == kOCLVoidTypeKind; }

bool IsOCLNumericOrVoid(IOCLType* type) {
    return IsOCLPrimitiveNamed(type, "Integer") || IsOCLPrimitiveNamed(type, "Real") || IsOCLVoidType(type);
}

// Kept out of the OCLArgument template, which calls it when a value lacks the needed interface.
void RaiseOCLArgumentOfWrongKind(IOCLValue* value, const std::string& function) {
    QS_ASSERT(value, kUnit);
    throw Exception("Function \"" + function + "\" got the value " + value->AsString() + " of the type " +
                    value->GetType()->GetName());
}

}  // namespace vessaro
