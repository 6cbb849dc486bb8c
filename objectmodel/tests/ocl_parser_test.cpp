// The OCL parser and the evaluation of what it builds over a small model:
// operators and their functions, type names, properties, variables, the
// exact texts, offsets and lengths of syntax problems, and the errors that
// resolution and evaluation raise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/host/ui_host.h"
#include "objectmodel/ocl/expressions/ocl_environment.h"
#include "objectmodel/ocl/expressions/ocl_expressions.h"
#include "objectmodel/ocl/lexer/ocl_syntax_problem.h"
#include "objectmodel/ocl/lexer/ocl_tokens.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/ocl/parser/ocl_parser.h"
#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using testing_support::ErrorOf;

// A variable of a fixed type and value; a nil value raises when read.
class TTestVariable final : public TInterfacedObject, public virtual IOclVariableDeclaration {
public:
    // A null value is allowed; it only matters once the value is read.
    TTestVariable(std::string name, IntfPtr<IOCLType> type, IntfPtr<IOCLValue> value)
        : name_(std::move(name)), type_(std::move(type)), value_(std::move(value)) {}
    std::string GetName() override { return name_; }
    IntfPtr<IOCLType> GetType() override { return type_; }
    IntfPtr<IOCLValue> GetValue() override {
        // The error makes evaluation visible: a test can tell whether an operand was read or
        // skipped.
        if (!value_) throw Exception("read " + name_);
        return value_;
    }

private:
    std::string name_;
    IntfPtr<IOCLType> type_;
    IntfPtr<IOCLValue> value_;
};

class TTestVariables final : public TInterfacedObject, public virtual IOclExternalVariableDeclarations {
public:
    IntfPtr<IInterface> GetContext() override { return nullptr; }
    // Compares names exactly, case included, and the first match wins. Null means the name is not
    // bound here.
    IntfPtr<IOclVariableDeclaration> FindVariable(const std::string& name) override {
        for (const auto& variable : variables)
            if (variable->GetName() == name) return variable;
        return nullptr;
    }
    // Public so that the fixture can add variables after the object has been made.
    std::vector<IntfPtr<IOclVariableDeclaration>> variables;
};

// Shop::Product (Name, Price) with two instances, Chair and Table; each
// product has at most one Shop::Maker (Name) through Maker / Products.
class OclParser : public testing_support::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        product = Type("Shop::Product");
        maker = Type("Shop::Maker");
        name = Attribute(product, "Name", "String");
        price = Attribute(product, "Price", "Integer");
        Attribute(maker, "Name", "String");
        Associate(product, "Maker", "0..1", false, maker, "Products", "0..*", false, &makerEnd);
        // Completed once the types, attributes and association are in place, and before the first
        // instance is made.
        models->CompleteModels();
        // The table is made first. The set of all instances runs from the newest, so it reads
        // "Set(Chair, Table)".
        table = product->CreateInstance();
        chair = product->CreateInstance();
        Supports<IQ4X_Property_String>(name.get())->SetAsString(table.get(), "Table");
        Supports<IQ4X_Property_String>(name.get())->SetAsString(chair.get(), "Chair");
        // Only the chair gets a price, and the tests read 40 through x.
        Supports<IQ4X_Property_Integer>(price.get())->SetAsInteger(chair.get(), 40);
        const IntfPtr<IOCLTypeFactory> types = GetOCLTypeFactory();
        const IntfPtr<IOCLValueFactory> values = GetOCLValueFactory();
        // Kept under its concrete class because Bind needs the vector, which the interface does
        // not offer.
        variables = IntfPtr<TTestVariables>(new TTestVariables);
        Bind("x", Supports<IOCLType>(product.get()), Supports<IOCLValue>(chair.get()));
        // The type is known although the value is void, so "none.Name" still resolves when parsed
        // and gives void only when evaluated.
        Bind("none", Supports<IOCLType>(product.get()), values->GetVoid());
        Bind("unknown", types->GetBooleanType(), values->GetVoid());
        Bind("yes", types->GetBooleanType(), values->GetTrue());
        // Has a type but no value: expressions that use it parse, and raise only if it is read.
        Bind("boom", types->GetIntegerType(), nullptr);
        parser = CreateOCLParser();
        parser->SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations>(variables.get()));
    }
    void TearDown() override {
        // The parser and the two held instances are released before the base class takes the model
        // down.
        parser.reset();
        table.reset();
        chair.reset();
        ModelFixture::TearDown();
    }

    void Bind(const std::string& variable, IntfPtr<IOCLType> type, IntfPtr<IOCLValue> value) {
        variables->variables.emplace_back(new TTestVariable(variable, std::move(type), std::move(value)));
    }

    // "<value> : <type of the value>".
    std::string Evaluated(const std::string& text) {
        // Evaluated without an environment: the parser was given the variables beforehand, so the
        // finished expression needs nothing more.
        const IntfPtr<IOCLValue> value = parser->ParseExpression(text)->Evaluate(nullptr);
        return value->AsString() + " : " + value->GetType()->GetName();
    }

    // "<offset>:<length> <text>" of the syntax problem, else the message.
    std::string Problem(const std::string& text) {
        // Only parses. Errors that belong to evaluation do not come up here.
        try {
            parser->ParseExpression(text);
        } catch (const EQ4XSyntaxProblem& e) {
            return std::to_string(e.Offset()) + ":" + std::to_string(e.Length()) + " " + e.Message();
        } catch (const Exception& e) {
            // The prefix keeps another kind of error from being mistaken for a syntax problem in
            // the comparison.
            return "not a syntax problem: " + e.Message();
        }
        return "(no problem)";
    }

    IntfPtr<IQ4X_ObjectType> product, maker;
    // makerEnd is the Maker side of the association, filled in by Associate.
    IntfPtr<IQ4X_Property> name, price, makerEnd;
    IntfPtr<IQ4X_Object> table, chair;
    IntfPtr<TTestVariables> variables;
    IntfPtr<IQ4X_OCLParser> parser;
};

