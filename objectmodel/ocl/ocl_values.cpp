/*
 * Implements equality for the built-in values and the type each one reports. Every comparison
 * asserts a non-null argument, checks that it is of a comparable kind, and returns its answer as
 * an OCL Boolean made by the value factory. An argument of the wrong kind raises an error instead
 * of comparing as unequal. Integers hand comparisons with reals over to the real, so mixed numbers
 * are compared in one place.
 */
#include "objectmodel/ocl/ocl_values.h"

#include "foundation/base/errors.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/ocl/ocl_types.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_Imp";

IntfPtr<IOCLValue> Boolean(bool value) { return GetOCLValueFactory()->CreateBoolean(value); }

// Comparing addresses is enough because the built-in types are singletons.
bool IsType(IOCLValue* value, IOCLType* type) { return value->GetType().get() == type; }

TOCLBooleanValue* MakeKept(bool value) {
    auto* made = new TOCLBooleanValue(value);
    // This reference is never released, so the object survives when every smart pointer to it is
    // gone.
    made->AddRef();
    return made;
}

}  // namespace

// Both values must be non-null, as their text and type name go into the message.
void RaiseIncompatibleTypes(const std::string& operation, IOCLValue* receiver, IOCLValue* argument) {
    throw Exception("Incompatible types when trying to do operation: " + operation + "\r\n\r\n" + "Value1 = " +
                    "\r\n" + receiver->AsString() + " : " + receiver->GetType()->GetName() + "\r\n" + "Value2 = " +
                    "\r\n" + argument->AsString() + " : " + argument->GetType()->GetName());
}

IntfPtr<IOCLType> TOCLBooleanValue::GetType() { return IntfPtr<IOCLType>(&OCLBooleanType()); }

bool TOCLBooleanValue::Equals(const char* operation, IOCLValue* other) {
    QS_ASSERT(other, kUnit);
    const IntfPtr<IOCLBooleanValue> boolean = Supports<IOCLBooleanValue>(other);
    // The raise does not return, so the pointer is non-null below. The operation name serves only
    // the error text.
    if (!boolean) RaiseIncompatibleTypes(operation, this, other);
    return boolean->GetValue() == value_;
}

IntfPtr<IOCLValue> TOCLBooleanValue::IsEqualTo(IOCLValue* other) { return Boolean(Equals("IsEqualTo", other)); }
IntfPtr<IOCLValue> TOCLBooleanValue::IsNotEqualTo(IOCLValue* other) {
    return Boolean(!Equals("IsNotEqualTo", other));
}

IntfPtr<IOCLType> TOCLIntegerValue::GetType() { return IntfPtr<IOCLType>(&OCLIntegerType()); }

IntfPtr<IOCLValue> TOCLIntegerValue::IsEqualTo(IOCLValue* other) {
    QS_ASSERT(other, kUnit);
    // The real compares directly and never hands back, so this cannot loop. Integer 2 against real
    // 2.0 gives true.
    if (IsType(other, &OCLRealType())) return other->IsEqualTo(this);
    const IntfPtr<IOCLIntegerValue> integer = Supports<IOCLIntegerValue>(other);
    if (!integer || !IsType(other, &OCLIntegerType())) RaiseIncompatibleTypes("IsEqualTo", this, other);
    return Boolean(integer->AsInteger() == value_);
}

IntfPtr<IOCLValue> TOCLIntegerValue::IsNotEqualTo(IOCLValue* other) {
    QS_ASSERT(other, kUnit);
    if (IsType(other, &OCLRealType())) return other->IsNotEqualTo(this);
    const IntfPtr<IOCLIntegerValue> integer = Supports<IOCLIntegerValue>(other);
    if (!integer || !IsType(other, &OCLIntegerType())) RaiseIncompatibleTypes("IsNotEqualTo", this, other);
    return Boolean(integer->AsInteger() != value_);
}

IntfPtr<IOCLType> TOCLRealValue::GetType() { return IntfPtr<IOCLType>(&OCLRealType()); }

std::string TOCLRealValue::AsString() { return OCLRealToText(value_); }

bool TOCLRealValue::Equals(const char* operation, IOCLValue* other) {
    QS_ASSERT(other, kUnit);
    const IntfPtr<IOCLNumericValue> number = Supports<IOCLNumericValue>(other);
    // Both the numeric interface and one of the two built-in numeric types are required; the
    // interface alone is not enough.
    if (!number || !(IsType(other, &OCLRealType()) || IsType(other, &OCLIntegerType())))
        RaiseIncompatibleTypes(operation, this, other);
    // The comparison is exact, with no tolerance. The double sum of 0.1 and 0.2 differs from 0.3,
    // although both print as "0.3".
    return number->AsReal() == value_;
}

IntfPtr<IOCLValue> TOCLRealValue::IsEqualTo(IOCLValue* other) { return Boolean(Equals("IsEqualTo", other)); }
IntfPtr<IOCLValue> TOCLRealValue::IsNotEqualTo(IOCLValue* other) { return Boolean(!Equals("IsNotEqualTo", other)); }

IntfPtr<IOCLType> TOCLStringValue::GetType() { return IntfPtr<IOCLType>(&OCLStringType()); }

bool TOCLStringValue::Equals(const char* operation, IOCLValue* other) {
    QS_ASSERT(other, kUnit);
    const IntfPtr<IOCLStringValue> text = Supports<IOCLStringValue>(other);
    if (!text) RaiseIncompatibleTypes(operation, this, other);
    // Compares the stored characters as they are, so "Ab" and "ab" differ.
    return text->GetValue() == value_;
}

IntfPtr<IOCLValue> TOCLStringValue::IsEqualTo(IOCLValue* other) { return Boolean(Equals("IsEqualTo", other)); }
IntfPtr<IOCLValue> TOCLStringValue::IsNotEqualTo(IOCLValue* other) {
    return Boolean(!Equals("IsNotEqualTo", other));
}

TOCLBooleanValue& OCLTrueValue() {
    // Made on the first call; later calls return the same object.
    static TOCLBooleanValue* value = MakeKept(true);
    return *value;
}

TOCLBooleanValue& OCLFalseValue() {
    static TOCLBooleanValue* value = MakeKept(false);
    return *value;
}

}  // namespace vessaro
