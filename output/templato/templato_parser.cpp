/*
 * Builds one syntax tree per template in two passes over the lexemes, then has the parsing task
 * bind the trees. The first pass registers every template name, so the second can resolve
 * references to templates further down the file. ParsePartSequence and ParseConditional recurse
 * into each other for nested conditionals: Else and Endif end the inner sequence and are consumed
 * by the conditional waiting for them. The parse methods share the iterator's position, and each
 * relies on where the one before left it.
 */
#include "output/templato/templato_parser.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "output/parsingkit/lexeme_list.h"
#include "output/templato/templato_lexemes.h"
#include "output/templato/templato_parsing_task.h"
#include "output/templato/templato_syntax_tree.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSTemplatoParser";
constexpr const char* kEndifExpected = "[%Endif%] expected. Unexpected end of template.";

// Opens a trace section and closes it on every way out.
class TTraceSection {
public:
    explicit TTraceSection(std::string label) : label_(std::move(label)) { TracepaneClient().EnterSection(label_); }
    ~TTraceSection() { TracepaneClient().LeaveSection(label_); }
    TTraceSection(const TTraceSection&) = delete;
    TTraceSection& operator=(const TTraceSection&) = delete;

private:
    std::string label_;
};

// Counts one level of conditional nesting while a conditional is parsed.
class TNesting {
public:
    // Counted up on entry and down in the destructor, so an error thrown half-way through a
    // conditional leaves the count as it was. Reset therefore need not touch it.
    explicit TNesting(int& depth) : depth_(depth) { ++depth_; }
    ~TNesting() { --depth_; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

private:
    int& depth_;
};

}  // namespace

TqsTemplatoParser::TqsTemplatoParser() = default;
TqsTemplatoParser::~TqsTemplatoParser() = default;

void TqsTemplatoParser::Reset() {
    // order_ holds plain pointers to the nodes that names_ owns, so the two lists must be emptied
    // together.
    order_.clear();
    names_.clear();
    SetIndex(0);
}

TqsTemplatoSyntaxTree_Template* TqsTemplatoParser::FindTemplate(const std::string& name) const {
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : found->second.get();
}

void TqsTemplatoParser::Parse() {
    QS_ASSERT(lexemes_, kUnit);
    CollectTemplates();
    for (TqsTemplatoSyntaxTree_Template* node : order_) {
        SetIndex(node->nameLexeme + 1);
        currentTemplate_ = node->name;
        // A template's own sequence has to run to the next template name or the end. False means
        // an Else or Endif turned up with no conditional open; the iterator is on that word, so
        // the message can quote it.
        if (!ParsePartSequence(*node)) {
            const auto* reserved = dynamic_cast<const TqsTemplatoLexeme_ReservedWord*>(Current());
            Warning("[%" + (reserved ? reserved->GetText() : CurrentWrittenText()) + "%] without matching [%If%]");
        }
    }
    auto* task = dynamic_cast<TqsTemplatoParsingTask*>(task_);
    QS_ASSERT(task, kUnit);
    TTraceSection section("Binding templato instance to object model");
    task->Bind(order_);
}

void TqsTemplatoParser::CollectTemplates() {
    for (int i = 0; i < lexemes_->Count(); ++i) {
        const auto* lexeme = dynamic_cast<const TqsTemplatoLexeme_TemplateName*>(lexemes_->Get(i));
        if (!lexeme) continue;
        const std::string name = lexeme->GetText();
        // The look-up ignores case, so T and t are the same name. The iterator moves to the second
        // definition before the error is raised there.
        if (FindTemplate(name)) {
            SetIndex(i);
            Error("Template with this name is already defined in this file.");
        }
        auto node = std::make_unique<TqsTemplatoSyntaxTree_Template>(name, i);
        order_.push_back(node.get());
        names_.emplace(name, std::move(node));
    }
}

bool TqsTemplatoParser::IsReservedCommand(std::uint8_t kind) {
    // Steps over the command start and does not step back, whatever the answer. A second call then
    // finds the word itself and tests it without moving.
    if (CurrentIs<TqsTemplatoLexeme_CommandStart>()) Next(1);
    const auto* reserved = dynamic_cast<const TqsTemplatoLexeme_ReservedWord*>(Current());
    return reserved && reserved->Kind() == kind;
}

bool TqsTemplatoParser::ParsePartSequence(TqsTemplatoSyntaxTree_PartContainer& container) {
    for (;;) {
        if (CurrentIs<TqsTemplatoLexeme_NormalText>()) {
            container.AddText(Current()->GetText());
            Next(1);
        } else if (CurrentIs<TqsTemplatoLexeme_CommandStart>()) {
            if (IsReservedCommand(TqsTemplatoLexeme_ReservedWord::kElse) ||
                IsReservedCommand(TqsTemplatoLexeme_ReservedWord::kEndif))
                return false;
            // The two tests above have already moved past the command start, so ParseCommand
            // begins on the first lexeme inside the command.
            ParseCommand(container);
        } else {
            break;
        }
    }
    return CurrentIs<TqsTemplatoLexeme_TemplateName>() || AtEnd();
}

void TqsTemplatoParser::UndefinedTemplate(const std::string& name) {
    Error("Reference to undefined template: \"" + name + "\".");
}