TEST_F(OclParser, ExpressionsEvaluateToTheirValuesAndTypes) {
    // The type is checked with the value because the two can differ: "/" gives a Real even for 6 /
    // 3, which prints as 2. Operators group from the left, so 10 - 2 - 3 is 8 - 3 = 5. A minus
    // sign binds before "*": -65536 * 32768 is exactly -2147483648 and fits. Void spreads through
    // most calls, and "none.Price + boom" stops at its void first operand, before boom can raise.
    // The logical operators are the exception, where a known operand can settle the result, as in
    // "unknown or yes".
    const struct {
        const char* text;
        const char* result;
    } rows[] = {
        {"1 + 2 * 3", "7 : Integer"},
        {"(1 + 2) * 3", "9 : Integer"},
        {"10 - 2 - 3", "5 : Integer"},
        {"7 / 2", "3.5 : Real"},
        {"6 / 3", "2 : Real"},
        {"1 + 2.5", "3.5 : Real"},
        {"2.5 * 2", "5 : Real"},
        {"-3 + 1", "-2 : Integer"},
        // The ends of the 32-bit range are still integers.
        {"2147483646 + 1", "2147483647 : Integer"},
        {"-2147483647 - 1", "-2147483648 : Integer"},
        {"-65536 * 32768", "-2147483648 : Integer"},
        {"- 2.5", "-2.5 : Real"},
        {"'ab' + 'c'", "abc : String"},
        {"1 = 1.0", "true : Boolean"},
        {"2.0 = 2", "true : Boolean"},
        {"3 <> 4", "true : Boolean"},
        {"'a' = 'a'", "true : Boolean"},
        {"'a' < 'b'", "true : Boolean"},
        {"2 >= 3", "false : Boolean"},
        {"2 <= 2.5", "true : Boolean"},
        {"not (1 > 2)", "true : Boolean"},
        {"1 < 2 and 2 < 1", "false : Boolean"},
        {"1 < 2 or 2 < 1", "true : Boolean"},
        {"1 < 2 xor 2 < 3", "false : Boolean"},
        {"2 < 1 implies 1 = 0", "true : Boolean"},
        {"1 < 2 and 2 < 3 or 1 = 0", "true : Boolean"},
        {"1 -- one\r\n + 1", "2 : Integer"},
        {"Shop::Product", "Shop::Product : MetaType(Shop::Product)"},
        {"Shop::Product = Shop::Product", "true : Boolean"},
        {"Shop::Product.allInstances", "Set(Chair, Table) : Set(Shop::Product)"},
        {"Shop::Product.allInstances->size()", "2 : Integer"},
        {"Shop::Product.allInstances->size", "2 : Integer"},
        {"Shop::Product.allInstances->isEmpty()", "false : Boolean"},
        {"Shop::Maker.allInstances->notEmpty()", "false : Boolean"},
        {"x", "Chair : Shop::Product"},
        {"x.Name", "Chair : String"},
        {"x.name + '!'", "Chair! : String"},
        {"x.Price * 2", "80 : Integer"},
        {"x@pre.Price", "40 : Integer"},
        {"x.Maker", "(oclVoid) : OCLVoid"},
        {"x.Maker.Name", "(oclVoid) : OCLVoid"},
        {"none.Name", "(oclVoid) : OCLVoid"},
        {"none.Price + boom", "(oclVoid) : OCLVoid"},
        {"unknown and 1 > 2", "false : Boolean"},
        {"unknown or 1 > 2", "(oclVoid) : OCLVoid"},
        {"unknown or yes", "true : Boolean"},
        {"1 > 2 implies unknown", "true : Boolean"},
        {"unknown xor yes", "(oclVoid) : OCLVoid"},
        {"not unknown", "(oclVoid) : OCLVoid"},
        {"none = x", "(oclVoid) : OCLVoid"},
    };
    // The source text is printed with a failure, since the row alone does not identify itself.
    for (const auto& row : rows) EXPECT_EQ(Evaluated(row.text), row.result) << row.text;
}

