/*
 * Turns OCL text into an expression tree by recursive descent, with one method per precedence
 * level. Start loads the tokenizer and Next keeps current_ on the next significant token, null at
 * the end of the text. Each Match method begins at current_ and leaves it on the first token it
 * did not consume. Names are resolved during parsing against the environment and the type of the
 * source expression, so a source must be complete before its property is read. Results travel as
 * TParsed, an expression with its tree depth, and syntax errors leave as exceptions.
 */
#include "objectmodel/ocl/parser/ocl_parser_imp.h"

#include <algorithm>
#include <unicode/utf8.h>

#include "foundation/base/errors.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/trace.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/ocl/expressions/ocl_expressions.h"
#include "objectmodel/ocl/lexer/ocl_syntax_problem.h"
#include "objectmodel/ocl/lexer/ocl_tokenizer.h"
#include "objectmodel/ocl/lexer/ocl_wide_text.h"
#include "objectmodel/ocl/ocl_lists.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_Parser_Imp";

bool StartsUpperCase(const std::string& name) {
    // Decodes the first code point of the UTF-8 name, not its first byte, so a non-ASCII capital
    // is judged as a whole. U8_NEXT yields a negative value for an ill-formed sequence, which
    // counts as not upper case.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    std::int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, i, static_cast<std::int32_t>(name.size()), c);
    return c >= 0 && IsOCLUpperCase(static_cast<char32_t>(c));
}

}  // namespace

IntfPtr<IQ4X_OCLParser> CreateOCLParser(IntfPtr<IQ4X_ObjectModels> models) {
    // A null argument selects the shared object models.
    if (!models) models = Q4X_GetObjectModels();
    return IntfPtr<IQ4X_OCLParser>(new TQ4X_OCLParser(std::move(models)));
}

// Members are initialised in the order of their declaration, so topLevel_ must be declared before
// environment_, which reads it.
TQ4X_OCLParser::TQ4X_OCLParser(IntfPtr<IQ4X_ObjectModels> models)
    : topLevel_(new TQ4X_OCLTopLevelEnvironment(std::move(models))), environment_(topLevel_.get()) {}

IntfPtr<IQ4X_OCLTokenizer> TQ4X_OCLParser::CreateTokenizer() {
    return IntfPtr<IQ4X_OCLTokenizer>(new TQ4X_OCLTokenizer);
}

IntfPtr<IOclExternalVariableDeclarations> TQ4X_OCLParser::GetExternalVariables() {
    return topLevel_->GetExternalVariables();
}

void TQ4X_OCLParser::SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations> declarations) {
    // Stored in the top-level environment, which Start keeps, so the declarations also apply to
    // later parses.
    topLevel_->SetExternalVariables(std::move(declarations));
}

IntfPtr<IOCLExpression> TQ4X_OCLParser::ParseExpression(const std::string& text) {
    Start(text);
    TParsed parsed = MatchExpression();
    // Without this check trailing text would be dropped silently: "1 2" would yield just 1. Here
    // it raises an error naming "2".
    CheckEnd();
    return parsed.expression;
}

// Needs at least one expression, so empty text raises. The separator is a token kind and counts
// only between whole expressions: a comma inside the parentheses of a call is consumed by
// MatchPropertyCall and does not split the list.
IntfPtr<IOclExpressionListWithOffsets> TQ4X_OCLParser::ParseExpressionList(const std::string& text,
                                                                           std::uint8_t separator) {
    Start(text);
    IntfPtr<IOclExpressionListWithOffsets> list(new TOclExpressionListWithOffsets);
    list->Add(MatchExpression().expression);
    list->SetOffset(0, 0);
    while (current_ && current_->GetKind() == separator) {
        Next();
        // Read before MatchExpression moves past the token. After a trailing separator there is no
        // token; the 0 is never stored, because MatchExpression then raises the end-of-source
        // error.
        const std::int32_t offset = current_ ? current_->GetOffset() : 0;
        list->Add(MatchExpression().expression);
        list->SetOffset(list->GetCount() - 1, offset);
    }
    CheckEnd();
    return list;
}

