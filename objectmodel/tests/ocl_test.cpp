// OCL types and values: names, conformance, equality, texts, literals,
// lists, the factories and their registry look-ups.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "objectmodel/objectmodel_registration.h"
#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"
#include "objectmodel/ocl/ocl_factories.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/ocl/ocl_types.h"
#include "objectmodel/ocl/ocl_values.h"

namespace vessaro {
namespace {

// Exercises the OCL layer through its two factories: tests build types and values, then check
// names, texts, conformance and error messages. The fixture fills a component factory, makes it
// the current registry and only then looks up the value and type factories, so that order matters.
// The current registry is shared state outside the fixture, which is why tear-down clears it and
// two tests swap it midway. For failures, the call runs inside a lambda and the text of the thrown
// exception is compared.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    // Reached only when the action finishes normally. The marker makes a comparison with an
    // expected message fail visibly, while an exception not derived from Exception passes through
    // to the test framework.
    return "(no exception)";
}

// A fresh registry with the object model's registrations, released after
// each test.
class Ocl : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration must come before the look-ups below: with nothing registered,
        // GetOCLTypeFactory raises an error naming "OCL/TypeFactory".
        RegisterObjectModelComponents(*factory);
        CreateQ4XApplication(*factory);
        values = GetOCLValueFactory();
        types = GetOCLTypeFactory();
    }
    // Runs while the fixture's members still hold their factories; those references go later, when
    // the fixture is destroyed. Without this reset the next test would start with this test's
    // registry.
    void TearDown() override { TheComponentRegistry() = nullptr; }

    // Held as a member so that a test can clear the current registry and install this same factory
    // again.
    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    IntfPtr<IOCLValueFactory> values;
    IntfPtr<IOCLTypeFactory> types;
};

// A list of values as a Set, for the collection text.
class TFixedSet final : public TInterfacedObject, public virtual IOCLSetValue, public virtual IOCLEnumerator {
public:
    explicit TFixedSet(std::vector<IntfPtr<IOCLValue>> items) : items_(std::move(items)) {}
    bool IsVoid() override { return false; }
    // Type and comparisons are stubs that give null, so this set suits only code that reads its
    // kind, count and elements.
    IntfPtr<IOCLType> GetType() override { return nullptr; }
    std::string AsString() override { return OCLCollectionText(this); }
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue*) override { return nullptr; }
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue*) override { return nullptr; }
    std::uint8_t GetCollectionKind() override { return kOCLSet; }
    std::int32_t GetCount() override { return static_cast<std::int32_t>(items_.size()); }
    // The set is its own enumerator and has one index, so asking for an enumerator restarts any
    // enumeration already running. Nested loops over one set would disturb each other.
    IntfPtr<IOCLEnumerator> GetEnumerator() override {
        index_ = -1;
        return IntfPtr<IOCLEnumerator>(this);
    }
    // Valid only after MoveNext has returned true. At the start the index is -1, which the cast
    // turns into a huge subscript that the vector does not check.
    IntfPtr<IOCLValue> GetCurrent() override { return items_[static_cast<size_t>(index_)]; }
    // Steps first, then tests: with two items the index goes 0, 1, 2 and the results are true,
    // true, false. An empty set gives false on the first call.
    bool MoveNext() override { return ++index_ < GetCount(); }
    void Reset() override { index_ = -1; }

private:
    std::vector<IntfPtr<IOCLValue>> items_;
    int index_ = -1;
};