// Each operator over true, false and void (yes, 1 > 2, unknown): the rows
// are the left operand, the columns the right one, "1" true, "0" false and
// "-" void.
TEST_F(OclParser, TheLogicalOperatorsFollowThreeValuedLogic) {
    // The comparison stands for false. Its parentheses keep it one operand on either side of the
    // operator.
    const char* operands[] = {"yes", "(1 > 2)", "unknown"};
    const struct {
        const char* op;
        const char* table;
    } rows[] = {
        {"and", "10- 000 -0-"},
        {"or", "111 10- 1--"},
        {"xor", "01- 10- ---"},
        {"implies", "10- 111 1--"},
    };
    for (const auto& row : rows)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const std::string text = std::string(operands[a]) + " " + row.op + " " + operands[b];
                // Each row of the table takes four characters, three results and a space. For
                // "unknown and (1 > 2)" a is 2 and b is 1, so the index is 9 and the character "0"
                // in "10- 000 -0-", which means false.
                const char expected = row.table[a * 4 + b];
                EXPECT_EQ(Evaluated(text), expected == '1'   ? "true : Boolean"
                                           : expected == '0' ? "false : Boolean"
                                                             : "(oclVoid) : OCLVoid")
                    << text;
            }
}

TEST_F(OclParser, SyntaxProblemsHaveTheirTextOffsetAndLength) {
    // More opening parentheses than the limit of 256 levels. The one at offset 256 is the 257th
    // and is refused, long before the missing closing ones could matter.
    const std::string nested(300, '(');
    // Offsets count 16-bit units: in the row with the accented letter and the emoji the string
    // takes 1 + 1 + 2 + 1 = 5, a space follows, and the stray number is at 6. An unexpected end of
    // source has no place of its own and is given as 0:0. A keyword where an operand belongs has
    // the length -1. For a type name the span covers the whole path, as in "Shop::Nothing" with
    // 13. Comparisons do not chain, so the second "=" in "1 = 1 = 1" is left over.
    const struct {
        std::string text;
        const char* problem;
    } rows[] = {
        {"1 + 2 3", "6:1 Syntax error in OCL expression: End of expression expected, but \"3\" found."},
        {"1 = 1 = 1", "6:1 Syntax error in OCL expression: End of expression expected, but \"=\" found."},
        {"x 'it'", "2:4 Syntax error in OCL expression: End of expression expected, but \"'it'\" found."},
        {"'\xC3\xA9\xF0\x9F\x98\x80' 1",
         "6:1 Syntax error in OCL expression: End of expression expected, but \"1\" found."},
        {"not not yes", "4:-1 Syntax error in OCL expression: Primary Expression expected, but \"not\" found."},
        {"1 + AND", "4:-1 Syntax error in OCL expression: Primary Expression expected, but \"and\" found."},
        {"(1", "0:0 Unexpected end of source. Looking for: \")\""},
        {"(1 2", "3:1 Syntax error in OCL expression: \")\" expected. \"2\" found"},
        {"1 +", "0:0 Unexpected end of source. Looking for: Primary Expression"},
        {"1 + )", "4:1 Syntax error in OCL expression: OCL Identifier expected but \")\" found."},
        {"x.", "0:0 Unexpected end of source. Looking for: OCL Identifier"},
        {"x.1", "2:1 Syntax error in OCL expression: OCL Identifier expected but \"1\" found."},
        {"Shop::", "0:0 Unexpected end of source. Looking for: OCL Identifier"},
        {"x@", "0:0 Unexpected end of source. Looking for: keyword: \"Pre\""},
        {"x@post", "2:4 Syntax error in OCL expression: keyword: \"Pre\", but \"post\" found."},
        {"if yes then 1 endif", "14:5 Syntax error in OCL expression: keyword: \"Else\", but \"endif\" found."},
        {"if yes then 1", "0:0 Unexpected end of source. Looking for: keyword: \"Else\""},
        {"Shop::Nothing", "0:13 Syntax error in OCL expression: Unable to find type: Shop::Nothing"},
        {"Nothing", "0:7 Syntax error in OCL expression: Unable to find type: Nothing"},
        {"x.Shop::Product",
         "2:13 Syntax error in OCL expression: Unexpected Type expression: Product immediately after a source "
         "expression."},
        {"foo", "0:0 Syntax error in OCL expression: todo: no source expression and no variable. Perhaps wrong "
                "variable name: foo"},
        {"Shop::Product.allInstances.size",
         "27:4 Syntax error in OCL expression: Type not supported yet: Set(Shop::Product)"},
        {"1 + 'a", "4:2 Syntax error in OCL expression: Unexpected end of ocl expression(s) while parsing literal "
                   "string value. Missing ''?"},
        {"1 ? 2", "2:1 Syntax error in OCL expression: Unexpected character in OCL source: ?"},
        {nested + "1", "256:1 Syntax error in OCL expression: Expression nested too deep (over 256 levels)"},
    };
    for (const auto& row : rows) EXPECT_EQ(Problem(row.text), row.problem) << row.text;
}

