#pragma once
// The syntax tree of a Templato template file, as the parser builds it
// before the names are bound: per template a container of texts, commands,
// conditionals and references to other templates.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TqsTemplatoSyntaxTree_Template;

class TqsTemplatoSyntaxTree_PartContainer : public TObject {
public:
    // A text has the text as its label and no node; a reference to a
    // template is labelled "Reference to: " + its name; commands and
    // conditionals have an empty label.
    struct TEntry {
        std::string label;
        std::unique_ptr<TObject> node;
    };

    void AddText(const std::string& text) { entries_.push_back({text, nullptr}); }
    void AddNode(const std::string& label, std::unique_ptr<TObject> node) {
        entries_.push_back({label, std::move(node)});
    }
    const std::vector<TEntry>& Entries() const { return entries_; }

private:
    std::vector<TEntry> entries_;
};

class TqsTemplatoSyntaxTree_Template : public TqsTemplatoSyntaxTree_PartContainer {
public:
    TqsTemplatoSyntaxTree_Template(std::string name, int nameLexeme) : name(std::move(name)), nameLexeme(nameLexeme) {}
    std::string name;
    int nameLexeme;
};

class TqsTemplatoSyntaxTree_TemplateReference : public TObject {
public:
    explicit TqsTemplatoSyntaxTree_TemplateReference(TqsTemplatoSyntaxTree_Template* target) : target(target) {}
    TqsTemplatoSyntaxTree_Template* target;  // not owned
};

class TqsTemplatoSyntaxTree_ObjectReference : public TObject {
public:
    std::string objectName;  // empty: the default object
    int objectLexeme = -1;
    std::string memberName;
    int memberLexeme = -1;
};

class TqsTemplatoSyntaxTree_StandardCommand : public TqsTemplatoSyntaxTree_ObjectReference {
public:
    TqsTemplatoSyntaxTree_Template* itemTemplate = nullptr;  // of an enumeration; not owned
};

class TqsTemplatoSyntaxTree_BooleanExpression : public TObject {};

class TqsTemplatoSyntaxTree_AtomicBooleanExpression : public TqsTemplatoSyntaxTree_BooleanExpression {
public:
    TqsTemplatoSyntaxTree_ObjectReference reference;
};

class TqsTemplatoSyntaxTree_IfElseEndif : public TObject {
public:
    explicit TqsTemplatoSyntaxTree_IfElseEndif(int ifLexeme) : ifLexeme(ifLexeme) {}
    std::unique_ptr<TqsTemplatoSyntaxTree_AtomicBooleanExpression> expression;
    int ifLexeme;
    int elseLexeme = -1;
    int endifLexeme = -1;
    TqsTemplatoSyntaxTree_PartContainer thenPart;
    std::unique_ptr<TqsTemplatoSyntaxTree_PartContainer> elsePart;  // none without Else
};

}  // namespace vessaro
