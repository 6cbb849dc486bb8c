#pragma once
// The executable form of Templato templates: a compiled template is a list of
// literal texts and parts; parts call the text queries and enumerators of
// registered objects, run other templates or choose a branch by a boolean
// query. All names were resolved when the template file was loaded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TqsTemplatoEngine;
class TqsCompiledTemplate;
class TqsTemplate_IfElseEndifStatement;

class IqsTemplatePart : public TObject {
public:
    virtual void Execute() = 0;
    // Whether the compiled template holding the part frees it.
    virtual bool IsOwnedByTemplate() const = 0;
};

class IqsTemplate_BooleanExpression : public TObject {
public:
    virtual bool Evaluate() = 0;
};

class IqsCompiledTemplate : public IqsTemplatePart {
public:
    virtual void AddText(const std::string& text) = 0;
    virtual void AddTemplateReference(TqsCompiledTemplate* compiledTemplate) = 0;
    // Text queries belong to their object; the other parts to the template.
    virtual void AddMethodInvocation(IqsTemplatePart* invocation) = 0;
    virtual void AddIfStatement(std::unique_ptr<IqsTemplatePart> statement) = 0;
    virtual void AddEnumeration(std::unique_ptr<IqsTemplatePart> enumeration) = 0;
    virtual std::string GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
};

class TqsCompiledTemplate : public IqsCompiledTemplate {
public:
    explicit TqsCompiledTemplate(TqsTemplatoEngine* engine);
    ~TqsCompiledTemplate() override;

    // Texts go to the engine's output, parts are executed, in order. A
    // named template counts as one level of nesting while it runs. The
    // branches of conditionals run in the same call, from a stack of their
    // own, so deeply nested conditionals do not deepen the call stack.
    void Execute() override;
    bool IsOwnedByTemplate() const override { return true; }
    void AddText(const std::string& text) override;
    void AddTemplateReference(TqsCompiledTemplate* compiledTemplate) override;
    void AddMethodInvocation(IqsTemplatePart* invocation) override;
    void AddIfStatement(std::unique_ptr<IqsTemplatePart> statement) override;
    void AddEnumeration(std::unique_ptr<IqsTemplatePart> enumeration) override;
    std::string GetName() const override { return name_; }
    void SetName(const std::string& name) override;

    TqsTemplatoEngine* Engine() const { return engine_; }
    // The entries, for inspection: a text or a part.
    struct TEntry {
        std::string text;
        IqsTemplatePart* part = nullptr;
        TqsTemplate_IfElseEndifStatement* conditional = nullptr;  // the part, when it is one
    };
    const std::vector<TEntry>& Entries() const { return entries_; }

private:
    void AddPart(IqsTemplatePart* part);

    std::string name_;
    bool named_ = false;
    std::vector<TEntry> entries_;
    TqsTemplatoEngine* engine_;
};

class TqsTemplatoLanguage_MethodInvocation : public IqsTemplatePart {
public:
    explicit TqsTemplatoLanguage_MethodInvocation(std::function<void()> method) : method_(std::move(method)) {}
    void Execute() override { method_(); }
    bool IsOwnedByTemplate() const override { return false; }

private:
    std::function<void()> method_;
};

using TemplatoEnumeratorMethod = std::function<void(TqsCompiledTemplate&)>;

class TqsTemplatoLanguage_Enumerator : public TObject {
public:
    explicit TqsTemplatoLanguage_Enumerator(TemplatoEnumeratorMethod method) : method_(std::move(method)) {}
    const TemplatoEnumeratorMethod& Method() const { return method_; }

private:
    TemplatoEnumeratorMethod method_;
};

class TqsTemplatoLanguage_EnumeratorWithTemplate : public IqsTemplatePart {
public:
    TqsTemplatoLanguage_EnumeratorWithTemplate(TemplatoEnumeratorMethod method, TqsCompiledTemplate* itemTemplate);
    void Execute() override { method_(*template_); }
    bool IsOwnedByTemplate() const override { return true; }

private:
    TemplatoEnumeratorMethod method_;
    TqsCompiledTemplate* template_;
};

class TqsTemplatoLanguage_Reference : public IqsTemplatePart {
public:
    explicit TqsTemplatoLanguage_Reference(TqsCompiledTemplate* target);
    void Execute() override;
    bool IsOwnedByTemplate() const override { return true; }

private:
    TqsCompiledTemplate* target_;
};

class TqsTemplatoLanguage_AtomicBooleanExpression : public IqsTemplate_BooleanExpression {
public:
    explicit TqsTemplatoLanguage_AtomicBooleanExpression(std::function<bool()> method) : method_(std::move(method)) {}
    bool Evaluate() override { return method_(); }

private:
    std::function<bool()> method_;
};

class TqsTemplate_IfElseEndifStatement : public IqsTemplatePart {
public:
    // Owns the branches, and the query unless it is a registered (atomic)
    // query of an object.
    TqsTemplate_IfElseEndifStatement(IqsTemplate_BooleanExpression* query,
                                     std::unique_ptr<TqsCompiledTemplate> thenTemplate,
                                     std::unique_ptr<TqsCompiledTemplate> elseTemplate);
    ~TqsTemplate_IfElseEndifStatement() override;
    void Execute() override;
    bool IsOwnedByTemplate() const override { return true; }

    // The branch the query chooses; nullptr when that one is absent.
    TqsCompiledTemplate* ChooseBranch();
    TqsCompiledTemplate* ThenTemplate() const { return then_.get(); }
    TqsCompiledTemplate* ElseTemplate() const { return else_.get(); }

private:
    IqsTemplate_BooleanExpression* query_;
    std::unique_ptr<TqsCompiledTemplate> then_;
    std::unique_ptr<TqsCompiledTemplate> else_;
};

}  // namespace vessaro
