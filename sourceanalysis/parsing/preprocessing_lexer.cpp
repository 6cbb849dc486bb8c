/*
 * Filters the tokens of an inner lexer through conditional compilation. While visible_ is set,
 * NextToken passes tokens on, and directives among them update the defines and the stack in
 * constructs_. Once a directive clears visible_, the next call reads ahead to the directive that
 * ends the skipped stretch and returns one token for all of it; the call after that returns the
 * closing directive, kept in pending_. Symbols tested on the way are recorded with their state at
 * the start of the source. SetDefines has to come before SetCharacterSource, which copies the
 * defines and resets the state for a new source.
 */
#include "sourceanalysis/parsing/preprocessing_lexer.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/parsing/conditional_expression.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// Only directive tokens have that kind; cheaper than a dynamic_cast per token.
const TDelphiToken_CompDirective* AsDirective(const TqsDelphiToken* token) {
    // The token must not be null; both callers check for the end of the source first.
    return token->GetKind() == dtkCompDirective ? static_cast<const TDelphiToken_CompDirective*>(token) : nullptr;
}

const char* const kUnit = "L1PreprocessingDelphiLexer";

// The symbol of {$IFDEF X comment}: the leading word of the argument.
std::string SymbolOf(const std::string& argument) { return LeadingCharsInSet(argument, DelphiWordChars()); }

// Keeps the flag true until the scope is left, early returns included. The destructor writes false
// rather than the earlier value, so two scopes on one flag must not be nested.
class SuppressScope {
public:
    explicit SuppressScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~SuppressScope() { flag_ = false; }
    SuppressScope(const SuppressScope&) = delete;
    SuppressScope& operator=(const SuppressScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Passes the inner lexer's messages on, except inside skipped code.
class TqsPreprocessingDelphiLexer::MessageHandler : public TInterfacedObject, public IqsMessageSink {
public:
    explicit MessageHandler(TqsPreprocessingDelphiLexer* owner) : owner_(owner) {}
    void ReceiveMessage(IqsProcessingMessage* message) override {
        // The inner lexer reads skipped text like any other and may complain about it; those
        // messages are dropped here. Errors and warnings of the preprocessing itself call
        // AddMessage directly and do not pass this filter.
        if (owner_ && !owner_->suppress_) owner_->AddMessage(IntfPtr<IqsProcessingMessage>(message));
    }
    // The handler is reference-counted and can outlive the lexer while someone else holds it. With
    // the owner cleared, late messages are dropped instead of reaching a destroyed object.
    void Unbind() { owner_ = nullptr; }

private:
    TqsPreprocessingDelphiLexer* owner_;
};

TqsPreprocessingDelphiLexer::TqsPreprocessingDelphiLexer() : handler_(new MessageHandler(this)) {
    for (TStringList* list : {&initialDefines_, &currentDefines_, &testedNames_}) {
        list->SetSorted(true);
        list->SetDuplicates(TDuplicates::Ignore);
    }
}

TqsPreprocessingDelphiLexer::~TqsPreprocessingDelphiLexer() {
    handler_->Unbind();
    // Uses inner_ and not Inner(), which would create a lexer during destruction if none had been
    // needed so far.
    if (auto source = Supports<IqsMessageSource>(inner_.get())) source->SetMessageSink(nullptr);
}

IntfPtr<IqsDelphiLexer> TqsPreprocessingDelphiLexer::CreateInnerLexer() {
    return IntfPtr<IqsDelphiLexer>(new Tqs_DelphiLexer);
}

// The lexer is created on first use because a virtual call in the constructor would not reach an
// override of CreateInnerLexer. scanner_ stays null when the override supplies a lexer not derived
// from Tqs_DelphiLexer; InnerNextToken then goes through the interface.
IqsDelphiLexer* TqsPreprocessingDelphiLexer::Inner() {
    if (!inner_) {
        inner_ = CreateInnerLexer();
        scanner_ = dynamic_cast<Tqs_DelphiLexer*>(inner_.get());
    }
    return inner_.get();
}

// The current defines change only at the next SetCharacterSource, but TestSymbol reads
// initialDefines_ at once. Calling this in the middle of a source would therefore record wrong
// starting states.
void TqsPreprocessingDelphiLexer::SetDefines(const TStringList* defines) {
    initialDefines_.Clear();
    if (!defines) return;
    for (int i = 0; i < defines->Count(); ++i) initialDefines_.Add(defines->Strings(i));
}

void TqsPreprocessingDelphiLexer::SetSourceFile(const std::string& fileName) {
    SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(fileName)));
}

