#pragma once
// The parsing task of Templato template files: lexes and parses one file,
// then binds every template to the engine's objects, so each template
// becomes a compiled template whose parts call the objects directly.

#include <memory>
#include <string>
#include <vector>

#include "output/parsingkit/parsing_task.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

class TqsTemplatoSyntaxTree_PartContainer;
class TqsTemplatoSyntaxTree_Template;
class TqsTemplatoSyntaxTree_StandardCommand;
class TqsTemplatoSyntaxTree_IfElseEndif;
class TqsTemplatoSyntaxTree_ObjectReference;
class TqsTemplatoLanguage_Object;
class IqsTemplatePart;

class TqsTemplatoParsingTask : public TqsParsingTask {
public:
    TqsTemplatoParsingTask();
    ~TqsTemplatoParsingTask() override;

    // Where object names are looked up, and who receives the templates.
    void SetEngines(TqsTemplatoEngine* objectEngine, TqsTemplatoEngine* templateEngine);
    void Reset() override;
    std::unique_ptr<TqsAbstractLexer> CreateLexer() override;
    std::unique_ptr<TqsAbstractParser> CreateParser() override;
    virtual std::unique_ptr<TqsCompiledTemplate> CreateCompiledTemplate();
    std::string ClassName() const override { return "TqsTemplatoParsingTask"; }

    // The compiled template of that name; a missing one is a precondition
    // violation.
    TqsCompiledTemplate* CompiledTemplateByName(const std::string& name) const;
    // Compiles the templates (in file order), binds their names and hands
    // them to the template engine.
    void Bind(const std::vector<TqsTemplatoSyntaxTree_Template*>& templates);

private:
    void Translate(const TqsTemplatoSyntaxTree_PartContainer& container, TqsCompiledTemplate& target);
    // The object of a reference; nullptr (after its message, if any) when
    // there is none.
    TqsTemplatoLanguage_Object* ResolveObject(const TqsTemplatoSyntaxTree_ObjectReference& reference);
    std::unique_ptr<IqsTemplatePart> ResolveEnumeration(const TqsTemplatoSyntaxTree_StandardCommand& command);
    IqsTemplatePart* ResolveTextQuery(const TqsTemplatoSyntaxTree_StandardCommand& command);
    std::unique_ptr<IqsTemplatePart> ResolveConditional(const TqsTemplatoSyntaxTree_IfElseEndif& conditional);
    void MessageAtLexeme(int index, const std::string& text);

    TqsTemplatoEngine* objectEngine_ = nullptr;
    CompiledTemplateList compiledTemplates_;
    TqsTemplatoEngine* templateEngine_ = nullptr;
};

}  // namespace vessaro
