// Declarations of a unit's interface section: constants, resource strings,
// variables, types, procedural types and routine headings with their
// parameter lists and directives. Classes and interfaces are in
// delphi_parser_classes.cpp.

#include "foundation/logging/trace.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

// ---------------------------------------------------------------------------
// Parameter texts

void TFormalParameterListHandler::Reset() {
    // What is emptied here is the result built up over a whole list, with the count that places
    // the '@' separators. Modifier, type and default belong to one group and are cleared by
    // BeginGroup.
    parameters_.clear();
    signature_.clear();
    names_.clear();
    count_ = 0;
}

// Opens a group: the names that share one modifier, type and default, as in "const A, B: Integer =
// 0". AddName, SetType and SetDefault then fill it, and nothing reaches the texts until EndGroup
// writes the group out.
void TFormalParameterListHandler::BeginGroup(const std::string& modifier) {
    names_.clear();
    modifier_ = modifier;
    type_.clear();
    default_.clear();
    hasType_ = false;
    hasDefault_ = false;
}

void TFormalParameterListHandler::AddName(const std::string& name) { names_.push_back(name); }

void TFormalParameterListHandler::SetType(const std::string& typeText) {
    type_ = typeText;
    // The flag keeps an untyped parameter such as "var Buf" apart, so that EndGroup writes no ": "
    // for it.
    hasType_ = true;
}

void TFormalParameterListHandler::SetDefault(const std::string& value) {
    default_ = value;
    hasDefault_ = true;
}

// Writes the group to two texts: parameters_ keeps it as declared, while signature_ gets the type
// once per name, joined by '@'. "const A, B: Integer; C: string" gives the signature
// "Integer@Integer@string", so names, modifiers and defaults have no influence on it.
void TFormalParameterListHandler::EndGroup() {
    if (!parameters_.empty()) parameters_ += "; ";
    if (!modifier_.empty()) parameters_ += modifier_ + ' ';
    for (size_t i = 0; i < names_.size(); ++i) {
        if (i > 0) parameters_ += ", ";
        parameters_ += names_[i];
        // The count decides on the separator, not an empty signature_, because an untyped
        // parameter adds an empty type: "var Buf; Count: Integer" gives "@Integer", which still
        // shows two parameters.
        if (count_++ > 0) signature_ += '@';
        signature_ += type_;
    }
    if (hasType_) parameters_ += ": " + type_;
    if (hasDefault_) parameters_ += " = " + default_;
}

// ---------------------------------------------------------------------------
// Doc tags

void TqsDelphiParser::AttachComments(const std::string& name, std::uint8_t kind, const std::string& signature) {
    // Tags that land in pendingTags_ stay there until TakeTagsIfAny moves them to a declaration. A
    // caller that attaches without taking would leave them to the next declaration.
    processor_->AttachComments(name, kind, signature, pendingTags_.get());
}

std::unique_ptr<TJavaDocTags> TqsDelphiParser::TakeTagsIfAny() {
    // Null stands for a declaration without tags; the empty object then stays in place for the
    // next one.
    if (pendingTags_->SingleTagCount() == 0 && pendingTags_->GroupCount() == 0) return nullptr;
    std::unique_ptr<TJavaDocTags> tags = std::move(pendingTags_);
    // A fresh object takes the place of the one handed over, because AttachComments and the test
    // above rely on pendingTags_ being set.
    pendingTags_ = std::make_unique<TJavaDocTags>();
    return tags;
}

// ---------------------------------------------------------------------------
// Sections

void TqsDelphiParser::ReadInterfaceDeclarations() {
    // A section reader is entered with its keyword already passed and comes back at the first
    // token that is not its own. A reserved word without a case here ends the loop and stays the
    // current token for the caller.
    while (IsReservedWordToken()) {
        switch (static_cast<const TDelphiToken_ReservedWord*>(token_)->Id()) {
            case rwConst:
                Advance();
                ReadConstantSection();
                break;
            case rwFunction:
                Advance();
                // The argument is the routine kind: 0 for a function, which makes
                // ReadRoutineDeclaration demand a result type, and 1 for a procedure.
                ReadRoutineDeclaration(0);
                break;
            case rwProcedure:
                Advance();
                ReadRoutineDeclaration(1);
                break;
            case rwExports:
            case rwLabel: {
                // The word is noted before skipping, because the error message needs it when the
                // token is long gone.
                const std::string word = IsReservedWord(rwExports) ? "exports" : "label";
                while (token_ && !IsSpecialChar(';')) Advance();
                if (!token_) SyntaxErrorHere("';' expected somewhere after '" + word + "' keyword.");
                Advance();
                break;
            }
            case rwResourcestring:
                Advance();
                ReadResourceStringSection();
                break;
            case rwThreadvar:
            case rwVar:
                Advance();
                ReadVariableSection();
                break;
            case rwType:
                Advance();
                ReadTypeSection();
                break;
            default:
                return;
        }
    }
}

