#pragma once
// The shared routines of OCL: the accessors of the registered factories and
// of the function-provider provider, collection-kind names, the text of a
// collection value, the enumerators' errors and the text of reals.

#include <cstdint>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IOCLValueFactory;
class IOCLTypeFactory;
class IOCLFunctionProviderProvider;
class IOCLFunctionProvider;
class IOCLCollectionValue;

inline constexpr const char* kOCLCategory = "OCL";
inline constexpr const char* kOCLCustomTypeFactoriesCategory = "OCL/CustomTypeFactories";

// The components "OCL/ValueFactory", "OCL/TypeFactory" and
// "OCL/FunctionProviderProvider", looked up in the registry on first use and
// kept while that registry lives; a missing one raises an error naming it.
IntfPtr<IOCLValueFactory> GetOCLValueFactory();
IntfPtr<IOCLTypeFactory> GetOCLTypeFactory();
IntfPtr<IOCLFunctionProviderProvider> GetOCLFunctionProviderProvider();

// A type's function provider, asked from the function-provider provider by
// the type's name on first use and kept; a type that outlives its registry
// asks the next registry's provider again. A nil provider is an assertion.
class TKeptFunctionProvider {
public:
    IntfPtr<IOCLFunctionProvider> Get(const std::string& typeName);

private:
    IntfPtr<IOCLFunctionProviderProvider> from_;
    IntfPtr<IOCLFunctionProvider> provider_;
};

// "Collection", "Sequence", "Bag" or "Set"; another kind is an assertion.
std::string OCLCollectionKindName(std::uint8_t kind);

// Kind name + "(" + the elements' texts joined by ", " + ")"; an element
// whose text is empty adds nothing.
std::string OCLCollectionText(IOCLCollectionValue* collection);

// "Enumerator is in Reset state, Current is undefined." and "Unable to get
// current item on enumerator, is after all elements.", each followed by
// "\r\nContext: " and the context when one is given.
[[noreturn]] void RaiseEnumeratorInResetState(const std::string& context);
[[noreturn]] void RaiseEnumeratorAfterEnd(const std::string& context);

// A real in general format with up to 15 significant digits, in the C
// locale: 2.5, 1E20, 1E-5.
std::string OCLRealToText(double value);
// A real written in the C locale; anything else raises the conversion error
// "'<text>' is not a valid floating point value".
double OCLTextToReal(const std::string& text);

// The name split at its first ":": the namespace part before it, and every
// other character but ":" after it as the type name; without ":" the
// namespace is empty and the type the whole name.
void SplitOCLQualifiedName(const std::string& name, std::string& nameSpace, std::string& typeName);

}  // namespace vessaro