// Restores everything an earlier parse may have left behind. A parse that ends in an exception
// skips the decrements of nesting_, so the counter must be cleared here for the parser to be
// usable again.
void TQ4X_OCLParser::Start(const std::string& text) {
    environment_ = IntfPtr<IQ4X_OCLEnvironment>(topLevel_.get());
    if (!tokenizer_) tokenizer_ = CreateTokenizer();
    current_ = nullptr;
    nesting_ = 0;
    tokenizer_->SetText(text);
    Next();
}

void TQ4X_OCLParser::Next() {
    // The null test ends the loop at the end of the text, where there is no token to ask.
    do {
        current_ = tokenizer_->NextToken();
    } while (current_ && !current_->IsSignificant());
}

bool TQ4X_OCLParser::AtSymbol(std::uint8_t kind) const { return current_ && current_->GetKind() == kind; }

bool TQ4X_OCLParser::AtKeyword(std::uint8_t code) const {
    // The kind is tested first because only a keyword token may be cast to TQ4X_KeywordToken.
    return current_ && current_->GetKind() == kOCLKeywordToken &&
           static_cast<TQ4X_KeywordToken*>(current_)->GetKeyword() == code;
}

TQ4X_OCLParser::TPlace TQ4X_OCLParser::Here() const {
    // At the end of the text there is no token to point at, so the default place is returned.
    // Otherwise the length is measured by OCLWideLength and not by the byte count.
    if (!current_) return {};
    return {current_->GetOffset(), OCLWideLength(current_->GetText())};
}

void TQ4X_OCLParser::CheckEnd() {
    // Any token left over is an error; a null current_ means that the whole text was used.
    if (current_) RaiseAt("End of expression expected, but \"" + current_->GetText() + "\" found.", Here());
}

void TQ4X_OCLParser::RaiseAt(const std::string& text, TPlace place) {
    throw EQ4XSyntaxProblem(kOCLSyntaxErrorPrefix + text, place.offset, place.length);
}

void TQ4X_OCLParser::RaiseAtEnd(const std::string& lookingFor) {
    throw EQ4XSyntaxProblem(kOCLEndOfSourcePrefix + lookingFor, 0, 0);
}

// Wraps a new node and limits the height of the tree. A leaf has depth 1 and a node one more than
// its deepest operand: in 1+2*3 the product has depth 2 and the sum 3. This also catches long
// chains such as 1+1+1, which grow the tree by a level per operator inside a loop and so never
// raise nesting_.
TQ4X_OCLParser::TParsed TQ4X_OCLParser::Built(IntfPtr<IOCLExpression> expression, int operandDepth, TPlace place) {
    QS_ASSERT(expression, kUnit);
    if (operandDepth + 1 > kMaxDepth)
        RaiseAt("Expression nested too deep (over " + std::to_string(kMaxDepth) + " levels)", place);
    return {std::move(expression), operandDepth + 1};
}

// ---- the rules, loosest first

TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchExpression() {
    // Limits the recursion of the parser, which Built cannot see: parentheses create no node, so
    // ((((1)))) has tree depth 1 but reaches nesting 5. Checking on entry stops the descent before
    // the call stack grows further.
    if (++nesting_ > kMaxDepth) {
        const TPlace place = Here();
        nesting_ = 0;
        RaiseAt("Expression nested too deep (over " + std::to_string(kMaxDepth) + " levels)", place);
    }
    TParsed parsed = MatchLogical();
    --nesting_;
    return parsed;
}

