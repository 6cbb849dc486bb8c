// OCL expression nodes, environments and operator functions without the
// parser: the one-element list of a node, strict and void-taking calls,
// variables in sub-environments, type look-up by paths, and how equality
// finds its provider.

#include <gtest/gtest.h>

#include <string>

#include "objectmodel/ocl/expressions/ocl_environment.h"
#include "objectmodel/ocl/expressions/ocl_expressions.h"
#include "objectmodel/ocl/expressions/ocl_grammar_functions.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using testing_support::ErrorOf;

// A function that counts its calls and answers its first argument.
class TCountingFunction final : public TInterfacedObject,
                                public virtual IOCLFunction,
                                public virtual IOCLFunctionSpecification {
public:
    // The flag decides whether a call may pass a void argument on to Execute or has to stop before
    // it.
    explicit TCountingFunction(bool acceptsVoid) : acceptsVoid_(acceptsVoid) {}
    IntfPtr<IOCLFunctionSpecification> GetSpecification() override {
        // The function is its own specification, so its name, void handling and result type come
        // from one object.
        return IntfPtr<IOCLFunctionSpecification>(this);
    }
    std::string GetName() override { return "count"; }
    IntfPtr<IOCLValue> Execute(IOCLValueList* arguments) override {
        ++calls;
        // Handing back the first argument unchanged means that a void first argument gives a void
        // result.
        return arguments->GetItem(0);
    }
    bool AcceptsVoidArguments() override { return acceptsVoid_; }
    IntfPtr<IOCLType> GetResultType(IOCLFunction*, IOCLExpressionList*) override {
        return GetOCLTypeFactory()->GetIntegerType();
    }
    int calls = 0;

private:
    bool acceptsVoid_;
};

// An expression that counts its evaluations.
class TCountingExpression final : public TOclExpression {
public:
    explicit TCountingExpression(IntfPtr<IOCLValue> value) : value_(std::move(value)) {}
    IntfPtr<IOCLType> GetType() override { return value_->GetType(); }
    // The environment is not used, so callers may pass null.
    IntfPtr<IOCLValue> Evaluate(OCLEnvironment*) override {
        ++evaluations;
        return value_;
    }
    int evaluations = 0;

private:
    IntfPtr<IOCLValue> value_;
};

// A variable with a fixed Integer value. Each read asks the factory for a value, so nothing but
// the number is kept.
class TNamedVariable final : public TInterfacedObject, public virtual IOclVariableDeclaration {
public:
    TNamedVariable(std::string name, std::int32_t value) : name_(std::move(name)), value_(value) {}
    std::string GetName() override { return name_; }
    IntfPtr<IOCLType> GetType() override { return GetOCLTypeFactory()->GetIntegerType(); }
    IntfPtr<IOCLValue> GetValue() override { return GetOCLValueFactory()->CreateInteger(value_); }

private:
    std::string name_;
    std::int32_t value_;
};

class OclExpressions : public testing_support::ModelFixture {
protected:
    IntfPtr<IOCLExpression> Literal(IntfPtr<IOCLValue> value) {
        return IntfPtr<IOCLExpression>(new TOCLLiteralExpression(std::move(value)));
    }
    IntfPtr<IOclNameList> Names(std::initializer_list<const char*> names) {
        // An empty initializer gives an empty list, which the path test uses as a path without
        // names.
        IntfPtr<IOclNameList> list(new TOclNameList);
        for (const char* name : names) list->Add(name, 0);
        return list;
    }
};