void TqsDelphiParser::ReadConstantSection() {
    while (IsIdentifier()) {
        const std::string name = ExpectIdentifier();
        // Collecting starts behind the name, so "A: Integer = 5" is stored with the declaration
        // text ": Integer = 5".
        StartCollect();
        AttachComments(name, dkConstant);
        if (SkipSpecialChar(':')) {
            while (token_ && !IsSpecialChar('=')) Advance();
            if (!token_) SyntaxErrorHere("'=' expected somewhere after the typed constant's type declaration.");
        }
        ExpectSpecialChar('=');
        ReadExpression();
        // The text is taken before the hint directives are read, so a word such as "platform"
        // stays out of it. Of the hints, only the deprecated flag reaches the constant.
        const std::string declaration = CollectedUpToCurrent();
        TOPascal_Constant* constant = unit_->AddConstant(name, declaration, TakeTagsIfAny());
        ReadHintDirectives(&constant->DeprecatedHint);
        ExpectSpecialChar(';');
    }
}

void TqsDelphiParser::ReadResourceStringSection() {
    while (IsIdentifier()) {
        const std::string name = ExpectIdentifier();
        AttachComments(name, dkResourceString);
        ExpectSpecialChar('=');
        const std::string value = ReadExpression();
        TOPascal_ResourceString* resourceString = unit_->AddResourceString(name, value, TakeTagsIfAny());
        ReadHintDirectives(&resourceString->DeprecatedHint);
        ExpectSpecialChar(';');
    }
}

void TqsDelphiParser::ReadVariableSection() {
    while (IsIdentifier()) {
        // The type follows the last name, so in "A, B: Integer" the names have to wait here until
        // it is known. Each keeps its own tags, since a comment can stand before either of them.
        std::vector<std::pair<std::string, std::unique_ptr<TJavaDocTags>>> names;
        do {
            const std::string name = ExpectIdentifier();
            AttachComments(name, dkVariable);
            names.emplace_back(name, TakeTagsIfAny());
        } while (SkipSpecialChar(','));
        ExpectSpecialChar(':');
        // ReadTypeText passes the closing ';' too, which is why none is expected here. It runs up
        // to that ';', so an initial value stays in the text: "X: Integer = 5;" gives "Integer =
        // 5".
        const std::string typeText = ReadTypeText();
        for (auto& [name, tags] : names) unit_->AddVariable(name, typeText, std::move(tags));
    }
}

// The pointer may be null when the caller has no use for the flag. A directive that is not a hint
// ends the loop and stays the current token.
void TqsDelphiParser::ReadHintDirectives(bool* deprecated) {
    while (IsAnyDirective()) {
        // Noted before Advance, because the message that may follow "deprecated" can be skipped
        // only after the word itself has been passed.
        const bool isDeprecated = IsDirective(drDeprecated);
        if (isDeprecated) {
            if (deprecated) *deprecated = true;
        } else if (!IsDirective(drExperimental) && !IsDirective(drPlatform)) {
            return;
        }
        Advance();
        if (isDeprecated) SkipDeprecationMessage();
    }
}

// ---------------------------------------------------------------------------
// Type texts

std::string TqsDelphiParser::ReadTypeText() {
    // The end of the text comes from the marks SkipTypeText sets, not from where the parser stops:
    // the ';' has been passed but is not part of the result.
    StartCollect();
    SkipTypeText();
    return collector_.GetCollectedText();
}

