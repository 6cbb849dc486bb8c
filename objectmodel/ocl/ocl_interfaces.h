/*
 * Describes evaluation as a chain: an expression yields a value, the value names its type, and the
 * type leads to a provider that finds functions by name. Inheritance is virtual throughout, so one
 * class can implement several of these interfaces, such as type and value, over a single
 * IInterface base. Results come back as IntfPtr, while objects that are only looked at, such as
 * the other side of a comparison, are passed as plain pointers.
 */
#pragma once
// The interfaces of OCL types, values, enumerators, lists and the two
// factories through which all code creates types and values. Object types,
// objects and relation lists of the object model implement them too.

#include <cstdint>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4X_Object;
class IQ4X_ObjectType;
// Declared ahead because IOCLLiteralParser returns it before its definition.
class IOCLValue;
class IOCLFunction;

// Type kinds.
inline constexpr std::uint8_t kOCLMetaTypeKind = 0;
inline constexpr std::uint8_t kOCLModelElementInstanceTypeKind = 1;
inline constexpr std::uint8_t kOCLCollectionTypeKind = 2;
// The numbers skip 3 and 6, so a type kind is not a dense index into a table.
inline constexpr std::uint8_t kOCLPrimitiveTypeKind = 4;
inline constexpr std::uint8_t kOCLVoidTypeKind = 5;
inline constexpr std::uint8_t kOCLAnyTypeKind = 7;

// Collection kinds.
inline constexpr std::uint8_t kOCLCollection = 0;
inline constexpr std::uint8_t kOCLSequence = 1;
inline constexpr std::uint8_t kOCLBag = 2;
inline constexpr std::uint8_t kOCLSet = 3;

// The functions of one type (operators and calls on its values), by name.
class IOCLFunctionProvider : public virtual IInterface {
public:
    // Nil when the type has no function of that name.
    virtual IntfPtr<IOCLFunction> FindFunction(const std::string& name) = 0;
};

// Names are for messages and lookup. To learn what a type can do, use its kind or cast to one of
// the interfaces below.
class IOCLType : public virtual IInterface {
public:
    virtual std::uint8_t GetTypeKind() = 0;
    virtual std::string GetName() = 0;
    virtual IntfPtr<IOCLFunctionProvider> GetFunctionProvider() = 0;
    // Whether this type can stand where other is expected.
    virtual bool ConformsTo(IOCLType* other) = 0;
};

// Adds no method: whether a type can be cast to it is all it tells.
class IOCLPrimitiveType : public virtual IOCLType {};

class IOCLLiteralParser : public virtual IInterface {
public:
    virtual IntfPtr<IOCLValue> ParseLiteral(const std::string& text) = 0;
};

// A plain collection uses this interface directly, while bags, sequences and sets also implement
// one of the three below.
class IOCLCollectionType : public virtual IOCLType {
public:
    virtual IntfPtr<IOCLType> GetElementType() = 0;
    virtual std::uint8_t GetCollectionKind() = 0;
};
// This and the next two repeat in the class what GetCollectionKind says as a number. An
// implementation must keep them in agreement: a set type answers kOCLSet and implements
// IOCLSetType.
class IOCLBagType : public virtual IOCLCollectionType {};
class IOCLSequenceType : public virtual IOCLCollectionType {};
class IOCLSetType : public virtual IOCLCollectionType {};

// An object type seen as the type of its instances.
class IOCLModelElementInstanceType : public virtual IOCLType {
public:
    virtual IntfPtr<IQ4X_ObjectType> GetObjectType() = 0;
};

// The type of an object type seen as a value.
class IOCLModelElementType : public virtual IOCLType {
public:
    // Goes down one level, from the type of the type to the type of its instances.
    // TOCLTypeFactory::CreateMetaType goes the other way.
    virtual IntfPtr<IOCLModelElementInstanceType> GetInstanceType() = 0;
};

// Void is a value object like the others, not a nil pointer, so it has to be recognised with
// IsVoid.
class IOCLValue : public virtual IInterface {
public:
    virtual bool IsVoid() = 0;
    virtual IntfPtr<IOCLType> GetType() = 0;
    virtual std::string AsString() = 0;
    // The answer is an OCL value and not a C++ bool. A non-nil result therefore does not mean
    // equal; read it through IOCLBooleanValue.
    virtual IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) = 0;
    virtual IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) = 0;
};

class IOCLBooleanValue : public virtual IOCLValue {
public:
    virtual bool GetValue() = 0;
    virtual bool IsTrue() = 0;
    virtual bool IsFalse() = 0;
};

class IOCLNumericValue : public virtual IOCLValue {
public:
    virtual double AsReal() = 0;
};

// An integer is also numeric, so code that mixes integers and reals can read both with AsReal. A
// double holds each 32-bit integer exactly.
class IOCLIntegerValue : public virtual IOCLNumericValue {
public:
    virtual std::int32_t AsInteger() = 0;
};

class IOCLStringValue : public virtual IOCLValue {
public:
    virtual std::string GetValue() = 0;
    virtual std::int32_t GetLength() = 0;
};

// The position is part of the enumerator, so two independent walks over one collection need two
// enumerators. MoveNext reports through its result whether it reached an element.
class IOCLEnumerator : public virtual IInterface {
public:
    virtual IntfPtr<IOCLValue> GetCurrent() = 0;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
};