TEST_F(Ocl, TypesHaveTheirNamesAndKinds) {
    struct Row {
        IntfPtr<IOCLType> type;
        const char* name;
        std::uint8_t kind;
    };
    // Collection names are built from the element type's name, so nesting a sequence of strings in
    // a bag gives "Bag(Sequence(String))". The void type is reached through the void value.
    const Row rows[] = {
        {types->GetBooleanType(), "Boolean", kOCLPrimitiveTypeKind},
        {types->GetIntegerType(), "Integer", kOCLPrimitiveTypeKind},
        {types->GetRealType(), "Real", kOCLPrimitiveTypeKind},
        {types->GetStringType(), "String", kOCLPrimitiveTypeKind},
        {types->GetOCLAnyType(), "OCLAny", kOCLAnyTypeKind},
        {values->GetVoid()->GetType(), "OCLVoid", kOCLVoidTypeKind},
        {types->CreateSetType(types->GetIntegerType()), "Set(Integer)", kOCLCollectionTypeKind},
        {types->CreateCollectionType(kOCLBag, types->CreateSequenceType(types->GetStringType())),
         "Bag(Sequence(String))", kOCLCollectionTypeKind},
        {types->CreatePlainCollectionType(types->GetRealType()), "Collection(Real)", kOCLCollectionTypeKind},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.type->GetName(), row.name);
        EXPECT_EQ(row.type->GetTypeKind(), row.kind) << row.name;
    }
}

