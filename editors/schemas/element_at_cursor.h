#pragma once
// The innermost element open at the caret, found without parsing the whole
// document: only the text before the caret is tokenized, and the schema
// parser's rules for implicitly closed elements are replayed on a stack of
// pooled elements, one per nesting level. Half-typed markup before the caret
// (an unfinished tag) gives no element, never an error.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/markup/markup_parser.h"
#include "framework/components/component_base.h"

namespace vessaro {

class TqsSyntaxMemo;

inline constexpr TGUID kElementAtCursorServiceGUID = TGUID::Parse("{E3B8C5B2-4D8C-11D3-9645-000000000000}");

class IqsXMLFragmentParser : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EEFC4E22-4CCA-11D3-9644-000000000000}");
    // The qualified name of the innermost element still open at the end of
    // the text (which must not be empty; the schema must be given); the
    // context type's name when nothing is open and a context type is given;
    // otherwise empty. failed is always false: an empty name means no
    // element is open.
    virtual void GetOpenElementName(const std::string& text, TSGML_DTD* schema, std::string& name, bool& failed,
                                    const TSGML_DTD_Element* contextType) = 0;
};

class TqsXMLFragmentParser : public TqsQ4RMLParser, public virtual IqsXMLFragmentParser {
public:
    TqsXMLFragmentParser();

    void GetOpenElementName(const std::string& text, TSGML_DTD* schema, std::string& name, bool& failed,
                            const TSGML_DTD_Element* contextType) override;

    // The document handler: only tags count.
    void StartTag(TqsStartTagDuringParsing& tag) override;
    void EndTag(const PointerAndLength& name) override;
    void Comment(const PointerAndLength&) override {}
    void ProcessingInstruction(const PointerAndLength&, const PointerAndLength&) override {}
    void CDataSection(const PointerAndLength&) override {}
    void CharacterData(const PointerAndLength&) override {}
    void EntityReference(const PointerAndLength&) override {}
    void CharacterReference(const PointerAndLength&) override {}
    void MessageReported(IqsProcessingMessage*) override {}
    void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                          const PointerAndLength& endTag) override;
    void LiteralMarkupChar(bool) override {}

    // How many levels the pool holds (one per nesting level reached).
    int PoolSize() const { return static_cast<int>(pool_.size()); }
    // The elements open at the end of the last text, outermost first, each
    // with its Name attribute when the tag had one; none when the scan
    // stopped at unfinished markup.
    std::vector<const TSGML_element*> OpenElements() const;
    // The last text ended after the document element's end tag (scanned
    // without a context type), where no element may follow.
    bool DocumentElementEnded() const { return documentElementEnded_; }

protected:
    ~TqsXMLFragmentParser() override;

private:
    void PushTag(TqsStartTagDuringParsing& tag);
    void PopCount(int count);

    TSGML_DTD* schema_ = nullptr;
    std::string adapterSchemaName_;
    int pushed_ = 0;
    std::vector<std::unique_ptr<TSGML_element>> pool_;
    std::unique_ptr<TSGML_element> virtualRoot_;
    IntfPtr<TqsSourceInfo> source_;
    IntfPtr<IqsQ4RML_LowLevelProcessor> tokenizer_;
    bool failed_ = false;
    bool unfinished_ = false;
    bool withContext_ = false;
    bool documentElementEnded_ = false;
};

class IqsElementAtCursorProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D6D9C2F2-4D0C-11D3-9644-000000000000}");
    // The innermost element open at the memo's caret (the bytes before its
    // selection start), as GetOpenElementName gives it; with the caret at
    // the start, the context type's name or empty.
    virtual void GetElementAtCursor(TqsSyntaxMemo& memo, TSGML_DTD* schema, std::string& name, bool& failed,
                                    const TSGML_DTD_Element* contextType) = 0;
    // The last GetElementAtCursor found the caret after the document
    // element's end tag, where nothing may follow.
    virtual bool AfterDocumentElement() { return false; }
};

class TqsSyntaxMemo_ElementAtCursorProvider : public TqsServiceBase, public virtual IqsElementAtCursorProvider {
public:
    TqsSyntaxMemo_ElementAtCursorProvider();
    void GetElementAtCursor(TqsSyntaxMemo& memo, TSGML_DTD* schema, std::string& name, bool& failed,
                            const TSGML_DTD_Element* contextType) override;
    bool AfterDocumentElement() override { return afterDocumentElement_; }

private:
    bool afterDocumentElement_ = false;
    IntfPtr<TqsXMLFragmentParser> parser_;
    std::string buffer_;
};

// Queues the service among the application's services.
void QueueElementAtCursorProvider();
// The registered service; nil when there is none (or no application).
IntfPtr<IqsElementAtCursorProvider> GetElementAtCursorProvider();

}  // namespace vessaro
