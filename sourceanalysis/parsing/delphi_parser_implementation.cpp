// The implementation section: routine and method bodies are cut out of the
// source and kept with the unit's implementation object; doc comments before
// a body go to the declaration it implements.

#include <vector>

#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// Gives '\0' at the end of the source and for tokens of another kind, so comparisons with a real
// character simply fail.
char SpecialCharOf(const TqsDelphiToken* token) {
    return token && token->GetKind() == dtkSpecialChar ? static_cast<const TDelphiToken_SpecialSingleChar*>(token)->Char()
                                                       : '\0';
}

}  // namespace

// Entered with the word that opens the type already passed. Unless the source ends first, the
// current token is afterwards the closing ';' or 'end', which the caller has to pass. In
// "class(TBase);" the ';' right after the bracket means that there is no body to skip.
void TqsDelphiParser::SkipClassTypeRest() {
    if (IsReservedWord(rwOf)) {
        while (token_ && !IsSpecialChar(';')) Advance();
    } else if (IsSpecialChar('(')) {
        SkipBalancedQuiet('(', ')', true);
        if (!IsSpecialChar(';')) SkipBlock();
    } else if (!IsSpecialChar(';')) {
        SkipBlock();
    }
}

void TqsDelphiParser::ReadImplementationSection() {
    auto skipTypeRest = [this] {
        SkipClassTypeRest();
        Advance();
    };
    // The special character directly before the current token, or '\0' after any other token. It
    // tells a type such as "T = procedure" from the heading of a body.
    char last = '\0';
    while (token_) {
        if (!IsReservedWordToken()) {
            last = SpecialCharOf(token_);
            Advance();
            continue;
        }
        const bool afterEquals = last == '=';
        const bool afterColonOrEquals = afterEquals || last == ':';
        last = '\0';
        switch (static_cast<const TDelphiToken_ReservedWord*>(token_)->Id()) {
            case rwClass:
                Advance();
                // After '=' the word belongs to the first member of a class type, as in "T = class
                // procedure Run; end"; otherwise it heads the body of a class method.
                if (!afterEquals && (IsReservedWord(rwConstructor) || IsReservedWord(rwDestructor) ||
                                     IsReservedWord(rwFunction) || IsReservedWord(rwProcedure))) {
                    ReadRoutineImplementation();
                } else {
                    skipTypeRest();
                }
                break;
            case rwConstructor:
            case rwDestructor:
            case rwFunction:
            case rwProcedure:
                // "OnDone: procedure" and "T = function: Integer" are types without a body, so
                // just the word is passed.
                if (afterColonOrEquals) {
                    Advance();
                } else {
                    ReadRoutineImplementation();
                }
                break;
            case rwInterface:
            case rwObject:
                Advance();
                // The "object" of a procedural type's "of object" arrives here too; only after '='
                // does the word open a type with a body to skip.
                if (afterEquals) skipTypeRest();
                break;
            case rwRecord:
                Advance();
                SkipBlockAndEnd();
                break;
            case rwUses:
                Advance();
                ReadUsesClause(false);
                break;
            default:
                Advance();
        }
    }
}

void TqsDelphiParser::ReadRoutineImplementation() {
    StartCollect();
    Advance();
    if (!IsIdentifier()) return;
    std::string name = ExpectIdentifier();
    std::string className;
    if (SkipSpecialChar('.')) {
        if (!IsIdentifier()) return;
        className = name;
        name = ExpectIdentifier();
    }
    const bool isMethod = !className.empty();
    if (IsLogging())
        Logger().LogDetail(isMethod ? "Parsing method: " + className + "." + name : "Parsing routine: " + name);
    ReadParameterList();
    const std::string signature = parameters_.Signature();

    TOPascal_RoutineOrMethod* declaration = nullptr;
    if (isMethod) {
        declaration = unit_->FindMethod(className, name, signature, true);
    } else {
        declaration = unit_->FindRoutine(name, signature, true);
    }
    // If the declaration has tags already, the comments before the body go straight into them.
    // Otherwise they gather in pendingTags_ and are moved to the declaration below.
    TJavaDocTags* target = declaration && declaration->DocTags() ? declaration->DocTags() : pendingTags_.get();
    if (isMethod) {
        processor_->AttachMethodComments(className, name, signature, target);
    } else {
        processor_->AttachComments(name, dkRoutineImplementation, signature, target);
    }
    if (!declaration) {
        // With no declaration to take the tags, a fresh object keeps them from reaching the next
        // routine.
        pendingTags_ = std::make_unique<TJavaDocTags>();
    } else if (target == pendingTags_.get()) {
        if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) declaration->SetDocTags(std::move(tags));
    }

    // False stands for a "forward" or "external" heading, for which nothing is stored. The names
    // passed in serve only the trace lines.
    if (SkipBody(className.empty() ? name : className, className.empty() ? std::string() : name)) {
        // The closing 'end' as the source spells it.
        const std::string body = CollectedUpToCurrent() + CurrentText() + ";";
        if (isMethod) {
            implementation_->AddMethodImplementation(className, name, signature, body);
        } else {
            implementation_->AddRoutineImplementation(name, signature, body);
        }
    }
    if (IsLogging()) Logger().LogDetail(isMethod ? "</>Parsing method" : "</>Parsing routine");
}