// An enumerator that also gives the current element as an object.
class IOCLObjectEnumerator : public virtual IOCLEnumerator {
public:
    virtual IntfPtr<IQ4X_Object> GetCurrentObject() = 0;
};

// Elements have no index here; they are reached by walking an enumerator.
class IOCLCollectionValue : public virtual IOCLValue {
public:
    virtual std::uint8_t GetCollectionKind() = 0;
    virtual std::int32_t GetCount() = 0;
    virtual IntfPtr<IOCLEnumerator> GetEnumerator() = 0;
};
class IOCLSetValue : public virtual IOCLCollectionValue {};

// There is no way to add an item: the length is set by the implementation, and SetItem only
// replaces what a position holds.
class IOCLValueList : public virtual IInterface {
public:
    virtual IntfPtr<IOCLValue> GetItem(int index) = 0;
    virtual int GetCount() = 0;
    virtual void SetItem(int index, IntfPtr<IOCLValue> value) = 0;
    virtual void Clear() = 0;
};

// The context of an evaluation: handed down unchanged from the caller of
// Evaluate to every sub-expression; no node of the system reads it.
class OCLEnvironment : public virtual IInterface {};

// The type is available without an environment, so it can be checked before anything is evaluated.
// AfterParse is a separate step that an expression with nothing to finish, such as
// TOCLValueExpressionWrapper, leaves empty.
class IOCLExpression : public virtual IInterface {
public:
    virtual IntfPtr<IOCLType> GetType() = 0;
    virtual IntfPtr<IOCLValue> Evaluate(OCLEnvironment* environment) = 0;
    virtual void AfterParse() = 0;
};

class IOCLExpressionList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual IntfPtr<IOCLExpression> GetItem(int index) = 0;
    virtual void Add(IntfPtr<IOCLExpression> expression) = 0;
    // Moves the expressions already in the list up by one, so indexes taken earlier no longer fit.
    virtual void InsertFirst(IntfPtr<IOCLExpression> expression) = 0;
};

// Add takes no offset, so recording one is a separate SetOffset call with the index of the
// expression.
class IOclExpressionListWithOffsets : public virtual IOCLExpressionList {
public:
    virtual int GetOffset(int index) = 0;
    virtual void SetOffset(int index, int offset) = 0;
};

class IOclNameListEntry : public virtual IInterface {
public:
    virtual std::string GetName() = 0;
    virtual int GetOffset() = 0;
};

class IOclNameList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual std::string GetName(int index) = 0;
    virtual int GetOffset(int index) = 0;
    virtual IntfPtr<IOclNameListEntry> GetEntry(int index) = 0;
    virtual void Add(const std::string& name, int offset) = 0;
    // The separator goes between names only: "a" and "b" joined with "::" give "a::b".
    virtual std::string Join(const std::string& separator) = 0;
};

class IOCLValueFactory : public virtual IInterface {
public:
    virtual IntfPtr<IOCLValue> CreateBoolean(bool value) = 0;
    virtual IntfPtr<IOCLValue> CreateString(const std::string& text) = 0;
    virtual IntfPtr<IOCLValue> CreateReal(double value) = 0;
    virtual IntfPtr<IOCLValue> CreateInteger(std::int32_t value) = 0;
    virtual IntfPtr<IOCLValue> GetVoid() = 0;
    virtual IntfPtr<IOCLExpression> GetVoidExpression() = 0;
    virtual IntfPtr<IOCLValue> GetFalse() = 0;
    virtual IntfPtr<IOCLValue> GetTrue() = 0;
};

class IOCLTypeFactory : public virtual IInterface {
public:
    virtual IntfPtr<IOCLType> GetBooleanType() = 0;
    virtual IntfPtr<IOCLType> GetIntegerType() = 0;
    virtual IntfPtr<IOCLType> GetRealType() = 0;
    virtual IntfPtr<IOCLType> GetStringType() = 0;
    virtual IntfPtr<IOCLType> GetOCLAnyType() = 0;
    virtual IntfPtr<IOCLCollectionType> CreateCollectionType(std::uint8_t kind, IntfPtr<IOCLType> element) = 0;
    virtual IntfPtr<IOCLCollectionType> CreatePlainCollectionType(IntfPtr<IOCLType> element) = 0;
    virtual IntfPtr<IOCLCollectionType> CreateSetType(IntfPtr<IOCLType> element) = 0;
    virtual IntfPtr<IOCLCollectionType> CreateBagType(IntfPtr<IOCLType> element) = 0;
    virtual IntfPtr<IOCLCollectionType> CreateSequenceType(IntfPtr<IOCLType> element) = 0;
    virtual IntfPtr<IOCLType> FindType(const std::string& name) = 0;
    virtual IntfPtr<IOCLType> CreateMetaType(IOCLType* type) = 0;
};

class IOCLFunctionProviderProvider : public virtual IInterface {
public:
    virtual IntfPtr<IOCLFunctionProvider> FindFunctionProvider(const std::string& typeName, bool mustExist) = 0;
};

// TOCLTypeFactory::FindType calls GetType on each lookup that ends here, so the implementation
// decides whether callers share one type or get a new one.
class IOCLCustomTypeFactory : public virtual IInterface {
public:
    virtual IntfPtr<IOCLType> GetType() = 0;
};

}  // namespace vessaro
