#pragma once
// The parser of Templato template files: builds the syntax tree of every
// template from the lexemes, then has the task bind the trees.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "output/parsingkit/lexeme_iterator.h"
#include "output/templato/templato_text_order.h"

namespace vessaro {

class TqsTemplatoSyntaxTree_PartContainer;
class TqsTemplatoSyntaxTree_Template;
class TqsTemplatoSyntaxTree_ObjectReference;

class TqsTemplatoParser : public TqsParser {
public:
    static constexpr int kMaximumConditionalNesting = 256;

    TqsTemplatoParser();
    ~TqsTemplatoParser() override;

    void Reset() override;
    void Parse() override;
    std::string ClassName() const override { return "TqsTemplatoParser"; }

    // The templates in file order, as parsed.
    const std::vector<TqsTemplatoSyntaxTree_Template*>& Templates() const { return order_; }

private:
    void CollectTemplates();
    TqsTemplatoSyntaxTree_Template* FindTemplate(const std::string& name) const;
    bool IsReservedCommand(std::uint8_t kind);
    // True when the template ended; false when a command whose first word
    // is Else or Endif stopped it (the iterator on that word).
    bool ParsePartSequence(TqsTemplatoSyntaxTree_PartContainer& container);
    void ParseCommand(TqsTemplatoSyntaxTree_PartContainer& container);
    void ExpectCommandEnd();
    void ParseReference(TqsTemplatoSyntaxTree_ObjectReference& reference);
    void ParseStandardCommand(TqsTemplatoSyntaxTree_PartContainer& container);
    void ParseConditional(TqsTemplatoSyntaxTree_PartContainer& container);
    [[noreturn]] void UndefinedTemplate(const std::string& name);

    std::map<std::string, std::unique_ptr<TqsTemplatoSyntaxTree_Template>, TTextLess> names_;
    std::vector<TqsTemplatoSyntaxTree_Template*> order_;
    std::string currentTemplate_;
    int conditionalNesting_ = 0;
};

}  // namespace vessaro