// Nested routines are skipped with their own level, kept on a stack rather
// than by recursion, so that no source can exhaust the call stack.
bool TqsDelphiParser::SkipBody(const std::string& name, const std::string& method) {
    std::vector<int> outerLevels;
    // Counts the open blocks of the routine being skipped; 0 is its declaration part. "begin case
    // X of 1: begin end; end; end" goes 1, 2, 3, 2, 1, and the last 'end', met at level 1,
    // completes the body.
    int level = 0;
    char last = '\0';
    // A body (or a nested one) is complete: true when it was the outermost.
    auto complete = [&](bool found, bool& done) {
        // When a nested routine is complete, the outer one's level comes back and the scan goes
        // on, with done still false.
        if (outerLevels.empty()) {
            done = true;
            return found;
        }
        level = outerLevels.back();
        outerLevels.pop_back();
        return false;
    };
    for (;;) {
        // Since each round starts by advancing, a case leaves its last token current. The 'end' of
        // a local record or class is thus passed here without being counted as the end of a block.
        Advance();
        if (!token_) return true;
        bool done = false;
        bool result = false;
        if (IsReservedWordToken()) {
            const char before = last;
            last = '\0';
            switch (static_cast<const TDelphiToken_ReservedWord*>(token_)->Id()) {
                case rwAsm: {
                    char previous = '\0';
                    Advance();
                    // In assembler "@end" is a label, so an 'end' after '@' does not close the
                    // block.
                    while (token_ && !(IsReservedWord(rwEnd) && previous != '@')) {
                        previous = SpecialCharOf(token_);
                        Advance();
                    }
                    // At level 0 the asm block is the routine's whole body. Inside a "begin" it is
                    // one statement, and its 'end' leaves the level unchanged.
                    if (level == 0) result = complete(true, done);
                    break;
                }
                case rwBegin:
                case rwCase:
                case rwTry:
                    ++level;
                    break;
                case rwClass:
                    // A local class type: 'class of X;' or a body up to its
                    // 'end', which is left as the current token.
                    Advance();
                    SkipClassTypeRest();
                    break;
                case rwObject:
                    // Without '=' this is the "of object" of a procedural type, which has no block
                    // to skip.
                    if (before == '=') {
                        Advance();
                        SkipBlock();
                    }
                    break;
                case rwEnd:
                    if (level == 1) {
                        result = complete(true, done);
                    } else {
                        --level;
                        if (level < 0) {
                            IL1InternalTracepane& trace = TracepaneClient();
                            if (trace.IsActive())
                                trace.WriteStamped("nLevel < 0!  " + std::to_string(level) + "  " + name + "." +
                                                   method + "  CurrentLexeme is: " + CurrentText());
                        }
                    }
                    break;
                case rwFunction:
                case rwProcedure:
                    if (before == ':' || before == '=') {
                        IL1InternalTracepane& trace = TracepaneClient();
                        if (trace.IsActive()) trace.WriteLine("Found local type in procedure: " + name + "." + method);
                    } else {
                        // The nested routine counts from 0, so its own last 'end' is met at level
                        // 1 and cannot be taken for the outer routine's.
                        outerLevels.push_back(level);
                        level = 0;
                    }
                    break;
                case rwRecord:
                    Advance();
                    SkipBlock();
                    break;
                default:
                    break;
            }
        } else if (IsDirective(drExternal) || IsDirective(drForward)) {
            last = '\0';
            // Such a heading has no 'end' that would bring back the outer level, so this happens
            // here. For the outermost routine it ends the scan with false.
            result = complete(false, done);
        } else if (IsSpecialChar('(')) {
            // Skipping the bracket whole keeps a "procedure" type in a parameter list from being
            // taken for a nested routine.
            SkipBalancedQuiet('(', ')', false);
            last = ')';
        } else {
            last = SpecialCharOf(token_);
        }
        if (done) return result;
    }
}

}  // namespace vessaro