TEST_F(OclParser, AnOperatorChainDeeperThanTheLimitIsRefused) {
    // Adds 256 additions to a single number. Each one wraps the result so far in another node, so
    // a flat text still grows one level per operator.
    std::string chain = "1";
    for (int i = 0; i < 256; ++i) chain += "+1";
    // The operators stand at the odd offsets, the last of the 256 at 2 * 256 - 1 = 511, and that
    // is the one refused.
    EXPECT_EQ(Problem(chain), "511:1 Syntax error in OCL expression: Expression nested too deep (over 256 levels)");
    // Cuts off the last "+1". The 255 additions left are accepted and give 1 + 255 = 256.
    chain.resize(chain.size() - 2);
    EXPECT_EQ(Evaluated(chain), "256 : Integer");
}

TEST_F(OclParser, ResolutionAndTypeErrorsNameWhatWasWrong) {
    // Two kinds of failure are told apart: the type has no function of that name, or it has one
    // that does not fit the arguments. For "->size(1)" the set itself counts as the first
    // argument. "x.foo" and "x.Foo" differ only in the case of one letter, yet the first ends in
    // the function look-up and the second in the property look-up of the model.
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"1 + 'a'", "Function \"+\" does not accept arguments of the types (Integer, String)"},
        {"'a' = 1", "Function \"=\" does not accept arguments of the types (String, Integer)"},
        {"'a' * 2", "Function not supported/registered: \"*\"\r\nOn type: \"String\""},
        {"1 and 2", "Function not supported/registered: \"And\"\r\nOn type: \"Integer\""},
        {"not 1", "Function not supported/registered: \"not\"\r\nOn type: \"Integer\""},
        {"-'a'", "Function not supported/registered: \"negation\"\r\nOn type: \"String\""},
        {"x.foo", "Function not supported/registered: \"foo\"\r\nOn type: \"Shop::Product\""},
        {"Shop::Product.allInstances->size(1)",
         "Function \"size\" does not accept arguments of the types (Set(Shop::Product), Integer)"},
        {"Shop::Product.allInstances->first()", "Function not supported/registered: \"first\"\r\nOn type: "
                                                 "\"Set(Shop::Product)\""},
        {"A::B::C", "Nested packages: A::B::C\r\nnot supported yet in TQ4X_OCLEnvironment.FindObjectType."},
        {"x.Foo", "(the object model's)"},
    };
    for (const auto& row : rows) {
        // Parsing alone raises these, since functions are resolved while the expression is built.
        const std::string message = ErrorOf([&] { parser->ParseExpression(row.text); });
        // A marker and not a real message: the expected text is taken from the model's own
        // look-up, so its wording is not repeated here.
        if (std::string(row.message) == "(the object model's)")
            EXPECT_EQ(message, ErrorOf([&] { product->FindProperty("Foo", true); })) << row.text;
        else
            EXPECT_EQ(message, row.message) << row.text;
    }
}