// All logical operators share one level and group from the left, so "x op1 y op2 z" becomes "(x
// op1 y) op2 z" whichever operators are used. Parentheses are needed for another grouping.
TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchLogical() {
    TParsed left = MatchRelational();
    while (current_ && current_->GetKind() == kOCLKeywordToken &&
           IsOCLLogicalOperatorKeyword(static_cast<TQ4X_KeywordToken*>(current_)->GetKeyword())) {
        // The operator's code and place are copied before Next, which moves current_ on to the
        // right operand.
        const std::uint8_t code = static_cast<TQ4X_KeywordToken*>(current_)->GetKeyword();
        const TPlace place = Here();
        Next();
        TParsed right = MatchRelational();
        const int depth = std::max(left.depth, right.depth);
        left = Built(functions_.Logical(code, left.expression, right.expression), depth, place);
        // Called once the node has its operands, which have been through the same step if they
        // were built here, so the calls run from the leaves upwards.
        left.expression->AfterParse();
    }
    return left;
}

// Takes at most one comparison, with no loop. In "a = b = c" the second "=" is left to the caller,
// and at the top level CheckEnd rejects it. The codes 0 to 5 are the operator numbers handed to
// functions_.Relational.
TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchRelational() {
    TParsed left = MatchAdditive();
    if (!current_) return left;
    std::uint8_t code = 0;
    switch (current_->GetKind()) {
        case kOCLEqual: code = 0; break;
        case kOCLGreater: code = 1; break;
        case kOCLGreaterEqual: code = 2; break;
        case kOCLLess: code = 3; break;
        case kOCLLessEqual: code = 4; break;
        case kOCLNotEqual: code = 5; break;
        default: return left;
    }
    const TPlace place = Here();
    Next();
    TParsed right = MatchAdditive();
    const int depth = std::max(left.depth, right.depth);
    TParsed built = Built(functions_.Relational(code, left.expression, right.expression), depth, place);
    built.expression->AfterParse();
    return built;
}

// The loop makes the operators group from the left: 10-4-3 is built as (10-4)-3, which is 3, where
// grouping from the right would give 9.
TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchAdditive() {
    TParsed left = MatchMultiplicative();
    while (AtSymbol(kOCLPlus) || AtSymbol(kOCLMinus)) {
        const std::uint8_t code = AtSymbol(kOCLPlus) ? 0 : 1;
        const TPlace place = Here();
        Next();
        TParsed right = MatchMultiplicative();
        const int depth = std::max(left.depth, right.depth);
        left = Built(functions_.Additive(code, left.expression, right.expression), depth, place);
        left.expression->AfterParse();
    }
    return left;
}

TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchMultiplicative() {
    TParsed left = MatchUnary();
    while (AtSymbol(kOCLStar) || AtSymbol(kOCLSlash)) {
        const std::uint8_t code = AtSymbol(kOCLStar) ? 0 : 1;
        const TPlace place = Here();
        Next();
        // The right operand may carry its own sign, so 2*-3 is accepted.
        TParsed right = MatchUnary();
        const int depth = std::max(left.depth, right.depth);
        left = Built(functions_.Multiplicative(code, left.expression, right.expression), depth, place);
        left.expression->AfterParse();
    }
    return left;
}

// Accepts one prefix operator, code 0 for minus and 1 for "not". It binds tighter than the binary
// operators but looser than "." and "->": "not a = b" is "(not a) = b", and "-x.y" negates x.y. A
// second prefix operator is rejected, because MatchPostfix does not accept one.
TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchUnary() {
    std::uint8_t code = 0;
    if (AtSymbol(kOCLMinus))
        code = 0;
    else if (AtKeyword(kOCLKeywordNot))
        code = 1;
    else
        return MatchPostfix();
    const TPlace place = Here();
    Next();
    TParsed operand = MatchPostfix();
    TParsed built = Built(functions_.Unary(code, operand.expression), operand.depth, place);
    built.expression->AfterParse();
    return built;
}

TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchPostfix() {
    TParsed parsed = MatchPrimary();
    // Each result becomes the source of the next call, so "a.b->c" first builds a.b and then
    // applies c to it. The symbol is kept because Next discards it and MatchPropertyCall treats
    // "->" and "." differently on collections.
    while (AtSymbol(kOCLArrow) || AtSymbol(kOCLDot)) {
        const std::uint8_t symbol = current_->GetKind();
        Next();
        parsed = MatchPropertyCall(symbol, &parsed);
    }
    return parsed;
}

TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchPrimary() {
    if (!current_) RaiseAtEnd("Primary Expression");
    const IntfPtr<IOCLValueFactory> values = GetOCLValueFactory();
    IntfPtr<IOCLValue> literal;
    switch (current_->GetKind()) {
        case kOCLKeywordToken:
            if (AtKeyword(kOCLKeywordIf)) return MatchExpression_If();
            RaiseAt("Primary Expression expected, but \"" + current_->GetText() + "\" found.",
                    {current_->GetOffset(), -1});
        case kOCLIntegerToken:
            literal = values->CreateInteger(static_cast<TQ4X_IntegerToken*>(current_)->GetValue());
            break;
        case kOCLRealToken: literal = values->CreateReal(static_cast<TQ4X_RealNumberToken*>(current_)->GetValue()); break;
        case kOCLStringToken: literal = values->CreateString(current_->GetValueText()); break;
        case kOCLCollectionKindToken: ShowNotImplemented("TQ4X_OCLParser.MatchLiteralCollection");
        case kOCLLeftParen: {
            Next();
            TParsed inner = MatchExpression();
            MatchSymbol(kOCLRightParen);
            // Grouping adds no node, so the inner expression keeps its depth.
            return inner;
        }
        // Anything else must start a name; with no source, MatchPropertyCall looks for a type or a
        // variable, and a token that is no identifier raises there.
        default: return MatchPropertyCall(kOCLDot, nullptr);
    }
    // The literal was read from current_ in the switch, so Next may move on only afterwards. A
    // literal is a leaf of depth 1.
    TParsed parsed{IntfPtr<IOCLExpression>(new TOCLLiteralExpression(std::move(literal))), 1};
    parsed.expression->AfterParse();
    Next();
    return parsed;
}

TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchExpression_If() {
    MatchKeyword(kOCLKeywordIf);
    MatchExpression();
    MatchKeyword(kOCLKeywordThen);
    MatchExpression();
    MatchKeyword(kOCLKeywordElse);
    MatchExpression();
    MatchKeyword(kOCLKeywordEndif);
    ShowNotImplemented("MatchExpression_If");
}