void TqsDelphiParser::SkipTypeText() {
    while (token_) {
        if (IsReservedWord(rwRecord)) {
            // The fields of a record have ';' of their own, so the block is passed as a whole and
            // the search goes on behind its 'end'.
            Advance();
            SkipBlockAndEnd();
        } else if (IsReservedWord(rwEnd)) {
            collector_.MarkEndAtTokenEnd(CurrentSource(), token_);
            return;
        } else if (IsSpecialChar('(')) {
            std::string ignored;
            // A bracket is skipped in one go, since a list such as "(A: Integer; B: string)" holds
            // a ';' that does not end the type.
            SkipBalanced('(', ')', ignored);
        } else if (IsSpecialChar('[')) {
            std::string ignored;
            SkipBalanced('[', ']', ignored);
        } else if (IsSpecialChar(';')) {
            // The end is marked before the ';' and moves on only if directives follow: "procedure;
            // stdcall;" first ends after "procedure", then the directive reader extends it to
            // "procedure; stdcall".
            MarkEndAtTokenStart();
            Advance();
            if (IsAnyDirective() || IsVarargs()) {
                TOPascal_Routine ignored;
                while (IsAnyDirective() || IsVarargs()) {
                    // False means the directive was not consumed, so without the break this loop
                    // would stay on the same token forever.
                    if (!ReadRoutineDirectives(ignored, true)) break;
                }
            }
            return;
        } else {
            Advance();
        }
    }
}