TEST_F(OclExpressions, ANodeIsAListOfItselfAlone) {
    const IntfPtr<IOCLExpression> node = Literal(GetOCLValueFactory()->CreateInteger(1));
    // The node itself answers as the list, which lets a single argument be passed without building
    // a list around it.
    const IntfPtr<IOCLExpressionList> list = Supports<IOCLExpressionList>(node.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 1);
    // Item 0 is the node itself, not a copy.
    EXPECT_EQ(list->GetItem(0), node);
    EXPECT_EQ(ErrorOf([&] { list->GetItem(1); }), "Tried to access index<>0 in \"atomic\" \"expressionlist\"");
    EXPECT_EQ(ErrorOf([&] { list->Add(node); }),
              "Not supposed to be able to add expressions to this \"atomic\" \"expressionlist\"");
    EXPECT_EQ(ErrorOf([&] { list->InsertFirst(node); }),
              "Not supposed to be able to add expressions to this \"atomic\" \"expressionlist\"");
}

TEST_F(OclExpressions, AStrictCallStopsAtTheFirstVoidArgument) {
    const IntfPtr<IOCLValueFactory> values = GetOCLValueFactory();
    // The same call is run with a strict function and with one that takes void, so the counts
    // differ only through that flag.
    for (const bool acceptsVoid : {false, true}) {
        const IntfPtr<TCountingFunction> function(new TCountingFunction(acceptsVoid));
        const IntfPtr<TCountingExpression> second(new TCountingExpression(values->CreateInteger(2)));
        const IntfPtr<IOCLExpressionList> arguments(new TOclExpressionList);
        arguments->Add(Literal(values->GetVoid()));
        // The list gets its own reference to the expression, while second stays at hand to read
        // the counter after the call.
        arguments->Add(IntfPtr<IOCLExpression>(second.get()));
        const IntfPtr<IOCLExpression> call(new TOCLFunctionCallExpr(
            IntfPtr<IOCLFunction>(function.get()), GetOCLTypeFactory()->GetIntegerType(), arguments));
        // Void in both rounds, but for different reasons. The strict call answers void without
        // running the function; the other runs it and gets its void first argument back.
        EXPECT_TRUE(call->Evaluate(nullptr)->IsVoid());
        EXPECT_EQ(function->calls, acceptsVoid ? 1 : 0);
        // The strict call stops at the first argument, so the second is not even evaluated.
        EXPECT_EQ(second->evaluations, acceptsVoid ? 1 : 0);
    }
}

TEST_F(OclExpressions, SubEnvironmentsBindVariablesOverTheirParent) {
    const IntfPtr<IQ4X_OCLEnvironment> top(new TQ4X_OCLTopLevelEnvironment(models));
    EXPECT_FALSE(top->FindVariable("a"));
    EXPECT_FALSE(top->GetContext());
    // The expected text is made by raising the same internal error here, so the test does not fix
    // how such errors are worded around the message.
    EXPECT_EQ(ErrorOf([&] { top->AddVariable(IntfPtr<IOclVariableDeclaration>(new TNamedVariable("a", 1))); }),
              ErrorOf([] {
                  RaiseInternalError("AddVariable undefined in top-level environment",
                                     "TQ4X_OCLTopLevelEnvironment.AddVariable");
              }));
    // The context is only handed back by identity, so a bare object is enough.
    const IntfPtr<IInterface> context(new TInterfacedObject);
    const IntfPtr<IQ4X_OCLEnvironment> outer = top->CreateSubEnvironment(context);
    // A sub-environment may have no context of its own.
    const IntfPtr<IQ4X_OCLEnvironment> inner = outer->CreateSubEnvironment(nullptr);
    outer->AddVariable(IntfPtr<IOclVariableDeclaration>(new TNamedVariable("a", 1)));
    inner->AddVariable(IntfPtr<IOclVariableDeclaration>(new TNamedVariable("b", 2)));
    // A second variable of the same name is accepted and hides the earlier one: b reads 3, not 2.
    inner->AddVariable(IntfPtr<IOclVariableDeclaration>(new TNamedVariable("b", 3)));
    // The inner environment has no a, so the look-up goes on to its parent.
    EXPECT_EQ(inner->FindVariable("a")->GetValue()->AsString(), "1");
    EXPECT_EQ(inner->FindVariable("b")->GetValue()->AsString(), "3");
    // Look-up goes outward only, so the outer environment does not see b.
    EXPECT_FALSE(outer->FindVariable("b"));
    // The local look-up stays in its own environment, unlike FindVariable above.
    EXPECT_FALSE(Supports<IQ4X_OCLSubEnvironment>(inner.get())->FindLocalVariable("a"));
    EXPECT_EQ(outer->GetContext(), context);
    // Reached from two levels down, through outer.
    EXPECT_EQ(inner->GetTopLevel(), top);
}

