#pragma once
// The built-in OCL types: Boolean, Integer, Real, String, OCLAny, OCLVoid
// (at once the void type and the one void value) and the four collection
// types. The primitive types, OCLAny and OCLVoid are singletons: type
// identity is object identity.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/ocl_interfaces.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

class TOCLType : public TInterfacedObject, public virtual IOCLType {};

class TOCLAnyType final : public TOCLType {
public:
    std::uint8_t GetTypeKind() override { return kOCLAnyTypeKind; }
    std::string GetName() override { return "OCLAny"; }
    IntfPtr<IOCLFunctionProvider> GetFunctionProvider() override;
    // True for an object type or a primitive type as argument.
    bool ConformsTo(IOCLType* other) override;

private:
    TKeptFunctionProvider functionProvider_;
};

class TOCLPrimitiveType : public TOCLType, public virtual IOCLPrimitiveType, public virtual IOCLLiteralParser {
public:
    std::uint8_t GetTypeKind() override { return kOCLPrimitiveTypeKind; }
    // Asked from the function-provider provider by the type's name on first
    // use, then kept while that provider serves.
    IntfPtr<IOCLFunctionProvider> GetFunctionProvider() override;
    // The same name, or OCLAny.
    bool ConformsTo(IOCLType* other) override;

private:
    TKeptFunctionProvider functionProvider_;
};

class TOCLBooleanType final : public TOCLPrimitiveType {
public:
    std::string GetName() override { return "Boolean"; }
    IntfPtr<IOCLValue> ParseLiteral(const std::string& text) override;
};

class TOCLStringType final : public TOCLPrimitiveType {
public:
    std::string GetName() override { return "String"; }
    IntfPtr<IOCLValue> ParseLiteral(const std::string& text) override;
};

class TOCLRealType final : public TOCLPrimitiveType {
public:
    std::string GetName() override { return "Real"; }
    IntfPtr<IOCLValue> ParseLiteral(const std::string& text) override;
};

class TOCLIntegerType final : public TOCLPrimitiveType {
public:
    std::string GetName() override { return "Integer"; }
    IntfPtr<IOCLValue> ParseLiteral(const std::string& text) override;
    // Integer, Real or OCLAny.
    bool ConformsTo(IOCLType* other) override;
};

class TOCLVoid final : public TOCLType,
                       public virtual IOCLPrimitiveType,
                       public virtual IOCLLiteralParser,
                       public virtual IOCLValue {
public:
    std::uint8_t GetTypeKind() override { return kOCLVoidTypeKind; }
    std::string GetName() override { return "OCLVoid"; }
    IntfPtr<IOCLFunctionProvider> GetFunctionProvider() override { return nullptr; }
    bool ConformsTo(IOCLType*) override { return true; }
    IntfPtr<IOCLValue> ParseLiteral(const std::string&) override { return IntfPtr<IOCLValue>(this); }
    bool IsVoid() override { return true; }
    IntfPtr<IOCLType> GetType() override { return IntfPtr<IOCLType>(this); }
    std::string AsString() override { return "(oclVoid)"; }
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue*) override { return IntfPtr<IOCLValue>(this); }
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue*) override { return IntfPtr<IOCLValue>(this); }
};

class TOCLAbstractCollectionType : public TOCLType, public virtual IOCLCollectionType {
public:
    explicit TOCLAbstractCollectionType(IntfPtr<IOCLType> element);
    std::uint8_t GetTypeKind() override { return kOCLCollectionTypeKind; }
    // Kind name + "(" + element type's name + ")".
    std::string GetName() override;
    // Kept per collection kind for all collection types.
    IntfPtr<IOCLFunctionProvider> GetFunctionProvider() override;
    bool ConformsTo(IOCLType* other) override;
    IntfPtr<IOCLType> GetElementType() override { return element_; }

private:
    IntfPtr<IOCLType> element_;
};

template <std::uint8_t Kind, class Tag>
class OCLCollectionTypeOf final : public TOCLAbstractCollectionType, public virtual Tag {
public:
    using TOCLAbstractCollectionType::TOCLAbstractCollectionType;
    std::uint8_t GetCollectionKind() override { return Kind; }
};

using TOCLCollectionType = OCLCollectionTypeOf<kOCLCollection, IOCLCollectionType>;
using TOCLSequenceType = OCLCollectionTypeOf<kOCLSequence, IOCLSequenceType>;
using TOCLBagType = OCLCollectionTypeOf<kOCLBag, IOCLBagType>;
using TOCLSetType = OCLCollectionTypeOf<kOCLSet, IOCLSetType>;

// The singletons, made on first use and kept for the process.
TOCLBooleanType& OCLBooleanType();
TOCLIntegerType& OCLIntegerType();
TOCLRealType& OCLRealType();
TOCLStringType& OCLStringType();
TOCLAnyType& OCLAnyType();
TOCLVoid& OCLVoid();

}  // namespace vessaro
