// The Boolean operators. "not" is strict; "And", "Or", "Xor" and "Implies"
// take void operands and follow OCL's three-valued logic: false and void is
// false, true or void is true, false implies anything is true, anything
// implies true is true; every other combination with void is void.

#include "objectmodel/ocl/functions/ocl_function_table.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

using Types = std::vector<IntfPtr<IOCLType>>;

bool IsBooleanOrVoid(IOCLType* type) { return IsOCLPrimitiveNamed(type, "Boolean") || IsOCLVoidType(type); }

IntfPtr<IOCLType> LogicalResult(const Types& types) {
    if (types.size() != 2 || !IsBooleanOrVoid(types[0].get()) || !IsBooleanOrVoid(types[1].get())) return nullptr;
    return GetOCLTypeFactory()->GetBooleanType();
}

// 0 false, 1 true, -1 void.
int TruthOf(IOCLValueList& values, int index, const char* function) {
    const IntfPtr<IOCLValue> value = values.GetItem(index);
    if (value->IsVoid()) return -1;
    return OCLArgument<IOCLBooleanValue>(values, index, function)->GetValue() ? 1 : 0;
}

IntfPtr<IOCLValue> ValueOfTruth(int truth) {
    const IntfPtr<IOCLValueFactory> values = GetOCLValueFactory();
    return truth < 0 ? values->GetVoid() : values->CreateBoolean(truth == 1);
}

template <class Logic>
TOCLFunctionBody Logical(const char* function, Logic logic) {
    return [=](IOCLValueList& values) {
        return ValueOfTruth(logic(TruthOf(values, 0, function), TruthOf(values, 1, function)));
    };
}

}  // namespace

void AddOCLBooleanFunctions(TOCLFunctionTable& table) {
    table.Add(
        "not", false,
        [](const Types& types) {
            return types.size() == 1 && IsBooleanOrVoid(types[0].get()) ? GetOCLTypeFactory()->GetBooleanType()
                                                                          : nullptr;
        },
        [](IOCLValueList& values) {
            return GetOCLValueFactory()->CreateBoolean(!OCLArgument<IOCLBooleanValue>(values, 0, "not")->GetValue());
        });
    table.Add("And", true, LogicalResult, Logical("And", [](int a, int b) {
                  if (a == 0 || b == 0) return 0;
                  return a < 0 || b < 0 ? -1 : 1;
              }));
    table.Add("Or", true, LogicalResult, Logical("Or", [](int a, int b) {
                  if (a == 1 || b == 1) return 1;
                  return a < 0 || b < 0 ? -1 : 0;
              }));
    table.Add("Xor", true, LogicalResult, Logical("Xor", [](int a, int b) {
                  if (a < 0 || b < 0) return -1;
                  return a != b ? 1 : 0;
              }));
    table.Add("Implies", true, LogicalResult, Logical("Implies", [](int a, int b) {
                  if (a == 0 || b == 1) return 1;
                  return a < 0 || b < 0 ? -1 : 0;
              }));
}

}  // namespace vessaro
