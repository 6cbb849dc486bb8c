// "size", "isEmpty" and "notEmpty" of a collection.

#include "objectmodel/ocl/functions/ocl_function_table.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

using Types = std::vector<IntfPtr<IOCLType>>;

// The size is tested first, so types[0] is not read from an empty list. An argument whose static
// type is void is refused too, since its kind is not the collection kind.
bool OneCollection(const Types& types) {
    return types.size() == 1 && types[0]->GetTypeKind() == kOCLCollectionTypeKind;
}

// The function name serves only the error raised when the value is not a collection.
std::int32_t CountOf(IOCLValueList& values, const char* function) {
    return OCLArgument<IOCLCollectionValue>(values, 0, function)->GetCount();
}

}  // namespace

// The three functions are strict, so a collection that evaluates to void makes the call void, not
// 0 or true.
void AddOCLCollectionFunctions(TOCLFunctionTable& table) {
    table.Add(
        "size", false,
        [](const Types& types) { return OneCollection(types) ? GetOCLTypeFactory()->GetIntegerType() : nullptr; },
        [](IOCLValueList& values) { return GetOCLValueFactory()->CreateInteger(CountOf(values, "size")); });
    table.Add(
        "isEmpty", false,
        [](const Types& types) { return OneCollection(types) ? GetOCLTypeFactory()->GetBooleanType() : nullptr; },
        [](IOCLValueList& values) { return GetOCLValueFactory()->CreateBoolean(CountOf(values, "isEmpty") == 0); });
    // The opposite of "isEmpty": a count of 0 gives false, a count of 3 true.
    table.Add(
        "notEmpty", false,
        [](const Types& types) { return OneCollection(types) ? GetOCLTypeFactory()->GetBooleanType() : nullptr; },
        [](IOCLValueList& values) { return GetOCLValueFactory()->CreateBoolean(CountOf(values, "notEmpty") != 0); });
}

}  // namespace vessaro
