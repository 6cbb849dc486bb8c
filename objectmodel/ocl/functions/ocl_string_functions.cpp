// String concatenation ("+") and the order of strings (byte order of their
// UTF-8 text, which is the order of their characters).

#include "objectmodel/ocl/functions/ocl_function_table.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

using Types = std::vector<IntfPtr<IOCLType>>;

bool TwoStrings(const Types& types) {
    // An operand of the void type passes as a string, just as it passes as a number in the numeric
    // functions.
    const auto isString = [](IOCLType* type) { return IsOCLPrimitiveNamed(type, "String") || IsOCLVoidType(type); };
    return types.size() == 2 && isString(types[0].get()) && isString(types[1].get());
}

// One three-way comparison serves all four order operators: a.compare(b) is negative, zero or
// positive, and compare tests that number against zero. Case counts, so "Z" comes before "a". A
// prefix comes before the longer text: "ab" against "abc" gives a negative number, which is true
// for "<" and "<=".
template <class Comparison>
TOCLFunctionBody CompareStrings(const char* function, Comparison compare) {
    return [=](IOCLValueList& values) {
        const std::string a = OCLArgument<IOCLStringValue>(values, 0, function)->GetValue();
        const std::string b = OCLArgument<IOCLStringValue>(values, 1, function)->GetValue();
        return GetOCLValueFactory()->CreateBoolean(compare(a.compare(b)));
    };
}

IntfPtr<IOCLType> StringComparisonResult(const Types& types) {
    return TwoStrings(types) ? GetOCLTypeFactory()->GetBooleanType() : nullptr;
}

}  // namespace

// Equality is not added here: the standard provider puts it in the tables of OCLAny and the
// collection kinds.
void AddOCLStringFunctions(TOCLFunctionTable& table) {
    table.Add(
        "+", false, [](const Types& types) { return TwoStrings(types) ? GetOCLTypeFactory()->GetStringType() : nullptr; },
        [](IOCLValueList& values) {
            return GetOCLValueFactory()->CreateString(OCLArgument<IOCLStringValue>(values, 0, "+")->GetValue() +
                                                      OCLArgument<IOCLStringValue>(values, 1, "+")->GetValue());
        });
    table.Add(">", false, StringComparisonResult, CompareStrings(">", [](int c) { return c > 0; }));
    table.Add(">=", false, StringComparisonResult, CompareStrings(">=", [](int c) { return c >= 0; }));
    table.Add("<", false, StringComparisonResult, CompareStrings("<", [](int c) { return c < 0; }));
    table.Add("<=", false, StringComparisonResult, CompareStrings("<=", [](int c) { return c <= 0; }));
}

}  // namespace vessaro