TQ4X_OCLParser::TParsed TQ4X_OCLParser::MatchPropertyCall(std::uint8_t symbol, const TParsed* source) {
    // A path name: an identifier and any number of "::" identifier pairs.
    const IntfPtr<IOclNameList> names(new TOclNameList);
    // Receives the offset of each segment in turn. The variable name keeps the first segment only,
    // which is the whole name wherever it is used below, since longer paths are settled as types
    // before that.
    std::int32_t offset = 0;
    std::string name = MatchIdentifier(offset);
    names->Add(name, offset);
    while (AtSymbol(kOCLDoubleColon)) {
        Next();
        const std::string next = MatchIdentifier(offset);
        names->Add(next, offset);
    }
    if (AtSymbol(kOCLAt)) {
        Next();
        MatchKeyword(kOCLKeywordPre);
    }
    if (AtSymbol(kOCLLeftBracket)) {
        Next();
        ShowNotImplemented("TQ4X_OCLParser.MatchActualParameterList");
    }
    // Stays null for a name without parentheses and is an empty list for "f()"; FunctionCall
    // treats both alike.
    IntfPtr<IOCLExpressionList> arguments;
    int argumentsDepth = 0;
    if (AtSymbol(kOCLLeftParen)) {
        Next();
        arguments = IntfPtr<IOCLExpressionList>(new TOclExpressionList);
        // Tested before the loop, because MatchExpression would raise on the closing parenthesis
        // of an empty list.
        if (AtSymbol(kOCLRightParen)) {
            Next();
        } else {
            for (;;) {
                TParsed argument = MatchExpression();
                argumentsDepth = std::max(argumentsDepth, argument.depth);
                arguments->Add(argument.expression);
                if (!AtSymbol(kOCLComma)) break;
                Next();
            }
            MatchSymbol(kOCLRightParen);
        }
    }

    const std::string joined = names->Join("::");
    const TPlace place{names->GetOffset(0), OCLWideLength(joined)};
    // A path of two or more segments can only name a type; no property or function is tried.
    if (names->GetCount() >= 2) {
        const IntfPtr<IQ4X_ObjectType> type = environment_->FindObjectType(names.get());
        if (!type) RaiseAt("Unable to find type: " + joined, place);
        return TypeExpression(type.get(), source, joined, place);
    }

    // A name starting with a capital is tried as a type first. Only when no type is found does the
    // source decide, and without a source that is an error.
    if (StartsUpperCase(name)) {
        if (const IntfPtr<IQ4X_ObjectType> type = environment_->FindObjectType(names.get()))
            return TypeExpression(type.get(), source, joined, place);
        if (!source) RaiseAt("Unable to find type: " + joined, place);
        const IntfPtr<IOCLType> sourceType = source->expression->GetType();
        if (sourceType->GetTypeKind() == kOCLModelElementInstanceTypeKind) {
            const IntfPtr<IOCLModelElementInstanceType> instanceType =
                Supports<IOCLModelElementInstanceType>(sourceType.get());
            QS_ASSERT(instanceType, kUnit);
            IntfPtr<IQ4X_Property> property = instanceType->GetObjectType()->FindProperty(name, true);
            return Built(IntfPtr<IOCLExpression>(new TOCLModelPropertyCallExpression(source->expression, property)),
                         source->depth, place);
        }
        // The source expression is asked for a provider before its type, so an expression can take
        // precedence. When there is no provider, or it returns null, the name is tried as a
        // function.
        IntfPtr<IOCLPropertyCallProvider> provider = Supports<IOCLPropertyCallProvider>(source->expression.get());
        if (!provider) provider = Supports<IOCLPropertyCallProvider>(sourceType.get());
        if (provider)
            if (IntfPtr<IOCLExpression> call = provider->CreatePropertyCall(source->expression.get(),
                                                                            names->GetEntry(0).get()))
                return Built(std::move(call), std::max(source->depth, argumentsDepth), place);
        return FunctionCall(name, *source, arguments, argumentsDepth);
    }

    // With nothing before it, a lower-case name must be a variable, which forms a leaf of depth 1.
    if (!source) {
        if (IntfPtr<IOclVariableDeclaration> declaration = environment_->FindVariable(name))
            return {IntfPtr<IOCLExpression>(new TOclVariableExpression(std::move(declaration))), 1};
        TracepaneClient().WriteStamped("TODO: TQ4X_OCLParser.MatchPropertyCall");
        RaiseAt("todo: no source expression and no variable. Perhaps wrong variable name: " + name, {});
    }
    const IntfPtr<IOCLType> sourceType = source->expression->GetType();
    switch (sourceType->GetTypeKind()) {
        case kOCLMetaTypeKind:
        case kOCLPrimitiveTypeKind: return FunctionCall(name, *source, arguments, argumentsDepth);
        case kOCLModelElementInstanceTypeKind: {
            const IntfPtr<IOCLModelElementInstanceType> instanceType =
                Supports<IOCLModelElementInstanceType>(sourceType.get());
            QS_ASSERT(instanceType, kUnit);
            // A null result is no error here: the model's property takes precedence, and a name it
            // does not know is tried as a function.
            if (IntfPtr<IQ4X_Property> property = instanceType->GetObjectType()->FindProperty(name, false))
                return Built(
                    IntfPtr<IOCLExpression>(new TOCLModelPropertyCallExpression(source->expression, property)),
                    source->depth, place);
            return FunctionCall(name, *source, arguments, argumentsDepth);
        }
        case kOCLCollectionTypeKind:
            if (symbol == kOCLArrow) return FunctionCall(name, *source, arguments, argumentsDepth);
            // Navigation over the elements of a collection is not offered.
            RaiseAt("Type not supported yet: " + sourceType->GetName(), place);
        default: {
            // Serves the kinds without a case of their own. Unlike the branch for capitals, there
            // is no fallback to a function: without a provider that accepts the name, the type is
            // reported as unsupported.
            IntfPtr<IOCLPropertyCallProvider> provider = Supports<IOCLPropertyCallProvider>(source->expression.get());
            if (!provider) provider = Supports<IOCLPropertyCallProvider>(sourceType.get());
            if (provider)
                if (IntfPtr<IOCLExpression> call = provider->CreatePropertyCall(source->expression.get(),
                                                                                names->GetEntry(0).get()))
                    return Built(std::move(call), std::max(source->depth, argumentsDepth), place);
            RaiseAt("Type not supported yet: " + sourceType->GetName(), {});
        }
    }
}

