/*
 * Turns the parser's syntax trees into compiled templates and hands them to the template engine.
 * SetEngines has to come before Bind, which needs both engines. Bind creates the compiled
 * templates empty and then has Translate fill them, with the Resolve methods looking up objects
 * and members; a conditional makes Translate recurse for its branches. A name that can't be
 * resolved gets a message at its lexeme and its part is left out, so translation can go on to the
 * next entry.
 */
#include "output/templato/templato_parsing_task.h"

#include "foundation/base/errors.h"
#include "output/parsingkit/lexeme_list.h"
#include "output/templato/template_parts.h"
#include "output/templato/templato_lexer.h"
#include "output/templato/templato_object.h"
#include "output/templato/templato_parser.h"
#include "output/templato/templato_syntax_tree.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSTemplatoParsingTask";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

TqsTemplatoParsingTask::TqsTemplatoParsingTask() = default;
TqsTemplatoParsingTask::~TqsTemplatoParsingTask() = default;

void TqsTemplatoParsingTask::SetEngines(TqsTemplatoEngine* objectEngine, TqsTemplatoEngine* templateEngine) {
    objectEngine_ = objectEngine;
    templateEngine_ = templateEngine;
}

void TqsTemplatoParsingTask::Reset() {
    TqsParsingTask::Reset();
    compiledTemplates_.clear();
}

std::unique_ptr<TqsAbstractLexer> TqsTemplatoParsingTask::CreateLexer() { return std::make_unique<TqsTemplatoLexer>(); }

std::unique_ptr<TqsAbstractParser> TqsTemplatoParsingTask::CreateParser() {
    return std::make_unique<TqsTemplatoParser>();
}

std::unique_ptr<TqsCompiledTemplate> TqsTemplatoParsingTask::CreateCompiledTemplate() {
    QS_ASSERT(templateEngine_, kUnit);
    return std::make_unique<TqsCompiledTemplate>(templateEngine_);
}

TqsCompiledTemplate* TqsTemplatoParsingTask::CompiledTemplateByName(const std::string& name) const {
    const auto found = compiledTemplates_.find(name);
    // Names reach this look-up from the tree after Bind has entered all templates, so a miss there
    // means a broken invariant and not a mistake in the template file.
    if (found == compiledTemplates_.end())
        RaisePreconditionViolated(ClassName() + ".CompiledTemplateByName",
                                  "Couldn't find template named " + name + " in template collection");
    return found->second.get();
}

void TqsTemplatoParsingTask::Bind(const std::vector<TqsTemplatoSyntaxTree_Template*>& templates) {
    QS_ASSERT(objectEngine_ && templateEngine_, kUnit);
    for (const TqsTemplatoSyntaxTree_Template* node : templates) {
        std::unique_ptr<TqsCompiledTemplate> compiled = CreateCompiledTemplate();
        compiled->SetName(node->name);
        // Every template exists, still empty, before the first is translated. A reference can then
        // take the address of a template that comes later or of the one being filled. Duplicate
        // names were refused by the parser, so emplace finds no earlier entry.
        compiledTemplates_.emplace(node->name, std::move(compiled));
    }
    for (const TqsTemplatoSyntaxTree_Template* node : templates) Translate(*node, *CompiledTemplateByName(node->name));
    CompiledTemplateList handedOver;
    // The swap leaves the member list empty for the next parse. References between the templates
    // stay valid, since only the owning pointers change hands and not the templates themselves.
    handedOver.swap(compiledTemplates_);
    templateEngine_->AssignCompiledTemplates(std::move(handedOver));
}

void TqsTemplatoParsingTask::Translate(const TqsTemplatoSyntaxTree_PartContainer& container,
                                       TqsCompiledTemplate& target) {
    for (const TqsTemplatoSyntaxTree_PartContainer::TEntry& entry : container.Entries()) {
        // An entry without a node is literal text, and its label is the text itself.
        if (!entry.node) {
            target.AddText(entry.label);
        } else if (const auto* command = dynamic_cast<const TqsTemplatoSyntaxTree_StandardCommand*>(entry.node.get())) {
            if (command->itemTemplate) {
                // The enumeration is made for this one command and its ownership moves into the
                // target.
                if (auto enumeration = ResolveEnumeration(*command)) target.AddEnumeration(std::move(enumeration));
            } else if (IqsTemplatePart* query = ResolveTextQuery(*command)) {
                // The query still belongs to the object that registered it; the target is given a
                // plain pointer, so the object must outlive the compiled template.
                target.AddMethodInvocation(query);
            }
        } else if (const auto* conditional = dynamic_cast<const TqsTemplatoSyntaxTree_IfElseEndif*>(entry.node.get())) {
            if (auto statement = ResolveConditional(*conditional)) target.AddIfStatement(std::move(statement));
        } else if (const auto* reference =
                       dynamic_cast<const TqsTemplatoSyntaxTree_TemplateReference*>(entry.node.get())) {
            target.AddTemplateReference(CompiledTemplateByName(reference->target->name));
        }
    }
}