void TqsPreprocessingDelphiLexer::SetCharacterSource(IntfPtr<Iqs_CharacterSource> source) {
    QS_ASSERT(source, kUnit);
    currentDefines_.Clear();
    // A copy is made because $DEFINE and $UNDEF change only currentDefines_; the next source
    // starts from the same initial set again.
    for (int i = 0; i < initialDefines_.Count(); ++i) Define(initialDefines_.Strings(i));
    testedNames_.Clear();
    testedSymbols_.clear();
    visible_ = true;
    pending_ = nullptr;
    // Constructs left open by an earlier source must not match this one's $ENDIFs.
    constructs_.clear();
    ResetMessages();
    // The sink is attached before the source is set, so that a message raised while the inner
    // lexer takes the source is not lost.
    if (auto messageSource = Supports<IqsMessageSource>(Inner())) messageSource->SetMessageSink(handler_);
    Inner()->SetCharacterSource(std::move(source));
}

void TqsPreprocessingDelphiLexer::SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) {
    Inner()->SetFilenameResolver(std::move(resolver));
}

void TqsPreprocessingDelphiLexer::Detach() {
    DetachSink();
    Inner()->Detach();
}

IntfPtr<Iqs_CharacterSource> TqsPreprocessingDelphiLexer::GetCharacterSource() {
    IntfPtr<Iqs_CharacterSource> source = Inner()->GetCharacterSource();
    QS_ASSERT(source, kUnit);
    return source;
}

void TqsPreprocessingDelphiLexer::AddMessage(IntfPtr<IqsProcessingMessage> message) {
    // A source already set is kept: an unclosed $IF is reported at the end of the input, when the
    // current source may no longer be the one it stands in.
    if (!message->GetSourceInfo()) {
        IntfPtr<IqsSourceInfo> info = Inner()->GetSourceInfo();
        message->SetSourceInfo(info ? info
                                    : IntfPtr<IqsSourceInfo>(new TqsSourceInfo("::memoryBased", false, "", false)));
    }
    TqsMessageSource::AddMessage(std::move(message));
}

void TqsPreprocessingDelphiLexer::Define(const std::string& name) {
    // The empty check keeps a {$DEFINE} without a symbol from adding a nameless entry.
    if (name.empty() || IsDefined(name)) return;
    currentDefines_.Add(name);
    TracepaneClient().WriteLine("#DEFINE " + name);
}

void TqsPreprocessingDelphiLexer::Undefine(const std::string& name) {
    const int index = currentDefines_.IndexOf(name);
    if (index >= 0) currentDefines_.Delete(index);
}

bool TqsPreprocessingDelphiLexer::IsDefined(const std::string& name) const {
    return currentDefines_.IndexOf(name) >= 0;
}

bool TqsPreprocessingDelphiLexer::TestSymbol(const std::string& name) {
    // What the source does depends only on the symbols it tests, and on each
    // only through whether it was defined at the start: its own $DEFINE and
    // $UNDEF follow from the branches taken before them.
    if (testedNames_.IndexOf(name) < 0) {
        testedNames_.Add(name);
        // The starting defines are asked, not the current ones. If X is not defined at the start,
        // {$DEFINE X}{$IFDEF X} records X as not defined, while the call itself returns true.
        testedSymbols_.push_back({name, !name.empty() && initialDefines_.IndexOf(name) >= 0});
    }
    return IsDefined(name);
}

