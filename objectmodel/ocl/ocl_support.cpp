/*
 * Reaches the registered OCL factories and supplies the text and error helpers that OCL types and
 * values build on. Each accessor owns one function-local TKeptComponent, asks it for the active
 * instance on every call and converts that instance to the wanted interface. TKeptFunctionProvider
 * builds on the provider accessor and compares object identity to notice that its cached answer is
 * stale. The remaining functions keep no state, and reals are written and read without regard to
 * the process locale.
 */
#include "objectmodel/ocl/ocl_support.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "objectmodel/kept_component.h"
#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL";

template <class I>
IntfPtr<I> KeptInstance(TKeptComponent& kept, const char* path) {
    const IntfPtr<I> result = Supports<I>(kept.ActiveInstance().get());
    if (!result) RaiseInternalError(std::string("The component ") + path + " is not of the expected kind", kUnit);
    return result;
}

[[noreturn]] void RaiseWithContext(std::string text, const std::string& context) {
    if (!context.empty()) text += "\r\nContext: " + context;
    throw Exception(text);
}

}  // namespace

IntfPtr<IOCLValueFactory> GetOCLValueFactory() {
    static TKeptComponent kept("OCL/ValueFactory");
    return KeptInstance<IOCLValueFactory>(kept, "OCL/ValueFactory");
}

IntfPtr<IOCLTypeFactory> GetOCLTypeFactory() {
    static TKeptComponent kept("OCL/TypeFactory");
    return KeptInstance<IOCLTypeFactory>(kept, "OCL/TypeFactory");
}

IntfPtr<IOCLFunctionProviderProvider> GetOCLFunctionProviderProvider() {
    static TKeptComponent kept("OCL/FunctionProviderProvider");
    return KeptInstance<IOCLFunctionProviderProvider>(kept, "OCL/FunctionProviderProvider");
}

IntfPtr<IOCLFunctionProvider> TKeptFunctionProvider::Get(const std::string& typeName) {
    IntfPtr<IOCLFunctionProviderProvider> current = GetOCLFunctionProviderProvider();
    // The name matters only when a lookup happens, so one object must serve one type name: a later
    // call with another name would still get the first provider. Both members are assigned only
    // after the assertion, which keeps the cached pair consistent.
    if (!provider_ || current.get() != from_.get()) {
        IntfPtr<IOCLFunctionProvider> provider = current->FindFunctionProvider(typeName, true);
        QS_ASSERT(provider, kUnit);
        provider_ = std::move(provider);
        from_ = std::move(current);
    }
    return provider_;
}

std::string OCLCollectionKindName(std::uint8_t kind) {
    switch (kind) {
        case kOCLCollection: return "Collection";
        case kOCLSequence: return "Sequence";
        case kOCLBag: return "Bag";
        case kOCLSet: return "Set";
        default: RaiseAssertionFailed(kUnit, __LINE__, "unknown collection kind");
    }
}

std::string OCLCollectionText(IOCLCollectionValue* collection) {
    QS_ASSERT(collection, kUnit);
    std::string text;
    const IntfPtr<IOCLEnumerator> enumerator = collection->GetEnumerator();
    while (enumerator->MoveNext()) {
        const std::string element = enumerator->GetCurrent()->AsString();
        if (element.empty()) continue;
        // The separator depends on the text so far, not on the position, because empty elements
        // are skipped: "a", "" and "b" in a set give "Set(a, b)".
        if (text.empty())
            text = element;
        else
            text += ", " + element;
    }
    return OCLCollectionKindName(collection->GetCollectionKind()) + "(" + text + ")";
}

void RaiseEnumeratorInResetState(const std::string& context) {
    RaiseWithContext("Enumerator is in Reset state, Current is undefined.", context);
}

void RaiseEnumeratorAfterEnd(const std::string& context) {
    RaiseWithContext("Unable to get current item on enumerator, is after all elements.", context);
}

std::string OCLRealToText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Fifteen significant digits with sign, point and exponent need fewer than 30 characters, so
    // the conversion cannot run out of room and its error code is not tested.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    if (e == std::string::npos) return text;
    // "1e+20" becomes "1E20", "1e-05" becomes "1E-5".
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') sign = "-";
        exponent.erase(0, 1);
    }
    // An exponent of zeros alone has no other digit to find, and substr would throw on npos, so
    // that case becomes "0".
    const size_t digits = exponent.find_first_not_of('0');
    exponent = digits == std::string::npos ? "0" : exponent.substr(digits);
    return mantissa + "E" + sign + exponent;
}

double OCLTextToReal(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars accepts a leading minus but no leading plus, so the plus is stepped over here.
    if (begin < end && text[begin] == '+') ++begin;
    double value = 0;
    const auto result = std::from_chars(text.data() + begin, text.data() + end, value);
    // The number must fill the whole trimmed range. "2,5" stops at the comma and raises, as do
    // blank text and a value beyond the range of double, such as "1e999".
    if (begin == end || result.ec != std::errc() || result.ptr != text.data() + end)
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

void SplitOCLQualifiedName(const std::string& name, std::string& nameSpace, std::string& typeName) {
    // Both outputs are cleared before the name is read, so neither may be the same string as name.
    // "A::B" gives "A" and "B"; the second colon is dropped by the loop.
    nameSpace.clear();
    typeName.clear();
    const size_t colon = name.find(':');
    if (colon == std::string::npos) {
        typeName = name;
        return;
    }
    nameSpace = name.substr(0, colon);
    for (size_t i = colon + 1; i < name.size(); ++i)
        if (name[i] != ':') typeName += name[i];
}

}  // namespace vessaro
