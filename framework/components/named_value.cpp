/*
 * Converts variant values to text, integer and Boolean, and ties the kind of a named value to its
 * interface and object setters. Each conversion tests the held type in turn, and the GetAs methods
 * pass value_ to it. The variant, the interface and the object sit in separate fields, so setting
 * one leaves the others as they were.
 */
#include "framework/components/named_value.h"

#include <charconv>

#include "foundation/base/strings.h"

namespace vessaro {

namespace {

// Succeeds only when the whole trimmed text is a decimal number that fits an int: "12x" stops
// before the end and "99999999999" is out of range, so both give false.
bool ParseInteger(const std::string& text, int& out) {
    const std::string trimmed = TrimText(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // from_chars accepts a leading minus but no plus.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}

[[noreturn]] void CastError(const char* from, const char* to) {
    throw EVariantTypeCastError(std::string("Could not convert variant of type (") + from + ") into type (" + to + ")");
}

}  // namespace

std::string VariantToString(const ValueVariant& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const auto* n = std::get_if<int>(&value)) return std::to_string(*n);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

int VariantToInteger(const ValueVariant& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? -1 : 0;
    if (const auto* n = std::get_if<int>(&value)) return *n;
    if (const auto* s = std::get_if<std::string>(&value)) {
        int result = 0;
        if (ParseInteger(*s, result)) return result;
        if (EqualText(TrimText(*s), "True")) return -1;
        if (EqualText(TrimText(*s), "False")) return 0;
        // CastError doesn't return, so the 0 below is reached only by an empty variant.
        CastError("String", "Integer");
    }
    return 0;
}

bool VariantToBoolean(const ValueVariant& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* n = std::get_if<int>(&value)) return *n != 0;
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (EqualText(TrimText(*s), "True")) return true;
        if (EqualText(TrimText(*s), "False")) return false;
        int number = 0;
        if (ParseInteger(*s, number)) return number != 0;
        CastError("String", "Boolean");
    }
    return false;
}

IntfPtr<IInterface> TQ4XSimpleNamedValue::GetInterface() {
    // The kind decides, not the pointer: a null interface that was set is returned as null without
    // raising.
    if (kind_ != kInterfaceKind) throw Exception("Value: " + name_ + " isn't of interface type");
    return interface_;
}

void TQ4XSimpleNamedValue::SetInterface(IntfPtr<IInterface> value) {
    interface_ = std::move(value);
    kind_ = kInterfaceKind;
}

// An interface set earlier stays referenced in interface_, but GetInterface raises from now on.
void TQ4XSimpleNamedValue::SetObject(TObject* object) {
    object_ = object;
    kind_ = kObjectKind;
}

std::string TQ4XSimpleNamedValue::GetAsString() { return VariantToString(value_); }
bool TQ4XSimpleNamedValue::GetAsBoolean() { return VariantToBoolean(value_); }
int TQ4XSimpleNamedValue::GetAsInteger() { return VariantToInteger(value_); }

}  // namespace vessaro