TqsDelphiToken* TqsPreprocessingDelphiLexer::AfterVisibleToken(TqsDelphiToken* token) {
    if (!token) {
        ReportOpenConstructs();
        return nullptr;
    }
    // The directive is handled before it is returned, so visible_ already tells the next NextToken
    // call whether to skip.
    if (const auto* directive = AsDirective(token)) HandleVisibleDirective(directive);
    return token;
}

TqsDelphiToken* TqsPreprocessingDelphiLexer::NextInvisibleToken() {
    // CollectInvisibleSection has already updated the stack for this directive, so it is returned
    // without HandleVisibleDirective. Handling it again would pop a second construct for one
    // $ENDIF.
    if (pending_) {
        TqsDelphiToken* token = pending_;
        pending_ = nullptr;
        visible_ = true;
        return token;
    }
    return CollectInvisibleSection();
}

// Runs only in visible code, where every open construct has branchTaken set: a construct is
// visible either because it was opened with true or because a later branch was taken. That is why
// $ELSE and $ELSEIF can end visibility here without looking at the stack entry.
void TqsPreprocessingDelphiLexer::HandleVisibleDirective(const TDelphiToken_CompDirective* directive) {
    const std::uint8_t kind = directive->GetDirectiveKind();
    const bool section = kind == cdElse || kind == cdElseIf || kind == cdEndif || kind == cdIfEnd || kind == cdIf ||
                         kind == cdIfDef || kind == cdIfnDef || kind == cdIfOpt;
    if (section && IsLogging()) Logger().LogDetail("Handling 'visible' compiler directive: " + directive->GetText());
    switch (kind) {
        case cdElse:
            if (constructs_.empty()) {
                AddDirectiveError("$ELSE without matching $IF", directive);
            } else {
                // A visible stretch is a taken branch, so what follows is skipped.
                constructs_.back().elseSeen = true;
                visible_ = false;
            }
            break;
        case cdElseIf:
            // The condition is not evaluated, since an earlier branch was taken. Its symbols are
            // therefore not recorded as tested by this directive.
            if (constructs_.empty())
                AddDirectiveError("$ELSEIF without matching $IF", directive);
            else
                visible_ = false;
            break;
        case cdEndif:
        case cdIfEnd:
            EndCurrentConstruct(directive);
            break;
        case cdIf: {
            const bool value = Condition(directive);
            PushConstruct(value, directive);
            visible_ = value;
            break;
        }
        case cdIfDef:
        case cdIfnDef: {
            const bool defined = TestSymbol(SymbolOf(directive->GetArgument()));
            const bool value = kind == cdIfDef ? defined : !defined;
            PushConstruct(value, directive);
            visible_ = value;
            break;
        }
        case cdIfOpt: {
            const std::string& argument = directive->GetArgument();
            bool value = true;
            // Only the D option is answered, through the symbol Debug: {$IFOPT D+} holds when
            // Debug is defined, {$IFOPT D-} when it is not. Any other option, such as R+, counts
            // as true and leaves a warning in the log.
            if (argument == "D+" || argument == "d+") {
                value = TestSymbol("Debug");
            } else if (argument == "D-" || argument == "d-") {
                value = !TestSymbol("Debug");
            } else {
                Logger().LogDevWarning("Unsupported IFOPT symbol: '" + argument +
                                       "'. Includes this section. "
                                       "[TqsPreprocessingDelphiLexer.HandleCCSectionDirectiveFromVisibleSection]");
            }
            PushConstruct(value, directive);
            visible_ = value;
            break;
        }
        case cdDefine:
            Define(SymbolOf(directive->GetArgument()));
            break;
        case cdUnDef:
            Undefine(SymbolOf(directive->GetArgument()));
            break;
        case cdInclude: {
            const std::string text = "Handling $INCLUDE directive: " + directive->GetArgument();
            TracepaneClient().EnterSection(text);
            // The stack and the defines are not saved or reset around an include, so a $DEFINE in
            // the included file also holds after it, and a construct may open in one file and
            // close in another.
            Inner()->HandleInclude(directive);
            TracepaneClient().LeaveSection(text);
            break;
        }
        default:
            break;
    }
}

