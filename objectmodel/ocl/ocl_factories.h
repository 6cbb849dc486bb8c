#pragma once
// The two factories through which all code creates OCL values and types,
// registered as "OCL/ValueFactory" and "OCL/TypeFactory".

#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

class TOCLValueFactory final : public TInterfacedObject, public virtual IOCLValueFactory {
public:
    IntfPtr<IOCLValue> CreateBoolean(bool value) override;
    IntfPtr<IOCLValue> CreateString(const std::string& text) override;
    IntfPtr<IOCLValue> CreateReal(double value) override;
    IntfPtr<IOCLValue> CreateInteger(std::int32_t value) override;
    IntfPtr<IOCLValue> GetVoid() override;
    // Made once, then kept.
    IntfPtr<IOCLExpression> GetVoidExpression() override;
    IntfPtr<IOCLValue> GetFalse() override;
    IntfPtr<IOCLValue> GetTrue() override;
};

class TOCLTypeFactory final : public TInterfacedObject, public virtual IOCLTypeFactory {
public:
    IntfPtr<IOCLType> GetBooleanType() override;
    IntfPtr<IOCLType> GetIntegerType() override;
    IntfPtr<IOCLType> GetRealType() override;
    IntfPtr<IOCLType> GetStringType() override;
    IntfPtr<IOCLType> GetOCLAnyType() override;
    // Kinds 0 to 3; another kind is an assertion. Every call makes a new type.
    IntfPtr<IOCLCollectionType> CreateCollectionType(std::uint8_t kind, IntfPtr<IOCLType> element) override;
    IntfPtr<IOCLCollectionType> CreatePlainCollectionType(IntfPtr<IOCLType> element) override;
    IntfPtr<IOCLCollectionType> CreateSetType(IntfPtr<IOCLType> element) override;
    IntfPtr<IOCLCollectionType> CreateBagType(IntfPtr<IOCLType> element) override;
    IntfPtr<IOCLCollectionType> CreateSequenceType(IntfPtr<IOCLType> element) override;
    // A primitive or OCLAny by its name in any case, else an object type
    // named namespace::type, else a custom type of "OCL/CustomTypeFactories";
    // "Unknown (OCL) Type: <name>" otherwise.
    IntfPtr<IOCLType> FindType(const std::string& name) override;
    IntfPtr<IOCLType> CreateMetaType(IOCLType* type) override;
};

}  // namespace vessaro