TEST_F(OclParser, EvaluationErrorsAreRaised) {
    // The error names the function, "std div", and not the operator as written.
    EXPECT_EQ(ErrorOf([&] { Evaluated("1 / 0"); }), "Division by zero in OCL function \"std div\"");
    // One above the largest 32-bit value. The next row goes one below the smallest, to
    // -2147483649.
    EXPECT_EQ(ErrorOf([&] { Evaluated("2147483647 + 1"); }), "Integer overflow in OCL function \"+\"");
    EXPECT_EQ(ErrorOf([&] { Evaluated("-2147483647 - 2"); }), "Integer overflow in OCL function \"-\"");
    // The product is 2 to the power 32, whose lower 32 bits are all zero, so a check of the
    // wrapped result alone would see a harmless 0.
    EXPECT_EQ(ErrorOf([&] { Evaluated("65536 * 65536"); }), "Integer overflow in OCL function \"*\"");
    // Gives 2147483648, one too many, while the same product with a minus sign fits.
    EXPECT_EQ(ErrorOf([&] { Evaluated("65536 * 32768"); }), "Integer overflow in OCL function \"*\"");
    // The price is 40 and not void, so the call goes on to its second operand and reads it. With a
    // void first operand boom is left alone.
    EXPECT_EQ(ErrorOf([&] { Evaluated("x.Price + boom"); }), "read boom");
}

TEST_F(OclParser, UnsupportedConstructsShowTheNoticeAndStopSilently) {
    const struct {
        const char* text;
        const char* feature;
    } rows[] = {
        {"if yes then 1 else 2 endif", "MatchExpression_If"},
        {"Set{1, 2}", "TQ4X_OCLParser.MatchLiteralCollection"},
        {"x[1]", "TQ4X_OCLParser.MatchActualParameterList"},
    };
    for (const auto& row : rows) {
        // The host keeps what earlier rows showed, so the count before the call is needed to see
        // that one notice was added.
        const size_t before = HeadlessHost().Shown().size();
        // EAbort ends the parse without a message of its own; the notice has already told the
        // user.
        EXPECT_THROW(parser->ParseExpression(row.text), EAbort) << row.text;
        ASSERT_EQ(HeadlessHost().Shown().size(), before + 1) << row.text;
        // Looks for the feature name anywhere in the notice, so the text around it may change.
        EXPECT_NE(HeadlessHost().Shown().back().find(row.feature), std::string::npos) << row.text;
    }
}