bool TqsPreprocessingDelphiLexer::Condition(const TDelphiToken_CompDirective* directive) {
    ConditionalNames names;
    names.defined = [this](const std::string& name) { return TestSymbol(name); };
    names.declared = [this](const std::string& name) { return declared_ && declared_(name); };
    // Any other name has no value here, and neither do these two when no VERnnn symbol is defined.
    names.constant = [this](const std::string& name) -> std::optional<double> {
        if (SameText(name, "CompilerVersion") || SameText(name, "RTLVersion")) return CompilerVersion();
        return std::nullopt;
    };
    const std::string& argument = directive->GetArgument();
    if (const std::optional<bool> value = EvaluateConditional(argument, names)) return *value;
    const std::string which = directive->GetDirectiveKind() == cdElseIf ? "$ELSEIF" : "$IF";
    IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateWarning(
        "Cannot evaluate the condition of " + which + " '" + argument + "': its branch is taken.",
        OffsetOfDirective(directive), directive->Length());
    message->SetSourceInfo(Inner()->GetSourceInfo());
    AddMessage(std::move(message));
    return true;
}

std::optional<double> TqsPreprocessingDelphiLexer::CompilerVersion() {
    std::optional<double> version;
    std::vector<std::string> found;
    for (int i = 0; i < currentDefines_.Count(); ++i) {
        const std::string& name = currentDefines_.Strings(i);
        // At least four characters means at least one digit, so std::stod below never gets an
        // empty string. VER150 gives 150 / 10 = 15; names such as VERSION or VER12345 are passed
        // over.
        if (name.size() < 4 || !SameText(std::string_view(name).substr(0, 3), "VER")) continue;
        const std::string digits = name.substr(3);
        if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        found.push_back(name);
        const double number = std::stod(digits) / 10.0;
        if (!version || number > *version) version = number;
    }
    // The parse depends on these symbols as on any it tests.
    for (const std::string& name : found) TestSymbol(name);
    return version;
}

std::int32_t TqsPreprocessingDelphiLexer::OffsetOfDirective(const TDelphiToken_CompDirective* directive) {
    IntfPtr<Iqs_CharacterSource> source = Inner()->GetCharacterSource();
    return source ? TokenOffsetInCharacterSource(source.get(), {directive->Start(), directive->Length()}) : 0;
}

// Position and source are taken now because the inner lexer may have moved on to another file by
// the time an unclosed construct is reported. branchTaken starts as value: after a false $IFDEF, a
// later $ELSE can still open the construct.
void TqsPreprocessingDelphiLexer::PushConstruct(bool value, const TDelphiToken_CompDirective* directive) {
    constructs_.push_back(
        {value, false, value, OffsetOfDirective(directive), directive->Length(), Inner()->GetSourceInfo()});
}

void TqsPreprocessingDelphiLexer::EndCurrentConstruct(const TDelphiToken_CompDirective* directive) {
    if (constructs_.empty()) {
        AddDirectiveError("$ENDIF without matching $IF", directive);
        Logger().LogUserWarning("IF_ELSE_ENDIF_Stack is empty on EndCurrentCCConstruct.");
        return;
    }
    // visible_ needs no change: this construct was opened in visible code, so what surrounds it is
    // visible too.
    constructs_.pop_back();
}

