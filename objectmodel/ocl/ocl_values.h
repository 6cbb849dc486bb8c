/*
 * Wraps one C++ value per object and exposes it through the general value interface and a typed
 * one. No method changes the stored value, so an object can be shared between expressions.
 * Operations that compare take another value and yield a new answer without touching either side.
 * Integers and reals both offer AsReal, which is the common ground for mixed comparisons.
 */
#pragma once
// The built-in OCL values: Booleans (two singletons), integers, reals and
// strings, with their equality and text forms.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

class TOCLValue : public TInterfacedObject, public virtual IOCLValue {
public:
    // Holds for all values derived from here; the void value is TOCLVoid, which does not derive
    // from this class and answers true.
    bool IsVoid() override { return false; }
};

// "Incompatible types when trying to do operation: " with both values and
// their types.
[[noreturn]] void RaiseIncompatibleTypes(const std::string& operation, IOCLValue* receiver, IOCLValue* argument);

class TOCLBooleanValue final : public TOCLValue, public virtual IOCLBooleanValue {
public:
    explicit TOCLBooleanValue(bool value) : value_(value) {}
    IntfPtr<IOCLType> GetType() override;
    std::string AsString() override { return value_ ? "true" : "false"; }
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;
    bool GetValue() override { return value_; }
    bool IsTrue() override { return value_; }
    // The exact opposite of IsTrue, as a Boolean object has no third, undefined state.
    bool IsFalse() override { return !value_; }

private:
    // Shared by both comparisons, which differ only in negating the result and in the operation
    // name for the error.
    bool Equals(const char* operation, IOCLValue* other);
    bool value_;
};

class TOCLIntegerValue final : public TOCLValue, public virtual IOCLIntegerValue {
public:
    explicit TOCLIntegerValue(std::int32_t value) : value_(value) {}
    IntfPtr<IOCLType> GetType() override;
    std::string AsString() override { return std::to_string(value_); }
    // Against a real the real compares itself with this integer.
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;
    // Exact for every 32-bit integer, so a mixed comparison loses nothing in the conversion.
    double AsReal() override { return static_cast<double>(value_); }
    std::int32_t AsInteger() override { return value_; }

private:
    std::int32_t value_;
};

class TOCLRealValue final : public TOCLValue, public virtual IOCLNumericValue {
public:
    explicit TOCLRealValue(double value) : value_(value) {}
    IntfPtr<IOCLType> GetType() override;
    // Real 2.0 gives "2", the same text as integer 2, so the text alone does not reveal the type.
    std::string AsString() override;
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;
    double AsReal() override { return value_; }

private:
    bool Equals(const char* operation, IOCLValue* other);
    double value_;
};

class TOCLStringValue final : public TOCLValue, public virtual IOCLStringValue {
public:
    explicit TOCLStringValue(std::string value) : value_(std::move(value)) {}
    IntfPtr<IOCLType> GetType() override;
    // The bare text, without quotes or escapes.
    std::string AsString() override { return value_; }
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;
    std::string GetValue() override { return value_; }
    std::int32_t GetLength() override { return static_cast<std::int32_t>(value_.size()); }

private:
    bool Equals(const char* operation, IOCLValue* other);
    std::string value_;
};

// Each returns one object that lives as long as the process.
TOCLBooleanValue& OCLTrueValue();
TOCLBooleanValue& OCLFalseValue();

}  // namespace vessaro