// Turns a call on a source into a plain function call by making the source the first argument:
// "x.max(y)" becomes max with the list (x, y), and "x.abs" becomes abs with the list (x).
TQ4X_OCLParser::TParsed TQ4X_OCLParser::FunctionCall(const std::string& name, const TParsed& source,
                                                      IntfPtr<IOCLExpressionList> arguments, int argumentsDepth) {
    const TPlace place = Here();
    if (!arguments || arguments->GetCount() == 0) {
        arguments = OCLExpressionAsList(source.expression);
    } else {
        // Changes the list in place, which is fine because MatchPropertyCall made it for this one
        // call.
        arguments->InsertFirst(source.expression);
    }
    return Built(functions_.CreateFunctionCall(name, std::move(arguments)), std::max(source.depth, argumentsDepth),
                 place);
}

TQ4X_OCLParser::TParsed TQ4X_OCLParser::TypeExpression(IQ4X_ObjectType* type, const TParsed* source,
                                                        const std::string&, TPlace place) {
    // A type name can only begin an expression, so one that follows "." or "->" is an error.
    if (source)
        RaiseAt("Unexpected Type expression: " + type->GetName() + " immediately after a source expression.", place);
    const IntfPtr<IOCLModelElementInstanceType> instanceType = Supports<IOCLModelElementInstanceType>(type);
    QS_ASSERT(instanceType, kUnit);
    return {IntfPtr<IOCLExpression>(new TOCLModelElementTypeExpression(instanceType)), 1};
}

// ---- matching single tokens

std::string TQ4X_OCLParser::MatchIdentifier(std::int32_t& offset) {
    // The end test comes first because the next check and its message read current_.
    if (!current_) RaiseAtEnd("OCL Identifier");
    if (current_->GetKind() != kOCLIdentifierToken)
        RaiseAt("OCL Identifier expected but \"" + current_->GetText() + "\" found.", Here());
    // The offset and the name are taken from the token before Next replaces it. When the match
    // fails, the caller's offset is left unchanged.
    offset = current_->GetOffset();
    std::string name = current_->GetValueText();
    Next();
    return name;
}

void TQ4X_OCLParser::MatchKeyword(std::uint8_t code) {
    // At the end of the text the error names the keyword sought and has no position; otherwise it
    // points at the token found instead.
    if (!current_) RaiseAtEnd("keyword: \"" + OCLKeywordName(code) + "\"");
    if (!AtKeyword(code))
        RaiseAt("keyword: \"" + OCLKeywordName(code) + "\", but \"" + current_->GetText() + "\" found.", Here());
    Next();
}

void TQ4X_OCLParser::MatchSymbol(std::uint8_t kind) {
    if (!current_) RaiseAtEnd("\"" + OCLTokenKindName(kind) + "\"");
    // Consumes the token only when the kind matches, so a closing parenthesis left out is reported
    // at the token standing in its place.
    if (!AtSymbol(kind))
        RaiseAt("\"" + OCLTokenKindName(kind) + "\" expected. \"" + current_->GetText() + "\" found", Here());
    Next();
}

}  // namespace vessaro
