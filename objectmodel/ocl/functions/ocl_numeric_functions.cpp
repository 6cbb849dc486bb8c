// The arithmetic, comparison and negation of Integer and Real: integers
// stay integers within 32 bits (an overflow is an error), any Real makes the
// result Real, and "std div" always gives a Real.

#include <cstdint>
#include <limits>

#include "foundation/base/errors.h"
#include "objectmodel/ocl/functions/ocl_function_table.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

using Types = std::vector<IntfPtr<IOCLType>>;

// The operand check behind arithmetic, comparison and "std div". An operand of the void type
// passes as a number, and the size test comes first so that neither index is read out of range.
bool TwoNumbers(const Types& types) {
    return types.size() == 2 && IsOCLNumericOrVoid(types[0].get()) && IsOCLNumericOrVoid(types[1].get());
}

// Integer when no operand is Real.
IntfPtr<IOCLType> ArithmeticResult(const Types& types) {
    if (!TwoNumbers(types)) return nullptr;
    // A void operand does not make the result Real: Integer with void, or void with void, is typed
    // Integer.
    const bool real = IsOCLPrimitiveNamed(types[0].get(), "Real") || IsOCLPrimitiveNamed(types[1].get(), "Real");
    return real ? GetOCLTypeFactory()->GetRealType() : GetOCLTypeFactory()->GetIntegerType();
}

// Brings a 64-bit result back to 32 bits. The range test has to precede the cast, which would
// otherwise cut the value: 2147483647 + 1 arrives as 2147483648 and raises the error instead of
// turning negative.
IntfPtr<IOCLValue> IntegerResult(std::int64_t value, const char* function) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw Exception(std::string("Integer overflow in OCL function \"") + function + "\"");
    return GetOCLValueFactory()->CreateInteger(static_cast<std::int32_t>(value));
}

// Makes the run-time body of one operator from an integer and a real version of it. The body
// copies both operations but keeps function as a bare pointer, so the name must outlive the body;
// the callers here pass literals.
template <class IntegerOperation, class RealOperation>
TOCLFunctionBody Arithmetic(const char* function, IntegerOperation onIntegers, RealOperation onReals) {
    return [=](IOCLValueList& values) {
        const IntfPtr<IOCLNumericValue> a = OCLArgument<IOCLNumericValue>(values, 0, function);
        const IntfPtr<IOCLNumericValue> b = OCLArgument<IOCLNumericValue>(values, 1, function);
        const IntfPtr<IOCLIntegerValue> i = Supports<IOCLIntegerValue>(a.get());
        const IntfPtr<IOCLIntegerValue> j = Supports<IOCLIntegerValue>(b.get());
        // The choice follows the values, not the declared types: 2 and 3 take the integer branch,
        // 2 and 0.5 the real one. Operands are widened before the operation, so even -2147483648 *
        // -2147483648 = 2^62 fits in 64 bits and reaches the range test intact.
        if (i && j) return IntegerResult(onIntegers(std::int64_t{i->AsInteger()}, std::int64_t{j->AsInteger()}), function);
        return GetOCLValueFactory()->CreateReal(onReals(a->AsReal(), b->AsReal()));
    };
}

template <class Comparison>
TOCLFunctionBody Compare(const char* function, Comparison compare) {
    return [=](IOCLValueList& values) {
        // Both operands are compared as doubles, so Integer and Real can be mixed; a 32-bit
        // integer converts to double without loss.
        const double a = OCLArgument<IOCLNumericValue>(values, 0, function)->AsReal();
        const double b = OCLArgument<IOCLNumericValue>(values, 1, function)->AsReal();
        return GetOCLValueFactory()->CreateBoolean(compare(a, b));
    };
}

IntfPtr<IOCLType> ComparisonResult(const Types& types) {
    return TwoNumbers(types) ? GetOCLTypeFactory()->GetBooleanType() : nullptr;
}

}  // namespace

void AddOCLNumericFunctions(TOCLFunctionTable& table) {
    table.Add("+", false, ArithmeticResult,
              Arithmetic("+", [](std::int64_t a, std::int64_t b) { return a + b; },
                         [](double a, double b) { return a + b; }));
    table.Add("-", false, ArithmeticResult,
              Arithmetic("-", [](std::int64_t a, std::int64_t b) { return a - b; },
                         [](double a, double b) { return a - b; }));
    table.Add("*", false, ArithmeticResult,
              Arithmetic("*", [](std::int64_t a, std::int64_t b) { return a * b; },
                         [](double a, double b) { return a * b; }));
    table.Add(
        "std div", false,
        [](const Types& types) { return TwoNumbers(types) ? GetOCLTypeFactory()->GetRealType() : nullptr; },
        [](IOCLValueList& values) {
            const double a = OCLArgument<IOCLNumericValue>(values, 0, "std div")->AsReal();
            const double b = OCLArgument<IOCLNumericValue>(values, 1, "std div")->AsReal();
            // An Integer zero is caught too, as both operands are doubles by now. Without the test
            // the division would give an infinity or NaN. 7 and 2 give 3.5.
            if (b == 0) throw Exception("Division by zero in OCL function \"std div\"");
            return GetOCLValueFactory()->CreateReal(a / b);
        });
    table.Add(">", false, ComparisonResult, Compare(">", [](double a, double b) { return a > b; }));
    table.Add(">=", false, ComparisonResult, Compare(">=", [](double a, double b) { return a >= b; }));
    table.Add("<", false, ComparisonResult, Compare("<", [](double a, double b) { return a < b; }));
    table.Add("<=", false, ComparisonResult, Compare("<=", [](double a, double b) { return a <= b; }));
    table.Add(
        "negation", false,
        [](const Types& types) -> IntfPtr<IOCLType> {
            if (types.size() != 1 || !IsOCLNumericOrVoid(types[0].get())) return nullptr;
            return IsOCLPrimitiveNamed(types[0].get(), "Real") ? GetOCLTypeFactory()->GetRealType()
                                                               : GetOCLTypeFactory()->GetIntegerType();
        },
        [](IOCLValueList& values) {
            const IntfPtr<IOCLNumericValue> a = OCLArgument<IOCLNumericValue>(values, 0, "negation");
            // Integers are negated in 64 bits because -2147483648 has no positive 32-bit
            // counterpart: it becomes 2147483648, which IntegerResult refuses.
            if (const IntfPtr<IOCLIntegerValue> i = Supports<IOCLIntegerValue>(a.get()))
                return IntegerResult(-std::int64_t{i->AsInteger()}, "negation");
            return GetOCLValueFactory()->CreateReal(-a->AsReal());
        });
}

}  // namespace vessaro