TEST_F(OclParser, OperatorsBuildCallsOfTheirFunctions) {
    // The multiplication binds first, so the outermost call is the addition.
    const IntfPtr<IOCLFunctionCallExpression> sum =
        Supports<IOCLFunctionCallExpression>(parser->ParseExpression("1 + 2 * 3").get());
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->GetFunction()->GetName(), "+");
    // Asks the call node itself, because an expression node also answers as a list.
    const IntfPtr<IOCLExpressionList> arguments = Supports<IOCLExpressionList>(sum.get());
    ASSERT_TRUE(arguments);
    // The function names are not the operator texts in every case: a leading minus is "negation",
    // the slash is "std div", and "implies" gets a capital. Error messages show these names.
    const struct {
        const char* text;
        const char* function;
    } rows[] = {{"-x.Price", "negation"}, {"x.Price / 2", "std div"}, {"not yes", "not"},
                {"yes implies yes", "Implies"}, {"1 <> 2", "<>"}};
    for (const auto& row : rows) {
        const IntfPtr<IOCLFunctionCallExpression> call =
            Supports<IOCLFunctionCallExpression>(parser->ParseExpression(row.text).get());
        ASSERT_TRUE(call) << row.text;
        EXPECT_EQ(call->GetFunction()->GetName(), row.function) << row.text;
    }
    // The other node kinds answer to interfaces of their own: a type name, a variable and a
    // property each give a different one.
    EXPECT_TRUE(Supports<IOCLModelElementTypeExpression>(parser->ParseExpression("Shop::Product").get()));
    EXPECT_TRUE(Supports<IOclVariableExpression>(parser->ParseExpression("x").get()));
    const IntfPtr<IOCLModelPropertyCallExpression> property =
        Supports<IOCLModelPropertyCallExpression>(parser->ParseExpression("x.Price").get());
    ASSERT_TRUE(property);
    // The node refers to the very property of the model, so identity can be compared.
    EXPECT_EQ(property->GetProperty(), price);
    EXPECT_EQ(property->GetType()->GetName(), "Integer");
}

TEST_F(OclParser, ExpressionListsKeepTheOffsetOfEachExpression) {
    // The offsets are those of the first character after any spaces. The comma at 8 is followed by
    // two spaces, so the third expression starts at 11.
    const IntfPtr<IOclExpressionListWithOffsets> list = parser->ParseExpressionList("1, 2 + 3,  x.Name", kOCLComma);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetOffset(0), 0);
    EXPECT_EQ(list->GetOffset(1), 3);
    EXPECT_EQ(list->GetOffset(2), 11);
    EXPECT_EQ(list->GetItem(1)->Evaluate(nullptr)->AsString(), "5");
    EXPECT_EQ(list->GetItem(2)->Evaluate(nullptr)->AsString(), "Chair");
    // Only syntax problems are turned into text; another exception would leave the lambda and fail
    // the test.
    const auto problem = [&](const std::string& text) {
        try {
            parser->ParseExpressionList(text, kOCLComma);
        } catch (const EQ4XSyntaxProblem& e) {
            return std::to_string(e.Offset()) + ":" + std::to_string(e.Length()) + " " + e.Message();
        }
        return std::string("(no problem)");
    };
    // The separator is the one passed in, so a semicolon is just an unexpected token here.
    EXPECT_EQ(problem("1; 2"), "1:1 Syntax error in OCL expression: End of expression expected, but \";\" found.");
    // After a separator another expression must follow; a trailing comma is not accepted.
    EXPECT_EQ(problem("1,"), "0:0 Unexpected end of source. Looking for: Primary Expression");
}

TEST_F(OclParser, AnEmptyTextIsRefused) {
    EXPECT_EQ(ErrorOf([&] { parser->ParseExpression(""); }), "Unable to process an empty-string as an OCL expression");
}

TEST_F(OclParser, EarlierResultsStayValidAfterTheNextParse) {
    const IntfPtr<IOCLExpression> first = parser->ParseExpression("x.Price + 1");
    // Parses again with the same parser, which must not disturb the nodes handed out before.
    parser->ParseExpression("'other'");
    EXPECT_EQ(first->Evaluate(nullptr)->AsString(), "41");
    // A second evaluation gives the same 40 + 1, so evaluating does not use the expression up.
    EXPECT_EQ(first->Evaluate(nullptr)->AsString(), "41");
}

TEST_F(OclParser, AllInstancesFollowTheModelLive) {
    // Parsed once, before the model changes. The set is read at each evaluation and not when the
    // expression is built.
    const IntfPtr<IOCLExpression> count = parser->ParseExpression("Shop::Product.allInstances->size()");
    product->CreateInstance();
    // The two instances from SetUp and the one just made.
    EXPECT_EQ(count->Evaluate(nullptr)->AsString(), "3");
    product->DeleteAllInstances(true);
    // Lets go of the deleted instances that the fixture still refers to.
    table.reset();
    chair.reset();
    // An emptied type gives 0 and not void.
    EXPECT_EQ(count->Evaluate(nullptr)->AsString(), "0");
}

}  // namespace
}  // namespace vessaro