void TqsTemplatoParsingTask::MessageAtLexeme(int index, const std::string& text) {
    // The marked length is that of the lexeme as written in the file.
    AddWarningAtLexeme(index, static_cast<int>(Lexemes()->Get(index)->GetWrittenText().size()), text);
}

TqsTemplatoLanguage_Object* TqsTemplatoParsingTask::ResolveObject(const TqsTemplatoSyntaxTree_ObjectReference& reference) {
    // Without an object name the default object is used. If the engine has none, the caller gets
    // nullptr without a message.
    if (reference.objectName.empty()) return objectEngine_->GetDefaultObject();
    TqsTemplatoLanguage_Object* object = objectEngine_->FindObject(reference.objectName);
    if (!object) MessageAtLexeme(reference.objectLexeme, "Undefined object " + Quoted(reference.objectName) + ".");
    return object;
}

IqsTemplatePart* TqsTemplatoParsingTask::ResolveTextQuery(const TqsTemplatoSyntaxTree_StandardCommand& command) {
    const TqsTemplatoLanguage_Object* object = ResolveObject(command);
    if (!object) return nullptr;
    IqsTemplatePart* query = object->FindTextQuery(command.memberName);
    if (!query)
        MessageAtLexeme(command.memberLexeme, "The object " + Quoted(command.objectName) + " doesn't understand " +
                                                  Quoted(command.memberName) + ".");
    return query;
}

std::unique_ptr<IqsTemplatePart> TqsTemplatoParsingTask::ResolveEnumeration(
    const TqsTemplatoSyntaxTree_StandardCommand& command) {
    const TqsTemplatoLanguage_Object* object = ResolveObject(command);
    if (!object) return nullptr;
    const TqsTemplatoLanguage_Enumerator* enumerator = object->FindEnumerator(command.memberName);
    if (!enumerator) {
        MessageAtLexeme(command.memberLexeme, "The object " + Quoted(command.objectName) +
                                                  " doesn't have an enumerator named " + Quoted(command.memberName) +
                                                  ".");
        return nullptr;
    }
    // Each command gets a part of its own that pairs the enumerator's method with the item
    // template, so one enumerator can serve several commands with different templates.
    return std::make_unique<TqsTemplatoLanguage_EnumeratorWithTemplate>(
        enumerator->Method(), CompiledTemplateByName(command.itemTemplate->name));
}

std::unique_ptr<IqsTemplatePart> TqsTemplatoParsingTask::ResolveConditional(
    const TqsTemplatoSyntaxTree_IfElseEndif& conditional) {
    QS_ASSERT(conditional.expression, kUnit);
    const TqsTemplatoSyntaxTree_ObjectReference& reference = conditional.expression->reference;
    const TqsTemplatoLanguage_Object* object = ResolveObject(reference);
    if (!object) return nullptr;
    TqsTemplatoLanguage_AtomicBooleanExpression* query = object->FindBooleanQuery(reference.memberName);
    // When the condition can't be resolved the branches are not translated either, so mistakes
    // inside them get no message in this pass.
    if (!query) {
        MessageAtLexeme(reference.memberLexeme, "The object " + Quoted(reference.objectName) +
                                                    " doesn't have the property/query " +
                                                    Quoted(reference.memberName) + ".");
        return nullptr;
    }
    // A branch becomes a compiled template without a name, owned by the statement and not entered
    // in the list. It is made directly, so an override of CreateCompiledTemplate does not affect
    // branches.
    auto thenTemplate = std::make_unique<TqsCompiledTemplate>(templateEngine_);
    Translate(conditional.thenPart, *thenTemplate);
    std::unique_ptr<TqsCompiledTemplate> elseTemplate;
    if (conditional.elsePart) {
        elseTemplate = std::make_unique<TqsCompiledTemplate>(templateEngine_);
        Translate(*conditional.elsePart, *elseTemplate);
    }
    // Without an Else the third argument is a null pointer, which differs from an Else with an
    // empty body.
    return std::make_unique<TqsTemplate_IfElseEndifStatement>(query, std::move(thenTemplate), std::move(elseTemplate));
}

}  // namespace vessaro
