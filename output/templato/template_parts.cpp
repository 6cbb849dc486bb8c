/*
 * Builds compiled templates as lists of entries and runs them, sending texts to the engine and
 * executing parts in order. Execute walks the unnamed branches of conditionals in its own loop,
 * while named templates and references run through nested calls. Those calls share one stack of
 * positions per thread, each using only the portion above where it began. The engine, the targets
 * of references and the item templates of enumerators are held by plain pointers and not freed
 * here, so they must outlive the templates using them.
 */
#include "output/templato/template_parts.h"

#include <optional>

#include "foundation/base/errors.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSTemplatoEngine";

// One level of template nesting for as long as a named template runs.
class TNestingLevel {
public:
    // If EnterTemplate throws, the object was never constructed and its destructor does not run,
    // so LeaveTemplate is not called for that level.
    TNestingLevel(TqsTemplatoEngine* engine, const std::string& name) : engine_(engine) {
        engine_->EnterTemplate(name);
    }
    ~TNestingLevel() { engine_->LeaveTemplate(); }
    // A copy would call LeaveTemplate a second time for a single EnterTemplate.
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

private:
    TqsTemplatoEngine* engine_;
};

}  // namespace

// --- TqsCompiledTemplate ---

TqsCompiledTemplate::TqsCompiledTemplate(TqsTemplatoEngine* engine) : engine_(engine) { QS_ASSERT(engine, kUnit); }

// Each part says itself whether it goes with the template; method invocations answer no and are
// left alone.
TqsCompiledTemplate::~TqsCompiledTemplate() {
    for (TEntry& entry : entries_)
        if (entry.part && entry.part->IsOwnedByTemplate()) delete entry.part;
}

void TqsCompiledTemplate::Execute() {
    std::optional<TNestingLevel> level;
    // The flag decides, not the text of the name, so a template named with an empty string still
    // opens a level. The level closes when Execute ends, by an exception too.
    if (named_) level.emplace(engine_, name_);
    // The branches still running, on a stack of the thread's shared by the
    // templates running on it: a run executes some templates per line it
    // writes, and a stack of each one's own cost it an allocation.
    struct TPosition {
        // Points into the template's own list, which therefore must not grow while the template
        // runs.
        const std::vector<TEntry>* entries;
        std::size_t next;
    };
    thread_local std::vector<TPosition> branches;
    // Marks where this run begins: if the callers have 2 positions on the stack, base is 2 and the
    // loop ends once the size is back to 2, leaving theirs untouched.
    const std::size_t base = branches.size();
    // When a part throws, this drops the positions the run had pushed, so that a caller further up
    // finds its own on top again.
    struct TUnwind {
        std::size_t base;
        ~TUnwind() { branches.resize(base); }
    } unwind{base};
    branches.push_back({&entries_, 0});
    while (branches.size() > base) {
        TPosition& position = branches.back();
        if (position.next == position.entries->size()) {
            branches.pop_back();
            continue;
        }
        // The index moves on before the part runs, because a nested run or a pushed branch can
        // reallocate the stack and leave position dangling. The entry lies in the template's list
        // and stays valid.
        const TEntry& entry = (*position.entries)[position.next++];
        engine_->CountStep();
        if (!entry.part) {
            engine_->Emit(entry.text);
        } else if (!entry.conditional) {
            entry.part->Execute();
        } else if (TqsCompiledTemplate* branch = entry.conditional->ChooseBranch()) {
            // A named branch needs its own call to get its nesting level. Otherwise the branch is
            // pushed and runs next: for a conditional at index 1, next is already 2, where the
            // outer list resumes once the branch is popped. An absent branch just falls through to
            // the next entry.
            if (branch->named_)
                branch->Execute();
            else
                branches.push_back({&branch->entries_, 0});
        }
    }
}

void TqsCompiledTemplate::SetName(const std::string& name) {
    name_ = name;
    named_ = true;
}

void TqsCompiledTemplate::AddText(const std::string& text) { entries_.push_back({text, nullptr}); }

void TqsCompiledTemplate::AddPart(IqsTemplatePart* part) {
    QS_ASSERT(part, kUnit);
    entries_.push_back({std::string(), part});
}

void TqsCompiledTemplate::AddTemplateReference(TqsCompiledTemplate* compiledTemplate) {
    auto reference = std::make_unique<TqsTemplatoLanguage_Reference>(compiledTemplate);
    // Makes room before the part is released from its unique_ptr, as a failed allocation in
    // push_back would otherwise leak it.
    entries_.reserve(entries_.size() + 1);
    AddPart(reference.release());
}

void TqsCompiledTemplate::AddMethodInvocation(IqsTemplatePart* invocation) { AddPart(invocation); }

void TqsCompiledTemplate::AddIfStatement(std::unique_ptr<IqsTemplatePart> statement) {
    QS_ASSERT(statement && statement->IsOwnedByTemplate(), kUnit);
    entries_.reserve(entries_.size() + 1);
    // Null for a statement of another type, which Execute then runs as an ordinary part instead of
    // walking its branches itself.
    auto* conditional = dynamic_cast<TqsTemplate_IfElseEndifStatement*>(statement.get());
    AddPart(statement.release());
    entries_.back().conditional = conditional;
}

void TqsCompiledTemplate::AddEnumeration(std::unique_ptr<IqsTemplatePart> enumeration) {
    QS_ASSERT(enumeration && enumeration->IsOwnedByTemplate(), kUnit);
    entries_.reserve(entries_.size() + 1);
    AddPart(enumeration.release());
}

// --- parts ---

TqsTemplatoLanguage_EnumeratorWithTemplate::TqsTemplatoLanguage_EnumeratorWithTemplate(
    TemplatoEnumeratorMethod method, TqsCompiledTemplate* itemTemplate)
    : method_(std::move(method)), template_(itemTemplate) {
    // Checks the members, since the method parameter has been moved from by now.
    QS_ASSERT(method_ && template_, kUnit);
}

TqsTemplatoLanguage_Reference::TqsTemplatoLanguage_Reference(TqsCompiledTemplate* target) : target_(target) {
    QS_ASSERT(target_, kUnit);
}

void TqsTemplatoLanguage_Reference::Execute() { target_->Execute(); }

TqsTemplate_IfElseEndifStatement::TqsTemplate_IfElseEndifStatement(IqsTemplate_BooleanExpression* query,
                                                                   std::unique_ptr<TqsCompiledTemplate> thenTemplate,
                                                                   std::unique_ptr<TqsCompiledTemplate> elseTemplate)
    : query_(query), then_(std::move(thenTemplate)), else_(std::move(elseTemplate)) {
    QS_ASSERT(query_, kUnit);
}

TqsTemplate_IfElseEndifStatement::~TqsTemplate_IfElseEndifStatement() {
    if (!dynamic_cast<TqsTemplatoLanguage_AtomicBooleanExpression*>(query_)) delete query_;
}

TqsCompiledTemplate* TqsTemplate_IfElseEndifStatement::ChooseBranch() {
    return query_->Evaluate() ? then_.get() : else_.get();
}

void TqsTemplate_IfElseEndifStatement::Execute() {
    // Serves callers that run the statement as a plain part. The loop in
    // TqsCompiledTemplate::Execute calls ChooseBranch directly, so a change to how branches run
    // concerns both places.
    if (TqsCompiledTemplate* branch = ChooseBranch()) branch->Execute();
}

}  // namespace vessaro