// Reads up to the directive that ends the skipped stretch of the innermost construct. With X
// undefined, in {$IFDEF X} a {$IFDEF Y} b {$ELSE} c {$ENDIF} d {$ELSE} e {$ENDIF} the inner $IFDEF
// raises the stack from 1 to 2, so the inner $ELSE is ignored, and its $ENDIF brings it back to 1.
// The outer $ELSE then closes the section, which runs from the first token after {$IFDEF X} to
// just before that $ELSE.
TqsDelphiToken* TqsPreprocessingDelphiLexer::CollectInvisibleSection() {
    QS_ASSERT(!constructs_.empty(), kUnit);
    SuppressScope suppress(suppress_);
    const size_t start = constructs_.size() - 1;
    TqsDelphiToken* token = InnerNextToken();
    const char* sectionStart = token ? token->Start() : nullptr;
    const IntfPtr<Iqs_CharacterSource> source = Inner()->GetCharacterSource();

    const TDelphiToken_CompDirective* closing = nullptr;
    for (; token; token = InnerNextToken()) {
        const auto* directive = AsDirective(token);
        if (!directive) continue;
        // Taken before the switch changes the stack; after the pop below, the comparison would no
        // longer identify the starting construct. The stack cannot be empty here, as popping that
        // construct ends the loop.
        const bool atStart = constructs_.size() - 1 == start;
        switch (directive->GetDirectiveKind()) {
            case cdElse:
                constructs_.back().elseSeen = true;
                [[fallthrough]];
            case cdElseIf:
                // Only a branch of the skipped construct that none before it
                // took opens it again, an $ELSEIF when its condition holds.
                if (atStart && !constructs_.back().branchTaken &&
                    (directive->GetDirectiveKind() == cdElse || Condition(directive))) {
                    // Marks the construct as decided, so that its later $ELSEIF and $ELSE branches
                    // are skipped.
                    constructs_.back().branchTaken = true;
                    closing = directive;
                }
                break;
            case cdEndif:
            case cdIfEnd:
                constructs_.pop_back();
                if (atStart) closing = directive;
                break;
            case cdIf:
            case cdIfDef:
            case cdIfnDef:
            case cdIfOpt:
                // Pushed only to pair up nested $ENDIFs. The condition is not evaluated, so
                // symbols tested only in skipped code do not count as tested, and the value true
                // has no effect on what is skipped.
                PushConstruct(true, directive);
                break;
            default:
                // No include is opened and no symbol changes in skipped code.
                break;
        }
        if (closing) break;
    }

    if (!closing) {
        Logger().LogDevWarning("TqsPreprocessingDelphiLexer.CollectInvisibleSection: Unexpected end-of-source");
        // Back to the visible state, so that another NextToken call asks the inner lexer again
        // instead of failing the assertion above on the emptied stack. The skipped text is not
        // returned as a section in this case.
        visible_ = true;
        suppress_ = false;
        ReportOpenConstructs();
        return nullptr;
    }
    pending_ = const_cast<TDelphiToken_CompDirective*>(closing);
    if (Inner()->GetCharacterSource() == source) {
        // The length is a difference of two pointers, which has meaning only within one source
        // buffer. It is 0 when the closing directive is the first token read. The section is a
        // single member, so the next skipped stretch overwrites it.
        invisibleSection_.SetRange(sectionStart, static_cast<std::int32_t>(closing->Start() - sectionStart));
    } else {
        Logger().LogDevWarning(
            "TqsPreprocessingDelphiLexer.CollectInvisibleSection: $ELSE/$ENDIF in another source(file) than the "
            "starting $IF/$ELSE.");
        invisibleSection_.SetRange(nullptr, 0);
    }
    return &invisibleSection_;
}

void TqsPreprocessingDelphiLexer::ReportOpenConstructs() {
    for (const Construct& construct : constructs_)
        AddError("$IF without matching $ENDIF", construct.offset, construct.length, construct.source);
    // Emptied so that a further call at the end of the source does not report the same constructs
    // again.
    constructs_.clear();
}

// The source is passed in, not looked up, so that the error can name the file in which a construct
// was opened. If it is null, AddMessage fills in the current one.
void TqsPreprocessingDelphiLexer::AddError(const std::string& text, std::int32_t offset, std::int32_t length,
                                           IntfPtr<IqsSourceInfo> source) {
    Logger().LogUserWarning("Error in parser input source: " + text);
    IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(text, offset, length);
    message->SetSourceInfo(std::move(source));
    AddMessage(std::move(message));
}

void TqsPreprocessingDelphiLexer::AddDirectiveError(const std::string& text,
                                                    const TDelphiToken_CompDirective* directive) {
    AddError(text, OffsetOfDirective(directive), directive->Length(), Inner()->GetSourceInfo());
}

}  // namespace vessaro
