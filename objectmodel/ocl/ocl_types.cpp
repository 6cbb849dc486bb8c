/*
 * Implements naming, conformance, literal parsing and function lookup for the built-in OCL types.
 * Conformance mixes three tests: the kind of the other type, its name, and the address of the
 * OCLAny singleton. Literals are converted from text here and then wrapped by the registered value
 * factory. Function providers are fetched through TKeptFunctionProvider, held per object for
 * simple types and per collection kind for collections.
 */
#include "objectmodel/ocl/ocl_types.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/base/strings.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/ocl/ocl_values.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_Imp";

// Made once and never freed: the singletons outlive every user.
template <class T>
T& Singleton() {
    static T* instance = [] {
        // The extra reference belongs to the singleton itself, so the count cannot reach zero when
        // the smart pointers handed out elsewhere release theirs.
        T* made = new T;
        made->AddRef();
        return made;
    }();
    return *instance;
}

}  // namespace

IntfPtr<IOCLFunctionProvider> TOCLAnyType::GetFunctionProvider() { return functionProvider_.Get(GetName()); }

bool TOCLAnyType::ConformsTo(IOCLType* other) {
    QS_ASSERT(other, kUnit);
    const std::uint8_t kind = other->GetTypeKind();
    return kind == kOCLModelElementInstanceTypeKind || kind == kOCLPrimitiveTypeKind;
}

IntfPtr<IOCLFunctionProvider> TOCLPrimitiveType::GetFunctionProvider() { return functionProvider_.Get(GetName()); }

bool TOCLPrimitiveType::ConformsTo(IOCLType* other) {
    QS_ASSERT(other, kUnit);
    return other->GetName() == GetName() || other == static_cast<IOCLType*>(&OCLAnyType());
}

IntfPtr<IOCLValue> TOCLBooleanType::ParseLiteral(const std::string& text) {
    return GetOCLValueFactory()->CreateBoolean(StrToBoolean(text));
}

IntfPtr<IOCLValue> TOCLStringType::ParseLiteral(const std::string& text) {
    return GetOCLValueFactory()->CreateString(text);
}

IntfPtr<IOCLValue> TOCLRealType::ParseLiteral(const std::string& text) {
    return GetOCLValueFactory()->CreateReal(OCLTextToReal(text));
}

IntfPtr<IOCLValue> TOCLIntegerType::ParseLiteral(const std::string& text) {
    return GetOCLValueFactory()->CreateInteger(StrToInt(text));
}

// Widens the inherited rule by Real. The reverse does not hold: Real keeps the inherited test and
// does not conform to Integer.
bool TOCLIntegerType::ConformsTo(IOCLType* other) {
    QS_ASSERT(other, kUnit);
    const std::string name = other->GetName();
    return name == "Integer" || name == "Real" || other == static_cast<IOCLType*>(&OCLAnyType());
}

TOCLAbstractCollectionType::TOCLAbstractCollectionType(IntfPtr<IOCLType> element) : element_(std::move(element)) {
    // Tests the member, since the parameter has already been moved from.
    QS_ASSERT(element_, kUnit);
}

std::string TOCLAbstractCollectionType::GetName() {
    return OCLCollectionKindName(GetCollectionKind()) + "(" + element_->GetName() + ")";
}

IntfPtr<IOCLFunctionProvider> TOCLAbstractCollectionType::GetFunctionProvider() {
    // The slots are shared by all element types and looked up by the bare kind name, so
    // Set(Integer) and Set(String) both use the provider for "Set".
    static TKeptFunctionProvider providers[4];
    const std::uint8_t kind = GetCollectionKind();
    QS_ASSERT(kind < 4, kUnit);
    return providers[kind].Get(OCLCollectionKindName(kind));
}

bool TOCLAbstractCollectionType::ConformsTo(IOCLType* other) {
    QS_ASSERT(other, kUnit);
    if (other->GetTypeKind() != kOCLCollectionTypeKind) return false;
    const IntfPtr<IOCLCollectionType> collection = Supports<IOCLCollectionType>(other);
    // Element types decide, recursively for nested collections: Set(Integer) conforms to Set(Real)
    // because Integer conforms to Real.
    return collection && element_->ConformsTo(collection->GetElementType().get());
}

TOCLBooleanType& OCLBooleanType() { return Singleton<TOCLBooleanType>(); }
TOCLIntegerType& OCLIntegerType() { return Singleton<TOCLIntegerType>(); }
TOCLRealType& OCLRealType() { return Singleton<TOCLRealType>(); }
TOCLStringType& OCLStringType() { return Singleton<TOCLStringType>(); }
TOCLAnyType& OCLAnyType() { return Singleton<TOCLAnyType>(); }
TOCLVoid& OCLVoid() { return Singleton<TOCLVoid>(); }

}  // namespace vessaro