void TqsTemplatoParser::ParseCommand(TqsTemplatoSyntaxTree_PartContainer& container) {
    if (CurrentIs<TqsTemplatoLexeme_InvokeTemplate>()) {
        const std::string name = Current()->GetText();
        TqsTemplatoSyntaxTree_Template* target = FindTemplate(name);
        if (!target) UndefinedTemplate(name);
        container.AddNode("Reference to: " + target->name,
                          std::make_unique<TqsTemplatoSyntaxTree_TemplateReference>(target));
        Next(1);
        ExpectCommandEnd();
    } else if (CurrentIs<TqsTemplatoLexeme_ReservedWord>()) {
        ParseConditional(container);
    } else if (CurrentIs<TqsTemplatoLexeme_Identifier>()) {
        ParseStandardCommand(container);
    } else {
        // A command that begins with anything else adds no part; its lexemes are passed over up to
        // the command end.
        SkipTo<TqsTemplatoLexeme_CommandEnd>();
        Next(1);
    }
}

void TqsTemplatoParser::ExpectCommandEnd() {
    if (!CurrentIs<TqsTemplatoLexeme_CommandEnd>()) Error("%] expected.");
    Next(1);
}

void TqsTemplatoParser::ParseReference(TqsTemplatoSyntaxTree_ObjectReference& reference) {
    const std::string first = Current()->GetText();
    const int firstIndex = Index();
    Next(1);
    // "Demo.Name" gives object Demo and member Name. A lone "Name" leaves objectName empty, which
    // the task resolves to the default object.
    if (CurrentIs<TqsTemplatoLexeme_Dot>()) {
        reference.objectName = first;
        reference.objectLexeme = firstIndex;
        Next(1);
        if (!CurrentIs<TqsTemplatoLexeme_Identifier>()) Error("Method or property name expected.");
        reference.memberName = CurrentWrittenText();
        reference.memberLexeme = Index();
        Next(1);
    } else {
        reference.memberName = first;
        reference.memberLexeme = firstIndex;
    }
}

void TqsTemplatoParser::ParseStandardCommand(TqsTemplatoSyntaxTree_PartContainer& container) {
    auto command = std::make_unique<TqsTemplatoSyntaxTree_StandardCommand>();
    ParseReference(*command);
    if (CurrentIs<TqsTemplatoLexeme_EnumMarker>()) {
        Next(1);
        if (!CurrentIs<TqsTemplatoLexeme_Identifier>()) Error("Reference to template (name) expected.");
        const std::string name = Current()->GetText();
        // All names were collected beforehand, so the item template may be defined later in the
        // file or be the very one being parsed.
        command->itemTemplate = FindTemplate(name);
        if (!command->itemTemplate) UndefinedTemplate(name);
        Next(1);
    }
    if (!CurrentIs<TqsTemplatoLexeme_CommandEnd>()) Error("%] expected.");
    Next(1);
    container.AddNode(std::string(), std::move(command));
}

void TqsTemplatoParser::ParseConditional(TqsTemplatoSyntaxTree_PartContainer& container) {
    auto node = std::make_unique<TqsTemplatoSyntaxTree_IfElseEndif>(Index());
    const TNesting level(conditionalNesting_);
    // The count already includes this conditional: 256 open ones pass and the 257th is refused.
    // This bounds the recursion here and also that of the task when it translates the tree.
    if (conditionalNesting_ > kMaximumConditionalNesting)
        Error("Conditionals nested too deep (over 256 levels) in template: " + currentTemplate_);
    Next(1);
    if (!CurrentIs<TqsTemplatoLexeme_Identifier>()) Error("Identifier expected");
    node->expression = std::make_unique<TqsTemplatoSyntaxTree_AtomicBooleanExpression>();
    ParseReference(node->expression->reference);
    // One reference is all the condition keeps. In a longer expression the rest is skipped after
    // the warning.
    if (!CurrentIs<TqsTemplatoLexeme_CommandEnd>()) {
        Warning("Complex expressions are not supported in this version.");
        SkipTo<TqsTemplatoLexeme_CommandEnd>();
    }
    Next(1);
    if (ParsePartSequence(node->thenPart)) {
        // The template ended with the conditional still open. Stepping back puts the iterator on
        // the last lexeme before that end, not on the name of the next template.
        Back(1);
        Error(kEndifExpected);
    }
    if (IsReservedCommand(TqsTemplatoLexeme_ReservedWord::kElse)) {
        node->elseLexeme = Index();
        node->elsePart = std::make_unique<TqsTemplatoSyntaxTree_PartContainer>();
        Next(1);
        ExpectCommandEnd();
        if (ParsePartSequence(*node->elsePart)) {
            Back(1);
            Error(kEndifExpected);
        }
    }
    // A second Else also arrives here, because it ends the else part just as Endif does, and is
    // refused.
    if (!IsReservedCommand(TqsTemplatoLexeme_ReservedWord::kEndif)) Error(kEndifExpected);
    node->endifLexeme = Index();
    Next(1);
    ExpectCommandEnd();
    container.AddNode(std::string(), std::move(node));
}

}  // namespace vessaro