// Unlike SkipTypeText, this stops on the ';' without passing it, so the caller can still collect
// the text before it. False means that an 'end' of an enclosing block or the end of the source
// came first.
bool TqsDelphiParser::SkipToSemicolon() {
    while (token_) {
        if (IsSpecialChar(';')) return true;
        if (IsReservedWord(rwRecord)) {
            Advance();
            SkipBlockAndEnd();
        } else if (IsReservedWord(rwEnd)) {
            return false;
        } else if (IsSpecialChar('(')) {
            std::string ignored;
            SkipBalanced('(', ')', ignored);
        } else if (IsSpecialChar('[')) {
            std::string ignored;
            SkipBalanced('[', ']', ignored);
        } else {
            Advance();
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Types

void TqsDelphiParser::ReadTypeSection() {
    while (IsIdentifier()) {
        const std::string name = ExpectIdentifier();
        ExpectSpecialChar('=');
        // Collecting starts behind the '=', so the stored type texts hold neither the name nor the
        // '='.
        StartCollect();
        ReadTypeDeclaration(name);
    }
}

void TqsDelphiParser::ReadTypeDeclaration(const std::string& name) {
    const std::string semicolonMissing = "';' expected somewhere to end the declaration of type '" + name + "'.";
    auto addOtherTypeToSemicolon = [&] {
        AttachComments(name, dkType);
        if (!SkipToSemicolon()) SyntaxErrorHere(semicolonMissing);
        // The ';' must still be the current token here; passing it first would pull it into the
        // text.
        const std::string text = CollectedUpToCurrent();
        unit_->AddOtherType(name, text, 1, TakeTagsIfAny());
        ExpectSpecialChar(';');
    };

    // "array", "file" and "set" are left out on purpose of this test: without "packed" they simply
    // run to the ';', like an alias or an enumeration. Behind "packed" they have a branch of their
    // own below.
    const bool structured = IsReservedWord(rwClass) || IsReservedWord(rwDispinterface) ||
                            IsReservedWord(rwFunction) || IsReservedWord(rwInterface) ||
                            IsReservedWord(rwObject) || IsReservedWord(rwPacked) || IsReservedWord(rwProcedure) ||
                            IsReservedWord(rwRecord);
    if (!structured) {
        addOtherTypeToSemicolon();
        return;
    }
    // Assigned for each structured type, so a "packed" does not linger from an earlier one.
    packed_ = SkipReservedWord(rwPacked);
    if (IsReservedWord(rwArray) || IsReservedWord(rwFile) || IsReservedWord(rwSet)) {
        addOtherTypeToSemicolon();
    } else if (IsReservedWord(rwClass) || IsReservedWord(rwObject)) {
        // The type's comment is attached before the word is passed: passing
        // it reads the comments after it, and a comment right after "class"
        // documents the first member. A class reference takes the tags too.
        AttachComments(name, dkClass);
        Advance();
        // "class of TBase" is a reference to a class and has no body, so it is stored as text up
        // to the ';'.
        if (IsReservedWord(rwOf)) {
            addOtherTypeToSemicolon();
        } else {
            ReadClassDeclaration(name);
            ExpectSpecialChar(';');
        }
    } else if (IsReservedWord(rwDispinterface)) {
        SkipDispInterface();
        ExpectSpecialChar(';');
    } else if (IsReservedWord(rwFunction) || IsReservedWord(rwProcedure)) {
        const bool isFunction = IsReservedWord(rwFunction);
        AttachComments(name, dkType);
        Advance();
        // This passes the ';' itself, because directives may follow it. So no ';' is expected
        // afterwards, and the text is taken from the collector's marks instead of the current
        // position.
        ReadProceduralType(name, isFunction);
        unit_->AddOtherType(name, collector_.GetCollectedText(), 1, TakeTagsIfAny());
    } else if (IsReservedWord(rwInterface)) {
        ReadInterfaceDeclaration(name);
        ExpectSpecialChar(';');
    } else if (IsReservedWord(rwRecord)) {
        AttachComments(name, dkType);
        Advance();
        // The 'end' is passed here as well, so the text collected next includes it and stops
        // before the ';'.
        SkipBlockAndEnd();
        unit_->AddOtherType(name, CollectedUpToCurrent(), 0, TakeTagsIfAny());
        ExpectSpecialChar(';');
    } else {
        // Reached only behind "packed", since the other words of the structured test each have a
        // branch above: "packed Integer" ends here.
        SyntaxErrorHere(
            "'class', 'dispinterface', 'function', 'interface', 'procedure', 'record', 'set', 'array' or 'file' "
            "expected.");
    }
}

void TqsDelphiParser::ReadProceduralType(const std::string& name, bool isFunction) {
    // Filled for any procedural type, but handed to the unit only when "of object" follows;
    // otherwise it is dropped on return. An "of object" type is therefore added twice: here as an
    // event type, and by the caller with its full text.
    auto eventType = std::make_unique<TOPascal_EventType>();
    eventType->Name = name;
    if (IsSpecialChar('(')) {
        // The parameter text keeps blanks but no comments or line breaks.
        std::string parameters;
        // Advance would pass over the blanks, and "Sender: TObject" would become "Sender:TObject",
        // so the list is read with raw steps.
        AdvanceRaw();
        while (token_ && !IsSpecialChar(')')) {
            if (token_->IsSignificant() || token_->GetKind() == dtkWhiteSpace)
                parameters.append(token_->Start(), static_cast<size_t>(token_->Length()));
            AdvanceRaw();
        }
        if (!token_) SyntaxErrorHere("')' expected, '' found.");
        Advance();
        eventType->Parameters = parameters;
    }
    if (isFunction) {
        ExpectSpecialChar(':');
        eventType->ResultType = ReadExpression();
    }
    if (SkipReservedWord(rwOf)) {
        ExpectReservedWord(rwObject);
        eventType->IsProcedure = isFunction ? 0 : 1;
        unit_->AddEventType(std::move(eventType));
    }
    // The end mark is set again after each directive, so "procedure; stdcall;" is kept whole
    // except for its last ';'. The ';' is optional because a directive may also follow directly,
    // as in "procedure stdcall;".
    MarkEndAtTokenStart();
    SkipSpecialChar(';');
    while (IsAnyDirective() || IsVarargs()) {
        Advance();
        MarkEndAtTokenStart();
        SkipSpecialChar(';');
    }
}

// ---------------------------------------------------------------------------
// Routine headings

void TqsDelphiParser::ReadRoutineDeclaration(std::uint8_t kind) {
    const std::string name = ExpectIdentifier();
    auto routine = std::make_unique<TOPascal_Routine>();
    routine->Kind = static_cast<TOPascal_RoutineKind>(kind);
    processor_->BeginDeclaration();
    ReadParameterList();
    routine->Parameters = parameters_.ParameterText();
    routine->Signature = parameters_.Signature();
    if (kind == 0) {
        ExpectSpecialChar(':');
        routine->ResultType = ReadExpression();
    }
    SkipSpecialChar(';');
    bool deprecated = false;
    while (IsAnyDirective() || IsVarargs()) {
        // Looked at before the call, because ReadRoutineDirectives passes the word without
        // reporting it.
        if (IsDirective(drDeprecated)) deprecated = true;
        if (!ReadRoutineDirectives(*routine, false)) break;
    }
    // The comments are attached this late because the signature, which tells overloads apart, is
    // known only once the parameters have been read.
    AttachComments(name, dkRoutine, routine->Signature);
    if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) routine->SetDocTags(std::move(tags));
    if (deprecated) routine->MarkDeprecated();
    unit_->AddRoutine(name, std::move(routine));
}

// Reads one routine directive with its arguments and a ";" when present;
// false (nothing read) for a directive that is not one of them.
bool TqsDelphiParser::ReadRoutineDirectives(TOPascal_RoutineOrMethod& routine, bool extendCollected) {
    if (IsVarargs()) {
        Advance();
        // Callers that keep a type's text ask for this, so that the directive just passed becomes
        // part of it while the ';' after it does not.
        if (extendCollected) MarkEndAtTokenStart();
        SkipSpecialChar(';');
        return true;
    }
    if (!IsAnyDirective()) return false;
    switch (static_cast<const TDelphiToken_Directive*>(token_)->Id()) {
        case drAssembler:
        case drCdecl:
        case drExport:
        case drFar:
        case drNear:
        case drForward:
        case drInline:
        case drOverride:
        case drPascal:
        case drPlatform:
        case drRegister:
        case drReintroduce:
        case drSafecall:
        case drStatic:
        case drStdcall:
            Advance();
            break;
        case drDeprecated:
            Advance();
            SkipDeprecationMessage();
            break;
        case drOverload:
            // "overload" is the one directive recorded in the routine here; the others are only
            // passed over.
            routine.IsOverload = true;
            Advance();
            break;
        case drExternal:
            Advance();
            // "external;" names no library. In "external 'lib.dll' name 'DoIt';" the first
            // expression is the library, and "name" or "index" then takes one expression of its
            // own.
            if (!IsSpecialChar(';')) {
                ReadExpression();
                if (IsAnyDirective()) {
                    if (!IsDirective(drName) && !IsDirective(drIndex))
                        SyntaxErrorHere("'Name' or 'Index' identifier expected in external declaration.");
                    Advance();
                    ReadExpression();
                }
            }
            break;
        default:
            return false;
    }
    if (extendCollected) MarkEndAtTokenStart();
    SkipSpecialChar(';');
    return true;
}

void TqsDelphiParser::ReadParameterList() {
    // The reset comes before the bracket test, so a routine without parameters gets empty texts
    // and not those of the previous routine. "()" gives the same result as no list.
    parameters_.Reset();
    if (!SkipSpecialChar('(')) return;
    if (SkipSpecialChar(')')) return;
    for (;;) {
        ReadParameterGroup();
        if (!SkipSpecialChar(';')) break;
        // A ';' directly before the closing bracket is accepted; another group would fail for want
        // of a name.
        if (IsSpecialChar(')')) break;
    }
    ExpectSpecialChar(')');
}

void TqsDelphiParser::ReadParameterGroup() {
    std::string modifier;
    if (IsReservedWord(rwConst) || IsReservedWord(rwOut) || IsReservedWord(rwVar)) {
        modifier = CurrentText();
        Advance();
    }
    parameters_.BeginGroup(modifier);
    do {
        parameters_.AddName(ExpectIdentifier());
    } while (SkipSpecialChar(','));
    if (SkipSpecialChar(':')) {
        std::string type;
        if (IsReservedWord(rwArray)) {
            Advance();
            ExpectReservedWord(rwOf);
            // Built from fixed words, so that blanks and letter case in "ARRAY  OF Byte" do not
            // lead to a different signature.
            type = "array of ";
            if (IsReservedWord(rwConst)) {
                type += CurrentText();
                Advance();
            } else {
                type += ExpectQualifiedIdentifier();
            }
        } else if (IsReservedWord(rwProcedure) || IsReservedWord(rwFunction)) {
            const bool isFunction = IsReservedWord(rwFunction);
            type = CurrentText();
            Advance();
            type += ReadParameterProceduralType(isFunction);
        } else {
            type = ExpectQualifiedIdentifier();
        }
        parameters_.SetType(type);
    }
    if (SkipSpecialChar('=')) parameters_.SetDefault(ReadExpression());
    parameters_.EndGroup();
}

std::string TqsDelphiParser::ReadParameterProceduralType(bool isFunction) {
    std::string text;
    if (IsSpecialChar('(')) SkipBalanced('(', ')', text);
    // Returns what follows the word "function" or "procedure", which the caller puts in front. For
    // "function: Integer stdcall" the result is ": Integer stdcall", and the whole becomes the
    // parameter's type in the signature.
    if (isFunction) {
        ExpectSpecialChar(':');
        text += ": " + ExpectQualifiedIdentifier();
    }
    if (SkipReservedWord(rwOf)) {
        ExpectReservedWord(rwObject);
        text += " of object";
    }
    // A ";" here would end the parameter group: the convention follows the type.
    while (IsCallingConvention()) {
        text += " " + CurrentText();
        Advance();
    }
    return text;
}

}  // namespace vessaro
