// "=" and "<>" through the values' own IsEqualTo and IsNotEqualTo. They take
// operands of which one conforms to the other (or void, or two objects, or
// two object types seen as values); a void operand makes the result void.

#include "objectmodel/ocl/functions/ocl_function_table.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

using Types = std::vector<IntfPtr<IOCLType>>;

bool Comparable(IOCLType* a, IOCLType* b) {
    if (IsOCLVoidType(a) || IsOCLVoidType(b)) return true;
    const std::uint8_t kindA = a->GetTypeKind();
    const std::uint8_t kindB = b->GetTypeKind();
    if (kindA == kindB && (kindA == kOCLModelElementInstanceTypeKind || kindA == kOCLMetaTypeKind)) return true;
    return a->ConformsTo(b) || b->ConformsTo(a);
}

IntfPtr<IOCLType> EqualityResult(const Types& types) {
    if (types.size() != 2 || !Comparable(types[0].get(), types[1].get())) return nullptr;
    return GetOCLTypeFactory()->GetBooleanType();
}

}  // namespace

void AddOCLEqualityFunctions(TOCLFunctionTable& table) {
    table.Add("=", false, EqualityResult,
              [](IOCLValueList& values) { return values.GetItem(0)->IsEqualTo(values.GetItem(1).get()); });
    table.Add("<>", false, EqualityResult,
              [](IOCLValueList& values) { return values.GetItem(0)->IsNotEqualTo(values.GetItem(1).get()); });
}

}  // namespace vessaro