TEST_F(OclExpressions, TypesAreFoundByPathsOfUpToTwoNames) {
    const IntfPtr<IQ4X_ObjectType> unit = Type("Delphi::Unit");
    const IntfPtr<IQ4X_OCLEnvironment> top(new TQ4X_OCLTopLevelEnvironment(models));
    const IntfPtr<IQ4X_OCLEnvironment> sub = top->CreateSubEnvironment(nullptr);
    EXPECT_FALSE(top->FindObjectType(Names({}).get()));
    // A lone name is not searched for in the namespaces: Unit is not found although Delphi::Unit
    // exists.
    EXPECT_FALSE(top->FindObjectType(Names({"Unit"}).get()));
    // The sub-environment has no models of its own here and answers through the top level.
    EXPECT_EQ(sub->FindObjectType(Names({"Delphi", "Unit"}).get()), unit);
    // An unknown type of two names gives null, while three names raise below.
    EXPECT_FALSE(top->FindObjectType(Names({"Delphi", "Nothing"}).get()));
    EXPECT_EQ(ErrorOf([&] { top->FindObjectType(Names({"A", "B", "C"}).get()); }),
              "Nested packages: A::B::C\r\nnot supported yet in TQ4X_OCLEnvironment.FindObjectType.");
}

TEST_F(OclExpressions, EqualityOfCollectionsUsesTheirKindsProvider) {
    Type("Delphi::Unit");
    TQ4X_OCLGrammarEncodedFunctions functions;
    // Builds the call Delphi::Unit.allInstances by hand. The type expression turns into a list of
    // one argument.
    const IntfPtr<IOCLExpression> instances = functions.CreateFunctionCall(
        "allInstances", OCLExpressionAsList(IntfPtr<IOCLExpression>(new TOCLModelElementTypeExpression(
                            Supports<IOCLModelElementInstanceType>(models->FindObjectType("Delphi", "Unit", true).get())))));
    // Operator 0 is "=". Both sides are the same node, which makes no difference to how the
    // function is found.
    const IntfPtr<IOCLExpression> equal = functions.Relational(0, instances, instances);
    // The operands are sets of Delphi::Unit, and the expected function comes from a set of
    // Integer. They are the same object, so the provider belongs to the kind of collection and not
    // to its element type.
    EXPECT_EQ(Supports<IOCLFunctionCallExpression>(equal.get())->GetFunction(),
              GetOCLTypeFactory()->CreateSetType(GetOCLTypeFactory()->GetIntegerType())->GetFunctionProvider()->FindFunction("="));
    // Finding the function works without running it; the error comes only with the evaluation.
    EXPECT_EQ(ErrorOf([&] { equal->Evaluate(nullptr); }),
              "Not implemented yet: TQ4X_ObjectType_OCLSetWrapper.IsEqualTo");
    const IntfPtr<IOCLExpression> one = Literal(GetOCLValueFactory()->CreateInteger(1));
    // Operator 5 is "<>", and for integers it is found at the provider of OclAny.
    EXPECT_EQ(Supports<IOCLFunctionCallExpression>(functions.Relational(5, one, one).get())->GetFunction(),
              GetOCLTypeFactory()->GetOCLAnyType()->GetFunctionProvider()->FindFunction("<>"));
    // Operator numbers are checked: 5 is accepted above and 6 raises. For the additive operators 2
    // is already out of range.
    EXPECT_THROW(functions.Relational(6, one, one), EAssertionFailed);
    EXPECT_THROW(functions.Additive(2, one, one), EAssertionFailed);
}

}  // namespace
}  // namespace vessaro