TEST_F(Ocl, ConformanceFollowsTheReceiversRule) {
    const IntfPtr<IOCLType> integer = types->GetIntegerType();
    const IntfPtr<IOCLType> real = types->GetRealType();
    const IntfPtr<IOCLType> text = types->GetStringType();
    const IntfPtr<IOCLType> any = types->GetOCLAnyType();
    const IntfPtr<IOCLType> voidType = values->GetVoid()->GetType();
    const IntfPtr<IOCLType> setA = types->CreateSetType(integer);
    // A second, separate Set(Integer), so that conformance between equal collection types can't
    // pass merely by comparing pointers; the last check confirms that the two objects differ.
    const IntfPtr<IOCLType> setB = types->CreateSetType(integer);
    const IntfPtr<IOCLType> setOfReal = types->CreateSetType(real);
    // The rows hold raw pointers; the local variables above own the types and outlive the table.
    struct Row {
        IOCLType* receiver;
        IOCLType* other;
        bool conforms;
        const char* what;
    };
    // Direction matters: Integer conforms to Real but not the reverse, and sets follow their
    // element types. OCLAny as receiver accepts a primitive yet refuses itself, collections and
    // void.
    const Row rows[] = {
        {integer.get(), real.get(), true, "Integer to Real"},
        {integer.get(), any.get(), true, "Integer to OCLAny"},
        {real.get(), integer.get(), false, "Real to Integer"},
        {real.get(), any.get(), true, "Real to OCLAny"},
        {text.get(), integer.get(), false, "String to Integer"},
        {any.get(), integer.get(), true, "OCLAny to a primitive"},
        {any.get(), any.get(), false, "OCLAny to OCLAny"},
        {any.get(), setA.get(), false, "OCLAny to a collection"},
        {any.get(), voidType.get(), false, "OCLAny to void"},
        {voidType.get(), text.get(), true, "void to anything"},
        {setA.get(), setB.get(), true, "two sets of one element type"},
        {setA.get(), setOfReal.get(), true, "Set(Integer) to Set(Real)"},
        {setOfReal.get(), setA.get(), false, "Set(Real) to Set(Integer)"},
        {setA.get(), integer.get(), false, "a set to a primitive"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.receiver->ConformsTo(row.other), row.conforms) << row.what;
    EXPECT_NE(setA.get(), setB.get());
}

TEST_F(Ocl, ValuesPrintInTheCLocale) {
    struct Row {
        IntfPtr<IOCLValue> value;
        const char* text;
    };
    // The last two rows mark the switch to exponent form: 123456789012345 has 15 digits and prints
    // in full, while 1e15 needs 16 and prints as "1E15". Exponents carry no plus sign or padding
    // zeros, and whole reals show no decimal point.
    const Row rows[] = {
        {values->CreateBoolean(true), "true"},   {values->CreateBoolean(false), "false"},
        {values->CreateInteger(-42), "-42"},     {values->CreateReal(2.5), "2.5"},
        {values->CreateReal(1e20), "1E20"},      {values->CreateReal(1e-5), "1E-5"},
        {values->CreateReal(0.1), "0.1"},        {values->CreateReal(-3), "-3"},
        {values->CreateString("a b"), "a b"},    {values->GetVoid(), "(oclVoid)"},
        {values->CreateReal(123456789012345.0), "123456789012345"},
        {values->CreateReal(1e15), "1E15"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.value->AsString(), row.text);
}

TEST_F(Ocl, BooleansAreTheTwoSingletons) {
    // Compares addresses, not contents. The equality test below relies on this when it matches
    // results against CreateBoolean.
    EXPECT_EQ(values->CreateBoolean(true).get(), values->GetTrue().get());
    EXPECT_EQ(values->CreateBoolean(false).get(), values->GetFalse().get());
    EXPECT_EQ(values->GetVoidExpression().get(), values->GetVoidExpression().get());
    // The void expression evaluates without a context, hence the null argument.
    EXPECT_EQ(values->GetVoidExpression()->Evaluate(nullptr).get(), values->GetVoid().get());
}

TEST_F(Ocl, EqualityComparesNumbersAcrossIntegerAndReal) {
    const IntfPtr<IOCLValue> three = values->CreateInteger(3);
    const IntfPtr<IOCLValue> threeReal = values->CreateReal(3.0);
    struct Row {
        IntfPtr<IOCLValue> receiver;
        IntfPtr<IOCLValue> other;
        bool equal;
    };
    // Mixed pairs appear in both orders because the receiver decides the comparison: Integer 3
    // must equal Real 3.0 whichever side is asked.
    const Row rows[] = {
        {three, threeReal, true},
        {threeReal, three, true},
        {three, values->CreateInteger(4), false},
        {threeReal, values->CreateReal(3.5), false},
        {values->CreateString("a"), values->CreateString("a"), true},
        {values->CreateString("a"), values->CreateString("A"), false},
        {values->GetTrue(), values->GetTrue(), true},
        {values->GetFalse(), values->GetTrue(), false},
    };
    for (const Row& row : rows) {
        // The checks below compare pointers, so a failure alone would show only addresses. The
        // trace adds the operands, though 3 and 3.0 both print as "3".
        SCOPED_TRACE(row.receiver->AsString() + " vs " + row.other->AsString());
        EXPECT_EQ(row.receiver->IsEqualTo(row.other.get()).get(), values->CreateBoolean(row.equal).get());
        EXPECT_EQ(row.receiver->IsNotEqualTo(row.other.get()).get(), values->CreateBoolean(!row.equal).get());
    }
}

TEST_F(Ocl, EqualityOfIncompatibleValuesNamesBoth) {
    const IntfPtr<IOCLValue> text = values->CreateString("3");
    const IntfPtr<IOCLValue> three = values->CreateInteger(3);
    // Value1 is the receiver and Value2 the argument. Both print as 3 here, so only the type after
    // the colon tells them apart.
    EXPECT_EQ(MessageOf([&] { text->IsEqualTo(three.get()); }),
              "Incompatible types when trying to do operation: IsEqualTo\r\n\r\nValue1 = \r\n3 : String\r\n"
              "Value2 = \r\n3 : Integer");
    EXPECT_EQ(MessageOf([&] { three->IsNotEqualTo(values->GetTrue().get()); }),
              "Incompatible types when trying to do operation: IsNotEqualTo\r\n\r\nValue1 = \r\n3 : Integer\r\n"
              "Value2 = \r\ntrue : Boolean");
}

TEST_F(Ocl, VoidComparesToItself) {
    const IntfPtr<IOCLValue> nothing = values->GetVoid();
    // Void absorbs comparisons: the result is void itself, neither true nor false, even when void
    // is compared with void.
    EXPECT_EQ(nothing->IsEqualTo(values->CreateInteger(1).get()).get(), nothing.get());
    EXPECT_EQ(nothing->IsNotEqualTo(nothing.get()).get(), nothing.get());
    EXPECT_TRUE(nothing->IsVoid());
}

TEST_F(Ocl, LiteralsParseByType) {
    // Parsing is a separate interface that the type object must also support. The parsed value is
    // turned into text at once, so each expectation covers parsing and printing together: "2.50"
    // comes back as "2.5".
    const auto parse = [&](const IntfPtr<IOCLType>& type, const std::string& text) {
        return Supports<IOCLLiteralParser>(type.get())->ParseLiteral(text)->AsString();
    };
    EXPECT_EQ(parse(types->GetBooleanType(), "yes"), "true");
    EXPECT_EQ(parse(types->GetIntegerType(), "-17"), "-17");
    EXPECT_EQ(parse(types->GetRealType(), "2.50"), "2.5");
    // Strings keep their surrounding spaces, and the void type accepts any text and ignores it.
    EXPECT_EQ(parse(types->GetStringType(), " x "), " x ");
    EXPECT_EQ(parse(values->GetVoid()->GetType(), "anything"), "(oclVoid)");
    EXPECT_EQ(MessageOf([&] { parse(types->GetBooleanType(), "maybe"); }), "Couldn't cast maybe to boolean.");
    // A decimal comma is refused, so real literals need a point.
    EXPECT_EQ(MessageOf([&] { parse(types->GetRealType(), "2,5"); }), "'2,5' is not a valid floating point value");
    EXPECT_EQ(MessageOf([&] { parse(types->GetIntegerType(), "x"); }), "'x' is not a valid integer value");
}

TEST_F(Ocl, FindTypeKnowsPrimitivesInAnyCaseAndNamesTheUnknown) {
    // Must return the very instance the getter gives, not an equal copy. An unknown name raises an
    // error instead of returning null.
    EXPECT_EQ(types->FindType("INTEGER").get(), types->GetIntegerType().get());
    EXPECT_EQ(types->FindType("oclAny").get(), types->GetOCLAnyType().get());
    EXPECT_EQ(MessageOf([&] { types->FindType("Nowhere::Nothing"); }), "Unknown (OCL) Type: Nowhere::Nothing");
    EXPECT_EQ(MessageOf([&] { types->CreateMetaType(types->GetIntegerType().get()); }),
              "Unable to create MetaType for the type: Integer because the latter is not an "
              "IOCLModelElementInstanceType");
}

TEST_F(Ocl, CollectionTextSkipsEmptyElementTexts) {
    const auto text = [&](std::vector<IntfPtr<IOCLValue>> items) {
        // The outer pointer keeps the set alive during AsString. Otherwise, releasing the
        // enumerator, which is the same object, could destroy the set while its text is being
        // built.
        return IntfPtr<TFixedSet>(new TFixedSet(std::move(items)))->AsString();
    };
    // An empty text drops out together with its separator: "a", "", "b" gives "Set(a, b)", not
    // "Set(a, , b)". A leading empty text leaves no stray comma either.
    EXPECT_EQ(text({values->CreateString("a"), values->CreateString(""), values->CreateString("b")}), "Set(a, b)");
    EXPECT_EQ(text({values->CreateString(""), values->CreateString("b")}), "Set(b)");
    EXPECT_EQ(text({}), "Set()");
}

TEST_F(Ocl, EnumeratorErrorsAddTheContext) {
    EXPECT_EQ(MessageOf([] { RaiseEnumeratorInResetState("IQ4X_ObjectType enumerator"); }),
              "Enumerator is in Reset state, Current is undefined.\r\nContext: IQ4X_ObjectType enumerator");
    // With an empty context, the message ends without a "Context:" line.
    EXPECT_EQ(MessageOf([] { RaiseEnumeratorAfterEnd(""); }),
              "Unable to get current item on enumerator, is after all elements.");
}

TEST_F(Ocl, ListsKeepTheirShape) {
    const IntfPtr<TOCLValueList> list(new TOCLValueList(2));
    EXPECT_FALSE(list->GetItem(1));
    list->SetItem(1, values->CreateInteger(5));
    EXPECT_EQ(list->GetItem(1)->AsString(), "5");
    // Clear empties the slots but keeps the size given at construction.
    list->Clear();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_FALSE(list->GetItem(1));

    const IntfPtr<TOclNameList> names(new TOclNameList);
    EXPECT_EQ(names->Join("::"), "");
    names->Add("a", 0);
    // Offsets travel with the names: in "a::b" the name "a" starts at 0 and "b" at 3.
    names->Add("b", 3);
    EXPECT_EQ(names->Join("::"), "a::b");
    EXPECT_EQ(names->GetOffset(1), 3);

    const IntfPtr<TOclExpressionListWithOffsets> expressions(new TOclExpressionListWithOffsets);
    expressions->Add(values->GetVoidExpression());
    // Inserting at the front moves the void expression from index 0 to 1, so the offset set next
    // belongs to it. Index 2 is then just past the end and raises an assertion.
    expressions->InsertFirst(IntfPtr<IOCLExpression>(new TOCLValueExpressionWrapper(values->CreateInteger(1))));
    expressions->SetOffset(1, 7);
    EXPECT_EQ(expressions->GetItem(0)->Evaluate(nullptr)->AsString(), "1");
    EXPECT_EQ(expressions->GetOffset(1), 7);
    EXPECT_THROW(expressions->GetOffset(2), EAssertionFailed);
}

TEST_F(Ocl, TypesAskTheFunctionProviderProviderOfTheCurrentRegistry) {
    const IntfPtr<IOCLFunctionProvider> standard = types->GetIntegerType()->GetFunctionProvider();
    ASSERT_TRUE(standard);
    EXPECT_TRUE(standard->FindFunction("+"));
    EXPECT_EQ(types->GetIntegerType()->GetFunctionProvider(), standard);
    // A registry without one: the kept provider is not used, the path is named.
    TheComponentRegistry() = nullptr;
    const IntfPtr<TQ4XStandardComponentFactory> bare(new TQ4XStandardComponentFactory);
    // Only the type factory is registered, so the look-up of the function provider's own source
    // has to fail.
    bare->RegisterInstanceWithInfo(kOCLCategory, "TypeFactory", IntfPtr<IInterface>(new TOCLTypeFactory), "", "",
                                   nullptr);
    CreateQ4XApplication(*bare);
    // These types come from the earlier registry and already answered once above; they must still
    // consult the current one.
    const std::string message = MessageOf([&] { types->GetIntegerType()->GetFunctionProvider(); });
    EXPECT_NE(message.find("OCL/FunctionProviderProvider"), std::string::npos) << message;
    const std::string setMessage = MessageOf(
        [&] { types->CreateSetType(types->GetStringType())->GetFunctionProvider(); });
    EXPECT_NE(setMessage.find("OCL/FunctionProviderProvider"), std::string::npos) << setMessage;
}

TEST_F(Ocl, KeptFactoriesFollowTheRegistry) {
    TheComponentRegistry() = nullptr;
    // Installs the same factory after a reset, so look-ups must work again.
    CreateQ4XApplication(*factory);
    EXPECT_EQ(GetOCLValueFactory()->CreateInteger(2)->AsString(), "2");
    TheComponentRegistry() = nullptr;
    const IntfPtr<TQ4XStandardComponentFactory> empty(new TQ4XStandardComponentFactory);
    CreateQ4XApplication(*empty);
    // SetUp already fetched a type factory successfully, so this error proves that the earlier
    // result is not handed out under another registry.
    EXPECT_NE(MessageOf([] { GetOCLTypeFactory(); }).find("OCL/TypeFactory"), std::string::npos);
}

}  // namespace
}  // namespace vessaro
