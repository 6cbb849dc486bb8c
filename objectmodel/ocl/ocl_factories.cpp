/*
 * Hands out OCL values and types, some shared and some new. Booleans, void and the primitive types
 * are references to existing objects, while strings, numbers and collection types are made on each
 * call. Finding a type by name tries the built-in names, then the object models, then the custom
 * factories, and the first hit wins. A name that none of them knows ends in an exception, not in
 * nil.
 */
#include "objectmodel/ocl/ocl_factories.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_models.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/ocl/ocl_types.h"
#include "objectmodel/ocl/ocl_values.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_OCL_Imp";
}

// Makes no object: the result is the same one that GetTrue or GetFalse gives.
IntfPtr<IOCLValue> TOCLValueFactory::CreateBoolean(bool value) { return value ? GetTrue() : GetFalse(); }
IntfPtr<IOCLValue> TOCLValueFactory::CreateString(const std::string& text) {
    return IntfPtr<IOCLValue>(new TOCLStringValue(text));
}
IntfPtr<IOCLValue> TOCLValueFactory::CreateReal(double value) { return IntfPtr<IOCLValue>(new TOCLRealValue(value)); }
IntfPtr<IOCLValue> TOCLValueFactory::CreateInteger(std::int32_t value) {
    return IntfPtr<IOCLValue>(new TOCLIntegerValue(value));
}
IntfPtr<IOCLValue> TOCLValueFactory::GetVoid() { return IntfPtr<IOCLValue>(&OCLVoid()); }

IntfPtr<IOCLExpression> TOCLValueFactory::GetVoidExpression() {
    // Shared by all instances of the factory, since the variable belongs to the function and not
    // to the object.
    static IntfPtr<IOCLExpression> expression(new TOCLValueExpressionWrapper(GetVoid()));
    return expression;
}

IntfPtr<IOCLValue> TOCLValueFactory::GetFalse() { return IntfPtr<IOCLValue>(&OCLFalseValue()); }
IntfPtr<IOCLValue> TOCLValueFactory::GetTrue() { return IntfPtr<IOCLValue>(&OCLTrueValue()); }

IntfPtr<IOCLType> TOCLTypeFactory::GetBooleanType() { return IntfPtr<IOCLType>(&OCLBooleanType()); }
IntfPtr<IOCLType> TOCLTypeFactory::GetIntegerType() { return IntfPtr<IOCLType>(&OCLIntegerType()); }
IntfPtr<IOCLType> TOCLTypeFactory::GetRealType() { return IntfPtr<IOCLType>(&OCLRealType()); }
IntfPtr<IOCLType> TOCLTypeFactory::GetStringType() { return IntfPtr<IOCLType>(&OCLStringType()); }
IntfPtr<IOCLType> TOCLTypeFactory::GetOCLAnyType() { return IntfPtr<IOCLType>(&OCLAnyType()); }

IntfPtr<IOCLCollectionType> TOCLTypeFactory::CreateCollectionType(std::uint8_t kind, IntfPtr<IOCLType> element) {
    switch (kind) {
        case kOCLCollection: return IntfPtr<IOCLCollectionType>(new TOCLCollectionType(std::move(element)));
        case kOCLSequence: return IntfPtr<IOCLCollectionType>(new TOCLSequenceType(std::move(element)));
        case kOCLBag: return IntfPtr<IOCLCollectionType>(new TOCLBagType(std::move(element)));
        case kOCLSet: return IntfPtr<IOCLCollectionType>(new TOCLSetType(std::move(element)));
        // No return follows the switch, so this call must not come back.
        default: RaiseAssertionFailed(kUnit, __LINE__, "uknown collection kind");
    }
}

// This and the three methods below go through CreateCollectionType, which keeps the choice of
// class for each kind in one place.
IntfPtr<IOCLCollectionType> TOCLTypeFactory::CreatePlainCollectionType(IntfPtr<IOCLType> element) {
    return CreateCollectionType(kOCLCollection, std::move(element));
}
IntfPtr<IOCLCollectionType> TOCLTypeFactory::CreateSetType(IntfPtr<IOCLType> element) {
    return CreateCollectionType(kOCLSet, std::move(element));
}
IntfPtr<IOCLCollectionType> TOCLTypeFactory::CreateBagType(IntfPtr<IOCLType> element) {
    return CreateCollectionType(kOCLBag, std::move(element));
}
IntfPtr<IOCLCollectionType> TOCLTypeFactory::CreateSequenceType(IntfPtr<IOCLType> element) {
    return CreateCollectionType(kOCLSequence, std::move(element));
}

IntfPtr<IOCLType> TOCLTypeFactory::FindType(const std::string& name) {
    // Only the built-in names are compared in lower case; the later lookups get the name as given.
    // As the built-in names come first, a custom type registered as "Integer" would never be
    // reached.
    const std::string lower = LowerCase(name);
    if (lower == "boolean") return GetBooleanType();
    if (lower == "integer") return GetIntegerType();
    if (lower == "string") return GetStringType();
    if (lower == "real") return GetRealType();
    if (lower == "oclany") return GetOCLAnyType();
    // Needed only from here on, so the built-in types can be found even without a registry.
    QS_ASSERT(TheComponentRegistry(), kUnit);
    std::string nameSpace;
    std::string typeName;
    SplitOCLQualifiedName(name, nameSpace, typeName);
    // The service is looked up before the object models are asked for, so a program without them
    // goes on to the custom types. A name without a namespace skips this step, and so does a
    // qualified name that matches no object type.
    if (!nameSpace.empty() && TheComponentRegistry()->FindComponentByPath(kObjectModelsService, false)) {
        if (const IntfPtr<IQ4X_ObjectType> type = Q4X_GetObjectModels()->FindObjectType(nameSpace, typeName, false))
            return Supports<IOCLType>(type.get());
    }
    // Searches with the whole name, not the split type name, so a custom type may itself have a
    // qualified name.
    if (const IntfPtr<IQ4XComponent> custom =
            TheComponentRegistry()->FindComponent(kOCLCustomTypeFactoriesCategory, name)) {
        const IntfPtr<IOCLCustomTypeFactory> factory =
            Supports<IOCLCustomTypeFactory>(custom->GetActiveInstance().get());
        // A component whose active instance is no type factory counts as not found and leads to
        // the exception below.
        if (factory) return factory->GetType();
    }
    throw Exception("Unknown (OCL) Type: " + name);
}

IntfPtr<IOCLType> TOCLTypeFactory::CreateMetaType(IOCLType* type) {
    QS_ASSERT(type, kUnit);
    // The same object must play both roles: the type of its instances and a value in its own
    // right. The casts only view the caller's object and take no ownership.
    IOCLModelElementInstanceType* instanceType = dynamic_cast<IOCLModelElementInstanceType*>(type);
    IOCLValue* asValue = dynamic_cast<IOCLValue*>(type);
    if (!instanceType || !asValue)
        throw Exception("Unable to create MetaType for the type: " + type->GetName() +
                        " because the latter is not an IOCLModelElementInstanceType");
    // Seen as a value, the object type has a type of its own, and that is the meta type.
    return asValue->GetType();
}

}  // namespace vessaro
